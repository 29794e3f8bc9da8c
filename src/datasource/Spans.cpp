// tbDataSource: cell spans and cell heights: cells merged across columns or down rows, and cells taller
// than their row.
//
// Reads and writes dColumnSpans, dRowSpans, dCellHeights and dRowsWithCellHeight; reads the columns'
// DefaultColumnSpan and the row heights. The maps hold only what reaches beyond the cell's own row or
// column: spans above 1 and heights above the row's height at the time they were set. A cell's column
// span falls back to its column's DefaultColumnSpan; a row-spanning cell's height is the sum of the
// rows it covers and wins over a height of its own. A row's mark in dRowsWithCellHeight says that some
// cell of it has (or once had) a height or a row span; marks go only with the row. The two lists of
// cells let the application's threads run once for every cell they list. Every writer records its change
// as a span change (TableStamps::spans) and tells the views of the row.
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "Thread.h"

#include <limits>
#include <vector>

namespace {
// The cell a key names: the index of the row with its row ID (-1 when none has it) and the position of
// the column with its column ID (0 when none has it).
Pair cellOfKey(tbDataSource& source, quint64 key)
{
    return Pair { source.RowByID(quint32(key & 0xFFFFFFFFu)), source.ColumnByID(qint64(key >> 32)) };
}

// The keys are taken first: other threads may change the maps at each loop point.
std::vector<quint64> keysOf(const CellMap<int>& map)
{
    std::vector<quint64> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

void appendCellsOfKeys(tbDataSource& source, const std::vector<quint64>& keys, QList<Pair>& cells)
{
    for (quint64 key : keys) {
        cells.append(cellOfKey(source, key));
        yieldAtLoopPoint();
    }
}

int clampedToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int tbDataSource::ColumnSpan(int row, int column)
{
    if (RowIDs.empty() || row < 0 || column < 0 || column >= int(Columns().size()))
        return 1;
    const auto& spans = mMaps->heights.dColumnSpans;
    const auto found = spans.find(Make_cellKey(RowID(row), quint32(column)));
    if (found != spans.end())
        return found->second;
    return clampedToInt(Column(column)->DefaultColumnSpan);
}

void tbDataSource::ColumnSpan(int row, int column, int span)
{
    const quint64 key = CellKey(row, column);
    if (key == 0)
        return;
    if (span > 1)
        mMaps->heights.dColumnSpans[key] = span;
    else
        mMaps->heights.dColumnSpans.erase(key);
    tellSpansChanged(row);
}

int tbDataSource::RowSpan(int row, int column)
{
    if (RowIDs.empty() || row < 0 || row >= RowIDs.size())
        return 1;
    const auto& spans = mMaps->heights.dRowSpans;
    const auto found = spans.find(Make_cellKey(RowID(row), quint32(column)));
    return found != spans.end() ? found->second : 1;
}

void tbDataSource::RowSpan(int row, int column, int span)
{
    const quint64 key = CellKey(row, column);
    if (key == 0)
        return;
    HeightMaps& heights = mMaps->heights;
    if (span > 1) {
        heights.dRowSpans[key] = span;
        heights.dRowsWithCellHeight.insert(RowID(row));
    } else {
        heights.dRowSpans.erase(key);
    }
    tellSpansChanged(row);
}

int tbDataSource::CellHeight(int row, int column)
{
    if (RowIDs.empty() || column < 0 || column >= int(Columns().size()))
        return RowHeight(row);
    if (row < 0 || row >= RowIDs.size())
        return DefaultRowHeight();
    const HeightMaps& heights = mMaps->heights;
    const quint64 key = Make_cellKey(RowID(row), quint32(column));
    const auto span = heights.dRowSpans.find(key);
    if (span != heights.dRowSpans.end()) {
        // The rows the span covers, hidden ones included; each row it reaches past the last stored
        // one counts what RowHeight answers there, asked once rather than once per row.
        const qint64 end = qint64(row) + span->second;
        const int lastCovered = int(std::min<qint64>(end, RowIDs.size()));
        qint64 total = 0;
        for (int r = row; r < lastCovered; ++r)
            total += RowHeight(r);
        if (end > lastCovered)
            total += (end - lastCovered) * RowHeight(lastCovered);
        return clampedToInt(total);
    }
    const auto own = heights.dCellHeights.find(key);
    return own != heights.dCellHeights.end() ? own->second : RowHeight(row);
}

void tbDataSource::CellHeight(int row, int column, int height)
{
    const quint64 key = CellKey(row, column);
    if (key == 0)
        return;
    HeightMaps& heights = mMaps->heights;
    if (RowHeight(row) < height) {
        heights.dCellHeights[key] = height;
        heights.dRowsWithCellHeight.insert(RowID(row));
    } else {
        heights.dCellHeights.erase(key);
    }
    tellSpansChanged(row);
}

bool tbDataSource::CellHasHeight(int row, int column)
{
    const quint64 key = CellKey(row, column);
    if (key == 0)
        return false;
    return mMaps->heights.dCellHeights.contains(key) || mMaps->heights.dRowSpans.contains(key);
}

bool tbDataSource::hasCellHeights()
{
    return !mMaps->heights.dCellHeights.empty() || !mMaps->heights.dRowSpans.empty();
}

bool tbDataSource::RowHasCellHeight(int row)
{
    if (row < 0 || row >= RowIDs.size())
        return false;
    return mMaps->heights.dRowsWithCellHeight.contains(RowID(row));
}

QList<Pair> tbDataSource::CellsWithColumnSpan()
{
    QList<Pair> cells;
    appendCellsOfKeys(*this, keysOf(mMaps->heights.dColumnSpans), cells);
    // Bounds are read again on every step: other threads may change the table at each loop point.
    for (int column = 0; column < int(Columns().size()); ++column) {
        if (Column(column)->DefaultColumnSpan <= 1)
            continue;
        for (int row = 0; row < RowIDs.size(); ++row) {
            cells.append(Pair { row, column });
            yieldAtLoopPoint();
        }
    }
    return cells;
}

QList<Pair> tbDataSource::CellsWithHeights()
{
    QList<Pair> cells;
    appendCellsOfKeys(*this, keysOf(mMaps->heights.dCellHeights), cells);
    appendCellsOfKeys(*this, keysOf(mMaps->heights.dRowSpans), cells);
    return cells;
}
