// Keys on a shown grid, sent as the keyboard sends them: the arrows, Command (Ctrl) jumps, Shift ranges,
// Tab and Shift-Tab, Home, End, Page Up and Down over hidden rows and columns, a span, a collapsed folder,
// a group row and locked rows; the focused cell's actions on Return and Space; Escape; who gets a key
// first.
#include "DataSource.h"
#include "GridInput.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;
using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;

QList<int> rows(std::initializer_list<int> list)
{
    return QList<int>(list);
}

// 40 rows in a 400 x 240 view: rows 0 and 1 locked, row 5 hidden, row 8 a collapsed folder over rows 9
// and 10, row 12 a group row, cell (15, 0) spanning two columns; column 2 hidden.
struct Keys : testing::Test {
    Keys()
    {
        tbDataSource& ds = *in.g.iDataSource;
        ds.AddChildRow(8, QStringLiteral("child 9"));
        ds.AddChildRow(8, QStringLiteral("child 10"));
        ds.RemoveRow(ds.Count() - 1);
        ds.RemoveRow(ds.Count() - 1);
        ds.RowHiddenAssign(9, true);
        ds.RowHiddenAssign(10, true);
        ds.RowHiddenAssign(5, true);
        ds.isGroup(12, true);
        ds.Column(2)->Hidden = true;
        g.iColumnSpan(15, 0, 2);
        g.iLockedRowCount(2);
        g.settings.mSelectionType = RowSelectionTypes::Multiple;
        in.show();
    }
    void focusOn(int row, int column)
    {
        g.iClearSelections(false);
        g.pointer.ShiftKeyDownCell.reset();
        if (g.settings.mCellSelectionMode)
            g.iDataSource->Selected(row, column, true);
        else
            g.iDataSource->Selected(row, true);
        g.FocusedCell(Pair { row, column });
    }
    std::optional<Pair> focus() { return g.FocusedCell(); }

    InputGrid in { 40 };
    ProbeGrid& g = in.g;
};

TEST_F(Keys, TheTableBuiltAsMeant)
{
    tbDataSource& ds = *g.iDataSource;
    ASSERT_EQ(ds.Count(), 40);
    EXPECT_TRUE(ds.isFolder(8));
    EXPECT_EQ(ds.RowParent(9), 8);
    EXPECT_EQ(ds.RowParent(10), 8);
    EXPECT_EQ(ds.ColumnSpan(15, 0), 2);
}

