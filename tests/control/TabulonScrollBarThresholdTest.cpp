// The scroll bars at their thresholds: a shown grid whose window is stepped a pixel at a time through the
// heights where the vertical bar comes and goes, and through the widths where the horizontal bar does, at
// several zooms, a case each (the sanitizer tree, which looks for faults of memory rather than of layout,
// steps a third as often: TABULON_SEQUENCE_DIVISOR). Shares and percentages narrow by the vertical bar's
// room and a heading whose titles wrap grows or shrinks with them, so that the bar may make itself
// needless: the grid settles all the same, in a few passes, a second layout keeps both bars as they are,
// the window shows what a whole repaint draws, and a size lays out alike whether the window grew or shrank
// to it. A zoom with native bars leaves the layer and the heading as a layout at that zoom gives them; a
// zoom step answers its scroll flags and its scroll range at once, and tells the host of each flag once.
#include "ControlFixture.h"
#include "SequenceSteps.h"
#include "TarvoScrollerClass.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct ThresholdCase {
    const char* name;
    const char* widths;
    std::vector<const char*> titles;
    int rows; // rows whose long texts wrap, every other one taller
    int lockedColumns;
    int inset;
    int width; // the window's width while its height is stepped
    // The columns keep their widths, neither narrowed nor widened to the view: the window's width is
    // stepped through theirs too.
    bool ownWidths;
    bool nativeBars = false;
    int lockedRows = 0, footerRows = 0;
};

// What a layout decided: the bars, what the columns and the heading took, the layer.
struct Layout {
    bool canScrollVertical = false, canScrollHorizontal = false;
    bool verticalBar = false, horizontalBar = false;
    bool verticalRoom = false, horizontalRoom = false;
    std::vector<int> widths;
    int heading = 0;
    int layerWidth = 0, layerHeight = 0;
    bool operator==(const Layout&) const = default;
};

void PrintTo(const Layout& l, std::ostream* out)
{
    *out << "scrolls " << l.canScrollVertical << l.canScrollHorizontal << ", bars " << l.verticalBar
         << l.horizontalBar << ", room " << l.verticalRoom << l.horizontalRoom << ", heading " << l.heading
         << ", layer " << l.layerWidth << " x " << l.layerHeight << ", widths";
    for (const int w : l.widths)
        *out << " " << w;
}

