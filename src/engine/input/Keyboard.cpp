// Keys on the grid: who gets a key, the focused cell's actions, and navigation by the arrows and Tab.
//
// Event_KeyDown hands a key on in a fixed order: the host (KeyDown), an open date chooser, Escape (it
// ends a press in progress with nothing changed, drops rows lifted for a drag, or takes the focus back
// from a control inside the grid), the edited cell (CellKeyDown with the editor's text control: every
// key counts as consumed), the focused cell (CellKeyDown), Return, Enter, line feed and Space (the
// focused cell acts by its type), Tab and Shift-Tab, the arrows. The canvas has scrolled for Home and End before the key arrives and pages for
// Page Up and Page Down itself; those are left unconsumed here. A key no step takes is left to the
// framework (False).
//
// Navigation moves the focused cell and makes the selection follow it. An arrow steps one cell (the
// search passes hidden rows and columns, group rows up and down, and cells covered by a span; the host
// may redirect it through WillNavigateToCell); with Command (Ctrl here) it jumps to the first or last
// cell of the row or column, passing the same cells, without asking the host; with Shift, in multiple
// selection, the rows or the rectangle of cells from the selection anchor to the new cell are selected.
// The anchor is the one Shift clicks extend from too (model/Selection.cpp): a move without Shift (an
// arrow or Tab) sets it to the new cell, a Shift move keeps it, and one that finds none takes the cell
// it starts from. Without a focused cell a move starts from the selection
// (its first row, its last for Down) or, with nothing selected, selects and focuses the first cell. An
// empty grid takes no arrow. Tab and Shift-Tab step to the next or previous cell that can take the Tab
// focus, wrapping from row to row, and open the editor of a text cell.
//
// Reads and writes: the data source's selection and focused cell, the selection anchor, the lifted rows
// and their gap, dateChooserCell, inPopup, editingCell.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Input.h"
#include "ListColumn.h"
#include "System.h"
#include "editing/CellContainer.h"
#include "input/CellUnderPointer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;
using CheckboxStates = tbTabulonInternals::CheckboxStates;
using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;

bool isActionKey(int code)
{
    return code == KeyCode::Return || code == KeyCode::Enter || code == KeyCode::LineFeed
        || code == KeyCode::Space;
}

