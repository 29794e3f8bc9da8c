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
