// The completion timers: a burst of changes completes once, a direct call completes at once, and the
// row completion's re-entry guard holds across engines and exceptions.
#include "EngineFixture.h"
#include "Exceptions.h"
#include "ListColumn.h"

#include <gtest/gtest.h>

namespace {

// Sorting is the completion's first step; this source lets a test act in the middle of it.
class SortHookSource : public tbDataSource {
public:
    std::function<void()> onSort;
    int sorts = 0;
    void SortByColumn(int column, bool descending) override
    {
        ++sorts;
        if (onSort)
            onSort();
        tbDataSource::SortByColumn(column, descending);
    }
};

struct RowCompletion : ::testing::Test {
    RowCompletion()
    {
        // Taller than the view, and the layer sized for them (opening does not size it yet): the bursts
        // below change the layer's height, not whether it scrolls.
        fillRows(*source, 50);
        w.grid->iSetDataSource(source);
        w.settle();
        w.grid->AdjustScrollingLayerSize();
        w.grid->resetProbes();
        w.grid->sorting.mSortColumn = SourceColumn(0);
    }
    GridWindow w;
    std::shared_ptr<SortHookSource> source = std::make_shared<SortHookSource>();
};

TEST_F(RowCompletion, AThousandChangesCompleteOnceAfterTheFirst)
{
    TimerTVK& timer = *w.grid->timers.AddRowCompleteTimer;
    for (int i = 0; i < 1000; ++i) {
        source->Count(true, 51 + i);
        if (i == 500)
            w.clock.advance(3); // a burst spread over time still completes 5 ms after its start
    }
    EXPECT_EQ(timer.Mode(), 1);
    w.clock.advance(1.9);
    EXPECT_EQ(source->sorts, 0);
    w.clock.advance(0.1);
    EXPECT_EQ(source->sorts, 1);
    EXPECT_EQ(w.grid->refreshes, 1);
    EXPECT_EQ(timer.Mode(), 0);
}

TEST_F(RowCompletion, ADirectCallCompletesNowAndCancelsThePendingOne)
{
    source->Count(true, 8);
    w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get());
    EXPECT_EQ(source->sorts, 1);
    w.clock.advance(20);
    EXPECT_EQ(source->sorts, 1);
}

TEST_F(RowCompletion, NoSortWithoutASortColumnInRange)
{
    for (const int column : { -1, 1, 7 }) {
        w.grid->sorting.mSortColumn = SourceColumn(column);
        w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get());
    }
    EXPECT_EQ(source->sorts, 0);
    EXPECT_EQ(w.grid->refreshes, 3);
}

TEST_F(RowCompletion, APassStartedFromInsideAPassIsSkipped)
{
    // Another engine on the same source, asked to complete while this one's pass runs.
    tbTabulonInternals other;
    other.iSetDataSource(source);
    int nested = 0;
    source->onSort = [&] {
        ++nested;
        EXPECT_TRUE(tbTabulonInternals::addRowCompleteRunning());
        w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get());
        other.HandleTimer_AddRowComplete(other.timers.AddRowCompleteTimer.get());
    };
    w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(w.grid->refreshes, 1);
    EXPECT_FALSE(tbTabulonInternals::addRowCompleteRunning());
}

TEST_F(RowCompletion, AnExceptionLeavesTheGuardDown)
{
    source->onSort = [] { throw UnsupportedOperationException(QStringLiteral("sort refused")); };
    EXPECT_THROW(w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get()),
        UnsupportedOperationException);
    EXPECT_FALSE(tbTabulonInternals::addRowCompleteRunning());

    source->onSort = nullptr;
    w.grid->HandleTimer_AddRowComplete(w.grid->timers.AddRowCompleteTimer.get());
    EXPECT_EQ(source->sorts, 2);
    EXPECT_EQ(w.grid->refreshes, 1);
}

// A shown grid tells while what it shows is still to change by itself (a picture of its window waits for
// that): each change arms work that time then runs, after which the grid is at rest again. A hover that
// waits on the user to start an edit is no such work.
TEST_F(RowCompletion, TheGridTellsWhileWhatItShowsIsStillToChange)
{
    const auto atRest = [this] {
        for (int i = 0; i < 200 && w.grid->hasDeferredWork(); ++i)
            w.pass();
        return !w.grid->hasDeferredWork();
    };
    ASSERT_TRUE(atRest());
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        { "rows added", [this] { source->Count(true, 60); } },
        { "a change to report", [this] { w.grid->doRaiseChangeEvent(); } },
        { "a repaint", [this] { w.grid->Invalidate(); } },
        { "an animated scroll", [this] { w.grid->ScrollToRect(0, 600, 10, 20, 0.2, false); } },
        { "the window resized", [this] { w.view.window.resize(320, 220); } },
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grid->hasDeferredWork());
        EXPECT_TRUE(atRest());
    }
    w.grid->timers.HoveringTimer->Mode(1);
    EXPECT_FALSE(w.grid->hasDeferredWork());
}

