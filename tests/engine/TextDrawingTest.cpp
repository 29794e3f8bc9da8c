// Text drawing into a rectangle: the choice between one shortened line and wrapped lines, where the
// ellipsis falls by alignment, decimal alignment, baselines, the right margin, colours, and the printing
// path beside the screen's. Probed through the ink that lands in a picture.
#include "DataSource.h"
#include "EngineFixture.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "TextLayout.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
using Alignments = tbTabulonInternals::Alignments;
using TextWrapModes = tbTabulonInternals::TextWrapModes;

const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog");

struct Box {
    int left, top, width, height;
};

// The inked box of a picture, in pixels: left, top, right, bottom inclusive; left -1 when bare.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool bare() const { return left < 0; }
    int height() const { return bare() ? 0 : bottom - top + 1; }
};

Ink inkOf(const Picture& p, int threshold = 100)
{
    Ink ink;
    const QImage image = p.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > threshold) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
            }
    return ink;
}

struct TextDrawing : ::testing::Test {
    // Draws text with the given arguments into a fresh picture of 300 x 100 and answers its ink.
    Ink draw(const QString& text,
        Box r,
        Alignments alignment,
        Alignments vertical = Alignments::Middle,
        TextWrapModes wrap = TextWrapModes::Truncate,
        bool printing = false,
        int inset = 0,
        double size = 13,
        const QString& font = QStringLiteral("System"))
    {
        Picture p(300, 100);
        grid.DrawText(p.Graphics(), text, r.left, r.top, r.width, r.height, alignment, vertical, font, false,
            false, size, Colors::Black, printing, wrap, true, inset);
        return inkOf(p);
    }
    double advance(const QString& text, double size = 13)
    {
        return ShapedLine(text, TextLayout::textFont(QString(), size, false, false)).naturalWidth();
    }

    ProbeGrid grid;
};
} // namespace

TEST_F(TextDrawing, OneShortenedLineOrWrappedLinesByWrapModeAndAlignment)
{
    const Box r { 10, 0, 120, 90 };
    const int oneLine = draw(QStringLiteral("H"), r, Alignments::Left).height();
    struct Case {
        TextWrapModes wrap;
        Alignments alignment;
        bool wrapped;
    } cases[] = {
        { TextWrapModes::Default, Alignments::Left, false },
        { TextWrapModes::Truncate, Alignments::Left, false },
        { TextWrapModes::Wrap, Alignments::Left, true },
        { TextWrapModes::Character, Alignments::Left, true },
        { TextWrapModes(5), Alignments::Left, true },
        { TextWrapModes::Wrap, Alignments::Decimal, false },
    };
    for (const Case& c : cases) {
        const Ink ink = draw(kLong, r, c.alignment, Alignments::Middle, c.wrap);
        SCOPED_TRACE(int(c.wrap));
        EXPECT_EQ(ink.height() > 2 * oneLine, c.wrapped) << ink.height();
        if (c.alignment != Alignments::Decimal) {
            EXPECT_LE(ink.right, r.left + r.width);
        }
    }
}

TEST_F(TextDrawing, NothingIsDrawnWithoutTextOrRoom)
{
    EXPECT_TRUE(draw(QString(), { 0, 0, 100, 20 }, Alignments::Left).bare());
    EXPECT_TRUE(draw(QStringLiteral("x"), { 0, 0, 0, 20 }, Alignments::Left).bare());
    EXPECT_TRUE(draw(QStringLiteral("x"), { 0, 0, 100, 0 }, Alignments::Left).bare());
    // The inset comes off after the test: 10 wide less twice 6 leaves no room for even "…".
    for (bool printing : { false, true })
        EXPECT_TRUE(draw(QStringLiteral("xyz"), { 0, 0, 10, 20 }, Alignments::Left, Alignments::Middle,
            TextWrapModes::Truncate, printing, 6)
                        .bare());
}

