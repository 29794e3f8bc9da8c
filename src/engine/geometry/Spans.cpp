// The engine cell key, and the cells that column spans and tall cells cover.
//
// An origin is a cell whose column span (above 1) covers the cells right of it in its row, or whose own
// height or row span makes it taller than its row, so that it covers cells of the rows below. Covered
// cells are recorded by their plain cell key (EngineMaps.h) with the key of their origin: hit testing
// resolves a covered cell to its origin, the grid rectangles leave covered cells out, and the paint pass
// starts at the topmost origin that reaches into the view.
//
// Rows are rows and columns data-source columns. Hidden rows and columns are never covered but count in
// a span and in the rows a tall cell reaches; an origin in a hidden row or column covers nothing.
// Recording reaches at most one column past the last, the free area right of the columns that the grid
// rectangles also measure: a span is outside input and may be any number.
//
// The maps are a function of the origins alone, whatever order they are recorded in (EngineMaps.h says
// which origin holds a cell that several reach), and clearing one origin hands the cells and rows it held
// to the next origin that reaches them. So after any run of per-cell changes the maps equal a full
// rebuild, and they are empty once the last origin is gone.
//
// Reads and writes: SpannedCells, OverlappedCells, OverlappingCells, OverlappedRows, OverlapOrigins,
// OverlappedRowOrigins, gridLineRects; the data source's spans, cell heights, hidden rows and columns.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <algorithm>

