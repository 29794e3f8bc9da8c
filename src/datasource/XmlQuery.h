// A small stand-in for the framework's XML node queries, which Qt 6 lacks (it has no XPath): the
// elements at an absolute path of element names, a node's child elements of one name, and parsing
// XML text into a document with a clear failure. Element names match exactly, as XML's do.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringView>

// The elements at an absolute path such as "/TableData/Rows/Row" in the document that holds node
// (node may be the document itself): at each step every child element of that name of every element
// reached so far, in document order. A null node has none.
QList<QDomElement> elementsAtPath(const QDomNode& node, QStringView path);

// The child elements of node named name, in document order.
QList<QDomElement> childElementsNamed(const QDomNode& node, const QString& name);

// The child element of node named name when there is exactly one; a null element when there is none
// or more than one.
QDomElement soleChildElement(const QDomNode& node, const QString& name);

// The document that XML text holds. Malformed text is an XmlException naming the line and column;
// entity expansion is bounded by the parser, so a crafted document cannot blow up memory, and text
// that nests elements deeper than the table format ever does is refused before any tree is built.
// Bytes are read in the encoding that their byte-order mark or declaration names, else as UTF-8.
QDomDocument xmlDocumentFromText(const QString& text);
QDomDocument xmlDocumentFromText(const QByteArray& text);

// The table format nests a handful of levels; XML text that nests elements deeper is refused.
inline constexpr int kDeepestXmlElement = 64;
// The XmlException for text that nests elements too deep, at line and column.
[[noreturn]] void throwNestedTooDeep(qint64 line, qint64 column);
