// Binding data sources, and their notifications reaching every engine bound to them.
#include "EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts only the announcements made through SelectionChanging; the other override is empty, so a
// test reads one number per selection change.
struct CountingReceiver : listSelectionNotificationReceiver {
    int changing = 0;
    void SelectionChanged() override { }
    void SelectionChanging() override { ++changing; }
};

// Two open grids showing one data source.
struct SharedSource : ::testing::Test {
    // The source gets its 10 rows before either grid is bound, so both bind to a filled table. The
    // probes are reset last, so that a test counts only what it causes itself.
    SharedSource()
    {
        fillRows(*source, 10);
        for (ProbeGrid* grid : { a.grid, b.grid })
            grid->iSetDataSource(source);
        a.settle(clock);
        b.settle(clock);
        // Showing the second window deactivated the first one's.
        a.grid->resetProbes();
    }

    // Members are destroyed in reverse order, so both windows go before the source they show and
    // the clock they were settled with.
    FakeClock clock;
    std::shared_ptr<NotifyingSource> source = std::make_shared<NotifyingSource>();
    WindowedGrid a;
    WindowedGrid b;
};

TEST_F(SharedSource, SelectionReachesBothEnginesAndTheirReceivers)
{
    int selectionA = 0;
    int selectionB = 0;
    a.grid->SelectionChanged = [&] { ++selectionA; };
    b.grid->SelectionChanged = [&] { ++selectionB; };
    auto receiver = std::make_shared<CountingReceiver>();
    a.grid->AddListSelectionNotificationReceiver(receiver);
    a.grid->AddListSelectionNotificationReceiver(receiver);

    // One change on the source raises each grid's own event once. The receiver is registered with
    // grid a alone, so its 2 comes from the two entries there, not from the two grids.
    source->Selected(2, true);
    EXPECT_EQ(selectionA, 1);
    EXPECT_EQ(selectionB, 1);
    EXPECT_EQ(receiver->changing, 2); // added twice, told twice

    // One removal takes one of the two entries.
    a.grid->RemoveListSelectionNotificationReceiver(receiver);
    source->Selected(3, true);
    // One entry is left, so this change adds one: 2 + 1 = 3.
    EXPECT_EQ(receiver->changing, 3);
    EXPECT_EQ(selectionA, 2);
    a.grid->RemoveListSelectionNotificationReceiver(receiver);
    a.grid->RemoveListSelectionNotificationReceiver(receiver); // not there: nothing
    source->Selected(4, true);
    EXPECT_EQ(receiver->changing, 3);
}

TEST_F(SharedSource, ABurstOfCountChangesCompletesOnceInEachEngine)
{
    for (int i = 0; i < 1000; ++i)
        source->RaiseCountChanged();
    // The clock stands still during the loop, so all thousand announcements fall at one moment and
    // share one wait: nothing at 4.9, one refresh in each grid at 5.0.
    clock.advance(4.9);
    EXPECT_EQ(a.grid->refreshes, 0);
    EXPECT_EQ(b.grid->refreshes, 0);
    clock.advance(0.1);
    EXPECT_EQ(a.grid->refreshes, 1);
    EXPECT_EQ(b.grid->refreshes, 1);
    // A long further wait shows that no second completion was left queued.
    clock.advance(50);
    EXPECT_EQ(a.grid->refreshes, 1);
}

TEST_F(SharedSource, AddingAColumnRunsBothColumnCompletionsOnce)
{
    // A made-up rectangle serves as a marker: it must survive while the timers are pending (Mode
    // 1) and be replaced once they have run (Mode 0).
    a.grid->layoutCache.ScrollerBounds = Rect(0, 0, 100, 100);
    source->AddColumn(QStringLiteral("B"));
    source->AddColumn(QStringLiteral("C"));
    EXPECT_EQ(a.grid->timers.AddColumnCompleteTimer->Mode(), 1);
    EXPECT_EQ(b.grid->timers.AddColumnCompleteTimer->Mode(), 1);
    EXPECT_EQ(a.grid->layoutCache.ScrollerBounds, Rect(0, 0, 100, 100));
    clock.advance(10);
    EXPECT_EQ(a.grid->timers.AddColumnCompleteTimer->Mode(), 0);
    EXPECT_EQ(b.grid->timers.AddColumnCompleteTimer->Mode(), 0);
    // The completion lays the scrollers out for the grid.
    EXPECT_EQ(a.grid->layoutCache.ScrollerBounds, a.grid->Calculate_ScrollerBounds());
    EXPECT_EQ(b.grid->layoutCache.ScrollerBounds, b.grid->Calculate_ScrollerBounds());
}

