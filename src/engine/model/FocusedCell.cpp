// The focused cell, the edited cell and the cell under the mouse.
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

std::optional<Pair> tbTabulonInternals::FocusedCell()
{
    const std::optional<Pair> stored = requireDataSource().FocusedCell;
    if (!stored)
        return std::nullopt;
    return Pair { iDataSource->RowByID(quint32(stored->Left)), iDataSource->ColumnByID(stored->Right) };
}

// FIXME(engine): model — CellLostFocus, CellGotFocus and the redraw of both rows.
void tbTabulonInternals::FocusedCell(const std::optional<Pair>& cell)
{
    tbDataSource& source = requireDataSource();
    if (!cell || cell->Left < 0 || cell->Right < 0) {
        source.FocusedCell.reset();
        return;
    }
    source.FocusedCell = Pair { source.RowID(int(cell->Left)), source.Column(int(cell->Right))->ID };
}
