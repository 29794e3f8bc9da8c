// tbDataSource: removing rows (RemoveRow, RemoveRowByID, RemovePickedUpRows) and columns (RemoveColumn).
//
// A removed row leaves no record: every per-cell entry of its cells and every per-row entry of its ID
// go, it leaves its parent, and children of its that stay (those of a group row) lose their link to it.
// Its ID may come back after the ID counter rolls over, and must bring nothing along.
//
// In a hierarchical table a row goes with its descendants. Each descendant is removed through the
// virtual RemoveRow, the bottom row first, so that a subclass overriding RemoveRow is told of every
// row that goes (and may keep one by not calling the base). Nothing is cut while a removal runs: the
// rows it takes keep their indexes until it ends, and then leave RowIDs together, so that removing a
// large folder costs one move of the rows behind it rather than one per descendant. Collapsing a
// folder whose children do not persist removes them the same way (Hierarchy.cpp).
//
// Under a virtual count (mcount 0 or more) a removed row loses its records and its parent link but
// keeps its slot, identifier, height and hidden mark.
//
// Each records what it changed (TableStamps); a removal of rows tells the views of the new count once, and
// RemoveColumn reports its change as a column added at -1.
#include "DataSourceMaps.h"
#include "ListColumn.h"

#include <algorithm>

// The rows a removal takes: doomed when it found them (a row and its descendants), gone once the base
// RemoveRow reached them and their records went.
struct tbDataSource::RowRemoval {
    RowSet doomed;
    RowSet goneSet;
    std::vector<quint32> gone;
};

