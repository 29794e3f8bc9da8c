// The focused cell, the cell under the mouse, and whether a control lies inside the grid.
//
// The focused cell is kept in the data source as (row ID, column ID) and turned into a row and a
// column at every read, so it stays on its row and column through sorts, moves, insertions and column
// moves, and every grid bound to the source shows the same one. A row that is gone reads -1, a column
// that is gone reads 0; the stored pair stays as it was. Moving the focus tells the host of the cell
// it leaves and the cell it reaches (only once the control is open), drops the pictures of both rows
// and repaints.
//
// Reads and writes: the data source's FocusedCell, mMousingCell; reads iAccessColumnsByInsertionOrder.
#include "DataSource.h"
#include "ListColumn.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <limits>

namespace {
// The row holding the stored row ID, -1 when none does. ID 0 is what the ID look-up answers for a row
// outside the rows: it belongs to no row, though the data source finds a slot not yet given an ID
// under it.
int rowOfID(tbDataSource& source, qint64 id)
{
    return id == 0 ? -1 : source.RowByID(quint32(id));
}

// A row or column of a Pair as an index; values past an int's range stay outside every table.
int indexOf(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void tbTabulonInternals::focusCellHere(tbDataSource& source, const std::optional<Pair>& cell, int row)
{
    // The focus rectangle is drawn in every grid that shows the table: the others look again.
    changeTableHere([&] {
        // The table's field tells the other grids of both rows.
        source.FocusedCell = cell;
        Q_UNUSED(row);
    });
    tableSeen.focusedCell = source.FocusedCell;
}

std::optional<Pair> tbTabulonInternals::FocusedCell()
{
    tbDataSource& source = requireDataSource();
    const std::optional<Pair> stored = source.FocusedCell;
    if (!stored)
        return std::nullopt;
    return Pair { rowOfID(source, stored->Left), source.ColumnByID(stored->Right) };
}

void tbTabulonInternals::FocusedCell(const std::optional<Pair>& cell)
{
    beginWrite();
    requireDataSource();
    HostCalls host(*this);
    tbDataSource& source = host.table();
    // The focus rectangle lies within the bands of the two rows: nothing else is drawn again.
    if (const std::optional<Pair> old = source.FocusedCell) {
        const int oldRow = rowOfID(source, old->Left);
        InvalidateRowImmediatly(oldRow);
        if (isOpen)
            host.call([&] { CellLostFocus(oldRow, source.ColumnByID(old->Right)); });
        // The cell to focus was the table's: another table, or a grid gone, takes no focus from it; rows
        // moved meanwhile leave the focus where the caller asked.
        if (host.ended())
            return;
    }
    if (!cell || cell->Left < 0 || cell->Right < 0) {
        focusCellHere(source, std::nullopt, -1);
        return;
    }
    const int row = indexOf(cell->Left);
    const int column = indexOf(cell->Right);
    focusCellHere(source, Pair { source.RowID(row), source.Column(column)->ID }, row);
    InvalidateRowImmediatly(row);
    if (isOpen)
        host.call([&] { CellGotFocus(row, column); });
}

std::optional<Pair> tbTabulonInternals::iFocusedCell()
{
    std::optional<Pair> focused = FocusedCell();
    if (focused && settings.iAccessColumnsByInsertionOrder) {
        int column = int(focused->Right);
        mapColumnGet(column);
        focused->Right = column;
    }
    return focused;
}

void tbTabulonInternals::iFocusedCell(const std::optional<Pair>& cell)
{
    if (cell)
        iFocusCell(indexOf(cell->Left), indexOf(cell->Right));
    else
        iFocusCell(-1, -1);
}

bool tbTabulonInternals::isChild(const QWidget* control) const
{
    return control && control != this && isAncestorOf(control);
}
