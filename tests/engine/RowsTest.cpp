// Adding, inserting and removing rows through the engine: each form's effect on the table, the
// completion it arms, the row tops and row pictures it drops, and what removal does to the focused
// and the edited cell.
#include "ListColumn.h"
#include "ModelFixture.h"

#include <functional>

namespace {

using Rows = ModelGrid;

// The texts of a row's cells.
QStringList rowTexts(tbDataSource& source, int row)
{
    QStringList texts;
    // Runs over the table's columns, not the texts a case passed in, so cells left unset come back
    // as empty strings and an expected list needs one entry for each column.
    for (int c = 0; c < source.ColumnCount(); ++c)
        texts << source.CellText(row, c);
    return texts;
}

TEST_F(Rows, EveryAddFormAppendsAndArmsOneCompletion)
{
    struct Case {
        const char* name;
        std::function<void()> add;
        QStringList lastRow;
        int added;
    };
    // The forms run in this order on one table, so the rows pile up, and the tag check after the
    // loop depends on which two entries come last.
    const std::vector<Case> cases {
        { "empty", [&] { g.iAddRow(); }, { "", "", "" }, 1 },
        { "texts",
            [&] {
                g.iAddRow(QStringList { "a", "b" });
            },
            { "a", "b", "" }, 1 },
        { "first text", [&] { g.iAddRow(QStringLiteral("only")); }, { "only", "", "" }, 1 },
        { "values",
            [&] {
                g.iAddRow(QVariantList { 1, 2.5, true });
            },
            { "1", "2.5", "True" }, 1 },
        { "many texts",
            [&] {
                g.iAddRows(QStringList { "p", "q" }, { 7, 8 });
            },
            { "q", "", "" }, 2 },
        { "many values",
            [&] {
                g.iAddRows(QVariantList { 3, 4 }, {});
            },
            { "4", "", "" }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A completion still armed by the case before would satisfy the Mode() check below even if
        // this form armed none.
        w.clock.advance(10); // the last case's completion
        const int before = ds().Count();
        // Sums the tops of all rows so far, so that summedRows() equals before when the rows are
        // added. The equality at the end of the loop then shows that the append dropped none of
        // these sums.
        g.rowFlowTop(before);
        c.add();
        EXPECT_EQ(ds().Count(), before + c.added);
        EXPECT_EQ(g.iListCount(), before + c.added);
        EXPECT_EQ(g.iLastIndex(), before + c.added - 1);
        EXPECT_EQ(rowTexts(ds(), before + c.added - 1), c.lastRow);
        EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
        // The rows above the new ones keep their tops.
        EXPECT_EQ(g.RowTops.summedRows(), before);
    }
    // The last case appended 3 and 4, so the third row from the end is "q", which carries the
    // second of the tags { 7, 8 }.
    EXPECT_EQ(ds().RowTag(ds().Count() - 3), QVariant(8));
}

// Counts the row heights read: what the row tops sum again.
struct HeightCountingSource : tbDataSource {
    int reads = 0;
    int RowHeight(int row) override
    {
        // The height itself comes from the base class, so counting does not alter the tops.
        ++reads;
        return tbDataSource::RowHeight(row);
    }
};

TEST(RowsAdded, RowsStreamedInAtTheEndReadOnlyTheirOwnHeights)
{
    FakeClock clock;
    WindowedGrid view;
    ProbeGrid& g = *view.grid;
    auto source = std::make_shared<HeightCountingSource>();
    std::vector<int> heights(1000);
    for (std::size_t i = 0; i < heights.size(); ++i)
        heights[i] = 18 + int(i % 7);
    fillRowsOfHeights(*source, heights);
    g.iSetDataSource(source);
    // Sums all 1000 rows first; otherwise the first count below would include them as well.
    g.rowFlowTop(g.RowCount());
    for (int i = 0; i < 20; ++i) {
        const int before = g.RowCount();
        if (i % 2 == 0)
            g.iAddRow(QStringLiteral("streamed"));
        else
            g.iAddRows(QStringList { "a", "b", "c" }, {});
        // Reset after the add, so that the count covers just the query for the flow's height and
        // not what the add itself may read.
        source->reads = 0;
        // As the paint after it asks: the height of the whole flow.
        const qint64 total = g.rowFlowTop(g.RowCount());
        EXPECT_EQ(source->reads, g.RowCount() - before) << i;
        // The new rows have the default height of 20: three added rows make the flow 60 higher
        // than the top of the first of them.
        EXPECT_EQ(total, g.rowFlowTop(before) + qint64(g.RowCount() - before) * 20);
    }

    // So do rows appended by setting the count.
    const int before = g.RowCount();
    g.iListCount(before + 5);
    source->reads = 0;
    g.rowFlowTop(g.RowCount());
    EXPECT_EQ(source->reads, 5);

    // Rows added as children of a folder stand in the middle: the rows from them on are read again.
    source->CurrentParent = 500;
    // With row 500 as the current parent the new row goes to 501, not to the end, so every later
    // row moves down and its summed top no longer holds.
    g.iAddRow(QStringLiteral("child"));
    g.iAddRows(QStringList { "second child", "third child" }, {});
    // Back to no parent, so that nothing added later would become a child of row 500.
    source->CurrentParent = -1;
    EXPECT_EQ(source->CellText(501, 0), QStringLiteral("child"));
    // A hidden row adds nothing to the flow and its height is not read, so the expected number of
    // reads is that of the shown rows from 501 on.
    int shownFromChild = 0;
    for (int row = 501; row < g.RowCount(); ++row)
        shownFromChild += source->RowHidden(row, false) ? 0 : 1;
    source->reads = 0;
    g.rowFlowTop(g.RowCount());
    EXPECT_EQ(source->reads, shownFromChild);
    qint64 top = 0;
    // This walk calls RowHeight itself and raises the counter, so it has to come after the check
    // of the reads.
    for (int row = 0; row < g.RowCount(); ++row)
        top += source->RowHidden(row, false) ? 0 : source->RowHeight(row);
    EXPECT_EQ(g.rowFlowTop(g.RowCount()), top);
}

TEST_F(Rows, InsertionsDropThePicturesFromTheirRowOn)
{
    struct Case {
        const char* name;
        std::function<void()> insert;
        QStringList inserted;
        int count;
    };
    const std::vector<Case> cases {
        { "texts",
            [&] {
                g.iInsertRow(2, QStringList { "a", "b" }, 0);
            },
            { "a", "b", "" }, 1 },
        { "first text", [&] { g.iInsertRow(2, QStringLiteral("t"), 0); }, { "t", "", "" }, 1 },
        { "values",
            [&] {
                g.iInsertRow(2, QVariantList { 5, 6 }, 0);
            },
            { "5", "6", "" }, 1 },
        { "many",
            [&] {
                g.iInsertRows(2, QStringList { "m", "n" }, {});
            },
            { "m", "", "" }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.clock.advance(10);
        // The insertion of the case before dropped pictures; they are made again so that the
        // checks for dropped rows cannot pass on leftovers.
        cacheAll();
        const int before = ds().Count();
        g.rowFlowTop(before);
        c.insert();
        EXPECT_EQ(ds().Count(), before + c.count);
        EXPECT_EQ(rowTexts(ds(), 2), c.inserted);
        EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
        // Only the sums of rows 0 and 1 may outlive an insertion at row 2. Fewer is allowed, since
        // the index can sum again when asked.
        EXPECT_LE(g.RowTops.summedRows(), 2);
        EXPECT_TRUE(g.rowCached(0));
        EXPECT_TRUE(g.rowCached(1));
        // Starts below the inserted rows, at the rows that were pushed down: after the "many"
        // case, which inserts two, that is row 4.
        for (int row = 2 + c.count; row < ds().Count(); ++row)
            EXPECT_FALSE(g.rowCached(row)) << row;
    }
}

TEST_F(Rows, FoldersMakeTheGridHierarchical)
{
    EXPECT_FALSE(g.iHierarchical());
    g.iAddFolder(QStringList { "folder" });
    // The fixture starts with six rows, 0 to 5, so an appended folder is row 6.
    EXPECT_EQ(g.iLastIndex(), 6);
    EXPECT_TRUE(ds().isFolder(6));
    EXPECT_TRUE(g.iHierarchical());

    g.iDeleteAllRows();
    g.iAddRow(QStringLiteral("x"));
    g.iInsertFolder(0, QStringLiteral("f"), 0);
    EXPECT_EQ(ds().Count(), 2);
    EXPECT_EQ(rowTexts(ds(), 0), (QStringList { "f", "", "" }));
    // "x" was added as a plain row and now stands at 1, so iLastIndex() has to name the inserted
    // row 0 here, not the last row of the table.
    EXPECT_TRUE(ds().isFolder(g.iLastIndex()));
    EXPECT_TRUE(g.iHierarchical());
}

TEST_F(Rows, AChildTurnsItsParentIntoAFolder)
{
    g.settings.miUsesAlternatingRowColors = true;
    g.resetProbes();
    g.iAddChildRow(1, QStringLiteral("child"));
    EXPECT_TRUE(ds().isFolder(1));
    EXPECT_TRUE(g.iHierarchical());
    // The child is placed directly below its parent, at row 2, ahead of the rows that followed row
    // 1.
    EXPECT_EQ(ds().RowParent(2), 1);
    EXPECT_EQ(ds().CellText(2, 0), QStringLiteral("child"));
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    // The rows below moved a place: their alternating colours change.
    EXPECT_TRUE(allDropped());
    EXPECT_GE(g.invalidations, 1);

    g.iAddChildRow(1, QStringList { "second", "x" });
    g.iAddChildRow(1, QVariantList { 9 });
    EXPECT_EQ(ds().RowChildren(1).size(), 3);
}

TEST_F(Rows, TheCountAssignmentCutsOrAppends)
{
    g.iListCount(2);
    EXPECT_EQ(g.iListCount(), 2);
    EXPECT_EQ(ds().CellText(1, 0), QStringLiteral("1,0"));
    g.iListCount(5);
    EXPECT_EQ(g.iListCount(), 5);
    // Rows cut off earlier do not come back: the new row 4 is blank instead of holding "4,0".
    EXPECT_EQ(ds().CellText(4, 0), QString());
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
}

TEST_F(Rows, RemovingMinusOneChangesNothing)
{
    g.FocusedCell(Pair { 2, 1 });
    g.iRemoveRow(-1);
    EXPECT_EQ(ds().Count(), 6);
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0);
    EXPECT_EQ(g.FocusedCell(), (Pair { 2, 1 }));
    EXPECT_TRUE(g.rowCached(0));
}

TEST_F(Rows, TheFocusFollowsItsRowAndGoesWithIt)
{
    g.FocusedCell(Pair { 3, 1 });
    g.iRemoveRow(1);
    EXPECT_EQ(ds().Count(), 5);
    EXPECT_EQ(g.FocusedCell(), (Pair { 2, 1 }));
    // The focus moved from row 3 to row 2 together with the text "3,0", so it still marks the same
    // row.
    EXPECT_EQ(ds().CellText(2, 0), QStringLiteral("3,0"));
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    g.iRemoveRow(2);
    // Removing the focused row clears the focus; it does not pass to the row that takes its place.
    EXPECT_FALSE(g.FocusedCell());
}

// The edit is kept by its row's ID: a removal elsewhere leaves it on its row, wherever that goes.
TEST_F(Rows, ARemovalAboveOrBelowTheEditedRowKeepsTheEditOnItsRow)
{
    g.editing.meditingCell = Pair { 2, 0 };
    // The edit is set up by hand in two parts, the cell and the held target with its row's ID, and
    // the target is what lets editingCell() find the row after it moves.
    g.editing.editTarget = g.holdCell(2, 0);
    g.iRemoveRow(4);
    EXPECT_EQ(g.editingCell(), (Pair { 2, 0 }));
    g.iRemoveRow(1);
    EXPECT_EQ(g.editingCell(), (Pair { 1, 0 }));
    EXPECT_EQ(ds().RowID(1), g.editing.editTarget.rowID);
}

TEST_F(Rows, DeletingAllRowsKeepsTheColumns)
{
    g.iAddFolder(QStringList { "f" });
    g.FocusedCell(Pair { 1, 1 });
    g.pointer.LastClickedCell = Pair { 1, 1 };
    g.editing.meditingCell = Pair { 1, 1 };
    g.editing.editTarget = g.holdCell(1, 1);
    // The overlap maps are filled by hand so that finding them empty later shows that the deletion
    // cleared them.
    g.maps->OverlappedCells[1] = 2;
    g.maps->OverlappingCells[1] = { 2 };
    g.maps->OverlappedRows[1] = 2;
    // Lets the completion armed by the folder run, so that the mode of 0 at the end is not
    // confused by it.
    w.clock.advance(10);

    g.iDeleteAllRows();
    EXPECT_EQ(g.iListCount(), 0);
    EXPECT_EQ(ds().ColumnCount(), 3);
    EXPECT_EQ(g.iHeading(2), QStringLiteral("C"));
    EXPECT_FALSE(g.FocusedCell());
    EXPECT_FALSE(g.pointer.LastClickedCell);
    EXPECT_FALSE(g.editingCell());
    EXPECT_FALSE(g.iHierarchical());
    EXPECT_TRUE(g.maps->OverlappedCells.empty());
    EXPECT_TRUE(g.maps->OverlappingCells.empty());
    EXPECT_TRUE(g.maps->OverlappedRows.empty());
    EXPECT_TRUE(allDropped());
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0);
}

// Sorting is the completion's first step: counting sorts counts completions.
class SortCountingSource : public tbDataSource {
public:
    int sorts = 0;
    void SortByColumn(int column, bool descending) override
    {
        ++sorts;
        tbDataSource::SortByColumn(column, descending);
    }
};

TEST(RowBurst, AHundredThousandAdditionsCompleteOnce)
{
    GridWindow w;
    auto source = std::make_shared<SortCountingSource>();
    source->AddColumn(QStringLiteral("A"));
    w.grid->iSetDataSource(source);
    w.settle();
    // Completions are counted through sorts, so the grid needs a column to sort by.
    w.grid->sorting.mSortColumn = SourceColumn(0);
    for (int i = 0; i < 100000; ++i)
        w.grid->iAddRow(QString::number(i));
    // The test's clock has not moved during the loop, so the completion is still waiting, however
    // long the additions took.
    EXPECT_EQ(source->sorts, 0);
    w.clock.advance(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(source->sorts, 1);
    EXPECT_EQ(w.grid->timers.AddRowCompleteTimer->Mode(), 0);
    EXPECT_EQ(w.grid->iListCount(), 100000);
}

TEST_F(Rows, ANewDataSourceIsEmpty)
{
    const std::shared_ptr<tbDataSource> made = g.MakeNewDataSource();
    ASSERT_TRUE(made);
    // Making a data source does not install it: the grid keeps the one it has.
    EXPECT_NE(made, g.iDataSource);
    EXPECT_EQ(made->Count(), 0);
    EXPECT_EQ(made->ColumnCount(), 0);
}

TEST_F(Rows, LockShortcutsSetTheLockedCounts)
{
    g.iLockRows(2);
    g.iLockFooter(1);
    g.iLockColumns(1);
    EXPECT_EQ(g.iLockedRowCount(), 2);
    EXPECT_EQ(g.iFooterRowCount(), 1);
    EXPECT_EQ(g.iLockedColumnCount(), 1);
}

} // namespace
