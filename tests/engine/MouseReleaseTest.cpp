// The release through real mouse events: a click inside a multiple selection collapses it; check boxes
// (enabled, disabled, mixed, propagating through three levels of folders, a label that counts, a cell
// that stopped being a check box); disclosure triangles at zoom 2 in a scrolled view, and a running
// folder animation turned back; popup cells, whose menu's own event loop may take rows or the grid
// away; date cells; editable cells.
#include "MouseInputFixture.h"
#include "System.h"

namespace {

using Types = tbTabulonInternals::RowSelectionTypes;
using CellTypes = tbTabulonInternals::CellTypes;
using States = tbTabulonInternals::CheckboxStates;

// Rows 1 and 3 selected, then a press on row 3 (or cell 3:1) released as the case says.
TEST_F(MouseInput, AClickInsideAMultipleSelectionCollapsesIt)
{
    ds().ColumnType(2, CellTypes::PopupMenu);
    show();
    g().settings.mSelectionType = Types::Multiple;
    const struct {
        const char* what;
        bool cells;
        int column;
        QPoint moved; // from the press to the release
        Qt::KeyboardModifiers keys;
        const char* selection;
    } table[] = {
        { "a click", false, 0, {}, Qt::NoModifier, "3" },
        { "Shift held at the release", false, 0, {}, Qt::ShiftModifier, "1 3" },
        { "Option held", false, 0, {}, Qt::AltModifier, "1 3" },
        { "Command held", false, 0, {}, Qt::ControlModifier, "1 3" },
        { "Control held", false, 0, {}, Qt::MetaModifier, "1 3" },
        { "released out of the hold area", false, 0, { 6, 0 }, Qt::NoModifier, "1 3" },
        { "released at the hold area's edge", false, 0, { 4, 4 }, Qt::NoModifier, "3" },
        { "a popup cell", false, 2, {}, Qt::NoModifier, "1 3" },
        { "cells: a click", true, 1, {}, Qt::NoModifier, "3:1" },
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        g().settings.mCellSelectionMode = c.cells;
        g().iClearSelections(false);
        click(at(1, 0));
        click(at(3, c.cells ? 1 : 0), Qt::ControlModifier);
        press(at(3, c.column));
        release(at(3, c.column) + c.moved, c.keys);
        settle();
        EXPECT_EQ(selection(), c.selection);
    }
}

// Check boxes in the first column of a tree three folders deep, with automatic check boxes:
//   0 R          6 disabled
//     1 A        7 mixed
//       2 B
//         3 b1
//         4 b2
//       5 a2
struct CheckBoxClicks : MouseInput {
    CheckBoxClicks()
        : MouseInput(0, 3)
    {
        tbDataSource& source = ds();
        source.iHierarchical(true);
        source.ChildrenPersist = true;
        const int parents[] { -1, 0, 1, 2, 2, 1, -1, -1 };
        for (int row = 0; row < 8; ++row) {
            const QStringList texts { QString(), QStringLiteral("%1,1").arg(row), QString() };
            if (parents[row] < 0)
                source.AddRow(texts);
            else
                source.AddChildRow(parents[row], texts);
        }
        for (const int folder : { 0, 1, 2 }) {
            source.isFolder(folder, true);
            source.RowExpanded(folder, true);
        }
        source.ColumnType(0, CellTypes::CheckBox);
        source.AutomaticCheckboxes = true;
        source.CellCheckEnabled(6, 0, false);
        source.CellState(7, 0, States::Mixed);
    }
    // The middle of the check box the last paint drew in the cell.
    QPoint box(int row, int column = 0)
    {
        const std::optional<Rect> r = g().iCellCheckboxBoundsAt(row, column);
        EXPECT_TRUE(r) << "no box painted in " << row << "," << column;
        return r ? at(row, column, int(r->Left() + 3), int(r->Top() + r->Height() / 2)) : QPoint();
    }
    std::string states()
    {
        std::string digits;
        for (int row = 0; row < ds().Count(); ++row)
            digits += char('0' + int(g().iCellState(row, 0)));
        return digits;
    }
};

TEST_F(CheckBoxClicks, ClicksToggleAndPropagate)
{
    show();
    const struct {
        int row;
        const char* states;
        const char* events;
    } steps[] = {
        { 0, "11111102", "CellCheckboxAction 0 0 1, CellAction 0 0" },
        { 3, "22201102", "CellCheckboxAction 3 0 0, CellAction 3 0" },
        { 2, "11111102", "CellCheckboxAction 2 0 1, CellAction 2 0" },
        { 6, "11111102", "CellAction 6 0" }, // disabled: the state stays
        { 7, "11111101", "CellCheckboxAction 7 0 1, CellAction 7 0" }, // mixed becomes checked
        { 5, "22111001", "CellCheckboxAction 5 0 0, CellAction 5 0" },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        const QPoint p = box(s.row);
        press(p);
        EXPECT_EQ(selection(), "") << "a press on a box selects nothing";
        release(p);
        EXPECT_EQ(states(), s.states);
        EXPECT_EQ(events(), s.events);
        EXPECT_EQ(focus(), "none");
        log.clear();
        settle();
    }
}

// Released on the same cell but off its box, a press on a box toggles nothing; a cell that is no check
// box any more keeps no box to click, though its last picture drew one.
TEST_F(CheckBoxClicks, OnlyTheBoxOfACheckBoxCellToggles)
{
    show();
    const QPoint p = box(3);
    press(p);
    release(at(3, 0, 2, 10));
    EXPECT_EQ(states(), "00000002");
    EXPECT_EQ(events(), "");

    ds().CellType(3, 0, CellTypes::Normal);
    click(p);
    EXPECT_EQ(states(), "00000002");
    EXPECT_EQ(selection(), "3") << "a press on a plain cell selects";
}

// A centred box with its label: the label, which begins 3 points past the box, counts as the box.
TEST_F(CheckBoxClicks, ACentredBoxCountsItsLabel)
{
    ds().ColumnType(1, CellTypes::CheckBox);
    ds().ColumnAlignment(1, tbTabulonInternals::Alignments::Center);
    show();
    const Rect r = *g().iCellCheckboxBoundsAt(4, 1);
    const int boxSide = g().layoutCache.CBSize;
    ASSERT_GT(r.Width(), boxSide + 3) << "the label is part of the hit area";
    // Just past the box, in the gap before the label's text, then on the label.
    click(at(4, 1, int(r.Left()) + boxSide + 2, int(r.Top()) + 4));
    EXPECT_EQ(g().iCellState(4, 1), States::Checked);
    click(at(4, 1, int(r.Right()) - 2, int(r.Top()) + 4));
    EXPECT_EQ(g().iCellState(4, 1), States::Unchecked);
    // Past the label: a plain press on the cell.
    click(at(4, 1, int(r.Right()) + 2, int(r.Top()) + 4));
    EXPECT_EQ(g().iCellState(4, 1), States::Unchecked);
    EXPECT_EQ(selection(), "4");
}

// Folders far down a tall list, at zoom 2, scrolled both ways: row 12 holds three children and row 17
// two, both collapsed.
struct Disclosure : MouseInput {
    Disclosure()
        : MouseInput(20, 3)
    {
        tbDataSource& source = ds();
        source.iHierarchical(true);
        source.ChildrenPersist = true;
        for (const int folder : { 14, 12 }) {
            source.isFolder(folder, true);
            for (int i = 0; i < (folder == 12 ? 3 : 2); ++i)
                source.AddChildRow(folder, QStringList { QStringLiteral("child") });
        }
    }
    // The triangle's middle in the hierarchy cell (column 0), as the default hit area places it.
    QPoint triangle(int row) { return at(row, 0, int(5 * g().Zoom()), int(10 * g().Zoom())); }
    void showZoomedAndScrolled()
    {
        show();
        g().Zoom(2);
        settle(150);
        g().ScrollPositionY(400);
        g().ScrollPositionX(4);
        settle();
        log.clear();
    }
};

TEST_F(Disclosure, TheTriangleTogglesItsFolderAtZoom2Scrolled)
{
    showZoomedAndScrolled();
    ASSERT_TRUE(ds().isFolder(12));
    ASSERT_TRUE(ds().isFolder(17));
    click(triangle(17));
    EXPECT_TRUE(ds().RowExpanded(17));
    EXPECT_EQ(events(), "ExpandRow 17");
    EXPECT_EQ(selection(), "") << "a press on a triangle selects nothing";
    EXPECT_TRUE(g().animation.FolderAnimationTimer);
    settle(50);
    log.clear();
    click(triangle(12));
    EXPECT_TRUE(ds().RowExpanded(12));
    EXPECT_EQ(events(), "ExpandRow 12");
    settle(50);
    log.clear();
    click(triangle(12));
    EXPECT_FALSE(ds().RowExpanded(12));
    EXPECT_EQ(events(), "CollapseRow 12");
    EXPECT_EQ(selection(), "");
}

TEST_F(Disclosure, AReleaseAwayFromTheTriangleTogglesNothing)
{
    showZoomedAndScrolled();
    // Released in the same cell, off the triangle.
    press(triangle(12));
    release(at(12, 0, 100, 10));
    // Pressed on one folder's triangle, released on another's.
    press(triangle(12));
    release(triangle(17));
    EXPECT_FALSE(ds().RowExpanded(12));
    EXPECT_FALSE(ds().RowExpanded(17));
    EXPECT_EQ(events(), "");
}

// A toggle during a running folder animation turns it back from where it stands: 30 % of the way, the
// new animation starts as if 70 % of it had passed.
TEST_F(Disclosure, AToggleTurnsARunningAnimationBack)
{
    g().settings.mFolderAnimationDuration = 1;
    showZoomedAndScrolled();
    click(triangle(12));
    clock.advance(300);
    QCoreApplication::processEvents();
    const double percent = g().animation.FolderAnimationpercent;
    ASSERT_GT(percent, 0);
    ASSERT_LT(percent, 1);
    click(triangle(12));
    EXPECT_FALSE(ds().RowExpanded(12));
    EXPECT_NEAR(System::Microseconds() - g().animation.FolderAnimationStartTime, 700000, 1000);
    EXPECT_TRUE(g().animation.FolderAnimationTimer);
}

// A popup cell opens its menu on release; the menu runs an event loop of its own.
struct PopupClicks : MouseInput {
    PopupClicks() { ds().ColumnType(2, CellTypes::PopupMenu); }
};

TEST_F(PopupClicks, TheReleaseOpensTheMenu)
{
    show();
    bool inPopup = false;
    g().onPopup = [&](int, int) { inPopup = g().editing.inPopup; };
    press(at(2, 2));
    EXPECT_EQ(selection(), "") << "armed, not selected";
    release(at(2, 2));
    EXPECT_EQ(g().opened.join(", ").toStdString(), "popup 2 2");
    EXPECT_TRUE(inPopup);
    EXPECT_FALSE(g().editing.inPopup);
    EXPECT_FALSE(g().pointer.LastClickedPopup);
    EXPECT_FALSE(g().pointer.LastClickedCell);
}

TEST_F(PopupClicks, RowsTakenAwayWhileTheMenuIsOpen)
{
    show();
    g().onPopup = [&](int row, int) {
        ds().RemoveRow(row);
        ds().RemoveRow(0);
        QCoreApplication::processEvents();
    };
    click(at(5, 2));
    EXPECT_EQ(ds().Count(), 6);
    EXPECT_FALSE(g().editing.inPopup);
    // The grid goes on as before.
    click(at(1, 0));
    EXPECT_EQ(selection(), "1");
}

TEST_F(PopupClicks, TheGridClosedWhileTheMenuIsOpen)
{
    show();
    g().onPopup = [&](int, int) {
        // The window's own handling of a menu item, run by the menu's event loop.
        QMetaObject::invokeMethod(
            &window, [this] { delete grid.data(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    };
    click(at(3, 2));
    EXPECT_TRUE(grid.isNull());
}

// A date cell opens its chooser on release; a second press on it closes the chooser and is a plain
// press; a press on another date cell arms that one.
TEST_F(MouseInput, DateCells)
{
    ds().ColumnType(1, CellTypes::DateChooser);
    show();
    click(at(3, 1));
    EXPECT_EQ(g().opened.join(", ").toStdString(), "date 3 1");
    EXPECT_EQ(g().editing.dateChooserCell, (Pair { 3, 1 }));
    press(at(3, 1));
    EXPECT_FALSE(g().editing.dateChooserCell);
    EXPECT_EQ(selection(), "3");
    release(at(3, 1));
    EXPECT_EQ(g().opened.size(), 1);
    click(at(5, 1));
    click(at(6, 1));
    EXPECT_EQ(g().opened.join(", ").toStdString(), "date 3 1, date 5 1, date 6 1");
}

// An editable or password cell opens its editor on release, at once or after the edit delay.
TEST_F(MouseInput, EditableCells)
{
    ds().ColumnType(1, CellTypes::Editable);
    ds().ColumnType(2, CellTypes::Password);
    show();
    click(at(2, 1));
    click(at(3, 2));
    click(at(4, 0));
    EXPECT_EQ(g().opened.join(", ").toStdString(), "edit 2 1, edit 3 2");
    g().iEditDelay(0.5);
    click(at(5, 1));
    EXPECT_EQ(g().opened.size(), 2);
    EXPECT_EQ(g().timers.HoveringTimer->Mode(), 1);
    press(at(6, 0));
    EXPECT_EQ(g().timers.HoveringTimer->Mode(), 0) << "every press stops it";
    release(at(6, 0));
}

} // namespace
