// Cell grid rectangles by region and grid line positions, collected by the scrolling-layer pass for the
// lines and borders of each region.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

// FIXME(engine): paint — the row's grid rectangles or line positions by region.
void tbTabulonInternals::collectRowGridGeometry(ScrollingLayerFrame& frame, const PaintedRow& row)
{
    Q_UNUSED(frame);
    Q_UNUSED(row);
}

// FIXME(engine): paint — the visible columns' line positions.
void tbTabulonInternals::collectColumnLineXs(ScrollingLayerFrame& frame)
{
    Q_UNUSED(frame);
}
