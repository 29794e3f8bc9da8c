// Binding the engine to its data source, the six notifications through which the data source tells
// every engine bound to it of a change, and what the engine keeps of its table checked against the table.
//
// What the engine keeps of its table (the row pictures, the row tops and with them the scroll range,
// the spans and overlaps, the column layout, the bands' heights, where the focus ring is drawn) was made
// from the table as its stamps stood (tbDataSource::TableStamps) and its shared fields read, which
// tableSeen records. lookAtTable compares them with the table's where the engine uses what it keeps (the
// geometry's readers and the paint and refresh passes call it through finishPendingRows) and takes in
// whatever changed since, whoever changed it and whether anyone told: so a writer that tells nobody
// still leaves no engine showing the table otherwise than an engine bound to it afresh. The
// notifications have it look now (and so repaint soon, with no input), a column's only arms the columns'
// completion, which looks once for a batch of columns; and they move what the user holds
// open with its row or column: a running edit to its row's index (or closed with its row gone), every
// gesture to its column's (HeldGestures.cpp); the refresh pass lays the editor, the date chooser and the
// live containers over their cells where those stand now.
//
// An engine's own change of its table (changeTableHere) brings it up to date itself afterwards: the
// changes it records are the engine's (tbDataSource's own changes), which lookAtTable passes over, and
// the notices they raise name the engine, which takes nothing from them. What a handler of such a notice
// changes meanwhile (a host's view, another grid) is the handler's, which the engine takes in as any
// other change, its own change with it (its rows may stand elsewhere since). A table replaced first ends
// every gesture held on it, as a loss of focus does.
//
// Reads and writes: iDataSource, tableSeen, SelectionNotificationReceivers, the two completion timers,
// the row tops; a new source empties everything kept by row ID.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <vector>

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

// The table as the grid takes it in now: everything it keeps is made from it from here on.
void takeTableAsItStands(tbTabulonInternals& grid)
{
    tbDataSource& source = *grid.iDataSource;
    const tbDataSource::TableStamps stamps = source.tableStamps();
    enginestate::TableSeen& seen = grid.tableSeen;
    seen.generation = source.generation();
    seen.change = stamps.change;
    seen.spans = stamps.spans;
    seen.columns = stamps.columns;
    seen.lockedRows = source.LockedRowCount;
    seen.footerRows = source.FooterRowCount;
    seen.focusedCell = source.FocusedCell;
    seen.manySelected = source.SelectionCount() > 1;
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
    if (iDataSource) {
        iDataSource->removeHost(this);
        if (ownTableChanges > 0)
            tablesLetGoInOwnChange.push_back(iDataSource);
    }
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
    takeTableAsItStands(*this);
    AdjustScrollingLayerSize();
    Calculate_ColumnWidths();
}

tbTabulonInternals::OwnTableChange::OwnTableChange(tbTabulonInternals& grid)
    : mGrid(&grid)
    , mSource(grid.columnDrag.DataSourceTempStorageForResizing
              ? grid.columnDrag.DataSourceTempStorageForResizing.get()
              : grid.iDataSource.get())
{
    if (!mSource)
        return;
    // Whatever others changed before is taken in first, so that what follows is all the grid's own.
    mCaughtUp = grid.lookAtTable();
    mDepth = mSource->beginOwnChange(&grid);
    ++grid.ownTableChanges;
    mOuter = std::exchange(grid.innermostOwnChange, this);
}

tbTabulonInternals::OwnTableChange::~OwnTableChange()
{
    if (!mSource)
        return;
    const bool othersChanged = mSource->endOwnChange(mDepth);
    if (!mGrid)
        return;
    tbTabulonInternals& grid = *mGrid;
    grid.innermostOwnChange = mOuter;
    // The grid brought itself up to date with its own change: the stamps it moved are taken as they
    // stand. Anything else changed meanwhile is taken in where the grid next looks.
    if (mCaughtUp && !othersChanged && grid.iDataSource.get() == mSource) {
        const tbDataSource::TableStamps stamps = mSource->tableStamps();
        enginestate::TableSeen& seen = grid.tableSeen;
        seen.change = stamps.change;
        seen.spans = stamps.spans;
        seen.columns = stamps.columns;
        // Shared fields it moved are still compared where it next looks.
        if (seen.lockedRows == mSource->LockedRowCount && seen.footerRows == mSource->FooterRowCount
            && seen.focusedCell == mSource->FocusedCell.get())
            seen.generation = mSource->generation();
    }
    if (--grid.ownTableChanges == 0 && !grid.tablesLetGoInOwnChange.empty())
        std::exchange(grid.tablesLetGoInOwnChange, {}).clear();
}

