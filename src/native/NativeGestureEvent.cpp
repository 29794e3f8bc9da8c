/*
 * Translates a Qt gesture into the view's own event record, where the type tells which of
 * magnification, rotation or touches is filled in.
 */
#include "NativeGestureEvent.h"

#include <QNativeGestureEvent>

NativeGestureEvent NativeGestureEvent::fromQNativeGestureEvent(const QNativeGestureEvent& event)
{
    NativeGestureEvent native;
    native.location = Point(event.position().x(), event.position().y());
    native.touchCount = event.fingerCount();
    switch (event.gestureType()) {
    case Qt::ZoomNativeGesture:
        native.type = Magnify;
        native.magnification = event.value();
        break;
    case Qt::RotateNativeGesture:
        native.type = Rotate;
        native.rotation = event.value();
        break;
    case Qt::BeginNativeGesture:
        native.type = Gesture;
        native.touches = Touches::Began;
        break;
    case Qt::EndNativeGesture:
        native.type = Gesture;
        native.touches = Touches::Ended;
        break;
    // Remaining gestures, such as a smart zoom, stay Other but still carry their location and
    // finger count.
    default:
        break;
    }
    return native;
}
