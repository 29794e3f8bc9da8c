// Folders, groups and the row hierarchy: marks, child counts, parent links and depths, expansion in
// both persistence modes, parent cycles, SwapRows.
#include "RowsTestSupport.h"

#include <gtest/gtest.h>

namespace {
// F (row 0) with children A, B, C; B is a folder with children B1, B2; a last row Z after them.
// Row order F A B B1 B2 C Z, IDs 1 2 3 5 6 4 7.
struct Tree : ::testing::Test {
    void SetUp() override { build(ds); }
    static void build(tbDataSource& ds)
    {
        ds.AddRow(); // F
        for (int i = 0; i < 3; ++i)
            ds.AddChildRow(0, QVariantList());
        ds.AddChildRow(2, QVariantList()); // B1
        ds.AddChildRow(2, QVariantList()); // B2
        ds.AddRow(); // Z
    }
    tbDataSource ds;
};
} // namespace

TEST(Hierarchy, OutsideTheRowsNothingIsAFolderOrCounts)
{
    tbDataSource ds;
    for (int row : { -1, 0 }) {
        ds.isFolder(row, true);
        ds.isGroup(row, true);
        ds.GroupSuppressShowHideText(row, true);
        ds.RowDepth(row, 3);
        ds.RowExpanded(row, true);
        ds.RowParent(row, 0);
        EXPECT_FALSE(ds.isFolder(row) || ds.isGroup(row) || ds.GroupSuppressShowHideText(row));
        EXPECT_EQ(ds.ChildCount(row), 0);
        EXPECT_EQ(ds.DeepChildCount(row, false), 0);
        EXPECT_EQ(ds.RowDepth(row), 0);
        EXPECT_EQ(ds.RowParent(row), -1);
        EXPECT_TRUE(ds.RowChildren(row).isEmpty());
        EXPECT_FALSE(ds.RowExpanded(row));
    }
    EXPECT_FALSE(ds.hasFolders());
}

TEST_F(Tree, ChildCountsCountEveryDescendant)
{
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 5, 6, 4, 7 }));
    EXPECT_EQ(ds.ChildCount(0), 3);
    EXPECT_EQ(ds.DeepChildCount(0, false), 5);
    EXPECT_EQ(ds.RowChildren(0), (QList<int> { 1, 2, 5 }));
    EXPECT_EQ(ds.RowChildren(2), (QList<int> { 3, 4 }));
    // Only the given folder's expansion matters.
    EXPECT_EQ(ds.DeepChildCount(0, true), 0);
    ds.ChildrenPersist = true;
    ds.RowExpanded(0, true);
    EXPECT_EQ(ds.DeepChildCount(0, true), 5);

    // Unmarking a folder hides its counts, marking it again brings them back.
    ds.isFolder(2, false);
    EXPECT_EQ(ds.ChildCount(2), 0);
    EXPECT_EQ(ds.DeepChildCount(0, false), 3);
    ds.isFolder(2, true);
    EXPECT_EQ(ds.DeepChildCount(0, false), 5);
}

TEST_F(Tree, CollapsedSubfolderStillCountsWhenItsChildrenPersist)
{
    ds.ChildrenPersist = true;
    ds.RowExpanded(2, false);
    EXPECT_TRUE(ds.RowHidden(3, false));
    EXPECT_EQ(ds.DeepChildCount(0, false), 5);
}

TEST_F(Tree, ParentsAndDepths)
{
    EXPECT_EQ(ds.RowParent(3), 2);
    EXPECT_EQ(ds.RowParent(2), 0);
    EXPECT_EQ(ds.RowParent(0), -1);
    EXPECT_EQ(ds.RowDepth(3), 2);
    // Depths are stored when linked: moving B leaves its children's depths as they were.
    ds.RowParent(2, 3);
    EXPECT_EQ(ds.RowDepth(2), 3);
    EXPECT_EQ(ds.RowDepth(3), 2);
    // Children are found by ID: inserting above moves their indexes.
    ds.InsertRow(0, QString(), -1);
    EXPECT_EQ(ds.RowChildren(1), (QList<int> { 2, 6 }));
}

TEST_F(Tree, ReparentingMovesTheRow)
{
    ds.RowParent(5, 2); // C under B
    EXPECT_EQ(ds.ChildCount(0), 2);
    EXPECT_EQ(ds.ChildCount(2), 3);
    EXPECT_EQ(ds.RowParent(5), 2);
    EXPECT_EQ(ds.RowDepth(5), 2);
}

TEST_F(Tree, ParentMinusOneMakesATopLevelRow)
{
    for (int parent : { -1, 99 }) {
        SCOPED_TRACE(parent);
        ds.RowParent(3, parent); // B1
        EXPECT_EQ(ds.RowParent(3), -1);
        EXPECT_EQ(ds.RowDepth(3), 0);
        EXPECT_EQ(ds.ChildCount(2), 1);
        // No phantom row: the ID 0 is never a folder.
        EXPECT_FALSE(DataSourceTestAccess::maps(ds).hierarchy.dFolderRows.contains(0u));
    }
    // The former parent stays a folder, with an empty child set once its last child leaves.
    ds.RowParent(4, -1);
    EXPECT_TRUE(ds.isFolder(2));
    EXPECT_EQ(ds.ChildCount(2), 0);
    EXPECT_TRUE(ds.RowChildren(2).isEmpty());

    tbDataSource flat;
    addRows(flat, 2);
    flat.RowParent(1, -1);
    EXPECT_FALSE(flat.iHierarchical());
    EXPECT_FALSE(flat.hasFolders());
}

