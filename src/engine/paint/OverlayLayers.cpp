// The overlay, drag and scroller layers, and the pre-render step that runs the animation frames.
#include "tbTabulonInternals.h"

// FIXME(engine): paint — column drag and resize overlays, dragged rows, the static header.
bool tbTabulonInternals::Event_PaintOverlayLayer(
    Graphics& g, const Rect& area, double scale, double x, double y)
{
    PaintOverlayLayer(g, area, scale, x, y);
    return false;
}

bool tbTabulonInternals::Event_PaintDragLayer(
    Graphics& g, const DoubleRect& area, double scale, double x, double y)
{
    Q_UNUSED(g);
    Q_UNUSED(area);
    Q_UNUSED(scale);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool tbTabulonInternals::Event_PaintScroller(Graphics& g,
    bool vertical,
    const Rect& bounds,
    const Rect& thumb,
    double maximum,
    double value,
    bool hovered,
    bool dragging)
{
    return PaintScroller(g, vertical, bounds, thumb, maximum, value, hovered, dragging);
}

bool tbTabulonInternals::Event_PaintScrollers(Graphics& g)
{
    Q_UNUSED(g);
    return false;
}

// FIXME(engine): paint — place the editor and step the animations.
bool tbTabulonInternals::Event_doPreRender()
{
    return false;
}
