// Selectability and selection of rows and cells, and when the views hear of it.
#include "ListColumn.h"
#include "RowsTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace {
// Fixture of six rows by three columns with one recording view. Members are destroyed in reverse
// order, so the view goes before the source it points to, and both go before the log the view
// writes to.
struct Selection : ::testing::Test {
    void SetUp() override
    {
        addRows(ds, 6, 3);
        ds.AddHost(&view);
        // Emptied after the rows are filled and the view is attached, so that a test counts only
        // what its own calls cause.
        log.clear();
    }
    // Counts every entry in the log, whatever its kind, so an expected 0 means the view logged
    // nothing at all.
    int notifications() const { return int(log.size()); }

    QStringList log;
    tbDataSource ds;
    RecordingView view { QStringLiteral("v"), log, &ds };
};
} // namespace

TEST_F(Selection, NotifiesOnlyWhereTheSelectionMayChange)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        int notified;
    };
    // The steps run in order on one source, and each builds on the state the earlier ones left.
    // Row 2 is unselectable by the time the ranges come, so SelectRows(5, 0) selects 0, 1, 3, 4
    // and 5 with a single notification, and the later ranges find nothing new to select.
    // Deselecting an unselected row still notifies, while deselecting an unselected cell does not.
    const Step steps[] = {
        { "select a row", [&] { ds.Selected(1, true); }, 1 },
        { "select it again", [&] { ds.Selected(1, true); }, 0 },
        { "deselect it", [&] { ds.Selected(1, false); }, 1 },
        { "deselect a row that is not selected", [&] { ds.Selected(1, false); }, 1 },
        { "select a cell", [&] { ds.Selected(1, 2, true); }, 1 },
        { "select it again", [&] { ds.Selected(1, 2, true); }, 0 },
        { "deselect it", [&] { ds.Selected(1, 2, false); }, 1 },
        { "deselect a cell that is not selected", [&] { ds.Selected(1, 2, false); }, 0 },
        { "make a row unselectable", [&] { ds.Selectable(2, false); }, 0 },
        { "select an unselectable row", [&] { ds.Selected(2, true); }, 0 },
        { "make a cell unselectable", [&] { ds.Selectable(2, 1, false); }, 0 },
        { "select an unselectable cell", [&] { ds.Selected(2, 1, true); }, 0 },
        { "row out of range", [&] { ds.Selected(6, true); }, 0 },
        { "row -1 deselected", [&] { ds.Selected(-1, false); }, 0 },
        { "column out of range", [&] { ds.Selected(0, 3, true); }, 0 },
        { "cell deselected out of range", [&] { ds.Selected(0, 3, false); }, 0 },
        { "select a range of rows, given backwards", [&] { ds.SelectRows(5, 0); }, 1 },
        { "select it again", [&] { ds.SelectRows(0, 5); }, 0 },
        { "a range reaching past the rows", [&] { ds.SelectRows(-3, 10); }, 0 },
        { "a range outside the rows", [&] { ds.SelectRows(6, 9); }, 0 },
    };
    for (const Step& step : steps) {
        // Only the log is reset between steps; the selection carries over.
        log.clear();
        step.act();
        EXPECT_EQ(notifications(), step.notified) << step.name;
    }
}

TEST_F(Selection, OutOfRangeAnswers)
{
    // The nearest indexes on either side of rows 0 to 5. Out of range reads as selectable but not
    // selected, for rows and cells alike.
    for (int row : { -1, 6 }) {
        EXPECT_TRUE(ds.Selectable(row));
        EXPECT_TRUE(ds.Selectable(row, 0));
        EXPECT_FALSE(ds.Selected(row));
        EXPECT_FALSE(ds.Selected(row, 0));
    }
    EXPECT_TRUE(ds.Selectable(0, 3));
    EXPECT_FALSE(ds.Selected(0, -1));
    // Writes outside the table must leave no record behind, which the return values could not
    // show, so the maps themselves are checked.
    ds.Selectable(-1, false);
    ds.Selectable(0, 3, false);
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).selection.dSelectableRows.empty());
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).selection.dSelectableCells.empty());
}