TEST_F(TextDrawing, TheEllipsisFallsWhereTheAlignmentSays)
{
    // Left and Default keep the start flush with the left edge; Right keeps the end 5 points (times the
    // zoom) before the right edge; Center sits in the middle. Each inks no wider than its rectangle.
    const Box r { 20, 0, 150, 40 };
    const Ink left = draw(kLong, r, Alignments::Left);
    EXPECT_NEAR(left.left, r.left + 1, 1.5);
    const Ink right = draw(kLong, r, Alignments::Right);
    EXPECT_NEAR(right.right + 1, r.left + r.width - 5, 1.5);
    const Ink center = draw(kLong, r, Alignments::Center);
    EXPECT_NEAR((center.left + center.right + 1) / 2.0, r.left + r.width / 2.0, 1.5);
    for (const Ink& ink : { left, right, center }) {
        EXPECT_GE(ink.left, r.left);
        EXPECT_LE(ink.right, r.left + r.width);
        EXPECT_GT(ink.right - ink.left, r.width - 25);
    }
    // The shown texts, as the layout shortens them for each alignment.
    ShapedLine end(kLong, TextLayout::textFont(QString(), 13, false, false));
    ASSERT_TRUE(end.elide(150, ShapedLine::Elision::End));
    EXPECT_TRUE(end.shownText().endsWith(QChar(0x2026)));
    ShapedLine start(kLong, TextLayout::textFont(QString(), 13, false, false));
    ASSERT_TRUE(start.elide(150, ShapedLine::Elision::Start));
    EXPECT_TRUE(start.shownText().startsWith(QChar(0x2026)));

    // At zoom 2 the right margin is 10.
    grid.lZoom = 2;
    EXPECT_NEAR(draw(QStringLiteral("abc"), r, Alignments::Right).right + 1, r.left + r.width - 10, 1.5);
    grid.lZoom = 1;

    // In print, right-aligned text ends at the edge: the margin on paper is the cell's, on both sides.
    const Ink printed = draw(
        QStringLiteral("abc"), r, Alignments::Right, Alignments::Middle, TextWrapModes::Truncate, true);
    EXPECT_NEAR(printed.right + 1, r.left + r.width, 1.5);
}

// A text far longer than its rectangle shows is cut before it is shaped; on screen it looks as a text
// that overflows the rectangle as well but is short enough to be drawn whole.
TEST_F(TextDrawing, ALongTextLooksAsAShortTextThatOverflowsAsWell)
{
    const auto image = [this](const QString& text, Box r, Alignments alignment, TextWrapModes wrap) {
        Picture p(300, 100);
        grid.DrawText(p.Graphics(), text, r.left, r.top, r.width, r.height, alignment, Alignments::Middle,
            QStringLiteral("System"), false, false, 13, Colors::Black, false, wrap, true, 0);
        return p.image();
    };
    const QString word = QStringLiteral("word ");
    const struct {
        Alignments alignment;
        TextWrapModes wrap;
    } cases[] = {
        { Alignments::Left, TextWrapModes::Truncate },
        { Alignments::Center, TextWrapModes::Truncate },
        { Alignments::Right, TextWrapModes::Truncate },
        { Alignments::Decimal, TextWrapModes::Truncate },
        { Alignments::Left, TextWrapModes::Wrap },
        { Alignments::Right, TextWrapModes::Character },
    };
    const Box r { 10, 10, 280, 64 };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment) * 10 + int(c.wrap));
        const QImage whole = image(word.repeated(60), r, c.alignment, c.wrap);
        ASSERT_FALSE(inkOf(Picture(whole)).bare());
        EXPECT_EQ(image(word.repeated(200000), r, c.alignment, c.wrap), whole);
    }
    // Decimal: the separator at the edge, digits beyond both sides of the picture.
    const QString digits(60, u'7');
    const QImage decimal = image(digits + u'.' + digits, r, Alignments::Decimal, TextWrapModes::Truncate);
    const QString many(400000, u'7');
    EXPECT_EQ(image(many + u'.' + many, r, Alignments::Decimal, TextWrapModes::Truncate), decimal);
}

TEST_F(TextDrawing, DecimalAlignmentPutsTheSeparatorAtTheEdge)
{
    ASSERT_EQ(tbTabulonInternals::DecimalSeparator(), QStringLiteral("."));
    const Box r { 20, 0, 100, 40 };
    const int edge = r.left + r.width;
    // On screen the 12 ends at the edge and the separator starts there; in print the separator ends there.
    const Ink screen = draw(QStringLiteral("12.5"), r, Alignments::Decimal);
    EXPECT_NEAR(screen.right + 1, edge + advance(QStringLiteral(".5")), 2);
    const Ink print = draw(
        QStringLiteral("12.5"), r, Alignments::Decimal, Alignments::Middle, TextWrapModes::Truncate, true);
    EXPECT_NEAR(print.right + 1, edge + advance(QStringLiteral("5")), 2);
    // Without a separator, flush with the edge; too wide, shortened at its start and still flush.
    EXPECT_NEAR(draw(QStringLiteral("125"), r, Alignments::Decimal).right + 1, edge, 2);
    const Ink wide = draw(QStringLiteral("1234567890123456789012345"), r, Alignments::Decimal);
    EXPECT_NEAR(wide.right + 1, edge, 2);
    EXPECT_GE(wide.left, r.left);
}

