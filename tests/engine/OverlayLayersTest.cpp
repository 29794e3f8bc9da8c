// The overlay layer: the host's drawing, then the dragged rows following the pointer and the heading
// band where the painted area reaches it, with the line under an offset header; while a column is
// dragged or resized only the columns (a resize from its first drag on), the pointer followed after the
// paint.
#include "RowPaintFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {
class OverlayGrid : public RowColourGrid {
public:
    using RowColourGrid::RowColourGrid;
    std::vector<std::string> steps; // what the overlay paint did, in order
    int pointerY = 80;
    int fakeDrags = 0;

    bool Draw_StaticHeader(Graphics&, bool forView) override
    {
        steps.push_back(forView ? "header view" : "header");
        return false;
    }
    int RelativeMouseY() override { return pointerY; }
    void FakeMouseDrag() override { ++fakeDrags; }
};

struct Overlay : RowPaintWindowOf<OverlayGrid> {
    Overlay()
    {
        fillRows(*grid->iDataSource, 20);
        grid->iHasHeading(true);
        settle();
        grid->PaintOverlayLayer = [this](Graphics&, const Rect&, double, double, double) {
            grid->steps.push_back("host");
            return true;
        };
    }
    // The overlay paint of the view area into a picture of the whole view.
    std::shared_ptr<Picture> paint(const Rect& area, bool* answer = nullptr)
    {
        grid->steps.clear();
        auto picture = std::make_shared<Picture>(grid->Width(), grid->Height());
        const bool result = grid->Event_PaintOverlayLayer(picture->Graphics(), area, 1, 0, 0);
        if (answer)
            *answer = result;
        return picture;
    }
};
using Steps = std::vector<std::string>;
} // namespace

TEST(OverlayLayers, HeaderWhereTheAreaReachesTheHeadingBand)
{
    Overlay o;
    OverlayGrid& grid = *o.grid;
    const int heading = grid.Calculate_HeadingSpace(true);
    ASSERT_GT(heading, 0);
    const struct {
        int top;
        Steps steps;
    } cases[] = { { 0, { "host", "header" } }, { heading, { "host", "header" } }, { heading + 1, { "host" } } };
    for (const auto& c : cases) {
        bool answer = false;
        o.paint(Rect(0, c.top, 300, 50), &answer);
        EXPECT_TRUE(answer);
        EXPECT_EQ(grid.steps, c.steps) << c.top;
    }
    grid.iHasHeading(false);
    o.paint(Rect(0, 0, 300, 50));
    EXPECT_EQ(grid.steps, Steps { "host" });
}

TEST(OverlayLayers, BorderedGridDrawsALineUnderAnOffsetHeader)
{
    Overlay o;
    OverlayGrid& grid = *o.grid;
    grid.header.miHeaderOffset = 10;
    auto picture = o.paint(Rect(0, 0, 300, 50));
    EXPECT_EQ(qAlpha(pixelAt(*picture, 150, 10)), 0);

    grid.HasBorder(true);
    picture = o.paint(Rect(0, 0, 300, 50));
    for (const int x : { 0, 150, 299 })
        EXPECT_GT(qAlpha(pixelAt(*picture, x, 10)), 0) << x;
    EXPECT_EQ(qAlpha(pixelAt(*picture, 150, 9)), 0);
    EXPECT_EQ(qAlpha(pixelAt(*picture, 150, 11)), 0);
}

TEST(OverlayLayers, DraggedRowsFollowThePointerAtTheViewsLeftEdge)
{
    Overlay o;
    OverlayGrid& grid = *o.grid;
    auto rows = std::make_shared<Picture>(50, 10);
    rows->Graphics().DrawingColor(Color(0x00FF0000u));
    rows->Graphics().FillRectangle(0, 0, 50, 10);
    grid.rowDrag.DragReordering = true;
    grid.rowDrag.DropInsertionAfterRow = 3;
    grid.rowDrag.DragReorderYOffset = 5;
    grid.rowDrag.DraggingRowsImage = rows;

    auto picture = o.paint(Rect(0, 0, 300, 200));
    EXPECT_EQ(pixelAt(*picture, 10, 75), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(*picture, 49, 84), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(pixelAt(*picture, 10, 74)), 0);
    EXPECT_EQ(qAlpha(pixelAt(*picture, 50, 80)), 0);
    EXPECT_EQ(grid.steps, (Steps { "host", "header" }));

    // Content right of the view's left edge takes the picture with it.
    grid.mbounds = TarvoGeometry::DoubleRect(20, 0, grid.mbounds.width(), grid.mbounds.height());
    picture = o.paint(Rect(0, 0, 300, 200));
    EXPECT_EQ(qAlpha(pixelAt(*picture, 10, 80)), 0);
    EXPECT_EQ(pixelAt(*picture, 25, 80), 0xFFFF0000u);

    // Without a picture of the rows nothing more is drawn, not even the heading.
    grid.rowDrag.DraggingRowsImage.reset();
    bool answer = true;
    o.paint(Rect(0, 0, 300, 200), &answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(grid.steps, Steps { "host" });
}

TEST(OverlayLayers, ColumnDragOrResizeShowsOnlyTheColumnsAndFollowsThePointerAfterThePaint)
{
    struct Case {
        const char* name;
        std::function<void(OverlayGrid&)> arrange;
    };
    const std::vector<Case> cases {
        { "a heading is dragged",
            [](OverlayGrid& g) { g.columnDrag.ColumnDragImage = std::make_shared<Picture>(4, 4); } },
        { "a column is resized",
            [](OverlayGrid& g) {
                g.columnDrag.mColumnResizingIndex = 1;
                g.columnDrag.ResizeEdgeDragged = true;
            } },
        { "live resize with column pictures", [](OverlayGrid& g) { g.windowState.mIsLiveResizing = true; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overlay o;
        OverlayGrid& grid = *o.grid;
        c.arrange(grid);
        bool answer = false;
        o.paint(Rect(0, 0, 300, 200), &answer);
        EXPECT_TRUE(answer);
        EXPECT_TRUE(grid.steps.empty());
        EXPECT_EQ(grid.fakeDrags, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.fakeDrags, 1);
    }
}

// A column edge pressed and not dragged yet: the overlay draws what it drew before the press.
TEST(OverlayLayers, AnEdgePressedButNotDraggedKeepsTheHeading)
{
    Overlay o;
    OverlayGrid& grid = *o.grid;
    grid.columnDrag.mColumnResizingIndex = 1;
    o.paint(Rect(0, 0, 300, 200));
    EXPECT_EQ(grid.steps, (Steps { "host", "header" }));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.fakeDrags, 0);
}
