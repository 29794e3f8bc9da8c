// System notifications: the canvas follows its surroundings without polling. Four kinds of change reach
// it through its notification receiver (live scrolling, the preferred scroller style, the backing scale
// of its window, its appearance) and two through its scroll view (the control hidden or shown).
//
// Here Qt's events stand in for the system's notifications, each delivered to the native object that
// would have received it: a palette change is a change of appearance, a style change may change the
// preferred scroller style, a change of screen may change the backing scale, and hide and show events
// tell of the control or an enclosing view being hidden or shown. The shared handlers find their canvas
// through cocoaRefs, so nothing reaches a canvas that is closed or gone.
//
// The canvas only re-reads its state here and raises ThemeChanged or BackingScaleChanged; what to redraw
// is the subclass's business.
//
// Qt 6.4 tells a widget nothing when the scale of the screen its window is on changes (the event for it,
// DevicePixelRatioChange, comes with Qt 6.6): built on 6.4 the canvas sees a new backing scale only when
// its window moves to another screen; built on 6.6 or later it sees both.
#include "CanvasNativeClasses.h"
#include "Guard.h"
#include "TarvoScrollingCanvas.h"

#include <QEvent>
#include <QPointer>
#include <QScopeGuard>

bool TarvoScrollingCanvas::event(QEvent* event)
{
    // A handler may close the control from an event loop of its own (a menu's, a dialog's).
    const QPointer<TarvoScrollingCanvas> alive(this);
    ++eventsRunning;
    const auto ended = qScopeGuard([&] {
        if (alive && --eventsRunning == 0)
            closedScrollView.reset();
    });
    if (event->type() == QEvent::NativeGesture || event->type() == QEvent::Wheel) {
        if (guarded([&] { return deliverTrackpadEvent(*event); }))
            return true;
    }
    const bool result = DesktopCanvas::event(event);
    // After Qt has applied the change, so that the handlers read the new state.
    if (alive)
        guarded([&] { deliverSystemNotice(*event); });
    return result;
}

void TarvoScrollingCanvas::deliverSystemNotice(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::PaletteChange:
        if (mynotificationReceiver)
            mynotificationReceiver->observeValueForKeyPath();
        break;
    case QEvent::StyleChange:
        // The scroll view takes the style the system now prefers, then the receiver hears of it.
        if (MyScrollView)
            MyScrollView->setScrollerStyle(NativeScrollView::preferredScrollerStyle(this));
        if (mynotificationReceiver)
            mynotificationReceiver->defaultsChanged();
        break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        if (mynotificationReceiver)
            mynotificationReceiver->resolutionChanged();
        break;
    case QEvent::Hide:
    case QEvent::HideToParent:
        if (MyScrollView)
            MyScrollView->viewDidHide();
        break;
    case QEvent::Show:
    case QEvent::ShowToParent:
        if (MyScrollView)
            MyScrollView->viewDidUnhide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The vibrancy view stays behind the control wherever the control goes.
        adjustVibrantView();
        break;
    default:
        break;
    }
}

void TarvoSCNotificationReceiver::notify()
{
    TarvoScrollingCanvas::NotificationDelegate(this);
}

void TarvoSCNotificationReceiver::defaultsChanged()
{
    TarvoScrollingCanvas::NotificationDelegatePrefsChanged(this);
}

void TarvoSCNotificationReceiver::resolutionChanged()
{
    TarvoScrollingCanvas::NotificationDelegateResChanged(this);
}

void TarvoSCNotificationReceiver::observeValueForKeyPath()
{
    TarvoScrollingCanvas::NotificationDelegateAppearanceChanged(this);
}

void TarvoScrollingCanvasTrackingLayer::viewDidHide()
{
    TarvoScrollingCanvas::NS_didHide(this);
}

void TarvoScrollingCanvasTrackingLayer::viewDidUnhide()
{
    TarvoScrollingCanvas::NS_didUnhide(this);
}

void TarvoScrollingCanvas::NotificationDelegate(TarvoSCNotificationReceiver* receiver)
{
    if (TarvoScrollingCanvas* canvas = canvasForNativeObject(receiver))
        canvas->doNotification();
}

void TarvoScrollingCanvas::NotificationDelegatePrefsChanged(TarvoSCNotificationReceiver* receiver)
{
    TarvoScrollingCanvas* canvas = canvasForNativeObject(receiver);
    if (!canvas)
        return;
    const bool overlay
        = NativeScrollView::preferredScrollerStyle(canvas) == NativeScrollView::ScrollerStyle::Overlay;
    canvas->AllowAutoHideScrollbars(overlay);
    doesAutoHideScrollers(overlay);
    // Applies the scroller settings again under the new style.
    canvas->UseNativeScrollers(canvas->UseNativeScrollers());
    canvas->Invalidate();
}

void TarvoScrollingCanvas::NotificationDelegateResChanged(TarvoSCNotificationReceiver* receiver)
{
    if (TarvoScrollingCanvas* canvas = canvasForNativeObject(receiver))
        canvas->BackingScale(canvas->window()->devicePixelRatioF());
}

void TarvoScrollingCanvas::NotificationDelegateAppearanceChanged(TarvoSCNotificationReceiver* receiver)
{
    if (TarvoScrollingCanvas* canvas = canvasForNativeObject(receiver))
        canvas->UpdateDarkMode();
}

void TarvoScrollingCanvas::NS_didHide(NativeScrollView* view)
{
    // The inherited method does nothing that the canvas needs.
    if (TarvoScrollingCanvas* canvas = canvasForNativeObject(view))
        canvas->doHideVisualEffectView();
}

void TarvoScrollingCanvas::NS_didUnhide(NativeScrollView* view)
{
    if (TarvoScrollingCanvas* canvas = canvasForNativeObject(view))
        canvas->doHideVisualEffectView();
}
