// What the scrolling-layer pass collects for the lines of each region: the cells' grid rectangles by
// region (a footer row's apart) and key (with the row-0 step up, the filler to the layer's edge and
// never a filler keyed into the next row), and the positions of plain grid lines by row class and of the
// visible columns' edges.
#include "ListColumn.h"
#include "RowPaintFixture.h"
#include "paint/ScrollingLayerFrame.h"

#include <gtest/gtest.h>
#include <set>

namespace {
using Dict = std::map<qint64, TarvoGeometry::DoubleRect>;

std::set<qint64> keysOf(const Dict& d)
{
    std::set<qint64> keys;
    for (const auto& entry : d)
        keys.insert(entry.first);
    return keys;
}

// A frame for the whole view as the pass sets it up, and the collection of the given rows placed at
// y = 100 + row, 20 high.
struct Collected {
    explicit Collected(RowColourGrid& grid, bool borders, const std::vector<int>& rows)
        : picture(std::make_shared<Picture>(grid.Width(), grid.Height()))
        , g(picture->Graphics())
        , frame(g, { -grid.mbounds.left() / grid.lZoom, 0, grid.Width() / grid.lZoom, grid.Height() / grid.lZoom },
              grid.lZoom, -grid.mbounds.left() / grid.lZoom, 0)
    {
        EXPECT_TRUE(grid.setUpScrollingLayerFrame(frame));
        frame.cellBordersRequired = borders;
        frame.gridLinesRequired = !borders;
        for (const int row : rows)
            grid.collectRowGridGeometry(frame, PaintedRow { row, 20, 100 + row, 20, 20 });
        grid.collectColumnLineXs(frame);
    }
    std::shared_ptr<Picture> picture;
    Graphics& g;
    ScrollingLayerFrame frame;
};
} // namespace

