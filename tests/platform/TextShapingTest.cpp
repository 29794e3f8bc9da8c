#include "TextShaping.h"

#include "Graphics.h"
#include "Picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {
using Elision = ShapedLine::Elision;
const QString ellipsis(QChar(0x2026));

std::shared_ptr<const ResolvedFont> font(double size = 13, bool bold = false)
{
    FontRequest request;
    request.size = size;
    request.bold = bold;
    return resolveFont(request, nullptr);
}

bool isGraphemeBoundary(const QString& text, int position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// The shown text of an elided line is a head of the text, "…" and a tail of it, each cut between
// grapheme clusters. A joiner beside the "…" keeps a cut cursive word's letters joined.
void expectHeadEllipsisTail(const QString& text, const QString& shown)
{
    const qsizetype at = shown.indexOf(ellipsis);
    ASSERT_GE(at, 0) << qPrintable(shown);
    QString head = shown.left(at), tail = shown.mid(at + 1);
    const QChar joiner(0x200D);
    if (head.endsWith(joiner))
        head.chop(1);
    if (tail.startsWith(joiner))
        tail.remove(0, 1);
    EXPECT_TRUE(text.startsWith(head)) << qPrintable(shown);
    EXPECT_TRUE(text.endsWith(tail)) << qPrintable(shown);
    EXPECT_LE(head.size() + tail.size(), text.size());
    EXPECT_TRUE(isGraphemeBoundary(text, int(head.size()))) << qPrintable(shown);
    EXPECT_TRUE(isGraphemeBoundary(text, int(text.size() - tail.size()))) << qPrintable(shown);
}

// The inked columns of a picture, left and right (-1 when nothing is drawn).
std::pair<int, int> inkedColumns(const QImage& image)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 64) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return { left, right };
}
} // namespace

