// A streaming writer of XML text in UTF-8, for documents written straight from the table without
// building a tree. Elements are opened and closed in order; attributes follow their element's opening
// before anything else. What XML 1.0 cannot carry is left out, as the tree writer leaves it out: the
// text always parses again.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <vector>

// The length (1 or 2 UTF-16 units) of the character at i, or 0 when XML 1.0 cannot carry it (most
// control characters, U+FFFE, U+FFFF, unpaired surrogates).
int xmlCharacterLength(QStringView text, qsizetype i);

// Text that, once the characters XML cannot carry are left out, is white space alone (as QChar counts
// it) and not empty. Such text goes into a CDATA section: a parser drops white space between elements,
// and a text node of it would read back as no text.
bool isBlankXmlText(QStringView text);

class XmlTextWriter {
public:
    // expectedSize: the size the text will likely reach, reserved at once.
    explicit XmlTextWriter(qsizetype expectedSize = 0);

    // name: valid XML, kept until the element ends.
    void startElement(QByteArrayView name);
    void attribute(QByteArrayView name, QStringView value);
    void attribute(QByteArrayView name, qint64 value);
    // Element content: escaped; blank text (isBlankXmlText) as a CDATA section; the empty text closes
    // the opening tag, so the element is written with an end tag as a tree with an empty text node is.
    void text(QStringView text);
    void endElement();
    // XML written elsewhere, as it stands, as the next child of the open element.
    void raw(QByteArrayView xml);
    // The text written; the writer is left empty.
    QByteArray take();

private:
    enum class Escape { Content, Attribute, None };
    void closeStartTag();
    void append(QByteArrayView bytes);
    // Room for n more bytes; the write position.
    char* grow(qsizetype n);
    void appendEscaped(QStringView text, Escape escape);

    QByteArray mBuffer;
    qsizetype mSize = 0;
    std::vector<QByteArrayView> mOpen;
    // The last opening tag still lacks its '>' (attributes may follow).
    bool mStartOpen = false;
};
