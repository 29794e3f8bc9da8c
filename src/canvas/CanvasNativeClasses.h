// The canvas's own native classes: the scroll view that carries its scroll position and the receiver of
// its notifications. Their methods only find the owning canvas through TarvoScrollingCanvas::cocoaRefs
// and pass the call to its shared handlers, so a native object whose canvas is gone does nothing.
#pragma once

#include "NativeScrollView.h"

class TarvoScrollingCanvasTrackingLayer : public NativeScrollView {
public:
    using NativeScrollView::NativeScrollView;

    // The scroll of the clip is taken over by the canvas.
    void reflectScrolledClipView() override;
    // The wheel is offered to the canvas's layers before the view scrolls.
    void scrollWheel(const NativeScrollEvent& event) override;
    bool drawsKnobSlot(const QScrollBar* scroller) const override;
};

class TarvoSCNotificationReceiver {
public:
    // The scroll view's live scroll.
    void notifyscroll();
};
