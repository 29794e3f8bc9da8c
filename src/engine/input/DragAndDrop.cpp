// Drags of rows and cells out of the grid, drags over it and drops on it.
#include "tbTabulonInternals.h"

// FIXME(engine): input — the drop target and the drop position.
bool tbTabulonInternals::Event_DragOver(
    int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    return DragOver(x, y, item, action);
}

// FIXME(engine): input
bool tbTabulonInternals::Event_DragOverOverlayLayer(
    int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(item);
    Q_UNUSED(action);
    return false;
}

// FIXME(engine): input
bool tbTabulonInternals::Event_DragOverScrollingLayer(
    double x, double y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(item);
    Q_UNUSED(action);
    return false;
}

// FIXME(engine): input — drops of rows and cells.
void tbTabulonInternals::Event_DropObject(const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    DropObject(item, action);
}

// FIXME(engine): input
void tbTabulonInternals::Event_DropObjectOverlayLayer(
    const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
}

// FIXME(engine): input
void tbTabulonInternals::Event_DropObjectScrollingLayer(
    const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
}
