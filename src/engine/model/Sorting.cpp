// Sorting the rows by the sort column, and the sort column and directions.
//
// A sort run (doSort) lets the host sort (SortColumn), or sort by its own comparison of two rows
// (CompareRows, chosen by a probe of rows 0 and 1), or leaves the sort to the data source, which sorts
// by the column's values. Either way only the order of the data source's row IDs changes: everything
// keyed by row ID (the selection, the focused cell, row and cell attributes) follows its rows by
// itself. What the engine holds by row index is repaired afterwards: the row tops, spans and overlaps,
// the edited cell and the last clicked cell (through rememberTrackedRows / restoreTrackedRows, which
// the folder operations use too).
//
// The sort column is a position, but stands for its column: when the columns change it moves with its
// column, and when that column is gone no column is sorted (the rows keep their order).
//
// Reads and writes: mSortColumn and the ID of its column, isSorting, the columns' SortDirection and
// HeadingType, meditingCell, LastClickedCell; reads iScrollToFocusOnSort.
#include "DataSource.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "Thread.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

void tbTabulonInternals::iSort()
{
    doSort(true);
}

void tbTabulonInternals::doSort(bool scrollToFocus, bool appended)
{
    beginWrite();
    if (sorting.isSorting)
        return;
    requireDataSource();
    // Held for the run: a host handler may close the grid or bind another data source meanwhile, which
    // ends the run.
    HostCalls host(*this);
    const std::shared_ptr<tbDataSource> source = host.heldTable();
    // Cleared on every way out, an exception from a host handler included, so sorting stays possible.
    const QScopedValueRollback<bool> sortingNow(sorting.isSorting, true);
    const TrackedRows tracked = rememberTrackedRows();
    // Where the rows' changes called for the sort: the row the view follows, where it stands before the
    // sort, if it shows, or if the view is still on its way to it from the share before.
    int followedRow = -1;
    if (const std::optional<Pair> kept = appended ? cellKeptInViewBySort() : std::nullopt; kept) {
        const int row = int(kept->Left);
        const bool onItsWay = sorting.followedRowID != 0 && ScrollTargetRect() && source->rowInTable(row)
            && source->RowID(row) == sorting.followedRowID;
        if (onItsWay || rowShownInScrollerArea(row))
            followedRow = row;
    }
    const int column = iSortColumn();
    // The rows stand in this grid's order once the run has ended (not when it fails).
    const auto noteSorted = [&] {
        if (iDataSource == source) {
            sorting.sortedAt = source->rowsStamp();
            sorting.orderSortedAt = source->orderStamp();
            sorting.orderLost = false;
        }
    };
    if (source->Count() <= 1) {
        noteSorted();
        return;
    }

    const bool sortedByHost = host.call([&] { return SortColumn(column); });
    if (host.ended())
        return;
    if (!sortedByHost) {
        int probe = 0;
        if (CompareRows.isImplemented() && host.call([&] { return CompareRows(0, 1, column, probe); })) {
            if (host.ended())
                return;
            doCompareRowsSort();
        } else if (host.ended()) {
            return;
        } else {
            changeTableHere([&] {
                if (!appended
                    || source->mergeAppendedRows(sorting.mSortColumn.value, mSortDesending(), kMergedAtOnce)
                        < 0)
                    source->SortByColumn(sorting.mSortColumn.value, mSortDesending());
            });
        }
        if (host.ended())
            return;
    }
    noteSorted();

    if (source->hasRowHeights() || source->hasHiddenRows())
        reset_rowtops(0);
    if (source->hasCellHeights())
        FindAllCellOverlaps();
    FindAllSpannedCells();
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Invalidate();
    restoreTrackedRows(tracked);
    if (scrollToFocus && settings.iScrollToFocusOnSort) {
        // In the sort column where it is shown now, not where its public number would put it.
        const std::optional<Pair> target = cellKeptInViewBySort();
        if (target && (!appended || (followedRow >= 0 && target->Left != followedRow))) {
            ScrollCellIntoView(int(target->Left), sorting.mSortColumn, -1);
            sorting.followedRowID = source->RowID(int(target->Left));
        }
    }
    // Its own sort returns at once: this run is still in progress.
    HandleTimer_AddRowComplete(timers.AddRowCompleteTimer.get());
}

std::optional<Pair> tbTabulonInternals::cellKeptInViewBySort()
{
    std::optional<Pair> target = editingCell();
    if (!target)
        target = FocusedCell();
    if (!target)
        target = pointer.LastClickedCell;
    if (!target || target->Left < 0)
        return std::nullopt;
    return target;
}

void tbTabulonInternals::doCompareRowsSort()
{
    beginWrite();
    // The data source compares every row at its index before the sort, moves the rows once, puts
    // children back under their parents and keeps LastIndex on its row. Its merge sort is sound under
    // any host comparison, also one that is no consistent order. Once a comparison's handler closed the
    // grid or gave it another table, the rest compare as equal.
    requireDataSource();
    const HostCalls host(*this);
    host.table().sortRowsByComparison(
        [this, &host](int row1, int row2) { return host.ended() ? 0 : doRaiseCompareRows(row1, row2); });
}

int tbTabulonInternals::doRaiseCompareRows(int row1, int row2)
{
    int result = 0;
    if (CompareRows.isImplemented())
        CompareRows(row1, row2, iSortColumn(), result);
    const qint64 direction = qint64(requireDataSource().Column(sorting.mSortColumn.value)->SortDirection);
    // Reversing the lowest int would overflow it.
    return int(std::clamp<qint64>(result * direction, -std::numeric_limits<int>::max(),
        std::numeric_limits<int>::max()));
}

