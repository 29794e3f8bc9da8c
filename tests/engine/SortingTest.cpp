// Sorting through the engine: direction toggling and equal keys, a column without a direction, the host's
// SortColumn and CompareRows, locked and footer rows, and what follows its row through a sort (edited,
// last clicked and focused cells, the selection, LastIndex).
#include "Exceptions.h"
#include "ListColumn.h"
#include "ModelFixture.h"

namespace {

// Rows keyed "b a b c a" in column A, each with its place of insertion in column B.
struct Sorting : ModelGrid {
    Sorting()
        : ModelGrid(0, 2)
    {
        const QStringList keys { "b", "a", "b", "c", "a" };
        for (int i = 0; i < keys.size(); ++i)
            ds().AddRow(QStringList { keys[i], QString::number(i) });
        w.clock.advance(10);
        g.resetProbes();
    }

    // "key:place" of every row, in display order.
    QStringList order()
    {
        QStringList rows;
        for (int r = 0; r < ds().Count(); ++r)
            rows << ds().CellText(r, 0) + ":" + ds().CellText(r, 1);
        return rows;
    }
    // The row that holds the place number given at insertion.
    int rowOf(int place)
    {
        for (int r = 0; r < ds().Count(); ++r)
            if (ds().CellText(r, 1) == QString::number(place))
                return r;
        return -1;
    }
};

TEST_F(Sorting, DirectionTogglesAndTiesKeepTheirOrder)
{
    // Rows of one key keep the order they were shown in, in either direction.
    const QStringList ascending { "a:1", "a:4", "b:0", "b:2", "c:3" };
    const QStringList descending { "c:3", "b:0", "b:2", "a:1", "a:4" };
    g.iSortColumn(0);
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Ascending);
    g.iSort();
    EXPECT_EQ(order(), ascending);
    EXPECT_FALSE(g.mSortDesending());
    EXPECT_GT(g.invalidations, 0);

    g.mSortDesending(!g.mSortDesending());
    EXPECT_EQ(g.iColumnSortDirection(0), tbTabulonInternals::SortDirections::Descending);
    g.iSort();
    EXPECT_EQ(order(), descending);

    g.mSortDesending(!g.mSortDesending());
    ds().SwapRows(3, 4);
    g.iSort();
    EXPECT_EQ(order(), QStringList({ "a:4", "a:1", "b:0", "b:2", "c:3" }));
}

TEST_F(Sorting, AColumnWithoutADirectionSortsAscending)
{
    // As mSortDesending reads it, and as its heading shows it.
    g.iSortColumn(0);
    g.iSort();
    EXPECT_EQ(order(), QStringList({ "a:1", "a:4", "b:0", "b:2", "c:3" }));
    EXPECT_FALSE(g.mSortDesending());
    EXPECT_EQ(g.iColumnSortDirection(0), tbTabulonInternals::SortDirections::None);
}

TEST_F(Sorting, HostComparisonKeepsTiesInTheirOrder)
{
    g.CompareRows = [&](int row1, int row2, int, int& result) {
        result = QString::compare(ds().CellText(row1, 0), ds().CellText(row2, 0));
        return true;
    };
    g.iSortColumn(0);
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Descending);
    g.iSort();
    EXPECT_EQ(order(), QStringList({ "c:3", "b:0", "b:2", "a:1", "a:4" }));
    g.mSortDesending(false);
    g.iSort();
    EXPECT_EQ(order(), QStringList({ "a:1", "a:4", "b:0", "b:2", "c:3" }));
}

TEST_F(Sorting, HostComparisonTimesTheColumnDirection)
{
    // Orders by the place number, smaller first, and counts the probes of rows 0 and 1.
    int comparisons = 0;
    int probes = 0;
    g.CompareRows = [&](int row1, int row2, int column, int& result) {
        EXPECT_EQ(column, 1);
        if (comparisons++ == 0) {
            EXPECT_EQ(std::make_pair(row1, row2), std::make_pair(0, 1));
            ++probes;
            return true;
        }
        const int a = ds().CellText(row1, 1).toInt();
        const int b = ds().CellText(row2, 1).toInt();
        result = a < b ? -1 : a > b ? 1 : 0;
        return false; // ignored during the sort
    };
    struct Case {
        const char* name;
        tbTabulonInternals::SortDirections direction;
        QStringList expected;
    };
    const Case cases[] {
        { "ascending", tbTabulonInternals::SortDirections::Ascending, { "0", "1", "2", "3", "4" } },
        { "descending", tbTabulonInternals::SortDirections::Descending, { "4", "3", "2", "1", "0" } },
        // No direction: every pair is equal and the rows stay as they are.
        { "none", tbTabulonInternals::SortDirections::None, { "4", "3", "2", "1", "0" } },
    };
    g.iSortColumn(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comparisons = probes = 0;
        g.iColumnSortDirection(1, c.direction);
        g.iSort();
        QStringList places;
        for (int r = 0; r < ds().Count(); ++r)
            places << ds().CellText(r, 1);
        EXPECT_EQ(places, c.expected);
        EXPECT_EQ(probes, 1);
        EXPECT_GT(comparisons, 4);
    }
}