struct ThresholdGrid {
    ThresholdGrid(const ThresholdCase& c, double zoom, int height)
        : w(c.width, height)
    {
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        for (const char* title : c.titles)
            g.AddColumn(QString::fromLatin1(title), QString());
        const int columns = int(c.titles.size());
        for (int r = 0; r < c.rows; ++r) {
            QStringList texts;
            for (int col = 0; col < columns; ++col)
                texts << QStringLiteral("row %1 holds a text that wraps in column %2").arg(r).arg(col);
            g.AddRow(texts);
            for (int col = 0; col < columns; ++col)
                g.CellTextWrapModeAt(r, col, Tabulon::TextWrapModes::Wrap);
            if (r % 2 == 1)
                g.RowHeightAt(r, 44);
        }
        g.ColumnWidths(QString::fromLatin1(c.widths));
        g.LockedColumnCount(c.lockedColumns);
        g.LockedRowCount(c.lockedRows);
        g.FooterRowCount(c.footerRows);
        g.Inset(c.inset);
        g.AllowsOverflow(c.ownWidths);
        g.AllowsUnderflow(c.ownWidths);
        if (c.nativeBars)
            g.UseNativeScrollers(true);
        g.ScrollingLayerSizeChanged = [this] { ++events; };
        g.ScrollabilityChanged = [this](bool, bool) { ++events; };
        w.settle();
        g.Zoom(zoom);
        w.pass(500);
    }
    void resize(int width, int height)
    {
        w.window.resize(width, height);
        g.setGeometry(0, 0, width, height);
        w.pass(200);
    }
    // A pinch on the middle of the grid to the zoom, and what it starts run out.
    void pinchTo(double zoom)
    {
        const QPointF at(g.width() / 2.0, g.height() / 2.0);
        const auto gesture = [&](Qt::NativeGestureType type, double value) {
            QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                g.mapToGlobal(at), value, QPointF());
            QCoreApplication::sendEvent(&g, &event);
        };
        gesture(Qt::BeginNativeGesture, 0);
        gesture(Qt::ZoomNativeGesture, zoom / g.Zoom() - 1);
        gesture(Qt::EndNativeGesture, 0);
        for (int i = 0; i < 100 && w.clock.pendingTimers() > 0; ++i)
            w.pass(20);
        w.pass(20);
    }
    Layout layout()
    {
        return { g.CanScrollVertical(), g.CanScrollHorizontal(), g.ScrollV->Visible(), g.ScrollH->Visible(),
            g.VerticalScrollerIsVisible(), g.HorizontalScrollerIsVisible(), g.layoutCache.CachedColumnWidths,
            g.iHeadingHeight(), g.ScrollingLayerWidth(), g.ScrollingLayerHeight() };
    }
    // The heading band, the rows and the insets, content pixels.
    int contentHeight()
    {
        return g.Calculate_HeadingSpace(false) + int(g.iDataSource->TotalRowsHeight()) + 2 * g.iInset();
    }
    // The heights just below and just above those below which the content overflows, without the vertical
    // bar's room and with it: the content's, and what the view keeps for the horizontal bar.
    std::pair<int, int> verticalThreshold()
    {
        const int width = g.width();
        const double zoom = g.Zoom();
        resize(width, int(std::ceil(2 * contentHeight() * zoom)) + 50);
        EXPECT_FALSE(g.CanScrollVertical());
        const int without = contentHeight();
        resize(width, 12);
        EXPECT_TRUE(g.CanScrollVertical());
        const int with = contentHeight();
        const double kept = g.height() - g.scrollingViewHeight();
        return { int(std::floor(std::min(without, with) * zoom + kept)) - 1,
            int(std::ceil(std::max(without, with) * zoom + kept)) + 1 };
    }
    // The window sizes from one to another and back, one pixel at a time (one of width and height
    // changes), or in as many even steps as sequenceSteps leaves of those: at each the grid settles in a
    // few passes, shows what a whole repaint draws, lays itself out again as it stands and, on the way
    // back, as it did at that size on the way there.
    void sweep(int fromWidth, int fromHeight, int toWidth, int toHeight, bool everyPixel = false)
    {
        const int pixels = std::max(std::abs(toWidth - fromWidth), std::abs(toHeight - fromHeight));
        const int steps = everyPixel ? pixels : std::min(pixels, sequenceSteps(pixels));
        std::vector<Layout> there(std::size_t(steps) + 1);
        for (int step = 0; step <= 2 * steps; ++step) {
            const int at = step <= steps ? step : 2 * steps - step;
            const int along = pixels * at / std::max(steps, 1);
            const int width = fromWidth + (toWidth - fromWidth) * along / std::max(pixels, 1);
            const int height = fromHeight + (toHeight - fromHeight) * along / std::max(pixels, 1);
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            events = 0;
            resize(width, height);
            EXPECT_LE(events, kMostEvents);
            EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
            // A second layout from the same state, painted with the next size.
            const Layout settled = layout();
            if (step <= steps)
                there[std::size_t(at)] = settled;
            else
                EXPECT_EQ(settled, there[std::size_t(at)]) << "grown and shrunk";
            g.iRedraw();
            g.ScrollingLayerSize(g.ScrollingLayerSize());
            EXPECT_EQ(layout(), settled);
        }
    }

    // A settling's passes each raise an event of the layer's size or of a bar's scrollability, and a resize
    // settles a few times (as the view is measured, resized, and once more after the resize): a settling
    // that never converges raises an event in each of its 16 passes.
    static constexpr int kMostEvents = 16;
    GridWindow w;
    Tabulon& g = *w.grid;
    int events = 0;
};

const std::vector<const char*> kWrappingTitles
    = { "I746", "Name", "Probe", "I552", "I845", "C806", "I516", "C843" };