TEST(TextShapingTest, FontsAreResolvedOnceAndKeptPastManyFonts)
{
    const auto first = font(13);
    EXPECT_EQ(font(13), first);
    EXPECT_NE(font(13, true), first);
    // A frame with many fonts resolves each once: none of the first is dropped for the later ones.
    std::vector<std::shared_ptr<const ResolvedFont>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(font(8 + i * 0.5));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(font(8 + i * 0.5), many[size_t(i)]);

    // Units are points at 72 to the inch: the size in units whatever the device's resolution.
    Picture picture(10, 10);
    Picture doubled(20, 20);
    doubled.HorizontalResolution(144);
    doubled.VerticalResolution(144);
    FontRequest request;
    request.size = 20;
    const auto onPicture = resolveFont(request, &picture.image());
    const auto onDoubled = resolveFont(request, &doubled.image());
    EXPECT_NEAR(onPicture->ascent + onPicture->descent, font(20)->ascent + font(20)->descent, 0.01);
    EXPECT_NEAR(onDoubled->ascent, onPicture->ascent, 0.5);
    EXPECT_GT(font(20)->lineSpacing, 1.4 * font(13)->lineSpacing);
    EXPECT_GT(first->boxHeight, first->ascent);
    EXPECT_GT(first->capHeight, 0.5 * first->ascent);
    EXPECT_LT(first->capHeight, first->ascent);

    // The empty family and size are the application font's.
    FontRequest plain;
    EXPECT_EQ(resolveFont(plain, nullptr)->font.family(), QGuiApplication::font().family());
    EXPECT_NEAR(resolveFont(plain, nullptr)->request.size, systemFontSize(), 1e-9);
    EXPECT_LT(smallSystemFontSize(), systemFontSize());
    EXPECT_TRUE(fontFamilyInstalled(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(fontFamilyInstalled(QStringLiteral("No Such Family 1234")));
}

TEST(TextShapingTest, ALineIsShortenedWhereTheElisionSays)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    struct Case {
        Elision where;
        bool head, tail;
    } cases[]
        = { { Elision::End, true, false }, { Elision::Middle, true, true }, { Elision::Start, false, true } };
    for (const Case& c : cases) {
        ShapedLine line(text, font());
        const double limit = line.naturalWidth() / 2;
        ASSERT_TRUE(line.elide(limit, c.where));
        EXPECT_TRUE(line.isElided());
        EXPECT_LE(line.width(), limit + 1e-6);
        EXPECT_GT(line.width(), limit - 3 * font()->metrics.maxWidth());
        const QString shown = line.shownText();
        expectHeadEllipsisTail(text, shown);
        EXPECT_EQ(shown.startsWith(ellipsis), !c.head) << qPrintable(shown);
        EXPECT_EQ(shown.endsWith(ellipsis), !c.tail) << qPrintable(shown);
    }

    // A text that fits is shown whole; a width below the "…" shows nothing.
    ShapedLine line(text, font());
    EXPECT_TRUE(line.elide(line.naturalWidth(), Elision::End));
    EXPECT_FALSE(line.isElided());
    EXPECT_EQ(line.shownText(), text);
    EXPECT_FALSE(line.elide(font()->ellipsisWidth - 0.5, Elision::End));
    EXPECT_FALSE(line.isShown());
    EXPECT_EQ(line.width(), 0);
    EXPECT_FALSE(line.elide(-2, Elision::Middle));
    EXPECT_TRUE(line.elide(font()->ellipsisWidth, Elision::End));
    EXPECT_EQ(line.shownText(), ellipsis);

    // Line breaks are spaces on one line.
    ShapedLine broken(QStringLiteral("a\r\nb\nc"), font());
    EXPECT_EQ(broken.shownText(), QStringLiteral("a b c"));
    EXPECT_NEAR(broken.advanceTo(2), ShapedLine(QStringLiteral("a "), font()).naturalWidth(), 0.01);
}

// Random texts of surrogate pairs, combining marks, flags, right-to-left words and plain letters, at
// every width: what is shown fits, is cut only between grapheme clusters, and keeps head and tail.
TEST(TextShapingTest, ShorteningNeverCutsACharacter)
{
    const QStringList pieces = { QStringLiteral("ab"), QStringLiteral(" "), QString::fromUtf8("😀"),
        QString::fromUtf8("👍🏽"), QString::fromUtf8("e\u0301"), QString::fromUtf8("🇫🇷"),
        QString::fromUtf8("𝒜"), QString::fromUtf8("שלום"), QString::fromUtf8("مرحبا"), QStringLiteral("12") };
    QRandomGenerator random(29);
    for (int round = 0; round < 60; ++round) {
        QString text;
        const int count = 2 + int(random.bounded(8));
        for (int i = 0; i < count; ++i)
            text += pieces[int(random.bounded(pieces.size()))];
        ShapedLine line(text, font());
        const Elision where = Elision(random.bounded(3));
        for (double limit = 0; limit < line.naturalWidth() + 5; limit += 3.5) {
            const bool shown = line.elide(limit, where);
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2").arg(text).arg(limit)));
            EXPECT_EQ(shown, limit >= line.naturalWidth() || limit >= font()->ellipsisWidth);
            if (!shown)
                continue;
            EXPECT_LE(line.width(), limit + 0.01);
            if (line.isElided())
                expectHeadEllipsisTail(text, line.shownText());
            else
                EXPECT_EQ(line.shownText(), text);
        }
    }
}

TEST(TextShapingTest, ADrawnLineIsWhatItMeasures)
{
    // A line that fits draws exactly as the painter draws the same text.
    const QString text = QStringLiteral("Row 12 col 3");
    FontRequest request;
    request.size = 13;
    QImage ours(120, 24, QImage::Format_ARGB32_Premultiplied),
        qt(120, 24, QImage::Format_ARGB32_Premultiplied);
    ours.fill(Qt::transparent);
    qt.fill(Qt::transparent);
    const auto f = resolveFont(request, &ours);
    {
        QPainter p(&ours);
        ShapedLine(text, f).draw(p, QPointF(4, 17));
        QPainter q(&qt);
        q.setFont(f->font);
        q.drawText(QPointF(4, 17), text);
    }
    EXPECT_EQ(ours, qt);

    // Where the ink begins and ends, by the bearings of plain letters or by the glyphs' own boxes, is
    // where the drawn line inks; shortened, it inks no further than its width.
    struct Case {
        QString text;
        double width;
        Elision where;
    } cases[] = { { QStringLiteral("A rather long line of text"), 60, Elision::End },
        { QStringLiteral("A rather long line of text"), 60, Elision::Start },
        { QStringLiteral("jumpy W"), 200, Elision::End },
        { QString::fromUtf8("  cafe\u0301 "), 200, Elision::End },
        { QString::fromUtf8("שלום world"), 50, Elision::Middle } };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        ShapedLine line(c.text, f);
        ASSERT_TRUE(line.elide(c.width, c.where));
        QImage image(240, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            line.draw(p, QPointF(10, 17));
        }
        const auto [left, right] = inkedColumns(image);
        const ShapedLine::InkSpan ink = line.inkSpan();
        EXPECT_LE(right, 10 + c.width);
        EXPECT_NEAR(left, 10 + ink.left, 1.5);
        EXPECT_NEAR(right + 1, 10 + ink.right, 1.5);
    }
}