int tbTabulonInternals::iSortColumn()
{
    return publicColumn(sorting.mSortColumn).value;
}

void tbTabulonInternals::iSortColumn(int column)
{
    beginWrite();
    const SourceColumn c = sourceColumn(PublicColumn(column));
    if (requireDataSource().Column(c.value)->HeadingType != SortTypes::Sortable)
        return;
    assignSortColumn(c);
    iRedraw();
}

void tbTabulonInternals::assignSortColumn(SourceColumn column)
{
    sorting.mSortColumn = column;
    sorting.sortColumnID.reset();
    // A new sort column asks for a sort.
    sorting.sortedAt.reset();
    sorting.orderLost = false;
    if (iDataSource && column.value >= 0 && column.value < iDataSource->ColumnCount())
        sorting.sortColumnID = iDataSource->Column(column.value)->ID;
}

void tbTabulonInternals::followSortColumn()
{
    if (sorting.mSortColumn.none() || !iDataSource)
        return;
    const std::vector<std::shared_ptr<ListColumn>>& columns = iDataSource->Columns();
    if (!sorting.sortColumnID) {
        if (sorting.mSortColumn.value >= int(columns.size()))
            assignSortColumn(SourceColumn(-1));
        return;
    }
    const auto at = std::find_if(columns.begin(), columns.end(),
        [id = *sorting.sortColumnID](const auto& column) { return column->ID == id; });
    if (at == columns.end()) {
        assignSortColumn(SourceColumn(-1));
        iInvalidateHeader();
    } else {
        sorting.mSortColumn = SourceColumn(int(at - columns.begin()));
    }
}

bool tbTabulonInternals::mSortDesending()
{
    if (sorting.mSortColumn.none())
        return false;
    return requireDataSource().Column(sorting.mSortColumn.value)->SortDirection == SortDirections::Descending;
}

void tbTabulonInternals::mSortDesending(bool descending)
{
    beginWrite();
    if (sorting.mSortColumn.none())
        return;
    requireDataSource().Column(sorting.mSortColumn.value)->SortDirection
        = descending ? SortDirections::Descending : SortDirections::Ascending;
}

tbTabulonInternals::SortDirections tbTabulonInternals::iColumnSortDirection(int column)
{
    const int c = dataColumn(column);
    return requireDataSource().Column(c)->SortDirection;
}

void tbTabulonInternals::iColumnSortDirection(int column, SortDirections direction)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    writeColumnsHere([&] {
        if (column == -1) {
            for (const std::shared_ptr<ListColumn>& each : source.Columns())
                each->SortDirection = direction;
            return;
        }
        source.Column(dataColumn(column))->SortDirection = direction;
    });
}

tbTabulonInternals::SortTypes tbTabulonInternals::iHeadingType(int column)
{
    if (!iDataSource)
        return SortTypes::Sortable;
    return iDataSource->Column(dataColumn(column))->HeadingType;
}

void tbTabulonInternals::iHeadingType(int column, SortTypes type)
{
    beginWrite();
    std::vector<std::shared_ptr<ListColumn>>& columns = requireDataSource().Columns();
    if (column == -1) {
        writeColumnsHere([&] {
            for (const std::shared_ptr<ListColumn>& each : columns)
                each->HeadingType = type;
        });
    } else {
        const int c = dataColumn(column);
        if (c < 0 || c >= int(columns.size()))
            throw OutOfBoundsException(QStringLiteral("No column %1 to take a heading type").arg(column));
        writeColumnsHere([&] { columns[std::size_t(c)]->HeadingType = type; });
    }
    iInvalidateHeader();
    Refresh(false);
}

tbTabulonInternals::TrackedRows tbTabulonInternals::rememberTrackedRows()
{
    tbDataSource& source = requireDataSource();
    // Live containers hand their values back while their rows are still where they were filled from.
    if (!Thread::Current())
        parkContainers();
    TrackedRows rows;
    if (const std::optional<Pair> edited = editingCell(); edited && source.rowInTable(int(edited->Left)))
        rows.edited = source.RowID(int(edited->Left));
    if (const std::optional<Pair> clicked = pointer.LastClickedCell; clicked && source.rowInTable(int(clicked->Left)))
        rows.lastClicked = source.RowID(int(clicked->Left));
    return rows;
}

void tbTabulonInternals::restoreTrackedRows(const TrackedRows& rows)
{
    tbDataSource& source = requireDataSource();
    if (editing.meditingCell && rows.edited != 0) {
        const int row = source.RowByID(rows.edited);
        // Moved in place rather than assigned: assigning editingCell would open a new editor on the
        // cell and lose what was typed so far. The pre-render step places the editor over its row.
        if (row >= 0 && !source.RowHidden(row, false)) {
            editing.meditingCell->Left = row;
        } else if (row >= 0) {
            // A row hidden now keeps what was typed into it, refused text as it was typed.
            editing.meditingCell->Left = row;
            endRunningEdit(OpenEditor::StoreText);
        } else {
            editingCell(std::nullopt);
        }
    }
    if (pointer.LastClickedCell && rows.lastClicked != 0) {
        const int row = source.RowByID(rows.lastClicked);
        if (row >= 0)
            pointer.LastClickedCell->Left = row;
        else
            pointer.LastClickedCell.reset();
    }
}
