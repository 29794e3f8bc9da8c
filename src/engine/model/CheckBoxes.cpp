// Check-box states of cells, folders and check-all boxes.
#include "tbTabulonInternals.h"

// FIXME(engine): model — the folder's state from its children's.
void tbTabulonInternals::Calculate_CheckState(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}

// FIXME(engine): model — the check-all box from the column's cells.
void tbTabulonInternals::calculate_columnCheckAllState(int column)
{
    Q_UNUSED(column);
}
