// Upkeep of the row-picture caches: the segment bound, dropping one row's pictures and those of every
// row from a given one, and the bound holding while a long table is scrolled through.
#include "RowPaintFixture.h"

#include <gtest/gtest.h>

namespace {
// Puts a stand-in picture of the row in all six caches.
void cacheEverywhere(tbTabulonInternals& grid, int row)
{
    const quint32 id = grid.iDataSource->RowID(row);
    EngineMaps& m = *grid.maps;
    for (auto* cache : { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive })
        (*cache)[id][0] = std::make_shared<Picture>(1, 1);
    for (auto* cache : { &m.mRenderedLockedColumnRows, &m.mRenderedLockedColumnRowsUnfocus,
             &m.mRenderedLockedColumnRowsInactive })
        (*cache)[id] = std::make_shared<Picture>(1, 1);
}

int cachesHolding(tbTabulonInternals& grid, int row)
{
    const quint32 id = grid.iDataSource->RowID(row);
    const EngineMaps& m = *grid.maps;
    return int(m.mRenderedRows.contains(id)) + m.mRenderedRowsUnfocus.contains(id)
        + m.mRenderedRowsInactive.contains(id) + m.mRenderedLockedColumnRows.contains(id)
        + m.mRenderedLockedColumnRowsUnfocus.contains(id) + m.mRenderedLockedColumnRowsInactive.contains(id);
}
} // namespace

TEST(RowCacheUpkeep, SegmentBoundFollowsTheViewWithinTheByteBudget)
{
    // The bound is (H / R) x (5,000,000 / W), at least 50, at most what 256 MiB of segments W wide and R
    // high hold, and never fewer than two segments per row in view.
    struct Case {
        int width;
        int height;
        int rowHeight;
        int expected;
    };
    const Case cases[] = {
        { 1000, 500, 20, 3355 }, // 125,000 by the count, 3,355 by the bytes
        { 300, 200, 20, 11184 }, { 100000, 100, 20, 50 }, // 250 by the count, 33 by the bytes: the minimum
        { 200000, 20, 20, 50 }, // 25 by the count
        { 1000, 500, 1, 67108 }, // 2,500,000 rows' worth by the count; the bytes allow 67,108
        { 4000, 12000, 2, 12002 }, // 6,000 rows in view need 12,002 segments, past the bytes
        { 0, 500, 20, 50 }, { 1000, 500, -1, 50 }, // a data source answering a height below 1
    };
    RowPaintWindow w;
    w.settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", rows " << c.rowHeight);
        w.grid->setGeometry(0, 0, c.width, c.height);
        w.grid->iDataSource->DefaultRowHeight(c.rowHeight);
        w.grid->Calculate_cacheRowCount();
        EXPECT_EQ(w.grid->renderCache.CacheRowCount, c.expected);
    }
}

TEST(RowCacheUpkeep, ClearingDropsTheRowFromEveryCache)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 10);
    // Before the control opens nothing is dropped.
    cacheEverywhere(*w.grid, 4);
    w.grid->Clear_CachedRow(4);
    EXPECT_EQ(cachesHolding(*w.grid, 4), 6);

    w.settle();
    for (int row = 0; row < 10; ++row)
        cacheEverywhere(*w.grid, row);
    w.grid->Clear_CachedRow(4);
    w.grid->Clear_CachedRow(-1);
    w.grid->Clear_CachedRow(10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(cachesHolding(*w.grid, row), row == 4 ? 0 : 6) << row;

    w.grid->Clear_CachedRowsAfter(3);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(cachesHolding(*w.grid, row), row < 3 ? 6 : 0) << row;
    w.grid->Clear_CachedRowsAfter(-5);
    EXPECT_EQ(cachesHolding(*w.grid, 0), 0);
}

