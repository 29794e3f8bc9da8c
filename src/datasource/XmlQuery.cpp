#include "XmlQuery.h"

#include "Exceptions.h"
#include "XmlPullReader.h"

#include <QXmlStreamReader>

namespace {
// A much deeper tree is refused before it is built: building one costs time quadratic in its depth,
// and freeing it recurses once per level, which overflows the stack at a hundred thousand levels.
template <typename Text> void checkNestingDepth(const Text& text)
{
    QXmlStreamReader reader(text);
    // As the document's parser reads it: an undeclared prefix must not end the count early.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::StartElement && ++depth > kDeepestXmlElement)
            throwNestedTooDeep(reader.lineNumber(), reader.columnNumber());
    }
    // A malformed text is left to the document's parser, which says what is wrong.
}

// UTF-8 text is counted by the table reader's pull reader, at a fraction of a stream reader's cost; what
// lies beyond that reader (another encoding, a document type, malformed text) by the stream reader.
void checkNestingDepth(const QByteArray& text)
{
    try {
        XmlPullReader reader(text);
        while (reader.next() != XmlPullReader::Token::EndDocument) { }
    } catch (const XmlPullReader::NotInSubset&) {
        checkNestingDepth<QByteArray>(text);
    }
}

template <typename Text> QDomDocument documentFromText(const Text& text)
{
    checkNestingDepth(text);
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(text, false, &message, &line, &column))
        throw XmlException(QStringLiteral("The XML text is malformed at line %1, column %2: %3")
                               .arg(line)
                               .arg(column)
                               .arg(message));
    return document;
}
} // namespace

void throwNestedTooDeep(qint64 line, qint64 column)
{
    throw XmlException(QStringLiteral("The XML text nests elements deeper than %1 levels at line %2, column %3")
                           .arg(kDeepestXmlElement)
                           .arg(line)
                           .arg(column));
}

QList<QDomElement> elementsAtPath(const QDomNode& node, QStringView path)
{
    if (node.isNull())
        return {};
    QDomNode document = node.isDocument() ? node : QDomNode(node.ownerDocument());
    QList<QDomElement> reached;
    bool first = true;
    for (const QStringView step : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString name = step.toString();
        QList<QDomElement> next;
        if (first) {
            next = childElementsNamed(document, name);
            first = false;
        } else {
            for (const QDomElement& element : reached)
                next += childElementsNamed(element, name);
        }
        reached = std::move(next);
        if (reached.isEmpty())
            break;
    }
    return reached;
}

QList<QDomElement> childElementsNamed(const QDomNode& node, const QString& name)
{
    QList<QDomElement> elements;
    for (QDomElement child = node.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        elements << child;
    return elements;
}

QDomElement soleChildElement(const QDomNode& node, const QString& name)
{
    const QDomElement first = node.firstChildElement(name);
    if (first.isNull() || !first.nextSiblingElement(name).isNull())
        return {};
    return first;
}

QDomDocument xmlDocumentFromText(const QString& text)
{
    return documentFromText(text);
}

QDomDocument xmlDocumentFromText(const QByteArray& text)
{
    return documentFromText(text);
}
