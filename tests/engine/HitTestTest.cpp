// Cell hit testing: random points of random cells find the cell whose rectangle holds them, in the layer
// and in the view (zoom 1 and 2, scrolled, locked rows and columns, footer rows, an inset, spans, a tall
// cell); tables of the points at the edges; the check-box, disclosure and group hit tests.
#include "GeometryFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

std::optional<Pair> cell(qint64 row, qint64 column)
{
    return Pair { row, column };
}

// A whole pixel of the rectangle, picked at random.
int pixelIn(std::mt19937& random, double from, double to)
{
    const int first = int(std::ceil(from));
    const int last = int(std::ceil(to)) - 1;
    return std::uniform_int_distribution<int>(first, std::max(first, last))(random);
}

TEST(HitTest, EveryCellRectangleFindsItsCell)
{
    Cells c({ "70", "0", "45", "90", "60" }, 14);
    c.heading(18);
    c.grid->iInset(3);
    c.ds().RowHeight(3, 33);
    c.ds().RowHiddenAssign(6, true);
    c.ds().ColumnSpan(5, 2, 2);
    c.ds().CellHeight(8, 3, 50);
    c.grid->iLockedRowCount(2);
    c.grid->iFooterRowCount(2);
    c.grid->iLockedColumnCount(1);
    c.grid->FindAllSpannedCells();
    c.grid->FindAllCellOverlaps();
    tbTabulonInternals& g = *c.grid;
    std::mt19937 random(33);
    int layerChecks = 0;
    int viewChecks = 0;
    for (const double zoom : { 1.0, 2.0 }) {
        c.view(zoom, 37, 25);
        const int scrollingTop = g.Calculate_HeadingSpace(true) + g.Calculate_LockedRowSpace(true);
        const int footerTop = g.RowTopDisplay(12);
        const double lockedRight = (g.iInset() + g.mColumnWidth(0)) * zoom;
        for (int i = 0; i < 400; ++i) {
            const int row = std::uniform_int_distribution<int>(0, 13)(random);
            const int column = std::uniform_int_distribution<int>(0, 4)(random);
            if (!g.Calculate_GridRect(row, column) || g.RowHeightBase(row, false) == 0
                || g.mColumnWidth(column) == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", cell " << row << "," << column);
            const DoubleRect content = c.content(row, column);
            const int x = pixelIn(random, content.left(), content.right());
            const int y = pixelIn(random, content.top(), content.bottom());
            EXPECT_EQ(g.Find_CellFromXY(x, y), cell(row, column)) << "layer " << x << "," << y;
            ++layerChecks;

            const DoubleRect view = c.inView(row, column);
            const int vx = pixelIn(random, view.left(), view.right());
            const int vy = pixelIn(random, view.top(), view.bottom());
            const bool scrollingRow = row >= 2 && row < 12;
            if (vx < 0 || vx > 400 || vy < 0 || vy >= 300 || (column >= 1 && vx < lockedRight)
                || (scrollingRow && (vy < scrollingTop || vy >= footerTop)))
                continue; // under a fixed band or outside the control
            EXPECT_EQ(g.Find_CellFromXYDisplay(vx, vy), cell(row, column)) << "view " << vx << "," << vy;
            ++viewChecks;
        }
    }
    EXPECT_GT(layerChecks, 200);
    EXPECT_GT(viewChecks, 60);
}

struct PointCase {
    const char* name;
    int x;
    int y;
    std::optional<Pair> found;
};

