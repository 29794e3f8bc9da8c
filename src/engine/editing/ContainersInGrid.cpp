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

// FIXME(engine): editing — when the container's HasPrintHeight: its Row and Column the cell, PopulateCell
// raised, Populate, Width = width, getPrintHeight(height, width), then its Row, Column and Width back as
// they were. Until the container class is built no container reports a print height.
std::optional<int> tbTabulonInternals::containerPrintHeight(
    const QPointer<CellContainer>& container, int row, int column, int width, int height)
{
    Q_UNUSED(container);
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(width);
    Q_UNUSED(height);
    return std::nullopt;
}

// FIXME(engine): editing — keep the container of the cell under (x, y) live, park it elsewhere.
QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::AdjustContainers(
    int x, int y, bool populate, bool force)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(populate);
    Q_UNUSED(force);
    return editing.ActiveContainer;
}

// FIXME(engine): editing — match CellContainerClones by class name, park and close another instance.
// Until containers are drawn no class is kept, so every container is its class's first.
QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::placedContainerOfClass(
    const QPointer<CellContainer>& container)
{
    return container;
}
