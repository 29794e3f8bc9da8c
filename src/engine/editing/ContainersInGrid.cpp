// Cell containers moved over their cells, filled, activated and parked.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — place, fill or park the container.
void tbTabulonInternals::AdjustContainer(
    int row, int column, CellContainer* container, bool populate, bool force)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(container);
    Q_UNUSED(populate);
    Q_UNUSED(force);
}

// FIXME(engine): editing — AdjustContainer(Row, Column, container, False, False) for every live
// container whose Row is the row.
void tbTabulonInternals::adjustContainersInRow(int row)
{
    Q_UNUSED(row);
}