// The grid of a window 687 points wide, a heading and no rows, zoomed to 3 at a height of 150: the shares
// and percentages narrowed by the vertical bar's room wrapped the heading into fewer lines, which then
// needed no bar, and the layer's size handler ran inside itself until the stack ran out. The bar stays.
TEST(TabulonScrollBarThreshold, ABarWhoseRoomMakesItNeedlessStays)
{
    const ThresholdCase c { "the heading alone", "*,110,50,30%,*,*,30%,2*", kWrappingTitles, 0, 0, 0, 687,
        false };
    ThresholdGrid t(c, 3, 150);
    const Layout settled = t.layout();
    EXPECT_FALSE(settled.canScrollVertical);
    // The columns keep the bar's room; the layer holds it beside them, in content pixels.
    const int bar = t.g.ScrollbarSpace();
    EXPECT_EQ(settled.layerWidth, 687 - bar + int(std::ceil(bar / 3.0)));
    EXPECT_EQ(keepTestImage(gridOnScreen(t.w)), gridRepainted(t.w));
    t.g.iRedraw();
    t.w.pass(200);
    EXPECT_EQ(t.layout(), settled);
    // Taller, the bar's room goes: the heading wraps into more lines and still fits.
    t.resize(687, 300);
    EXPECT_FALSE(t.g.CanScrollVertical());
    EXPECT_EQ(t.g.ScrollingLayerWidth(), 687);
    EXPECT_GT(t.g.iHeadingHeight(), settled.heading);
}

// The lines of text a column's heading shows: the runs of pixel rows with ink in them, off the heading's
// edges and lines.
int headingInkLines(ThresholdGrid& t, int column)
{
    const QImage shown = gridOnScreen(t.w);
    const double ratio = shown.devicePixelRatio();
    const std::vector<double>& lefts = t.g.layoutCache.colx;
    const int left = int((lefts[std::size_t(column)] + 3) * ratio);
    const int right = int((lefts[std::size_t(column) + 1] - 3) * ratio);
    const int bottom = int((t.g.Calculate_HeadingSpace(true) - 2) * ratio);
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x)
            ink = qGray(shown.pixel(x, y)) < 110;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

