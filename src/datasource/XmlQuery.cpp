#include "XmlQuery.h"

#include "Exceptions.h"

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
