// Cell containers in cells: the pictures of containers drawn in their cells, the drawing instances of
// their classes.
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

// FIXME(engine): cells — embed the container, make its drawing instance, fill it for the cell, draw.
void tbTabulonInternals::Render_CellContainer(Graphics& g,
    const QPointer<CellContainer>& container,
    int row,
    int column,
    int width,
    int height,
    int x,
    int y,
    Color background,
    bool printing,
    double zoom)
{
    Q_UNUSED(g);
    Q_UNUSED(container);
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(background);
    Q_UNUSED(printing);
    Q_UNUSED(zoom);
}

// FIXME(engine): cells — each live container's UpdateAppearance.
void tbTabulonInternals::UpdateContainers()
{
}

// FIXME(engine): cells — set the View of every placed container and of its drawing instance to null.
void tbTabulonInternals::releaseContainers()
{
    maps->CellContainerClones.clear();
}