TEST(TextShapingTest, TextIsWrappedByWordOrByCharacter)
{
    const QString text = QStringLiteral("alpha beta gamma delta");
    const auto f = font();
    const double width = std::max(ShapedLine(QStringLiteral("alpha beta "), f).naturalWidth(),
                             ShapedLine(QStringLiteral("gamma delta"), f).naturalWidth())
        + 1;
    const WrappedText words(text, f, width, WrappedText::Wrap::Words);
    ASSERT_EQ(words.lineCount(), 2);
    EXPECT_EQ(words.lineText(0), QStringLiteral("alpha beta "));
    EXPECT_EQ(words.lineText(1), QStringLiteral("gamma delta"));
    EXPECT_NEAR(words.line(1).top, f->lineSpacing, 1e-9);
    EXPECT_NEAR(words.line(1).baseline, f->lineSpacing + f->ascent, 1e-9);
    EXPECT_NEAR(words.height(), 2 * f->lineSpacing, 1e-9);

    // By character the first line is filled up to the width, in the middle of a word.
    const WrappedText characters(text, f, width, WrappedText::Wrap::Characters);
    EXPECT_TRUE(characters.lineText(0).startsWith(QStringLiteral("alpha beta g")));
    for (int i = 0; i < characters.lineCount(); ++i)
        EXPECT_LE(characters.line(i).width, width);

    // The text's own line breaks start lines; not wrapped, the widest line is the width.
    const WrappedText own(QStringLiteral("one\ntwo three\r\nfour"), f, 0, WrappedText::Wrap::None);
    ASSERT_EQ(own.lineCount(), 3);
    EXPECT_EQ(own.lineText(1), QStringLiteral("two three"));
    EXPECT_NEAR(own.naturalWidth(), ShapedLine(QStringLiteral("two three"), f).naturalWidth(), 0.01);

    // Centred and right-aligned lines sit in the width.
    const WrappedText centred(QStringLiteral("ab"), f, 100, WrappedText::Wrap::Words, Qt::AlignHCenter);
    EXPECT_NEAR(centred.line(0).left, (100 - centred.line(0).width) / 2, 0.6);
    const WrappedText right(QStringLiteral("ab"), f, 100, WrappedText::Wrap::Words, Qt::AlignRight);
    EXPECT_NEAR(right.line(0).left, 100 - right.line(0).width, 0.6);
}

