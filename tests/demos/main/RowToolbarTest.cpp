/*
 * Drives the demo window's row buttons and its row-adding thread through the DemoTest fixture,
 * then reads the grid back to see what they did. The tests count on an opening grid of 100 rows,
 * so a row appended first has index 100. Since rows are addressed by index, and adding, removing,
 * expanding or collapsing shifts the rows below, counts and indexes are taken just before the
 * action that changes them. The thread tests move the fixture's clock by hand, so thread turns and
 * timer ticks happen only as the test advances it.
 */
#include "DemoFixture.h"
#include "Thread.h"

namespace {
// The rows whose parent is row, as the texts of their first cells.
QStringList childTexts(Tabulon& g, int row)
{
    QStringList texts;
    // Descendants sit directly below their parent, so the scan ends at the first row whose parent
    // lies above row. For row 5 with a subfolder at 6, the subfolder's own children have parent 6:
    // they keep the scan going but are not listed.
    for (int r = row + 1; r < g.RowCount() && g.RowParentAt(r) >= row && g.RowParentAt(r) != -1; ++r) {
        if (g.RowParentAt(r) == row)
            texts << g.CellTextAt(r, 0);
    }
    return texts;
}
} // namespace

TEST_F(DemoTest, InsertRowGoesAfterTheSelectedRowAndReadsTheOldCount)
{
    struct Case {
        int selected; // -1: none
        int expectedRow;
    } cases[] = { { -1, 0 }, { 40, 41 }, { 99, 100 } };
    // The new row's text is the count before the insert, so it reads "100" wherever the row lands.
    // Selecting 99, the last row, puts it at the very end.
    for (const Case& c : cases) {
        window->PushButton4->Press(); // Reset List
        window->AddRows(100, false);
        grid().iListIndex(c.selected);
        click(window->PushButton20);
        ASSERT_EQ(rows(), 101) << c.selected;
        EXPECT_EQ(grid().CellTextAt(c.expectedRow, 0), "100") << c.selected;
        EXPECT_EQ(grid().CellValueAt(c.expectedRow, 3, {}).metaType(), QMetaType::fromType<double>());
    }
    window->PushButton4->Press();
    click(window->PushButton20);
    EXPECT_EQ(texts(0, 0), QStringList { "0" });
}

TEST_F(DemoTest, RemoveSelectedTakesAFolderWithItsChildrenAndLeavesAHiddenRow)
{
    Tabulon& g = grid();
    g.RowExpandedAt(5, true);
    // Counted before the removal, since afterwards index 5 belongs to another row. Only direct
    // children are counted, which is enough while the subfolders among them are still collapsed.
    const int children = childTexts(g, 5).size();
    ASSERT_GT(children, 0);
    const int before = rows();
    g.iListIndex(5);
    // The button starts disabled until the grid's Change enables it: pressed from code here.
    window->PushButton9_Pressed();
    EXPECT_EQ(rows(), before - 1 - children);
    // The former row 6 has moved up into the removed folder's place.
    EXPECT_EQ(g.CellTextAt(5, 0), "6");

    // Selected first and hidden afterwards, so the selection index still points at a row that is
    // no longer visible.
    g.iListIndex(20);
    g.RowHiddenAt(20, true);
    window->PushButton9_Pressed();
    EXPECT_EQ(rows(), before - 1 - children); // a hidden row does not count as selected
}

TEST_F(DemoTest, TheRemoveButtonIsForEmptyGridsANoOpAsAreHideExpandAndCollapse)
{
    window->PushButton4->Press();
    for (DesktopButton* b :
        { window->PushButton9, window->Button01, window->PushButton25, window->PushButton26 }) {
        b->Press();
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(DemoTest, GroupsAndFoldersGetTheirChildrenByTheChildrenPersistSetting)
{
    Tabulon& g = grid();
    // Off: the group is added expanded and its RowExpanded gives it plain rows; a folder has none yet.
    click(window->PushButton17);
    EXPECT_EQ(g.CellTextAt(100, 0), "100 Group Heading");
    EXPECT_TRUE(g.RowIsGroupAt(100));
    const QStringList groupChildren = childTexts(g, 100);
    ASSERT_FALSE(groupChildren.isEmpty());
    for (const QString& text : groupChildren)
        EXPECT_TRUE(text.startsWith("SubRow ") && text.endsWith(" of row 100")) << text.toStdString();
    // This serves as the count before the next click and as the index of the folder which that
    // click appends.
    const int afterGroup = rows();
    click(window->PushButton5);
    EXPECT_EQ(rows(), afterGroup + 1);
    EXPECT_TRUE(g.RowExpandableAt(afterGroup));
    EXPECT_EQ(g.CellTextAt(afterGroup, 0), QString::number(afterGroup));

    // On: 6 to 15 hidden children "Subrow 0" ... under a collapsed group or folder.
    g.ChildrenPersist(true);
    for (DesktopButton* b : { window->PushButton17, window->PushButton5 }) {
        const int parent = rows();
        click(b);
        const QStringList children = childTexts(g, parent);
        EXPECT_GE(children.size(), 6);
        EXPECT_LE(children.size(), 15);
        for (int i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i], QStringLiteral("Subrow %1").arg(i));
            EXPECT_TRUE(g.RowHiddenAt(parent + 1 + i));
        }
    }
}

