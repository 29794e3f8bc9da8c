// tbDataSource: removing rows (RemoveRow, RemoveRowByID, RemovePickedUpRows) and columns (RemoveColumn).
//
// Removing a row drops most of what the maps hold for it (the table below follows the order of the
// maps in the model's description; what it leaves is listed in eraseRowRecords), detaches it from its
// parent and, in a hierarchical table, removes its descendants with it. A row and its descendants go in
// one pass: their records first, then their slots in RowIDs, cut out together, so that removing a large
// folder costs one move of the rows behind it rather than one per descendant.
//
// Under a virtual count (mcount 0 or more) a removed row loses its records and its parent link but
// keeps its slot, identifier, height and hidden mark.
//
// None of these notifies the views but RemoveColumn, which reports the change as a column added at -1.
#include "DataSourceMaps.h"
#include "ListColumn.h"

#include <algorithm>

namespace {
// The records of a cell's content, which a removed row and a removed column lose.
void eraseCellContent(DataSourceMaps& m, quint64 key)
{
    CellContentMaps& c = m.content;
    c.dCellStates.erase(key);
    c.dCellTags.erase(key);
    c.dCellPictures.erase(key);
    c.dCellHelpTags.erase(key);
    c.dCellTypes.erase(key);
    m.dCellVals.erase(key);
    m.heights.dCellHeights.erase(key);
    m.selection.dSelectedCells.erase(key);
}

// The per-cell records that a removed row loses: the content, and the format and borders too.
void eraseCellRecords(DataSourceMaps& m, quint64 key)
{
    BorderMaps& b = m.borders;
    m.content.dCellFormats.erase(key);
    b.dCellBorderColorsBottom.erase(key);
    b.dCellBorderColorsTop.erase(key);
    b.dCellBorderColorsLeft.erase(key);
    b.dCellBorderColorsRight.erase(key);
    b.dCellBordersBottom.erase(key);
    b.dCellBordersTop.erase(key);
    b.dCellBordersLeft.erase(key);
    b.dCellBordersRight.erase(key);
    eraseCellContent(m, key);
}

// The per-row records that a removed row loses. Its wrap modes, format strings, cue texts, containers,
// option lists, spans, selectable marks, group mark, expansion and own child set stay under its ID,
// which no row takes again.
void eraseRowRecords(DataSourceMaps& m, quint32 id)
{
    m.rowAttributes.dRowFormats.erase(id);
    m.rowAttributes.dRowTags.erase(id);
    m.rowAttributes.dRowPictures.erase(id);
    m.selection.dSelectedRows.erase(id);
    if (m.hierarchy.dFolderRows.erase(id) > 0)
        ++m.hierarchy.generation;
    m.hierarchy.dShowHideRows.erase(id);
    m.heights.dRowsWithCellHeight.erase(id);
}

// The height that a leaving row takes out of the total: its own or the default height when it is shown,
// 0 when it is hidden (out of the total already). Its hidden mark goes with it: a stale mark would keep
// the hidden-row paths slow and count against a later virtual count's height.
qint64 shownHeightOfLeavingRow(HeightMaps& heights, quint32 id, int defaultHeight)
{
    if (heights.dRowsHidden.erase(id) > 0)
        return 0;
    const auto own = heights.dRowHeights.find(id);
    return own == heights.dRowHeights.end() ? defaultHeight : own->second;
}

// Cuts the slots at these positions out of the list; the other rows keep their order. A few runs of
// neighbouring slots are cut one by one from the bottom; many scattered ones in one rebuild of the list.
void removeSlots(RowIDList& ids, std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<std::pair<int, int>> runs; // (first position, length), the bottom run first
    for (int position : positions) {
        if (!runs.empty() && runs.back().first == position + 1) {
            --runs.back().first;
            ++runs.back().second;
        } else {
            runs.emplace_back(position, 1);
        }
    }
    constexpr std::size_t kMaxRunsCutInPlace = 16;
    if (runs.size() <= kMaxRunsCutInPlace) {
        for (const auto& [first, length] : runs)
            ids.remove(first, length);
        return;
    }
    std::vector<quint32> kept = ids.ids();
    for (int position : positions)
        kept[std::size_t(position)] = RowIDList::kRemovalMarker;
    std::erase(kept, RowIDList::kRemovalMarker);
    ids.assign(std::move(kept));
}
} // namespace

void tbDataSource::RemoveRow(int row)
{
    if (row >= RowIDs.size())
        return;
    if (row < 0) {
        // Under a virtual count there is no slot to cut and nothing is stored under no row.
        if (mcount != -1)
            return;
        throw OutOfBoundsException(QStringLiteral("Cannot remove row %1: it is outside the rows").arg(row));
    }
    removeRows({ row });
}

