// Wheel, swipe and native scroll synchronisation. The canvas does not compute wheel scrolling itself:
// the native scroll view carries the scroll position and scrolls for the wheelState. Here the wheel is first
// offered to the two wheel layer events (a layer that consumes it keeps the view still and passes the
// wheel on to the enclosing view; one that changes the deltas has the view scroll by its deltas), every
// scroll of the native view is reflected back into the content rectangle (doNotification, raising
// Scrolled), and the bounce settings reach the native view.
//
// Reads and writes mbounds and the WheelState; reads the scroller room and the alignment settings.
#include "CanvasNativeClasses.h"
#include "Convert.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScopedValueRollback>
#include <QWheelEvent>
#include <cmath>
#include <utility>

using TarvoGeometry::DoubleRect;
using TarvoGeometry::MaxD;
using TarvoGeometry::MinD;

bool TarvoScrollingCanvas::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    Q_UNUSED(x);
    if (HasFullSizeContentView && y <= 22)
        return false;
    // The framework counts whole lines, so a trackpad's small pixel steps arrive as no movement at all;
    // such events reach the native scroll view directly on other systems. Judge by the event's own
    // deltas when there is one.
    const QWheelEvent* event = currentWheelEvent();
    const std::optional<NativeScrollEvent> native
        = event ? std::optional(NativeScrollEvent::fromQWheelEvent(*event)) : std::nullopt;
    const double dx = native ? native->scrollingDeltaX : deltaX;
    const double dy = native ? native->scrollingDeltaY : deltaY;
    if (dx == 0 && dy == 0)
        return true;
    // A mostly vertical wheel over content that cannot scroll vertically goes on to the enclosing view
    // (a grid inside a scrolling panel must not stop the panel). The native view's range tells, whatever
    // the scroller area hugs.
    if (std::abs(dx) < std::abs(dy) && nativeScrollRange().Height() <= 0)
        return false;
    if (HasHorizontalScrollbar())
        ScrollH->Show();
    if (HasVerticalScrollbar())
        ScrollV->Show();
    wheelState.passedToSuperview = false;
    if (native && MyScrollView)
        MyScrollView->scrollWheel(*native);
    // Handed to the superview, the wheel is the enclosing view's: unhandled here, Qt passes it on.
    return !std::exchange(wheelState.passedToSuperview, false);
}

const QWheelEvent* TarvoScrollingCanvas::currentWheelEvent() const
{
    const QEvent* event = currentEvent();
    return event && event->type() == QEvent::Wheel ? static_cast<const QWheelEvent*>(event) : nullptr;
}

void TarvoScrollingCanvas::SwipeGesture(NativeScrollView* view, const NativeScrollEvent& event)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas)
        return;
    // A wheel that turns in line steps counts more lines over large content.
    double mX = 1, mY = 1;
    if (!event.hasPreciseScrollingDeltas) {
        mX = std::trunc(MaxD(1, canvas->ScrollingLayerWidth() / 300.0));
        mY = std::trunc(MaxD(1, canvas->ScrollingLayerHeight() / 300.0));
    }
    const double zoom = MinD(1, canvas->Zoom());
    const double deltaX = -(event.scrollingDeltaX * zoom * mX);
    const double deltaY = -(event.scrollingDeltaY * zoom * mY);
    double dx = deltaX, dy = deltaY;
    const quint64 notices = canvas->scrollNotices;
    const bool consumed = canvas->DoScrollWheel(
        event.location.X(), event.location.Y(), dx, dy, event.phase, event.momentumPhase);
    // The host's wheel handlers may have closed the canvas, which let its scroll view go.
    if (!canvas->isOpen || canvas->MyScrollView.get() != view)
        return;
    // A consumed wheel leaves the view where it is and goes on to the scroll view's superview, which
    // hands it to the view around the canvas (a scrolling page): unless the handler scrolled the canvas
    // itself, which used the wheel here.
    if (consumed) {
        if (canvas->scrollNotices == notices)
            canvas->wheelState.passedToSuperview = true;
        return;
    }
    // Deltas a handler changed are turned back into the native event's units; an axis it left alone
    // keeps the event's own delta exactly.
    NativeScrollEvent applied = event;
    if (dx != deltaX)
        applied.scrollingDeltaX = zoom * mX != 0 ? -dx / (zoom * mX) : 0;
    if (dy != deltaY)
        applied.scrollingDeltaY = zoom * mY != 0 ? -dy / (zoom * mY) : 0;
    view->NativeScrollView::scrollWheel(applied);
}

