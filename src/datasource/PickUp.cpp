// tbDataSource: lifting rows for a drag and dropping them elsewhere, or putting them back.
//
// Lifted rows stay in RowIDs, hidden, so that the grid closes up around them; PickedUpRows lists their
// IDs from the bottom row up, RowsHiddenForDrag those of them that were shown when lifted (the only
// ones that the end of the drag shows again). A lifted row takes its descendants with it, so that a
// folder never leaves its children hidden behind. A drop cuts the lifted rows out of RowIDs and puts them
// back as one block at the drop place, in the order they stood, and links its top rows under the drop
// parent; rows below a lifted parent keep it.
//
// "Shown" and "hidden" read the stored hidden mark (RowHidden(row, false)), which lifted rows carry. Rows
// lifted or put back are hidden or shown as one change the views hear of once (HeightsChanged), the drop as
// a change of the data.
#include "DataSourceMaps.h"

#include <algorithm>

namespace {
// Lifts the rows at the given indexes: from the bottom up, each row's ID is listed, also among the
// shown ones when it is shown, and the row is hidden. Hiding a row hides its descendants, so these are
// read before their ancestors hide them. An index without a row lifts nothing. Answers the first row
// lifted, -1 for none.
int liftRows(tbDataSource& ds, std::vector<int> rows, QList<quint32>& pickedUp, QList<quint32>& hiddenForDrag)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    pickedUp.clear();
    hiddenForDrag.clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const quint32 id = ds.RowID(*it);
        if (id == 0)
            continue;
        pickedUp.append(id);
        if (!ds.RowHidden(*it, false))
            hiddenForDrag.append(id);
        ds.RowHiddenAssign(*it, true);
    }
    // Sorted, so that painting can ask about every row by bisection.
    std::sort(hiddenForDrag.begin(), hiddenForDrag.end());
    return pickedUp.isEmpty() ? -1 : std::max(rows.front(), 0);
}

// The row at index and its descendants through the child sets, each once (a parent cycle ends).
std::vector<int> subtreeOf(tbDataSource& ds, const RowMap<RowChildSet>& childSets, int row)
{
    std::vector<int> rows { row };
    RowSet seen { ds.RowID(row) };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto set = childSets.find(ds.RowID(rows[i]));
        if (set == childSets.end())
            continue;
        for (quint32 child : set->second) {
            const int childRow = ds.RowByID(child);
            if (childRow >= 0 && seen.insert(child).second)
                rows.push_back(childRow);
        }
    }
    return rows;
}
} // namespace

void tbDataSource::pickUpRow(int row)
{
    pickUpSubtree(row, false);
}

void tbDataSource::pickUpGroup(int row)
{
    pickUpSubtree(row, true);
}

void tbDataSource::pickUpSubtree(int row, bool group)
{
    int first = -1;
    {
        // The rows hide as one change.
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        first = liftRows(
            *this, subtreeOf(*this, mMaps->hierarchy.dRowChildren, row), PickedUpRows, RowsHiddenForDrag);
        PickedUpGroup = group;
    }
    if (first >= 0)
        tellHeightsChanged(first);
}

void tbDataSource::pickUpSelectedRows()
{
    const QList<int> selected = SelectedRows(true);
    int first = -1;
    {
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        first = liftRows(
            *this, std::vector<int>(selected.begin(), selected.end()), PickedUpRows, RowsHiddenForDrag);
        PickedUpGroup = false;
    }
    if (first >= 0)
        tellHeightsChanged(first);
}

void tbDataSource::CancelRowPickup(bool)
{
    // The lifted rows never left their places; those hidden before the lift stay hidden.
    int first = -1;
    {
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        for (quint32 id : std::as_const(RowsHiddenForDrag)) {
            const int row = RowByID(id);
            RowHiddenAssign(row, false);
            if (row >= 0 && (first < 0 || row < first))
                first = row;
        }
    }
    PickedUpRows.clear();
    if (first >= 0)
        tellHeightsChanged(first);
}

int tbDataSource::ParentForDropAtRow(int row)
{
    // A group is always dropped at the top level.
    if (PickedUpGroup || row <= 0 || row > Count())
        return -1;
    // The parent comes from the shown row above the drop place: the hidden rows in between (lifted
    // rows, the children of a collapsed folder) are not where the user drops.
    int above = row - 1;
    while (above >= 0 && RowHidden(above, false))
        --above;
    if (above < 0)
        return -1;
    if (isFolder(above) && RowExpanded(above))
        return above;
    return RowParent(above);
}

int tbDataSource::InsertPickedUpRowsAt(int row, bool nest)
{
    if (row < 0)
        return -1;
    // Worked out from the drop place as given, before it moves past hidden rows.
    qint64 dropParent = -1;
    if (row >= 1 && nest) {
        const int parentRow = ParentForDropAtRow(row);
        if (parentRow >= 0)
            dropParent = RowID(parentRow);
    }
    if (PickedUpRows.isEmpty())
        return -1;

    // The lifted rows in the order they stand; a row removed since the lift stays removed.
    const bool storesRows = mcount < 0;
    std::vector<quint32> block(PickedUpRows.rbegin(), PickedUpRows.rend());
    if (storesRows)
        std::erase_if(block, [&](quint32 id) { return RowByID(id) < 0; });
    const RowSet lifted(block.begin(), block.end());

    int answer = -1;
    if (storesRows && !block.empty()) {
        const int count = RowIDs.size();
        int at = std::min(row, count);
        while (at < count && RowHidden(at, false))
            ++at;
        // The block leaves its places and goes in before the row that stood at the drop place.
        std::vector<int> places;
        places.reserve(block.size());
        for (quint32 id : block)
            places.push_back(RowIDs.indexOf(id));
        answer = at - int(std::count_if(places.begin(), places.end(), [&](int place) { return place < at; }));
        RowIDs.list().removePositions(std::move(places));
        RowIDs.list().insert(answer, block);
    }

    // Top rows first, so that a parent's new depth is known before its children's. A row that is the
    // drop parent or one of its ancestors would close a parent cycle: it stays at the top level.
    HierarchyMaps& h = mMaps->hierarchy;
    RowSet dropParentLine;
    for (qint64 id = dropParent; id >= 0 && dropParentLine.insert(quint32(id)).second;) {
        const auto link = h.dRowParents.find(quint32(id));
        id = link == h.dRowParents.end() ? -1 : qint64(link->second);
    }
    for (quint32 id : block) {
        const auto link = h.dRowParents.find(id);
        if (link != h.dRowParents.end() && lifted.contains(link->second)) {
            const quint32 parent = link->second;
            RemoveFromParent(id);
            SetParent(id, parent);
            continue;
        }
        RemoveFromParent(id);
        if (dropParent >= 0 && !dropParentLine.contains(id))
            SetParent(id, dropParent);
    }

    {
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        for (quint32 id : std::as_const(RowsHiddenForDrag))
            RowHiddenAssign(RowByID(id), false);
    }
    PickedUpRows.clear();
    // The rows dropped may stand at other depths.
    recordChange(TableChange::Kind::Rows, -1);
    tellDataChanged();
    return answer;
}