TEST(GridRects, CellsGoToTheirRegionUnderTheirKey)
{
    // Ten rows (one locked, one footer), one locked column of five, filling the view within an inset of
    // 10: the view reaches past the last column, so the area right of it is collected under the spare
    // position 5. The layer reaches further still, but no filler follows the spare position: its key
    // would be the next row's first cell.
    RowPaintWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 10);
    grid.iColumnCount(5);
    grid.iColumnWidths(QStringLiteral("50,50,50,50,50"));
    grid.iLockedColumnCount(1);
    grid.iLockedRowCount(1);
    grid.iFooterRowCount(1);
    grid.settings.mPaintEmptyRows = true;
    w.settle();
    grid.iInset(10);
    const Collected c(grid, true, { 0, 3, 9, 12 });
    const ScrollingLayerFrame& f = c.frame;

    EXPECT_EQ(keysOf(f.cornerGridRects), (std::set<qint64> { 0 }));
    EXPECT_EQ(keysOf(f.footerCornerGridRects), (std::set<qint64> { 54 }));
    EXPECT_EQ(keysOf(f.lockedColumnGridRects), (std::set<qint64> { 18, 72 }));
    EXPECT_EQ(keysOf(f.fixedRowGridRects), (std::set<qint64> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(keysOf(f.footerRowGridRects), (std::set<qint64> { 55, 56, 57, 58, 59 }));
    EXPECT_EQ(keysOf(f.bodyGridRects), (std::set<qint64> { 19, 20, 21, 22, 23, 73, 74, 75, 76, 77 }));

    // Row 3, column 2 (key 20): the column's extent, the row's top as placed.
    const std::vector<qint64>& lefts = grid.columnLefts();
    const auto& cell = f.bodyGridRects.at(20);
    EXPECT_EQ(cell.left(), 10 + lefts[2]);
    EXPECT_EQ(cell.width(), lefts[3] - lefts[2]);
    EXPECT_EQ(cell.top(), 103);
    EXPECT_EQ(cell.height(), grid.iDataSource->RowHeight(3));
    // Row 0 reaches a unit higher in both its regions; a locked body row keeps its top.
    EXPECT_EQ(f.fixedRowGridRects.at(1).top(), 99);
    EXPECT_EQ(f.fixedRowGridRects.at(1).height(), cell.height() + 1);
    EXPECT_EQ(f.cornerGridRects.at(0).top(), 99);
    EXPECT_EQ(f.lockedColumnGridRects.at(18).top(), 103);
    // The spare position is the empty area right of the last column; the layer reaches past it.
    EXPECT_EQ(f.bodyGridRects.at(23).left(), 10 + lefts[5]);
    EXPECT_LT(f.bodyGridRects.at(23).right(), grid.ScrollingLayerWidth());
}

TEST(GridRects, FillerReachesTheLayersEdgeUnlessCoveredOrAtIt)
{
    // Five columns of 100 in a view of 300: the view ends in column 3, the layer at 500.
    RowPaintWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 10);
    grid.iColumnCount(5);
    grid.iColumnWidths(QStringLiteral("100,100,100,100,100"));
    grid.iLockedColumnCount(1);
    grid.iDataSource->isGroup(7, true);
    w.settle();
    grid.iColumnSpan(3, 1, 2); // covers (3, 2)
    grid.iColumnSpan(5, 2, 2); // covers (5, 3), the last visited: no filler
    grid.iColumnSpan(6, 3, 2); // reaches the layer's edge: no filler
    const Collected c(grid, true, { 2, 3, 5, 6, 7 });
    const Dict& body = c.frame.bodyGridRects;
    const std::set<qint64> keys = keysOf(body);
    const auto has = [&](int row, int column) { return keys.count(6 * row + column) > 0; };

    const struct {
        int row;
        bool filler;
    } rows[] = { { 2, true }, { 3, true }, { 5, false }, { 6, false } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(has(r.row, 4), r.filler);
        if (r.filler) {
            EXPECT_EQ(body.at(6 * r.row + 4).left(), 400);
            EXPECT_EQ(body.at(6 * r.row + 4).right(), 500);
        }
    }
    EXPECT_FALSE(has(3, 2));
    EXPECT_EQ(body.at(6 * 3 + 1).width(), 200);
    EXPECT_FALSE(has(5, 3));
    // A group row has no locked part.
    EXPECT_EQ(keysOf(c.frame.lockedColumnGridRects), (std::set<qint64> { 12, 18, 30, 36 }));
}

TEST(GridRects, RowLinesByClassAndColumnLinesOfTheVisibleColumns)
{
    RowPaintWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 10);
    grid.iColumnCount(6);
    grid.iColumnWidths(QStringLiteral("100,50,100,100,100,100"));
    grid.iLockedRowCount(2);
    grid.iFooterRowCount(1);
    grid.settings.mPaintEmptyRows = true;
    w.settle();
    {
        const Collected c(grid, false, { 0, 1, 2, 5, 8, 9, 12 });
        const ScrollingLayerFrame& f = c.frame;
        // Tops of every row; the bottom (y + 20 - 1) of the last locked, body and footer row.
        EXPECT_EQ(f.lockedRowLineYs, (std::vector<int> { 100, 101, 120 }));
        EXPECT_EQ(f.bodyRowLineYs, (std::vector<int> { 102, 105, 108, 127, 112 }));
        EXPECT_EQ(f.footerRowLineYs, (std::vector<int> { 109, 128 }));
        // Columns 0 ... 3 meet the view: their left edges, then the right edge of the last.
        EXPECT_EQ(f.columnLineXs, (std::vector<int> { 0, 100, 150, 250, 350 }));
        EXPECT_TRUE(f.bodyGridRects.empty());
    }

    // At zoom 1.5, scrolled to 200 (inside column 1): the edges from column 1 on, measured from column 0
    // in zoomed layer units, up to the right edge of column 3, where the view ends.
    w.zoom(1.5);
    grid.ScrollPositionX(200);
    ASSERT_EQ(grid.ScrollPositionX(), 200);
    const Collected c(grid, false, {});
    EXPECT_EQ(c.frame.columnLineXs, (std::vector<int> { 150, 225, 375, 525 }));
}
