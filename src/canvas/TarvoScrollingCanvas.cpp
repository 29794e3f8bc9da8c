// Construction, opening and closing of the canvas, and its position in its window.
//
// The constructor sets the defaults, makes the two overlay scroll bars and the four timers, and takes
// the framework's events (Opening, Closing, Paint and the input) for its own handlers. Opening builds
// the native side (the scroll view with its document and scroll bars, and the notification receiver),
// enters it in cocoaRefs, re-assigns the settings whose effect lives in native objects, and raises
// Opening. Closing stops the timers, raises Closing and takes the native side down.
#include "TarvoScrollingCanvas.h"

#include "CanvasLayerState.h"
#include "CanvasNativeClasses.h"
#include "DesktopWindow.h"
#include "TarvoScrollerClass.h"
#include "TimerTVK.h"

#include <QTimer>

TarvoScrollingCanvas::TarvoScrollingCanvas(QWidget* parent)
    : DesktopCanvas(parent)
    , layers(std::make_unique<CanvasLayerState>())
{
    ScrollH = std::make_unique<TarvoScrollerClass>();
    ScrollV = std::make_unique<TarvoScrollerClass>();
    // The page handlers are virtual, so a subclass's own are the ones the bars reach.
    ScrollV->refresh = [this](TarvoScrollerClass& s, const DoubleRect& area) { RefreshScroller(&s, area); };
    ScrollV->PageBack = [this](TarvoScrollerClass& s) { PageUp(&s); };
    ScrollV->PageNext = [this](TarvoScrollerClass& s) { PageDown(&s); };
    ScrollV->Changed = [this](TarvoScrollerClass& s) { ScrollerValueChangedHandler(&s); };
    ScrollH->refresh = [this](TarvoScrollerClass& s, const DoubleRect& area) { RefreshScroller(&s, area); };
    ScrollH->PageBack = [this](TarvoScrollerClass& s) { PageLeft(&s); };
    ScrollH->PageNext = [this](TarvoScrollerClass& s) { PageRight(&s); };
    ScrollH->Changed = [this](TarvoScrollerClass& s) { ScrollerValueChangedHandler(&s); };

    // The refresh timer gets its period when the control opens.
    RefreshTimer = std::make_unique<TimerTVK>();
    RefreshTimer->Action = [this](TimerTVK& t) { RefreshTimerRun(&t); };
    DragScrollTimer = std::make_unique<TimerTVK>();
    DragScrollTimer->Period(10);
    DragScrollTimer->Action = [this](TimerTVK& t) { DragScrollTimerRun(&t); };
    PostResizeTimer = std::make_unique<TimerTVK>();
    PostResizeTimer->Period(100);
    PostResizeTimer->Action = [this](TimerTVK& t) { DoPostResize(&t); };
    ReRenderZoomTimer = std::make_unique<TimerTVK>();
    ReRenderZoomTimer->Period(100);
    ReRenderZoomTimer->Action = [this](TimerTVK& t) { ReRenderZoom(&t); };

    DesktopUIControl::Opening.implement([this] { Event_Opening(); });
    DesktopUIControl::Closing.implement([this] { Event_Closing(); });
    DesktopCanvas::Paint.implement(
        [this](Graphics& g, const std::vector<Rect>& areas) { Event_Paint(g, areas); });
    DesktopUIControl::MouseDown.implement([this](int x, int y) { return Event_MouseDown(x, y); });
    DesktopUIControl::MouseDrag.implement([this](int x, int y) { Event_MouseDrag(x, y); });
    DesktopUIControl::MouseUp.implement([this](int x, int y) { Event_MouseUp(x, y); });
    DesktopUIControl::MouseMove.implement([this](int x, int y) { Event_MouseMove(x, y); });
    DesktopUIControl::MouseEnter.implement([this] { Event_MouseEnter(); });
    DesktopUIControl::MouseExit.implement([this] { Event_MouseExit(); });
    DesktopUIControl::DoublePressed.implement([this](int x, int y) { Event_DoublePressed(x, y); });
    DesktopUIControl::MouseWheel.implement(
        [this](int x, int y, int dx, int dy) { return Event_MouseWheel(x, y, dx, dy); });
    DesktopUIControl::KeyDown.implement([this](const QString& key) { return Event_KeyDown(key); });
    DesktopUIControl::FocusReceived.implement([this] { Event_FocusReceived(); });
    DesktopUIControl::FocusLost.implement([this] { Event_FocusLost(); });
    DesktopUIControl::Activated.implement([this] { Event_Activated(); });
    DesktopUIControl::Deactivated.implement([this] { Event_Deactivated(); });
    DesktopUIControl::ConstructContextualMenu.implement(
        [this](const std::shared_ptr<DesktopMenuItem>& base, int x, int y) {
            return Event_ConstructContextualMenu(base, x, y);
        });
    DesktopUIControl::ContextualMenuItemSelected.implement(
        [this](
            const std::shared_ptr<DesktopMenuItem>& item) { return Event_ContextualMenuItemSelected(item); });
    DesktopUIControl::DragOver.implement(
        [this](int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action) {
            return Event_DragOver(x, y, obj, action);
        });
    DesktopUIControl::DropObject.implement([this](const std::shared_ptr<DragItem>& obj,
                                               DragItem::Types action) { Event_DropObject(obj, action); });
    DesktopUIControl::DragExit.implement([this](const std::shared_ptr<DragItem>& obj,
                                             DragItem::Types action) { Event_DragExit(obj, action); });
}

