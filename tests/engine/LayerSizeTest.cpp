// The scrolling layer's height for grids taller and shorter than the view, the scroller area with locked
// columns and rows, and the answer to a new layer size: a new width drops every row picture, a new
// height alone passes the event on.
#include "EngineFixture.h"
#include "ListColumn.h"
#include "Picture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A grid that is not shown but counts as open, so that the canvas stores the sizes it is given; the
// view's size is what the last paint would have recorded.
struct Layer {
    explicit Layer(int rows, int width = 400, int height = 500)
    {
        window.resize(width, height);
        grid = new ScrollerGrid(&window);
        grid->setGeometry(0, 0, width, height);
        fillRows(*grid->iDataSource, rows);
        grid->isOpen = true;
        grid->lastWidth = width;
        grid->lastHeight = height;
    }
    ~Layer() { grid->isOpen = false; }
    void heading(int height)
    {
        grid->header.miHasHeading = true;
        grid->iHeadingHeight(height);
    }
    void zoom(double z)
    {
        grid->zoomState.mZoom = z;
        grid->lZoom = z;
        grid->layoutCache.headingspace = -1;
        grid->layoutCache.lockedrowspace = -1;
    }
    int layerHeight()
    {
        grid->AdjustScrollingLayerSize();
        return grid->ScrollingLayerHeight();
    }

    FakeClock clock;
    DesktopWindow window;
    ScrollerGrid* grid = nullptr;
};

