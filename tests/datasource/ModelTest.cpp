// The model core: defaults, the stored and the virtual row count, the default height and the running
// total, deleting rows, row IDs and cell keys.
#include "DataSourceTestSupport.h"
#include "ListColumn.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Rows whose heights and hidden marks come from the test, through the virtual operations that the
// model consults: the model must use them, not its own maps.
class HeightsByRow : public tbDataSource {
public:
    int RowHeight(int row) override { return heights.value(row, DefaultRowHeight()); }
    bool RowHidden(int row, bool) override { return hidden.contains(row); }
    bool hasRowHeights() override { return !heights.isEmpty(); }
    bool hasHiddenRows() override { return !hidden.isEmpty(); }
    void RemoveRow(int row) override
    {
        removed << row;
        RowIDs.remove(row);
    }

    QMap<int, int> heights;
    QSet<int> hidden;
    QList<int> removed;
};

struct Counting : ::testing::Test {
    void bind(tbDataSource& ds)
    {
        view = std::make_unique<RecordingView>(QStringLiteral("v"), log, &ds);
        ds.AddHost(view.get());
    }
    QStringList log;
    std::unique_ptr<RecordingView> view;
};
} // namespace

TEST(Model, NewDataSource)
{
    tbDataSource ds;
    EXPECT_EQ(ds.Count(), 0);
    EXPECT_EQ(ds.DefaultRowHeight(), 20);
    EXPECT_EQ(ds.TotalRowsHeight(), 0);
    EXPECT_EQ(ds.CurrentParent, -1);
    EXPECT_EQ(ds.LastIndex, 0);
    EXPECT_FALSE(ds.FocusedCell.has_value());
    EXPECT_FALSE(ds.AutomaticCheckboxes);
    EXPECT_FALSE(ds.ChildrenPersist);
    EXPECT_EQ(ds.ColumnCount(), 0);
    EXPECT_FALSE(ds.hasFolders() || ds.hasHiddenRows() || ds.hasRowHeights());
    EXPECT_EQ(DataSourceTestAccess::GetUniqueRowID(ds), 1u);
}

TEST_F(Counting, AllocatingStoresRowsWithoutIDs)
{
    tbDataSource ds;
    bind(ds);
    ds.Count(true, 3);
    EXPECT_EQ(ds.RowIDs.ids(), (std::vector<quint32> { 0, 0, 0 }));
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_EQ(ds.TotalRowsHeight(), 60);
    EXPECT_EQ(log, QStringList { QStringLiteral("v:CountChanged") });
    EXPECT_EQ(ds.RowID(1), 1u);
    EXPECT_EQ(ds.RowIDs.ids(), (std::vector<quint32> { 0, 1, 0 }));
    // The count it already has resets the total and notifies again.
    ds.Count(true, 3);
    EXPECT_EQ(log.size(), 2);
}

TEST_F(Counting, VirtualCount)
{
    tbDataSource ds;
    bind(ds);
    ds.Count(false, 5);
    EXPECT_TRUE(ds.RowIDs.empty());
    EXPECT_EQ(ds.Count(), 5);
    EXPECT_EQ(ds.TotalRowsHeight(), 100);
    ds.Count(false, 5);
    EXPECT_EQ(log.size(), 1);
    // Allocating grows the stored slots, but the virtual count stays the answer.
    ds.Count(true, 10);
    EXPECT_EQ(ds.RowIDs.size(), 10);
    EXPECT_EQ(ds.Count(), 5);
}

// Switching to a virtual count drops the stored rows with every record of theirs: hidden marks,
// heights, values, identifiers.
TEST_F(Counting, AVirtualCountDropsTheStoredRowsAndTheirRecords)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.Count(true, 3);
    ds.RowHiddenAssign(0, true);
    ds.RowHeight(1, 45);
    ds.CellValueAssign(2, 0, 7);
    ds.RowIdentifier(2, QStringLiteral("two"));
    bind(ds);

    ds.Count(false, 0);
    EXPECT_EQ(ds.Count(), 0);
    EXPECT_EQ(ds.TotalRowsHeight(), 0);
    EXPECT_FALSE(ds.hasHiddenRows() || ds.hasRowHeights());
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dCellVals.empty());
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dRowIdentifiers.empty());
    ds.Count(false, 4);
    EXPECT_EQ(ds.TotalRowsHeight(), 80);
    EXPECT_EQ(log, (QStringList { "v:CountChanged", "v:CountChanged" }));
}

TEST(Model, NegativeCountsAreIgnored)
{
    tbDataSource ds;
    ds.Count(true, 2);
    ds.Count(true, -3);
    ds.Count(false, -3);
    EXPECT_EQ(ds.Count(), 2);
    EXPECT_EQ(DataSourceTestAccess::mcount(ds), -1);
}

TEST(Model, ShrinkingRemovesRowsFromTheEnd)
{
    HeightsByRow ds;
    ds.Count(true, 5);
    ds.Count(true, 2);
    EXPECT_EQ(ds.removed, (QList<int> { 4, 3, 2 }));
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
}