namespace {

// Of two tall cells that reach one cell, whether a holds it rather than b: the nearer above holds it,
// and of two in one row the leftmost.
bool holdsBefore(quint64 a, quint64 b)
{
    const int rowA = rowOfCellKey(a);
    const int rowB = rowOfCellKey(b);
    return rowA != rowB ? rowA > rowB : columnOfCellKey(a) < columnOfCellKey(b);
}

void eraseOne(std::vector<quint64>& list, quint64 value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

// The origin lists go with the records: when these were renewed wholesale (all rows deleted), so are
// they.
void dropStaleOrigins(EngineMaps& m)
{
    if (m.OverlappingCells.empty() && !(m.OverlapOrigins.empty() && m.OverlappedRowOrigins.empty())) {
        m.OverlapOrigins = {};
        m.OverlappedRowOrigins = {};
    }
}

} // namespace

qint64 tbTabulonInternals::Make_cellKey(int row, int column, bool mapColumnFirst, bool byRowID)
{
    if (mapColumnFirst)
        mapColumn(column);
    const qint64 low = byRowID ? qint64(iDataSource->RowID(row)) : qint64(row);
    return qint64(plainCellKey(low, column));
}

// ---------------------------------------------------------------------------------------------------
// Column spans

void tbTabulonInternals::FindAllSpannedCells()
{
    maps->SpannedCells = {};
    maps->gridLineRects = {};
    // Gathered first: the data source may yield to other threads while it lists the cells.
    const QList<Pair> cells = iDataSource->CellsWithColumnSpan();
    for (const Pair& cell : cells)
        FindSpannedCellsForCell(int(cell.Left), int(cell.Right), false);
}

void tbTabulonInternals::FindSpannedCellsForCell(int row, int column, bool clearFirst)
{
    if (clearFirst)
        Clear_SpansForCell(row, column);
    tbDataSource& ds = *iDataSource;
    if (ds.RowHidden(row, false) || ds.Column(column)->Hidden)
        return;
    const quint64 origin = plainCellKey(row, column);
    const qint64 end = std::min(qint64(column) + ds.ColumnSpan(row, column), qint64(iColumnCount()) + 1);
    for (qint64 c = qint64(column) + 1; c < end; ++c) {
        if (ds.Column(int(c))->Hidden)
            continue;
        const auto [held, added] = maps->SpannedCells.try_emplace(plainCellKey(row, c), origin);
        if (!added && columnOfCellKey(held->second) > column)
            held->second = origin;
    }
}

void tbTabulonInternals::Clear_SpansForCell(int row, int column)
{
    tbDataSource& ds = *iDataSource;
    auto& spanned = maps->SpannedCells;
    const quint64 origin = plainCellKey(row, column);
    const qint64 columns = iColumnCount();
    // The origin's cells lie right of it in its row, up to the first cell that an origin further right
    // holds: that one lies past its span. The span itself may have changed already.
    std::vector<qint64> freed;
    for (qint64 c = qint64(column) + 1; c <= columns; ++c) {
        const auto held = spanned.find(plainCellKey(row, c));
        if (held == spanned.end())
            continue;
        if (held->second == origin) {
            spanned.erase(held);
            freed.push_back(c);
        } else if (columnOfCellKey(held->second) > column) {
            break;
        }
    }
    if (freed.empty() || ds.RowHidden(row, false))
        return;
    // A freed cell passes to the leftmost other origin that reaches it, which stands between the two.
    for (const qint64 c : freed) {
        for (qint64 o = qint64(column) + 1; o < std::min(c, columns); ++o) {
            if (o + ds.ColumnSpan(row, int(o)) > c && !ds.Column(int(o))->Hidden) {
                spanned[plainCellKey(row, c)] = plainCellKey(row, o);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Tall cells

void tbTabulonInternals::FindAllCellOverlaps()
{
    EngineMaps& m = *maps;
    m.OverlappedCells = {};
    m.OverlappingCells = {};
    m.OverlappedRows = {};
    m.OverlapOrigins = {};
    m.OverlappedRowOrigins = {};
    m.gridLineRects = {};
    if (!iDataSource->hasCellHeights())
        return;
    const QList<Pair> cells = iDataSource->CellsWithHeights();
    for (const Pair& cell : cells)
        FindOverlapsForCell(int(cell.Left), int(cell.Right), false);
}

void tbTabulonInternals::FindOverlapsForCell(int row, int column, bool clearFirst)
{
    EngineMaps& m = *maps;
    dropStaleOrigins(m);
    const quint64 origin = plainCellKey(row, column);
    // A cell with both a height and a row span is listed twice; its second record replaces the first.
    if (clearFirst || m.OverlappingCells.contains(origin))
        Clear_OverlapsForCell(row, column);
    tbDataSource& ds = *iDataSource;
    if (ds.RowHidden(row, false) || ds.Column(column)->Hidden)
        return;
    const qint64 height = ds.CellHeight(row, column);
    if (height <= RowHeightBase(row, false))
        return;
    const qint64 bottom = RowTop(row, true) + height;

    std::vector<qint64> columns;
    const qint64 end = std::min(qint64(column) + ds.ColumnSpan(row, column), qint64(iColumnCount()) + 1);
    for (qint64 c = column; c < end; ++c) {
        if (!ds.Column(int(c))->Hidden)
            columns.push_back(c);
    }
    // The rows below whose tops lie above the cell's bottom, up to the one past the last row.
    const int count = RowCount();
    std::vector<quint64> reached;
    bool reachesRows = false;
    for (qint64 t = qint64(row) + 1; t <= count && RowTop(int(t), true) < bottom; ++t) {
        reachesRows = true;
        if (!ds.RowHidden(int(t), false)) {
            for (const qint64 c : columns) {
                const quint64 key = plainCellKey(t, c);
                reached.push_back(key);
                m.OverlapOrigins[key].push_back(origin);
                const auto [held, added] = m.OverlappedCells.try_emplace(key, origin);
                if (!added && holdsBefore(origin, held->second))
                    held->second = origin;
            }
        }
        m.OverlappedRowOrigins[t].push_back(origin);
        const auto [top, added] = m.OverlappedRows.try_emplace(t, row);
        if (!added && top->second > row)
            top->second = row;
    }
    if (reachesRows)
        m.OverlappingCells[origin] = std::move(reached);
}

void tbTabulonInternals::Clear_OverlapsForCell(int row, int column)
{
    EngineMaps& m = *maps;
    dropStaleOrigins(m);
    const quint64 origin = plainCellKey(row, column);
    const auto found = m.OverlappingCells.find(origin);
    if (found == m.OverlappingCells.end())
        return;
    const std::vector<quint64> reached = std::move(found->second);
    m.OverlappingCells.erase(found);

    for (const quint64 key : reached) {
        const std::vector<quint64>* others = nullptr;
        if (const auto origins = m.OverlapOrigins.find(key); origins != m.OverlapOrigins.end()) {
            eraseOne(origins->second, origin);
            if (origins->second.empty())
                m.OverlapOrigins.erase(origins);
            else
                others = &origins->second;
        }
        const auto held = m.OverlappedCells.find(key);
        if (held == m.OverlappedCells.end() || held->second != origin)
            continue;
        if (others)
            held->second = *std::min_element(others->begin(), others->end(), holdsBefore);
        else
            m.OverlappedCells.erase(held);
    }

    // The rows it reached follow it without a gap, each listing it.
    for (qint64 t = qint64(row) + 1;; ++t) {
        const auto origins = m.OverlappedRowOrigins.find(t);
        if (origins == m.OverlappedRowOrigins.end()
            || std::find(origins->second.begin(), origins->second.end(), origin) == origins->second.end())
            break;
        eraseOne(origins->second, origin);
        if (origins->second.empty()) {
            m.OverlappedRowOrigins.erase(origins);
            m.OverlappedRows.erase(t);
            continue;
        }
        int top = rowOfCellKey(origins->second.front());
        for (const quint64 other : origins->second)
            top = std::min(top, rowOfCellKey(other));
        m.OverlappedRows[t] = top;
    }
}