// The modifier keys held with the key being handled: as its event carries them, else as the keyboard
// has them now. Command is Ctrl here.
Qt::KeyboardModifiers heldModifiers(const tbTabulonInternals& grid)
{
    const QEvent* event = grid.currentEvent();
    if (event && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return static_cast<const QKeyEvent*>(event)->modifiers();
    return currentInputState().modifiers;
}

// The focused cell while it lies in the table: a focus whose row or column is gone counts as none.
std::optional<Pair> focusedCellInTable(tbTabulonInternals& grid)
{
    const std::optional<Pair> focused = grid.FocusedCell();
    tbDataSource& ds = *grid.iDataSource;
    if (!focused || focused->Left < 0 || focused->Left >= ds.Count() || focused->Right < 0
        || focused->Right >= ds.ColumnCount())
        return std::nullopt;
    return focused;
}

// A move of the keyboard's: the selection's and the focus's events, the scroll's and the host's redirection
// (WillNavigateToCell) run host code, after which it goes on only while the grid shows its table.
class KeyNavigation {
public:
    explicit KeyNavigation(tbTabulonInternals& grid)
        : grid(grid)
        , host(grid)
        , ds(host.table())
    {
    }

    bool arrow(int code, Qt::KeyboardModifiers held);
    bool tab(bool backwards);

private:
    bool multiple() const { return grid.settings.mSelectionType != RowSelectionTypes::Single; }
    bool cellMode() const { return grid.settings.mCellSelectionMode; }
    bool coveredBySpan(int row, int column) const
    {
        return grid.maps->SpannedCells.contains(plainCellKey(row, column));
    }
    // A cell that navigation passes along a row, and up and down.
    bool passedInRow(int row, int column) const
    {
        return ds.Column(column)->Hidden || coveredBySpan(row, column);
    }
    bool passedAsRow(int row, int column) const
    {
        return ds.RowHidden(row, false) || ds.isGroup(row) || passedInRow(row, column);
    }
    std::optional<Pair> firstCell() const;
    std::optional<Pair> jumpTarget(const Pair& start, int code) const;
    std::optional<Pair> selectionStart(int code);
    bool focusFirstCell();
    void selectExtent(const Pair& from, const Pair& to);

    tbTabulonInternals& grid;
    HostCalls host;
    tbDataSource& ds;
};

// The first cell that navigation stops at: the first shown row that is no group row, its first shown
// column that no span covers.
std::optional<Pair> KeyNavigation::firstCell() const
{
    const int rows = ds.Count();
    const int columns = ds.ColumnCount();
    for (int column = 0; column < columns; ++column) {
        if (ds.Column(column)->Hidden)
            continue;
        for (int row = 0; row < rows; ++row) {
            if (!passedAsRow(row, column))
                return Pair { row, column };
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The first or last cell of the row (Left, Right) or of the column (Up, Down) that navigation stops at.
std::optional<Pair> KeyNavigation::jumpTarget(const Pair& start, int code) const
{
    const int row = int(start.Left);
    const int column = int(start.Right);
    if (code == KeyCode::Left || code == KeyCode::Right) {
        const int columns = ds.ColumnCount();
        const int step = code == KeyCode::Left ? 1 : -1;
        for (int c = code == KeyCode::Left ? 0 : columns - 1; c >= 0 && c < columns; c += step) {
            if (!passedInRow(row, c))
                return Pair { row, c };
        }
        return std::nullopt;
    }
    const int rows = ds.Count();
    const int step = code == KeyCode::Up ? 1 : -1;
    for (int r = code == KeyCode::Up ? 0 : rows - 1; r >= 0 && r < rows; r += step) {
        if (!passedAsRow(r, column))
            return Pair { r, column };
    }
    return std::nullopt;
}

// Where a move starts without a focused cell: at the selection's first row (its last for Down), in the
// first shown column; none while nothing is selected.
std::optional<Pair> KeyNavigation::selectionStart(int code)
{
    int first = -1, last = -1;
    if (cellMode()) {
        for (const Pair& cell : ds.SelectedCells()) {
            first = first < 0 ? int(cell.Left) : std::min(first, int(cell.Left));
            last = std::max(last, int(cell.Left));
        }
    } else if (const QList<int> rows = ds.SelectedRows(false); !rows.isEmpty()) {
        first = rows.first();
        last = rows.last();
    }
    const int column = grid.find_nextVisibleColumn(-1);
    if (first < 0 || column < 0)
        return std::nullopt;
    return Pair { code == KeyCode::Down ? last : first, column };
}

// With neither a focused cell nor a selection, a move selects and focuses the first cell.
bool KeyNavigation::focusFirstCell()
{
    const std::optional<Pair> cell = firstCell();
    if (!cell)
        return false;
    const int row = int(cell->Left);
    // The grid draws the row itself: the selection is its own change of the table.
    grid.changeTableHere([&] {
        if (cellMode())
            ds.Selected(row, int(cell->Right), true);
        else
            ds.Selected(row, true);
    });
    if (host.ended())
        return true;
    grid.FocusedCell(cell);
    if (host.ended())
        return true;
    grid.selectionAnchor(cell);
    grid.ScrollCellIntoView(row, SourceColumn(int(cell->Right)), -1);
    if (!host.ended())
        grid.iInvalidateRow(row);
    return true;
}

// The rows, or the rectangle of cells, from one cell to the other, each row drawn again.
void KeyNavigation::selectExtent(const Pair& from, const Pair& to)
{
    const int top = int(std::min(from.Left, to.Left)), bottom = int(std::max(from.Left, to.Left));
    const int left = int(std::min(from.Right, to.Right)), right = int(std::max(from.Right, to.Right));
    for (int row = top; row <= bottom && !host.ended(); ++row) {
        grid.changeTableHere([&] {
            if (cellMode()) {
                for (int column = left; column <= right && !host.ended(); ++column)
                    ds.Selected(row, column, true);
            } else {
                ds.Selected(row, true);
            }
        });
        if (!host.ended())
            grid.InvalidateRowImmediatly(row);
    }
}

bool KeyNavigation::arrow(int code, Qt::KeyboardModifiers held)
{
    grid.AdjustContainers(-1000, -1000, false, false);
    if (host.ended())
        return true;
    if (ds.Count() == 0 || ds.ColumnCount() == 0)
        return false;
    Pair start;
    if (const std::optional<Pair> focused = focusedCellInTable(grid)) {
        start = *focused;
    } else if (const std::optional<Pair> fromSelection = selectionStart(code)) {
        start = *fromSelection;
    } else {
        return focusFirstCell();
    }

    const bool extend = multiple() && held.testFlag(Qt::ShiftModifier);
    std::optional<Pair> anchor = extend ? grid.selectionAnchor() : std::nullopt;
    if (extend && !anchor)
        anchor = start;

    std::optional<Pair> target;
    if (held.testFlag(Qt::ControlModifier)) {
        target = jumpTarget(start, code);
    } else {
        const int columnStep = code == KeyCode::Left ? -1 : code == KeyCode::Right ? 1 : 0;
        const int rowStep = code == KeyCode::Up ? -1 : code == KeyCode::Down ? 1 : 0;
        target = grid.find_nextValidCell(start, columnStep, rowStep, false, false);
    }
    if (host.ended())
        return true;
    if (!target)
        return false;

    // The view moves first and at once, so that a scroll by a row moves the window's pixels; then only
    // the rows whose selection or focus changed are painted again. The scroll's handlers may move rows:
    // the range runs between the rows themselves, where they stand after it.
    const quint32 targetID = ds.RowID(int(target->Left));
    const quint32 anchorID = anchor ? ds.RowID(int(anchor->Left)) : 0;
    grid.ScrollCellIntoView(int(target->Left), SourceColumn(int(target->Right)), 0);
    if (host.ended())
        return true;
    target->Left = ds.RowByID(targetID);
    if (anchor)
        anchor->Left = ds.RowByID(anchorID);
    if (target->Left < 0 || (anchor && anchor->Left < 0))
        return true;
    grid.iClearSelections(false);
    selectExtent(extend ? *anchor : *target, *target);
    if (host.ended())
        return true;
    grid.selectionAnchor(extend ? anchor : target);
    grid.doRaiseChangeEvent();
    grid.FocusedCell(target);
    return true;
}

bool KeyNavigation::tab(bool backwards)
{
    grid.iClearSelections(false);
    if (grid.editing.dateChooserCell)
        grid.endDateChooser();
    const std::optional<Pair> focused = focusedCellInTable(grid);
    if (!focused)
        return false;
    const std::optional<Pair> target = grid.find_nextValidCell(*focused, backwards ? -1 : 1, 0, true, true);
    if (host.ended())
        return true;
    if (!target)
        return false;
    const int row = int(target->Left), column = int(target->Right);
    // A scroll still running when a container that takes the keys is placed would park it again, and
    // the keys with it: such a cell is scrolled into view at once.
    const QPointer<tbTabulonInternals::CellContainer> container = ds.CellContainer(row, column);
    grid.ScrollCellIntoView(row, SourceColumn(column), container && container->WantsEvents ? 0 : -1);
    // Each step's events may close the grid or give it another table: the Tab ends there.
    const auto ended = [this] { return host.ended(); };
    grid.FocusedCell(target);
    if (ended())
        return true;
    grid.editingCell(std::nullopt);
    if (ended())
        return true;
    const CellTypes type = grid.EffectiveCellType(row, column);
    if (type == CellTypes::Editable || type == CellTypes::Password)
        grid.editingCell(target);
    if (ended())
        return true;
    if (cellMode())
        grid.iSelected(row, grid.publicColumn(column), true);
    else
        grid.iSelected(row, true);
    if (ended())
        return true;
    grid.selectionAnchor(target);
    grid.iActivateCell(row, column, true);
    if (!ended())
        grid.InvalidateRowImmediatly(row);
    return true;
}

// Space or Return on a check box: as a click on it, an enabled box toggles (a mixed one becomes checked)
// and its state reaches the folder's rows and the check-all box as a click's does; CellAction follows
// either way.
void toggleCheckBox(tbTabulonInternals& grid, int row, int column)
{
    const int shown = grid.publicColumn(column);
    const GestureRow toggled(grid, row);
    if (grid.requireDataSource().CellCheckEnabled(row, column)) {
        const bool checked = grid.iCellState(row, shown) != CheckboxStates::Checked;
        grid.iCellState(row, shown, true, checked ? CheckboxStates::Checked : CheckboxStates::Unchecked);
        grid.iInvalidateRow(row);
        toggled.call([&] { grid.CellCheckboxAction(row, shown, checked); });
        // The handler may have removed or moved the row, or bound another table: CellAction would name
        // another.
        if (!toggled.holds())
            return;
    }
    toggled.call([&] { grid.CellAction(row, shown); });
}

// Return, Enter, line feed and Space: the focused cell acts by its type, and a cell hosting a container
// hands it the focus.
bool actOnFocusedCell(tbTabulonInternals& grid, bool childHasFocus)
{
    if (childHasFocus)
        return false;
    if (grid.editing.dateChooserCell) {
        grid.endDateChooser();
        return true;
    }
    if (grid.requireDataSource().SelectionCount() > 1)
        return false;
    const std::optional<Pair> focused = focusedCellInTable(grid);
    if (!focused)
        return false;
    const int row = int(focused->Left), column = int(focused->Right);
    const int shown = grid.publicColumn(column);
    HostCalls host(grid);
    bool handled = true;
    switch (grid.EffectiveCellType(row, column)) {
    case CellTypes::Editable:
    case CellTypes::Password:
        grid.editingCell(focused);
        break;
    case CellTypes::PopupMenu:
        // The menu runs an event loop of its own, in which anything may happen to the grid.
        host.call([&] { grid.iShowPopupMenu(row, shown); });
        break;
    case CellTypes::DateChooser:
        host.call([&] { grid.iShowDatePicker(row, shown); });
        break;
    case CellTypes::CheckBox:
        toggleCheckBox(grid, row, column);
        break;
    default:
        handled = false;
        break;
    }
    // What ran may have closed the grid, given it another table or moved the focused cell's row.
    if (host.ended() || host.rowsChanged())
        return true;
    if (grid.iCellContainer(row, shown)) {
        grid.iActivateCell(row, column, true);
        return true;
    }
    return handled;
}
} // namespace

bool tbTabulonInternals::Event_KeyDown(const QString& key)
{
    HostCalls host(*this);
    if (host.call([&] { return KeyDown(key); }) || host.ended())
        return true;
    if (editing.inPopup && editing.dateChooserCell) {
        if (dateChooserKeyDown(key))
            return true;
        // The chooser closed without telling: its marks must not swallow the keys from now on, nor hide
        // the focus ring.
        endDateChooser();
    }
    const int code = KeyCode::of(key);
    const Qt::KeyboardModifiers held = heldModifiers(*this);

    const bool pressing = System::MouseDown()
        && (routingState.MouseDownRegular || routingState.MouseDownOverlay
            || routingState.MouseDownScrolling);
    if (code == KeyCode::Escape
        && (pressing || columnDrag.ColumnDraggingIndex >= 0 || ColumnResizingIndex() >= 0)) {
        cancelPress();
        return true;
    }
    if (code == KeyCode::Escape && !rowDrag.DraggingRows.isEmpty()) {
        cancelRowLift();
        return true;
    }
    const QWidget* focus = window()->focusWidget();
    const bool childHasFocus = FocusIsChild() && focus != this;
    if (code == KeyCode::Escape && childHasFocus) {
        AdjustContainers(-1, -1, false, false);
        SetFocus();
        return true;
    }
    if (const std::optional<Pair> focused = focusedCellInTable(*this)) {
        if (host.call([&] {
                return CellKeyDown(int(focused->Left), publicColumn(int(focused->Right)), key, nullptr);
            })
            || host.ended())
            return true;
    }
    if (isActionKey(code))
        return actOnFocusedCell(*this, childHasFocus);
    if (code == KeyCode::Tab)
        return KeyNavigation(*this).tab(held.testFlag(Qt::ShiftModifier));
    if (code >= KeyCode::Left && code <= KeyCode::Down)
        return KeyNavigation(*this).arrow(code, held);
    return false;
}
