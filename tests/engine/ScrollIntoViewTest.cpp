// Scrolling cells and rows into view past the locked and footer bands, the first visible row at the top
// and the bottom of the range, snapping to row tops, and the visibility tests at zoom 1 and 2.
#include "GeometryFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A shown grid of 100 rows, 20 high unless a test changes it, in a control 300 x 200 without a heading.
struct Scrolled : testing::Test {
    Scrolled()
    {
        g.iDefaultRowHeight(20);
        fillRows(*g.iDataSource, 100);
        w.settle();
        g.AdjustScrollingLayerSize();
        finish();
    }
    // Runs the scroll animation to its end.
    void finish()
    {
        for (int i = 0; i < 5; ++i) {
            w.clock.advance(1000);
            QCoreApplication::processEvents();
        }
    }
    void scrollTo(double y)
    {
        g.ScrollPositionY(y);
        QCoreApplication::processEvents();
    }
    double maxScroll() { return g.mbounds.height() - g.mScrollerBounds.Height(); }

    GridWindow w { 300, 200 };
    ProbeGrid& g = *w.grid;
};

TEST_F(Scrolled, CellsUnderTheLockedBandMoveOneBandFurther)
{
    g.iLockedRowCount(2);
    finish();
    ASSERT_EQ(g.mScrollerBounds.Top(), 39);
    // Row 12's top lies 30 below the scroll position: under the locked band.
    scrollTo(210);
    ASSERT_EQ(g.ScrollPositionY(), 210);
    g.ScrollCellIntoView(12, SourceColumn(0), 0);
    finish();
    EXPECT_EQ(g.ScrollPositionY(), 160);
    EXPECT_EQ(g.RowTopDisplay(12), 80);

    // A row is only brought to the scroller area's top, and never sideways.
    scrollTo(210);
    const double scrollX = g.ScrollPositionX();
    g.iScrollRowIntoView(12);
    finish();
    EXPECT_EQ(g.ScrollPositionY(), 201);
    EXPECT_EQ(g.RowTopDisplay(12), 39);
    EXPECT_EQ(g.ScrollPositionX(), scrollX);
}

TEST_F(Scrolled, CellsOutsideTheScrollingRowsDoNothing)
{
    g.iLockedRowCount(2);
    g.iFooterRowCount(2);
    finish();
    scrollTo(300);
    const struct {
        const char* name;
        int row;
        int column;
    } cases[] = {
        { "locked row", 1, 0 },
        { "footer row", 98, 0 },
        { "past the last row", 100, 0 },
        { "negative row", -1, 0 },
        { "past the last column", 10, 1 },
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.name);
        g.ScrollCellIntoView(e.row, SourceColumn(e.column), 0);
        if (e.column == 0)
            g.iScrollRowIntoView(e.row);
        finish();
        EXPECT_EQ(g.ScrollPositionY(), 300);
    }
    // The last scrolling row comes up over the footer band, as far as the content allows.
    g.ScrollCellIntoView(97, SourceColumn(0), 0);
    finish();
    EXPECT_GT(g.ScrollPositionY(), 1700);
    EXPECT_LT(g.RowTopDisplay(97), g.RowTopDisplay(98));
}

TEST_F(Scrolled, FirstVisibleRowAtBothEndsOfTheRange)
{
    g.iScrollPosition(40);
    finish();
    // One pixel below the scroller area's top, which lies a pixel above the control without a heading.
    EXPECT_EQ(g.iScrollPosition(), 40);
    EXPECT_EQ(g.RowTopDisplay(40), 0);
    // The content's end stops the last row short of the top.
    g.iScrollPosition(99);
    finish();
    EXPECT_EQ(g.ScrollPositionY(), g.mbounds.height() - g.Height());
    EXPECT_LT(g.iScrollPosition(), 99);
    g.iScrollPosition(0);
    finish();
    EXPECT_EQ(g.ScrollPositionY(), 0);
    EXPECT_EQ(g.iScrollPosition(), 0);
    g.iScrollPosition(100);
    finish();
    EXPECT_EQ(g.ScrollPositionY(), 0) << "past the last row";
}

TEST_F(Scrolled, SnapsToRowTopsWithinTheScrollRange)
{
    g.iDefaultRowHeight(22);
    g.settings.iSnapToRowTops = true;
    finish();
    int scrolledEvents = 0;
    g.Scrolled = [&](int, int) { ++scrolledEvents; };
    // Uniform rows: forward to the next row top.
    const struct {
        double to;
        double snapped;
    } uniform[] = { { 30, 44 }, { 44, 44 }, { 0, 0 } };
    for (const auto& e : uniform) {
        scrollTo(e.to);
        EXPECT_EQ(g.ScrollPositionY(), e.snapped) << e.to;
    }
    EXPECT_GT(scrolledEvents, 0);
    // Near the end the next row top lies past the range: the snap stops at its end.
    scrollTo(maxScroll() - 3);
    EXPECT_EQ(g.ScrollPositionY(), maxScroll());

    // Rows of differing heights: the scroll is held, and the row 0.7 of a row below it comes to the top.
    scrollTo(0);
    g.iRowHeight(50, 40);
    const struct {
        double to;
        double snapped;
    } differing[] = {
        { 100, 110 }, // 115.4 lies in row 5 (110 ... 132)
        { 120, 132 }, // 135.4 lies in row 6
        { 105, 110 },
    };
    for (const auto& e : differing) {
        scrollTo(e.to);
        EXPECT_EQ(g.ScrollPositionY(), e.snapped) << e.to;
        EXPECT_EQ(g.layoutCache.LockTopsScrollPosition, int(e.to));
    }
}

TEST(ScrollIntoView, VisibilityAtZoomOneAndTwo)
{
    {
        Cells c({ "100", "80" }, 20);
        for (const double zoom : { 1.0, 2.0 }) {
            SCOPED_TRACE(zoom);
            c.view(zoom, 0);
            // Rows 20 x zoom high from the top of the control, 300 high.
            const int lastWhole = int(300 / (20 * zoom)) - 1;
            EXPECT_TRUE(c.grid->iRowIsVisible(0));
            EXPECT_TRUE(c.grid->iRowIsVisible(lastWhole));
            EXPECT_FALSE(c.grid->iRowIsVisible(lastWhole + 1));
            EXPECT_TRUE(c.grid->iCellIsVisible(lastWhole, 1));
            EXPECT_FALSE(c.grid->iCellIsVisible(lastWhole + 1, 1));
        }
        // Scrolled left by 50 at zoom 2, the first column starts left of the control.
        c.view(2, 50);
        EXPECT_FALSE(c.grid->iCellIsVisible(0, 0));
        EXPECT_TRUE(c.grid->iCellIsVisible(0, 1));
    }
    // A cell wider than the control is never wholly inside it.
    Cells wide({ "500" }, 2);
    wide.view(1, 0);
    EXPECT_FALSE(wide.grid->iCellIsVisible(0, 0));
    EXPECT_TRUE(wide.grid->iRowIsVisible(0));
}

} // namespace