TEST_F(Sorting, ProbeAnsweredFalseLeavesTheSortToTheDataSource)
{
    int calls = 0;
    g.CompareRows = [&](int, int, int, int& result) {
        ++calls;
        result = 1; // not used
        return false;
    };
    g.iSortColumn(0);
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Ascending);
    g.iSort();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(order(), QStringList({ "a:1", "a:4", "b:0", "b:2", "c:3" }));
}

TEST_F(Sorting, HostSortSkipsOnlyTheSortItself)
{
    int compares = 0;
    g.CompareRows = [&](int, int, int, int&) {
        ++compares;
        return true;
    };
    // The host moves the last row to the top itself.
    g.SortColumn = [&](int column) {
        EXPECT_EQ(column, 0);
        ds().SwapRows(0, 4);
        return true;
    };
    g.iSortColumn(0);
    g.editing.meditingCell = Pair { 0, 1 };
    g.editing.editTarget = g.holdCell(0, 1);
    g.pointer.LastClickedCell = Pair { 4, 0 };
    g.iSort();
    EXPECT_EQ(compares, 0);
    EXPECT_EQ(order().front(), "a:4");
    // The repairs still ran: the cells followed their rows, the grid is invalidated.
    EXPECT_EQ(g.editingCell(), (Pair { 4, 1 }));
    EXPECT_EQ(g.pointer.LastClickedCell, (Pair { 0, 0 }));
    EXPECT_GT(g.invalidations, 0);
}

TEST_F(Sorting, TrackedCellsSelectionAndLastIndexFollowTheirRows)
{
    g.iSortColumn(0);
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Descending);
    // Every tracked cell on the row placed 3 ("c"), which the sort moves from 3 to 0, or on "a:1".
    g.editing.meditingCell = Pair { 3, 1 };
    g.editing.editTarget = g.holdCell(3, 1);
    g.pointer.LastClickedCell = Pair { 1, 0 };
    g.FocusedCell(Pair { 3, 0 });
    ds().Selected(1, true);
    ds().LastIndex = 1;
    for (const bool custom : { false, true }) {
        SCOPED_TRACE(custom ? "host comparison" : "data source");
        if (custom)
            g.CompareRows = [&](int row1, int row2, int, int& result) {
                result = QString::compare(ds().CellText(row1, 0), ds().CellText(row2, 0));
                return true;
            };
        const int before = rowOf(3);
        g.iSort();
        EXPECT_NE(rowOf(3), before);
        EXPECT_EQ(g.editingCell(), (Pair { rowOf(3), 1 }));
        EXPECT_EQ(g.pointer.LastClickedCell, (Pair { rowOf(1), 0 }));
        EXPECT_EQ(g.FocusedCell(), (Pair { rowOf(3), 0 }));
        EXPECT_EQ(ds().SelectedRows(false), QList<int> { rowOf(1) });
        EXPECT_EQ(ds().LastIndex, rowOf(1));
        // Reversed for the next round, so that the rows move again.
        g.mSortDesending(false);
    }
}

TEST_F(Sorting, LockedRowsStayFootersMoveOnlyInAHostSort)
{
    ds().LockedRowCount = 2;
    ds().FooterRowCount = 1;
    g.iSortColumn(0);
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Descending);
    g.iSort();
    // The data source's sort keeps the footer "a:4".
    EXPECT_EQ(order(), QStringList({ "b:0", "a:1", "c:3", "b:2", "a:4" }));

    g.CompareRows = [&](int row1, int row2, int, int& result) {
        result = QString::compare(ds().CellText(row1, 0), ds().CellText(row2, 0));
        return true;
    };
    g.iColumnSortDirection(0, tbTabulonInternals::SortDirections::Ascending);
    g.iSort();
    EXPECT_EQ(order(), QStringList({ "b:0", "a:1", "a:4", "b:2", "c:3" }));
}

