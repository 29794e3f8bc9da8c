// Locked and footer rows: the heights of the two bands, where each row shows in the view at zoom 1 and 2
// (a table), the counts' settings, and the agreement of painting and hit testing: at every pixel of the
// view, the row found is the one whose RowTopDisplay span holds it.
#include "EngineFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A grid of the given size over rows with the given heights (0: hidden), not shown; the zoom and the
// scroll position are set as the canvas keeps them.
struct Bands {
    Bands(std::vector<int> heights, int controlHeight = 300)
    {
        window.resize(300, controlHeight);
        grid = new ScrollerGrid(&window);
        grid->setGeometry(0, 0, 300, controlHeight);
        fillRowsOfHeights(*grid->iDataSource, heights);
        grid->reset_rowtops(0);
    }
    // contentWidth: the zoomed content's width; wider than the control, it scrolls sideways.
    void view(double zoom, double scroll, double contentWidth = 300)
    {
        grid->zoomState.mZoom = zoom;
        grid->lZoom = zoom;
        grid->mbounds = TarvoGeometry::DoubleRect(0, -scroll, contentWidth, 100000);
    }
    void heading(int height)
    {
        grid->header.miHasHeading = true;
        grid->iHeadingHeight(height);
    }

    FakeClock clock;
    DesktopWindow window;
    ScrollerGrid* grid = nullptr;
};

TEST(LockedRows, BandHeights)
{
    Bands b({ 20, 30, 40, 50, 25 });
    // No locked rows: nothing measured, nothing cached.
    EXPECT_EQ(b.grid->Calculate_LockedRowSpace(false), 0);
    EXPECT_EQ(b.grid->layoutCache.lockedrowspace, -1);

    b.grid->iLockedRowCount(2);
    b.view(2, 0);
    EXPECT_EQ(b.grid->Calculate_LockedRowSpace(false), 50);
    EXPECT_EQ(b.grid->Calculate_LockedRowSpace(true), 100);
    // The inset lies in the locked band, and a new inset reaches it.
    b.grid->iInset(4);
    EXPECT_EQ(b.grid->Calculate_LockedRowSpace(false), 54);

    b.grid->iFooterRowCount(2);
    // At zoom 2 the footer band does not fit below the locked band with a row's room: it measures
    // nothing, its rows scroll.
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(false), 0);
    EXPECT_EQ(b.grid->footerRowsInUse(), 0);
    b.view(1.5, 0);
    EXPECT_EQ(b.grid->footerRowsInUse(), 2);
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(false), 75);
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(true), 112);
    // A footer count past the rows holds the rows that are not locked, and nothing for the rows that are
    // not there yet.
    b.grid->iFooterRowCount(7);
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(false), 40 + 50 + 25);
    b.grid->iLockedRowCount(std::numeric_limits<int>::max());
    EXPECT_EQ(b.grid->Calculate_LockedRowSpace(false), 4 + 20 + 30 + 40 + 50 + 25);
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(false), 0);
    b.grid->iLockedRowCount(2);
    // A hidden footer row takes no room.
    b.grid->iFooterRowCount(2);
    b.grid->iDataSource->RowHiddenAssign(3, true);
    b.grid->reset_rowtops(3);
    EXPECT_EQ(b.grid->Calculate_FooterRowSpace(false), 25);
}

