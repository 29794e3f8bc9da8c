// A double click on the grid: the host first (DoublePressed, then CellDoubleClick), then, in cell
// selection, the double-clicked cell becomes the only selected one, and an editable text or password
// cell that was the last pressed opens its editor. Nothing else: folders, check boxes, popup and date
// cells act through the single clicks the double click is made of.
//
// The framework reports the double click after the second press. PreventDoubleClick (a click that did
// something of its own) makes it count for nothing; inDoubleClick, set here, makes the press, drag or
// release that follows do nothing else, and a second report without one between only clears it.
//
// The host's events may remove or move rows, close the grid or give it another table: after each, the
// double click goes on only while the double-clicked row is still the same row of the same table
// (GestureRow, behind the door of lifecycle/HostCalls.h).
//
// Reads and writes: PreventDoubleClick, inDoubleClick, DidClickInSelection, the selection, editingCell;
// switches HoldingTimer and HoveringTimer off.
#include "DataSource.h"
#include "TimerTVK.h"
#include "input/CellUnderPointer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::Event_DoublePressed(int x, int y)
{
    // A double click never lifts rows and never starts a delayed edit.
    timers.HoldingTimer->Mode(0);
    timers.HoveringTimer->Mode(0);
    PointerState& p = pointer;
    if (p.PreventDoubleClick)
        return;
    if (p.inDoubleClick) {
        p.inDoubleClick = false;
        return;
    }
    p.inDoubleClick = true;
    HostCalls host(*this);
    if (host.call([&] { return DoublePressed(x, y); }) || host.gridClosed() || !iDataSource)
        return;
    const std::optional<Pair> cell = Find_CellFromXYDisplay(x, y);
    if (!cell || cell->Left < 0 || cell->Right < 0)
        return;
    const int row = int(cell->Left), column = int(cell->Right);
    const GestureRow clicked(*this, row);
    const CellTypes type = EffectiveCellType(row, column);
    if (host.call([&] { return CellDoubleClick(row, publicColumn(column)); }) || !clicked.holds())
        return;

    if (settings.mCellSelectionMode) {
        iClearSelections(false);
        changeTableHere([&] { iDataSource->Selected(row, column, true); });
        // SelectionChanged may have taken the row away.
        if (!clicked.holds())
            return;
        iInvalidateRow(row);
        doRaiseChangeEvent();
    } else if (iDataSource->SelectionCount() != 1) {
        return;
    }

    if (!p.LastClickedCell || *p.LastClickedCell != *cell)
        return;
    p.DidClickInSelection = false;
    const std::optional<Pair> edited = editingCell();
    if (edited == cell)
        return;
    if (type == CellTypes::Editable || type == CellTypes::Password)
        editingCell(cell);
}
