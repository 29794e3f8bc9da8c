// The fast XML reader against Qt's parser: every text it reads, Qt's DOM reads into the same tree
// (random documents, the same documents with random damage, and edge cases by hand); what it does not
// read it leaves to Qt (NotInSubset), and it never leaves a document the table format writes.
#include "XmlPullReader.h"

#include "Exceptions.h"
#include "XmlQuery.h"

#include <QDomDocument>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {
using Token = XmlPullReader::Token;

QString attributesForm(QStringList pairs)
{
    pairs.sort();
    return pairs.isEmpty() ? QString() : QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A node as text: Name[a=v,...](children), text 'x', CDATA C'x', comment #c'x', instruction ?name.
QString domForm(const QDomNode& node)
{
    if (node.isCDATASection())
        return QStringLiteral("C'%1'").arg(node.toCDATASection().data());
    if (node.isText())
        return QStringLiteral("'%1'").arg(node.toText().data());
    if (node.isComment())
        return QStringLiteral("#c'%1'").arg(node.toComment().data());
    if (node.isProcessingInstruction())
        return QLatin1Char('?') + node.nodeName();
    QStringList pairs;
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        pairs << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
    QString form = node.nodeName() + attributesForm(pairs) + QLatin1Char('(');
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        form += domForm(child) + QLatin1Char(' ');
    return form + QLatin1Char(')');
}

// Qt's tree of the text, or none when Qt refuses it.
std::optional<QString> qtForm(const QByteArray& text)
{
    QDomDocument document;
    if (!document.setContent(text, false))
        return std::nullopt;
    return domForm(document.documentElement());
}

// The same form from the fast reader's tokens; none when it leaves the text to Qt.
std::optional<QString> fastForm(const QByteArray& text)
{
    try {
        XmlPullReader in(text);
        QString form;
        for (Token token = in.next(); token != Token::EndDocument; token = in.next()) {
            const bool inside = in.depth() > 0 || token == Token::EndElement;
            switch (token) {
            case Token::StartElement: {
                QStringList pairs;
                for (int i = 0; i < in.attributeCount(); ++i) {
                    const QByteArrayView name = in.attributeName(i);
                    pairs << QString::fromUtf8(name) + QLatin1Char('=') + in.attribute(name);
                }
                form += QString::fromUtf8(in.name()) + attributesForm(pairs) + QLatin1Char('(');
                break;
            }
            case Token::EndElement:
                form += in.depth() > 0 ? QStringLiteral(") ") : QStringLiteral(")");
                break;
            case Token::Text:
                form += QStringLiteral("'%1' ").arg(in.text());
                break;
            case Token::CData:
                form += QStringLiteral("C'%1' ").arg(in.text());
                break;
            case Token::Comment:
                if (inside)
                    form += QStringLiteral("#c'%1' ").arg(in.text());
                break;
            case Token::ProcessingInstruction:
                if (inside)
                    form += QLatin1Char('?') + QString::fromUtf8(in.name()) + QLatin1Char(' ');
                break;
            case Token::EndDocument:
                break;
            }
        }
        return form;
    } catch (const XmlPullReader::NotInSubset&) {
        return std::nullopt;
    }
}

// Random documents of the subset the fast reader reads, with the markup and characters where readers
// tend to differ: white space of every kind, references, line ends, characters beyond ASCII.
class DocumentMaker {
public:
    explicit DocumentMaker(unsigned seed)
        : random(seed)
    {
    }

    QByteArray document()
    {
        QByteArray text;
        if (chance(4))
            text += "\xEF\xBB\xBF";
        if (chance(2))
            text += pick({ "<?xml version=\"1.0\"?>", "<?xml version='1.0' encoding='UTF-8'?>",
                "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n" });
        text += misc();
        element(text, 0);
        text += misc();
        return text;
    }

private:
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random) == 1; }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random); }
    const char* pick(std::initializer_list<const char*> options)
    {
        return options.begin()[upTo(int(options.size()) - 1)];
    }

    QByteArray misc()
    {
        QByteArray text;
        for (int k = upTo(2); k > 0; --k)
            text += pick({ " ", "\n", "<!-- c -->", "<?pi data?>", "\r\n\t" });
        return text;
    }

    // Character data for text (quote 0) or for an attribute value in quote.
    QByteArray characters(char quote)
    {
        QByteArray text;
        for (int k = upTo(6); k > 0; --k) {
            text += pick({ "a", "Zz", " ", "  ", "\t", "\n", "\r", "\r\n", ">", "]", "-", "?", "&amp;", "&lt;",
                "&gt;", "&quot;", "&apos;", "&#65;", "&#x20AC;", "&#32;", "&#10;", "&#13;", "&#x9;",
                "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\xC2\xA0", "\xE2\x80\xA8", "\xE2\x80\x8B",
                "\xE3\x80\x80", "\xC2\x85", "&#xA0;" });
            if (quote == 0 && chance(6))
                text += pick({ "\"", "'" });
        }
        if (quote != 0)
            text.replace(quote, quote == '"' ? "&quot;" : "&apos;");
        else {
            // "]]>" is not allowed in character data, nor across two pieces of it.
            text.replace("]]>", "]]&gt;");
            if (text.endsWith(']'))
                text += '-';
        }
        return text;
    }

    void element(QByteArray& text, int depth)
    {
        const QByteArray name = pick({ "a", "Row", "c:d", "_x", "n.1", "m-2", "Cell" });
        text += '<' + name;
        QByteArrayList used;
        for (int k = upTo(3); k > 0; --k) {
            const QByteArray attribute = pick({ "k", "Type", "x:y", "v_1" });
            if (used.contains(attribute))
                continue;
            used << attribute;
            const char quote = chance(2) ? '"' : '\'';
            // One draw per statement: the order in which operands of + are evaluated differs by compiler.
            text += pick({ " ", "\n", "\t " });
            text += attribute;
            text += pick({ "=", " = " });
            text += quote + characters(quote) + quote;
        }
        text += pick({ "", " ", "\n" });
        if (chance(4)) {
            text += "/>";
            return;
        }
        text += '>';
        for (int k = upTo(4); k > 0; --k) {
            switch (upTo(depth < 4 ? 5 : 3)) {
            case 0:
            case 1:
                text += characters(0);
                break;
            case 2:
                text += pick({ "<![CDATA[ ]]>", "<![CDATA[<a>&amp;]]]>", "<![CDATA[]]>", "<!-- - -->", "<!---->",
                    "<?target?>", "<?t-2 some data?>", "<![CDATA[\r\n]]>" });
                break;
            default:
                element(text, depth + 1);
            }
        }
        text += "</" + name + pick({ ">", " >", "\n>" });
    }

    std::mt19937 random;
};

