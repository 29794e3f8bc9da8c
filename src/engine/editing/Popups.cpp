// The check-all box of a column heading, and popup menus shown over popup cells.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — the cell's options as a native pop-up menu over the cell, the current one
// marked; the choice stored with CellPopupMenuAction, CellTextChange, CellAction and a deferred Change.
void tbTabulonInternals::iShowPopupMenu(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}
