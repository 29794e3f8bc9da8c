// Headings whose titles wrap, measured from them: at every zoom, font size, weight and padding the heading
// is tall enough for every line of its title, so that no line is cut off and the last one shown never
// ends in "…". A title's lines are read from the window's pixels: the rows of ink of its heading, which
// the same title shows under a heading far taller than it needs.
//
// Run at a device pixel ratio of 2 as well (ctest's control_dpr2_*).
#include "ControlFixture.h"
#include "ListColumn.h"
#include "SequenceSteps.h"

#include <QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace headingwrap {

struct HeadingCase {
    const char* title;
    int width; // the column's, in points
    double zoom;
    int padding; // the heading's text padding
    bool bold = false;
    int fontSize = 0; // the headings', 0 for the system's
    // A check-box column's check-all box, and the sort mark, beside the title; the grid's inset, which
    // puts the column's edges between pixels at most zooms.
    bool checkAll = false;
    bool sorted = false;
    int inset = 0;
};

// One column headed by the title, and a second one after it, in a window 300 wide.
struct HeadingGrid {
    explicit HeadingGrid(const HeadingCase& c)
        : w(400, 400)
    {
        g.HasHeading(true);
        g.AutomaticHeaderHeight(true);
        g.HeadingTextPadding(c.padding);
        g.HeadingTextBold(c.bold);
        if (c.fontSize > 0)
            g.HeadingFontSize(c.fontSize);
        g.AddColumn(QString::fromUtf8(c.title), QString());
        g.AddColumn(QStringLiteral("Next"), QString());
        g.AllowsOverflow(true);
        g.AllowsUnderflow(true);
        g.ColumnWidths(QStringLiteral("%1,40").arg(c.width));
        if (c.checkAll) {
            g.ColumnTypeAt(0, Tabulon::CellTypes::CheckBox);
            g.ColumnHasCheckAllCheckBoxAt(0, true);
        }
        g.Inset(c.inset);
        g.AddRow(QStringList { QStringLiteral("a"), QStringLiteral("b") });
        if (c.sorted)
            g.SortColumn(0);
        w.settle();
        QTest::mouseMove(w.window.windowHandle(), QPoint(-10, -10));
        g.Zoom(c.zoom);
        w.pass(200);
    }
    // The height, in device pixels, from the first row of ink in the first column's heading to the last:
    // of the title's, right of the check-all box and left of the sort mark.
    int inkHeight()
    {
        const QImage shown = keepTestImage(gridOnScreen(w));
        const double ratio = shown.devicePixelRatio();
        const std::vector<double>& lefts = g.layoutCache.colx;
        double titleLeft = lefts[0] + 2, titleRight = lefts[1] - 2;
        if (const std::optional<Rect> box = g.Calculate_CheckAllBoxViewRect(0))
            titleLeft = box->Left() + box->Width() + 1;
        if (g.SortColumn() == 0)
            titleRight -= enginestate::kSortIndicatorRoom * g.Zoom();
        const int left = int(titleLeft * ratio);
        const int right = std::min(int(titleRight * ratio), shown.width());
        const int bottom = std::min(int((g.Calculate_HeadingSpace(true) - 1) * ratio), shown.height());
        int first = -1, last = -1;
        for (int y = 0; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(shown.pixel(x, y)) < 110) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    }

    GridWindow w;
    Tabulon& g = *w.grid;
};

// The title's ink under its measured heading, and under a heading as tall as the window, in device pixels; and
// the device pixels a point has.
struct Inks {
    int measured = 0, tall = 0;
    double ratio = 1;
};
Inks measuredAndTall(const HeadingCase& c)
{
    HeadingGrid t(c);
    Inks inks;
    inks.measured = t.inkHeight();
    inks.ratio = gridOnScreen(t.w).devicePixelRatio();
    EXPECT_EQ(pixelsDiffer(gridOnScreen(t.w), gridRepainted(t.w)), "");
    t.g.HeaderHeight(int(t.g.height() / c.zoom) - 4);
    t.w.pass(200);
    inks.tall = t.inkHeight();
    return inks;
}

std::string describe(const HeadingCase& c)
{
    std::ostringstream o;
    o << "\"" << c.title << "\" in " << c.width << " at zoom " << c.zoom << ", padding " << c.padding
      << (c.bold ? ", bold" : "") << ", size " << c.fontSize << (c.checkAll ? ", check-all box" : "")
      << (c.sorted ? ", sort mark" : "") << ", inset " << c.inset;
    return o.str();
}

