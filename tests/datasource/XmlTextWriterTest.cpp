// The streaming text writer: every UTF-16 unit in content and in attributes reads back as written,
// less what XML cannot carry; blank text survives parsing; elements nest and close as a tree's text.
#include "XmlQuery.h"
#include "XmlTextWriter.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

namespace {

// text without the characters XML cannot carry.
QString carried(const QString& text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        const int length = xmlCharacterLength(text, i);
        kept += QStringView(text).mid(i, length);
        i += std::max(length, 1);
    }
    return kept;
}

TEST(XmlTextWriter, EveryCharacterReadsBackInContentAndInAttributes)
{
    // Every unit, surrogate pairs among them, lone surrogates at both ends.
    QString all;
    for (char32_t u = 1; u <= 0xFFFF; ++u)
        all += QChar(char16_t(u));
    all += QStringLiteral("\U0001F600\U00010000\U0010FFFF");
    all += QChar(0xDBFF);
    const QString expected = carried(all);
    ASSERT_LT(expected.size(), all.size());

    XmlTextWriter writer;
    writer.startElement("a");
    writer.attribute("v", all);
    writer.text(all);
    writer.endElement();
    const QDomElement root = xmlDocumentFromText(writer.take()).documentElement();
    EXPECT_EQ(root.attribute(QStringLiteral("v")), expected);
    EXPECT_EQ(root.text(), expected);
}

TEST(XmlTextWriter, ElementsBlankTextAndNumbers)
{
    XmlTextWriter writer;
    writer.startElement("r");
    writer.attribute("n", qint64(-9007199254740993));
    writer.startElement("empty");
    writer.endElement();
    writer.startElement("emptyText");
    writer.text(QString());
    writer.endElement();
    for (const char16_t* blank : { u" ", u"\r\n\t", u"\x01 \u3000" }) {
        writer.startElement("blank");
        writer.text(QStringView(blank));
        writer.endElement();
    }
    writer.raw("<raw/>");
    writer.endElement();
    const QByteArray text = writer.take();
    EXPECT_TRUE(text.startsWith("<r n=\"-9007199254740993\"><empty/><emptyText></emptyText><blank><![CDATA[ ]]>"))
        << text.toStdString();
    const QDomElement root = xmlDocumentFromText(text).documentElement();
    QStringList blanks;
    for (QDomElement e = root.firstChildElement(QStringLiteral("blank")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("blank")))
        blanks << e.text();
    // A parser reads a carriage return in CDATA as a line feed, as with the tree's text.
    EXPECT_EQ(blanks, (QStringList { " ", "\n\t", QStringLiteral(" \u3000") }));
    EXPECT_FALSE(root.lastChildElement(QStringLiteral("raw")).isNull());
}

} // namespace
