// tbDataSource: construction, the row count (stored or virtual), the default row height and the running
// total of the shown rows' heights, deleting all rows, row IDs and cell keys.
//
// Reads and writes RowIDs, mcount, mDefaultRowHeight, mTotalRowsHeight, LastID, IDsRolledOver and the
// maps (ClearAllDicts). "Shown" rows are those RowHidden(row, false) does not report hidden.
#include "DataSourceMaps.h"
#include "ListColumn.h"

tbDataSource::tbDataSource()
    : mColumns(std::make_shared<ColumnStore>())
    , mMaps(std::make_unique<DataSourceMaps>())
{
    mColumns->stamp = nextColumnStamp();
    mColumns->tables.push_back(this);
}

tbDataSource::~tbDataSource()
{
    std::erase(mColumns->tables, this);
}

void tbDataSource::ClearAllDicts()
{
    recordChange(TableChange::Kind::Rows, -1);
    recordChange(TableChange::Kind::Spans, -1);
    DataSourceMaps& m = *mMaps;
    m.content = {};
    m.borders = {};
    m.heights = {};
    m.hierarchy = {};
    m.rowAttributes = {};
    m.selection = {};
    m.dCellVals.clear();
    m.dRowIdentifierReverseLookup = {};
    m.sortedRows.reset();
    CurrentParent = -1;
}

int tbDataSource::Count()
{
    return mcount >= 0 ? mcount : RowIDs.size();
}

void tbDataSource::Count(bool allocate, int count)
{
    // A negative count would make the stored and the virtual state disagree; -1 is the stored state.
    if (count == mcount || count < 0)
        return;
    // The rows cut or deleted on the way are told as this one change.
    holdNotices([&] { setCount(allocate, count); });
}

void tbDataSource::setCount(bool allocate, int count)
{
    if (!allocate) {
        // The stored rows go, with every record of theirs; the views hear of the new count once, below.
        const bool stored = !RowIDs.empty();
        mcount = count;
        if (stored)
            tbDataSource::DeleteAllRows();
        TotalRowsHeight(qint64(count) * DefaultRowHeight());
        tellCountChanged();
        return;
    }
    const int before = RowIDs.size();
    while (RowIDs.size() > count) {
        const int before = RowIDs.size();
        RemoveRow(before - 1);
        // Under a virtual count RemoveRow keeps the slot; the resize below cuts it.
        if (RowIDs.size() >= before)
            break;
    }
    const int kept = std::min(RowIDs.size(), count);
    RowIDs.list().resize(count);
    if (mcount >= 0 || (!hasRowHeights() && !hasHiddenRows())) {
        TotalRowsHeight(qint64(count) * DefaultRowHeight());
    } else {
        // The removals kept the total; the new rows are shown at the default height.
        TotalRowsHeight(TotalRowsHeight() + qint64(count - kept) * DefaultRowHeight());
    }
    tellCountChanged(std::min(before, count));
}

int tbDataSource::DefaultRowHeight()
{
    return mDefaultRowHeight;
}

void tbDataSource::sumStoredRowsHeight(int rowHeight)
{
    if (!hasRowHeights() && !hasHiddenRows()) {
        TotalRowsHeight(qint64(rowHeight) * RowIDs.size());
        return;
    }
    qint64 total = 0;
    for (int row = 0; row < RowIDs.size(); ++row) {
        if (!RowHidden(row, false))
            total += RowHeight(row);
    }
    TotalRowsHeight(total);
}

void tbDataSource::DefaultRowHeight(int height)
{
    const int before = mDefaultRowHeight;
    mDefaultRowHeight = height == 0 ? 22 : height;
    TotalRowsHeight(0);
    if (RowIDs.empty())
        TotalRowsHeight(qint64(mDefaultRowHeight) * Count());
    else
        sumStoredRowsHeight(mDefaultRowHeight);
    // Every row at the default height is as high as it now, and so is its picture.
    if (mDefaultRowHeight != before) {
        tellEveryRowAltered();
        tellHeightsChanged(0);
    }
}

void tbDataSource::DeleteAllRows()
{
    // Under a virtual count the count stays.
    const bool countChanges = mcount < 0 && !RowIDs.empty();
    miHierarchical = false;
    ClearAllDicts();
    // The rows' identifiers go too: an ID may come back once the counter rolls over. Their memory is let
    // go of a share at a time over the turns after.
    mMaps->retiredIdentifiers.take(mMaps->dRowIdentifiers);
    RowIDs.list().clear();
    TotalRowsHeight(0);
    // The views hear of it at once, as of a count assigned: whatever the user holds open on a row of
    // theirs ends now, not at the host's next redraw.
    if (countChanges)
        tellCountChanged();
    else
        recordChange(TableChange::Kind::Flow, 0);
}

bool tbDataSource::hasFolders()
{
    return !mMaps->hierarchy.dFolderRows.empty();
}

bool tbDataSource::hasHiddenRows()
{
    return !mMaps->heights.dRowsHidden.empty();
}

bool tbDataSource::hasRowHeights()
{
    return !mMaps->heights.dRowHeights.empty();
}

quint64 tbDataSource::CellKey(int row, int column)
{
    return cellKeyInTable(row, column);
}

quint64 tbDataSource::cellKeyInTable(int row, int column)
{
    // Column IDs start at 1, so the key of a cell is never 0.
    return cellInTable(row, column) ? Make_cellKey(RowID(row), quint32(column)) : 0;
}

quint64 tbDataSource::Make_cellKey(quint32 rowID, quint32 column)
{
    const auto& columns = Columns();
    if (column >= columns.size() || !columns[column])
        return ~quint64(0);
    return quint64(rowID) | (quint64(columns[column]->ID) << 32);
}

qint64 tbDataSource::TotalRowsHeight()
{
    if (mTotalRowsHeight == 0 && mcount >= 0)
        return qint64(Count() - int(mMaps->heights.dRowsHidden.size())) * DefaultRowHeight();
    return mTotalRowsHeight;
}

void tbDataSource::TotalRowsHeight(qint64 total)
{
    mTotalRowsHeight = total;
}

quint32 tbDataSource::GetUniqueRowID()
{
    quint32 id = LastID + 1;
    // The removal marker is never a row's ID: reaching it rolls the counter over.
    if (id == RowIDList::kRemovalMarker || id == 0) {
        IDsRolledOver = true;
        id = 1;
    }
    if (IDsRolledOver) {
        while (RowIDs.contains(id)) {
            ++id;
            if (id == RowIDList::kRemovalMarker)
                id = 1;
        }
    }
    LastID = id;
    return id;
}