// Titles in narrow columns at each zoom from 0.5 to 3, with paddings from none to 5, regular and bold, in
// the system's size and in sizes that zoom to fractional ones: every line shows, under the measured
// heading as under a tall one. TABULON_HEADING_SWEEP steps many more titles, widths and paddings through
// the zooms, for a longer hunt than ctest affords.
TEST(TabulonHeadingWrap, EveryLineOfAWrappedTitleShows)
{
    std::vector<HeadingCase> cases = {
        { "Quarterly revenue by region", 75, 0.5, 0 },
        { "Name of the customer account", 45, 0.5, 0 },
        { "Quarterly revenue by region", 45, 0.75, 2, true },
        { "Name of the customer account", 60, 0.75, 0 },
        { "Quarterly revenue by region", 75, 1, 2, true },
        { "Name of the customer account", 45, 1, 5, true },
        { "Total amount due", 75, 1.25, 0 },
        { "Quarterly revenue by region", 75, 1.5, 0 },
        { "Quarterly revenue by region", 45, 1.5, 2, true },
        { "Percentage of returns", 60, 2, 0 },
        { "Total amount due", 75, 2, 0 },
        { "Quarterly revenue by region", 75, 2, 2, true },
        { "Identifier", 45, 3, 0 },
        { "Total amount due", 45, 3, 0 },
        { "Shipping address line", 50, 0.75, 2, false, 9 },
        { "Shipping address line", 50, 2, 2, false, 9 },
        { "Date of the last order placed", 70, 3, 3, false, 11 },
        { "Open tickets", 40, 1.25, 1, true, 11 },
    };
    if (qEnvironmentVariableIsSet("TABULON_HEADING_SWEEP")) {
        static const char* titles[] = { "Quarterly revenue by region", "Name of the customer account",
            "Total amount due", "Shipping address line", "Date of the last order placed", "Identifier",
            "Average response time in days", "Open tickets", "Percentage of returns" };
        cases.clear();
        for (const char* title : titles)
            for (const double zoom : { 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0 })
                for (const int padding : { 0, 2, 5 })
                    for (const bool bold : { false, true })
                        for (const int width : { 45, 60, 75 })
                            for (const int size : { 0, 9, 11 })
                                cases.push_back({ title, width, zoom, padding, bold, size });
    }
    int lost = 0;
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(describe(c));
        const Inks inks = measuredAndTall(c);
        EXPECT_GT(inks.tall, 0);
        EXPECT_NEAR(inks.measured, inks.tall, inks.ratio);
        lost += std::abs(inks.measured - inks.tall) > inks.ratio;
    }
    EXPECT_EQ(lost, 0) << "of " << cases.size();
}

// A measured heading keeps no blank line: it is as tall as the lines the title is drawn in, not one line
// more. The title is drawn a line less tall (less a point): the heading then cuts its last line off, where a
// heading measured for a line more than it draws still shows them all. The title's width was measured a
// pixel narrower than it was drawn in where the column's zoomed width falls between pixels, so that it
// wrapped into a line more: at zooms between whole numbers, at every padding and in every font. The cases
// step through the zooms from 0.25 to 4, each at every padding and in every font, the titles and widths
// taken in turn; TABULON_HEADING_SWEEP steps every title and width through them all.
TEST(TabulonHeadingWrap, AMeasuredHeadingKeepsNoBlankLine)
{
    static const char* titles[] = { "Identifier number of the item", "Quarterly revenue by region",
        "Name of the customer account", "Date of the last order placed", "Average response time in days" };
    static const int widths[] = { 64, 45, 75, 58 };
    struct Font {
        bool bold;
        int size;
    };
    static const Font fonts[] = { { false, 0 }, { true, 0 }, { false, 9 }, { false, 11 }, { true, 11 } };
    const bool sweep = qEnvironmentVariableIsSet("TABULON_HEADING_SWEEP");
    std::vector<HeadingCase> cases = { { "Identifier number of the item", 64, 0.7, 0 } };
    int turn = 0;
    for (const double zoom : { 0.25, 0.4, 0.55, 0.7, 0.75, 0.9, 1.0, 1.1, 1.3, 1.6, 1.9, 2.2, 2.7, 3.3, 4.0 })
        for (const int padding : { 0, 2, 5 })
            for (const Font& font : fonts) {
                if (sweep) {
                    for (const char* title : titles)
                        for (const int width : widths)
                            cases.push_back({ title, width, zoom, padding, font.bold, font.size });
                    continue;
                }
                ++turn;
                cases.push_back({ titles[turn % std::size(titles)], widths[turn / std::size(titles) % std::size(widths)],
                    zoom, padding, font.bold, font.size });
            }
    int blank = 0, checked = 0;
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(describe(c));
        HeadingGrid t(c);
        const int heading = t.g.iHeadingHeight();
        // A heading taller than the window shows only part of its title.
        if ((heading + 4) * c.zoom >= t.g.height())
            continue;
        TarvoTabulon::ListColumn& column = *t.g.iDataSource->Column(0);
        const auto look = t.g.headingTextLook(column, t.g.lZoom);
        // Below a legible size the title is drawn as faint bars, not laid out; up to a few pixels above it
        // the thinnest glyphs leave too little ink to be read from the pixels, a last line of one letter
        // perhaps: the lines are read where the font is 8 device pixels or more.
        if (look.fontSize * gridOnScreen(t.w).devicePixelRatio() < 8)
            continue;
        const double line
            = t.g.measureWrappedText(column.Heading, 1e6, look.fontName, look.bold, look.italic, look.fontSize,
                  Tabulon::TextWrapModes::Wrap)
                  .line;
        const int shorter = heading - std::max(1, int(std::floor(line / c.zoom)) - 1);
        const int measured = t.inkHeight();
        t.g.HeaderHeight(int(t.g.height() / c.zoom) - 4);
        t.w.pass(200);
        const int tall = t.inkHeight();
        const double ratio = gridOnScreen(t.w).devicePixelRatio();
        EXPECT_NEAR(measured, tall, ratio);
        // A title of one line, under a heading no taller than the least.
        if (heading <= 20 || tall <= line * ratio * 1.5)
            continue;
        ++checked;
        column.HeadingTextWrapMode = Tabulon::TextWrapModes::Wrap;
        t.g.AutomaticHeaderHeight(false);
        t.g.HeaderHeight(shorter);
        t.w.pass(200);
        const int cut = t.inkHeight();
        EXPECT_LT(cut, tall - ratio) << "a heading of " << heading << " points keeps a blank line: " << shorter
                                     << " show every line";
        blank += cut >= tall - ratio;
    }
    EXPECT_EQ(blank, 0) << "of " << checked;
    EXPECT_GT(checked, int(cases.size()) / 3);
}