TEST_F(TextDrawing, BaselinesFollowTheVerticalAlignment)
{
    const auto font = TextLayout::textFont(QString(), 13, false, false);
    const Box r { 10, 20, 100, 60 };
    // "H" inks from its cap height down to its baseline.
    const Ink top = draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Top);
    EXPECT_NEAR(top.top, r.top, 1.5);
    const Ink bottom = draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Bottom);
    EXPECT_NEAR(bottom.bottom + 1, r.top + r.height - font->descent, 1.5);
    const Ink middle = draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Middle);
    // Middle centres the font's bounding box on the rectangle.
    EXPECT_NEAR(middle.bottom + 1, r.top + r.height / 2.0 + font->ascent - font->boxHeight / 2, 1.5);
    EXPECT_EQ(draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Default).top, middle.top);
    // Decimal text is centred by its cap height whatever the vertical alignment.
    const Ink decimal = draw(QStringLiteral("1.5"), r, Alignments::Decimal, Alignments::Top);
    EXPECT_NEAR((decimal.top + decimal.bottom + 1) / 2.0, r.top + r.height / 2.0, 1.5);

    // In print: Top puts the ascent under the top, Bottom the line's bottom on the bottom.
    const Ink printedTop
        = draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Top, TextWrapModes::Truncate, true);
    EXPECT_NEAR(printedTop.bottom + 1, r.top + font->ascent, 1.5);
    const Ink printedBottom
        = draw(QStringLiteral("H"), r, Alignments::Left, Alignments::Bottom, TextWrapModes::Truncate, true);
    EXPECT_NEAR(printedBottom.bottom + 1, r.top + r.height - font->lineSpacing + font->ascent, 1.5);
}

TEST_F(TextDrawing, FontSizesColoursAndTheSmallSystemFont)
{
    // Size 0 is the system size (13 here) at the zoom: at zoom 1.5, 19.5.
    ASSERT_EQ(int(systemFontSize()), 13);
    grid.Zoom(1.5);
    ASSERT_DOUBLE_EQ(grid.Zoom(), 1.5);
    const Box r { 0, 0, 300, 100 };
    EXPECT_EQ(draw(QStringLiteral("HHH"), r, Alignments::Left, Alignments::Top, TextWrapModes::Truncate,
                  false, 0, 0)
                  .right,
        draw(QStringLiteral("HHH"), r, Alignments::Left, Alignments::Top, TextWrapModes::Truncate, false, 0,
            19.5)
            .right);
    // "SmallSystem" takes the small system size at the zoom, whatever size is asked.
    auto small = [&](double size) {
        return draw(QStringLiteral("HHH"), r, Alignments::Left, Alignments::Top, TextWrapModes::Truncate,
            false, 0, size, QStringLiteral("SmallSystem"));
    };
    EXPECT_EQ(small(8).right, small(30).right);
    EXPECT_LT(small(8).right,
        draw(
            QStringLiteral("HHH"), r, Alignments::Left, Alignments::Top, TextWrapModes::Truncate, false, 0, 0)
            .right);
    grid.Zoom(1);

    // Colour 0 is opaque black; &h80FF0000 half-transparent red.
    struct Case {
        quint32 color;
        QColor expected;
    } colours[] = { { 0x00000000u, QColor(0, 0, 0, 255) }, { 0x80FF0000u, QColor(255, 0, 0, 127) } };
    for (const Case& c : colours) {
        Picture p(100, 40);
        grid.DrawText(p.Graphics(), QStringLiteral("HHHH"), 0, 0, 100, 40, Alignments::Left,
            Alignments::Middle, QStringLiteral("System"), true, false, 24, Color(c.color), false,
            TextWrapModes::Truncate, true, 0);
        int strongest = 0;
        QColor ink;
        const QImage image = p.image();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                if (image.pixelColor(x, y).alpha() > strongest) {
                    strongest = image.pixelColor(x, y).alpha();
                    ink = image.pixelColor(x, y);
                }
        EXPECT_NEAR(ink.alpha(), c.expected.alpha(), 3);
        EXPECT_NEAR(ink.red(), c.expected.red(), 3);
    }
}

