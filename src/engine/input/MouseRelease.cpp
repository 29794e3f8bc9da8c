// The mouse release: what the press began and the drag carried on ends here. In this order: a press
// inside a multiple selection that did not move collapses it to the pressed item; a heading drag, a row
// reorder and a column resize end; the second release of a handled double click does nothing more; a
// heading click; then the clicks on cells: disclosure triangles and group links (which toggle the row,
// reversing a running folder animation), check boxes, popup and date cells, and editable text cells,
// whose editor opens only for a click: a press with no modifier key on the cell, released on it with no
// key held and not dragged off it between (plainPressCell); a Shift or Command click, or a drag
// selection, only selects.
//
// A click completes only on what its press armed (LastClickedDisclosure, LastClickedCheckbox,
// LastClickedPopup), under the release as well. Host events and the popup menu's own event loop run
// inside the release: after each, the rows, the pressed cell and the grid itself are taken as they are
// then, not as they were.
//
// A press that Escape ends (cancelPress) gets no release: what it began goes back, and nothing its
// release would complete happens.
//
// Reads and writes the press state of PointerState, the popup state of EditSession, the folder
// animation, HoldingTimer and HoveringTimer.
#include "Convert.h"
#include "DataSource.h"
#include "Input.h"
#include "System.h"
#include "TimerTVK.h"
#include "input/CellUnderPointer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

// A press on a selected item of a multiple selection left it whole, so that it could be dragged; a
// release close to the press, with no key held, shows that it was a click on that item alone.
void collapseSelectionToClick(
    tbTabulonInternals& grid, const std::optional<CellUnderPointer>& release, double x, double y)
{
    const tbTabulonInternals::PointerState& p = grid.pointer;
    if (!release || grid.iSelCount() < 2 || p.inDoubleClick || anyModifierKeyHeld() || !p.DidClickInSelection)
        return;
    if (!p.ClickAndHoldRect || !p.ClickAndHoldRect->Contains(Point(x, y)))
        return;
    if (release->type == CellTypes::PopupMenu || release->type == CellTypes::DateChooser)
        return;
    if (p.LastClickedCheckbox || p.LastClickedDisclosure)
        return;
    if (grid.settings.mCellSelectionMode) {
        if (grid.iSelected(release->row, release->publicColumn)) {
            grid.iClearSelections(false);
            grid.iSelected(release->row, release->publicColumn, true);
        }
    } else if (grid.iSelected(release->row)) {
        grid.iClearSelections(false);
        grid.iSelected(release->row, true);
    }
}

// Expands or collapses a folder or group row, the folder animation starting, or turning back where a
// running one stands.
void toggleFolder(tbTabulonInternals& grid, int row)
{
    tbTabulonInternals::Animations& a = grid.animation;
    HostCalls host(grid);
    tbDataSource& source = host.table();
    const double duration = 1000000 * grid.settings.mFolderAnimationDuration;
    if (a.FolderAnimationpercent > 0 && a.FolderAnimationpercent < 1 && duration > 0) {
        const double remaining = 1 - (System::Microseconds() - a.FolderAnimationStartTime) / duration;
        a.FolderAnimationStartTime = System::Microseconds() - remaining * duration;
    }
    a.ChildRowsImage.reset();
    grid.reset_rowtops(0);
    a.FolderAnimationTimer = false;
    // The host's ExpandRow or CollapseRow may close the grid or bind another table: the fold of this one
    // is done, with no animation and nothing more.
    const auto foldedElsewhere = [&] {
        if (!host.ended())
            return false;
        if (!host.gridClosed()) {
            a.ChildRowsImage.reset();
            grid.pointer.LastClickedCell.reset();
            grid.pointer.LastClickedDisclosure.reset();
            grid.Refresh(false);
        }
        return true;
    };
    if (source.RowExpanded(row)) {
        grid.iCollapseRow(row);
        if (foldedElsewhere())
            return;
        grid.layoutCache.FloatingGroupHeading = -1;
        if (a.ChildRowsImage) {
            a.FolderAnimationExpanding = false;
            a.FolderAnimationEndRow = source.DeepChildCount(row, false) + row + 1;
            a.FolderAnimationStartRow = grid.find_nextVisibleRow(row, 1) - 1;
        }
    } else {
        grid.doExpandRow(row);
        if (foldedElsewhere())
            return;
        a.FolderAnimationExpanding = true;
        a.FolderAnimationEndRow = source.DeepChildCount(row, false) + row;
        a.FolderAnimationStartRow = row;
    }
    a.FolderAnimationRow = row;
    source.CurrentParent = -1;
    grid.HandleTimer_AddRowComplete(grid.timers.AddRowCompleteTimer.get());
    grid.reset_rowtops(0);
    grid.timers.AddRowCompleteTimer->Mode(0);
    grid.pointer.PreventDoubleClick = true;
    grid.pointer.LastClickedCell.reset();
    if (a.FolderAnimationpercent == 0 || a.FolderAnimationpercent == 1) {
        a.FolderAnimationpercent = 0;
        a.FolderAnimationStartTime = System::Microseconds();
        grid.Refresh(false);
        // The first refresh's own time does not count against the animation.
        a.FolderAnimationStartTime = System::Microseconds();
    }
    a.FolderAnimationTimer = true;
    grid.Refresh(false);
    grid.pointer.LastClickedDisclosure.reset();
}

