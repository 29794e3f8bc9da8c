// A strict pull reader of XML text in UTF-8, made for reading large table documents fast.
//
// It reads the part of XML that documents of the table format use: an optional declaration (version
// 1.0, UTF-8), one root element, elements with ASCII names (one ':' at most, inside), attributes,
// text with character references and the five predefined entities, CDATA sections, comments and
// processing instructions. Whatever lies outside that part (a document type, another encoding, names
// beyond ASCII) and whatever is malformed throws NotInSubset, without saying why: the caller then
// hands the whole text to Qt's full parser, which reads what is XML and names the line and column of
// what is not. Nesting deeper than kDeepestXmlElement levels is an XmlException of its own.
//
// Tokens follow the node model of Qt's DOM: text between two pieces of markup is one Text token, and
// text made of white space alone (QChar::isSpace, references included) is dropped; a CDATA section is
// always a token of its own. Line ends read as "\n"; in attribute values tabs and line ends read as
// spaces.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

class XmlPullReader {
public:
    enum class Token { StartElement, EndElement, Text, CData, Comment, ProcessingInstruction, EndDocument };
    struct NotInSubset { };

    explicit XmlPullReader(QByteArrayView utf8);

    Token next();
    // StartElement and EndElement: the element's name; ProcessingInstruction: its target.
    QByteArrayView name() const { return mName; }
    // StartElement: the value of the attribute named name, the empty text when there is none.
    QString attribute(QByteArrayView name) const;
    // StartElement: its attributes' names, in their order.
    int attributeCount() const { return int(mAttributes.size()); }
    QByteArrayView attributeName(int i) const { return mAttributes[std::size_t(i)].name; }
    // Text, CData, Comment and ProcessingInstruction: the text (of an instruction, what follows its
    // target).
    const QString& text() const;
    // Elements open, the one just started included.
    int depth() const { return int(mOpen.size()); }

private:
    struct Attribute {
        QByteArrayView name;
        QByteArrayView raw;
    };

    [[noreturn]] static void outside() { throw NotInSubset {}; }
    bool startsWith(const char* literal) const;
    bool atEnd() const { return mAt >= mText.size(); }
    char peek() const { return atEnd() ? '\0' : mText[mAt]; }
    void expect(char c);
    bool skipSpace();
    QByteArrayView readName();
    // Checks the characters of a run up to one of the stops (or the end), and answers where it ends.
    qsizetype scanChars(const char* stops);
    // Checks the reference at mAt ('&') and steps past it; the code point it stands for.
    char32_t scanReference();
    qsizetype find(const char* literal) const;
    // name = "value", the value checked and left raw.
    Attribute readAttribute();
    void readDeclaration();
    Token readMarkup();
    Token readStartTag();
    Token readEndTag();
    Token readText();
    Token readCommentOrPI(bool comment);

    QByteArrayView mText;
    qsizetype mAt = 0;
    std::vector<QByteArrayView> mOpen;
    bool mPendingEnd = false;
    bool mRootSeen = false;
    QByteArrayView mName;
    std::vector<Attribute> mAttributes;
    QByteArrayView mRawText;
    bool mTextHasReferences = false; // Text tokens: CDATA, comments and instructions have none
    mutable QString mDecoded;
    mutable bool mDecodedValid = false;
};
