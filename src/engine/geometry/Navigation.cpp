// Keyboard cell navigation: the cell that Tab, Shift-Tab and the arrow keys move to, whether a cell may
// take the focus, and the next shown column.
//
// Columns are data-source columns (display positions). A move first leaves a hidden starting row, then
// takes the column step along the row (wrapping to the next or previous row with wrap), then the row
// step on the column reached. Along a row it passes hidden columns, cells under a column span and, for
// focusable-only moves, cells that refuse the focus; a wrap passes hidden and group rows, and goes on
// through the rows until it meets a cell to stop at, so that Tab reaches the next stop in reading
// order. Up and down it passes hidden rows, group rows and the same cells as along a row.
//
// The host may redirect the move through WillNavigateToCell; a cell it names outside the table is
// ignored and the cell found is answered.
//
// Reads: the data source's rows, columns, cell types and containers, SpannedCells.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "editing/CellContainer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>

namespace {
// What the search walks over and passes.
struct NavigationScan {
    tbTabulonInternals& grid;
    tbDataSource& ds;
    bool focusableOnly;

    bool passedInRow(int row, int column) const
    {
        return ds.Column(column)->Hidden || grid.maps->SpannedCells.contains(plainCellKey(row, column))
            || (focusableOnly && !grid.Find_CellCanAcceptTabFocus(row, column));
    }
    bool passedAsRow(int row, int column) const
    {
        return ds.RowHidden(row, false) || ds.isGroup(row) || passedInRow(row, column);
    }
};
} // namespace

std::optional<Pair> tbTabulonInternals::find_nextValidCell(
    const Pair& from, int columnStep, int rowStep, bool wrap, bool focusableOnly)
{
    tbDataSource& ds = *iDataSource;
    const NavigationScan scan { *this, ds, focusableOnly };
    const int count = ds.Count();
    const int columns = ds.ColumnCount();
    const int lastColumn = columns - 1;
    int row = int(from.Left);
    int column = int(from.Right);

    while (ds.RowHidden(row, false)) {
        if (++row > count - 1) {
            row = 0;
            break;
        }
    }
    if (columnStep != 0) {
        const int step = columnStep < 0 ? -1 : 1;
        // In reading order: off the row's end into the next (or previous) row with wrap, past the rows
        // that hold no cell to stop at; else round to the row's other end. Without wrap a row whose
        // every cell is passed gives its start column back.
        for (int visited = 0; visited <= columns; ++visited) {
            column += step;
            if (column < 0 || column > lastColumn) {
                column = step > 0 ? 0 : lastColumn;
                if (wrap) {
                    visited = 0;
                    row += step;
                    while (row >= 0 && row < count && (ds.RowHidden(row, false) || ds.isGroup(row)))
                        row += step;
                    if (row < 0 || row > count - 1)
                        return std::nullopt;
                }
            }
            if (!scan.passedInRow(row, column))
                break;
        }
    }
    if (rowStep < 0) {
        if (row <= 0) {
            row = 0;
        } else {
            --row;
            while (row >= 0 && scan.passedAsRow(row, column))
                --row;
        }
    } else if (rowStep > 0) {
        if (row >= count - 1) {
            row = count - 1;
        } else {
            ++row;
            while (row < count && scan.passedAsRow(row, column))
                ++row;
        }
    }
    if (row < 0 || row > count - 1)
        return std::nullopt;

    int nextRow = row;
    int nextColumn = column;
    const HostCalls host(*this);
    host.call([&] {
        WillNavigateToCell(int(from.Left), int(from.Right), columnStep, rowStep, nextRow, nextColumn);
    });
    // Closed, or given another table, by the handler: there is nowhere to step to.
    if (host.ended())
        return std::nullopt;
    if (nextRow >= 0 && nextRow < ds.Count() && nextColumn >= 0 && nextColumn < ds.ColumnCount())
        return Pair { nextRow, nextColumn };
    return Pair { row, column };
}

bool tbTabulonInternals::Find_CellCanAcceptTabFocus(int row, int column)
{
    if (!settings.iTabToEditableCellsOnly)
        return true;
    tbDataSource& ds = *iDataSource;
    if (column < 0 || column > ds.ColumnCount() - 1)
        return false;
    CellTypes type = ds.CellType(row, column);
    if (type == CellTypes::Default)
        type = ds.Column(column)->Type;
    switch (type) {
    case CellTypes::CheckBox:
    case CellTypes::Editable:
    case CellTypes::PopupMenu:
    case CellTypes::DateChooser:
    case CellTypes::Password:
        return true;
    default:
        break;
    }
    // A cell whose container (its own, else its column's) wants events takes the focus.
    const QPointer<CellContainer> container = ds.CellContainer(row, column);
    return container && container->WantsEvents;
}

int tbTabulonInternals::find_nextVisibleColumn(int column)
{
    tbDataSource& ds = *iDataSource;
    const int columns = ds.ColumnCount();
    for (int c = std::max(column + 1, 0); c < columns; ++c) {
        if (!ds.Column(c)->Hidden)
            return c;
    }
    return column;
}
