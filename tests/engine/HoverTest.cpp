// The pointer over a shown grid, moved as the platform moves it: the cell events in their order across
// cells, the heading and the grid's edge, the hovered heading and the tool tips, the splitter cursor over
// resizable column edges at zoom 1 and 2 and scrolled, the group rows redrawn, and a popup's time.
#include "DataSource.h"
#include "GridInput.h"

#include <gtest/gtest.h>

namespace {

struct Hover : testing::Test {
    Hover()
    {
        g.settings.mColumnsResizable = true;
        g.CellMouseEnter = [this](int row, int column) { log << QStringLiteral("enter %1 %2").arg(row).arg(column); };
        g.CellMouseExit = [this](int row, int column) { log << QStringLiteral("exit %1 %2").arg(row).arg(column); };
        g.CellMouseMove = [this](int row, int column, int x, int y) {
            log << QStringLiteral("move %1 %2 at %3 %4").arg(row).arg(column).arg(x).arg(y);
        };
        g.MouseEnter = [this] { log << QStringLiteral("MouseEnter"); };
        g.MouseExit = [this] { log << QStringLiteral("MouseExit"); };
        in.show();
        // The pointer starts outside the grid.
        in.hover(outside);
        log.clear();
    }
    Qt::CursorShape cursor() const { return g.cursor().shape(); }
    QStringList take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList log;
    InputGrid in { 40 };
    ProbeGrid& g = in.g;
    const QPoint outside { 420, 250 };
};

TEST_F(Hover, CellEventsFollowThePointerAcrossCellsTheHeadingAndTheEdge)
{
    g.iDataSource->CellHelpTag(3, 1, QStringLiteral("cell tip"));
    g.iDataSource->Column(1)->HeadingHelpTag = QStringLiteral("heading tip");

    in.hover(in.cellCenter(3, 0)); // rows begin under the 20-pixel heading: row 3 at 80
    EXPECT_EQ(take(), (QStringList { "MouseEnter", "enter 3 0", "move 3 0 at 30 10" }));
    in.hover(QPoint(35, 95));
    EXPECT_EQ(take(), (QStringList { "move 3 0 at 35 15" }));
    in.hover(in.cellCenter(3, 1));
    EXPECT_EQ(take(), (QStringList { "exit 3 0", "enter 3 1", "move 3 1 at 30 10" }));
    EXPECT_EQ(g.toolTip(), QStringLiteral("cell tip"));

    // Up into the heading: the cell is left and none entered; the heading shows its tip.
    in.hover(QPoint(90, 10));
    EXPECT_EQ(take(), (QStringList { "exit 3 1" }));
    EXPECT_EQ(g.HeaderHoverColumn(), 1);
    EXPECT_EQ(g.toolTip(), QStringLiteral("heading tip"));
    EXPECT_FALSE(g.MousingCell());

    // Right of the last column there is no cell to enter.
    in.hover(in.cellCenter(5, 4));
    EXPECT_EQ(take(), (QStringList { "enter 5 4", "move 5 4 at 30 10" }));
    EXPECT_EQ(g.HeaderHoverColumn(), -1);
    in.hover(QPoint(350, 130));
    EXPECT_EQ(take(), (QStringList { "exit 5 4" }));
    in.hover(QPoint(370, 135));
    EXPECT_TRUE(take().isEmpty());
    in.hover(in.cellCenter(5, 4));
    EXPECT_EQ(take(), (QStringList { "enter 5 4", "move 5 4 at 30 10" }));

    // Out of the grid: the cell is left, then the grid; the tool tip goes.
    in.hover(outside);
    EXPECT_EQ(take(), (QStringList { "exit 5 4", "MouseExit" }));
    EXPECT_TRUE(g.toolTip().isEmpty());
    EXPECT_EQ(g.HeaderHoverColumn(), -1);
}

TEST_F(Hover, ResizableColumnEdgesShowTheSplitter)
{
    g.iDataSource->Column(3)->UserResizable = false;
    struct Case {
        const char* name;
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        { "on column 0's right edge", { 60, 10 }, Qt::SplitHCursor },
        { "two pixels left of it", { 58, 10 }, Qt::SplitHCursor },
        { "two pixels into the next heading", { 62, 10 }, Qt::SplitHCursor },
        { "three pixels off", { 63, 10 }, Qt::ArrowCursor },
        { "the heading's middle", { 90, 10 }, Qt::ArrowCursor },
        { "a column that cannot be resized", { 240, 10 }, Qt::ArrowCursor },
        { "the last column's edge", { 299, 10 }, Qt::SplitHCursor },
        { "an edge below the heading", { 60, 30 }, Qt::ArrowCursor },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.hover(c.at);
        EXPECT_EQ(cursor(), c.cursor);
    }
    // Without resizable columns nothing changes the cursor.
    g.settings.mColumnsResizable = false;
    in.hover(QPoint(60, 10));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

TEST_F(Hover, EdgesAtZoomTwoAndScrolledSideways)
{
    // Columns are 120 view pixels wide at zoom 2; scrolled 50 to the right, column 1's edge lies at 190.
    g.Zoom(2);
    in.finish();
    g.ScrollPositionX(50);
    in.finish();
    for (const auto& [x, shape] :
        { std::pair { 190, Qt::SplitHCursor }, std::pair { 188, Qt::SplitHCursor }, std::pair { 186, Qt::ArrowCursor } }) {
        in.hover(QPoint(x, 20));
        EXPECT_EQ(cursor(), shape) << x;
    }
    in.hover(QPoint(100, 20));
    EXPECT_EQ(g.HeaderHoverColumn(), 1);
    // A locked column's heading stays at the left edge while the others scroll under it.
    g.iLockedColumnCount(1);
    in.finish();
    in.hover(QPoint(118, 20));
    EXPECT_EQ(cursor(), Qt::SplitHCursor);
    in.hover(QPoint(100, 20));
    EXPECT_EQ(g.HeaderHoverColumn(), 0);
}

TEST_F(Hover, GroupRowsAreDrawnAgainWhenThePointerEntersAndLeavesThem)
{
    g.iDataSource->isGroup(6, true);
    // Whether the move dropped the row's pictures (the queue drains 1 ms later).
    const auto dropsPicture = [&](int row, QPoint to) {
        g.cacheRow(row);
        in.hover(to);
        in.w.clock.advance(1);
        return !g.rowCached(row);
    };
    in.hover(in.cellCenter(5, 2));
    EXPECT_TRUE(dropsPicture(6, in.cellCenter(6, 2)));
    EXPECT_TRUE(dropsPicture(6, in.cellCenter(7, 2)));
    // An ordinary row is not drawn again for being hovered.
    EXPECT_FALSE(dropsPicture(7, in.cellCenter(8, 2)));
    EXPECT_FALSE(dropsPicture(9, in.cellCenter(9, 2)));
}

TEST_F(Hover, NoCellIsHoveredWhileAPopupIsOpenAndLeavingMayBeSuppressed)
{
    g.editing.inPopup = true;
    in.hover(in.cellCenter(3, 0));
    EXPECT_EQ(take(), (QStringList { "MouseEnter" }));
    g.editing.inPopup = false;
    in.hover(in.cellCenter(3, 0) + QPoint(1, 0));
    EXPECT_EQ(take(), (QStringList { "enter 3 0", "move 3 0 at 31 10" }));
    g.pointer.suppressmouseexit = true;
    in.hover(outside);
    EXPECT_TRUE(take().isEmpty());
    EXPECT_TRUE(g.MousingCell());
}

TEST_F(Hover, ANewCellStopsAPendingEdit)
{
    in.hover(in.cellCenter(3, 0));
    g.timers.HoveringTimer->Mode(1);
    in.hover(in.cellCenter(3, 0) + QPoint(2, 2));
    EXPECT_EQ(g.timers.HoveringTimer->Mode(), 1);
    in.hover(in.cellCenter(4, 0));
    EXPECT_EQ(g.timers.HoveringTimer->Mode(), 0);
}

} // namespace