TEST_F(Selection, HiddenRowsReadUnselectedWhileHidden)
{
    ds.Selected(2, true);
    ds.Selected(2, 1, true);
    ds.RowHiddenAssign(2, true);
    EXPECT_FALSE(ds.Selected(2));
    EXPECT_FALSE(ds.Selected(2, 1));
    EXPECT_FALSE(ds.Selectable(2));
    EXPECT_FALSE(ds.Selectable(2, 1));
    EXPECT_TRUE(ds.SelectedRows(false).isEmpty());
    EXPECT_TRUE(ds.SelectedCells().isEmpty());
    // Hiding masks the selection without erasing it: the row still counts here although the lists
    // above are empty. The selected cell adds nothing to the count.
    EXPECT_EQ(ds.SelectionCount(), 1);
    ds.Selected(3, true);
    ds.Selected(3, true);
    ds.RowHiddenAssign(3, true);
    // Row 3 was selected before it was hidden; selecting it again while hidden must stay silent.
    log.clear();
    ds.Selected(3, true);
    EXPECT_TRUE(log.isEmpty());

    // Showing the row again brings back both its own selection and that of its cell, with no new
    // call to select them.
    ds.RowHiddenAssign(2, false);
    EXPECT_TRUE(ds.Selected(2));
    EXPECT_TRUE(ds.Selected(2, 1));
    // A hidden row can be deselected.
    ds.Selected(3, false);
    EXPECT_EQ(ds.SelectedRows(false), QList<int> { 2 });
}

TEST_F(Selection, HiddenColumnsCellsAreLeftOut)
{
    ds.Selected(1, 1, true);
    // Set directly on the column, so the source has to look at the flag whenever it is asked about
    // a cell.
    ds.Column(1)->Hidden = true;
    EXPECT_FALSE(ds.Selectable(1, 1));
    EXPECT_FALSE(ds.Selected(1, 1));
    EXPECT_TRUE(ds.SelectedCells().isEmpty());
    ds.Selected(1, 1, false);
    EXPECT_EQ(ds.SelectionCount(), 0);
}

TEST_F(Selection, GroupRows)
{
    ds.isGroup(4, true);
    log.clear();
    ds.Selected(4, true);
    EXPECT_FALSE(ds.Selected(4));
    EXPECT_EQ(notifications(), 1); // taken as a deselection
    EXPECT_TRUE(ds.Selectable(4));
    // For a group row, an explicit true turns the answer from selectable to unselectable.
    // Selecting the row is then ignored silently, where before it notified as a deselection.
    ds.Selectable(4, true);
    EXPECT_FALSE(ds.Selectable(4));
    log.clear();
    ds.Selected(4, true);
    EXPECT_TRUE(log.isEmpty());
    // Cells of a group row are selectable like any other.
    EXPECT_TRUE(ds.Selectable(4, 0));
}

TEST_F(Selection, RowAndCellSelectabilityAreIndependent)
{
    ds.Selectable(1, false);
    EXPECT_TRUE(ds.Selectable(1, 0));
    // Row and cell selection are kept apart as well: the cell can be selected in an unselectable
    // row, and the row itself stays unselected.
    ds.Selected(1, 0, true);
    EXPECT_TRUE(ds.Selected(1, 0));
    EXPECT_FALSE(ds.Selected(1));
    ds.Selectable(1, true);
    EXPECT_TRUE(ds.Selectable(1));
}

TEST_F(Selection, SelectedRowsWithDescendants)
{
    // A folder at 5 whose descendants are 6, 7 and 8, of which 7 is selected too.
    ds.AddChildRow(5, QVariantList());
    // Row 6 is itself a child of 5, so row 7 is a grandchild; the list must go down more than one
    // level.
    ds.AddChildRow(6, QVariantList());
    ds.AddChildRow(5, QVariantList());
    ds.Selected(7, true);
    ds.Selected(5, true);
    ds.Selected(0, true);
    EXPECT_EQ(ds.SelectedRows(false), (QList<int> { 0, 5, 7 }));
    // Row 7 qualifies twice, as a selected row and as a descendant of 5, but is listed once.
    EXPECT_EQ(ds.SelectedRows(true), (QList<int> { 0, 5, 6, 7, 8 }));
    // Hidden descendants are listed with their folder all the same.
    ds.ChildrenPersist = true;
    // Collapsing 5 drops row 7 from the plain list, yet the descendants stay in the table and can
    // still be listed through their folder.
    ds.RowExpanded(5, false);
    EXPECT_EQ(ds.SelectedRows(false), (QList<int> { 0, 5 }));
    EXPECT_EQ(ds.SelectedRows(true), (QList<int> { 0, 5, 6, 7, 8 }));
}

