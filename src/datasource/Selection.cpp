// tbDataSource: selectability and selection of rows and cells (ClearSelections is in Hosts.cpp).
//
// Rows and cells are selected independently, in sets keyed by row ID and by cell key, so the selection
// follows its rows through every reordering. What may be selected is kept the other way round: only
// the rows and cells that may not. A hidden row (hidden for a drag too) and a cell of a hidden row or
// column read as neither selectable nor selected while hidden; their marks stay.
//
// Only the Selected assignments and SelectRows notify the views (RaiseSelectionChanged): selecting
// something new, and deselecting a row even when it was not selected, or a cell that was. SelectRows
// notifies once for its whole range. Each change of a mark is recorded as a change of its row
// (TableStamps): a row shows its selection.
#include "DataSourceMaps.h"
#include "ListColumn.h"

#include <algorithm>

bool tbDataSource::Selectable(int row)
{
    if (!RowIDs.inRange(row))
        return true;
    if (RowHidden(row, false))
        return false;
    return !mMaps->selection.dSelectableRows.contains(RowID(row));
}

void tbDataSource::Selectable(int row, bool selectable)
{
    if (!RowIDs.inRange(row))
        return;
    // A group row is a heading: it never becomes selectable by assignment.
    if (isGroup(row))
        selectable = false;
    RowSet& unselectable = mMaps->selection.dSelectableRows;
    if (selectable)
        unselectable.erase(RowID(row));
    else
        unselectable.insert(RowID(row));
}

bool tbDataSource::Selectable(int row, int column)
{
    if (!RowIDs.inRange(row) || column < 0 || column >= int(Columns().size()))
        return true;
    if (RowHidden(row, false) || Column(column)->Hidden)
        return false;
    return !mMaps->selection.dSelectableCells.contains(Make_cellKey(RowID(row), quint32(column)));
}

void tbDataSource::Selectable(int row, int column, bool selectable)
{
    if (!RowIDs.inRange(row) || column < 0 || column >= int(Columns().size()))
        return;
    CellSet& unselectable = mMaps->selection.dSelectableCells;
    const quint64 key = Make_cellKey(RowID(row), quint32(column));
    if (selectable)
        unselectable.erase(key);
    else
        unselectable.insert(key);
}

bool tbDataSource::Selected(int row)
{
    if (!RowIDs.inRange(row))
        return false;
    const RowIDBits& selected = mMaps->selection.dSelectedRows;
    return !selected.empty() && selected.contains(RowID(row)) && !RowHidden(row, false);
}

void tbDataSource::Selected(int row, bool selected)
{
    if (selected && !Selectable(row))
        return;
    if (!RowIDs.inRange(row))
        return;
    if (isGroup(row))
        selected = false;
    RowIDBits& rows = mMaps->selection.dSelectedRows;
    const quint32 id = RowID(row);
    if (selected) {
        if (rows.insert(id).second) {
            recordChange(TableChange::Kind::Row, row);
            raiseRecorded([this] { RaiseSelectionChanged(); });
        }
        return;
    }
    if (rows.erase(id) > 0)
        recordChange(TableChange::Kind::Row, row);
    raiseRecorded([this] { RaiseSelectionChanged(); });
}

void tbDataSource::SelectRows(int first, int last)
{
    const int low = std::max(std::min(first, last), 0);
    const int high = std::min(std::max(first, last), RowIDs.size() - 1);
    if (low > high)
        return;
    RowIDBits& rows = mMaps->selection.dSelectedRows;
    // A range longer than the changes kept is recorded as one change of every row.
    const bool many = std::size_t(high - low) >= ChangeRing::kKept;
    bool changed = false;
    for (int row = low; row <= high; ++row) {
        if (Selectable(row) && !isGroup(row) && rows.insert(RowID(row)).second) {
            changed = true;
            if (!many)
                recordChange(TableChange::Kind::Row, row);
        }
    }
    if (changed && many)
        recordChange(TableChange::Kind::Rows, -1);
    if (changed)
        raiseRecorded([this] { RaiseSelectionChanged(); });
}

bool tbDataSource::Selected(int row, int column)
{
    if (!RowIDs.inRange(row) || column < 0 || column >= int(Columns().size()))
        return false;
    const CellSet& selected = mMaps->selection.dSelectedCells;
    if (selected.empty() || RowHidden(row, false) || Column(column)->Hidden)
        return false;
    return selected.contains(Make_cellKey(RowID(row), quint32(column)));
}

void tbDataSource::Selected(int row, int column, bool selected)
{
    if (selected && !Selectable(row, column))
        return;
    if (!RowIDs.inRange(row) || column < 0 || column >= int(Columns().size()))
        return;
    CellSet& cells = mMaps->selection.dSelectedCells;
    const quint64 key = Make_cellKey(RowID(row), quint32(column));
    const bool changed = selected ? cells.insert(key).second : cells.erase(key) > 0;
    if (changed) {
        recordChange(TableChange::Kind::Row, row);
        raiseRecorded([this] { RaiseSelectionChanged(); });
    }
}

QList<Pair> tbDataSource::SelectedCells()
{
    QList<Pair> cells;
    const auto& columns = Columns();
    for (quint64 key : mMaps->selection.dSelectedCells) {
        const int row = RowByID(quint32(key));
        if (row < 0 || RowHidden(row, false))
            continue;
        const auto columnID = quint32(key >> 32);
        const int column = ColumnByID(columnID);
        // ColumnByID answers 0 for an ID that no column has; such a cell is not column 0's.
        if (column < 0 || column >= int(columns.size()) || columns[std::size_t(column)]->ID != columnID)
            continue;
        if (!Column(column)->Hidden)
            cells << Pair { row, column };
    }
    return cells;
}

QList<int> tbDataSource::SelectedRows(bool withDescendants)
{
    const int lastRow = RowIDs.size() - 1;
    // Each selected row with the rows that follow it as its descendants, as (first, last) index ranges;
    // overlapping ranges merge below, so a row is listed once.
    std::vector<std::pair<int, int>> ranges;
    for (quint32 id : mMaps->selection.dSelectedRows) {
        const int row = RowByID(id);
        if (row < 0 || RowHidden(row, false))
            continue;
        const int descendants = withDescendants ? DeepChildCount(row, false) : 0;
        ranges.emplace_back(row, int(std::min<qint64>(qint64(row) + descendants, lastRow)));
    }
    std::sort(ranges.begin(), ranges.end());
    QList<int> rows;
    int next = 0; // the first index not listed yet
    for (const auto& [first, last] : ranges) {
        for (int row = std::max(first, next); row <= last; ++row)
            rows << row;
        next = std::max(next, last + 1);
    }
    return rows;
}

int tbDataSource::SelectionCount()
{
    // Raw counts: hidden rows and cells, and rows out of the row order for now, count too.
    const SelectionMaps& selection = mMaps->selection;
    return int(std::max(selection.dSelectedCells.size(), selection.dSelectedRows.size()));
}
