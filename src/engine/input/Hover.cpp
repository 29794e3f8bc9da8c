// The pointer moving over the grid: the hovered cell, the header column, the cursor and tool tips.
#include "tbTabulonInternals.h"

// FIXME(engine): input
void tbTabulonInternals::Event_MouseMove(int x, int y)
{
    MouseMove(x, y);
}

// FIXME(engine): input
bool tbTabulonInternals::Event_MouseMoveOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

// FIXME(engine): input — the cell under the pointer and its events.
bool tbTabulonInternals::Event_MouseMoveScrollingLayer(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

// FIXME(engine): input
void tbTabulonInternals::Event_MouseEnter()
{
    MouseEnter();
}

// FIXME(engine): input — the cell and header hover end.
void tbTabulonInternals::Event_MouseExit()
{
    MouseExit();
}