TEST_F(DemoTest, ExpandAllLeavesTheNewSubfoldersCollapsedAndCollapseAllTakesEveryChild)
{
    Tabulon& g = grid();
    click(window->PushButton25);
    EXPECT_GT(rows(), 100);
    // A row that has a parent and can itself expand is a subfolder. It must have no children yet,
    // so one press opens a single level.
    for (int row = 0; row < rows(); ++row) {
        if (g.RowParentAt(row) != -1 && g.RowExpandableAt(row)) {
            EXPECT_TRUE(childTexts(g, row).isEmpty()) << row;
        }
    }
    click(window->PushButton26);
    EXPECT_EQ(rows(), 100);
}

TEST_F(DemoTest, AFolderShowsTheSameChildrenAtEveryExpansion)
{
    Tabulon& g = grid();
    // Set before the row's first expansion, so the expansion meets a tag of the wrong type and
    // must still produce children.
    g.RowTagAt(6, QStringLiteral("not a list")); // another's tag counts as none
    // Each pass ends with its row collapsed. Otherwise the children of row 5 would push row 6 down
    // and the second pass would test the wrong row.
    for (int row : { 5, 6 }) {
        g.RowExpandedAt(row, true);
        const QStringList first = childTexts(g, row);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_TRUE(first[0] == QStringLiteral("SubRow 0 of row %1").arg(row)
            || first[0] == QStringLiteral("SubFolder 0 of %1").arg(row));
        g.RowExpandedAt(row, false);
        EXPECT_TRUE(childTexts(g, row).isEmpty());
        g.RowExpandedAt(row, true);
        EXPECT_EQ(childTexts(g, row), first);
        g.RowExpandedAt(row, false);
    }
}

TEST_F(DemoTest, TheEmptyRowCountAddsNothing)
{
    // A non-zero count is chosen first, so the 0 that follows is seen to replace it rather than to
    // be left over.
    window->RowCountPopup->SelectedRowIndex(3);
    EXPECT_EQ(window->mCount, 100000);
    window->RowCountPopup->SelectedRowIndex(4);
    EXPECT_EQ(window->mCount, 0);
    click(window->PushButton2);
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(window->Label8->Text(), "Done");
}

TEST_F(DemoTest, TheThreadAddsRowsBetweenTheMainThreadsTurns)
{
    window->mCount = 3000;
    window->fromThreadCheckbox1->Value(true);
    // Declared before the timer, whose action holds a reference to it, so it outlives the timer.
    std::vector<int> seen;
    Timer ticks;
    ticks.Period(1);
    ticks.RunMode(Timer::RunModes::Multiple);
    ticks.Action = [&] { seen.push_back(rows()); };
    window->PushButton2->Press();
    window->PushButton2->Press(); // a running thread is not started again
    // Starting the thread adds nothing by itself; rows appear once the clock moves.
    EXPECT_EQ(rows(), 100);
    for (int ms = 0; ms < 20; ++ms)
        clock.advance(1);
    EXPECT_EQ(rows(), 3100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // At least one tick must see a count strictly between start and end, which shows that the
    // batch is spread over several turns. Had both presses started a batch, the total would have
    // passed 3100.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int n) { return n > 100 && n < 3100; }));
    // Rows from the thread carry values: mWithData starts True though the box starts off.
    EXPECT_TRUE(grid().CellValueAt(3099, 3, {}).isValid());
    EXPECT_EQ(grid().CellValueAt(3099, 0, {}), 3000);

    // Once ended, the thread runs another batch.
    window->mCount = 10;
    window->PushButton2->Press();
    clock.advance(2);
    EXPECT_EQ(rows(), 3110);
}

TEST_F(DemoTest, ClosingTheWindowStopsTheThread)
{
    window->mCount = 100000;
    window->fromThreadCheckbox1->Value(true);
    window->PushButton2->Press();
    clock.advance(2);
    // If the thread had already finished, the checks after closing would prove nothing.
    ASSERT_NE(window->Thread1->ThreadState(), Thread::ThreadStates::NotRunning);
    const int partial = rows();
    EXPECT_LT(partial, 100100);
    window->close();
    EXPECT_EQ(window->Thread1->ThreadState(), Thread::ThreadStates::NotRunning);
    clock.advance(10);
    // The grid can still be read after the close, and more clock time must not add rows to the
    // partial batch.
    EXPECT_EQ(rows(), partial);
}
