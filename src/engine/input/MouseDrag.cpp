// Dragging the mouse on the grid with the button held after a press. Each movement takes at most one
// course, chosen again every time in this order: nothing after a press on a check box or triangle; a
// drag the host took with CellClick (CellMouseDrag); a heading dragged to a new place; a group row, or
// the selection pressed inside, lifted for dragging; lifted rows moved; a column edge moved; else the
// selection extended from the pressed cell to the cell under the pointer, the view scrolling at its
// edge.
//
// Leaving the hold area around the press (ClickAndHoldRect) cancels a popup or date cell the release
// would have opened. The drag reads no modifier key: Shift and Command act on the press alone.
//
// The pressed row is found by its ID at every movement (followPressedRow): a drag selection runs from
// it wherever the program's changes of the rows have moved it, and selects nothing more once it has gone.
//
// Reads the press state of PointerState; writes DragY, dragx, LastClickedCell, LastDragCell,
// ShouldAutoscroll, PreventDoubleClick, DidClickInSelection and the selection.
#include "Convert.h"
#include "DataSource.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {

// Each selection change raises SelectionChanged at once: its handler may replace the table or close the
// grid, which ends the drag (endHeldGestures, the closing), and the step selects nothing more.
bool selectionDragEnded(const tbTabulonInternals& grid, const HostCalls& host)
{
    return host.ended() || !grid.pointer.LastClickedCell;
}

// The drag selection in cell mode: the rectangle from the pressed cell to the cell under the pointer,
// whatever was selected before.
void dragSelectCells(tbTabulonInternals& grid, int x, int y)
{
    tbTabulonInternals::PointerState& p = grid.pointer;
    const std::optional<Pair> cell = grid.Find_CellFromXY(x, y);
    if (!cell || cell->Left < 0 || cell->Right < 0 || cell->Right >= grid.iColumnCount())
        return;
    if (p.LastDragCell == *cell || p.LastClickedCell == *cell)
        return;
    const HostCalls host(grid);
    tbDataSource& table = host.table();
    const Pair anchor = *p.LastClickedCell;
    grid.iClearSelections(false);
    for (qint64 row = std::min(anchor.Left, cell->Left); row <= std::max(anchor.Left, cell->Left); ++row) {
        for (qint64 column = std::min(anchor.Right, cell->Right);
             column <= std::max(anchor.Right, cell->Right); ++column) {
            if (selectionDragEnded(grid, host))
                return;
            table.Selected(int(row), int(column), true);
        }
        grid.iInvalidateRow(int(row));
    }
    if (selectionDragEnded(grid, host))
        return;
    p.LastDragCell = cell;
    p.ShouldAutoscroll = true;
    grid.FocusedCell(cell);
    grid.Refresh(false);
}

// The drag selection in row mode: the rows from the pressed row to the row under the pointer, and no
// others.
void dragSelectRows(tbTabulonInternals& grid, int x, int y)
{
    tbTabulonInternals::PointerState& p = grid.pointer;
    const std::optional<Pair> cell = grid.Find_CellFromXY(x, y);
    if (!cell || cell->Left < 0 || (p.LastDragCell && p.LastDragCell->Left == cell->Left))
        return;
    const HostCalls host(grid);
    tbDataSource& source = host.table();
    // The focus ring goes once the drag selects a second row, and comes back with a single one.
    const bool focusRect = grid.isFocusRectDrawn();
    const int pressed = int(p.LastClickedCell->Left), current = int(cell->Left);
    const int low = std::min(pressed, current), high = std::max(pressed, current);
    for (const int row : source.SelectedRows(false)) {
        if (selectionDragEnded(grid, host))
            return;
        if ((row < low || row > high) && source.Selected(row)) {
            source.Selected(row, false);
            grid.InvalidateRowImmediatly(row);
            grid.doRaiseChangeEvent();
        }
    }
    for (int row = low; row <= high; ++row) {
        if (selectionDragEnded(grid, host))
            return;
        if (!source.Selected(row)) {
            source.Selected(row, true);
            grid.InvalidateRowImmediatly(row);
            grid.doRaiseChangeEvent();
        }
    }
    if (selectionDragEnded(grid, host))
        return;
    grid.redrawFocusRectIfToggled(focusRect);
    p.LastDragCell = cell;
    p.ShouldAutoscroll = true;
}

} // namespace

