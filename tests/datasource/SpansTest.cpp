// Cell spans and cell heights: column spans with their column default, row spans, own cell heights
// against the row heights, the marks of rows with such cells and the lists of cells that carry them.
#include "DataSourceTestSupport.h"
#include "ListColumn.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
struct Spans : ::testing::Test {
    void make(int rows, int columns)
    {
        ds.ColumnCount(columns);
        ds.Count(true, rows);
    }
    tbDataSource ds;
};

QList<Pair> sorted(QList<Pair> pairs)
{
    std::sort(pairs.begin(), pairs.end(),
        [](const Pair& a, const Pair& b) { return std::pair(a.Left, a.Right) < std::pair(b.Left, b.Right); });
    return pairs;
}
} // namespace

TEST_F(Spans, ColumnSpansFallBackToTheColumnDefault)
{
    make(10, 2);
    EXPECT_EQ(ds.ColumnSpan(3, 1), 1);
    ds.Column(1)->DefaultColumnSpan = 3;
    EXPECT_EQ(ds.ColumnSpan(3, 1), 3);
    ds.ColumnSpan(3, 1, 2);
    EXPECT_EQ(ds.ColumnSpan(3, 1), 2);
    EXPECT_EQ(ds.ColumnSpan(4, 1), 3);
    ds.ColumnSpan(3, 1, 1);
    EXPECT_EQ(ds.ColumnSpan(3, 1), 3);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).heights.dColumnSpans.empty());
    // A row past the last has no span of its own; the column still has its default.
    EXPECT_EQ(ds.ColumnSpan(50, 1), 3);
    EXPECT_EQ(ds.RowSpan(50, 1), 1);
}

TEST_F(Spans, AnswersOutsideTheTable)
{
    ds.ColumnCount(1);
    ds.Column(0)->DefaultColumnSpan = 4;
    // No stored rows.
    EXPECT_EQ(ds.ColumnSpan(0, 0), 1);
    EXPECT_EQ(ds.RowSpan(0, 0), 1);
    make(2, 1);
    for (auto [row, column] : { std::pair { -1, 0 }, { 0, -1 }, { 0, 1 } })
        EXPECT_EQ(ds.ColumnSpan(row, column), 1) << row << "," << column;
    for (auto [row, column] : { std::pair { -1, 0 }, { 2, 0 }, { 0, 1 } })
        EXPECT_EQ(ds.RowSpan(row, column), 1) << row << "," << column;
    // Writes outside the table are dropped.
    for (auto [row, column] : { std::pair { -1, 0 }, { 2, 0 }, { 0, -1 }, { 0, 1 } }) {
        ds.ColumnSpan(row, column, 3);
        ds.RowSpan(row, column, 3);
        ds.CellHeight(row, column, 300);
    }
    EXPECT_FALSE(ds.hasCellHeights());
    EXPECT_TRUE(ds.CellsWithColumnSpan().size() == 2); // the column default's two cells only
    EXPECT_FALSE(ds.CellHasHeight(-1, 0) || ds.CellHasHeight(0, 1));
}

TEST_F(Spans, RowSpansMarkTheirRow)
{
    make(3, 2);
    ds.RowSpan(1, 1, 2);
    EXPECT_EQ(ds.RowSpan(1, 1), 2);
    EXPECT_TRUE(ds.RowHasCellHeight(1));
    EXPECT_TRUE(ds.CellHasHeight(1, 1));
    EXPECT_TRUE(ds.hasCellHeights());
    ds.RowSpan(1, 1, 1);
    EXPECT_EQ(ds.RowSpan(1, 1), 1);
    EXPECT_FALSE(ds.CellHasHeight(1, 1));
    EXPECT_FALSE(ds.hasCellHeights());
    // The mark stays with the row.
    EXPECT_TRUE(ds.RowHasCellHeight(1));
    EXPECT_FALSE(ds.RowHasCellHeight(0));
    EXPECT_FALSE(ds.RowHasCellHeight(-1));
    EXPECT_FALSE(ds.RowHasCellHeight(3));
}

