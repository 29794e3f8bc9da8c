// The row members: adding rows in their several forms, group rows, the hierarchy, and rows outside the
// table.
#include "ControlFixture.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {

using T = Tabulon;

using RowGrid = FilledGrid<3, 3>;

// The variadic AddRow, by what it is given.
TEST_F(RowGrid, AddRowTakesAnyNumberOfValues)
{
    // With no values the row still gets a cell for each of the three columns. Column -1 reads the
    // whole row joined by tabs, so three empty cells give two tabs.
    g.AddRow();
    EXPECT_EQ(g.ListCount(), 4);
    EXPECT_EQ(g.iLastIndex(), 3);
    EXPECT_EQ(g.CellTextAt(3, -1), "\t\t");

    // A single list of texts is spread over the columns from the left, and the column it does not
    // reach stays empty, hence the trailing tab.
    g.AddRow(QStringList { "a", "b" });
    EXPECT_EQ(g.CellTextAt(4, -1), "a\tb\t");

    g.AddRow(QVariant(QStringList { "p", "q" }));
    EXPECT_EQ(g.CellTextAt(5, -1), "p\tq\t") << "one value holding texts: the row's texts";

    // With two arguments nothing is spread: each list becomes the value of one cell.
    g.AddRow(QStringList { "x", "y" }, QStringList { "z" });
    EXPECT_EQ(g.CellValueAt(6, 0, {}).toStringList(), QStringList({ "x", "y" }));
    EXPECT_EQ(g.CellValueAt(6, 1, {}).toStringList(), QStringList { "z" });

    g.AddRow(QList<int> { 1, 2 });
    EXPECT_EQ(g.CellValueAt(7, 0, {}).value<QList<int>>(), QList<int>({ 1, 2 })) << "not unpacked";
    EXPECT_TRUE(g.CellValueAt(7, 1, {}).isNull());

    g.AddRow("text", 7, 2.5);
    EXPECT_EQ(g.CellValueAt(8, 0, {}), "text");
    EXPECT_EQ(g.CellValueAt(8, 1, {}), 7);
    EXPECT_EQ(g.CellValueAt(8, 2, {}), 2.5);

    // A lone variant list is spread like a list of texts, so 3 lands in column 1. Seven rows added
    // to the first three make 9 the last index.
    g.AddRow(QVariantList { "v", 3 });
    EXPECT_EQ(g.CellValueAt(9, 1, {}), 3);
    EXPECT_EQ(g.iLastIndex(), 9);
}

TEST_F(RowGrid, InsertingRows)
{
    // The first insertion moves the old row 1 to 2, so index 3 falls between the old rows 1 and 2:
    // the order is 0, n, 1, n, 2.
    g.AddRowAt(1, QStringList { "n" }, 0);
    g.AddRowAt(3, QStringList { "n" }, 17);
    EXPECT_EQ(g.CellTextAt(1, -1), g.CellTextAt(3, -1)) << "the depth changes nothing";
    EXPECT_EQ(g.RowDepthAt(1), g.RowDepthAt(3));
    // An index past the end appends, while a negative one throws and names the index in its
    // message.
    g.AddRowAt(99, "last", 0);
    EXPECT_EQ(g.CellTextAt(g.ListCount() - 1, 0), "last");
    try {
        g.AddRowAt(-4, "nowhere", 0);
        ADD_FAILURE();
    } catch (const OutOfBoundsException& e) {
        EXPECT_TRUE(e.Message().contains("-4"));
    }
    EXPECT_THROW(g.AddChildRow(12, "orphan"), OutOfBoundsException);
    // Texts and tags pair up by position, and the block keeps its order: t2 and tag2 both arrive
    // at row 1.
    g.AddRowsAt(0, QStringList { "t1", "t2" }, QVariantList { "tag1", "tag2" });
    EXPECT_EQ(g.CellTextAt(1, 0), "t2");
    EXPECT_EQ(g.RowTagAt(1), "tag2");
}

// A group row appended in five steps: each assignment goes through the public member.
class GroupRecorder : public Tabulon {
public:
    using Tabulon::RowIsGroupAt;
    using Tabulon::Tabulon;
    // Overriding the setter hides the getter of the same name, which the using declaration brings
    // back for the tests. The call to the base is what really makes the row a group.
    void RowIsGroupAt(int row, bool value) override
    {
        marked << row;
        Tabulon::RowIsGroupAt(row, value);
    }
    QList<int> marked;
};

TEST(TabulonRows, AddGroupMarksTheNewRow)
{
    GroupRecorder g;
    fillGrid(g, 2, 2);
    int expansions = 0;
    g.RowExpandedEvent = [&](int) { ++expansions; };

    // The grid starts with two rows, so the group is row 2. The list must hold that row exactly
    // once: a second assignment would fail the comparison.
    g.AddGroup("G", false, QVariant(), false);
    EXPECT_EQ(g.marked, QList<int> { 2 });
    EXPECT_TRUE(g.RowIsGroupAt(2));
    EXPECT_TRUE(g.GroupHasShowHideTextAt(2));
    EXPECT_FALSE(g.GroupSuppressShowHideText(2));
    EXPECT_TRUE(g.RowTagAt(2).isNull());
    EXPECT_EQ(g.CellTextAt(2, 0), "G");
    EXPECT_EQ(expansions, 0);

    g.AddGroup("H", true, QVariant(5), true);
    EXPECT_FALSE(g.GroupHasShowHideTextAt(3));
    EXPECT_TRUE(g.GroupSuppressShowHideText(3));
    EXPECT_EQ(g.RowTagAt(3), 5);
    EXPECT_TRUE(g.RowExpandedAt(3));
    EXPECT_EQ(expansions, 1);
}

