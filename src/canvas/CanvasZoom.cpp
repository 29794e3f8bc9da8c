// Zoom: the requested factor Zoom and the applied one lZoom, the limits MinZoom and MaxZoom, the anchor,
// the zoom step and the snap-back. Whatever the limits, the zoom step keeps the zoomed content within
// what Qt addresses in ints.
//
// A request is applied at once by the zoom step, which resizes the content rectangle about the anchor
// and has the native scroll view follow. A pinch may carry the factor beyond a limit, into a band of
// 0.8 x MinZoom to 1.3 x MaxZoom, while fingers rest on the trackpad (touching); once they lift, the
// snap-back brings it inside the limits, one step per refresh pass: each step closes half the remaining
// distance (never less than 0.01) and sets ZoomTimer, so that the next pass applies it. The animation
// has no timer of its own: the flags ride on the refresh pass (doPrerender).
//
// The anchor is a content point (mZoomPoint) that a zoom step keeps at a view position (ZoomMousePoint).
// Until a pinch, a snap-back or a ZoomPoint assignment sets the view position, a step keeps the content
// rectangle's left and top and the layout pass places the result.
//
// A step raises ScrollabilityChanged once for each flag it leaves changed, after it: the layouts inside it
// may turn a flag on and back off.
//
// Reads and writes mbounds, lZoom and the ZoomState; starts PostResizeTimer.
#include "CanvasLayerState.h"
#include "CanvasNativeClasses.h"
#include "Convert.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <QScopedValueRollback>
#include <cmath>
#include <limits>

using TarvoGeometry::DoubleRect;
using TarvoGeometry::MaxD;
using TarvoGeometry::MinD;

namespace {
// The limits that apply: only a value above 0 is a limit.
bool belowLimit(double zoom, double minZoom)
{
    return minZoom > 0 && zoom < minZoom;
}
bool aboveLimit(double zoom, double maxZoom)
{
    return maxZoom > 0 && zoom > maxZoom;
}

// The largest zoom, in thousandths, at which content of that size stays within the int coordinates of
// Qt's widgets and scroll bars.
double addressableZoom(const Size& content)
{
    const double reach = MaxD(content.Width(), content.Height());
    return reach > 0 ? std::floor(std::numeric_limits<int>::max() / reach * 1000) / 1000
                     : std::numeric_limits<double>::infinity();
}
} // namespace

void TarvoScrollingCanvas::Zoom(double value)
{
    ZoomState& z = zoomState;
    if (value == z.NewZoom)
        return;
    if (value < 0.001)
        z.NewZoom = 0.001;
    else if (!std::isfinite(value))
        z.NewZoom = 1;
    else
        z.NewZoom = value;
    // While fingers rest on the trackpad the request may go beyond the limits; the zoom step holds it
    // within the band, and the snap-back brings it back once they lift.
    if (!touching() && belowLimit(value, MinZoom))
        z.NewZoom = MinZoom;
    if (!touching() && aboveLimit(value, MaxZoom))
        z.NewZoom = MaxZoom;
    zoomTimerRun(nullptr);
}

Point TarvoScrollingCanvas::ZoomPoint()
{
    ZoomState& z = zoomState;
    if (!z.mZoomPoint)
        z.mZoomPoint = DoublePoint(
            (Width() / 2.0 - mbounds.left()) / z.mZoom, (Height() / 2.0 - mbounds.top()) / z.mZoom);
    return z.mZoomPoint->Operator_Convert();
}

void TarvoScrollingCanvas::ZoomPoint(const std::optional<Point>& p)
{
    ZoomState& z = zoomState;
    if (p) {
        z.mZoomPoint = DoublePoint(p->X(), p->Y());
    } else {
        z.mZoomPoint.reset();
        ZoomPoint();
    }
    // The anchor stays where it shows now.
    z.ZoomMousePoint = Point(
        Round(mbounds.left() + z.mZoomPoint->x * z.mZoom), Round(mbounds.top() + z.mZoomPoint->y * z.mZoom));
}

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
    // The layouts of one step may turn a flag on and back off: the host hears of each flag once, as the
    // step leaves it.
    const bool vertical = CanScrollVertical(), horizontal = CanScrollHorizontal();
    {
        const QScopedValueRollback<bool> held(geometryState.scrollabilityHeld, true);
        applyZoomStep(t);
    }
    tellScrollability(vertical, horizontal);
}