void tbDataSource::RemoveRowByID(qint64 id)
{
    RemoveRow(RowByID(quint32(id)));
}

void tbDataSource::removeRows(const std::vector<int>& rows)
{
    DataSourceMaps& m = *mMaps;
    HierarchyMaps& h = m.hierarchy;
    // Asked before any folder mark goes, so that removing the table's only folder takes its children.
    const bool hierarchical = iHierarchical();

    struct Doomed {
        quint32 id;
        int row;
    };
    std::vector<Doomed> doomed;
    RowSet seen;
    for (int row : rows) {
        if (RowIDs.inRange(row) && seen.insert(RowID(row)).second)
            doomed.push_back({ RowID(row), row });
    }
    // Descendants: the stored rows whose recorded parent is a doomed row. A child set may list rows
    // that were linked elsewhere since; the parent link decides. A row met twice (a parent cycle) goes
    // once.
    for (std::size_t k = 0; hierarchical && k < doomed.size(); ++k) {
        const quint32 parent = doomed[k].id;
        const auto set = h.dRowChildren.find(parent);
        if (set == h.dRowChildren.end())
            continue;
        for (quint32 child : set->second) {
            const auto link = h.dRowParents.find(child);
            if (link == h.dRowParents.end() || link->second != parent || seen.contains(child))
                continue;
            if (const int row = RowByID(child); row >= 0) {
                seen.insert(child);
                doomed.push_back({ child, row });
            }
        }
    }

    const int columns = ColumnCount();
    for (const Doomed& d : doomed) {
        for (int column = 0; column < columns; ++column)
            eraseCellRecords(m, Make_cellKey(d.id, quint32(column)));
        eraseRowRecords(m, d.id);
        RemoveFromParent(d.id);
    }
    if (mcount != -1)
        return;

    std::vector<int> positions;
    positions.reserve(doomed.size());
    qint64 shownHeight = 0;
    const int defaultHeight = DefaultRowHeight();
    HeightMaps& heights = m.heights;
    for (const Doomed& d : doomed) {
        positions.push_back(d.row);
        shownHeight += shownHeightOfLeavingRow(heights, d.id, defaultHeight);
        heights.dRowHeights.erase(d.id);
        if (const auto identifier = m.dRowIdentifiers.find(d.id); identifier != m.dRowIdentifiers.end()) {
            m.dRowIdentifierReverseLookup.erase(identifier->second);
            m.dRowIdentifiers.erase(identifier);
        }
    }
    removeSlots(RowIDs, std::move(positions));
    if (shownHeight != 0)
        TotalRowsHeight(TotalRowsHeight() - shownHeight);
}

void tbDataSource::RemovePickedUpRows()
{
    std::vector<int> positions;
    std::vector<quint32> gone;
    for (auto it = PickedUpRows.rbegin(); it != PickedUpRows.rend(); ++it) {
        const int row = RowByID(*it);
        if (row >= 0) {
            positions.push_back(row);
            gone.push_back(*it);
        }
    }
    removeSlots(RowIDs, std::move(positions));

    // The rows keep their records (they went to another grid), but they leave their parents: a child
    // set listing a row that is gone would make its folder count rows that do not follow it. A picked
    // row that is shown again by now leaves the total.
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    HeightMaps& heights = mMaps->heights;
    const int defaultHeight = DefaultRowHeight();
    qint64 shownHeight = 0;
    for (quint32 id : gone) {
        shownHeight += shownHeightOfLeavingRow(heights, id, defaultHeight);
        RemoveFromParent(id);
    }
    if (shownHeight != 0)
        TotalRowsHeight(TotalRowsHeight() - shownHeight);
}

void tbDataSource::RemoveColumn(int column)
{
    auto& columns = Columns();
    if (column < 0 || column >= int(columns.size()))
        throw OutOfBoundsException(
            QStringLiteral("Cannot remove column %1: it is outside the columns").arg(column));

    DataSourceMaps& m = *mMaps;
    for (int row = 0; row < RowIDs.size(); ++row) {
        // A row without an ID yet has no cells.
        if (RowIDs[row] != 0)
            eraseCellContent(m, Make_cellKey(RowID(row), quint32(column)));
    }

    const qint64 index = columns[std::size_t(column)]->Index;
    columns.erase(columns.begin() + column);
    for (const auto& c : columns) {
        if (c->Index > index)
            --c->Index;
    }
    rebuildColumnMap();
    RaiseColumnAdded(-1);
}
