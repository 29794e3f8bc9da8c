// Redraw requests: queued rows coalesce into one drain that repaints just their bands; the immediate
// forms drop pictures at once; the whole-grid forms drop everything.
#include "EngineFixture.h"
#include "Exceptions.h"
#include "TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// An open grid of 8 rows, 20 pixels each, with every row's picture cached.
struct Invalidation : ::testing::Test {
    Invalidation()
    {
        fillRows(*w.grid->iDataSource, 8);
        w.settle();
        w.grid->rowHeight = 20;
        for (int row = 0; row < 8; ++row)
            w.grid->cacheRow(row);
    }
    // The rectangles the next refresh pass asks the framework to repaint.
    std::vector<Rect> repainted()
    {
        w.grid->redisplayed.clear();
        w.clock.advance(1);
        w.pass();
        return w.grid->redisplayed;
    }
    int queued() const { return int(w.grid->maps->InvalidRows.size()); }

    GridWindow w;
};

TEST_F(Invalidation, ARowQueuedThriceDrainsOnceAndRepaintsItsBand)
{
    for (int i = 0; i < 3; ++i)
        w.grid->iInvalidateRow(3);
    w.grid->iInvalidateCell(3, 7); // any column: the whole row
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(w.grid->timers.RowInvalidateTimer->Mode(), 1);
    EXPECT_TRUE(w.grid->rowCached(3));

    // The drain drops the row's pictures; the pass that follows draws the row afresh.
    w.grid->redisplayed.clear();
    w.clock.advance(1);
    EXPECT_FALSE(w.grid->rowCached(3));
    EXPECT_TRUE(w.grid->rowCached(2));
    EXPECT_TRUE(w.grid->rowCached(4));
    EXPECT_EQ(queued(), 0);
    // From 2 pixels above the row to 4 below it, across the view.
    w.pass();
    EXPECT_EQ(w.grid->redisplayed, std::vector<Rect> { Rect(0, 58, 300, 26) });
    EXPECT_EQ(w.grid->invalidations, 0);
}

TEST_F(Invalidation, NeighbouringRowsRepaintAsOneArea)
{
    w.grid->iInvalidateRow(2);
    w.grid->iInvalidateRow(3);
    w.grid->iInvalidateRow(6);
    std::vector<Rect> areas = repainted();
    std::sort(areas.begin(), areas.end(), [](const Rect& a, const Rect& b) { return a.Top() < b.Top(); });
    EXPECT_EQ(areas, (std::vector<Rect> { Rect(0, 38, 300, 46), Rect(0, 118, 300, 26) }));
}

TEST_F(Invalidation, ARowWithATallCellRepaintsDownToTheViewsBottom)
{
    // The height written on the table redraws the view; then the row alone is asked for.
    w.grid->iDataSource->CellHeight(2, 0, 60);
    repainted();
    w.grid->cacheRow(2);
    w.grid->iInvalidateRow(2);
    EXPECT_EQ(repainted(), std::vector<Rect> { Rect(0, 38, 300, 162) });
}

TEST_F(Invalidation, RowsThatNeedNoRedrawAreNotQueued)
{
    // Rows 0 ... 10 showed at the last paint; the rows added after it never did.
    for (int row = 8; row < 30; ++row)
        w.grid->iDataSource->AddRow(QString::number(row));
    w.grid->maps->mRenderedRows.clear();
    w.grid->maps->mRenderedLockedColumnRowsInactive[w.grid->iDataSource->RowID(21)];
    for (const int row : { -1, 25, 30, 100 })
        w.grid->iInvalidateRow(row);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(w.grid->timers.RowInvalidateTimer->Mode(), 0);
    // A row whose locked part alone is cached is queued: that picture is stale too.
    w.grid->iInvalidateRow(21);
    EXPECT_EQ(queued(), 1);
    // So is a row in view whose pictures were evicted: the view still shows it as it was.
    w.grid->iInvalidateRow(0);
    EXPECT_EQ(queued(), 2);
}

TEST_F(Invalidation, TheRowBeingRenderedIsNotQueued)
{
    w.grid->renderCache.inEventRowWillRender = 5;
    w.grid->iInvalidateRow(5);
    EXPECT_EQ(queued(), 0);
    w.grid->iInvalidateRow(6);
    EXPECT_EQ(queued(), 1);
    // Dropping every picture meanwhile does not ask for a repaint.
    w.grid->InvalidateAllCells();
    EXPECT_EQ(w.grid->invalidations, 0);
    EXPECT_TRUE(w.grid->maps->mRenderedRows.empty());
}

TEST_F(Invalidation, ARowRemovedBeforeTheDrainCostsNothing)
{
    w.grid->iInvalidateRow(7);
    w.grid->iDataSource->RemoveRow(7);
    EXPECT_TRUE(repainted().size() <= 1);
    EXPECT_EQ(queued(), 0);
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(w.grid->rowCached(row));
}

TEST_F(Invalidation, ThePaintDrainsFirstAndTheTimerFindsNothing)
{
    w.grid->iInvalidateRow(4);
    w.grid->HandleTimer_InvalidateRows(nullptr); // as the scrolling-layer paint does
    EXPECT_FALSE(w.grid->rowCached(4));
    w.grid->redisplayed.clear();
    w.clock.advance(1);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(w.grid->timers.RowInvalidateTimer->Mode(), 0);
}

