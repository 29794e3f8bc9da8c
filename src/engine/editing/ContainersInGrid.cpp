// Cell containers moved over their cells, filled, activated and parked, and measured for a fitted row.
#include "CellContainer.h"
#include "tbTabulonInternals.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>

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

// The container is measured for the cell and then serves the cell it served before at its own width: a
// live container, or one that a column shares among its cells, must not be left on the measured cell,
// also when a handler throws. The grid is not redrawn while it is filled for measuring.
std::optional<int> tbTabulonInternals::containerPrintHeight(
    const QPointer<CellContainer>& container, int row, int column, int width, int height)
{
    if (!container || !container->HasPrintHeight)
        return std::nullopt;
    const QScopedValueRollback<bool> populating(editing.PopulatingContainer, true);
    const auto restore = qScopeGuard(
        [&container, oldRow = container->Row, oldColumn = container->Column, oldWidth = container->Width()] {
            if (!container)
                return;
            container->Row = oldRow;
            container->Column = oldColumn;
            container->Width(oldWidth);
        });
    container->Row = row;
    container->Column = column;
    PopulateCell(container.data());
    // The host's handlers may close the container.
    if (container)
        container->Populate();
    if (!container)
        return std::nullopt;
    container->Width(width);
    int needed = height;
    container->getPrintHeight(needed, width);
    return std::max(height, needed);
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

// FIXME(engine): editing — place the cell's own container when it wants events and give it the focus.
QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::iActivateCell(
    int row, int column, bool keepFocus)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(keepFocus);
    AdjustContainers(-1000, -1000, false, false);
    return nullptr;
}
