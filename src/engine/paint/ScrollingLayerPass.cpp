// The scrolling-layer paint pass: rows, locked and footer rows, the floating group heading, regions.
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

// FIXME(engine): paint — the whole pass; for now the queue is drained and the host paints.
bool tbTabulonInternals::Event_PaintScrollingLayer(
    Graphics& g, const DoubleRect& area, double scale, double x, double y)
{
    if (!maps->InvalidRows.empty())
        HandleTimer_InvalidateRows(nullptr);
    PaintScrollingLayer(g, area, scale, x, y);
    return false;
}
