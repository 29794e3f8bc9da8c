// Binding the engine to its data source, and the six notifications through which the data source tells
// every engine bound to it of a change. Several engines may show one data source; each registers once
// and hears every change, whether made through another engine or by the host on the data source itself:
// rows added, inserted or removed (CountChanged), rows reordered or the columns moved (DataChanged),
// columns added or removed (ColumnAdded). An engine that changes its data source itself in an operation
// that brings it up to date afterwards (tableChange.changingHere, a sort run) takes nothing from the
// count and data notifications of that change; the cell changes it makes it repaints directly. The
// notifications only queue work: a row or a cell is queued for re-rendering, the row tops are dropped,
// the row and column completions are armed once per burst (DeferredWork.cpp), the selection is passed
// on; a running edit moves to its row's index (or closes with its row gone), and every gesture to its
// column's (HeldGestures.cpp); the refresh pass lays the editor, the date chooser and the live
// containers over their cells where those stand now. A change of the whole content drops every row
// picture. A table replaced first ends every gesture held on it, as a loss of focus does.
//
// Reads and writes: iDataSource, SelectionNotificationReceivers, the two completion timers, the row
// tops; a new source empties everything kept by row ID.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

namespace {
void forgetRowsOfReplacedSource(tbTabulonInternals& grid)
{
    // Every source numbers its rows from ID 1: nothing kept by row ID or by row may answer for the rows
    // of the new one, and the old sums must not reach its TotalRowsHeight.
    grid.reset_rowtops(0);
    grid.layoutCache.CachedColumnWidths.clear();
    EngineMaps& m = *grid.maps;
    m.InvalidRows.clear();
    m.CellWidthFitRequests.clear();
    m.CheckBoxHitRects.clear();
    m.DisclosureHitRects.clear();
    m.CellHeightAnimatingDict.clear();
    m.rendered_DraggingRows = {};
    grid.InvalidateAllCells();
    grid.iInvalidateHeader();
}
} // namespace

void tbTabulonInternals::iSetDataSource(std::shared_ptr<tbDataSource> source)
{
    beginWrite();
    const bool replacing = iDataSource != nullptr;
    if (replacing && source != iDataSource) {
        // What the user holds open on the table going ends as a loss of focus ends it, into that table.
        const HostCalls host(*this);
        endHeldGestures();
        if (host.gridGone())
            return;
    }
    if (iDataSource)
        iDataSource->removeHost(this);
    iDataSource = source ? std::move(source) : std::make_shared<tbDataSource>();
    iDataSource->AddHost(this);
    if (replacing) {
        forgetRowsOfReplacedSource(*this);
        // Row IDs of the old source name other rows in the new one.
        pointer.ShiftKeyDownCell.reset();
        // So do its column IDs: the sort column stands for the new source's column at its position.
        assignSortColumn(sorting.mSortColumn);
    }
    // Whatever names a column by position stands for the new source's column there.
    seeColumnsAsTheyAre();
    AdjustScrollingLayerSize();
    Calculate_ColumnWidths();
}

void tbTabulonInternals::HandeDataSource_CellChanged(int row, int column, bool scrollIntoView)
{
    iInvalidateCell(row, column);
    if (scrollIntoView)
        ScrollCellIntoView(row, SourceColumn(column), -1);
}

void tbTabulonInternals::HandeDataSource_ColumnAdded(int column)
{
    Q_UNUSED(column);
    followSortColumn();
    timers.AddColumnCompleteTimer->Mode(1);
    // At once: the completion comes later, and a key or a click before it finishes what is held.
    followColumns();
}

// The two notifications that name no row: the rows may have changed anywhere, through another grid or
// by the host on the data source itself, so their tops are summed again from the first, or, when this
// grid is changing the count itself, from the first row it changes.
void tbTabulonInternals::HandeDataSource_CountChanged()
{
    if (tableChange.changingHere)
        return;
    reset_rowtops(layoutCache.countChangedFrom);
    completeRowsSoon();
    settleEditedRow();
    // Rows only counted are kept by index, which may name other rows now.
    if (iDataSource->Count() != iDataSource->RowIDs.size())
        InvalidateAllCells();
}

// Nothing says which rows or columns changed, so none of their pictures can stand, and whatever names a
// column by its position moves with its column. No completion is armed: a grid that heard another sort
// the rows does not sort them back by its own sort column.
void tbTabulonInternals::HandeDataSource_DataChanged()
{
    // A sort run repairs what it holds once the rows are in place.
    if (tableChange.changingHere || sorting.isSorting)
        return;
    settleEditedRow();
    reset_rowtops(0);
    followSortColumn();
    // Another sorted or moved the rows: they no longer stand in this grid's order.
    if (!sorting.mSortColumn.none() && sorting.sortedAt && sorting.orderSortedAt != iDataSource->orderStamp()
        && !sorting.orderLost) {
        sorting.orderLost = true;
        iInvalidateHeader();
    }
    columnsRearranged();
}

void tbTabulonInternals::tellTableRowAltered(int row)
{
    requireDataSource().tellRowAltered(row);
}

void tbTabulonInternals::HandeDataSource_RowChanged(int row, bool scrollIntoView)
{
    iInvalidateRow(row);
    if (scrollIntoView)
        ScrollCellIntoView(row, SourceColumn(0), -1);
}

void tbTabulonInternals::HandeDataSource_SelectionChanged()
{
    raise_selectionChanged();
}

// A row another grid or the host changed: its pictures go, and what is open over it is laid again.
void tbTabulonInternals::HandeDataSource_RowAltered(int row)
{
    if (tableChange.changingHere)
        return;
    iInvalidateRow(row);
}

// The rows from row on stand elsewhere: their tops are summed again and the scroll range follows at
// once, whatever is open; the completion lays out the rest and repaints.
void tbTabulonInternals::HandeDataSource_HeightsChanged(int row)
{
    if (tableChange.changingHere)
        return;
    reset_rowtops(row);
    // A grid not open yet lays itself out when it opens.
    if (!isOpen)
        return;
    columnDrag.DraggingColumnImages.clear();
    iInvalidateRow(row);
    if (!windowState.mIsLiveResizing)
        completeRowsSoon();
    AdjustScrollingLayerSize();
    Invalidate();
}

void tbTabulonInternals::AddListSelectionNotificationReceiver(
    const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
{
    SelectionNotificationReceivers.push_back(receiver);
}
