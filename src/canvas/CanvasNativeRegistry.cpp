// The canvas's native classes and the registry that leads their callbacks to a canvas.
//
// cocoaRefs maps each native object a canvas owns (its scroll view and its notification receiver; a
// subclass may enter its own) to a weak reference to that canvas. A callback looks its object up: no
// entry, nothing happens; an entry whose canvas is gone is removed and nothing else happens.
#include "CanvasNativeClasses.h"
#include "TarvoScrollingCanvas.h"

TarvoScrollingCanvas::CocoaRefs& TarvoScrollingCanvas::cocoaRefs()
{
    static CocoaRefs refs;
    return refs;
}

TarvoScrollingCanvas* TarvoScrollingCanvas::canvasForNativeObject(const void* object)
{
    CocoaRefs& refs = cocoaRefs();
    const auto found = refs.find(object);
    if (found == refs.end())
        return nullptr;
    if (found.value().isNull()) {
        refs.erase(found);
        return nullptr;
    }
    return found.value().data();
}

void TarvoScrollingCanvasTrackingLayer::reflectScrolledClipView()
{
    TarvoScrollingCanvas::didScroll(this);
}

void TarvoScrollingCanvasTrackingLayer::scrollWheel(const NativeScrollEvent& event)
{
    TarvoScrollingCanvas::SwipeGesture(this, event);
}

bool TarvoScrollingCanvasTrackingLayer::drawsKnobSlot(const QScrollBar* scroller) const
{
    return TarvoScrollingCanvas::scrollerDrawRect64(this, scroller);
}

void TarvoSCNotificationReceiver::notifyscroll()
{
    TarvoScrollingCanvas::NotificationDelegateLiveScroll(this);
}