void tbTabulonInternals::Event_MouseDrag(int x, int y)
{
    HostCalls(*this).call([&] { MouseDrag(x, y); });
}

void tbTabulonInternals::Event_MouseDragOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void tbTabulonInternals::Event_MouseDragScrollingLayer(double x, double y)
{
    PointerState& p = pointer;
    const bool inHoldArea = p.ClickAndHoldRect && p.ClickAndHoldRect->Contains(Point(x, y));
    // A press on a check box or a triangle is never dragged.
    if (p.LastClickedCheckbox || p.LastClickedDisclosure)
        return;
    if (!inHoldArea) {
        p.LastClickedPopup.reset();
        editing.inPopup = false;
    }
    if (rowDrag.CurrentDragItem)
        return;
    p.inDoubleClick = false;
    // The edge-scroll steps repeat the position until the pointer moves.
    const int ix = truncateToInt(x), iy = truncateToInt(y);
    if (iy == p.DragY && ix == columnDrag.dragx)
        return;
    p.DragY = iy;
    columnDrag.dragx = ix;

    if (p.DragCell) {
        const int row = int(p.DragCell->Left);
        int column = int(p.DragCell->Right);
        const Rect r = Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        const Point view = viewPointOfContent(x, y);
        mapColumnGet(column);
        HostCalls(*this).call([&] {
            CellMouseDrag(row, column, truncateToInt(view.X() - r.Left()), truncateToInt(view.Y() - r.Top()));
        });
        return;
    }
    if (settings.iAllowColumnReorder && dragHeading(x, y))
        return;
    // Rows may have come, gone or been sorted since the press: the drag goes on from the pressed row.
    followPressedRow();

    const bool mayDragRows = settings.mEnableDrag || settings.mEnableDragReorder;
    QList<int>& lifted = rowDrag.DraggingRows;
    // A group row leaves with its rows as soon as the pointer moves.
    if (mayDragRows && p.LastClickedCell && iRowIsGroup(int(p.LastClickedCell->Left)) && lifted.isEmpty()
        && (std::abs(p.downy - y) > 1 || std::abs(p.downx - x) > 3)) {
        const int row = int(p.LastClickedCell->Left);
        rowDrag.ExpandGroupOnDrop = iRowExpanded(row);
        // Owed open again by whatever ends the lift without a drop.
        rowDrag.lift.folded(rowDrag.ExpandGroupOnDrop ? iDataSource->RowID(row) : 0);
        iRowExpanded(row, false);
        lifted.append(row);
        timers.HoldingTimer->Mode(0);
        HandleTimer_HoldingMouse(nullptr);
        // Nothing lifted: the group stays as the fold left it.
        if (!rowDrag.lift.held())
            rowDrag.lift.folded(0);
        Refresh(false);
        return;
    }
    p.PreventDoubleClick = true;
    // The selection pressed inside leaves once the pointer has moved far enough.
    if (mayDragRows && p.DidClickInSelection && lifted.isEmpty()) {
        if (std::abs(p.downy - y) > 3 || std::abs(p.downx - x) > 5) {
            p.DidClickInSelection = false;
            timers.HoldingTimer->Mode(0);
            rowDrag.lift.folded(0);
            HandleTimer_HoldingMouse(nullptr);
        }
        return;
    }
    if (!lifted.isEmpty()) {
        trackLiftedRows(x, y);
        return;
    }
    // Any other drag cancels a pending press-and-hold.
    timers.HoldingTimer->Mode(0);
    if (ColumnResizingIndex() >= 0) {
        dragColumnEdge(x, y);
        return;
    }
    if (columnDrag.LastHeadingColumnMouseDown >= 0) {
        iInvalidateHeader();
        Invalidate();
    }
    if (settings.mSelectionType != RowSelectionTypes::Multiple || !p.LastClickedCell)
        return;
    beginWrite();
    if (settings.mCellSelectionMode)
        dragSelectCells(*this, ix, iy);
    else
        dragSelectRows(*this, ix, iy);
}