TEST_F(RowGrid, TheShowHideTextIsTheNegationOfItsSuppression)
{
    g.RowIsGroupAt(1, true);
    g.GroupHasShowHideTextAt(1, true);
    EXPECT_FALSE(g.GroupSuppressShowHideText(1));
    g.GroupSuppressShowHideText(1, true);
    EXPECT_FALSE(g.GroupHasShowHideTextAt(1));
}

TEST_F(RowGrid, TheHierarchy)
{
    g.AddChildRow(1, "c1", "c2");
    // The second child goes after the first, at row 3, and the old row 2 moves down to 4.
    g.AddChildRow(1, QStringList { "c3" });
    EXPECT_TRUE(g.RowExpandableAt(1));
    EXPECT_EQ(g.RowParentAt(2), 1);
    EXPECT_EQ(g.RowParentAt(3), 1);
    // A top-level row has parent -1, the same answer as a row that does not exist.
    EXPECT_EQ(g.RowParentAt(0), -1);
    EXPECT_EQ(g.RowDepthAt(2), 1);
    for (const int row : { -1, g.ListCount(), 1000 }) {
        EXPECT_EQ(g.RowDepthAt(row), -1);
        EXPECT_EQ(g.RowParentAt(row), -1);
        EXPECT_FALSE(g.RowExpandedAt(row));
    }
    QList<int> collapsed;
    g.RowCollapsed = [&](int row) { collapsed << row; };
    // The two children go with the collapse, taking the count from 5 to 3, and the event names the
    // collapsed row alone.
    g.CollapseRowAt(1);
    EXPECT_EQ(collapsed, QList<int> { 1 });
    EXPECT_EQ(g.ListCount(), 3) << "without persisting children a collapse removes them";

    g.AddExpandableRow("folder", "second");
    EXPECT_TRUE(g.RowExpandableAt(3));
    EXPECT_EQ(g.CellTextAt(3, 1), "second");
    EXPECT_TRUE(g.iHierarchical());
    // Emptying the grid keeps its columns but drops the hierarchy.
    g.RemoveAllRows();
    EXPECT_EQ(g.ListCount(), 0);
    EXPECT_EQ(g.iColumnCount(), 3);
    EXPECT_FALSE(g.iHierarchical());
}

TEST_F(RowGrid, ListAndListCount)
{
    EXPECT_EQ(g.List(1), g.Cell(1, 0));
    g.List(1, "first");
    EXPECT_EQ(g.CellTextAt(1, -1), "first\t1,1\t1,2");
    g.ListCount(5);
    EXPECT_EQ(g.ListCount(), 5);
    EXPECT_EQ(g.CellTextAt(4, -1), "\t\t");
    g.ListCount(2);
    // Row -1 reads a whole column, its cells joined by line breaks.
    EXPECT_EQ(g.CellTextAt(-1, 0), "0,0\nfirst");
}

// Outside the rows a getter answers its empty value (the height: the default row height) and a setter
// does nothing; the removals and the row actions ignore such a row.
TEST_F(RowGrid, RowsOutsideTheTable)
{
    const int defaultHeight = g.RowHeightAt(0);
    // Just before the first row, just past the last and far beyond. The height of 40 written in
    // one pass must not show up as the default height read in the next.
    for (const int row : { -1, 3, 50 }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g.RowHeightAt(row), defaultHeight);
        EXPECT_FALSE(g.RowBoldAt(row));
        EXPECT_EQ(g.RowBackgroundColorAt(row), Colors::Unset);
        EXPECT_EQ(g.RowPictureAt(row), nullptr);
        EXPECT_FALSE(g.RowIsVisibleAt(row));
        EXPECT_NO_THROW(g.RowBoldAt(row, true));
        EXPECT_NO_THROW(g.RowTagAt(row, 1));
        EXPECT_NO_THROW(g.RowHeightAt(row, 40));
        EXPECT_NO_THROW(g.RemoveRowAt(row));
        EXPECT_NO_THROW(g.CollapseRowAt(row));
        EXPECT_NO_THROW(g.ScrollRowIntoView(row));
        EXPECT_NO_THROW(g.RowSelected(row, true));
    }
    EXPECT_EQ(g.ListCount(), 3);
    EXPECT_EQ(g.CellTextAt(-1, 0), "0,0\n1,0\n2,0");
    EXPECT_EQ(g.RowByIdentifier("nobody"), -1);
}

TEST(TabulonRows, ARowCutByTheBottomEdgeIsNotVisible)
{
    GridWindow w(200, 110);
    fillGrid(*w.grid, 20, 1);
    w.settle();
    int row = 0;
    // Stops with row + 1 as the first row not wholly in view. The loop ends because a row past the
    // last one is never visible.
    while (w.grid->RowIsVisibleAt(row + 1))
        ++row;
    // Its top lies above the grid's bottom edge, so the row is cut by the edge, not wholly below
    // it.
    EXPECT_LT(w.grid->CalculateViewRectForCellAt(row + 1, 0).Top(), w.grid->height());
    w.grid->ScrollRowIntoView(row + 1);
    w.pass(1000);
    EXPECT_TRUE(w.grid->RowIsVisibleAt(row + 1));
}

} // namespace