TEST(RowCacheUpkeep, ScrollingThroughManyRowsKeepsTheCachesBounded)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 3000);
    w.grid->iColumnCount(4);
    w.grid->iColumnWidths(QStringLiteral("100,100,100,100"));
    w.grid->iLockedColumnCount(1);
    w.settle();
    RowColourGrid& grid = *w.grid;
    const auto segmentsCached = [&] {
        std::size_t n = 0;
        for (const auto* cache : { &grid.maps->mRenderedRows, &grid.maps->mRenderedRowsUnfocus,
                 &grid.maps->mRenderedRowsInactive }) {
            for (const auto& row : *cache)
                n += row.second.size();
        }
        return n;
    };
    const auto lockedCached = [&] {
        return grid.maps->mRenderedLockedColumnRows.size()
            + grid.maps->mRenderedLockedColumnRowsUnfocus.size()
            + grid.maps->mRenderedLockedColumnRowsInactive.size();
    };
    // Pictures made in every focus state count against one bound.
    int step = 0;
    for (int top = 0; top < 3000 * 20 - 400; top += 170, ++step) {
        grid.ScrollPositionY(top);
        grid.ScrollPositionX(step % 2 == 0 ? 0 : 50);
        ASSERT_EQ(grid.ScrollPositionY(), top);
        grid.isActive(step % 3 != 0);
        grid.renderCache.CacheRowCount = 60;
        w.paintView();
        ASSERT_LE(grid.renderCache.RowSegCacheList.size(), 61u);
        ASSERT_LE(segmentsCached(), 61u);
        // About five views of rows: 200 x 5 / 20 = 50, one more before the trim.
        ASSERT_LE(lockedCached(), 52u);
    }
}

// Rows drawn for real, each with a check box and a triangle its handler moves: the rectangles painting
// records for hit tests stay with the rows whose pictures are cached or that are in view, however far
// the view scrolls, and a row in view keeps them through evictions and drops until it is painted again.
TEST(RowCacheUpkeep, HitRectanglesGoWithTheirRowsPictures)
{
    RowPaintWindowOf<ProbeGrid> w;
    ProbeGrid& grid = *w.grid;
    tbDataSource& ds = *grid.iDataSource;
    fillRows(ds, 3000);
    grid.iColumnCount(2);
    grid.iColumnWidths(QStringLiteral("100,100"));
    grid.iColumnType(1, tbTabulonInternals::CellTypes::CheckBox);
    grid.iHierarchical(true);
    for (int row = 0; row < 3000; ++row)
        ds.isFolder(row, true);
    grid.DisclosureWidgetPaint = [](Graphics&, int, int& x, int&, int&, int&) {
        x += 2;
        return false;
    };
    w.settle();
    const EngineMaps& m = *grid.maps;
    // The rows whose band meets the view, by the row tops alone.
    const auto rowsShown = [&] {
        std::vector<int> rows;
        for (int row = 0; row < 3000; ++row) {
            const int top = grid.RowTopDisplay(row);
            if (top < grid.Height() && top + 20 > 0)
                rows.push_back(row);
        }
        return rows;
    };
    const auto everyShownRowHasItsBox = [&] {
        for (const int row : rowsShown()) {
            const std::optional<Rect> box = grid.iCellCheckboxBoundsAt(row, 1);
            ASSERT_TRUE(box) << row;
            EXPECT_TRUE(grid.hitTest_Checkbox(Pair { row, 1 }, box->Left() + 2, box->Top() + 2)) << row;
            EXPECT_TRUE(m.DisclosureHitRects.contains(ds.RowID(row))) << row;
        }
    };

    // 61 rows cached at most, about 11 in view, one more each way.
    for (int top = 0; top < 3000 * 20 - 400; top += 170) {
        grid.ScrollPositionY(top);
        grid.renderCache.CacheRowCount = 60;
        w.paintView();
        ASSERT_LE(m.mRenderedRows.size(), 61u) << "rows emptied by eviction go";
        ASSERT_LE(m.CheckBoxHitRects.size(), 61u + rowsShown().size() + 2) << top;
        ASSERT_LE(m.DisclosureHitRects.size(), 61u + rowsShown().size() + 2) << top;
    }
    everyShownRowHasItsBox();

    // A row scrolled out keeps its rectangles while its picture is cached, and loses them with it.
    const int top = 1500 * 20;
    grid.ScrollPositionY(top);
    w.paintView();
    grid.ScrollPositionY(top + 400);
    w.paintView();
    const int scrolledOut = 1505;
    ASSERT_TRUE(grid.rowCached(scrolledOut));
    ASSERT_TRUE(grid.iCellCheckboxBoundsAt(scrolledOut, 1));
    grid.Clear_CachedRow(scrolledOut);
    EXPECT_FALSE(grid.iCellCheckboxBoundsAt(scrolledOut, 1));
    EXPECT_FALSE(m.DisclosureHitRects.contains(ds.RowID(scrolledOut)));

    // Rows in view keep theirs when their pictures are evicted by the rows painted after them in the
    // same pass, and when every picture is dropped before the next paint; the others go.
    grid.renderCache.CacheRowCount = 2;
    grid.InvalidateAllCells();
    w.paintView();
    everyShownRowHasItsBox();
    grid.InvalidateAllCells();
    everyShownRowHasItsBox();
    EXPECT_LE(m.CheckBoxHitRects.size(), rowsShown().size() + 3);
}