TEST(TextShapingTest, AHeightLimitKeepsWholeLinesAndAlwaysTheFirst)
{
    const auto f = font();
    const QString text = QStringLiteral("one two three four five six");
    const double width = ShapedLine(QStringLiteral("three"), f).naturalWidth() + 2;
    const WrappedText all(text, f, width, WrappedText::Wrap::Words);
    ASSERT_GE(all.lineCount(), 4);
    const WrappedText two(text, f, width, WrappedText::Wrap::Words, Qt::AlignLeft, 2.5 * f->lineSpacing);
    EXPECT_EQ(two.lineCount(), 2);
    EXPECT_TRUE(two.hasMore());
    EXPECT_EQ(two.lineText(1), all.lineText(1));
    const WrappedText low(text, f, width, WrappedText::Wrap::Words, Qt::AlignLeft, 2);
    EXPECT_EQ(low.lineCount(), 1);
    EXPECT_TRUE(low.hasMore());
    const WrappedText roomy(text, f, width, WrappedText::Wrap::Words, Qt::AlignLeft, 100 * f->lineSpacing);
    EXPECT_EQ(roomy.lineCount(), all.lineCount());
    EXPECT_FALSE(roomy.hasMore());

    // Wrapping by character keeps surrogate pairs and clusters whole.
    const QString emoji = QString::fromUtf8("😀😀e\u0301e\u0301👍🏽👍🏽𝒜𝒜");
    const WrappedText narrow(emoji, f, 1, WrappedText::Wrap::Characters);
    for (int i = 0; i < narrow.lineCount(); ++i)
        EXPECT_TRUE(isGraphemeBoundary(emoji, narrow.line(i).start)) << i;
}

namespace {
// The lines' starts and lengths of one Qt layout over the whole text, as wrapping has always broken it.
std::vector<std::pair<int, int>> linesOfOneLayout(const WrappedText& wrapped, const ResolvedFont& f,
    double width, QTextOption::WrapMode mode)
{
    QTextLayout layout(wrapped.text(), f.font);
    QTextOption option;
    option.setWrapMode(mode);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    std::vector<std::pair<int, int>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}
} // namespace

TEST(TextShapingTest, ALongTextIsBrokenAsOneLayoutBreaksItAndInTimeByItsLength)
{
    // Longer than one piece, shorter than the runs Qt itself shapes apart (4,096 characters), whose
    // edges would move a break by a kerning pair.
    const QStringList units { QStringLiteral("x"), QStringLiteral("AV"), QStringLiteral("Wo rd fi ffi "),
        QStringLiteral("ne\u0301e \U0001D400b a\u0308\u0323 x\U0001D401y\u0301\u0302 word "),
        QStringLiteral("longword-with-hyphens/and/slashes "), QStringLiteral("ab\tc  d     e\nf") };
    const auto f = font(12);
    for (const QString& unit : units) {
        QString text;
        while (text.size() < 4000)
            text += unit;
        text.truncate(4000);
        for (const double width : { 1.0, 37.0, 150.0, 300.5 }) {
            for (const auto wrap : { WrappedText::Wrap::Words, WrappedText::Wrap::Characters }) {
                SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2, %3").arg(unit.left(8)).arg(width).arg(int(wrap))));
                const quint64 before = lineBreakingWork();
                const WrappedText wrapped(text, f, width, wrap);
                const quint64 work = lineBreakingWork() - before;
                const auto whole = linesOfOneLayout(wrapped, *f, width,
                    wrap == WrappedText::Wrap::Words ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                     : QTextOption::WrapAnywhere);
                ASSERT_EQ(std::size_t(wrapped.lineCount()), whole.size());
                double top = 0;
                for (int i = 0; i < wrapped.lineCount(); ++i) {
                    const WrappedText::Line& line = wrapped.line(i);
                    ASSERT_EQ(std::pair(line.start, line.length), whole[std::size_t(i)]) << "line " << i;
                    EXPECT_DOUBLE_EQ(line.top, top);
                    top += line.height;
                }
                // Each line's break is looked for within a few lines' worth of text, not to the end of
                // an unbroken run (one layout: the line count times half the text).
                EXPECT_LE(work, 24 * quint64(text.size()));
            }
        }
    }
}

