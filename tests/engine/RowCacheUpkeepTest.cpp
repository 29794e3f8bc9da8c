// Upkeep of the row-picture caches: the segment bound, dropping one row's pictures and those of every
// row from a given one, and the bound holding while a long table is scrolled through.
#include "RowPaintFixture.h"
#include "SequenceSteps.h"

#include <algorithm>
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

TEST(RowCacheUpkeep, SegmentBoundIsAFewScreensWithinTheViewsCountAndTheByteBudget)
{
    // Screens of rows (the rows a view shows, one more) times the segments a row meets across the view
    // (two while a wider layer is scrolled sideways), at least those of the rows a frame paints (one
    // screen, a row more each way); with no screens set, (H / R) x (5,000,000 / W), at least 50 and two
    // segments per row in view; at most what 256 MiB of segments W wide and R high hold.
    struct Case {
        int screens;
        int width;
        int height;
        int rowHeight;
        int layerWidth;
        int expected;
        double scrollX = 0;
    };
    const Case cases[] = {
        { 4, 1000, 500, 20, 1000, 104 }, // 26 rows a screen
        { 4, 1000, 500, 20, 1500, 104 }, // a wider layer at its left edge: one segment a row in view
        { 4, 1000, 500, 20, 1500, 208, 30 }, // scrolled sideways: each row in two segments
        { 2, 1000, 500, 20, 1000, 52 }, { 8, 1000, 500, 20, 1000, 208 },
        { 1, 1000, 500, 20, 1000, 28 }, // the rows a frame paints
        { 1, 1000, 500, 20, 1007, 28 }, // a layer a few pixels wider, not scrolled sideways
        { 1, 1000, 500, 20, 1500, 56, 1 }, // both segments of each
        { 4, 300, 200, 20, 300, 44 }, // no minimum of 50 beside the screens
        { 4, 4000, 12000, 2, 4000, 8388 }, // 6,001 rows a screen; four are past the bytes, which hold 8,388
        { 0, 1000, 500, 20, 1000, 3355 }, // 125,000 by the count, 3,355 by the bytes
        { 0, 300, 200, 20, 300, 11184 }, { 0, 100000, 100, 20, 100000, 50 }, // 250 by the count, 33 by the bytes
        { 0, 200000, 20, 20, 200000, 50 }, // 25 by the count
        { 0, 1000, 500, 1, 1000, 67108 }, // 2,500,000 rows' worth by the count; the bytes allow 67,108
        { 4, 0, 500, 20, 1000, 50 }, { 4, 1000, 500, -1, 1000, 50 }, // a data source answering a height below 1
    };
    RowPaintWindow w;
    w.settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screens << " screens, " << c.width << " x " << c.height << ", rows "
                                        << c.rowHeight << ", layer " << c.layerWidth << " from x " << c.scrollX);
        w.grid->setGeometry(0, 0, c.width, c.height);
        w.grid->iDataSource->DefaultRowHeight(c.rowHeight);
        w.grid->geometryState.mScrollingLayerSize = Size(c.layerWidth, 1000);
        w.grid->mbounds = TarvoGeometry::DoubleRect(-c.scrollX, 0, c.layerWidth, 1000);
        w.grid->iRowPictureScreens(c.screens);
        EXPECT_EQ(w.grid->renderCache.CacheRowCount, c.expected);
    }
}

// Scrolling a wider layer sideways counts the second segment its rows then meet; back at its left edge
// they meet one again.
TEST(RowCacheUpkeep, ASidewaysScrollCountsTheSecondSegment)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 200);
    w.grid->iColumnCount(2);
    w.grid->iColumnWidths(QStringLiteral("250,250"));
    w.settle();
    w.grid->iRowPictureScreens(1);
    const int one = w.grid->renderCache.CacheRowCount;
    for (const double x : { 40.0, 0.0, 40.0 }) {
        w.grid->ScrollPositionX(x);
        ASSERT_EQ(w.grid->ScrollPositionX(), x);
        EXPECT_EQ(w.grid->renderCache.CacheRowCount, x > 0 ? 2 * one : one) << x;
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
        // Two views of rows (a screen of row pictures, two views at least): 200 x 2 / 20 = 20, one more
        // before the trim.
        ASSERT_LE(lockedCached(), 22u);
    }
}