TEST(LayerSize, HeightOfRowsHeadingAndInsetOrOfTheView)
{
    struct Case {
        const char* name;
        int rows;
        int inset;
        int draggedGap; // the gap dragged rows open, content units; 0: no rows dragged
        double zoom;
        bool scroller;
        int expected;
    };
    const Case cases[] = {
        { "rows shorter than the view", 10, 0, 0, 1, false, 480 },
        { "rows taller than the view", 100, 0, 0, 1, false, 2020 },
        { "the inset above and below", 100, 5, 0, 1, false, 2030 },
        { "the dragged rows' gap", 100, 0, 60, 1, false, 2080 },
        { "the dragged rows' gap zoomed", 100, 0, 60, 2, false, 2080 },
        { "a zoomed view is shorter in content", 10, 0, 0, 2, false, 230 },
        { "the horizontal scroller's room", 10, 0, 0, 1, true, 465 },
        { "the scroller's room zoomed", 10, 0, 0, 2, true, 222 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer l(c.rows);
        l.heading(20);
        l.grid->settings.miInset = c.inset;
        l.zoom(c.zoom);
        l.grid->horizontalScroller = c.scroller;
        if (c.draggedGap > 0) {
            // The gap is the rows' height, whatever part of them (here: half) their picture shows.
            l.grid->rowDrag.DraggingRowsImage = std::make_shared<Picture>(100, c.draggedGap / 2);
            l.grid->rowDrag.DraggingRowsImageSpace = c.draggedGap;
        }
        EXPECT_EQ(l.layerHeight(), c.expected);
    }

    // Once the picture is gone, the layer is the rows' again; before opening nothing is assigned.
    Layer l(100);
    l.heading(20);
    l.grid->rowDrag.DraggingRowsImage = std::make_shared<Picture>(100, 60);
    l.grid->rowDrag.DraggingRowsImageSpace = 60;
    EXPECT_EQ(l.layerHeight(), 2080);
    l.grid->rowDrag.DraggingRowsImage.reset();
    EXPECT_EQ(l.layerHeight(), 2020);
    l.grid->isOpen = false;
    l.grid->iDataSource->Count(true, 200);
    EXPECT_EQ(l.layerHeight(), 2020);
}

TEST(LayerSize, ScrollerAreaBelowTheHeadingAndRightOfLockedColumns)
{
    Layer l(10, 400, 300);
    l.heading(20);
    EXPECT_EQ(l.grid->Calculate_ScrollerBounds(), Rect(0, 20, 400, 280));

    l.grid->iDataSource->ColumnCount(2);
    l.grid->iDataSource->Column(0)->WidthExpression = QStringLiteral("120");
    l.grid->Calculate_ColumnWidths();
    l.grid->settings.mLockedColumnCount = 1;
    // One pixel wider than the room right of the locked column.
    EXPECT_EQ(l.grid->Calculate_ScrollerBounds(), Rect(120, 20, 281, 280));

    // Zoomed: the heading band and the locked column in view pixels; the area reaches the bottom.
    l.zoom(2);
    EXPECT_EQ(l.grid->Calculate_ScrollerBounds(), Rect(240, 40, 161, 260));
}

TEST(LayerSize, CanvasScrollerAreaStartsBelowTheLockedRows)
{
    Layer l(10, 400, 300);
    l.heading(20);
    std::vector<Rect> raised;
    l.grid->AdjustScrollerBounds = [&](Rect& r) { raised.push_back(r); };
    const auto adjusted = [&] {
        l.grid->layoutCache.ScrollerBounds = Rect(120, 20, 281, 280);
        Rect r(1, 2, 3, 4);
        l.grid->Event_AdjustScrollerBounds(r);
        EXPECT_EQ(raised.back(), r) << "the host sees the adjusted area";
        return r;
    };

    // A pixel above the heading band's bottom.
    EXPECT_EQ(adjusted(), Rect(120, 19, 281, 281));
    // Two locked rows of 20: where the scrolling rows begin, the inset included.
    l.grid->iLockedRowCount(2);
    EXPECT_EQ(adjusted(), Rect(120, 59, 281, 241));
    l.grid->iInset(4);
    EXPECT_EQ(adjusted().Top(), 63);
    l.grid->iInset(0);
    l.zoom(2);
    EXPECT_EQ(adjusted(), Rect(120, 119, 281, 181));
    // A border takes a pixel of the width.
    l.grid->HasBorder(true);
    EXPECT_EQ(adjusted().Width(), 280);
}

// A shown grid: the canvas raises the size event after each size it is given.
TEST(LayerSize, NewWidthDropsRowPicturesNewHeightPassesTheEventOn)
{
    GridWindow w(400, 300);
    fillRows(*w.grid->iDataSource, 100);
    w.settle();
    ProbeGrid& grid = *w.grid;
    grid.AdjustScrollingLayerSize();
    int events = 0;
    grid.ScrollingLayerSizeChanged = [&] { ++events; };

    // A height alone: the event, and every picture kept.
    grid.cacheRow(3);
    grid.iDataSource->Count(true, 150);
    grid.AdjustScrollingLayerSize();
    EXPECT_EQ(grid.ScrollingLayerHeight(), 3000);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(grid.rowCached(3));
    // The same height again: the canvas is not asked, nothing is raised.
    grid.AdjustScrollingLayerSize();
    EXPECT_EQ(events, 1);

    // A new width: every row picture and the dragged rows' picture go, the columns are laid out again.
    grid.rowDrag.DraggingRowsImage = std::make_shared<Picture>(10, 10);
    grid.ScrollingLayerWidth(grid.ScrollingLayerWidth() + 100);
    EXPECT_GT(events, 1);
    EXPECT_FALSE(grid.rowCached(3));
    EXPECT_FALSE(grid.rowDrag.DraggingRowsImage);
    EXPECT_EQ(grid.layoutCache.mLastWidth, grid.ScrollingLayerWidth());
}

// A width the layout inside the handler gives the layer, and a height a host gives it in its handler of
// the event, are taken up by the handler's next pass: neither handler runs inside itself, and the last
// event comes with the layout's width.
TEST(LayerSize, ASizeAssignedWhileTheEventIsHandledIsTakenUpByTheNextPass)
{
    GridWindow w(400, 300);
    fillRows(*w.grid->iDataSource, 5);
    w.settle();
    ProbeGrid& grid = *w.grid;
    grid.iDataSource->Column(0)->WidthExpression = QStringLiteral("900");
    grid.settings.mAllowsOverflow = true;
    grid.layoutCache.CachedColumnWidths.clear();
    std::vector<int> widthsSeen;
    int depth = 0, deepest = 0;
    bool hostAssigned = false;
    grid.ScrollingLayerSizeChanged = [&] {
        deepest = std::max(deepest, ++depth);
        widthsSeen.push_back(grid.layoutCache.mLastWidth);
        if (!std::exchange(hostAssigned, true))
            grid.ScrollingLayerHeight(grid.ScrollingLayerHeight() + 10);
        --depth;
    };

    grid.ScrollingLayerWidth(500);
    EXPECT_EQ(grid.ScrollingLayerWidth(), 900);
    EXPECT_EQ(grid.layoutCache.mLastWidth, 900);
    EXPECT_EQ(deepest, 1);
    ASSERT_GE(widthsSeen.size(), 2u);
    // A pass for the width assigned, then one for the layout's.
    EXPECT_EQ(std::count(widthsSeen.begin(), widthsSeen.end(), 500), 1);
    EXPECT_EQ(widthsSeen.back(), 900);
    EXPECT_FALSE(grid.layoutCache.layerSizeChanged);
}

} // namespace