void tbTabulonInternals::handOwnChangesTheirTables()
{
    OwnTableChange* outermost = nullptr;
    for (OwnTableChange* change = innermostOwnChange; change; change = change->mOuter) {
        change->mGrid = nullptr;
        outermost = change;
    }
    if (!outermost)
        return;
    innermostOwnChange = nullptr;
    outermost->mKept = std::move(tablesLetGoInOwnChange);
    outermost->mKept.push_back(iDataSource);
    outermost->mKept.push_back(columnDrag.DataSourceTempStorageForResizing);
}

void tbTabulonInternals::writeColumnsHere(const std::function<void()>& write)
{
    changeTableHere([&] {
        if (tbDataSource* source = boundDataSource()) {
            // The fields written are told once, at the end.
            {
                const tbDataSource::QuietColumns quiet(*source);
                write();
            }
            source->columnsChanged();
        } else {
            write();
        }
    });
}

void tbTabulonInternals::noteOrderMovedElsewhere()
{
    if (!sorting.mSortColumn.none() && sorting.sortedAt && sorting.orderSortedAt != iDataSource->orderStamp()
        && !sorting.orderLost && !sorting.isSorting) {
        sorting.orderLost = true;
        iInvalidateHeader();
    }
}

bool tbTabulonInternals::noticeOfOwnChange()
{
    const tbDataSource* bound = boundDataSource();
    return bound && bound->noticeOrigin() == static_cast<const HostView*>(this);
}

namespace {
bool stampsSeen(const tbDataSource& source, const enginestate::TableSeen& seen)
{
    const tbDataSource::TableStamps stamps = source.tableStamps();
    return stamps.change == seen.change && stamps.spans == seen.spans && stamps.columns == seen.columns;
}
} // namespace

bool tbTabulonInternals::lookAtTableChanges()
{
    enginestate::TableSeen& seen = tableSeen;
    // While a column resize runs on its stand-in the real table's changes wait for it to be bound again.
    if (!iDataSource || columnDrag.DataSourceTempStorageForResizing)
        return false;
    tbDataSource& source = *iDataSource;
    if (seen.looking)
        return stampsSeen(source, seen);
    const tbDataSource::TableStamps stamps = source.tableStamps();
    const bool bandsMoved
        = source.LockedRowCount != seen.lockedRows || source.FooterRowCount != seen.footerRows;
    const bool focusMoved = source.FocusedCell != seen.focusedCell;
    if (stamps.change == seen.change && stamps.spans == seen.spans && stamps.columns == seen.columns
        && !bandsMoved && !focusMoved) {
        seen.generation = source.generation();
        return true;
    }
    const QScopedValueRollback<bool> looking(seen.looking, true);
    const enginestate::TableSeen before = seen;
    takeTableAsItStands(*this);

    // The changes since: the rows that show otherwise, and the first row from which rows stand elsewhere.
    // The grid's own are among them only where others changed the table during its change (a handler of
    // its notices): its rows may stand elsewhere since, and are taken in again.
    using Kind = tbDataSource::TableChange::Kind;
    std::vector<int> rows;
    bool everyRow = false;
    bool reordered = false;
    int flowFrom = std::numeric_limits<int>::max();
    const bool listed = source.changesSince(before.change, [&](const tbDataSource::TableChange& change) {
        switch (change.kind) {
        case Kind::Row:
            rows.push_back(change.rowID != 0 ? source.RowByID(change.rowID) : change.row);
            break;
        case Kind::Rows:
            everyRow = true;
            break;
        case Kind::Flow:
            flowFrom = std::min(flowFrom, change.row);
            break;
        case Kind::Order:
            reordered = true;
            break;
        case Kind::Spans:
        case Kind::Columns:
            // Their stamps tell.
            break;
        }
    });
    if (!listed) {
        everyRow = true;
        flowFrom = 0;
    }
    // Rows of one height stand where they stood, whatever their order: only their pictures' places and
    // what is kept by row index follow (the completion). Hidden rows, taller cells and group rows, which
    // the alternating colours restart after, move with their rows.
    if (reordered
        && (source.hasRowHeights() || source.hasHiddenRows() || source.hasCellHeights() || source.hasFolders()))
        flowFrom = 0;
    if (reordered && flowFrom == std::numeric_limits<int>::max()) {
        noteOrderMovedElsewhere();
        completeRowsSoon();
    }
    const bool spansMoved = stamps.spans != before.spans;
    const bool columnsMoved = stamps.columns != before.columns;
    if (bandsMoved) {
        relayOutBands();
        flowFrom = 0;
    }
    if (flowFrom != std::numeric_limits<int>::max()) {
        // Before the completion, which would sort them back.
        noteOrderMovedElsewhere();
        reset_rowtops(flowFrom);
        columnDrag.DraggingColumnImages.clear();
        // Rows only counted are kept by index, which may name other rows now.
        if (source.Count() != source.RowIDs.size())
            everyRow = true;
        completeRowsSoon();
    }
    if (columnsMoved) {
        // A column added, removed or moved comes with its notice, which moves what is held with its
        // column: here the columns are laid out again and drawn afresh.
        layoutCache.CachedColumnWidths.clear();
        timers.AddColumnCompleteTimer->Mode(1);
        // Measured once, where the heading's height is next read: a batch of columns is one measure.
        markHeaderStale();
        everyRow = true;
    }
    if (spansMoved || columnsMoved) {
        // Kept by row and display column.
        FindAllSpannedCells();
        FindAllCellOverlaps();
        maps->gridLineRects = {};
        everyRow = true;
    }
    if (everyRow) {
        InvalidateAllCells();
    } else {
        for (const int row : rows)
            iInvalidateRow(row);
    }
    if (focusMoved) {
        // The focus ring is drawn where the focused cell stands.
        if (before.focusedCell)
            iInvalidateRow(source.RowByID(quint32(before.focusedCell->Left)));
        if (seen.focusedCell)
            iInvalidateRow(source.RowByID(quint32(seen.focusedCell->Left)));
    } else if (before.manySelected != seen.manySelected && seen.focusedCell) {
        // The ring shows with one selected at most: it came or went where it stands.
        iInvalidateRow(source.RowByID(quint32(seen.focusedCell->Left)));
    }
    return stampsSeen(source, seen);
}