// Rows drawn for real, each with a check box and a triangle its handler moves: the rectangles painting
// records for hit tests stay with the rows whose pictures are cached or that are in view, however far
// the view scrolls, and a row in view keeps them through evictions and drops until it is painted again.
// Rows drawn once, which keep no picture, keep them while in view.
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

    // 61 rows cached at most, about 11 in view, one more each way; every other view painted once, its
    // rows drawn without pictures.
    for (int top = 0, step = 0; top < 3000 * 20 - 400; top += 170, ++step) {
        grid.ScrollPositionY(top);
        grid.renderCache.CacheRowCount = 60;
        if (step % 2)
            w.paintView();
        else
            w.paintViewSettled();
        ASSERT_LE(m.mRenderedRows.size(), 61u) << "rows emptied by eviction go";
        ASSERT_LE(m.CheckBoxHitRects.size(), 61u + rowsShown().size() + 2) << top;
        ASSERT_LE(m.DisclosureHitRects.size(), 61u + rowsShown().size() + 2) << top;
    }
    everyShownRowHasItsBox();

    // A row scrolled out keeps its rectangles while its picture is cached, and loses them with it.
    const int top = 1500 * 20;
    grid.ScrollPositionY(top);
    // Settled, and once more: the marks of rows drawn once, past their bound, are all forgotten as the
    // next is made, which may cost the rows there a paint more before they keep pictures.
    w.paintViewSettled();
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

    // A row pressed in view before it is painted again, its rectangles gone, still finds its box.
    const int pressed = rowsShown().front() + 1;
    const std::optional<Rect> box = grid.iCellCheckboxBoundsAt(pressed, 1);
    ASSERT_TRUE(box);
    grid.maps->forgetHitRects(ds.RowID(pressed));
    EXPECT_TRUE(grid.hitTest_Checkbox(Pair { pressed, 1 }, box->Left() + 2, box->Top() + 2));
    EXPECT_FALSE(grid.hitTest_Checkbox(Pair { pressed, 1 }, box->Right() + 2, box->Top() + 2));
}

namespace {
std::size_t segmentsCachedIn(const tbTabulonInternals& grid, qint64* bytes = nullptr)
{
    std::size_t n = 0;
    qint64 total = 0;
    for (const auto* cache : { &grid.maps->mRenderedRows, &grid.maps->mRenderedRowsUnfocus,
             &grid.maps->mRenderedRowsInactive }) {
        for (const auto& row : *cache) {
            n += row.second.size();
            for (const auto& segment : row.second)
                total += qint64(segment.second->image().sizeInBytes());
        }
    }
    if (bytes)
        *bytes = total;
    return n;
}

bool cachedAnywhere(const tbTabulonInternals& grid, int row)
{
    const quint32 id = grid.iDataSource->RowID(row);
    const EngineMaps& m = *grid.maps;
    return m.mRenderedRows.contains(id) || m.mRenderedRowsUnfocus.contains(id) || m.mRenderedRowsInactive.contains(id);
}
} // namespace

// A view of 30 rows scrolled a page at a time from the top of 10^5 rows to the bottom, in every focus
// state: four screens of pictures at most, counted and weighed, and a page back always finds its rows
// cached.
TEST(RowCacheUpkeep, ScrollingTopToBottomHoldsAFewScreensAndKeepsTheRowsNearTheView)
{
    RowPaintWindowOf<RowColourGrid> w(300, 600);
    RowColourGrid& grid = *w.grid;
    QStringList texts;
    for (int r = 0; r < 100000; ++r)
        texts << QString::number(r);
    grid.iDataSource->AddColumn(QStringLiteral("A"));
    grid.iDataSource->AddRows(texts, {});
    w.settle();
    grid.iRowPictureScreens(4);
    ASSERT_EQ(grid.renderCache.CacheRowCount, 4 * 31);
    const std::size_t bound = std::size_t(grid.renderCache.CacheRowCount) + 1;
    const qint64 segmentBytes = qint64(300) * 20 * 4;
    // Down to the last row, or through the first part of the rows (sequenceSteps).
    const int bottom = std::min(100000 * 20 - 600, sequenceSteps(3400) * 590);
    int step = 0;
    for (int top = 0; top < bottom; top += 590, ++step) {
        grid.ScrollPositionY(top);
        grid.isActive(step % 7 != 0);
        w.paintViewSettled();
        qint64 bytes = 0;
        ASSERT_LE(segmentsCachedIn(grid, &bytes), bound) << top;
        ASSERT_LE(bytes, qint64(bound) * segmentBytes) << top;
        ASSERT_LE(grid.renderCache.RowSegCacheList.bytes, qint64(bound) * segmentBytes) << top;
        // Two steps in the same focus state: each state keeps pictures of its own.
        if (step % 70 == 3) {
            const std::size_t renders = grid.renders.size();
            grid.ScrollPositionY(top - 590);
            w.paintViewSettled();
            grid.ScrollPositionY(top);
            w.paintViewSettled();
            ASSERT_EQ(grid.renders.size(), renders) << "a page back and again draws nothing, at " << top;
        }
    }
    EXPECT_GT(step, sequenceSteps(3000));
}