// A title that wraps letter by letter beside the check-all box or the sort mark, or both, shows every letter
// under its measured heading, as under a tall one. The caption was laid out in the width left beside them
// worked out in view pixels, divided by the zoom for the host's text event and multiplied back: a hair short
// of the whole pixel, truncated a pixel narrower than the heading was measured in, the title wrapped into a
// line more than it had room for and its last letters were cut off. First the cases that lost a line, then
// every zoom from 0.25 to 4 by 0.05, the titles, widths, paddings, insets and font sizes taken in turn.
TEST(TabulonHeadingWrap, ATitleBesideTheCheckAllBoxOrTheSortMarkKeepsEveryLetter)
{
    struct Case {
        HeadingCase heading;
        int fontSize; // set once the grid is open, where the system's headings no longer take theirs
    };
    const auto beside = [](HeadingCase c, bool checkAll, bool sorted) {
        c.checkAll = checkAll;
        c.sorted = sorted;
        return c;
    };
    std::vector<Case> cases = {
        { beside({ "Mark all of it", 40, 1.45, 2 }, true, false), 0 },
        { beside({ "Paid in full", 40, 3.35, 1 }, true, false), 0 },
        { beside({ "Sent by mail", 80, 3.05, 2 }, true, true), 15 },
    };
    static const char* titles[] = { "Mark of it", "Mark all of it", "Paid in full", "Sent by mail" };
    static const int widths[] = { 37, 40, 45, 31, 52 };
    int turn = 0;
    // Every zoom, or in the sanitizer tree a part of them spread from end to end.
    for (int step = 0; step <= 75; step += 75 / sequenceSteps(75)) {
        const double zoom = 0.25 + step * 0.05;
        for (const int next : { 0, 1, 2 }) {
            ++turn;
            HeadingCase c { titles[turn % std::size(titles)], widths[turn % std::size(widths)], zoom,
                turn % 3 };
            c.inset = turn / 3 % 2;
            // The sort mark takes its room out of a wider column.
            if (next != 0)
                c.width += next == 1 ? 15 : 35;
            cases.push_back(
                { beside(c, next != 1, next != 0), std::array { 0, 11, 15 }[std::size_t(turn / 2 % 3)] });
        }
    }
    int lost = 0, checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << describe(c.heading) << ", then size " << c.fontSize);
        HeadingGrid t(c.heading);
        if (c.fontSize > 0) {
            t.g.HeadingFontSize(c.fontSize);
            t.w.pass(200);
        }
        const double zoom = c.heading.zoom;
        const int heading = t.g.iHeadingHeight();
        const auto look = t.g.headingTextLook(*t.g.iDataSource->Column(0), t.g.lZoom);
        // A heading taller than the window shows only part of its title; a font of few device pixels leaves
        // too little ink to be read.
        const double ratio = gridOnScreen(t.w).devicePixelRatio();
        if ((heading + 4) * zoom >= t.g.height() || look.fontSize * ratio < 8)
            continue;
        ++checked;
        const int measured = t.inkHeight();
        t.g.HeaderHeight(int(t.g.height() / zoom) - 4);
        t.w.pass(200);
        const int tall = t.inkHeight();
        EXPECT_GT(tall, 0);
        EXPECT_NEAR(measured, tall, ratio);
        lost += std::abs(measured - tall) > ratio;
    }
    EXPECT_EQ(lost, 0) << "of " << checked;
    EXPECT_GT(checked, int(cases.size()) / 2);
}

} // namespace headingwrap