TEST_F(SharedSource, RowAndCellChangesQueueTheirRowInEachEngine)
{
    // Only the pictures each test puts there, of rows below the views: the grids' own paints are
    // dropped, and a row in view is queued whatever is cached.
    for (int row = 10; row < 30; ++row)
        source->AddRow(QString::number(row));
    a.grid->InvalidateAllCells();
    b.grid->InvalidateAllCells();
    a.grid->cacheRow(24);
    b.grid->cacheRow(24);
    b.grid->cacheRow(26);
    source->RaiseCellChanged(24, 0, false);
    source->RaiseRowChanged(26, false);
    // Row 24 is cached in both grids, row 26 in b alone. The same two announcements therefore
    // queue one row in a and two in b.
    EXPECT_EQ(a.grid->maps->InvalidRows.size(), 1u);
    EXPECT_EQ(b.grid->maps->InvalidRows.size(), 2u);
    clock.advance(1);
    EXPECT_FALSE(a.grid->rowCached(24));
    EXPECT_FALSE(b.grid->rowCached(26));
}

// Nothing tells which rows changed: every grid drops its row pictures, alternating colours or not.
TEST_F(SharedSource, DataChangedDropsEveryRowPicture)
{
    a.grid->cacheRow(1);
    b.grid->cacheRow(1);
    // Only b is switched to alternating colours here, to show that the setting does not keep its
    // pictures from being dropped.
    b.grid->settings.miUsesAlternatingRowColors = true;
    // Creates a fresh heading map with one entry. Its picture is null, but the entry still makes
    // the map non-empty, so finding it empty later proves it was cleared.
    a.grid->maps->RenderedHeading.emplace()[0] = nullptr;
    source->RaiseDataChanged();
    EXPECT_FALSE(a.grid->rowCached(1));
    EXPECT_FALSE(b.grid->rowCached(1));
    EXPECT_TRUE(a.grid->maps->RenderedHeading->empty()); // the header is rebuilt
}

TEST_F(SharedSource, RowsTheHostChangesOnTheSourceAreSummedAgainInBothGrids)
{
    struct Case {
        const char* name;
        std::function<void()> change; // made on the data source, then announced
    };
    const Case cases[] = {
        { "count changed",
            [&] {
                source->RowHiddenAssign(1, true);
                source->RaiseCountChanged();
            } },
        { "data changed",
            [&] {
                source->RowHeight(3, 50);
                source->RaiseDataChanged();
            } },
    };
    // The cases build on each other: row 1 is still hidden when row 3 becomes 50 high.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asking for the top past the last row makes each grid work out its sums before the
        // change, so that an outdated sum would show afterwards.
        for (WindowedGrid* view : { &a, &b })
            view->grid->rowFlowTop(10);
        c.change();
        for (WindowedGrid* view : { &a, &b }) {
            qint64 top = 0;
            // Row 10 is one past the last, so its top is the height of the whole table; the check
            // below keeps the sum from asking for that row's height. With row 1 hidden, rows 1 and
            // 2 share the same top.
            for (int row = 0; row <= 10; ++row) {
                EXPECT_EQ(view->grid->rowFlowTop(row), top) << row;
                if (row < 10)
                    top += source->RowHidden(row, false) ? 0 : source->RowHeight(row);
            }
        }
    }
}

TEST(DataSourceBinding, ASourceLeftBehindNoLongerNotifies)
{
    // The clock is never advanced in this test, so a timer that was started stays at Mode 1 and
    // shows that its grid heard the source.
    FakeClock clock;
    tbTabulonInternals grid;
    tbTabulonInternals stays;
    auto first = std::make_shared<NotifyingSource>();
    auto second = std::make_shared<NotifyingSource>();
    grid.iSetDataSource(first);
    // A second grid stays on the first source, to show that rebinding one grid takes away its
    // registration alone.
    stays.iSetDataSource(first);
    grid.iSetDataSource(second);
    EXPECT_EQ(first->registrationsOf(&grid), 0);

    first->RaiseCountChanged();
    EXPECT_EQ(grid.timers.AddRowCompleteTimer->Mode(), 0);
    EXPECT_EQ(stays.timers.AddRowCompleteTimer->Mode(), 1);
    second->RaiseColumnAdded(0);
    EXPECT_EQ(grid.timers.AddColumnCompleteTimer->Mode(), 1);
}

TEST(DataSourceBinding, NullBindsANewEmptySource)
{
    tbTabulonInternals grid;
    auto old = grid.iDataSource;
    grid.iSetDataSource(nullptr);
    // Stops the test on null, because Count() below is called through this pointer.
    ASSERT_NE(grid.iDataSource, nullptr);
    EXPECT_NE(grid.iDataSource, old);
    EXPECT_EQ(grid.iDataSource->Count(), 0);
}

TEST(DataSourceBinding, AGoneEngineIsSkipped)
{
    auto source = std::make_shared<NotifyingSource>();
    int heard = 0;
    {
        // Bound before the other grid and destroyed at the closing brace while the source lives
        // on. The later announcement must pass it over and still reach the living grid, once.
        tbTabulonInternals gone;
        gone.iSetDataSource(source);
    }
    tbTabulonInternals grid;
    grid.iSetDataSource(source);
    grid.SelectionChanged = [&] { ++heard; };
    source->RaiseSelectionChanged();
    EXPECT_EQ(heard, 1);
}

} // namespace
