/*
 * Checks the choice of fonts, the breaking and shortening of text into frames, the measuring of
 * text and its drawing into a picture. Expected widths and heights are derived from the resolved
 * font itself, through advance() and lineSpacing, so they hold for whatever application font is in
 * use. A font comes first, a ShapedLine or TextFrame is laid out with it, and drawing then goes
 * through a Picture's Graphics, whose pixels are read back.
 */
#include "TextLayout.h"

#include "Graphics.h"
#include "Picture.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace TextLayout;

namespace {
const QString ellipsis(QChar(0x2026));

std::shared_ptr<const ResolvedFont> font13()
{
    return textFont(QStringLiteral("System"), 13, false, false);
}

// The width of the text on a single line in font13(); tests add 1 to it for a frame that just
// holds that text.
double advance(const QString& text)
{
    return ShapedLine(text, font13()).naturalWidth();
}

// The most opaque pixel of a picture.
QColor strongestInk(const Picture& p)
{
    // Starts fully transparent, so a picture without ink returns alpha 0. Edge pixels of glyphs
    // are only partly covered, which is why the most opaque one stands for the text's colour.
    QColor best(0, 0, 0, 0);
    const QImage image = p.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > best.alpha())
                best = image.pixelColor(x, y);
    return best;
}
} // namespace

TEST(TextLayoutTest, FontsAreNamedAsTheGridNamesThem)
{
    const QString application = QGuiApplication::font().family();
    // Case does not matter for the system name, and an empty or unknown family falls back to the
    // application font instead of failing.
    for (const char* name : { "System", "system", "", "SmallSystem", "No Such Family 1234" })
        EXPECT_EQ(textFont(QString::fromLatin1(name), 12, false, false)->font.family(), application) << name;
    EXPECT_EQ(textFont(QStringLiteral("DejaVu Serif"), 12, false, false)->font.family(),
        QStringLiteral("DejaVu Serif"));
    const auto bold = textFont(QStringLiteral("System"), 12, true, true);
    EXPECT_TRUE(bold->font.bold());
    EXPECT_TRUE(bold->font.italic());
    EXPECT_NEAR(bold->request.size, 12, 1e-9);
    // Spacing widens every character.
    EXPECT_GT(ShapedLine(QStringLiteral("abcd"), textFont(QString(), 12, false, false, 2)).naturalWidth(),
        ShapedLine(QStringLiteral("abcd"), textFont(QString(), 12, false, false)).naturalWidth() + 7);
}