bool TarvoScrollingCanvas::DoScrollWheel(
    double x, double y, double& deltaX, double& deltaY, int phase, int momentumPhase)
{
    Q_UNUSED(phase);
    Q_UNUSED(momentumPhase);
    ++wheelState.DuringScroll;
    wheelState.LastMouseWheelTime = System::Microseconds();
    if (MouseWheelOverlayLayer(
            truncateToInt(x), truncateToInt(y), truncateToInt(deltaX), truncateToInt(deltaY)))
        return true;
    return MouseWheelScrollingLayer(
        (x - mbounds.left()) / lZoom, (y - mbounds.top()) / lZoom, deltaX, deltaY);
}

void TarvoScrollingCanvas::didScroll(NativeScrollView* view)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(view);
    if (!canvas)
        return;
    view->NativeScrollView::reflectScrolledClipView();
    const quint64 notices = canvas->scrollNotices;
    canvas->doNotification();
    // A scroll has shown itself already, at once.
    if (canvas->scrollNotices == notices)
        canvas->Invalidate();
}

void TarvoScrollingCanvas::NotificationDelegateLiveScroll(TarvoSCNotificationReceiver* receiver)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(receiver);
    // Only while a button is held, as while a native scroll bar is dragged.
    if (canvas && System::MouseDown())
        canvas->doNotification();
}

void TarvoScrollingCanvas::doNotification()
{
    if (!MyScrollView || geometryState.nativeFollowsContent)
        return;
    const Rect visible = MyScrollView->documentVisibleRect();
    DoubleRect b = mbounds.Clone();
    // Each axis allows for the room of the other axis's bar, as the layout pass does: content that
    // does not fit beside that room is not placed by the layout, and follows the native view.
    const double s = VerticalScrollerIsVisible() ? ScrollbarSpace() : 0;
    const double hs = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    const double w = Width(), h = Height();

    // Content that does not fill an axis is placed by its alignment, unrounded; Default leaves it.
    if (b.width() + s >= w) {
        b.left(-visible.Left() / geometryState.NSScrollingRatioX);
    } else {
        switch (AlignmentTypeHorizonal) {
        case AlignmentTypes::Center:
            b.left((w - s - b.width()) / 2);
            break;
        case AlignmentTypes::Start:
            b.left(0);
            break;
        case AlignmentTypes::End:
            b.left(w - b.width() - s);
            break;
        default:
            break;
        }
    }
    if (b.height() + hs >= h) {
        b.top(-visible.Top() / geometryState.NSScrollingRatioY);
    } else {
        switch (AlignmentTypeVertical) {
        case AlignmentTypes::Center:
            b.top((h - b.height()) / 2);
            break;
        case AlignmentTypes::Start:
            b.top(0);
            break;
        case AlignmentTypes::End:
            b.top(h - b.height());
            break;
        default:
            break;
        }
    }
    if (b.top() == mbounds.top() && b.left() == mbounds.left())
        return;

    // Whether the frame on screen stands as drawn, before anything of this scroll touches it.
    const bool quiet = quietForScrollFrame();
    const quint64 notice = ++scrollNotices;
    const double oldLeft = mbounds.left(), oldTop = mbounds.top();
    mbounds = b;
    AdjustNSScrollers();
    {
        QScopedValueRollback<bool> scrolling(Scrolling, true);
        Scrolled(truncateToInt(mbounds.left() - oldLeft), truncateToInt(mbounds.top() - oldTop));
    }
    // A scroll only moves the layers: nothing of the content is drawn again. Where nothing else changed
    // (no other scroll came from the handlers either) the view's pixels move and only what enters is
    // painted; otherwise the whole view is shown again, at once.
    if (quiet && notice == scrollNotices
        && moveScrolledPixels(mbounds.left() - oldLeft, mbounds.top() - oldTop))
        return;
    redisplay(true);
}

void TarvoScrollingCanvas::DisableHorizontalBounce(bool value)
{
    wheelState.mDisableHorizontalBounce = value;
    if (MyScrollView)
        MyScrollView->setHorizontalScrollElasticity(
            value ? NativeScrollView::Elasticity::None : NativeScrollView::Elasticity::Automatic);
}

void TarvoScrollingCanvas::DisableVerticalBounce(bool value)
{
    wheelState.mDisableVerticalBounce = value;
    if (MyScrollView)
        MyScrollView->setVerticalScrollElasticity(
            value ? NativeScrollView::Elasticity::None : NativeScrollView::Elasticity::Automatic);
}