TEST(DeferredWork, TheCompletionsNeedTheirTimer)
{
    tbTabulonInternals grid;
    EXPECT_THROW(grid.HandleTimer_AddRowComplete(nullptr), NilObjectException);
    EXPECT_THROW(grid.HandleTimer_AddColumnComplete(nullptr), NilObjectException);
}

TEST(DeferredWork, SelectionChangesMillisecondsApartGiveOneChange)
{
    FakeClock clock;
    tbTabulonInternals grid;
    int changes = 0;
    grid.Change = [&] { ++changes; };
    grid.timers.ChangeTimer->Mode(1);
    clock.advance(3);
    grid.timers.ChangeTimer->Mode(1);
    clock.advance(6.9);
    EXPECT_EQ(changes, 0);
    clock.advance(0.1);
    EXPECT_EQ(changes, 1);
    clock.advance(30);
    EXPECT_EQ(changes, 1);
}

TEST(DeferredWork, TheSortTimerSortsAgain)
{
    FakeClock clock;
    tbTabulonInternals grid;
    auto source = std::make_shared<SortHookSource>();
    fillRows(*source, 3);
    grid.iSetDataSource(source);
    grid.sorting.mSortColumn = SourceColumn(0);
    grid.timers.SortTimer->Mode(1);
    clock.advance(5);
    EXPECT_EQ(source->sorts, 1);
}

// Rows appended to a grid sorted by a column come into place a share at a time: each completion merges
// kMergedAtOnce of them at most and arms itself for the rest, so that no turn pays for them all; the rows
// end as a whole sort puts them. A completion asked for all of them (as an output's start asks) takes
// them all in. Between the turns, the hit tests and the cell rectangles move no row.
TEST(DeferredWork, RowsAppendedToASortedGridComeIntoPlaceAShareAtATime)
{
    constexpr int kShare = tbTabulonInternals::kMergedAtOnce;
    for (const bool all : { false, true }) {
        SCOPED_TRACE(all ? "all at once" : "in turns");
        GridWindow w;
        auto source = std::make_shared<tbDataSource>();
        source->AddColumn(QStringLiteral("Key"));
        w.grid->iSetDataSource(source);
        w.settle();
        w.grid->sorting.mSortColumn = SourceColumn(0);
        // Keys in a scrambled order, in batches as a loader adds them.
        const auto batch = [&](int first, int count) {
            QVariantList rows;
            for (int i = first; i < first + count; ++i)
                rows << QVariant(QVariantList { qint64(i) * 7919 % 100003 });
            w.grid->iAddRows(rows, {});
        };
        batch(0, 100);
        w.grid->finishPendingRows();
        ASSERT_EQ(source->appendedRowsToMerge(), 0);
        batch(100, kShare * 2 + 500);
        int left = source->appendedRowsToMerge();
        ASSERT_EQ(left, kShare * 2 + 500);
        if (all) {
            w.grid->finishPendingRows(true);
            EXPECT_EQ(source->appendedRowsToMerge(), 0);
        } else {
            // Each completion, as its timer or a frame runs it, merges a share and arms itself for the rest.
            // The geometry's readers lay the rows out where they stand and move none.
            TimerTVK& timer = *w.grid->timers.AddRowCompleteTimer;
            for (int turn = 0; left > 0 && turn < 10; ++turn) {
                EXPECT_GT(timer.Mode(), 0) << "turn " << turn;
                const std::vector<quint32> ids = source->RowIDs.ids();
                w.grid->Find_CellFromXYDisplay(10, 10);
                w.grid->Calculate_RectFromCell(source->Count() - 1, 0, false, true);
                w.grid->Calculate_GridRect(0, 0);
                EXPECT_EQ(source->RowIDs.ids(), ids) << "turn " << turn;
                w.grid->finishPendingRows();
                const int now = source->appendedRowsToMerge();
                EXPECT_EQ(now, std::max(left - kShare, 0)) << "turn " << turn;
                left = now;
            }
            EXPECT_EQ(left, 0);
            w.pass();
        }
        std::vector<qint64> keys;
        for (int row = 0; row < source->Count(); ++row)
            keys.push_back(source->CellValue(row, 0, QVariant()).toLongLong());
        EXPECT_EQ(int(keys.size()), kShare * 2 + 600);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }
}

TEST(DeferredWork, TheZoomReRenderDropsRowAndHeaderPictures)
{
    GridWindow w;
    w.settle();
    w.grid->cacheRow(0);
    w.grid->timers.zoomRerenderTimer->Mode(1);
    w.clock.advance(99);
    EXPECT_TRUE(w.grid->rowCached(0));
    w.clock.advance(1);
    EXPECT_FALSE(w.grid->rowCached(0));
    EXPECT_EQ(w.grid->layoutCache.headingspace, -1);
    EXPECT_TRUE(w.grid->maps->RenderedHeading.has_value());
}

} // namespace
