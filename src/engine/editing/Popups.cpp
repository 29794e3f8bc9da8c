// Popup menus over cells and the column check-all box.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — show the cell's options as a menu at the cell, store the choice, raise
// CellPopupMenuAction, CellTextChange and CellAction.
void tbTabulonInternals::iShowPopupMenu(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}