// With native bars, a grid of four rows 104 high in a window 500 x 120 pinched from zoom 0.5 to 0.75 and
// to 1. At 0.75 the rows leave room and the layer is as tall as the view below the heading: a horizontal
// bar, shown while the zoom was applied and gone with the layer's new width, left it shorter. At 1 the
// rows overflow, the vertical bar's room narrows the first column and its one-word title wraps: the
// heading, measured in the columns it is drawn in, shows the title's second line, where the first was
// drawn shortened alone. A whole redraw changes nothing.
TEST(TabulonScrollBarThreshold, AZoomWithNativeBarsFillsTheViewUnderAHeadingDrawnAsMeasured)
{
    const ThresholdCase c { "native bars", "13%,*,*,*", { "Identifier", "Name", "Kind", "Size" }, 4, 0, 0,
        500, false, true };
    ThresholdGrid t(c, 0.5, 120);
    // Rows 104 high: they fit at 0.75, not at 1.
    t.g.RowHeightAt(3, 20);
    t.w.pass(200);
    constexpr int oneLineHeading = 20;
    for (const double zoom : { 0.75, 1.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        t.pinchTo(zoom);
        ASSERT_EQ(t.g.Zoom(), zoom);
        const int bar = t.g.HorizontalScrollerIsVisible() ? t.g.ScrollbarSpace() : 0;
        const int belowHeading = int((t.g.height() - bar) / zoom) - t.g.Calculate_HeadingSpace(false);
        EXPECT_EQ(t.g.ScrollingLayerHeight(), std::max(t.contentHeight(), belowHeading));
        const std::vector<int>& widths = t.g.layoutCache.CachedColumnWidths;
        EXPECT_EQ(t.g.iHeadingHeight(),
            t.g.measureHeadingHeight(std::vector<double>(widths.begin(), widths.end())));
        EXPECT_EQ(headingInkLines(t, 0), t.g.iHeadingHeight() > oneLineHeading ? 2 : 1);
        EXPECT_EQ(keepTestImage(gridOnScreen(t.w)), gridRepainted(t.w));
        const Layout settled = t.layout();
        t.g.iRedraw();
        t.w.pass(200);
        EXPECT_EQ(t.layout(), settled);
    }
    EXPECT_TRUE(t.g.VerticalScrollerIsVisible());
    EXPECT_GT(t.g.iHeadingHeight(), oneLineHeading);
}

// Twenty rows under titles that wrap one line more in the columns the vertical bar's room narrows, in a
// window 692 wide: grown to 697 high the grid kept the bar, narrower columns and a taller heading, shrunk
// to it it had no bar. Every height through the bar's threshold lays out alike whichever way it came.
TEST(TabulonScrollBarThreshold, AWindowGrownOrShrunkToASizeLaysItOutAlike)
{
    const ThresholdCase c { "twenty rows", "*,110,50,30%,*,*,30%,2*", kWrappingTitles, 20, 0, 0, 692, false };
    ThresholdGrid t(c, 1, 400);
    const auto [low, high] = t.verticalThreshold();
    EXPECT_LT(low, high);
    // Every height, in both trees: the one that failed among them.
    t.sweep(c.width, low, c.width, high, true);
}

// A zoom whose columns then fit the view: the rows fit too, so the vertical bar goes, and with its room
// the columns fit beside where they did not. The layout that took the bar's room away ran inside the zoom's
// first one, whose answer, worked out before, said the content still scrolled sideways and stood until a
// second layout. Right after Zoom, both answers are a second layout's and a fresh grid's at that zoom.
TEST(TabulonScrollBarThreshold, AZoomAnswersWhetherTheContentScrollsAtOnce)
{
    struct Case {
        int width; // the window's
        double from;
        int lockedColumns, inset;
        bool nativeBars = false;
    };
    const Case cases[] = {
        { 376, 1, 0, 0 }, // the columns fit the whole view, not beside the bar
        { 376, 1.5, 1, 0 },
        { 380, 3, 0, 3 },
        { 384, 1, 1, 3 },
        { 376, 1, 1, 0, true },
        { 360, 1, 0, 0 }, // they overflow at 0.75 still
        { 420, 1.5, 1, 0 }, // they fit beside the bar
    };
    // Five columns of 100 points and twelve rows, which need the vertical bar at the first zoom only.
    const auto setUp = [](GridWindow& w, const Case& c, double zoom) {
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        for (int column = 0; column < 5; ++column)
            g.AddColumn(QStringLiteral("C%1").arg(column), QString());
        for (int row = 0; row < 12; ++row)
            g.AddRow(QStringList { "a", "b", "c", "d", "e" });
        g.ColumnWidths(QStringLiteral("100,100,100,100,100"));
        g.AllowsOverflow(true);
        g.AllowsUnderflow(true);
        g.LockedColumnCount(c.lockedColumns);
        g.Inset(c.inset);
        if (c.nativeBars)
            g.UseNativeScrollers(true);
        w.settle();
        g.Zoom(zoom);
        w.pass(500);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, from zoom " << c.from << ", " << c.lockedColumns
                                        << " locked, inset " << c.inset << (c.nativeBars ? ", native bars" : ""));
        bool freshScrolls[2];
        {
            GridWindow fresh(c.width, 200);
            setUp(fresh, c, 0.75);
            freshScrolls[0] = fresh.grid->CanScrollVertical();
            freshScrolls[1] = fresh.grid->CanScrollHorizontal();
        }
        GridWindow w(c.width, 200);
        setUp(w, c, c.from);
        Tabulon& g = *w.grid;
        EXPECT_TRUE(g.CanScrollHorizontal());
        g.Zoom(0.75);
        const bool vertical = g.CanScrollVertical(), horizontal = g.CanScrollHorizontal();
        EXPECT_EQ(vertical, freshScrolls[0]);
        EXPECT_EQ(horizontal, freshScrolls[1]);
        g.ScrollingLayerSize(g.ScrollingLayerSize());
        w.pass(500);
        EXPECT_EQ(g.CanScrollHorizontal(), horizontal) << "after a second layout";
        EXPECT_EQ(g.CanScrollVertical(), vertical) << "after a second layout";
        EXPECT_EQ(keepTestImage(gridOnScreen(w)), gridRepainted(w));
    }
}