// True when the release completes a click on the triangle or the group link its press hit.
bool completeDisclosureClick(tbTabulonInternals& grid, const CellUnderPointer& release)
{
    // Compared first: the hit tests overwrite what the press recorded.
    if (grid.pointer.LastClickedDisclosure != release.cell())
        return false;
    if (!grid.hitTest_Disclosure(release.cell(), int(release.inCell.X()), int(release.inCell.Y()))
        && !grid.hitTest_Group(release.cell(), int(release.view.X()), int(release.view.Y())))
        return false;
    toggleFolder(grid, release.row);
    return true;
}

void completeCheckBoxClick(tbTabulonInternals& grid, const CellUnderPointer& release)
{
    using States = tbTabulonInternals::CheckboxStates;
    const GestureRow clicked(grid, release.row);
    const int row = release.row, column = release.publicColumn;
    if (grid.iDataSource->CellCheckEnabled(row, release.column)) {
        // Checked becomes unchecked; unchecked and mixed become checked, down and up the folders.
        const bool checked = grid.iCellState(row, column) != States::Checked;
        grid.iCellState(row, column, true, checked ? States::Checked : States::Unchecked);
        clicked.call([&] { grid.CellCheckboxAction(row, column, checked); });
        if (!clicked.alive())
            return;
    }
    grid.pointer.PreventDoubleClick = true;
    // The host's handler may have removed or moved the row: CellAction would name another.
    if (clicked.holds()) {
        clicked.call([&] { grid.CellAction(row, column); });
        if (!clicked.alive())
            return;
        if (clicked.holds())
            grid.InvalidateRowImmediatly(row);
    }
    grid.pointer.LastClickedCheckbox.reset();
    grid.pointer.LastClickedCell.reset();
}

void completePopupClick(tbTabulonInternals& grid, const CellUnderPointer& release)
{
    HostCalls host(grid);
    tbDataSource& source = host.table();
    const quint32 rowID = source.RowID(release.row);
    const Rect r = grid.Calculate_RectFromCell(release.row, release.column, false, true).Operator_Convert();
    grid.editing.inPopup = true;
    grid.pointer.LastClickedCell = release.cell();
    grid.InvalidateRowImmediatly(release.row);
    grid.RefreshRect(int(r.Left()), int(r.Top()), int(r.Width()), int(r.Height()));
    host.call([&] { grid.iShowPopupMenu(release.row, release.publicColumn); });
    // The menu ran an event loop of its own: the grid may be gone, its rows moved or removed.
    if (host.gridGone())
        return;
    grid.editing.inPopup = false;
    if (!host.tableReplaced()) {
        if (const int row = source.RowByID(rowID); rowID != 0 && row >= 0)
            grid.InvalidateRowImmediatly(row);
    }
    grid.pointer.LastClickedCell.reset();
    grid.pointer.LastClickedPopup.reset();
    grid.RefreshRect(int(r.Left()), int(r.Top()), int(r.Width()), int(r.Height()));
}

} // namespace

