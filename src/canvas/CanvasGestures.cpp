// Trackpad gestures: a pinch zooms about the point under the fingers, a rotation is reported to the host,
// and the canvas keeps whether fingers rest on the trackpad (touching), which lets a pinch carry the zoom
// beyond its limits until the fingers lift and the zoom snaps back.
//
// Qt's native gesture events and the phases of a two-finger scroll reach the native scroll view's
// gesture and touch methods (deliverTrackpadEvent); their shared handlers find the canvas through
// cocoaRefs. A pinch or a rotation begins and ends with Qt's begin and end gesture events, which stand
// for fingers landing and lifting; so does the first and the last event of a two-finger scroll.
//
// Reads mbounds and the zoom; writes the anchor, the pending zoom and touching (ZoomState).
#include "CanvasNativeClasses.h"
#include "TarvoScrollingCanvas.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

using TarvoGeometry::MaxD;

bool TarvoScrollingCanvas::deliverTrackpadEvent(const QEvent& event)
{
    if (!MyScrollView)
        return false;
    TarvoScrollingCanvasTrackingLayer& view = *MyScrollView;
    if (event.type() == QEvent::Wheel) {
        // A two-finger scroll: it starts when the fingers land and ends when they lift. The wheel itself
        // goes on to the framework's wheel handling.
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        NativeGestureEvent touch;
        touch.type = NativeGestureEvent::Gesture;
        touch.location = Point(wheel.position().x(), wheel.position().y());
        touch.touchCount = 2;
        if (wheel.phase() == Qt::ScrollBegin) {
            touch.touches = NativeGestureEvent::Touches::Began;
            view.touchesBeganWithEvent(touch);
        } else if (wheel.phase() == Qt::ScrollEnd) {
            touch.touches = NativeGestureEvent::Touches::Ended;
            view.touchesEndedWithEvent(touch);
        }
        return false;
    }
    if (event.type() != QEvent::NativeGesture)
        return false;
    const NativeGestureEvent native
        = NativeGestureEvent::fromQNativeGestureEvent(static_cast<const QNativeGestureEvent&>(event));
    switch (native.type) {
    case NativeGestureEvent::Magnify:
        view.magnifyWithEvent(native);
        return true;
    case NativeGestureEvent::Rotate:
        view.rotateWithEvent(native);
        return true;
    case NativeGestureEvent::Gesture:
        if (native.touches == NativeGestureEvent::Touches::Began)
            view.touchesBeganWithEvent(native);
        else
            view.touchesEndedWithEvent(native);
        return true;
    case NativeGestureEvent::Other:
        break;
    }
    return false;
}

void TarvoScrollingCanvasTrackingLayer::magnifyWithEvent(const NativeGestureEvent& event)
{
    TarvoScrollingCanvas::ZoomGesture(this, event);
}

void TarvoScrollingCanvasTrackingLayer::rotateWithEvent(const NativeGestureEvent& event)
{
    TarvoScrollingCanvas::RotateGesture(this, event);
}

void TarvoScrollingCanvasTrackingLayer::touchesBeganWithEvent(const NativeGestureEvent& event)
{
    TarvoScrollingCanvas::TouchBegan(this, event);
}

void TarvoScrollingCanvasTrackingLayer::touchesEndedWithEvent(const NativeGestureEvent& event)
{
    TarvoScrollingCanvas::TouchEnded(this, event);
}

void TarvoScrollingCanvas::ZoomGesture(NativeScrollView* view, const NativeGestureEvent& event)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas || event.type != NativeGestureEvent::Magnify)
        return;
    const Rect frame = view->frame();
    canvas->touching(true);
    canvas->DoMagnify64(
        event.magnification, { event.location.X() - frame.Left(), event.location.Y() - frame.Top() });
}

void TarvoScrollingCanvas::RotateGesture(NativeScrollView* view, const NativeGestureEvent& event)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas || event.type != NativeGestureEvent::Rotate)
        return;
    // The point under the fingers in the view, its y measured from the bottom.
    const Rect frame = view->frame();
    canvas->DoRotate64(event.rotation,
        { event.location.X() - frame.Left(), canvas->Height() - (event.location.Y() - frame.Top()) });
}

void TarvoScrollingCanvas::TouchBegan(NativeScrollView* view, const NativeGestureEvent& event)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas || event.type != NativeGestureEvent::Gesture)
        return;
    if (event.touchCount == 2)
        canvas->touching(true);
}

void TarvoScrollingCanvas::TouchEnded(NativeScrollView* view, const NativeGestureEvent& event)
{
    Q_UNUSED(event);
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas)
        return;
    canvas->touching(false);
    // A zoom carried beyond its limits by the fingers snaps back now; within them the step ends at once.
    canvas->ZoomSnapBackTimer(true);
}

void TarvoScrollingCanvas::DoMagnify64(double magnification, CGPoint64 location)
{
    // Equal limits fix the zoom.
    if (MaxZoom > 0 && MaxZoom == MinZoom)
        return;
    const double x = (location.x - mbounds.left()) / Zoom();
    const double y = (location.y - mbounds.top()) / Zoom();
    if (Magnify(magnification, x, y))
        return;
    zoomState.mZoomPoint = DoublePoint(x, y);
    zoomState.ZoomMousePoint = Point(location.x, location.y);
    // A request still pending is the base, so quick steps build on each other. One step never shrinks
    // the zoom below 30 % of its base.
    const double base = zoomState.NewZoom > 0 ? zoomState.NewZoom : Zoom();
    Zoom(base * MaxD(0.3, 1 + magnification));
}

void TarvoScrollingCanvas::DoRotate64(double rotation, CGPoint64 location)
{
    Rotate(rotation, (location.x - mbounds.left()) / lZoom, (Height() - location.y - mbounds.top()) / lZoom);
}
