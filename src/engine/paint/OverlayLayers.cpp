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

// FIXME(engine): editing — Adjust_EditCell first, to place a running editor over its cell again.
bool tbTabulonInternals::Event_doPreRender()
{
    // Each flag is read at its step: an animation that ends in its frame no longer asks for the next.
    if (animation.CellHeightAnimationTimer)
        HandleTimer_CellHeightAnimation();
    if (animation.DragRowAnimationTimer)
        HandleTimer_DragRowAnimation();
    if (animation.FolderAnimationTimer)
        HandleTimer_FolderAnimation();
    return animation.CellHeightAnimationTimer || animation.DragRowAnimationTimer
        || animation.FolderAnimationTimer || columnDrag.ColDragAnimating;
}