namespace {
template <typename Map> void eraseKey(Map& map, quint64 key)
{
    if (!map.empty())
        map.erase(typename Map::key_type(key));
}

// The records of a cell's content, which a removed row and a removed column lose. A removed column's
// other records stay: its ID is never handed out again.
void eraseCellContent(DataSourceMaps& m, quint64 key)
{
    CellContentMaps& c = m.content;
    c.dCellStates.erase(key);
    eraseKey(c.dCellTags, key);
    eraseKey(c.dCellPictures, key);
    eraseKey(c.dCellHelpTags, key);
    eraseKey(c.dCellTypes, key);
    m.dCellVals.erase(key);
    eraseKey(m.heights.dCellHeights, key);
    eraseKey(m.selection.dSelectedCells, key);
}

// Every record of a cell of a removed row.
void eraseCellRecords(DataSourceMaps& m, quint64 key)
{
    CellContentMaps& c = m.content;
    BorderMaps& b = m.borders;
    eraseCellContent(m, key);
    eraseKey(c.dCellChecksEnabled, key);
    eraseKey(c.dCellContainers, key);
    eraseKey(c.dCellCues, key);
    eraseKey(c.dCellFormatStrings, key);
    eraseKey(c.dCellOptionLists, key);
    eraseKey(c.dCellTextWrapModes, key);
    eraseKey(c.dCellFormats, key);
    eraseKey(b.dCellBorderColors, key);
    eraseKey(b.dCellBorderColorsBottom, key);
    eraseKey(b.dCellBorderColorsLeft, key);
    eraseKey(b.dCellBorderColorsRight, key);
    eraseKey(b.dCellBorderColorsTop, key);
    eraseKey(b.dCellBordersBottom, key);
    eraseKey(b.dCellBordersLeft, key);
    eraseKey(b.dCellBordersRight, key);
    eraseKey(b.dCellBordersTop, key);
    eraseKey(m.heights.dColumnSpans, key);
    eraseKey(m.heights.dRowSpans, key);
    eraseKey(m.selection.dSelectableCells, key);
}

// Every per-row record of a removed row but its place in the hierarchy as a child (RemoveFromParent)
// and those its slot carries (height, hidden mark, identifier: see cutRows). Children it keeps (those of
// a group row) become top-level rows.
void eraseRowRecords(DataSourceMaps& m, quint32 id)
{
    RowAttributeMaps& a = m.rowAttributes;
    HierarchyMaps& h = m.hierarchy;
    eraseKey(a.dRowFormats, id);
    eraseKey(a.dRowTags, id);
    eraseKey(a.dRowPictures, id);
    eraseKey(m.selection.dSelectedRows, id);
    eraseKey(m.selection.dSelectableRows, id);
    eraseKey(h.dGroupRows, id);
    eraseKey(h.dShowHideRows, id);
    eraseKey(h.dRowsExpanded, id);
    eraseKey(h.dRowDepths, id);
    eraseKey(m.heights.dRowsWithCellHeight, id);
    bool changed = !h.dFolderRows.empty() && h.dFolderRows.erase(id) > 0;
    if (const auto set = h.dRowChildren.find(id); set != h.dRowChildren.end()) {
        for (quint32 child : set->second) {
            const auto link = h.dRowParents.find(child);
            if (link != h.dRowParents.end() && link->second == id) {
                h.dRowParents.erase(link);
                h.dRowDepths.erase(child);
            }
        }
        h.dRowChildren.erase(set);
        changed = true;
    }
    if (changed)
        ++h.generation;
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
    runRemoval([&] { takeRow(row); });
}

void tbDataSource::RemoveRowByID(qint64 id)
{
    RemoveRow(RowByID(quint32(id)));
}

void tbDataSource::runRemoval(const std::function<void()>& takeRows)
{
    if (mRemoval) {
        takeRows();
        return;
    }
    RowRemoval removal;
    mRemoval = &removal;
    try {
        takeRows();
    } catch (...) {
        // The rows already taken leave the row order even when an override fails part-way: their
        // records are gone.
        mRemoval = nullptr;
        cutRows(removal.gone);
        throw;
    }
    mRemoval = nullptr;
    cutRows(removal.gone);
}

void tbDataSource::takeRow(int row)
{
    RowRemoval& removal = *mRemoval;
    const quint32 id = RowID(row);
    if (!removal.doomed.contains(id)) {
        // A row of its own: it takes its descendants in a hierarchical table, asked before any folder
        // mark goes, so that removing the table's only folder takes its children. They are the stored
        // rows whose recorded parent is a row taken; a child set may list rows linked elsewhere since.
        // A row met twice (a parent cycle) goes once.
        const bool hierarchical = iHierarchical();
        removal.doomed.insert(id);
        const HierarchyMaps& h = mMaps->hierarchy;
        std::vector<std::pair<int, quint32>> descendants; // (row, ID)
        std::vector<quint32> parents { id };
        for (std::size_t k = 0; hierarchical && k < parents.size(); ++k) {
            const auto set = h.dRowChildren.find(parents[k]);
            if (set == h.dRowChildren.end())
                continue;
            for (quint32 child : set->second) {
                const auto link = h.dRowParents.find(child);
                if (link == h.dRowParents.end() || link->second != parents[k] || removal.doomed.contains(child))
                    continue;
                if (const int childRow = RowByID(child); childRow >= 0) {
                    removal.doomed.insert(child);
                    descendants.emplace_back(childRow, child);
                    parents.push_back(child);
                }
            }
        }
        // Each descendant is told through RemoveRow, the bottom row first, as one removal after another
        // would tell them, at the index it has when told (nothing is cut yet).
        std::sort(descendants.begin(), descendants.end(), std::greater<>());
        for (const auto& [childRow, child] : descendants) {
            if (const int at = RowByID(child); at >= 0)
                RemoveRow(at);
        }
    }
    if (!removal.goneSet.insert(id).second)
        return;
    dropRecords(id);
    removal.gone.push_back(id);
    // Under a virtual count the row keeps its slot, and shows it without its records.
    if (mcount >= 0)
        recordChange(TableChange::Kind::Row, row);
}

void tbDataSource::dropRecords(quint32 id)
{
    DataSourceMaps& m = *mMaps;
    const int columns = ColumnCount();
    for (int column = 0; column < columns; ++column)
        eraseCellRecords(m, Make_cellKey(id, quint32(column)));
    eraseRowRecords(m, id);
    RemoveFromParent(id);
}

void tbDataSource::cutRows(const std::vector<quint32>& ids)
{
    if (mcount != -1 || ids.empty())
        return;
    DataSourceMaps& m = *mMaps;
    HeightMaps& heights = m.heights;
    std::vector<int> positions;
    positions.reserve(ids.size());
    qint64 shownHeight = 0;
    const int defaultHeight = DefaultRowHeight();
    for (quint32 id : ids) {
        const int row = RowByID(id);
        if (row < 0)
            continue;
        positions.push_back(row);
        shownHeight += shownHeightOfLeavingRow(heights, id, defaultHeight);
        heights.dRowHeights.erase(id);
        if (const QVariant* identifier = m.dRowIdentifiers.find(id)) {
            m.dRowIdentifierReverseLookup.erase(*identifier);
            m.dRowIdentifiers.erase(id);
        }
    }
    const int first = positions.empty() ? 0 : *std::min_element(positions.begin(), positions.end());
    RowIDs.list().removePositions(std::move(positions));
    if (shownHeight != 0)
        TotalRowsHeight(TotalRowsHeight() - shownHeight);
    tellCountChanged(first);
}

void tbDataSource::RemovePickedUpRows()
{
    // The rows went to another grid; here they leave no record, as any removed row. Their descendants
    // were lifted with them.
    std::vector<quint32> gone;
    RowSet seen;
    for (quint32 id : std::as_const(PickedUpRows)) {
        if (RowByID(id) >= 0 && seen.insert(id).second) {
            dropRecords(id);
            gone.push_back(id);
        }
    }
    cutRows(gone);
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
    if (columns[std::size_t(column)]->owner() == mColumns.get())
        columns[std::size_t(column)]->owner(nullptr);
    columns.erase(columns.begin() + column);
    auto& map = ColumnMap();
    const auto last = columns.size();
    if (std::size_t(column) == last && index == qint64(last) && map.size() == last + 1 && map.back() == column) {
        // The last column by position and by Index: nothing else moves, so shrinking a table column
        // by column stays linear.
        map.pop_back();
    } else {
        for (const auto& c : columns) {
            if (c->Index > index)
                --c->Index;
        }
        rebuildColumnMap();
    }
    RaiseColumnAdded(-1);
}