TEST(TextLayoutTest, TheSystemFontFollowsTheApplicationFontBetweenMeasures)
{
    const QFont before = QGuiApplication::font();
    // If the application font were already this serif, the switch below would prove nothing, so
    // the test stops here.
    ASSERT_NE(
        textFont(QStringLiteral("System"), 12, false, false)->font.family(), QStringLiteral("DejaVu Serif"));
    QFont serif = before;
    serif.setFamily(QStringLiteral("DejaVu Serif"));
    QGuiApplication::setFont(serif);
    const QString family = textFont(QStringLiteral("System"), 12, false, false)->font.family();
    // The font is shared by the whole process, so it is restored before the checks; the family was
    // copied while the serif was set.
    QGuiApplication::setFont(before);
    EXPECT_EQ(family, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(textFont(QStringLiteral("System"), 12, false, false)->font.family(), before.family());
}

TEST(TextLayoutTest, AFrameKeepsTheLinesThatFitAndShortensTheLast)
{
    const auto f = font13();
    const QString text = QStringLiteral("first line second line third line");
    const double width = advance(QStringLiteral("second line ")) + 1;
    const double line = f->lineSpacing;
    // Heights are given in line spacings: 3.2 holds all three lines, 2.2 holds two and cuts the
    // third, and 0.5 still keeps one line, since a frame with text does not drop to zero lines
    // here.
    struct Case {
        double height;
        int lines;
        bool truncated;
    } cases[] = { { 3.2 * line, 3, false }, { 2.2 * line, 2, true }, { 0.5 * line, 1, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const TextFrame frame(text, f, width, c.height, Wrap::Words, Qt::AlignLeft);
        ASSERT_EQ(frame.lineCount(), c.lines);
        EXPECT_EQ(frame.isTruncated(), c.truncated);
        // The frame reports the height of the lines kept, not the height offered: 2 spacings for
        // an offer of 2.2.
        EXPECT_NEAR(frame.height(), c.lines * line, 1e-9);
        EXPECT_TRUE(frame.lineText(0).startsWith(QStringLiteral("first line ")))
            << qPrintable(frame.lineText(0));
        EXPECT_NEAR(frame.lineBaseline(0), f->ascent, 1e-9);
        const QString last = frame.lineText(c.lines - 1);
        EXPECT_EQ(last.endsWith(ellipsis), c.truncated) << qPrintable(last);
    }
    // The last line kept is laid out again with the text left over and shortened at its end.
    const TextFrame two(text, f, width, 2.2 * line, Wrap::Words, Qt::AlignLeft);
    // Only the beginning is compared, because the ellipsis takes the place of characters at the
    // end of the line.
    EXPECT_TRUE(two.lineText(1).startsWith(QStringLiteral("second lin"))) << qPrintable(two.lineText(1));

    // Shortened, a centred or right-aligned last line still lies inside the width.
    for (Qt::Alignment alignment : { Qt::AlignHCenter, Qt::AlignRight }) {
        const TextFrame frame(text, f, width, 2.2 * line, Wrap::Words, alignment);
        // The left edge has to follow from the shortened text with its ellipsis; one worked out
        // from the longer text could start left of 0.
        EXPECT_GE(frame.lineLeft(1), 0);
        EXPECT_LE(frame.lineLeft(1) + advance(frame.lineText(1)), width + 0.01);
    }

    // By character, lines are filled to the width in the middle of words.
    const TextFrame characters(text, f, width, 2.2 * line, Wrap::Characters, Qt::AlignLeft);
    // Wrapping by words would move the whole of "second" to the next line; here its "s" still
    // fills the first.
    EXPECT_TRUE(characters.lineText(0).startsWith(QStringLiteral("first line s")))
        << qPrintable(characters.lineText(0));
}

TEST(TextLayoutTest, TheSuggestedSizeIsTheWidestLineAndTheLinesThatFit)
{
    const auto f = font13();
    // 9e8 serves as no limit, so only the newline breaks the text and "beta gamma" sets the width.
    const QSizeF one = suggestFrameSize(QStringLiteral("alpha\nbeta gamma"), f, 9e8, 9e8);
    EXPECT_NEAR(one.width(), advance(QStringLiteral("beta gamma")), 0.01);
    EXPECT_NEAR(one.height(), 2 * f->lineSpacing, 1e-9);
    // Just wide enough for "gamma", so each of the three words takes a line.
    const QSizeF wrapped
        = suggestFrameSize(QStringLiteral("alpha beta gamma"), f, advance(QStringLiteral("gamma")) + 1, 9e8);
    EXPECT_NEAR(wrapped.height(), 3 * f->lineSpacing, 1e-9);
    // A width of 1 forces many breaks, and the height limit then caps the result at two lines.
    EXPECT_NEAR(suggestFrameSize(QStringLiteral("alpha beta gamma"), f, 1, 2 * f->lineSpacing).height(),
        2 * f->lineSpacing, 1e-9);
    EXPECT_TRUE(suggestFrameSize(QString(), f, 100, 100).isNull());
}

TEST(TextLayoutTest, TextIsDrawnInItsOwnColourAndLeavesTheGraphicsAsItWas)
{
    // The top byte of a Color is transparency, so 0x80 gives Qt an alpha of 255 - 128 = 127, and
    // 0x00000000 is opaque black.
    struct Case {
        Color color;
        QColor expected;
    } cases[] = { { Color(0x00000000u), QColor(0, 0, 0, 255) },
        { Color(0x80FF0000u), QColor(255, 0, 0, 127) }, { Color::RGB(0, 0, 255), QColor(0, 0, 255, 255) } };
    for (const Case& c : cases) {
        Picture p(80, 30);
        Graphics& g = p.Graphics();
        g.DrawingColor(Color::RGB(0, 200, 0));
        ShapedLine line(QStringLiteral("HHHH"), textFont(QString(), 20, true, false, 0, &g));
        drawLine(g, line, 2, 24, c.color);
        const QColor ink = strongestInk(p);
        EXPECT_NEAR(ink.alpha(), c.expected.alpha(), 3) << c.color.value();
        EXPECT_NEAR(ink.red(), c.expected.red(), 3);
        EXPECT_NEAR(ink.blue(), c.expected.blue(), 3);
        // The Graphics' own drawing keeps its colour.
        g.FillRectangle(70, 0, 10, 10);
        // The pixel (75, 5) lies inside the rectangle just filled, clear of its edges.
        EXPECT_EQ(p.image().pixelColor(75, 5), QColor(0, 200, 0));
        EXPECT_EQ(g.DrawingColor(), Color::RGB(0, 200, 0));
    }

    // A frame draws its lines at their baselines.
    Picture p(100, 60);
    Graphics& g = p.Graphics();
    const TextFrame frame(QStringLiteral("HH HH"), textFont(QString(), 13, false, false, 0, &g),
        advance(QStringLiteral("HH")) + 1, 60, Wrap::Words, Qt::AlignLeft);
    ASSERT_EQ(frame.lineCount(), 2);
    for (int i = 0; i < frame.lineCount(); ++i)
        frame.drawLine(g, i, 5, 10, Colors::Black);
    const QImage image = p.image();
    // A row counts as inked from just over half opacity, so faint smoothing at glyph edges is
    // ignored.
    auto rowInked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128)
                return true;
        return false;
    };
    EXPECT_TRUE(rowInked(int(10 + frame.lineBaseline(0)) - 2));
    EXPECT_TRUE(rowInked(int(10 + frame.lineBaseline(1)) - 2));
    // "H" has no descender, so ink stops at the baseline: two rows above it crosses the stems, one
    // row below is empty.
    EXPECT_FALSE(rowInked(int(10 + frame.lineBaseline(1)) + 1));
}
