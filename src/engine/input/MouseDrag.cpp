// Dragging the mouse on the grid: drag selection, column reordering and resizing.
#include "tbTabulonInternals.h"

// FIXME(engine): input
void tbTabulonInternals::Event_MouseDrag(int x, int y)
{
    MouseDrag(x, y);
}

// FIXME(engine): input
void tbTabulonInternals::Event_MouseDragOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

// FIXME(engine): input — drag selection, column drag and resize, row lifting.
void tbTabulonInternals::Event_MouseDragScrollingLayer(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}