TEST_F(Spans, CellsWithColumnSpanEndWithTheColumnDefaults)
{
    make(3, 3);
    ds.ColumnSpan(1, 0, 2);
    ds.Column(2)->DefaultColumnSpan = 2;
    EXPECT_EQ(ds.CellsWithColumnSpan(), QList<Pair>({ { 1, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 } }));
}

TEST_F(Spans, OwnHeightsAreKeptOnlyAboveTheRowsHeight)
{
    make(2, 2);
    EXPECT_EQ(ds.CellHeight(0, 0), 20);
    ds.CellHeight(0, 0, 20);
    EXPECT_FALSE(ds.CellHasHeight(0, 0));
    EXPECT_FALSE(ds.RowHasCellHeight(0));
    ds.CellHeight(0, 0, 21);
    EXPECT_EQ(ds.CellHeight(0, 0), 21);
    EXPECT_TRUE(ds.CellHasHeight(0, 0));
    EXPECT_TRUE(ds.RowHasCellHeight(0));
    EXPECT_TRUE(ds.hasCellHeights());
    ds.CellHeight(0, 0, 5);
    EXPECT_EQ(ds.CellHeight(0, 0), 20);
    EXPECT_FALSE(ds.CellHasHeight(0, 0));
    EXPECT_FALSE(ds.hasCellHeights());
    EXPECT_TRUE(ds.RowHasCellHeight(0));
}

TEST_F(Spans, HeightsAgainstRowHeights)
{
    make(7, 2);
    ds.RowHeight(4, 20);
    ds.RowHeight(5, 30);
    ds.RowHeight(6, 40);
    ds.CellHeight(5, 0, 35);
    EXPECT_EQ(ds.CellHeight(5, 0), 35);
    // A row span sums the rows it covers, over any own height; rows past the end
    // count the default.
    ds.RowSpan(4, 0, 3);
    EXPECT_EQ(ds.CellHeight(4, 0), 90);
    ds.RowSpan(4, 0, 4);
    EXPECT_EQ(ds.CellHeight(4, 0), 90 + ds.DefaultRowHeight());
    ds.RowSpan(5, 0, 1000);
    EXPECT_EQ(ds.CellHeight(5, 0), 70 + 998 * ds.DefaultRowHeight());
    // Hidden rows count too.
    ds.RowHiddenAssign(5, true);
    EXPECT_EQ(ds.CellHeight(4, 0), 90 + ds.DefaultRowHeight());
    // Outside the table: the row's height for a bad column, the default for a bad
    // row.
    EXPECT_EQ(ds.CellHeight(6, 2), 40);
    EXPECT_EQ(ds.CellHeight(6, -1), 40);
    EXPECT_EQ(ds.CellHeight(7, 0), ds.DefaultRowHeight());
    EXPECT_EQ(ds.CellHeight(-1, 0), ds.DefaultRowHeight());
}

TEST_F(Spans, CellsWithHeightsListsBothKinds)
{
    make(3, 2);
    ds.CellHeight(0, 1, 50);
    ds.RowSpan(2, 0, 2);
    ds.CellHeight(2, 0, 60);
    ds.RowSpan(0, 1, 3);
    const QList<Pair> cells = ds.CellsWithHeights();
    ASSERT_EQ(cells.size(), 4);
    // Own heights first, then row spans; each group in the map's order.
    EXPECT_EQ(sorted(cells.mid(0, 2)), QList<Pair>({ { 0, 1 }, { 2, 0 } }));
    EXPECT_EQ(sorted(cells.mid(2, 2)), QList<Pair>({ { 0, 1 }, { 2, 0 } }));
    EXPECT_EQ(ds.CellHeight(0, 1), 60);
}

// A removed row's spans go with it; a removed column's stay under its ID, which no column takes again.
TEST_F(Spans, KeysOfRemovedColumnsAreStillListed)
{
    make(3, 2);
    ds.ColumnSpan(2, 1, 2);
    ds.RowSpan(2, 1, 2);
    ds.RemoveRow(2);
    EXPECT_TRUE(ds.CellsWithColumnSpan().isEmpty());
    EXPECT_TRUE(ds.CellsWithHeights().isEmpty());
    ds.ColumnSpan(0, 1, 2);
    ds.RemoveColumn(1);
    EXPECT_EQ(ds.CellsWithColumnSpan(), QList<Pair>({ { 0, 0 } }));
}