// Under a virtual count a removal keeps its slot; shrinking the allocated slots must still end.
TEST(Model, ShrinkingEndsWhenRemovalKeepsTheSlot)
{
    struct KeepsSlots : tbDataSource {
        void RemoveRow(int) override { }
    } ds;
    ds.Count(false, 5);
    ds.Count(true, 10);
    ds.Count(true, 3);
    EXPECT_EQ(ds.RowIDs.size(), 3);
    EXPECT_EQ(ds.Count(), 5);
}

// The total stays the sum of the shown rows' heights when rows with heights of their own or hidden
// rows are there: appended slots add the default height to it.
TEST(Model, AllocatingKeepsTheTotalOfRowsWithOwnHeights)
{
    HeightsByRow ds;
    ds.Count(true, 3);
    ds.heights[1] = 40;
    ds.hidden.insert(2);
    ds.DefaultRowHeight(20); // recomputes: 20 + 40, row 2 hidden
    ASSERT_EQ(ds.TotalRowsHeight(), 60);
    ds.Count(true, 5);
    EXPECT_EQ(ds.TotalRowsHeight(), 100);
}

TEST(Model, DefaultRowHeight)
{
    HeightsByRow ds;
    ds.DefaultRowHeight(0);
    EXPECT_EQ(ds.DefaultRowHeight(), 22);
    ds.Count(true, 3);
    ds.heights[1] = 40;
    ds.DefaultRowHeight(25);
    EXPECT_EQ(ds.TotalRowsHeight(), 90);
    // A hidden row takes no room, also after the default height changes.
    ds.hidden.insert(0);
    ds.DefaultRowHeight(30);
    EXPECT_EQ(ds.TotalRowsHeight(), 70);
    // Without stored rows the total is the count times the height.
    tbDataSource virtualSource;
    virtualSource.Count(false, 7);
    virtualSource.DefaultRowHeight(10);
    EXPECT_EQ(virtualSource.TotalRowsHeight(), 70);
}

TEST(Model, VirtualTotalFromTheDefaultHeight)
{
    tbDataSource ds;
    ds.Count(false, 1000);
    ds.TotalRowsHeight(0);
    EXPECT_EQ(ds.TotalRowsHeight(), 20000);
    DataSourceTestAccess::maps(ds).heights.dRowsHidden.insert(42);
    EXPECT_EQ(ds.TotalRowsHeight(), 19980);
}

TEST(Model, DeleteAllRowsKeepsColumnsAndTheIDCounter)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    ds.Count(true, 2);
    ds.RowID(0);
    ds.RowID(1);
    ds.RowIdentifier(0, QStringLiteral("first"));
    ds.CurrentParent = 1;
    DataSourceTestAccess::maps(ds).hierarchy.dFolderRows.insert(1);
    ds.DeleteAllRows();
    EXPECT_EQ(ds.Count(), 0);
    EXPECT_EQ(ds.TotalRowsHeight(), 0);
    EXPECT_EQ(ds.ColumnCount(), 1);
    EXPECT_EQ(ds.CurrentParent, -1);
    EXPECT_FALSE(ds.hasFolders());
    // The rows' identifiers go with them.
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dRowIdentifiers.empty());
    ds.Count(true, 1);
    EXPECT_EQ(ds.RowID(0), 3u);
}

TEST(Model, CellKeys)
{
    tbDataSource ds;
    ds.Count(true, 2);
    EXPECT_EQ(ds.CellKey(0, 0), 0u); // no columns
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("B"));
    ds.AddColumn(QStringLiteral("C"));
    EXPECT_EQ(ds.CellKey(-1, 0), 0u);
    EXPECT_EQ(ds.CellKey(2, 0), 0u);
    EXPECT_EQ(ds.CellKey(0, 3), 0u);
    EXPECT_EQ(ds.CellKey(1, 2), 1u + 3ull * 4294967296ull); // row 1 gets ID 1 now
    EXPECT_EQ(DataSourceTestAccess::Make_cellKey(ds, 5, 2), 12884901893ull);
    EXPECT_EQ(DataSourceTestAccess::Make_cellKey(ds, 5, 3), ~0ull);
    EXPECT_EQ(DataSourceTestAccess::Make_cellKey(ds, 5, quint32(-1)), ~0ull);
}

// The removal marker is never handed out: reaching it rolls the counter over, and from then on each
// new ID is the next one that no stored row holds.
TEST(Model, RowIDsRollOverPastTheMarker)
{
    tbDataSource ds;
    ds.Count(true, 3);
    ds.RowID(0);
    ds.RowID(1); // IDs 1 and 2 in use
    DataSourceTestAccess::LastID(ds) = 0xFFFFFFFDu;
    EXPECT_EQ(ds.RowID(2), 0xFFFFFFFEu);
    EXPECT_FALSE(DataSourceTestAccess::IDsRolledOver(ds));
    EXPECT_EQ(DataSourceTestAccess::GetUniqueRowID(ds), 3u);
    EXPECT_TRUE(DataSourceTestAccess::IDsRolledOver(ds));
    EXPECT_EQ(DataSourceTestAccess::GetUniqueRowID(ds), 4u);
}