void tbTabulonInternals::Event_MouseUp(int x, int y)
{
    HostCalls host(*this);
    host.call([&] { MouseUp(x, y); });
}

void tbTabulonInternals::Event_MouseUpOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void tbTabulonInternals::Event_MouseUpScrollingLayer(double x, double y)
{
    PointerState& p = pointer;
    // A drag of rows or cells out of the grid completes itself.
    if (rowDrag.CurrentDragItem)
        return;
    animation.DragRowAnimationTimer = false;
    p.LastDragCell.reset();
    const Point view = viewPointOfContent(x, y);
    timers.HoldingTimer->Mode(0);

    const std::optional<CellUnderPointer> release = locateCellUnderPointer(*this, view);

    collapseSelectionToClick(*this, release, x, y);
    if (columnDrag.ColumnDraggingIndex >= 0) {
        completeColumnDrag(x, y);
        return;
    }
    if (rowDrag.DragReordering) {
        completeRowReorder(x, y);
        return;
    }
    if (p.inDoubleClick) {
        p.inDoubleClick = false;
        return;
    }
    p.DidClickInSelection = false;
    if (ColumnResizingIndex() >= 0) {
        completeColumnResize();
        return;
    }
    timers.HoldingTimer->Mode(0);
    // The headings where they are drawn, as the press found them.
    if (view.X() >= 0 && liesInHeadingBand(truncateToInt(view.Y()))) {
        completeHeadingClick(view);
        return;
    }

    if (release) {
        if (p.LastClickedDisclosure && completeDisclosureClick(*this, *release))
            return;
        // A cell that stopped being a check box since its picture was made keeps no box to click.
        if (p.LastClickedCheckbox == release->cell() && release->type == CellTypes::CheckBox
            && hitTest_Checkbox(release->cell(), int(release->inCell.X()), int(release->inCell.Y()))) {
            completeCheckBoxClick(*this, *release);
            return;
        }
        if (p.LastClickedPopup == release->cell()) {
            if (release->type == CellTypes::PopupMenu) {
                completePopupClick(*this, *release);
                return;
            }
            if (release->type == CellTypes::DateChooser && !editing.dateChooserCell) {
                HostCalls host(*this);
                host.call([&] { iShowDatePicker(release->row, release->publicColumn); });
                if (!host.gridGone())
                    p.LastClickedCell.reset();
                return;
            }
        }
    }

    editing.dateChooserCell.reset();
    // Only a click opens an editor: a plain press on the cell, released on it, with no key held.
    const bool click = release && p.plainPressCell == release->cell() && !anyModifierKeyHeld();
    p.plainPressCell.reset();
    if (click && (release->type == CellTypes::Editable || release->type == CellTypes::Password)) {
        if (settings.mEditDelay > 0)
            timers.HoveringTimer->Mode(1);
        else
            HostCalls(*this).call([&] { iEditCell(release->row, release->publicColumn); });
    }
}

void tbTabulonInternals::cancelPress()
{
    // A heading drawn pressed is drawn as it rests.
    if (columnDrag.LastHeadingColumnMouseDown >= 0) {
        iInvalidateHeader();
        Refresh(false);
    }
    cancelColumnGestures();
    cancelRowLift();
    timers.HoldingTimer->Mode(0);
    PointerState& p = pointer;
    p.LastClickedCheckbox.reset();
    p.LastClickedDisclosure.reset();
    p.LastClickedPopup.reset();
    p.plainPressCell.reset();
    p.DragCell.reset();
    p.LastDragCell.reset();
    p.DidClickInSelection = false;
    p.inDoubleClick = false;
    p.ShouldAutoscroll = false;
    // The button's drags and its release reach no layer: nothing the release would complete happens.
    clearPressOwner();
}
