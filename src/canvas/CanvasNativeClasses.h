// The canvas's own native classes: the scroll view that carries its scroll position and the receiver of
// its notifications. Their methods only find the owning canvas through TarvoScrollingCanvas::cocoaRefs
// and pass the call to its shared handlers, so a native object whose canvas is gone does nothing.
#pragma once

#include "NativeGestureEvent.h"
#include "NativeScrollView.h"

class TarvoScrollingCanvasTrackingLayer : public NativeScrollView {
public:
    using NativeScrollView::NativeScrollView;

    // The scroll of the clip is taken over by the canvas.
    void reflectScrolledClipView() override;
    // The wheel is offered to the canvas's layers before the view scrolls.
    void scrollWheel(const NativeScrollEvent& event) override;
    bool drawsKnobSlot(const QScrollBar* scroller) const override;

    // Trackpad gestures and touches; the canvas zooms, reports a rotation, and keeps whether fingers
    // rest on the trackpad.
    void magnifyWithEvent(const NativeGestureEvent& event);
    void rotateWithEvent(const NativeGestureEvent& event);
    void touchesBeganWithEvent(const NativeGestureEvent& event);
    void touchesEndedWithEvent(const NativeGestureEvent& event);
    // The view, or a view that contains it, was hidden or shown again.
    void viewDidHide();
    void viewDidUnhide();
};

class TarvoSCNotificationReceiver {
public:
    // The scroll view's live scroll.
    void notifyscroll();
    // A request, from any code, to take over the scroll view's position.
    void notify();
    // The system's preferred scroller style changed.
    void defaultsChanged();
    // The backing scale of the canvas's window changed.
    void resolutionChanged();
    // The appearance of the canvas changed.
    void observeValueForKeyPath();
};