TarvoScrollingCanvas::~TarvoScrollingCanvas()
{
    // The closing handlers need the whole canvas: close now, before its parts go.
    ensureClosed();
    // Freed here, not as a member: its scroll bars' removal is an event of the canvas, whose end frees a
    // closed scroll view, and a member's pointer stays set while it is deleted.
    closedScrollView.reset();
}

void TarvoScrollingCanvas::destructor()
{
}

void TarvoScrollingCanvas::Event_Opening()
{
    handle_openEvent(nullptr);
}

void TarvoScrollingCanvas::handle_openEvent(DesktopUIControl* control)
{
    Q_UNUSED(control);
    isOpen = true;
    UpdateLinuxResolution();
    UpdateIsMojave();
    UpdateDarkMode();
    if (BorderColor() == Color(0xFF000000u))
        UpdateBorderColor();
    // Made now that the control is open.
    BackgroundPattern(BackgroundPattern());
    doesAutoHideScrollers(GetAutoHidesScrollers());

    // The native scroll view covers the control; its document view is hidden and draws nothing.
    const Rect frame(0, 0, Width(), Height());
    MyScrollView = std::make_unique<TarvoScrollingCanvasTrackingLayer>(this, frame);
    mynotificationReceiver = std::make_unique<TarvoSCNotificationReceiver>();
    NSDocumentView = MyScrollView->documentView();
    NSDocumentView->setAlphaValue(0);
    NSDocumentView->setHidden(true);
    MyScrollView->setHasHorizontalScroller(false);
    MyScrollView->setHasVerticalScroller(false);
    NSScrollerStyle(NSScrollerStyle());
    MyScrollView->setScrollerStyle(NativeScrollView::preferredScrollerStyle(this));
    cocoaRefs().insert(mynotificationReceiver.get(), this);
    MyScrollView->setLiveScrollObserver(
        [receiver = mynotificationReceiver.get()] { receiver->notifyscroll(); });
    cocoaRefs().insert(static_cast<NativeScrollView*>(MyScrollView.get()), this);

    // Settings whose effect lives in the native objects reach them now.
    BackingScale(devicePixelRatioF());
    DisableHorizontalBounce(DisableHorizontalBounce());
    DisableVerticalBounce(DisableVerticalBounce());
    mScrollerBounds = Rect(0, 0, Width(), Height());
    ScrollingLayerSize(Size(Width(), Height()));
    ScrollingImage(ScrollingImage());
    ScrollingLayerSize(ScrollingLayerSize());
    Transparent(true);
    ScrollPositionX(0);
    ScrollPositionY(0);
    if (BackdropImage())
        BackdropImage(BackdropImage());
    UseNativeScrollers(scrollerSettings.mUseNativeScrollers);
    AllowAutoHideScrollbars(GetAutoHidesScrollers());
    NSVisualEffectMaterial(NSVisualEffectMaterial());
    NSVisualEffectMaterialWindow(NSVisualEffectMaterialWindow());

    Opening();

    HasBorder(HasBorder());
    if (RefreshTimer)
        RefreshTimer->Period(5);
}

void TarvoScrollingCanvas::Event_Closing()
{
    handle_closeEvent(nullptr);
}

void TarvoScrollingCanvas::handle_closeEvent(DesktopUIControl* control)
{
    Q_UNUSED(control);
    // The edge-scroll timer stops too: its ticks would route drags into a closed control.
    RefreshTimer->Mode(0);
    ReRenderZoomTimer->Mode(0);
    PostResizeTimer->Mode(0);
    DragScrollTimer->Mode(0);
    Closing();
    isOpen = false;
    ScrollH->close();
    ScrollV->close();
    layers->releasePreparedImages();

    // The native objects go with their registry entries, so that no later object at the same address
    // is taken for this canvas's.
    if (mynotificationReceiver) {
        if (MyScrollView)
            MyScrollView->setLiveScrollObserver(nullptr);
        cocoaRefs().remove(mynotificationReceiver.get());
        mynotificationReceiver.reset();
    }
    if (MyScrollView) {
        cocoaRefs().remove(static_cast<NativeScrollView*>(MyScrollView.get()));
        NSDocumentView = nullptr;
        closedScrollView = std::move(MyScrollView);
        QTimer::singleShot(0, this, [this] {
            if (eventsRunning == 0)
                closedScrollView.reset();
        });
    }
}

int TarvoScrollingCanvas::trueLeft()
{
    if (!isOpen)
        return 0;
    // Qt positions a child relative to its parent: mapping to the window adds every enclosing offset.
    if (DesktopWindow* window = Window())
        return mapTo(window, QPoint(0, 0)).x();
    return mapTo(this->window(), QPoint(0, 0)).x();
}

int TarvoScrollingCanvas::trueTop()
{
    if (!isOpen)
        return 0;
    // The content, where the pointer is measured, starts below a menu bar.
    if (DesktopWindow* window = Window())
        return mapTo(window, QPoint(0, 0)).y() - window->menuBarHeight();
    return mapTo(this->window(), QPoint(0, 0)).y();
}

#include "moc_TarvoScrollingCanvas.cpp"