TEST(TextShapingTest, ALongTextsLinesAreKeptAndDrawnEachOnItsOwnAsInOneLayout)
{
    const auto f = font(12);
    QString text;
    for (int i = 0; text.size() < 12000; ++i)
        text += (i % 5 == 0 ? QStringLiteral("x").repeated(300) : QStringLiteral("Wo rd AV fi")) + u' ';
    const double width = 211.5;
    const auto kept = keptWrappedText(text, f, width);
    EXPECT_EQ(keptWrappedText(QString(text), f, width), kept) << "asked again, broken again";
    EXPECT_NE(keptWrappedText(text, f, width + 1), kept);
    EXPECT_NE(keptWrappedText(text, font(12, true), width), kept);
    const WrappedText laidOut(text, f, width, WrappedText::Wrap::Words);
    ASSERT_EQ(kept->lineCount(), laidOut.lineCount());
    EXPECT_DOUBLE_EQ(kept->height(), laidOut.height());
    // Each line shaped on its own draws what the layout of its piece draws.
    const auto picture = [&](const WrappedText& lines, int from, int count) {
        QImage image(260, int(std::ceil(lines.line(from + count - 1).top + lines.line(from + count - 1).height
                                  - lines.line(from).top)) + 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (int i = from; i < from + count; ++i)
            lines.drawLine(painter, i, QPointF(4, -lines.line(from).top));
        return image;
    };
    for (const int from : { 0, laidOut.lineCount() / 2, laidOut.lineCount() - 6 }) {
        SCOPED_TRACE(from);
        const QImage own = picture(*kept, from, 6);
        EXPECT_TRUE(own == picture(laidOut, from, 6));
        EXPECT_NE(inkedColumns(own).first, -1);
    }
}

TEST(TextShapingTest, ALineToldToFitWithoutShapingIsOneLaidOutLine)
{
    // Widths around each text's own: whenever the quick answer says it fits, the layout keeps it on one
    // line of the height the quick answer gives; texts of other scripts are never answered quickly.
    const QStringList texts { QStringLiteral("2023-07-26"), QStringLiteral("Chloé van der Berg"),
        QStringLiteral("AVAVA Type, \"quoted\" offices"), QStringLiteral("537"), QStringLiteral("  spaced  ") };
    for (const auto& f : { font(13), font(12, true), font(31) }) {
        for (const QString& text : texts) {
            const double natural = WrappedText(text, f, 0, WrappedText::Wrap::None).naturalWidth();
            bool answered = false;
            for (double width = natural - 3; width < natural * 1.1 + 3; width += 0.25) {
                if (!fitsOnOneLine(*f, text, width))
                    continue;
                answered = true;
                const WrappedText laid(text, f, width, WrappedText::Wrap::Words);
                EXPECT_EQ(laid.lineCount(), 1) << qPrintable(text) << " at " << width;
                EXPECT_DOUBLE_EQ(laid.height(), f->oneLineHeight) << qPrintable(text);
            }
            EXPECT_TRUE(answered) << qPrintable(text);
        }
        EXPECT_FALSE(fitsOnOneLine(*f, QStringLiteral("two\nlines"), 1000));
        EXPECT_FALSE(fitsOnOneLine(*f, QStringLiteral("a\tb"), 1000));
        EXPECT_FALSE(fitsOnOneLine(*f, QStringLiteral("مرحبا"), 1000));
    }
}

TEST(TextShapingTest, AKeptLineIsShapedOnItsSecondUseOrWhenMeasured)
{
    const auto f = font(13.5);
    const QString once = QStringLiteral("drawn once 7f3a"), twice = QStringLiteral("drawn twice 7f3a");
    EXPECT_FALSE(reusedShapedLine(once, f));
    EXPECT_FALSE(reusedShapedLine(twice, f));
    const auto second = reusedShapedLine(twice, f);
    ASSERT_TRUE(second);
    EXPECT_EQ(reusedShapedLine(twice, f), second);
    EXPECT_EQ(keptShapedLine(twice, f), second);
    // Measured first: kept at once, and the drawing finds it.
    const QString measured = QStringLiteral("measured 7f3a");
    const auto line = keptShapedLine(measured, f);
    EXPECT_EQ(reusedShapedLine(measured, f), line);
    // Another font is another line.
    EXPECT_FALSE(reusedShapedLine(measured, font(13.5, true)));
    // Texts that come and go do not push out a line in use.
    for (int i = 0; i < 1000; ++i) {
        reusedShapedLine(QStringLiteral("passing %1").arg(i), f);
        if (i % 50 == 0) {
            EXPECT_EQ(reusedShapedLine(twice, f), second) << i;
        }
    }
}