TEST_F(Sorting, NestedRunsAndTinyTablesDoNothing)
{
    int events = 0;
    g.SortColumn = [&](int) {
        ++events;
        g.iSort(); // returns at once
        return false;
    };
    g.iSortColumn(0);
    g.iSort();
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(g.sorting.isSorting);

    while (ds().Count() > 1)
        ds().RemoveRow(0);
    w.clock.advance(10);
    g.resetProbes();
    g.iSort();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(g.invalidations, 0);
}

TEST_F(Sorting, ColumnSettersChangeOnlyWhatTheyName)
{
    using Directions = tbTabulonInternals::SortDirections;
    using Types = tbTabulonInternals::SortTypes;
    // Unsorted: the direction cannot be set and reads False.
    g.mSortDesending(true);
    EXPECT_FALSE(g.mSortDesending());
    EXPECT_EQ(g.iColumnSortDirection(0), Directions::None);

    // A column that is no sort column is not taken, and nothing is redrawn.
    g.iSortColumn(0);
    ds().Column(1)->HeadingType = Types::NotSortable;
    g.resetProbes();
    g.iSortColumn(1);
    EXPECT_EQ(g.iSortColumn(), 0);
    EXPECT_EQ(g.refreshes + g.invalidations, 0);

    g.iColumnSortDirection(-1, Directions::Descending);
    EXPECT_EQ(g.iColumnSortDirection(0), Directions::Descending);
    EXPECT_EQ(g.iColumnSortDirection(1), Directions::Descending);
    g.iColumnSortDirection(1, Directions::Ascending);
    EXPECT_EQ(g.iColumnSortDirection(0), Directions::Descending);
    EXPECT_EQ(g.iColumnSortDirection(1), Directions::Ascending);

    g.iHeadingType(-1, Types::NotSortable);
    EXPECT_EQ(g.iHeadingType(0), Types::NotSortable);
    EXPECT_EQ(g.iHeadingType(1), Types::NotSortable);
    EXPECT_GT(g.refreshes, 0);
    EXPECT_THROW(g.iHeadingType(5, Types::Sortable), OutOfBoundsException);

    // Reached by insertion order, public column 1 is the column shown first.
    showSecondFirst(true);
    g.iHeadingType(-1, Types::Sortable);
    g.iSortColumn(1);
    EXPECT_EQ(g.sorting.mSortColumn.value, 0);
    EXPECT_EQ(g.iSortColumn(), 1);
}

// The focused row comes into view in the sort column where that column is shown, whatever its public
// number: with the last added column moved to the front, public column 5 is the first shown, and a sort
// scrolled far right must come back to it, not to the column shown fifth.
TEST(SortScroll, TheFocusedCellShowsInTheSortColumnWhereItIsShown)
{
    GridWindow w { 300, 200 };
    ProbeGrid& g = *w.grid;
    tbDataSource& source = *g.iDataSource;
    for (int c = 0; c < 6; ++c)
        source.AddColumn(QString(QChar('A' + c)));
    for (int r = 0; r < 60; ++r)
        source.AddRow(QStringList { QString::number(60 - r), "b", "c", "d", "e", QString::number(r % 7) });
    g.iColumnWidths(QStringLiteral("200,200,200,200,200,200"));
    source.MoveColumn(5, 0);
    g.settings.iAccessColumnsByInsertionOrder = true;
    g.settings.iScrollToFocusOnSort = true;
    w.settle();
    auto finish = [&] {
        for (int i = 0; i < 5; ++i) {
            w.clock.advance(1000);
            QCoreApplication::processEvents();
        }
    };
    g.iHeadingType(-1, tbTabulonInternals::SortTypes::Sortable);
    g.iSortColumn(5);
    ASSERT_EQ(g.sorting.mSortColumn.value, 0);
    g.ScrollPositionX(900);
    finish();
    ASSERT_EQ(g.ScrollPositionX(), 900);
    g.FocusedCell(Pair { 50, 2 });

    g.iSort();
    finish();
    const TarvoGeometry::DoubleRect shown = g.Calculate_RectFromCell(g.FocusedCell()->Left, 0, false, true);
    EXPECT_EQ(g.ScrollPositionX(), 0);
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), g.Width());
    EXPECT_GE(shown.top(), g.Calculate_HeadingSpace(true));
    EXPECT_LE(shown.bottom(), g.Height());
}

} // namespace