void tbTabulonInternals::HandeDataSource_CellChanged(int row, int column, bool scrollIntoView)
{
    lookAtTable();
    iInvalidateCell(row, column);
    if (scrollIntoView)
        ScrollCellIntoView(row, SourceColumn(column), -1);
}

void tbTabulonInternals::HandeDataSource_ColumnAdded(int column)
{
    Q_UNUSED(column);
    // Not looked at here: the completion armed below or the next reader looks, once for a batch of
    // columns (the table's generation has moved). The heading's height is read without a look.
    if (!noticeOfOwnChange())
        markHeaderStale();
    followSortColumn();
    timers.AddColumnCompleteTimer->Mode(1);
    // At once: the completion comes later, and a key or a click before it finishes what is held.
    followColumns();
}

// The two notifications that name no row: the rows may have changed anywhere, through another grid or
// by the host on the data source itself; the table's record of the change says from which row on.
void tbTabulonInternals::HandeDataSource_CountChanged()
{
    if (noticeOfOwnChange())
        return;
    lookAtTable();
    settleEditedRow();
}

// Nothing says which rows or columns changed, so none of their pictures can stand, and whatever names a
// column by its position moves with its column. No completion is armed: a grid that heard another sort
// the rows does not sort them back by its own sort column.
void tbTabulonInternals::HandeDataSource_DataChanged()
{
    // A sort run repairs what it holds once the rows are in place.
    if (noticeOfOwnChange() || sorting.isSorting)
        return;
    lookAtTable();
    settleEditedRow();
    reset_rowtops(0);
    followSortColumn();
    noteOrderMovedElsewhere();
    columnsRearranged();
}

void tbTabulonInternals::HandeDataSource_RowChanged(int row, bool scrollIntoView)
{
    lookAtTable();
    iInvalidateRow(row);
    if (scrollIntoView)
        ScrollCellIntoView(row, SourceColumn(0), -1);
}

void tbTabulonInternals::HandeDataSource_SelectionChanged()
{
    if (!noticeOfOwnChange())
        lookAtTable();
    raise_selectionChanged();
}

// Rows another grid or the host changed: their pictures go, and what is open over them is laid again.
void tbTabulonInternals::HandeDataSource_RowAltered(int row)
{
    Q_UNUSED(row);
    if (!noticeOfOwnChange())
        lookAtTable();
}

// The rows from row on stand elsewhere: their tops are summed again and the scroll range follows at
// once, whatever is open; the completion lays out the rest and repaints.
void tbTabulonInternals::HandeDataSource_HeightsChanged(int row)
{
    Q_UNUSED(row);
    if (noticeOfOwnChange())
        return;
    lookAtTable();
    // A grid not open yet lays itself out when it opens.
    if (!isOpen)
        return;
    AdjustScrollingLayerSize();
    Invalidate();
}

void tbTabulonInternals::AddListSelectionNotificationReceiver(
    const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
{
    SelectionNotificationReceivers.push_back(receiver);
}