TEST(Hierarchy, GroupRows)
{
    tbDataSource ds;
    addRows(ds, 4, 1);
    ds.isGroup(3, true);
    EXPECT_TRUE(ds.isGroup(3));
    EXPECT_TRUE(ds.isFolder(3));
    EXPECT_EQ(ds.RowDepth(3), -1);
    EXPECT_EQ(ds.CellType(3, 0), Enums::CellTypes::Normal);
    EXPECT_FALSE(ds.iHierarchical());
    ds.AddChildRow(3, QVariantList());
    EXPECT_EQ(ds.RowDepth(4), 0);
    EXPECT_FALSE(ds.iHierarchical());

    ds.isGroup(3, false);
    EXPECT_TRUE(ds.isFolder(3));
    EXPECT_EQ(ds.RowDepth(3), -1);
    EXPECT_TRUE(ds.iHierarchical());

    ds.iHierarchical(false);
    EXPECT_TRUE(ds.iHierarchical());

    ds.GroupSuppressShowHideText(3, false);
    EXPECT_FALSE(ds.GroupSuppressShowHideText(3));
    ds.GroupSuppressShowHideText(3, true);
    EXPECT_TRUE(ds.GroupSuppressShowHideText(3));
}

TEST(Hierarchy, ChildSetListingItsOwnFolderEndsTheCountThere)
{
    tbDataSource ds;
    addRows(ds, 5); // F A B B1 B2
    ds.RowParent(1, 0);
    ds.RowParent(0, 0);
    ds.RowParent(2, 0);
    ds.RowParent(3, 2);
    ds.RowParent(4, 2);
    // F's children are A, F itself and B: the count ends at F, so B's children are not added.
    EXPECT_EQ(ds.ChildCount(0), 3);
    EXPECT_EQ(ds.DeepChildCount(0, false), 3);
}

TEST(Hierarchy, ParentCyclesEnd)
{
    tbDataSource ds;
    ds.ChildrenPersist = true;
    addRows(ds, 4); // A B C D, with A -> B -> C -> A and D under C
    ds.RowParent(1, 0);
    ds.RowParent(2, 1);
    ds.RowParent(0, 2);
    ds.RowParent(3, 2);
    // Each folder of the cycle counts the other rows and its own entry under its parent once.
    EXPECT_EQ(ds.DeepChildCount(0, false), 4);
    EXPECT_EQ(ds.DeepChildCount(2, false), 4);

    ds.RowExpanded(0, true);
    ds.RowExpanded(1, true);
    ds.RowExpanded(2, true);
    ds.RowExpanded(0, true);
    ds.RowHiddenAssign(1, true);
    EXPECT_TRUE(ds.RowHidden(0, false) && ds.RowHidden(2, false) && ds.RowHidden(3, false));
    EXPECT_EQ(ds.TotalRowsHeight(), 0);

    ds.RemoveRow(1);
    EXPECT_TRUE(ds.RowIDs.empty());
    EXPECT_EQ(ds.TotalRowsHeight(), 0);
}

TEST_F(Tree, ExpandingAndCollapsingWithPersistentChildren)
{
    ds.ChildrenPersist = true;
    ds.RowExpanded(0, true);
    ds.RowExpanded(2, true);
    ds.RowExpanded(0, false);
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(ds.RowHidden(row, false)) << row;
    EXPECT_EQ(ds.TotalRowsHeight(), 40);

    // Expanding shows the children, and the grandchildren under expanded sub-folders only.
    ds.RowExpanded(2, false);
    ds.RowExpanded(0, true);
    EXPECT_FALSE(ds.RowHidden(1, false) || ds.RowHidden(2, false) || ds.RowHidden(5, false));
    EXPECT_TRUE(ds.RowHidden(3, false) && ds.RowHidden(4, false));
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
    EXPECT_EQ(rowIDs(ds).size(), 7u);
}

TEST_F(Tree, ExpandingAndCollapsingWithoutPersistentChildrenRemovesThem)
{
    for (bool expanded : { true, false }) {
        SCOPED_TRACE(expanded);
        tbDataSource other;
        build(other);
        other.RowExpanded(0, expanded);
        EXPECT_EQ(rowIDs(other), (std::vector<quint32> { 1, 7 }));
        EXPECT_EQ(other.RowExpanded(0), expanded);
        EXPECT_EQ(other.ChildCount(0), 0);
        EXPECT_EQ(other.TotalRowsHeight(), 40);
    }
    // A row without children stores its state all the same.
    ds.RowExpanded(6, true);
    EXPECT_TRUE(ds.RowExpanded(6));
}

TEST(Hierarchy, CollapseSelectedRowsCollapsesEachSelectedExpandedFolderFromTheBottomUp)
{
    tbDataSource ds;
    ds.CollapseSelectedRows();

    // F with child A, then G with child G1; both expanded and selected. Collapsing F first would move
    // G up before its turn.
    addRows(ds, 2); // F G
    ds.AddChildRow(0, QVariantList()); // A
    ds.AddChildRow(2, QVariantList()); // G1
    auto& expanded = DataSourceTestAccess::maps(ds).hierarchy.dRowsExpanded;
    expanded[1] = expanded[2] = true;
    ds.Selected(0, true);
    ds.Selected(2, true);
    ds.CollapseSelectedRows();
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2 }));
    EXPECT_FALSE(ds.RowExpanded(0) || ds.RowExpanded(1));
}

TEST(Hierarchy, SwapRowsGivesAnIDFirst)
{
    tbDataSource ds;
    ds.Count(true, 3);
    ds.RowTag(2, 9);
    ds.SwapRows(0, 2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 0, 2 }));
    EXPECT_EQ(ds.RowTag(0), QVariant(9));
    EXPECT_THROW(ds.SwapRows(0, 3), OutOfBoundsException);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 0, 2 }));
}