TEST_F(TextDrawing, WrappedLinesFillTheRectangleAndTheLastIsShortened)
{
    const auto font = TextLayout::textFont(QString(), 13, false, false);
    const int line = int(std::ceil(font->lineSpacing));
    // Three lines' worth in a rectangle for two: two lines, inside the rectangle's width.
    const Box two { 10, 10, 90, 2 * line + 2 };
    const Ink ink = draw(kLong, two, Alignments::Left, Alignments::Top, TextWrapModes::Wrap);
    EXPECT_GT(ink.height(), line);
    EXPECT_LT(ink.height(), 2 * line + 4);
    EXPECT_LE(ink.right, two.left + two.width);
    // Top-aligned, the first line lies wholly under the rectangle's top, its ascent there as in print:
    // nothing of it is cut off at a cell's top edge.
    const Ink accented
        = draw(QStringLiteral("\u00C9l\u00E9phant lh \u00C5"), two, Alignments::Left, Alignments::Top, TextWrapModes::Wrap);
    EXPECT_GE(accented.top, two.top);
    EXPECT_NEAR(draw(QStringLiteral("H H"), two, Alignments::Left, Alignments::Top, TextWrapModes::Wrap).top,
        two.top + font->ascent - font->capHeight, 1.5);
    // Lower than a line: the first line still shows.
    const Ink low = draw(kLong, { 10, 10, 90, 5 }, Alignments::Left, Alignments::Top, TextWrapModes::Wrap);
    EXPECT_FALSE(low.bare());
    EXPECT_LT(low.height(), line + 2);
    // In print every line is drawn, the text starting at the top of a rectangle lower than it.
    const Ink printed = draw(kLong, two, Alignments::Left, Alignments::Middle, TextWrapModes::Wrap, true);
    EXPECT_GT(printed.height(), 3 * line);
    EXPECT_NEAR(printed.top, two.top + font->ascent - font->capHeight, 2);
}

TEST_F(TextDrawing, TheCellsWrapModeComesFromCellColumnOrGrid)
{
    tbDataSource& source = *grid.iDataSource;
    source.AddColumn(QStringLiteral("A"));
    source.AddColumn(QStringLiteral("B"));
    source.AddRow(QStringList { QStringLiteral("a"), QStringLiteral("b") });
    grid.settings.miTextWrapMode = TextWrapModes::Character;
    EXPECT_EQ(grid.get_cellWrap(0, 0), TextWrapModes::Character);
    source.Column(0)->TextWrapMode = TextWrapModes::Wrap;
    EXPECT_EQ(grid.get_cellWrap(0, 0), TextWrapModes::Wrap);
    source.CellTextWrapMode(0, 0, TextWrapModes::Truncate);
    EXPECT_EQ(grid.get_cellWrap(0, 0), TextWrapModes::Truncate);
    EXPECT_EQ(grid.get_cellWrap(0, 1), TextWrapModes::Character);
    // Outside the columns the template column's Default gives way to the grid's.
    EXPECT_EQ(grid.get_cellWrap(0, 7), TextWrapModes::Character);

    EXPECT_FALSE(grid.Get_cleartypeActive());
    EXPECT_EQ(grid.Format_ByCharacterWrap(QStringLiteral("abc"), 10, QString(), false, false, 12), QString());
    EXPECT_EQ(grid.HighlightedTextColor().Alpha(), 0);
}

// A line whose font is taller than its cell still shows in the cell, clipped to it, whatever the font's
// bounding box: a hyphen, whose ink lies about the middle of the line, lands in a short cell.
TEST_F(TextDrawing, ALineTallerThanItsCellShowsInIt)
{
    for (const double size : { 40.0, 100.0, 200.0 }) {
        SCOPED_TRACE(size);
        Picture p(300, 100);
        Graphics& g = p.Graphics();
        g.ClipToRectangle(10, 40, 200, 18);
        grid.DrawText(g, QStringLiteral("-"), 10, 40, 200, 18, Alignments::Left, Alignments::Middle,
            QStringLiteral("System"), false, false, size, Colors::Black, false, TextWrapModes::Truncate, true, 0);
        const Ink ink = inkOf(p);
        ASSERT_FALSE(ink.bare());
        EXPECT_GE(ink.top, 40);
        EXPECT_LE(ink.bottom, 57);
    }
}
