// The mouse release: clicks on cells, disclosure and group toggles, heading clicks, the end of a column
// resize and of a row reorder.
#include "tbTabulonInternals.h"

// FIXME(engine): input
void tbTabulonInternals::Event_MouseUp(int x, int y)
{
    MouseUp(x, y);
}

// FIXME(engine): input
void tbTabulonInternals::Event_MouseUpOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

// FIXME(engine): input — the release on cells and the header.
void tbTabulonInternals::Event_MouseUpScrollingLayer(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}
