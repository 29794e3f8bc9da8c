// The XML path helper: absolute paths from any node of a document, child elements by name, and
// parsing text with a clear failure.
#include "XmlQuery.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {
// An element without an "n" adds an empty string, so an unexpected match shows up as an extra
// entry in the compared list.
QStringList texts(const QList<QDomElement>& elements)
{
    QStringList result;
    for (const QDomElement& element : elements)
        result << element.attribute(QStringLiteral("n"));
    return result;
}

TEST(XmlQuery, AnAbsolutePathReachesEveryMatchInDocumentOrder)
{
    // The Row marked "no" sits one level deeper, under x, and must not match: each step of the
    // path takes direct children. The second R shows that the search goes on through later
    // siblings of the same name.
    const QDomDocument document = xmlDocumentFromText(QStringLiteral(
        "<T><R><Row n=\"1\"/><x><Row n=\"no\"/></x><Row n=\"2\"/></R><Other/><R><Row n=\"3\"/></R></T>"));
    EXPECT_EQ(texts(elementsAtPath(document, u"/T/R/Row")), (QStringList { "1", "2", "3" }));
    // Any node designates its document.
    const QDomElement deep = document.documentElement().firstChildElement().firstChildElement();
    EXPECT_EQ(texts(elementsAtPath(deep, u"/T/R/Row")), (QStringList { "1", "2", "3" }));
    EXPECT_EQ(elementsAtPath(document, u"/T").size(), 1);
    // The first step has to name the root element itself, so a path that starts at R finds
    // nothing.
    EXPECT_TRUE(elementsAtPath(document, u"/R/Row").isEmpty());
    EXPECT_TRUE(elementsAtPath(document, u"/T/Missing/Row").isEmpty());
    // A null node has no document to search and gives an empty list, not an exception.
    EXPECT_TRUE(elementsAtPath(QDomNode(), u"/T").isEmpty());
    // Names match exactly.
    EXPECT_TRUE(elementsAtPath(document, u"/t/r/row").isEmpty());
}

TEST(XmlQuery, ChildElementsByName)
{
    const QDomElement root = xmlDocumentFromText(
        QStringLiteral("<A>text<B n=\"1\"/><C/><B n=\"2\"><B n=\"inner\"/></B><D/><D/></A>"))
                                 .documentElement();
    EXPECT_EQ(texts(childElementsNamed(root, QStringLiteral("B"))), (QStringList { "1", "2" }));
    // B occurs twice and E not at all, and both give a null element: the caller cannot tell
    // "several" from "none".
    EXPECT_TRUE(soleChildElement(root, QStringLiteral("B")).isNull());
    EXPECT_TRUE(soleChildElement(root, QStringLiteral("D")).isNull());
    EXPECT_TRUE(soleChildElement(root, QStringLiteral("E")).isNull());
    EXPECT_EQ(soleChildElement(root, QStringLiteral("C")).tagName(), QStringLiteral("C"));
}

TEST(XmlQuery, MalformedTextIsAnXmlExceptionWithItsPlace)
{
    try {
        // The end tag of A meets the open B on the second line, which is the place the message has
        // to name.
        xmlDocumentFromText(QStringLiteral("<A>\n<B></A>"));
        FAIL() << "parsed";
    } catch (const XmlException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("line 2"))) << e.Message().toStdString();
    }
}
} // namespace