// Zoom steps from 0.25 to 4 by 0.05 and back, on grids with a locked and a hidden column. Right after each
// step, before its deferred work runs, both scroll flags are a fresh grid's at that zoom: the layer, never
// narrower than the view, is the view's width divided by the zoom, which the columns' layout worked out for
// the old zoom until the next width request (at 0.55 it was a pixel wider than the view, at 0.6 not). And a
// step tells the host of each flag at most once, as the step leaves it: its layouts turned a flag on and
// back off again inside the one call, the host hearing both.
TEST(TabulonScrollBarThreshold, EveryZoomStepAnswersItsScrollFlagsAtOnceAndTellsEachOnce)
{
    struct Case {
        int width, height;
        const char* widths;
        int rows, lockedColumns, inset;
        int hidden; // a column hidden, or -1
    };
    const Case cases[] = {
        { 374, 171, "90,112,52,47,26,144", 5, 1, 5, -1 },
        { 374, 171, "90,112,52,47,26,144,60", 5, 1, 5, 6 },
        { 441, 234, "120,80,100,60,100,90", 40, 1, 3, 2 },
    };
    const auto setUp = [](GridWindow& w, const Case& c) {
        Tabulon& g = *w.grid;
        g.HasHeading(true);
        const int columns = int(QString::fromLatin1(c.widths).count(QLatin1Char(','))) + 1;
        QStringList texts;
        for (int column = 0; column < columns; ++column) {
            g.AddColumn(QStringLiteral("C%1").arg(column), QString());
            texts << QStringLiteral("t%1").arg(column);
        }
        for (int row = 0; row < c.rows; ++row)
            g.AddRow(texts);
        g.ColumnWidths(QString::fromLatin1(c.widths));
        g.AllowsOverflow(true);
        g.AllowsUnderflow(true);
        g.LockedColumnCount(c.lockedColumns);
        g.Inset(c.inset);
        if (c.hidden >= 0)
            g.ColumnHiddenAt(c.hidden, true);
        w.settle();
    };
    // Every step, or in the sanitizer tree a part of them spread from end to end.
    std::vector<double> zooms;
    for (int step = 0; step <= 75; step += 75 / sequenceSteps(75))
        zooms.push_back(0.25 + step * 0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.width << " x " << c.height << ", widths " << c.widths << ", hidden " << c.hidden);
        std::vector<std::pair<bool, bool>> fresh;
        for (const double zoom : zooms) {
            GridWindow f(c.width, c.height);
            setUp(f, c);
            f.grid->Zoom(zoom);
            f.passAll();
            fresh.emplace_back(f.grid->CanScrollVertical(), f.grid->CanScrollHorizontal());
        }
        GridWindow w(c.width, c.height);
        setUp(w, c);
        Tabulon& g = *w.grid;
        // What the host hears, and the flag it reads as it hears it.
        std::vector<std::pair<char, bool>> heard;
        g.ScrollabilityChanged = [&](bool vertical, bool horizontal) {
            if (vertical)
                heard.emplace_back('v', g.CanScrollVertical());
            if (horizontal)
                heard.emplace_back('h', g.CanScrollHorizontal());
        };
        int differ = 0, toldTwice = 0;
        for (std::size_t k = 0; k < 2 * zooms.size(); ++k) {
            const std::size_t i = k < zooms.size() ? k : 2 * zooms.size() - 1 - k;
            const bool vertical = g.CanScrollVertical(), horizontal = g.CanScrollHorizontal();
            heard.clear();
            g.Zoom(zooms[i]);
            const std::pair<bool, bool> now(g.CanScrollVertical(), g.CanScrollHorizontal());
            EXPECT_EQ(now, fresh[i]) << "right after the zoom to " << zooms[i];
            differ += now != fresh[i];
            std::vector<std::pair<char, bool>> once;
            if (now.first != vertical)
                once.emplace_back('v', now.first);
            if (now.second != horizontal)
                once.emplace_back('h', now.second);
            EXPECT_EQ(heard, once) << "heard in the zoom to " << zooms[i];
            toldTwice += heard != once;
            w.passAll();
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(toldTwice, 0);
        g.ScrollabilityChanged = nullptr;
    }
}

// A grid with a locked column in an inset, scrolled sideways to the end, zoomed in and out a step at a time
// and scrolled to the end at once, before the step's deferred work: it stands where the settled grid does,
// its last column at the view's right edge. The locked column's zoomed width moves the scroller area, from
// which the scroll range is worked out: applied with the area of the zoom before, the range was the
// difference too long zooming in (the content ended 5 or 6 pixels short of the view's right edge) and as
// much too short zooming out.
TEST(TabulonScrollBarThreshold, AZoomStepScrolledToTheEndAtOnceEndsAtTheViewsEdge)
{
    GridWindow w(441, 234);
    Tabulon& g = *w.grid;
    g.HasHeading(true);
    g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
    fillGrid(g, 40, 7);
    g.ColumnWidths(QStringLiteral("120,80,100,60,100,90,110"));
    g.LockedColumnCount(1);
    g.Inset(3);
    w.settle();
    int overscrolled = 0;
    for (const double from : { 0.8, 1.0, 1.45, 0.85, 1.05, 1.5 }) {
        const double to = from < 1.2 ? from + 0.05 : from - 0.05;
        SCOPED_TRACE(testing::Message() << "zoom " << from << " to " << to);
        g.Zoom(from);
        w.passAll();
        g.ScrollPositionX(1e6);
        w.passAll();
        g.Zoom(to);
        g.ScrollPositionX(1e6);
        const double atOnce = g.ScrollPositionX();
        w.passAll();
        g.ScrollPositionX(1e6);
        w.passAll();
        EXPECT_EQ(atOnce, g.ScrollPositionX());
        overscrolled += atOnce != g.ScrollPositionX();
        // The last column and the inset end at the vertical bar, whose room the layer holds in whole content
        // pixels.
        const double lastRight = g.Calculate_RectFromCell(0, 6, false, true).right() + 3 * to;
        const double view = g.width() - (g.ScrollV->Visible() ? g.ScrollbarSpace() : 0);
        EXPECT_NEAR(lastRight, view, to + 1);
    }
    EXPECT_EQ(overscrolled, 0);
}

