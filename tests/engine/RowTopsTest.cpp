// Row tops and the row at a height: tables of tops with hidden rows, an inset and footer rows, the ends
// of the flow, the height settings, and RowFromY(RowTop(row)) == row after random changes of a grid
// against a plain walk over its rows.
#include "EngineFixture.h"
#include "Exceptions.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A grid that is not shown, over rows with the given heights (0: hidden, 20 high). Time is the test's
// FakeClock, one for all the grids a test makes.
struct RowTopGrid {
    explicit RowTopGrid(std::vector<int> heights, int inset = 0)
    {
        fillRowsOfHeights(*grid->iDataSource, heights);
        // The rows added on the table itself are laid out once.
        grid->finishPendingRows();
        grid->reset_rowtops(0);
        if (inset != 0)
            grid->iInset(inset);
    }

    WindowedGrid view;
    ProbeGrid* grid = view.grid;
};

TEST(RowTops, TopsAndRowsOfASmallTable)
{
    FakeClock clock;
    struct Case {
        const char* name;
        std::vector<int> heights; // 0: hidden
        int inset;
        std::vector<qint64> tops; // rows 0 ... n, and one past the last
        std::vector<std::pair<qint64, int>> rowAt; // y -> RowFromY(y, False)
    } cases[] = {
        { "mixed heights", { 20, 30, 40 }, 0, { 0, 20, 50, 90 },
            { { -1, -1 }, { 0, 0 }, { 19, 0 }, { 20, 1 }, { 49, 1 }, { 50, 2 }, { 89, 2 }, { 90, 3 },
                { 95, 3 }, { 110, 4 } } },
        { "inset", { 20, 30, 40 }, 10, { 10, 30, 60, 100 },
            { { -1, -1 }, { 0, 0 }, { 5, 0 }, { 10, 0 }, { 29, 0 }, { 30, 1 }, { 99, 2 }, { 100, 3 } } },
        { "hidden rows", { 20, 0, 30, 0, 0, 40 }, 0, { 0, 20, 20, 50, 50, 50, 90 },
            { { 19, 0 }, { 20, 2 }, { 49, 2 }, { 50, 5 }, { 89, 5 }, { 90, 6 } } },
        { "hidden first row", { 0, 30 }, 0, { 0, 0, 30 }, { { 0, 1 }, { 29, 1 }, { 30, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowTopGrid rows(c.heights, c.inset);
        for (std::size_t row = 0; row < c.tops.size(); ++row)
            EXPECT_EQ(rows.grid->RowTop(int(row), true), c.tops[row]) << "row " << row;
        for (const auto& [y, row] : c.rowAt)
            EXPECT_EQ(rows.grid->RowFromY(y, false), row) << "y " << y;
        // Below the rows, clamped: the row count.
        EXPECT_EQ(rows.grid->RowFromY(c.tops.back() + 500, true), int(c.heights.size()));
        EXPECT_EQ(rows.grid->RowTop(-3, true), 0);
    }
}

TEST(RowTops, TheFlowPastTheEndsAndWithoutRows)
{
    FakeClock clock;
    // No rows: every row at the default height from the inset, both ways.
    RowTopGrid empty({}, 10);
    EXPECT_EQ(empty.grid->RowTop(3, true), 10 + 3 * 20);
    EXPECT_EQ(empty.grid->RowFromY(10 + 3 * 20, false), 3);
    EXPECT_EQ(empty.grid->RowFromY(5, false), -1);

    // Rows past the last start where the scrolling rows end: footer rows keep to the bottom of the view.
    RowTopGrid footed(std::vector<int>(10, 20));
    footed.grid->iFooterRowCount(2);
    EXPECT_EQ(footed.grid->RowTop(10, true), footed.grid->RowTop(7, true) + 20);
    EXPECT_EQ(footed.grid->RowTop(10, true), 160);
    EXPECT_EQ(footed.grid->RowTop(12, true), 200);
    // Without footer rows they continue from the last row.
    footed.grid->iFooterRowCount(0);
    EXPECT_EQ(footed.grid->RowTop(10, true), 200);
}

TEST(RowTops, HeightSettings)
{
    FakeClock clock;
    RowTopGrid rows({ 20, 30, 40 });
    ProbeGrid& grid = *rows.grid;
    EXPECT_EQ(grid.RowTop(2, true), 50);

    // Assigning a row's own height again changes nothing, not even what is cached.
    const int summed = grid.RowTops.summedRows();
    grid.iRowHeight(1, 30);
    EXPECT_EQ(grid.RowTops.summedRows(), summed);
    EXPECT_EQ(grid.timers.AddRowCompleteTimer->Mode(), 0);

    grid.iRowHeight(1, 50);
    EXPECT_EQ(grid.RowTop(2, true), 70);
    EXPECT_EQ(grid.RowFromY(69, false), 1);
    EXPECT_EQ(grid.timers.AddRowCompleteTimer->Mode(), 1);
    EXPECT_EQ(grid.iDataSource->TotalRowsHeight(), 110);

    struct DefaultCase {
        double assigned;
        int stored;
    } defaults[] = { { 0.5, 18 }, { 22.7, 22 }, { -3, 18 }, { 1, 1 } };
    for (const DefaultCase& c : defaults) {
        grid.iDefaultRowHeight(c.assigned);
        EXPECT_EQ(grid.iDataSource->DefaultRowHeight(), c.stored) << c.assigned;
    }
    // The rows of their own height keep it; the others follow the default.
    RowTopGrid plain({ 20, 20, 20 });
    plain.grid->iDataSource->RowHeight(0, -1);
    plain.grid->iDefaultRowHeight(25);
    EXPECT_EQ(plain.grid->RowTop(1, true), 25);
}

TEST(RowTops, ResetDropsFromTheRowOnAndWaitsForATemporaryDataSource)
{
    FakeClock clock;
    RowTopGrid rows(std::vector<int>(50, 20));
    ProbeGrid& grid = *rows.grid;
    grid.RowTop(40, true);
    grid.renderCache.RowBGSequence.assign(30, true);
    grid.layoutCache.headingspace = grid.layoutCache.lockedrowspace = grid.layoutCache.footerrowspace = 7;

    grid.reset_rowtops(12);
    EXPECT_EQ(grid.RowTops.summedRows(), 12);
    EXPECT_EQ(grid.renderCache.RowBGSequence.size(), 12u);
    EXPECT_EQ(grid.layoutCache.headingspace, -1);
    EXPECT_EQ(grid.layoutCache.lockedrowspace, -1);
    EXPECT_EQ(grid.layoutCache.footerrowspace, -1);

    grid.reset_rowtops(-5);
    EXPECT_EQ(grid.RowTops.summedRows(), 0);
    EXPECT_TRUE(grid.renderCache.RowBGSequence.empty());

    // While a column resize runs on a temporary data source nothing is dropped.
    grid.RowTop(40, true);
    grid.columnDrag.DataSourceTempStorageForResizing = std::make_shared<tbDataSource>();
    grid.reset_rowtops(0);
    EXPECT_GE(grid.RowTops.summedRows(), 40);
}

TEST(RowTops, NextVisibleRowStepsOverHiddenRows)
{
    FakeClock clock;
    RowTopGrid rows({ 20, 0, 0, 20, 0 });
    ProbeGrid& grid = *rows.grid;
    EXPECT_EQ(grid.find_nextVisibleRow(0, 1), 3);
    EXPECT_EQ(grid.find_nextVisibleRow(3, 1), 5);
    EXPECT_EQ(grid.find_nextVisibleRow(3, -1), 0);
    EXPECT_EQ(grid.find_nextVisibleRow(0, -1), -1);
    EXPECT_EQ(grid.find_nextVisibleRow(2, 0), 0);
    // A hidden row has the top of the next shown row and no height.
    EXPECT_EQ(grid.RowTop(1, true), grid.RowTop(3, true));
    EXPECT_EQ(grid.RowHeightBase(1, false), 0);
}

// A data source serving its own rows: heights of 10 + row % 7 that its total does not know of, and a
// failure for every row from 5 on.
class ServedRows : public tbDataSource {
public:
    ServedRows() { Count(false, 8); }
    int RowHeight(int row) override
    {
        if (row >= 5)
            throw OutOfBoundsException(QStringLiteral("no height"));
        return 10 + row % 7;
    }
    bool hasRowHeights() override { return true; }
    bool isGroup(int row) override { return row == 6; }
};

TEST(RowTops, ServedHeightsAndFailingOnes)
{
    FakeClock clock;
    WindowedGrid view;
    ProbeGrid& grid = *view.grid;
    grid.iSetDataSource(std::make_shared<ServedRows>());
    // Rows 5 ... 7 fail: the default height, 1.2 times it for the group row 6.
    EXPECT_EQ(grid.iRowHeight(5), 20);
    EXPECT_EQ(grid.iRowHeight(6), 24);
    const qint64 total = 10 + 11 + 12 + 13 + 14 + 20 + 24 + 20;
    EXPECT_EQ(grid.RowTop(7, true), total - 20);
    // Once the sums reach the last row the data source's total is theirs.
    EXPECT_EQ(grid.RowFromY(total - 1, true), 7);
    EXPECT_EQ(grid.iDataSource->TotalRowsHeight(), total);
}

TEST(RowTops, RowAtItsTopAfterRandomChanges)
{
    FakeClock clock;
    std::mt19937 random(30);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    RowTopGrid rows(std::vector<int>(3000, 20), 7);
    ProbeGrid& grid = *rows.grid;
    tbDataSource& ds = *grid.iDataSource;

    for (int step = 0; step < 60; ++step) {
        // Heights through the engine, hidden rows and removals through the data source as other
        // operations make them, each with the reset they send.
        for (int k = 0; k < 20; ++k)
            grid.iRowHeight(below(ds.Count()), 5 + below(60));
        const int row = below(ds.Count());
        if (step % 3 == 0) {
            ds.RowHiddenAssign(row, !ds.RowHidden(row, false));
            grid.reset_rowtops(row);
        } else if (step % 3 == 1) {
            ds.RemoveRow(row);
            grid.reset_rowtops(row);
        }

        // The plain walk from row 0.
        const int count = ds.Count();
        std::vector<qint64> tops { 7 };
        for (int r = 0; r < count; ++r)
            tops.push_back(tops.back() + (ds.RowHidden(r, false) ? 0 : ds.RowHeight(r)));
        for (int probe = 0; probe < 40; ++probe) {
            const int r = below(count);
            ASSERT_EQ(grid.RowTop(r, true), tops[std::size_t(r)]) << "step " << step << ", row " << r;
            if (tops[std::size_t(r) + 1] == tops[std::size_t(r)])
                continue;
            ASSERT_EQ(grid.RowFromY(grid.RowTop(r, true), false), r) << "step " << step;
            ASSERT_EQ(grid.RowFromY(tops[std::size_t(r) + 1] - 1, false), r) << "step " << step;
        }
        ASSERT_EQ(grid.RowFromY(tops.back(), true), count);
    }
}

} // namespace
