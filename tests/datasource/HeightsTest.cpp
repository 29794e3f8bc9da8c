// Hidden rows, row heights and the running total of the shown rows' heights.
#include "RowsTestSupport.h"

#include <gtest/gtest.h>

TEST(Heights, HidingAndShowingMoveTheTotalByTheRowsHeight)
{
    tbDataSource ds;
    addRows(ds, 3);
    ds.RowHeight(1, 30);
    // Rows default to a height of 20, so the total is 20 + 30 + 20 = 70.
    ASSERT_EQ(ds.TotalRowsHeight(), 70);
    ds.RowHiddenAssign(1, true);
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    // Hiding a hidden row again must not take its 30 off the total a second time.
    ds.RowHiddenAssign(1, true);
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    // A hidden row keeps its height; a new one counts when it shows.
    EXPECT_EQ(ds.RowHeight(1), 30);
    ds.RowHeight(1, 40);
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    ds.RowHiddenAssign(1, false);
    EXPECT_EQ(ds.TotalRowsHeight(), 80);
    ds.RowHiddenAssign(1, false);
    EXPECT_EQ(ds.TotalRowsHeight(), 80);

    // -1 and the default height both remove the row's own height.
    ds.RowHeight(1, -1);
    // Row 1 falls back from 40 to the default 20, so 80 becomes 60.
    EXPECT_EQ(ds.TotalRowsHeight(), 60);
    EXPECT_FALSE(ds.hasRowHeights());
    ds.RowHeight(2, 40);
    ds.RowHeight(2, 20);
    EXPECT_EQ(ds.TotalRowsHeight(), 60);
    EXPECT_FALSE(ds.hasRowHeights());
}

TEST(Heights, OutsideTheRowsReadDefaultsAndIgnoreAssignments)
{
    tbDataSource ds;
    addRows(ds, 2);
    // The rows are 0 and 1, so these are the nearest indexes outside either end.
    for (int row : { -1, 2 }) {
        ds.RowHiddenAssign(row, true);
        ds.RowHeight(row, 50);
        EXPECT_FALSE(ds.RowHidden(row, false));
        EXPECT_EQ(ds.RowHeight(row), 20);
    }
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    EXPECT_FALSE(ds.hasHiddenRows() || ds.hasRowHeights());
}

TEST(Heights, HidingAFolderHidesItsDescendantsShowingItShowsItAlone)
{
    tbDataSource ds;
    addRows(ds, 2);
    ds.AddChildRow(0, QVariantList());
    ds.AddChildRow(1, QVariantList());
    ds.RowHiddenAssign(0, true);
    EXPECT_TRUE(ds.RowHidden(1, false) && ds.RowHidden(2, false));
    // The folder is row 0, its child row 1 and its grandchild row 2; only the other top-level row,
    // pushed down to row 3, still counts.
    EXPECT_EQ(ds.TotalRowsHeight(), 20);
    ds.RowHiddenAssign(0, false);
    EXPECT_TRUE(ds.RowHidden(1, false) && ds.RowHidden(2, false));
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
}

TEST(Heights, RowsHiddenForADragReadAsShownOnlyWhenAsked)
{
    tbDataSource ds;
    addRows(ds, 3);
    ds.RowHiddenAssign(1, true);
    ds.RowHiddenAssign(2, true);
    // The set holds row IDs, not indexes: ID 2 belongs to row 1, so row 2 stays hidden in both
    // readings.
    DataSourceTestAccess::RowsHiddenForDrag(ds) = { 2 };
    EXPECT_TRUE(ds.RowHidden(1, false));
    EXPECT_FALSE(ds.RowHidden(1, true));
    EXPECT_TRUE(ds.RowHidden(2, false));
    EXPECT_TRUE(ds.RowHidden(2, true));
}

TEST(Heights, VirtualCountComputesItsTotal)
{
    tbDataSource ds;
    ds.Count(false, 1000);
    ds.TotalRowsHeight(0);
    EXPECT_EQ(ds.TotalRowsHeight(), 20000);
    // No rows are stored under a virtual count, so the hidden mark is ignored and the total stays
    // 1000 * 20.
    ds.RowHiddenAssign(3, true);
    EXPECT_EQ(ds.TotalRowsHeight(), 20000);
}

TEST(Heights, UnhideAllRowsShowsEveryRowAndNotifiesOnce)
{
    tbDataSource ds;
    QStringList log;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    // The views are told even when there was no row to show.
    ds.UnhideAllRows();
    EXPECT_EQ(log, QStringList { QStringLiteral("v:CountChanged") });

    ds.ChildrenPersist = true;
    addRows(ds, 2);
    ds.AddChildRow(0, QVariantList()); // hidden under a collapsed folder
    ds.RowHeight(2, 33);
    ds.RowHiddenAssign(2, true);
    log.clear();
    ds.UnhideAllRows();
    EXPECT_FALSE(ds.hasHiddenRows());
    EXPECT_FALSE(ds.RowExpanded(0));
    // The folder and its child count 20 each and the last row 33. The child now shows although its
    // folder stays collapsed.
    EXPECT_EQ(ds.TotalRowsHeight(), 73);
    EXPECT_EQ(log, QStringList { QStringLiteral("v:CountChanged") });
}

TEST(Heights, RowHeightDropsTheCellHeightsItCovers)
{
    tbDataSource ds;
    addRows(ds, 2, 3);
    ds.CellHeight(0, 0, 25);
    ds.CellHeight(0, 1, 50);
    // A row height of 30 covers the cell height 25, which is dropped, but not 50, which stays.
    ds.RowHeight(0, 30);
    EXPECT_FALSE(ds.CellHasHeight(0, 0));
    EXPECT_TRUE(ds.CellHasHeight(0, 1));
    EXPECT_EQ(ds.CellHeight(0, 1), 50);
}