TEST(XmlPullReader, ReadsRandomDocumentsAsQtDoes)
{
    for (unsigned seed = 0; seed < 3000; ++seed) {
        DocumentMaker maker(seed);
        const QByteArray text = maker.document();
        SCOPED_TRACE(text.toStdString());
        const auto fast = fastForm(text);
        ASSERT_TRUE(fast) << "left to Qt";
        EXPECT_EQ(fast, qtForm(text));
    }
}

// Damaged documents: whatever the fast reader still reads, Qt reads alike; the rest is Qt's to judge.
TEST(XmlPullReader, WhatItReadsOfDamagedDocumentsQtReadsAlike)
{
    std::mt19937 random(7);
    const char damage[] = { '<', '>', '&', '/', '"', '\'', ';', '!', '-', '?', '[', ']', '=', ' ', '\0', '\x01',
        '\xFF', '\xC3', '\x80', 'x', ':', '#', '\r' };
    int read = 0;
    for (unsigned seed = 0; seed < 4000; ++seed) {
        QByteArray text = DocumentMaker(seed).document();
        for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k) {
            const qsizetype at = std::uniform_int_distribution<qsizetype>(0, text.size() - 1)(random);
            const char c = damage[std::uniform_int_distribution<std::size_t>(0, sizeof damage - 1)(random)];
            switch (random() % 3) {
            case 0:
                text.remove(at, 1);
                break;
            case 1:
                text.insert(at, c);
                break;
            default:
                text[at] = c;
            }
        }
        SCOPED_TRACE(text.toStdString());
        if (const auto fast = fastForm(text)) {
            ++read;
            EXPECT_EQ(fast, qtForm(text));
        }
    }
    // Some damage leaves a document: the comparison above ran on a fair share.
    EXPECT_GT(read, 200);
}

TEST(XmlPullReader, EdgeCasesReadAsQtReadsThemOrAreLeftToIt)
{
    struct Case {
        const char* text;
        bool fastReads;
    };
    const Case cases[] = {
        { "<t>&#32;&#xA0; \r\n</t>", true }, // white space alone, references too: no node
        { "<t>\xE2\x80\x8B</t>", true }, // a zero-width space is no white space
        { "<t>a<!--c-->b<?p x?>c</t>", true },
        { "<t>a<![CDATA[b]]>c<![CDATA[]]></t>", true },
        { "<t a=' x\ty\r\nz&#9;'/>", true }, // attribute line ends and tabs become spaces, references stay
        { "<t>\r\r\n</t>x", false },
        { "<t>]]></t>", false },
        { "<t>&#0;</t>", false },
        { "<t>&#xD800;</t>", false },
        { "<t>&#X41;</t>", false },
        { "<t>&nbsp;</t>", false },
        { "<t>\xEF\xBF\xBE</t>", false },
        { "<t>\xC0\x80</t>", false },
        { "<t>\xED\xA0\x80</t>", false },
        { "<t a='1' a='2'/>", false },
        { "<t a='1'b='2'/>", false },
        { "<t a='<'/>", false },
        { "<t/ >", false },
        { "<t></ t>", false },
        { "<t></u>", false },
        { "<a:b:c/>", false },
        { "<1a/>", false },
        { "<\xC3\xA9/>", false }, // Qt reads names beyond ASCII; the fast reader leaves them to it
        { "<t><!-- a -- b --></t>", false },
        { "<t><?xml a?></t>", false },
        { " <?xml version=\"1.0\"?><t/>", false },
        { "<?xml version=\"1.1\"?><t/>", false },
        { "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>\xE9</t>", false },
        { "<!DOCTYPE t [<!ENTITY e \"x\">]><t>&e;</t>", false },
        { "<t/><u/>", false },
        { "<t>", false },
        { "", false },
        { "text", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text(c.text);
        const auto fast = fastForm(text);
        EXPECT_EQ(bool(fast), c.fastReads);
        if (fast) {
            EXPECT_EQ(fast, qtForm(text));
        }
    }
}

TEST(XmlPullReader, NestingBeyondTheLimitIsRefusedWithItsPlace)
{
    const QByteArray deep = "<a>\n" + QByteArray("<a>").repeated(kDeepestXmlElement);
    try {
        XmlPullReader in(deep);
        while (in.next() != Token::EndDocument) { }
        FAIL() << "read";
    } catch (const XmlException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("line 2, column %1").arg(3 * kDeepestXmlElement)))
            << e.Message().toStdString();
    }
    // At the limit, all is well.
    const QByteArray limit
        = QByteArray("<a>").repeated(kDeepestXmlElement) + QByteArray("</a>").repeated(kDeepestXmlElement);
    EXPECT_TRUE(fastForm(limit));
}

} // namespace
