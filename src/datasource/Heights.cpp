// tbDataSource: hidden rows, row heights and UnhideAllRows (TotalRowsHeight itself is in Model.cpp).
//
// A hidden row keeps its index, ID, data and own height; it only leaves the running total of the shown
// rows' heights (TotalRowsHeight), which every change here adjusts by a difference. "Hidden" includes
// the rows lifted for a drag, which RowHidden(row, true) alone reads as shown.
#include "DataSourceMaps.h"

#include <algorithm>

bool tbDataSource::RowHidden(int row, bool dragRowsShown)
{
    const RowSet& hidden = mMaps->heights.dRowsHidden;
    if (!RowIDs.inRange(row) || hidden.empty())
        return false;
    const quint32 id = RowID(row);
    if (dragRowsShown && std::binary_search(RowsHiddenForDrag.begin(), RowsHiddenForDrag.end(), id))
        return false;
    return hidden.contains(id);
}

void tbDataSource::RowHiddenAssign(int row, bool hidden)
{
    if (!RowIDs.inRange(row))
        return;
    HeightMaps& heights = mMaps->heights;
    if (!hidden) {
        // The descendants stay hidden: only expanding their folder shows them.
        const quint32 id = RowID(row);
        if (heights.dRowsHidden.contains(id)) {
            const int height = RowHeight(row);
            heights.dRowsHidden.erase(id);
            TotalRowsHeight(TotalRowsHeight() + height);
            tellHeightsChanged(row);
        }
        return;
    }
    // Hiding a row hides its descendants, hidden already or not; a row met again (a parent cycle) is
    // not walked twice.
    const auto& sets = mMaps->hierarchy.dRowChildren;
    qint64 hiddenHeight = 0;
    std::vector<int> pending { row };
    RowSet visited;
    while (!pending.empty()) {
        const int r = pending.back();
        pending.pop_back();
        const quint32 id = RowID(r);
        const auto children = sets.find(id);
        if (children != sets.end() && !visited.insert(id).second)
            continue;
        if (!heights.dRowsHidden.contains(id)) {
            hiddenHeight += RowHeight(r);
            heights.dRowsHidden.insert(id);
        }
        if (children == sets.end())
            continue;
        for (quint32 child : children->second) {
            const int childRow = RowByID(child);
            if (childRow >= 0)
                pending.push_back(childRow);
        }
    }
    if (hiddenHeight != 0) {
        TotalRowsHeight(TotalRowsHeight() - hiddenHeight);
        tellHeightsChanged(row);
    }
}

void tbDataSource::UnhideAllRows()
{
    // The expansion states stay, so the children of collapsed folders show too.
    mMaps->heights.dRowsHidden = {};
    DefaultRowHeight(DefaultRowHeight());
    RaiseCountChanged();
}

int tbDataSource::RowHeight(int row)
{
    if (hasRowHeights() && RowIDs.inRange(row)) {
        const auto& own = mMaps->heights.dRowHeights;
        if (const auto it = own.find(RowID(row)); it != own.end())
            return it->second;
    }
    return mDefaultRowHeight;
}

void tbDataSource::RowHeight(int row, int height)
{
    if (!RowIDs.inRange(row))
        return;
    HeightMaps& heights = mMaps->heights;
    const quint32 id = RowID(row);
    const int defaultHeight = DefaultRowHeight();
    const auto own = heights.dRowHeights.find(id);
    const int before = own == heights.dRowHeights.end() ? defaultHeight : own->second;
    const int after = height == -1 ? defaultHeight : height;
    if (!RowHidden(row, false))
        TotalRowsHeight(TotalRowsHeight() + (qint64(after) - before));
    if (height == -1 || height == defaultHeight)
        heights.dRowHeights.erase(id);
    else
        heights.dRowHeights.insert_or_assign(id, height);
    if (after != before) {
        // Its picture is as high as the row.
        recordChange(TableChange::Kind::Row, row);
        tellHeightsChanged(row);
    }

    // Cell heights below the new row height no longer make the cell taller than its row.
    if (heights.dCellHeights.empty() || !RowHasCellHeight(row))
        return;
    const int rowHeight = RowHeight(row);
    const int columns = ColumnCount();
    bool erased = false;
    for (int column = 0; column < columns; ++column) {
        const auto cell = heights.dCellHeights.find(Make_cellKey(id, quint32(column)));
        if (cell != heights.dCellHeights.end() && cell->second < rowHeight) {
            heights.dCellHeights.erase(cell);
            erased = true;
        }
    }
    if (erased)
        recordChange(TableChange::Kind::Spans, row);
}