TEST_F(Keys, ArrowsJumpsAndRangesOverTheTable)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    struct Case {
        const char* name;
        Pair from;
        std::vector<Step> keys;
        Pair to;
        QList<int> selected;
    } cases[] = {
        { "down one row", { 3, 0 }, { { Qt::Key_Down, none } }, { 4, 0 }, rows({ 4 }) },
        { "down past a hidden row", { 4, 0 }, { { Qt::Key_Down, none } }, { 6, 0 }, rows({ 6 }) },
        { "down onto a folder", { 7, 1 }, { { Qt::Key_Down, none } }, { 8, 1 }, rows({ 8 }) },
        { "down past a collapsed folder's rows", { 8, 1 }, { { Qt::Key_Down, none } }, { 11, 1 }, rows({ 11 }) },
        { "down past a group row", { 11, 0 }, { { Qt::Key_Down, none } }, { 13, 0 }, rows({ 13 }) },
        { "down past a cell a span covers", { 14, 1 }, { { Qt::Key_Down, none } }, { 16, 1 }, rows({ 16 }) },
        { "up out of the scrolling rows into a locked row", { 2, 3 }, { { Qt::Key_Up, none } }, { 1, 3 },
            rows({ 1 }) },
        { "up on the first row stays", { 0, 0 }, { { Qt::Key_Up, none } }, { 0, 0 }, rows({ 0 }) },
        { "down on the last row stays", { 39, 0 }, { { Qt::Key_Down, none } }, { 39, 0 }, rows({ 39 }) },
        { "right past a hidden column", { 3, 1 }, { { Qt::Key_Right, none } }, { 3, 3 }, rows({ 3 }) },
        { "right on the last column comes round in the row", { 3, 4 }, { { Qt::Key_Right, none } }, { 3, 0 },
            rows({ 3 }) },
        { "left past a hidden column and a covered cell", { 15, 3 }, { { Qt::Key_Left, none } }, { 15, 0 },
            rows({ 15 }) },
        { "Ctrl-Down to the last row", { 3, 1 }, { { Qt::Key_Down, ctrl } }, { 39, 1 }, rows({ 39 }) },
        { "Ctrl-Up to the first row", { 30, 4 }, { { Qt::Key_Up, ctrl } }, { 0, 4 }, rows({ 0 }) },
        { "Ctrl-Right to the last column", { 3, 0 }, { { Qt::Key_Right, ctrl } }, { 3, 4 }, rows({ 3 }) },
        { "Ctrl-Left to the first column", { 3, 4 }, { { Qt::Key_Left, ctrl } }, { 3, 0 }, rows({ 3 }) },
        { "Shift-Down twice: a run of rows past a hidden one", { 3, 0 },
            { { Qt::Key_Down, shift }, { Qt::Key_Down, shift } }, { 6, 0 }, rows({ 3, 4, 6 }) },
        { "Shift-Down then Shift-Up shrinks the run about its anchor", { 3, 0 },
            { { Qt::Key_Down, shift }, { Qt::Key_Down, shift }, { Qt::Key_Up, shift } }, { 4, 0 },
            rows({ 3, 4 }) },
        { "Shift-Up from the anchor grows the run upward", { 4, 0 },
            { { Qt::Key_Up, shift }, { Qt::Key_Up, shift } }, { 2, 0 }, rows({ 2, 3, 4 }) },
        { "an arrow without Shift forgets the anchor", { 3, 0 },
            { { Qt::Key_Down, shift }, { Qt::Key_Down, none }, { Qt::Key_Down, shift } }, { 7, 0 },
            rows({ 6, 7 }) },
        { "Shift-Ctrl-Down selects to the last row", { 30, 0 }, { { Qt::Key_Down, shift | ctrl } }, { 39, 0 },
            rows({ 30, 31, 32, 33, 34, 35, 36, 37, 38, 39 }) },
        { "Tab steps past a hidden column", { 3, 1 }, { { Qt::Key_Tab, none } }, { 3, 3 }, rows({ 3 }) },
        { "Tab from the last column goes on in the next row", { 3, 4 }, { { Qt::Key_Tab, none } }, { 4, 0 },
            rows({ 4 }) },
        { "Shift-Tab from the first column goes back a row", { 6, 0 }, { { Qt::Key_Backtab, shift } },
            { 4, 4 }, rows({ 4 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focusOn(int(c.from.Left), int(c.from.Right));
        g.ScrollPositionY(0);
        in.finish();
        for (const Step& step : c.keys)
            EXPECT_TRUE(in.key(step.key, step.modifiers));
        in.finish();
        EXPECT_EQ(focus(), c.to);
        EXPECT_EQ(g.iSelectedRows(), c.selected);
        // The focused cell is in view, clear of the heading and the locked rows.
        EXPECT_TRUE(g.iCellIsVisible(int(c.to.Left), int(c.to.Right)));
    }
}

TEST_F(Keys, ScrollingFollowsTheFocusedCellAndPagingLeavesIt)
{
    focusOn(3, 0);
    EXPECT_TRUE(in.key(Qt::Key_Down, Qt::ControlModifier));
    in.finish();
    EXPECT_GT(g.ScrollPositionY(), 0);
    EXPECT_TRUE(g.iCellIsVisible(39, 0));
    // Home and End scroll and are left to the framework; the pages are the canvas's. None moves the focus.
    EXPECT_FALSE(in.key(Qt::Key_Home));
    in.finish();
    EXPECT_EQ(g.ScrollPositionY(), 0);
    EXPECT_TRUE(in.key(Qt::Key_PageDown));
    in.finish();
    const double paged = g.ScrollPositionY();
    EXPECT_GT(paged, 0);
    EXPECT_TRUE(in.key(Qt::Key_PageUp));
    in.finish();
    EXPECT_LT(g.ScrollPositionY(), paged);
    EXPECT_FALSE(in.key(Qt::Key_End));
    in.finish();
    EXPECT_EQ(focus(), (Pair { 39, 0 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 39 }));
}

TEST_F(Keys, CellSelectionGrowsARectangleFromItsAnchor)
{
    g.settings.mCellSelectionMode = true;
    focusOn(20, 1);
    EXPECT_TRUE(in.key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_TRUE(in.key(Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(focus(), (Pair { 21, 3 }));
    // Column 2 is hidden: never selected.
    QList<Pair> cells = g.iSelectedCells();
    std::sort(cells.begin(), cells.end(), [](const Pair& a, const Pair& b) {
        return std::pair(a.Left, a.Right) < std::pair(b.Left, b.Right);
    });
    EXPECT_EQ(cells, (QList<Pair> { { 20, 1 }, { 20, 3 }, { 21, 1 }, { 21, 3 } }));

    // On screen: the rectangle in the selection's colour, the cells around it not.
    in.finish();
    const QImage shot = keepTestImage(g.grab().toImage());
    const auto colourAt = [&](int row, int column) {
        return shot.pixelColor(in.cellCenter(row, column) * shot.devicePixelRatio());
    };
    EXPECT_EQ(colourAt(20, 1), colourAt(21, 3));
    EXPECT_NE(colourAt(20, 1), colourAt(22, 3));
    EXPECT_NE(colourAt(20, 1), colourAt(20, 4));
}

TEST_F(Keys, WithoutAFocusedCellTheMoveStartsFromTheSelection)
{
    g.FocusedCell(std::nullopt);
    g.iClearSelections(false);
    for (int row = 20; row <= 22; ++row)
        g.iDataSource->Selected(row, true);
    EXPECT_TRUE(in.key(Qt::Key_Down));
    EXPECT_EQ(focus(), (Pair { 23, 0 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 23 }));

    g.FocusedCell(std::nullopt);
    g.iClearSelections(false);
    for (int row = 20; row <= 22; ++row)
        g.iDataSource->Selected(row, true);
    // A Shift move from a single selected row takes the start as its anchor.
    EXPECT_TRUE(in.key(Qt::Key_Up));
    EXPECT_EQ(focus(), (Pair { 19, 0 }));
    g.FocusedCell(std::nullopt);
    EXPECT_TRUE(in.key(Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_EQ(focus(), (Pair { 18, 0 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 18, 19 }));

    // With nothing selected either, the first cell a move can reach is selected and focused.
    g.FocusedCell(std::nullopt);
    g.iClearSelections(false);
    g.iDataSource->Column(0)->Hidden = true;
    g.iDataSource->RowHiddenAssign(0, true);
    EXPECT_TRUE(in.key(Qt::Key_Right));
    EXPECT_EQ(focus(), (Pair { 1, 1 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 1 }));
}

TEST_F(Keys, UpTowardsOnlyHiddenAndGroupRowsFindsNothing)
{
    g.iDataSource->RowHiddenAssign(0, true);
    g.iDataSource->isGroup(1, true);
    focusOn(2, 0);
    g.resetProbes();
    EXPECT_FALSE(in.key(Qt::Key_Up));
    EXPECT_EQ(focus(), (Pair { 2, 0 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 2 }));
}

TEST(KeysOnAnEmptyGrid, ArrowsAndTabAreLeftAndSelectNothing)
{
    InputGrid in { 0 };
    in.show();
    int changes = 0;
    in.g.Change = [&] { ++changes; };
    for (const Qt::Key key : { Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab })
        EXPECT_FALSE(in.key(key));
    in.finish();
    EXPECT_FALSE(in.g.FocusedCell());
    EXPECT_EQ(in.g.iSelCount(), 0);
    EXPECT_EQ(changes, 0);
}

// The host's WillNavigateToCell may send a step elsewhere; the Command jumps do not ask it.
TEST_F(Keys, TheHostRedirectsSteps)
{
    int asked = 0;
    g.WillNavigateToCell = [&](int, int, int, int, int& row, int& column) {
        ++asked;
        row = 30;
        column = 4;
    };
    focusOn(3, 0);
    EXPECT_TRUE(in.key(Qt::Key_Down));
    EXPECT_EQ(focus(), (Pair { 30, 4 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 30 }));
    EXPECT_TRUE(in.key(Qt::Key_Up, Qt::ControlModifier));
    EXPECT_EQ(focus(), (Pair { 0, 4 }));
    EXPECT_EQ(asked, 1);
}

TEST_F(Keys, TabOpensTheEditorOfTextCellsAndLeavesTheGridAtTheEnd)
{
    g.settings.iTabToEditableCellsOnly = true;
    tbDataSource& ds = *g.iDataSource;
    ds.CellType(3, 1, CellTypes::CheckBox);
    ds.CellType(3, 4, CellTypes::Editable);
    ds.CellType(39, 3, CellTypes::Editable);
    focusOn(3, 1);
    EXPECT_TRUE(in.key(Qt::Key_Tab));
    EXPECT_EQ(focus(), (Pair { 3, 4 }));
    EXPECT_EQ(g.editingCell(), (Pair { 3, 4 }));
    EXPECT_EQ(g.iSelectedRows(), rows({ 3 }));
    // Back to the check box: no edit there.
    EXPECT_TRUE(in.key(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(focus(), (Pair { 3, 1 }));
    EXPECT_FALSE(g.editingCell());

    // Past the last stop of the last row the key goes on, with nothing selected.
    focusOn(39, 3);
    EXPECT_FALSE(in.key(Qt::Key_Tab));
    EXPECT_EQ(g.iSelCount(), 0);
}

TEST_F(Keys, ReturnAndSpaceActOnTheFocusedCellByItsType)
{
    tbDataSource& ds = *g.iDataSource;
    ds.CellType(20, 0, CellTypes::Editable);
    ds.CellType(21, 0, CellTypes::Password);
    ds.CellType(22, 0, CellTypes::CheckBox);
    ds.CellType(23, 0, CellTypes::Normal);
    QStringList heard;
    g.CellCheckboxAction = [&](int row, int column, bool checked) {
        heard << QStringLiteral("check %1 %2 %3").arg(row).arg(column).arg(checked);
    };
    g.CellAction = [&](int row, int column) { heard << QStringLiteral("action %1 %2").arg(row).arg(column); };

    focusOn(20, 0);
    EXPECT_TRUE(in.key(Qt::Key_Return));
    EXPECT_EQ(g.editingCell(), (Pair { 20, 0 }));
    g.editingCell(std::nullopt);
    focusOn(21, 0);
    EXPECT_TRUE(in.key(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_EQ(g.editingCell(), (Pair { 21, 0 }));
    g.editingCell(std::nullopt);

    focusOn(23, 0);
    EXPECT_FALSE(in.key(Qt::Key_Return));
    EXPECT_FALSE(g.editingCell());

    focusOn(22, 0);
    EXPECT_TRUE(in.key(Qt::Key_Space));
    EXPECT_TRUE(ds.CellCheck(22, 0));
    // Two rows selected: the key is not the cell's.
    ds.Selected(23, true);
    EXPECT_FALSE(in.key(Qt::Key_Space));
    EXPECT_TRUE(ds.CellCheck(22, 0));
    EXPECT_EQ(heard, (QStringList { "check 22 0 1", "action 22 0" }));

    // No focused cell: nothing to act on.
    g.FocusedCell(std::nullopt);
    EXPECT_FALSE(in.key(Qt::Key_Return));
}

// Space on a check box is a click on it: a disabled box stays, and a folder's state reaches its rows and
// the column's check-all box.
TEST_F(Keys, SpaceOnACheckBoxObeysItsEnabledStateAndPropagates)
{
    tbDataSource& ds = *g.iDataSource;
    ds.Column(0)->Type = CellTypes::CheckBox;
    ds.Column(0)->HasCheckAllCheckBox = true;
    g.iAutomaticCheckBoxes(true);
    ds.CellCheckEnabled(20, 0, false);
    QStringList heard;
    g.CellCheckboxAction = [&](int row, int, bool checked) {
        heard << QStringLiteral("check %1 %2").arg(row).arg(checked);
    };
    g.CellAction = [&](int row, int) { heard << QStringLiteral("action %1").arg(row); };
    focusOn(20, 0);
    EXPECT_TRUE(in.key(Qt::Key_Space));
    EXPECT_EQ(g.iCellState(20, 0), CheckboxStates::Unchecked);

    // The folder's box reaches its hidden children; a mixed box becomes checked.
    g.iCellState(9, 0, false, CheckboxStates::Checked);
    g.iCellState(8, 0, false, CheckboxStates::Mixed);
    focusOn(8, 0);
    EXPECT_TRUE(in.key(Qt::Key_Space));
    EXPECT_EQ(g.iCellState(8, 0), CheckboxStates::Checked);
    EXPECT_EQ(g.iCellState(9, 0), CheckboxStates::Checked);
    EXPECT_EQ(g.iCellState(10, 0), CheckboxStates::Checked);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Mixed);
    EXPECT_TRUE(in.key(Qt::Key_Space));
    EXPECT_EQ(g.iCellState(10, 0), CheckboxStates::Unchecked);
    EXPECT_EQ(g.iColumnCheckAllState(0), CheckboxStates::Unchecked);
    EXPECT_EQ(heard, (QStringList { "action 20", "check 8 1", "action 8", "check 8 0", "action 8" }));
}

TEST_F(Keys, TheHostHearsKeysFirst)
{
    QStringList heard;
    g.KeyDown = [&](const QString& key) {
        heard << QStringLiteral("KeyDown %1").arg(key.at(0).unicode());
        return key.at(0).unicode() == 9;
    };
    g.CellKeyDown = [&](int row, int column, const QString& key, DesktopTextControl* editor) {
        heard << QStringLiteral("CellKeyDown %1 %2 %3 %4").arg(row).arg(column).arg(key.at(0).unicode()).arg(!editor);
        return key.at(0).unicode() == 13;
    };
    g.iDataSource->CellType(20, 0, CellTypes::Editable);
    focusOn(20, 0);
    EXPECT_TRUE(in.key(Qt::Key_Tab));
    EXPECT_TRUE(in.key(Qt::Key_Return));
    EXPECT_FALSE(g.editingCell());
    EXPECT_TRUE(in.key(Qt::Key_Down));
    EXPECT_EQ(focus(), (Pair { 21, 0 }));
    EXPECT_EQ(heard,
        (QStringList { "KeyDown 9", "KeyDown 13", "CellKeyDown 20 0 13 1", "KeyDown 31",
            "CellKeyDown 20 0 31 1" }));
}

// Escape puts rows lifted for a drag back where they were, and its second press is an ordinary key.
TEST_F(Keys, EscapeDropsALift)
{
    tbDataSource& ds = *g.iDataSource;
    g.settings.miUsesAlternatingRowColors = true;
    focusOn(20, 0);
    ds.Selected(21, true);
    ds.pickUpSelectedRows();
    g.rowDrag.lift.hold(g.iDataSource); // the grid's lift holds the rows it picked up, as a held press's does
    g.rowDrag.DraggingRows = rows({ 20, 21 });
    g.rowDrag.DragReordering = true;
    g.rowDrag.DropInsertionAfterRow = 25;
    g.rowDrag.DraggingRowsImageSpace = 40;
    g.ParentForDrag(24);
    ASSERT_TRUE(ds.RowHidden(20, false));
    g.iInvalidateRow(0);
    g.cacheRow(30);

    EXPECT_TRUE(in.key(Qt::Key_Escape));
    EXPECT_FALSE(ds.RowHidden(20, false));
    EXPECT_FALSE(ds.RowHidden(21, false));
    EXPECT_TRUE(g.rowDrag.DraggingRows.isEmpty());
    EXPECT_EQ(g.rowDrag.DropInsertionAfterRow, -2);
    EXPECT_EQ(g.ParentForDrag(), -1);
    EXPECT_FALSE(g.rowDrag.DragReordering);
    // The rows' colours moved back: every picture is drawn afresh.
    EXPECT_FALSE(g.rowCached(30));
    EXPECT_EQ(g.RowTop(22, true), g.RowTop(21, true) + 20);

    EXPECT_FALSE(in.key(Qt::Key_Escape));
}

// Escape with the focus on a control inside the grid gives the grid the focus back.
TEST_F(Keys, EscapeTakesTheFocusBackFromAControlInside)
{
    auto* field = new QLineEdit(&g);
    field->setGeometry(10, 40, 80, 20);
    field->show();
    field->setFocus();
    ASSERT_EQ(g.window()->focusWidget(), field);
    // The field leaves Escape alone; it travels on to the grid.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(g.window()->focusWidget(), &g);
    EXPECT_FALSE(in.key(Qt::Key_Escape));
}

} // namespace
