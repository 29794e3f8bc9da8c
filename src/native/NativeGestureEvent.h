// A trackpad gesture or touch event as a native view sees it: a pinch (magnify), a rotation, or fingers
// landing on and leaving the trackpad. Types are numbered as the native system numbers its events.
//
// Qt reports a pinch or a rotation as a sequence of QNativeGestureEvents framed by a begin and an end
// event; the begin event counts the fingers that started it. Trackpads give no touch events of their own
// here, so the begin and end of a gesture are the moments fingers land and lift.
#pragma once

#include "Geometry.h"

class QNativeGestureEvent;

struct NativeGestureEvent {
    enum Type { Other = 0, Rotate = 18, Gesture = 29, Magnify = 30 };
    // What the event tells of the fingers: they landed (a gesture began) or lifted (it ended).
    enum class Touches { None, Began, Ended };

    Type type = Other;
    Touches touches = Touches::None;
    Point location; // in the host's pixels
    double magnification = 0; // the step of a pinch: 0.1 enlarges by a tenth
    double rotation = 0; // degrees, as Qt reports them
    // The fingers on the trackpad when the gesture began; 0 when the system does not say.
    int touchCount = 0;

    static NativeGestureEvent fromQNativeGestureEvent(const QNativeGestureEvent& event);
};