// The window stepped through the vertical bar's threshold and, where the columns keep their widths,
// through the horizontal bar's at a height with the vertical bar and at one without it: a case at a zoom
// each, on a grid of its own.
struct SweptCase {
    const char* id;
    ThresholdCase grid;
};
const SweptCase kSweptCases[] = {
    { "HeadingAlone",
        { "shares and percentages under a heading alone", "*,110,50,30%,*,*,30%,2*", kWrappingTitles, 0, 0, 0,
            687, false } },
    // As the random sequences met it: a locked row and column, footer rows, an inset.
    { "LockedAndFooterRows",
        { "shares and percentages over locked and footer rows", "*,110,50,30%,*,*,30%,2*", kWrappingTitles, 6,
            1, 1, 687, false, false, 1, 3 } },
    // A title wraps into another line in the columns the bar narrows.
    { "Shares",
        { "shares", "*,2*,*,*", { "Identifier", "A longer name", "Probe", "Kind" }, 2, 0, 0, 327, false } },
    { "SharesNativeBars",
        { "shares, native bars", "*,2*,*,*", { "Identifier", "A longer name", "Probe", "Kind" }, 2, 0, 0, 327,
            false, true } },
    { "PercentagesLockedColumn",
        { "percentages and a locked column", "25%,40%,*,20%", { "Locked", "Percentage", "Rest", "Fifth" }, 2,
            1, 2, 500, false } },
    { "FixedWidths",
        { "fixed widths and a locked column", "90,120,80,100", { "Locked", "Fixed width", "Eighty", "Last" },
            3, 1, 1, 420, true } },
    // The native bars take room as they come and go, the horizontal one from the rows' height too.
    { "FixedWidthsNativeBars",
        { "fixed widths and a locked column, native bars", "90,120,80,100",
            { "Locked", "Fixed width", "Eighty", "Last" }, 3, 1, 1, 420, true, true } },
};
const double kSweptZooms[] = { 0.5, 0.75, 1.0, 1.5, 2.0, 3.0 };

class TabulonScrollBarSweep : public testing::TestWithParam<std::tuple<int, double>> { };

TEST_P(TabulonScrollBarSweep, TheWindowSteppedThroughEachBarsThreshold)
{
    const auto [index, zoom] = GetParam();
    const ThresholdCase& c = kSweptCases[index].grid;
    SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
    ThresholdGrid t(c, zoom, 400);
    const int bar = t.g.ScrollbarSpace();
    const auto [low, high] = t.verticalThreshold();
    t.sweep(c.width, low, c.width, high);
    if (!c.ownWidths)
        return;
    // The widths below which the columns overflow, with and without the vertical bar's room, at a height
    // with the bar and at one without it.
    const double columns = t.g.layoutCache.colx.back() + c.inset * zoom;
    for (const int height : { low, high }) {
        const int narrow = int(std::floor(columns)) - 1, wide = int(std::ceil(columns)) + bar + 1;
        t.sweep(wide, height, narrow, height);
    }
}

// A case's name: its grid's and its zoom in hundredths, e.g. SharesAtZoom150.
std::string sweepCaseName(const testing::TestParamInfo<std::tuple<int, double>>& info)
{
    const auto [index, zoom] = info.param;
    return std::string(kSweptCases[index].id) + "AtZoom" + std::to_string(int(zoom * 100));
}

INSTANTIATE_TEST_SUITE_P(Cases,
    TabulonScrollBarSweep,
    testing::Combine(testing::Range(0, int(std::size(kSweptCases))), testing::ValuesIn(kSweptZooms)),
    sweepCaseName);

} // namespace