void TarvoScrollingCanvas::applyZoomStep(TimerTVK* t)
{
    ZoomState& z = zoomState;
    const bool wasVector = isVectorMode();
    ZoomTimer(false);
    if (t)
        t->Mode(0);
    if (z.NewZoom == -1)
        return;
    // Requests that differ by less than a thousandth change nothing.
    const double zoom = MaxD(0.001, Round(z.NewZoom * 1000) / 1000);
    if (z.mZoom == zoom)
        return;
    z.mZoom = zoom;
    z.NewZoom = -1;
    // The band a pinch may reach beyond the limits.
    if (MinZoom > 0)
        z.mZoom = MaxD(0.8 * MinZoom, z.mZoom);
    if (MaxZoom > 0)
        z.mZoom = MinD(z.mZoom, 1.3 * MaxZoom);
    const Size size = ScrollingLayerSize();
    const double addressable = addressableZoom(Size(size.Width() * LinuxScale, size.Height() * LinuxScale));
    z.mZoom = MinD(z.mZoom, addressable);

    DoubleRect next = mbounds.Clone();
    next.width(size.Width() * z.mZoom * LinuxScale);
    next.height(size.Height() * z.mZoom * LinuxScale);
    // The anchor's content point goes back under its view position, as far as the content can move.
    ZoomPoint();
    if (z.ZoomMousePoint) {
        const DoublePoint anchor = *z.mZoomPoint;
        const Point at = *z.ZoomMousePoint;
        if (next.width() > Width())
            next.left(MaxD(MinD(0, at.X() - anchor.x * z.mZoom), Width() - next.width()));
        if (next.height() >= Height())
            next.top(MaxD(MinD(0, at.Y() - anchor.y * z.mZoom), Height() - next.height()));
    }
    AdjustBounds(nullptr);
    lZoom = z.mZoom * LinuxScale;
    mbounds = next;
    // Crossing zoom 1 may switch between drawing directly and from cached layers.
    if (isOpen && isVectorMode() != wasVector)
        DesktopCanvas::Refresh(true);
    if (!NSDocumentView || !MyScrollView)
        return;

    // The native scroll view follows: its document takes the zoomed size, as a content-size assignment
    // gives it, and scrolls to the new position, which it reflects back into the content rectangle.
    const double ratioX = geometryState.NSScrollingRatioX, ratioY = geometryState.NSScrollingRatioY;
    NSDocumentView->setFrameSize(nativeDocumentSize(size));
    // At whole pixels, as the layout pass keeps the content rectangle.
    NSDocumentView->scrollPoint(Point(Round(-next.left() * ratioX), Round(-next.top() * ratioY)));
    MyScrollView->reflectScrolledClipView();
    ZoomChanged();
    AdjustBounds(nullptr);
    DesktopCanvas::Refresh(false);

    PostResizeTimer->Mode(1);
    // No snap-back toward a lower limit the content cannot reach.
    if ((belowLimit(z.mZoom, MinZoom) && z.mZoom < addressable) || aboveLimit(z.mZoom, MaxZoom))
        ZoomSnapBackTimer(true);
}

void TarvoScrollingCanvas::ZoomSnapBackTimerRun(TimerTVK* t)
{
    Q_UNUSED(t);
    ZoomState& z = zoomState;
    // Any pending request is dropped.
    z.NewZoom = z.mZoom;
    if (!touching() && belowLimit(z.mZoom, MinZoom)) {
        z.NewZoom = z.mZoom + MaxD(0.01, (MinZoom - z.mZoom) * 0.5);
    } else if (!touching() && aboveLimit(z.mZoom, MaxZoom)) {
        z.NewZoom = z.mZoom - MaxD(0.01, (z.mZoom - MaxZoom) * 0.5);
    } else {
        // Within the limits, or fingers still on the trackpad: their lifting starts the snap-back again.
        ZoomSnapBackTimer(false);
        return;
    }
    // The snap-back zooms about the view's centre.
    ZoomPoint(std::nullopt);
    ZoomTimer(true);
}

void TarvoScrollingCanvas::ReRenderZoom(TimerTVK* t)
{
    Q_UNUSED(t);
    layers->ScrollingImageScaled = {};
    zoomState.zooming = false;
    Invalidate();
}
