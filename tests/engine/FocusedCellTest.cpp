// The focused cell through the engine: it follows its row and column through a sort, an insertion, a
// column move, hiding and removals; the focus events and their order; public columns; a row past the
// last; two grids on one data source; and whether a control lies inside the grid.
#include "DesktopWindow.h"
#include "ModelFixture.h"

#include <QString>

namespace {

// A table of 10 rows and 4 columns whose focus events are logged.
struct FocusedCells : ModelGrid {
    FocusedCells()
        : ModelGrid(10, 4)
    {
        g.CellLostFocus = [this](int row, int column) { log << QStringLiteral("lost %1,%2").arg(row).arg(column); };
        g.CellGotFocus = [this](int row, int column) { log << QStringLiteral("got %1,%2").arg(row).arg(column); };
    }
    QStringList log;
};

TEST_F(FocusedCells, TheFocusFollowsItsRowAndColumn)
{
    g.FocusedCell(Pair { 5, 2 });
    ds().CellValueAssign(5, 3, QStringLiteral("zzz"));
    ds().SortByColumn(3, false); // row 5 goes last
    EXPECT_EQ(g.FocusedCell(), (Pair { 9, 2 }));
    ds().InsertRow(0, QStringLiteral("above"), 0);
    EXPECT_EQ(g.FocusedCell(), (Pair { 10, 2 }));
    ds().MoveColumn(2, 0);
    EXPECT_EQ(g.FocusedCell(), (Pair { 10, 0 }));
    // Hiding moves nothing.
    g.iRowHidden(10, true);
    EXPECT_EQ(g.FocusedCell(), (Pair { 10, 0 }));
    // A row gone reads -1 and a column gone 0; the focus stays stored.
    ds().MoveColumn(0, 3);
    ds().RemoveRow(10);
    EXPECT_EQ(g.FocusedCell(), (Pair { -1, 3 }));
    ds().RemoveColumn(3);
    EXPECT_EQ(g.FocusedCell(), (Pair { -1, 0 }));
    EXPECT_TRUE(log.size() == 1); // only the first assignment
}

TEST_F(FocusedCells, MovingTheFocusTellsTheHostAndRedrawsBothRows)
{
    g.FocusedCell(Pair { 1, 1 });
    EXPECT_EQ(log, QStringList { "got 1,1" });
    EXPECT_FALSE(g.rowCached(1));

    // The cell that has the focus already: lost, then got again.
    cacheAll();
    g.resetProbes();
    log.clear();
    g.FocusedCell(Pair { 1, 1 });
    EXPECT_EQ(log, (QStringList { "lost 1,1", "got 1,1" }));
    EXPECT_FALSE(g.rowCached(1));
    // The rows' bands are painted again, not the whole view.
    EXPECT_EQ(g.invalidations, 0);

    cacheAll();
    log.clear();
    g.FocusedCell(Pair { 4, 3 });
    EXPECT_EQ(log, (QStringList { "lost 1,1", "got 4,3" }));
    EXPECT_FALSE(g.rowCached(1));
    EXPECT_FALSE(g.rowCached(4));
    EXPECT_TRUE(g.rowCached(2));

    // Nothing, or a negative row or column: the focus goes without a new one.
    for (const std::optional<Pair>& none : { std::optional<Pair>(), std::optional<Pair>(Pair { 2, -1 }) }) {
        g.FocusedCell(Pair { 4, 3 });
        log.clear();
        g.FocusedCell(none);
        EXPECT_EQ(log, QStringList { "lost 4,3" });
        EXPECT_FALSE(g.FocusedCell());
    }
    log.clear();
    g.FocusedCell(Pair { -1, -1 });
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FocusedCells, PublicColumnsAreMappedBothWays)
{
    showSecondFirst(true); // public 1 is data-source column 0
    g.iFocusedCell(Pair { 2, 1 });
    EXPECT_EQ(g.FocusedCell(), (Pair { 2, 0 }));
    EXPECT_EQ(g.iFocusedCell(), (Pair { 2, 1 }));
    EXPECT_EQ(log, QStringList { "got 2,0" }); // the events name data-source columns
    g.iFocusedCell(std::nullopt);
    EXPECT_FALSE(g.iFocusedCell());
}

TEST_F(FocusedCells, ARowOrColumnPastTheLastFocusesNothingThatExists)
{
    // Slots without IDs yet: the ID look-up answers 0 for a row past the last, which none of them owns.
    ds().Count(true, 12);
    g.FocusedCell(Pair { 20, 1 });
    EXPECT_EQ(log, QStringList { "got 20,1" });
    EXPECT_EQ(g.FocusedCell(), (Pair { -1, 1 }));
    g.FocusedCell(Pair { 3, 9 });
    EXPECT_EQ(g.FocusedCell(), (Pair { 3, 0 }));
    g.FocusedCell(Pair { qint64(1) << 32 | 3, 1 });
    EXPECT_EQ(g.FocusedCell(), (Pair { -1, 1 }));
}

TEST(FocusedCell, BeforeOpeningTheFocusIsStoredSilently)
{
    FakeClock clock;
    WindowedGrid view;
    fillRows(*view.grid->iDataSource, 3);
    int events = 0;
    view.grid->CellGotFocus = [&](int, int) { ++events; };
    view.grid->CellLostFocus = [&](int, int) { ++events; };
    view.grid->FocusedCell(Pair { 1, 0 });
    view.grid->FocusedCell(Pair { 2, 0 });
    EXPECT_EQ(view.grid->FocusedCell(), (Pair { 2, 0 }));
    EXPECT_EQ(events, 0);
}

TEST(FocusedCell, GridsOnOneSourceShareTheFocusAndOnlyTheMoverTellsItsHost)
{
    FakeClock clock;
    auto source = std::make_shared<tbDataSource>();
    fillRows(*source, 5);
    WindowedGrid a;
    WindowedGrid b;
    for (WindowedGrid* view : { &a, &b }) {
        view->grid->iSetDataSource(source);
        view->settle(clock);
    }
    int eventsA = 0;
    int eventsB = 0;
    a.grid->CellGotFocus = [&](int, int) { ++eventsA; };
    b.grid->CellGotFocus = [&](int, int) { ++eventsB; };
    a.grid->FocusedCell(Pair { 3, 0 });
    EXPECT_EQ(b.grid->FocusedCell(), (Pair { 3, 0 }));
    EXPECT_EQ(eventsA, 1);
    EXPECT_EQ(eventsB, 0);
}

TEST(FocusedCell, AControlIsTheGridsChildThroughContainersWithinTheWindow)
{
    FakeClock clock;
    WindowedGrid view;
    tbTabulonInternals& grid = *view.grid;
    auto* container = new DesktopContainer;
    container->EmbedWithin(&grid, 0, 0, 50, 50);
    auto* inside = new DesktopUIControl(container);
    auto* beside = new DesktopUIControl(&view.window);
    DesktopWindow other;
    auto* elsewhere = new DesktopUIControl(&other);
    EXPECT_TRUE(grid.isChild(inside));
    EXPECT_TRUE(grid.isChild(container));
    EXPECT_FALSE(grid.isChild(beside));
    EXPECT_FALSE(grid.isChild(elsewhere));
    EXPECT_FALSE(grid.isChild(&grid));
    EXPECT_FALSE(grid.isChild(nullptr));
}

} // namespace
