// Native window hooks and tool tips: the engine's notification receiver and hit-tracking view
// (lifecycle/NativeHooks.h) and their callbacks, the live-resize flag they keep, the answer to the
// canvas's question whether it draws directly, the control's tool tip, and the hooks of other systems,
// which do nothing here.
//
// A callback finds the engine that owns its native object through the canvas's cocoaRefs; an object
// whose engine is closed or gone has no entry, or a dead one that the look-up removes, and the callback
// does nothing.
//
// Reads and writes: windowState's native objects and mIsLiveResizing, columnDrag.DraggingColumnImages,
// the control's tool tip.
#include "Convert.h"
#include "Guard.h"
#include "lifecycle/NativeHooks.h"
#include "tbTabulonInternals.h"

#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace {
tbTabulonInternals* engineForNativeObject(const EngineWindowObserver* object)
{
    return qobject_cast<tbTabulonInternals*>(
        TarvoScrollingCanvas::canvasForNativeObject(static_cast<const void*>(object)));
}
} // namespace

EngineWindowObserver::EngineWindowObserver(QWidget* window, tbTabulonInternals* engine)
    : QObject(engine)
    , mWindow(window)
{
    TarvoScrollingCanvas::cocoaRefs().insert(static_cast<const void*>(this), engine);
    window->installEventFilter(this);
}

void EngineWindowObserver::release()
{
    TarvoScrollingCanvas::cocoaRefs().remove(static_cast<const void*>(this));
    if (mWindow)
        mWindow->removeEventFilter(this);
    deleteLater();
}

bool EngineWindowObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow)
        guarded([this, event] { windowEvent(*event); });
    return false;
}

void TarvoThemeNotificationReceiver::themenotify()
{
    tbTabulonInternals::NotificationDelegate(this);
}

void TarvoThemeNotificationReceiver::windowEvent(const QEvent& event)
{
    if (event.type() == QEvent::ThemeChange)
        themenotify();
}

TarvoTabulonView::TarvoTabulonView(QWidget* window, tbTabulonInternals* engine)
    : EngineWindowObserver(window, engine)
{
    mBurstEnd.Period(kResizeQuietMilliseconds);
    mBurstEnd.Action = [this](TimerTVK&) { viewDidEndLiveResize(); };
}

void TarvoTabulonView::release()
{
    mBurstEnd.Mode(0);
    EngineWindowObserver::release();
}

void TarvoTabulonView::viewWillStartLiveResize()
{
    tbTabulonInternals::Mac_StartLiveResize(this);
}

void TarvoTabulonView::viewDidEndLiveResize()
{
    tbTabulonInternals::Mac_EndLiveResize(this);
}

void TarvoTabulonView::windowEvent(const QEvent& event)
{
    if (event.type() != QEvent::Resize)
        return;
    if (mBurstEnd.Mode() == 0) {
        viewWillStartLiveResize();
        mBurstEnd.Mode(1);
    } else {
        // The wait for the end of the burst starts again.
        mBurstEnd.Period(kResizeQuietMilliseconds);
    }
}

void tbTabulonInternals::NotificationDelegate(TarvoThemeNotificationReceiver* receiver)
{
    if (tbTabulonInternals* engine = engineForNativeObject(receiver))
        engine->doRaiseThemechanged();
}

void tbTabulonInternals::Mac_StartLiveResize(TarvoTabulonView* view)
{
    if (tbTabulonInternals* engine = engineForNativeObject(view))
        engine->IsLiveResizing(true);
}

void tbTabulonInternals::Mac_EndLiveResize(TarvoTabulonView* view)
{
    tbTabulonInternals* engine = engineForNativeObject(view);
    if (!engine)
        return;
    engine->IsLiveResizing(false);
    // As the window's display after a live resize: columns drawn from pictures give way to the grid.
    engine->Invalidate();
}

void tbTabulonInternals::IsLiveResizing(bool value)
{
    columnDrag.DraggingColumnImages.clear();
    windowState.mIsLiveResizing = value;
}

void tbTabulonInternals::SetHelpTag(const QString& text)
{
    const QString current = toolTip();
    if (textEquals(text, current))
        return;
    // A tip on screen goes with the text it showed.
    if (!current.isEmpty() && QToolTip::isVisible() && QToolTip::text() == current)
        QToolTip::hideText();
    setToolTip(text);
}
