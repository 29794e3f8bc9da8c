// Pages that land on row tops and column edges, the host's say over a page, wheel steps of whole rows
// when snapping to row tops, and when edge scrolling may run.
#include "DragItem.h"
#include "GeometryFixture.h"
#include "Picture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// 100 rows of 20 and six columns of 100 under no heading, inset 0, zoom 1; a scroller area 300 x 200
// without scroll bars.
struct Pages : testing::Test {
    Pages()
    {
        c.grid->iInset(0); // lays the layer out
        // Both stored copies of the scroller area get the same 300 x 200 rectangle, after the
        // layout that setting the inset runs, so that these values are the ones the pages are
        // measured by.
        c.grid->layoutCache.ScrollerBounds = Rect(0, 0, 300, 200);
        c.grid->mScrollerBounds = Rect(0, 0, 300, 200);
    }
    Cells c { { "100", "100", "100", "100", "100", "100" }, 100 };
};

TEST_F(Pages, VerticalPagesLandOnRowTops)
{
    tbTabulonInternals& g = *c.grid;
    // With rows of 20, scroll 30 puts the bottom edge at 230, inside row 11, whose top is 220.
    // Paging up from 400, row 19 ends at 400, so the page starts at 400 - 200 = 200.
    const struct {
        const char* name;
        double scroll;
        bool down;
        double top;
    } cases[] = {
        { "down: the row at the bottom edge comes to the top", 0, true, 200 },
        { "down from a row boundary", 30, true, 220 },
        { "up: the row above the old top ends at the page's bottom", 400, false, 200 },
        { "up near the start: the canvas's own target", 200, false, -999 },
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.name);
        c.view(1, 0, e.scroll);
        // The target is both input and result; -999 is no row top, so finding it afterwards shows
        // that the handler left the top alone.
        Rect target(0, -999, 300, 200);
        EXPECT_FALSE(e.down ? g.Event_PageDown(target) : g.Event_PageUp(target));
        EXPECT_EQ(target.Top(), e.top);
    }
    // The host may change the target first, or take the page over.
    c.view(1, 0, 0);
    // Answering false lets the paging go on: the host's left of 7 survives while the top is still
    // set to 200.
    g.PageDownEvent = [](Rect& target) {
        target.Left(7);
        return false;
    };
    Rect target(0, -999, 300, 200);
    EXPECT_FALSE(g.Event_PageDown(target));
    EXPECT_EQ(target, Rect(7, 200, 300, 200));
    g.PageDownEvent = [](Rect&) { return true; };
    target = Rect(0, -999, 300, 200);
    EXPECT_TRUE(g.Event_PageDown(target));
    EXPECT_EQ(target.Top(), -999);
}

TEST_F(Pages, HorizontalPagesLandOnColumnEdges)
{
    tbTabulonInternals& g = *c.grid;
    c.view(1, 0);
    // Column 2 spans 200 to 300, so the proposed left of 250 moves back to its left edge.
    Rect right(250, 0, 300, 200);
    EXPECT_FALSE(g.Event_PageRight(right));
    EXPECT_EQ(right.Left(), 200) << "the column at the old right edge comes first";
    // Column 3 ends at the old left edge, 400, and a page 300 wide ending there starts at 400 -
    // 300 = 100 + 100, column 2's left edge.
    c.view(1, 400);
    Rect left(100, 0, 300, 200);
    EXPECT_FALSE(g.Event_PageLeft(left));
    EXPECT_EQ(left.Left(), 200) << "the column before the old first one ends at the page's right edge";
    c.view(1, 200);
    left = Rect(-100, 0, 300, 200);
    EXPECT_FALSE(g.Event_PageLeft(left));
    EXPECT_EQ(left.Left(), 0) << "every column before fits";
    g.settings.iPageScrollToColumnBounds = false;
    right = Rect(250, 0, 300, 200);
    EXPECT_FALSE(g.Event_PageRight(right));
    EXPECT_EQ(right.Left(), 250);
}

TEST_F(Pages, EdgeScrollingRunsOnlyWhileADragWantsIt)
{
    tbTabulonInternals& g = *c.grid;
    // True means the scrolling is held back, false that it may run. In the 300 x 200 area (150,
    // 250) lies below the bottom edge and (350, 100) beyond the right one.
    EXPECT_TRUE(g.Event_EdgeScroll(150, 250)) << "no drag wants it";
    g.pointer.ShouldAutoscroll = true;
    EXPECT_FALSE(g.Event_EdgeScroll(150, 250));
    g.columnDrag.ColumnDraggingIndex = 1;
    EXPECT_TRUE(g.Event_EdgeScroll(150, 250)) << "a column drag does not scroll vertically";
    EXPECT_FALSE(g.Event_EdgeScroll(350, 100));
    g.columnDrag.ColumnDraggingIndex = -1;
    g.rowDrag.DraggingRowsImage = std::make_shared<Picture>(10, 10);
    EXPECT_FALSE(g.Event_EdgeScroll(350, 100));
    EXPECT_EQ(g.rowDrag.DraggingRowsImage, nullptr) << "leaving sideways drops the dragged rows' image";
    g.pointer.ShouldAutoscroll = false;
    g.rowDrag.CurrentDragItem = std::make_shared<DragItem>(&g, 0, 0, 10, 10);
    EXPECT_FALSE(g.Event_EdgeScroll(150, 250)) << "rows dragged out may always scroll";
}

TEST(Paging, WheelMovesWholeRowsWhenSnapping)
{
    GridWindow w(300, 200);
    ProbeGrid& g = *w.grid;
    g.iDefaultRowHeight(22);
    fillRows(*g.iDataSource, 100);
    w.settle();
    g.AdjustScrollingLayerSize();
    const auto scrollTo = [&](double y) {
        g.ScrollPositionY(y);
        QCoreApplication::processEvents();
    };
    const auto wheel = [&](double deltaX, double deltaY) {
        return g.Event_MouseWheelScrollingLayer(5, 5, deltaX, deltaY);
    };

    EXPECT_FALSE(wheel(0, 40)) << "without snapping the canvas scrolls";
    g.settings.iSnapToRowTops = true;
    const struct {
        double deltaY;
        // Row 20 starts at 440. A delta of 5, less than a row, still moves one whole row of 22;
        // the large deltas move ten rows down but fifteen up, so the two directions do not mirror
        // each other.
        double scroll;
    } cases[] = { { 5, 462 }, { 300, 660 }, { -5, 418 }, { -300, 110 } };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.deltaY);
        scrollTo(440);
        ASSERT_EQ(g.ScrollPositionY(), 440);
        EXPECT_TRUE(wheel(0, e.deltaY));
        EXPECT_EQ(g.ScrollPositionY(), e.scroll);
    }
    // From between two rows, to the nearest row top and one row on.
    g.settings.iSnapToRowTops = false;
    scrollTo(30);
    g.settings.iSnapToRowTops = true;
    EXPECT_TRUE(wheel(0, 20));
    EXPECT_EQ(g.ScrollPositionY(), 44);
    // Equal deltas count as horizontal: left to the canvas.
    double deltaX = 10;
    double deltaY = 10;
    EXPECT_FALSE(g.Event_MouseWheelScrollingLayer(5, 5, deltaX, deltaY));
    EXPECT_EQ(deltaY, 0);
    EXPECT_EQ(g.ScrollPositionY(), 44);
    // The host's handler comes first.
    g.MouseWheel = [](int, int, double&, double&) { return true; };
    EXPECT_TRUE(wheel(0, 40));
    EXPECT_EQ(g.ScrollPositionY(), 44);
}

} // namespace
