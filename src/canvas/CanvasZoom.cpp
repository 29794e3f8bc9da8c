// Zoom: the requested factor Zoom and the applied one lZoom, the limits, the anchor, the zoom step and
// the snap-back, which the refresh pass steps through their flags.
//
// FIXME(canvas-zoom): not built yet: a zoom step and a snap-back step only end their animations.
#include "CanvasLayerState.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

void TarvoScrollingCanvas::ZoomTimer(bool value)
{
    zoomState.mZoomTimer = value;
    // A set flag needs a refresh pass to step it.
    if (value)
        Invalidate();
}

void TarvoScrollingCanvas::ZoomSnapBackTimer(bool value)
{
    zoomState.mZoomSnapBackTimer = value;
    if (value)
        Invalidate();
}

void TarvoScrollingCanvas::zoomTimerRun(TimerTVK* t)
{
    ZoomTimer(false);
    if (t)
        t->Mode(0);
}

void TarvoScrollingCanvas::ZoomSnapBackTimerRun(TimerTVK* t)
{
    Q_UNUSED(t);
    ZoomSnapBackTimer(false);
}

void TarvoScrollingCanvas::ReRenderZoom(TimerTVK* t)
{
    Q_UNUSED(t);
    layers->ScrollingImageScaled = {};
    zoomState.zooming = false;
    Invalidate();
}