// Rows drawn for real, with lines, texts and check boxes, at zoom 1 and 2: what the view shows is the same
// whether its rows come from pictures kept, pictures dropped by a smaller budget or a hidden window and
// drawn again, or a change made while scrolling through.
TEST(RowCacheUpkeep, PicturesDroppedAndDrawnAgainLookAsBeforeAndChangesShow)
{
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        RowPaintWindowOf<ProbeGrid> w(400, 300);
        ProbeGrid& grid = *w.grid;
        tbDataSource& ds = *grid.iDataSource;
        for (const char* name : { "Name", "Value", "Done" })
            ds.AddColumn(QString::fromLatin1(name));
        for (int r = 0; r < 3000; ++r)
            ds.AddRow(QStringList { QStringLiteral("Row %1").arg(r), QString::number(r * 7), QString() });
        grid.iColumnWidths(QStringLiteral("150,150,60"));
        grid.iColumnType(2, tbTabulonInternals::CellTypes::CheckBox);
        for (int r = 0; r < 3000; r += 3)
            ds.CellState(r, 2, tbTabulonInternals::CheckboxStates::Checked);
        grid.iGridLinesHorizontal(tbTabulonInternals::BorderStyles::ThinSolid);
        grid.iGridLinesVertical(tbTabulonInternals::BorderStyles::ThinSolid);
        w.settle();
        grid.iRowPictureScreens(4);
        if (zoom != 1.0)
            w.zoom(zoom);
        const auto viewAt = [&](int row) {
            grid.ScrollPositionY(double(grid.RowTop(row, true)) * zoom);
            return w.paintViewSettled()->image();
        };
        const auto drawnAfresh = [&] {
            grid.InvalidateAllCells();
            return w.paintView()->image();
        };
        const QImage before = viewAt(1000);
        EXPECT_EQ(before, drawnAfresh());

        // A smaller budget trims at once; the rows it dropped come back as they were.
        grid.iRowPictureScreens(1);
        EXPECT_LE(segmentsCachedIn(grid), std::size_t(grid.renderCache.CacheRowCount) + 1);
        for (int row = 1000; row < 1400; row += 10)
            viewAt(row);
        ASSERT_FALSE(cachedAnywhere(grid, 1005));
        EXPECT_EQ(viewAt(1000), before);

        // Hidden: no pictures; shown again: the same view.
        w.window.hide();
        EXPECT_EQ(segmentsCachedIn(grid), 0u);
        EXPECT_TRUE(grid.maps->mRenderedRows.empty() && grid.maps->mRenderedRowsUnfocus.empty()
            && grid.maps->mRenderedRowsInactive.empty());
        EXPECT_TRUE(grid.renderCache.RowSegCacheList.empty());
        w.window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(viewAt(1000), before);

        // Changes in the middle of scrolling: a row in view, and a row just scrolled out whose picture is
        // kept, each shows its change; the next pictures taken from the cache agree with a fresh drawing.
        grid.iRowPictureScreens(4);
        const QImage aboveBefore = viewAt(1490);
        const QImage unchanged = viewAt(1500);
        ASSERT_TRUE(cachedAnywhere(grid, 1492));
        grid.iCell(1505, 0, true, QStringLiteral("Changed in view"));
        ds.CellState(1506, 2, tbTabulonInternals::CheckboxStates::Checked);
        grid.iInvalidateRow(1506);
        grid.iCell(1492, 1, true, QStringLiteral("Changed above"));
        const QImage changed = w.paintView()->image();
        EXPECT_NE(changed, unchanged);
        EXPECT_EQ(changed, drawnAfresh());
        const QImage above = viewAt(1490);
        EXPECT_NE(above, aboveBefore);
        EXPECT_EQ(above, drawnAfresh());
    }
}

// The budget setting takes effect at once, with no paint in between: a smaller one drops the pictures
// over it there and then, the rows farthest from the view first, and a larger one keeps more from the
// next scroll on.
TEST(RowCacheUpkeep, TheBudgetSettingTakesEffectAtOnce)
{
    RowPaintWindowOf<RowColourGrid> w(300, 600);
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 10000);
    w.settle();
    const int screen = 31; // rows a screen shows, and one more
    grid.iRowPictureScreens(8);
    ASSERT_EQ(grid.renderCache.CacheRowCount, 8 * screen);
    // Eight pages down from row 1000, back to row 1000, each painted.
    const auto pageTo = [&](int row) {
        grid.ScrollPositionY(double(row) * 20);
        w.paintViewSettled();
    };
    for (int page = 0; page <= 8; ++page)
        pageTo(1000 + page * 30);
    pageTo(1000);
    const std::size_t heldAtEight = segmentsCachedIn(grid);
    ASSERT_GT(heldAtEight, std::size_t(6 * screen));

    grid.iRowPictureScreens(1);
    EXPECT_EQ(grid.renderCache.CacheRowCount, screen + 2); // the rows a frame paints
    EXPECT_LE(segmentsCachedIn(grid), std::size_t(screen + 2) + 1);
    for (int row = 1000; row < 1030; ++row)
        EXPECT_TRUE(cachedAnywhere(grid, row)) << "in view: " << row;
    EXPECT_FALSE(cachedAnywhere(grid, 1240)) << "farthest from the view";

    grid.iRowPictureScreens(8);
    EXPECT_EQ(grid.renderCache.CacheRowCount, 8 * screen);
    for (int page = 0; page <= 8; ++page)
        pageTo(1000 + page * 30);
    EXPECT_GT(segmentsCachedIn(grid), std::size_t(6 * screen));
    EXPECT_LE(segmentsCachedIn(grid), std::size_t(8 * screen) + 1);
}