TEST(LockedRows, RowTopsInTheViewAtZoomOneAndTwo)
{
    // Rows of 20, 30, 40, 50, 25, 35 and 45; 2 locked, 2 footer rows; a heading of 20 with an offset of
    // 5; an inset of 10; a control 300 high scrolled by 40 view pixels.
    struct Case {
        double zoom;
        bool scroller;
        std::vector<int> tops; // rows 0 ... 8 (7 and 8 are empty rows under the data)
        double contentWidth = 600;
    } cases[] = {
        // Locked: RowTop + 25. Scrolling: RowTop + 25 - 40, the empty rows from the end of row 4 (the
        // footer rows being at the bottom). Footer: up from 300 - 10, less 15 with a scroller that takes
        // room, while there is anything to scroll sideways.
        { 1, false, { 35, 55, 45, 85, 135, 210, 245, 160, 180 } },
        { 1, true, { 35, 55, 45, 85, 135, 195, 230, 160, 180 } },
        { 1, true, { 35, 55, 45, 85, 135, 210, 245, 160, 180 }, 300 },
        // Layer positions, the heading space and the inset times 2; the scroll position as it is. The
        // footer band (160 high) does not fit below the locked band (down to 170) with a row's room: its
        // rows scroll after the others, and the empty rows after them.
        { 2, false, { 70, 110, 130, 210, 310, 360, 430, 520, 560 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (c.scroller ? ", scroller" : ""));
        Bands b({ 20, 30, 40, 50, 25, 35, 45 });
        b.heading(20);
        b.grid->iHeaderOffset(5);
        b.grid->iInset(10);
        b.grid->iLockedRowCount(2);
        b.grid->iFooterRowCount(2);
        b.grid->horizontalScroller = c.scroller;
        b.view(c.zoom, 40, c.contentWidth);
        for (int row = 0; row < int(c.tops.size()); ++row)
            EXPECT_EQ(b.grid->RowTopDisplay(row), c.tops[std::size_t(row)]) << "row " << row;
    }
}

TEST(LockedRows, BandOfARowThatIsLockedAndFooterAndOfEmptyRows)
{
    Bands b({ 20, 20, 20, 20 });
    b.grid->iLockedRowCount(3);
    b.grid->iFooterRowCount(3);
    b.view(1, 30);
    // Row 2 is both: it is placed as locked, not scrolled; row 3 is a footer row.
    EXPECT_EQ(b.grid->RowTopDisplay(2), 40);
    EXPECT_EQ(b.grid->RowTopDisplay(3), 280);
    // An empty row under the data scrolls.
    EXPECT_EQ(b.grid->RowTopDisplay(6), int(b.grid->RowTop(6, true)) - 30);
    EXPECT_EQ(b.grid->RowTopDisplay(-1), 0);
}

TEST(LockedRows, CountSettings)
{
    Bands b({ 20, 20, 20, 20 });
    ScrollerGrid& grid = *b.grid;
    grid.maps->mRenderedRows[1];
    grid.maps->mRenderedLockedColumnRows[1];
    grid.resetProbes();

    grid.iLockedRowCount(0); // the same count: nothing at all
    EXPECT_EQ(grid.invalidations, 0);
    EXPECT_EQ(grid.maps->mRenderedRows.size(), 1u);

    grid.iLockedRowCount(1);
    EXPECT_EQ(grid.Calculate_LockedRowSpace(false), 20);
    grid.iLockedRowCount(2);
    EXPECT_EQ(grid.Calculate_LockedRowSpace(false), 40);
    EXPECT_EQ(grid.invalidations, 2);
    EXPECT_TRUE(grid.maps->mRenderedRows.empty());
    EXPECT_EQ(grid.maps->mRenderedLockedColumnRows.size(), 1u);
    EXPECT_EQ(grid.PostResizeTimer->Mode(), 1);

    grid.iFooterRowCount(-4);
    EXPECT_EQ(grid.iFooterRowCount(), 0);
    grid.iLockedRowCount(-4);
    EXPECT_EQ(grid.iLockedRowCount(), 0);
    EXPECT_EQ(grid.iDataSource->LockedRowCount, 0);
}

// The next row after row in its band, or -1 when the band ends with it.
int nextInBand(tbTabulonInternals& grid, int row)
{
    const int count = grid.RowCount(), locked = grid.iLockedRowCount();
    const int firstFooter = std::max(locked, count - grid.iFooterRowCount());
    if (row >= count)
        return row + 1;
    const int next = grid.find_nextVisibleRow(row, 1);
    if (row < locked)
        return next < locked ? next : -1;
    if (row >= firstFooter)
        return next < count ? next : -1;
    return next < firstFooter ? next : count;
}

TEST(LockedRows, EveryPixelFindsTheRowPaintedThere)
{
    struct Case {
        double zoom;
        double scroll;
        int inset;
        int locked;
        int footers;
        bool scroller;
    } cases[] = {
        { 1, 0, 0, 0, 0, false },
        { 1, 37, 10, 2, 2, false },
        { 2, 61, 10, 2, 2, true },
        { 1.5, 45.5, 3, 1, 3, false },
        { 1.1, 120, 7, 3, 1, true },
        { 0.7, 13, 5, 0, 2, false },
    };
    // Rows of uneven heights, two of them hidden, one in each band.
    const std::vector<int> heights { 17, 0, 23, 31, 19, 0, 26, 22, 18, 0, 21, 27 };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scroll " << c.scroll);
        Bands b(heights);
        b.heading(20);
        b.grid->iInset(c.inset);
        b.grid->iLockedRowCount(c.locked);
        b.grid->iFooterRowCount(c.footers);
        b.grid->horizontalScroller = c.scroller;
        b.view(c.zoom, c.scroll);
        tbTabulonInternals& grid = *b.grid;
        const int headingSpace = grid.Calculate_HeadingSpace(true);
        for (int y = headingSpace; y < 300; ++y) {
            const int row = grid.locateRowAtViewY(y);
            ASSERT_GE(row, 0) << "y " << y;
            // Only the inset above row 0 belongs to a row that starts below it.
            if (row != 0 || grid.RowTopDisplay(0) <= y) {
                ASSERT_LE(grid.RowTopDisplay(row), y) << "y " << y << ", row " << row;
            }
            const int next = nextInBand(grid, row);
            if (next >= 0) {
                ASSERT_GT(grid.RowTopDisplay(next), y) << "y " << y << ", row " << row;
            }
            ASSERT_EQ(grid.iRowFromXY(5, y, true), row);
        }
    }
}

} // namespace