TEST_F(Invalidation, DroppedColumnPicturesRepaintTheWholeView)
{
    w.grid->columnDrag.DraggingColumnImages.resize(2);
    w.grid->iInvalidateRow(1);
    EXPECT_EQ(repainted(), std::vector<Rect> { Rect(0, 0, 300, 200) });
    EXPECT_TRUE(w.grid->columnDrag.DraggingColumnImages.empty());
}

TEST_F(Invalidation, WhileRowsWaitForTheirCompletionTheWholeViewRepaints)
{
    w.grid->iDataSource->Count(true, 9);
    w.grid->resetProbes();
    w.grid->iInvalidateRow(1);
    w.grid->onCellRect = [] { ADD_FAILURE() << "no cell geometry while the row layout is pending"; };
    w.clock.advance(1);
    EXPECT_FALSE(w.grid->rowCached(1));
    EXPECT_EQ(w.grid->invalidations, 1);
}

TEST_F(Invalidation, ACellKeyDropsItsRowAtOnce)
{
    // Row 3 in the low half, column 2 in the high half.
    w.grid->iInvalidateCell((qint64(2) << 32) | 3);
    EXPECT_FALSE(w.grid->rowCached(3));
    EXPECT_EQ(queued(), 0);
    w.pass();
    EXPECT_EQ(w.grid->redisplayed, std::vector<Rect> { Rect(0, 58, 300, 26) });
}

TEST_F(Invalidation, WhileAContainerFillsItsCellPicturesGoWithoutARepaint)
{
    w.grid->editing.PopulatingContainer = true;
    w.grid->iInvalidateCell(qint64(2));
    w.grid->InvalidateRowImmediatly(4);
    w.grid->InvalidateAllCells();
    EXPECT_FALSE(w.grid->rowCached(6));
    EXPECT_EQ(w.grid->invalidations, 0);
    w.grid->editing.PopulatingContainer = false;
    w.pass();
    EXPECT_TRUE(w.grid->redisplayed.empty());
}

TEST_F(Invalidation, AnImmediateRowRedrawNeverThrows)
{
    ExceptionReports reports;
    w.grid->onCellRect = [] { throw OutOfBoundsException(QStringLiteral("no such cell")); };
    w.grid->InvalidateRowImmediatly(2);
    EXPECT_FALSE(w.grid->rowCached(2));
    EXPECT_EQ(reports.reports().size(), 1);
}

TEST_F(Invalidation, AllCellsDropEveryRowPictureButKeepTheQueue)
{
    w.grid->iInvalidateRow(2);
    w.grid->maps->mRenderedLockedColumnRows[1];
    w.grid->maps->gridLineRects[1];
    w.grid->renderCache.RowSegCacheList.push_back({ 1, 0 });
    w.grid->InvalidateAllCells();
    const EngineMaps& m = *w.grid->maps;
    EXPECT_TRUE(m.mRenderedRows.empty() && m.mRenderedLockedColumnRows.empty() && m.gridLineRects.empty());
    EXPECT_TRUE(w.grid->renderCache.RowSegCacheList.empty());
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(w.grid->invalidations, 1);
}

TEST(InvalidationClosed, AllCellsChangeNothingBeforeOpening)
{
    tbTabulonInternals grid;
    fillRows(*grid.iDataSource, 2);
    grid.maps->mRenderedRows[grid.iDataSource->RowID(0)];
    grid.InvalidateAllCells();
    EXPECT_EQ(grid.maps->mRenderedRows.size(), 1u);
    grid.iInvalidateRow(0);
    grid.HandleTimer_InvalidateRows(nullptr); // not open: the queue stays
    EXPECT_EQ(grid.maps->InvalidRows.size(), 1u);
}

TEST_F(Invalidation, RerenderMarksAndRedrawRepaintsNow)
{
    w.grid->layoutCache.CachedColumnWidths = { 10, 20 };
    w.grid->controlImages.CHeckBoxImageValid = true;
    w.grid->iRerender();
    EXPECT_FALSE(w.grid->InvalidRegions.empty());
    EXPECT_EQ(w.grid->layoutCache.CachedColumnWidths.size(), 2u);
    EXPECT_EQ(w.grid->immediateRefreshes, 0);

    w.grid->iRedraw();
    EXPECT_TRUE(w.grid->InvalidRegions.empty()); // the refresh pass has run
    EXPECT_EQ(w.grid->immediateRefreshes, 1);
    EXPECT_TRUE(w.grid->layoutCache.CachedColumnWidths.empty());
    EXPECT_FALSE(w.grid->controlImages.CHeckBoxImageValid);
    EXPECT_EQ(w.grid->layoutCache.headingspace, -1);
}

TEST_F(Invalidation, ParentForDragRedrawsTheRowsThatGainAndLoseIt)
{
    w.grid->ParentForDrag(2);
    w.grid->ParentForDrag(5);
    w.grid->ParentForDrag(5);
    EXPECT_EQ(w.grid->ParentForDrag(), 5);
    EXPECT_EQ(queued(), 2);
    w.grid->ParentForDrag(-1);
    EXPECT_EQ(w.grid->ParentForDrag(), -1);
}

TEST(InvalidationClosed, ParentForDragIsIgnoredBeforeOpening)
{
    tbTabulonInternals grid;
    grid.ParentForDrag(3);
    EXPECT_EQ(grid.ParentForDrag(), -1);
}

} // namespace