TEST_F(Selection, ListsLeaveOutWhatNoRowOrColumnHolds)
{
    // Selected out of order on purpose: the list comes back in row order, not in the order of
    // selection.
    for (int row : { 5, 1, 0, 2 })
        ds.Selected(row, true);
    ds.Selected(3, 0, true);
    ds.Selected(3, 1, true);
    ds.Selected(1, 1, true);
    EXPECT_EQ(ds.SelectionCount(), 4);
    EXPECT_EQ(ds.SelectedRows(false), (QList<int> { 0, 1, 2, 5 }));

    // Orders the cells by row, then column, so that the comparisons do not depend on the order in
    // which SelectedCells returns them.
    const auto sorted = [](QList<Pair> cells) {
        std::sort(cells.begin(), cells.end(), [](const Pair& a, const Pair& b) {
            return std::tie(a.Left, a.Right) < std::tie(b.Left, b.Right);
        });
        return cells;
    };
    EXPECT_EQ(sorted(ds.SelectedCells()), (QList<Pair> { { 1, 1 }, { 3, 0 }, { 3, 1 } }));

    // Row 2 taken out of the row order goes with its selection.
    DataSourceTestAccess::PickedUpRows(ds) = { 3 };
    // The picked-up entry 3 is a row ID, which belongs to row 2. Once it is gone the rows below
    // move up: selected row 5 becomes 4, and the cells of row 3 become cells of row 2.
    ds.RemovePickedUpRows();
    EXPECT_EQ(ds.SelectedRows(false), (QList<int> { 0, 1, 4 }));
    EXPECT_EQ(ds.SelectionCount(), 3);

    // A cell whose column is gone is no cell of column 0.
    DataSourceTestAccess::maps(ds).selection.dSelectedCells.insert(quint64(1) | (quint64(99) << 32));
    // The key inserted above holds row ID 1 in its low 32 bits and 99 in its high ones. No column
    // matches 99, so row 0 gains no cell in the list.
    EXPECT_EQ(sorted(ds.SelectedCells()), (QList<Pair> { { 1, 1 }, { 2, 0 }, { 2, 1 } }));
}

TEST_F(Selection, SelectionFollowsItsRows)
{
    ds.Selected(2, true);
    ds.Selected(2, 2, true);
    // The selected row moves from 2 to 3 here, and the swap then takes it to 5. Its selected cell
    // has to travel with it.
    ds.InsertRow(0, QString(), -1);
    ds.SwapRows(3, 5);
    EXPECT_EQ(ds.SelectedRows(false), QList<int> { 5 });
    EXPECT_TRUE(ds.Selected(5, 2));
    ds.RemoveRow(5);
    // Removing the row must take its selection along, or the count would still include a row that
    // no longer exists.
    EXPECT_EQ(ds.SelectionCount(), 0);
}

// A range selects what Selected(row, True) would select row by row: no unselectable, hidden or group row.
TEST_F(Selection, ARangeLeavesOutWhatCannotBeSelected)
{
    ds.Selectable(1, false);
    ds.RowHiddenAssign(2, true);
    ds.isGroup(3, true);
    // Lies outside the range selected below, to show that SelectRows adds to the selection and
    // does not replace it.
    ds.Selected(5, true);
    log.clear();
    ds.SelectRows(0, 4);
    EXPECT_EQ(ds.SelectedRows(false), (QList<int> { 0, 4, 5 }));
    EXPECT_EQ(notifications(), 1);
    // A hidden row reads as unselected in any case, so only showing it again proves that the range
    // really passed it over.
    ds.RowHiddenAssign(2, false);
    EXPECT_FALSE(ds.Selected(2));
}
