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
QDomDocument xmlDocumentFromText(const QString& text);
