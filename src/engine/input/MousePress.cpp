// A mouse press on the grid: the header band, cell controls, popup cells, group rows and selection.
#include "tbTabulonInternals.h"

// FIXME(engine): input — stop the press-and-hold timer first.
bool tbTabulonInternals::Event_MouseDown(int x, int y)
{
    // A resize still running missed its release.
    endColumnResize();
    return MouseDown(x, y);
}

// FIXME(engine): input
bool tbTabulonInternals::Event_MouseDownOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

// FIXME(engine): input — the press on cells and the header.
bool tbTabulonInternals::Event_MouseDownScrollingLayer(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}