TEST(HitTest, LayerPoints)
{
    // Columns 100, 80, 60 under a heading of 20; rows 20 high from layer y 20.
    Cells c({ "100", "80", "60" }, 6);
    c.heading(20);
    c.grid->iInset(0); // lays the layer out
    c.ds().ColumnSpan(1, 0, 2);
    c.ds().CellHeight(2, 2, 50); // layer y 60 ... 110, over rows 3 and 4
    c.ds().isGroup(5, true);
    c.grid->FindAllSpannedCells();
    c.grid->FindAllCellOverlaps();
    for (const double zoom : { 1.0, 2.0 }) {
        c.view(zoom, 0);
        const int layerWidth = c.grid->ScrollingLayerWidth();
        ASSERT_GE(layerWidth, 300);
        const PointCase cases[] = {
            { "first cell", 0, 20, cell(0, 0) },
            { "a row boundary belongs to the lower row", 10, 40, cell(1, 0) },
            { "the heading band", 10, 19, cell(-1, 0) },
            { "a cell under a span finds the span's origin", 150, 45, cell(1, 0) },
            { "the lower part of a tall cell", 200, 109, cell(2, 2) },
            { "a covered row below the tall cell's bottom", 200, 110, cell(4, 2) },
            { "beside the tall cell", 150, 105, cell(4, 1) },
            { "right of the last column", 300, 30, cell(0, 3) },
            { "x at the layer's width", layerWidth, 30, cell(0, 3) },
            { "x past the layer's width", layerWidth + 1, 30, std::nullopt },
            { "x left of the layer", -1, 30, std::nullopt },
            { "below the last row", 110, 145, cell(-1, 1) },
            { "anywhere on a group row", 250, 125, cell(5, 0) },
        };
        for (const PointCase& e : cases) {
            SCOPED_TRACE(testing::Message() << e.name << " at zoom " << zoom);
            EXPECT_EQ(c.grid->Find_CellFromXY(e.x, e.y), e.found);
        }
    }
    // A grid without columns has no cells.
    c.ds().ColumnCount(0);
    EXPECT_EQ(c.grid->Find_CellFromXY(10, 30), std::nullopt);
    EXPECT_EQ(c.grid->Find_CellFromXYDisplay(10, 30), std::nullopt);
}

TEST(HitTest, ViewPoints)
{
    // Columns 150, 100, 100, 100 under a heading of 20; two locked rows and one footer row of eight.
    Cells c({ "150", "100", "100", "100" }, 8);
    c.heading(20);
    c.grid->iLockedRowCount(2);
    c.grid->iFooterRowCount(1);
    c.ds().isGroup(3, true);
    {
        // Zoom 2, scrolled 300 to the right: view x 100 is layer x 200 in the second column; rows 40 high
        // from view y 40, the scrolling ones from 120, the footer row from 260.
        c.view(2, 300);
        const PointCase cases[] = {
            { "the heading band over the locked rows", 100, 10, cell(0, 1) },
            { "first locked row", 100, 79, cell(0, 1) },
            { "second locked row", 100, 80, cell(1, 1) },
            { "first scrolling row", 100, 120, cell(2, 1) },
            { "a group row", 390, 170, cell(3, 0) },
            { "footer row", 350, 260, cell(7, 2) },
            { "below the footer row", 350, 299, cell(7, 2) },
            { "x past the control", 401, 130, std::nullopt },
        };
        for (const PointCase& e : cases) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(c.grid->Find_CellFromXYDisplay(e.x, e.y), e.found);
        }
        // A locked column stays put: view x 100 is its layer x 50.
        c.grid->iLockedColumnCount(1);
        EXPECT_EQ(c.grid->Find_CellFromXYDisplay(100, 130), cell(2, 0));
        EXPECT_EQ(c.grid->Find_CellFromXYDisplay(300, 130), cell(2, 2));
        c.grid->iLockedColumnCount(0);
    }
    {
        // Zoom 1, not scrolled: the columns end at 450 of a control 400 wide.
        c.view(1, 0);
        c.ds().RowHiddenAssign(0, true);
        c.grid->reset_rowtops(0);
        EXPECT_EQ(c.grid->Find_CellFromXYDisplay(10, 5), cell(1, 0)) << "the first shown locked row";
        c.ds().RowHiddenAssign(0, false);
        c.grid->reset_rowtops(0);
        c.grid->iFooterRowCount(0);
        EXPECT_EQ(c.grid->Find_CellFromXYDisplay(10, 20 + 8 * 20 + 5), std::nullopt) << "below the rows";
    }
}

