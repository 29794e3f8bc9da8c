// The scrolling layer's size and the scrollers' area.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — the layer's height from the rows, the heading and the inset.
void tbTabulonInternals::AdjustScrollingLayerSize()
{
}

// FIXME(engine): geometry — below the heading and locked rows, right of the locked columns.
Rect tbTabulonInternals::Calculate_ScrollerBounds()
{
    return Rect(0, 0, Width(), Height());
}

// FIXME(engine): geometry — place the area below the heading and locked rows first.
void tbTabulonInternals::Event_AdjustScrollerBounds(Rect& bounds)
{
    AdjustScrollerBounds(bounds);
}

void tbTabulonInternals::Event_ScrollabilityChanged(bool vertical, bool horizontal)
{
    iRedraw();
    ScrollabilityChanged(vertical, horizontal);
}

// FIXME(engine): geometry — re-lay the grid out for a new layer width.
void tbTabulonInternals::Event_ScrollingLayerSizeChanged()
{
    ScrollingLayerSizeChanged();
}