TEST(HitTest, CheckBoxDisclosureAndGroup)
{
    Cells c({ "100", "80" }, 4);
    tbTabulonInternals& g = *c.grid;
    tbDataSource& ds = c.ds();
    g.iHierarchical(true);
    ds.isFolder(1, true);
    ds.RowDepth(1, 2);
    ds.isGroup(3, true);
    g.settings.miCellPadding = 4;

    // Check boxes: only the rectangle recorded when the cell was painted, edges included.
    g.maps->recordCheckBoxHitRect(ds.RowID(2), 1, Rect(10, 2, 12, 12));
    EXPECT_EQ(g.iCellCheckboxBoundsAt(2, 1), Rect(10, 2, 12, 12));
    EXPECT_EQ(g.iCellCheckboxBoundsAt(2, 0), std::nullopt);
    EXPECT_TRUE(g.hitTest_Checkbox(Pair { 2, 1 }, 22, 14));
    EXPECT_EQ(g.pointer.LastClickedCheckbox, cell(2, 1));
    EXPECT_FALSE(g.hitTest_Checkbox(Pair { 2, 1 }, 23, 5));
    EXPECT_EQ(g.pointer.LastClickedCheckbox, std::nullopt);
    g.pointer.LastClickedCheckbox = cell(0, 0);
    EXPECT_FALSE(g.hitTest_Checkbox(Pair { 2, 0 }, 12, 5)) << "no box painted";
    EXPECT_FALSE(g.hitTest_Checkbox(Pair { -1, 1 }, 12, 5)) << "a sentinel row";
    EXPECT_EQ(g.pointer.LastClickedCheckbox, cell(0, 0));

    // Disclosure without a recorded triangle: depth 2 x 15 plus the padding, 10 wide, the row's height.
    struct Case {
        const char* name;
        Pair cell;
        int x;
        int y;
        bool hit;
    } cases[] = {
        { "left edge", { 1, 0 }, 34, 0, true },
        { "right edge, bottom", { 1, 0 }, 44, 20, true },
        { "left of the area", { 1, 0 }, 33, 5, false },
        { "right of the area", { 1, 0 }, 45, 5, false },
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(g.hitTest_Disclosure(e.cell, e.x, e.y), e.hit);
        EXPECT_EQ(g.pointer.LastClickedDisclosure, e.hit ? std::optional<Pair>(e.cell) : std::nullopt);
    }
    // A cell that does not qualify leaves the last click alone; column 1 qualifies beside row numbers.
    g.pointer.LastClickedDisclosure = cell(0, 0);
    EXPECT_FALSE(g.hitTest_Disclosure(Pair { 1, 1 }, 36, 5));
    EXPECT_FALSE(g.hitTest_Disclosure(Pair { 2, 0 }, 36, 5)) << "not a folder";
    EXPECT_EQ(g.pointer.LastClickedDisclosure, cell(0, 0));
    ds.Column(0)->Type = tbTabulonInternals::CellTypes::Index;
    EXPECT_TRUE(g.hitTest_Disclosure(Pair { 1, 1 }, 36, 5));
    // A recorded triangle replaces the fallback area.
    g.maps->DisclosureHitRects[ds.RowID(1)] = Rect(60, 3, 8, 8);
    EXPECT_FALSE(g.hitTest_Disclosure(Pair { 1, 0 }, 36, 5));
    EXPECT_TRUE(g.hitTest_Disclosure(Pair { 1, 0 }, 64, 6));

    // A group row: its show/hide link where its heading last drew it (from the heading's left edge,
    // unzoomed, as painting records it), nowhere else on the row; no link drawn, no hit.
    c.view(2, 0);
    const int groupTop = g.RowTopDisplay(3);
    g.pointer.LastClickedDisclosure = std::nullopt;
    EXPECT_FALSE(g.hitTest_Group(Pair { 3, 0 }, 390, groupTop + 5)) << "no link drawn";
    g.layoutCache.GroupHideShowRowID = ds.RowID(3);
    g.layoutCache.GroupHideShowLeft = 160;
    g.layoutCache.GroupHideShowWidth = 30;
    EXPECT_TRUE(g.hitTest_Group(Pair { 3, 0 }, 2 * 170, groupTop + 5));
    EXPECT_EQ(g.pointer.LastClickedDisclosure, cell(3, 0));
    EXPECT_FALSE(g.hitTest_Group(Pair { 3, 0 }, 2 * 150, groupTop + 5)) << "the heading's text";
    EXPECT_EQ(g.pointer.LastClickedDisclosure, std::nullopt);
    EXPECT_FALSE(g.hitTest_Group(Pair { 3, 0 }, 2 * 170, groupTop + 50)) << "below the row";
    g.layoutCache.GroupHideShowRowID = ds.RowID(2);
    EXPECT_FALSE(g.hitTest_Group(Pair { 3, 0 }, 2 * 170, groupTop + 5)) << "another row's link";
    g.pointer.LastClickedDisclosure = cell(0, 0);
    EXPECT_FALSE(g.hitTest_Group(Pair { 2, 0 }, 10, g.RowTopDisplay(2) + 5)) << "not a group row";
    EXPECT_EQ(g.pointer.LastClickedDisclosure, cell(0, 0));
}

} // namespace
