// Construction of the engine: the canvas settings a grid needs, an empty data source, the nine timers
// with their handlers, the dictionaries, the focus behaviour, and the canvas's events taken for the
// engine's Event_... handlers. Everything that needs a window or the host's choices waits for opening
// (Lifecycle.cpp); the defaults of the stored fields are their initialisers in tbTabulonInternals.h.
#include "DataSource.h"
#include "EngineMaps.h"
#include "lifecycle/PresentFrame.h"
#include "TextLayout.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QPointer>

namespace {
std::unique_ptr<TimerTVK> makeTimer(double periodMilliseconds)
{
    auto timer = std::make_unique<TimerTVK>();
    timer->Period(periodMilliseconds);
    return timer;
}
} // namespace

tbTabulonInternals::tbTabulonInternals(QWidget* parent)
    : TarvoScrollingCanvas(parent)
    , maps(std::make_unique<EngineMaps>())
{
    // The layers are drawn directly; content smaller than the view sits at its top left.
    RenderingMode(RenderingModes::Direct);
    AlignmentTypeVertical = AlignmentTypes::Start;
    AlignmentTypeHorizonal = AlignmentTypes::Start;
    // Opening switches the overlay layer on.
    UseOverlayLayer = false;
    ParentForDrag(-1);

    iSetDataSource(std::make_shared<tbDataSource>());

    timers.AddRowCompleteTimer = makeTimer(5);
    timers.AddRowCompleteTimer->Action = [this](TimerTVK& t) {
        if (!rowCompletionTurnHeld())
            HandleTimer_AddRowComplete(&t);
    };
    timers.AddColumnCompleteTimer = makeTimer(10);
    timers.AddColumnCompleteTimer->Action = [this](TimerTVK& t) { HandleTimer_AddColumnComplete(&t); };
    timers.ChangeTimer = makeTimer(10);
    timers.ChangeTimer->Action = [this](TimerTVK& t) { HandleTimer_RaiseChange(&t); };
    timers.HoldingTimer = makeTimer(1000 * settings.mDragDelay);
    timers.HoldingTimer->Action = [this](TimerTVK& t) { HandleTimer_HoldingMouse(&t); };
    // No period until the edit delay is set.
    timers.HoveringTimer = std::make_unique<TimerTVK>();
    timers.HoveringTimer->Action = [this](TimerTVK& t) { HandleTimer_HoveringMouse(&t); };
    timers.SortTimer = makeTimer(5);
    timers.SortTimer->Action = [this](TimerTVK& t) { HandleTimer_SortTimer(&t); };
    timers.RowInvalidateTimer = makeTimer(1);
    timers.RowInvalidateTimer->Action = [this](TimerTVK& t) { HandleTimer_InvalidateRows(&t); };
    timers.zoomRerenderTimer = makeTimer(100);
    timers.zoomRerenderTimer->Action = [this](TimerTVK& t) { HandleTimer_ZoomReRender(&t); };
    timers.CellWidthFitTimer = makeTimer(1);
    timers.CellWidthFitTimer->Action = [this](TimerTVK& t) { HandleTimer_FitCellWidths(&t); };

    // The grid takes the focus, draws no focus ring of its own and hears Tab (focusNextPrevChild).
    AllowFocus(true);

    takeCanvasEvents();

    // The text font is resolved now, as QHeaderView measures its font when it is made: the first font
    // a process resolves reads the font database, most of a small table's first show otherwise.
    TextLayout::textFont(QString(), SystemFontSize(), false, false);
}

tbTabulonInternals::~tbTabulonInternals()
{
    // The closing handlers need the whole engine: close now, before its parts go.
    ensureClosed();
}

bool tbTabulonInternals::focusNextPrevChild(bool next)
{
    Q_UNUSED(next);
    return false;
}

void tbTabulonInternals::takeCanvasEvents()
{
    using Canvas = TarvoScrollingCanvas;
    using MenuItem = std::shared_ptr<DesktopMenuItem>;
    using Item = std::shared_ptr<DragItem>;

    // Lifecycle.
    Canvas::Opening.implement([this] { Event_Opening(); });
    Canvas::Closing.implement([this] { Event_Closing(); });
    Canvas::Activated.implement([this] { Event_Activated(); });
    Canvas::Deactivated.implement([this] { Event_Deactivated(); });
    Canvas::BackingScaleChanged.implement([this](double scale) { Event_BackingScaleChanged(scale); });
    Canvas::ThemeChanged.implement([this] { Event_ThemeChanged(); });

    // Geometry.
    Canvas::AdjustScrollerBounds.implement([this](Rect& bounds) { Event_AdjustScrollerBounds(bounds); });
    Canvas::ScrollabilityChanged.implement(
        [this](bool vertical, bool horizontal) { Event_ScrollabilityChanged(vertical, horizontal); });
    Canvas::ScrollingLayerSizeChanged.implement([this] { Event_ScrollingLayerSizeChanged(); });
    Canvas::Scrolled.implement([this](int dx, int dy) { Event_Scrolled(dx, dy); });
    Canvas::Resized.implement([this] { Event_Resized(); });
    Canvas::Resizing.implement([this] { Event_Resizing(); });
    Canvas::ZoomChanged.implement([this] { Event_ZoomChanged(); });
    Canvas::PageDownEvent.implement([this](Rect& target) { return Event_PageDown(target); });
    Canvas::PageLeftEvent.implement([this](Rect& target) { return Event_PageLeft(target); });
    Canvas::PageRightEvent.implement([this](Rect& target) { return Event_PageRight(target); });
    Canvas::PageUpEvent.implement([this](Rect& target) { return Event_PageUp(target); });
    Canvas::MouseWheelOverlayLayer.implement(
        [this](int x, int y, int dx, int dy) { return Event_MouseWheelOverlayLayer(x, y, dx, dy); });
    Canvas::MouseWheelScrollingLayer.implement([this](double x, double y, double& dx, double& dy) {
        return Event_MouseWheelScrollingLayer(x, y, dx, dy);
    });
    Canvas::EdgeScroll.implement([this](double x, double y) { return Event_EdgeScroll(x, y); });

    // Painting.
    Canvas::PaintScrollingLayer.implement(
        [this](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
            return Event_PaintScrollingLayer(g, area, scale, x, y);
        });
    Canvas::PaintOverlayLayer.implement(
        [this](Graphics& g, const Rect& area, double scale, double x, double y) {
            return Event_PaintOverlayLayer(g, area, scale, x, y);
        });
    Canvas::PaintDragLayer.implement([this](Graphics& g, const DoubleRect& area, double scale, double x,
                                         double y) { return Event_PaintDragLayer(g, area, scale, x, y); });
    Canvas::PaintScroller.implement([this](Graphics& g, bool vertical, const Rect& bounds, const Rect& thumb,
                                        double maximum, double value, bool hovered, bool dragging) {
        return Event_PaintScroller(g, vertical, bounds, thumb, maximum, value, hovered, dragging);
    });
    Canvas::PaintScrollers.implement([this](Graphics& g) { return Event_PaintScrollers(g); });
    Canvas::doPreRender.implement([this] { return Event_doPreRender(); });

    // The frame a press, a release or a key asks for follows it at once.
    const auto presentFrame = [this] { presentFrameOfInput(*this); };

    // Mouse.
    Canvas::MouseDown.implement([this](int x, int y) { return Event_MouseDown(x, y); });
    Canvas::MouseDownOverlayLayer.implement(
        [this](int x, int y) { return Event_MouseDownOverlayLayer(x, y); });
    Canvas::MouseDownScrollingLayer.implement([this, presentFrame](double x, double y) {
        const QPointer<tbTabulonInternals> alive(this);
        const bool handled = Event_MouseDownScrollingLayer(x, y);
        if (alive)
            presentFrame();
        return handled;
    });
    Canvas::MouseUp.implement([this](int x, int y) { Event_MouseUp(x, y); });
    Canvas::MouseUpOverlayLayer.implement([this](int x, int y) { Event_MouseUpOverlayLayer(x, y); });
    Canvas::MouseUpScrollingLayer.implement([this, presentFrame](double x, double y) {
        const QPointer<tbTabulonInternals> alive(this);
        Event_MouseUpScrollingLayer(x, y);
        if (alive)
            presentFrame();
    });
    Canvas::MouseDrag.implement([this](int x, int y) { Event_MouseDrag(x, y); });
    Canvas::MouseDragOverlayLayer.implement([this](int x, int y) { Event_MouseDragOverlayLayer(x, y); });
    Canvas::MouseDragScrollingLayer.implement(
        [this](double x, double y) { Event_MouseDragScrollingLayer(x, y); });
    Canvas::MouseMove.implement([this](int x, int y) { Event_MouseMove(x, y); });
    Canvas::MouseMoveOverlayLayer.implement(
        [this](int x, int y) { return Event_MouseMoveOverlayLayer(x, y); });
    Canvas::MouseMoveScrollingLayer.implement(
        [this](double x, double y) { return Event_MouseMoveScrollingLayer(x, y); });
    Canvas::MouseEnter.implement([this] { Event_MouseEnter(); });
    Canvas::MouseExit.implement([this] { Event_MouseExit(); });
    Canvas::DoublePressed.implement([this](int x, int y) { Event_DoublePressed(x, y); });

    // Contextual menus.
    Canvas::ConstructContextualMenu.implement(
        [this](const MenuItem& base, int x, int y) { return Event_ConstructContextualMenu(base, x, y); });
    Canvas::ConstructContextualMenuOverlayLayer.implement([this](const MenuItem& base, int x, int y) {
        return Event_ConstructContextualMenuOverlayLayer(base, x, y);
    });
    Canvas::ConstructContextualMenuScrollingLayer.implement([this](const MenuItem& base, int x, int y) {
        return Event_ConstructContextualMenuScrollingLayer(base, x, y);
    });
    Canvas::ContextualMenuItemSelected.implement(
        [this](const MenuItem& item) { return Event_ContextualMenuItemSelected(item); });
    Canvas::ContextualMenuActionOverlayLayer.implement(
        [this](const MenuItem& item) { return Event_ContextualMenuActionOverlayLayer(item); });
    Canvas::ContextualMenuActionScrollingLayer.implement(
        [this](const MenuItem& item) { return Event_ContextualMenuActionScrollingLayer(item); });

    // Keys and focus. The canvas leaves the framework's KeyUp alone; the engine takes it itself.
    Canvas::KeyDown.implement([this, presentFrame](const QString& key) {
        const QPointer<tbTabulonInternals> alive(this);
        const bool handled = Event_KeyDown(key);
        if (alive)
            presentFrame();
        return handled;
    });
    DesktopUIControl::KeyUp.implement([this](const QString& key) { Event_KeyUp(key); });
    Canvas::FocusReceived.implement([this] { Event_FocusReceived(); });
    Canvas::FocusLost.implement([this] { Event_FocusLost(); });

    // Drag and drop.
    Canvas::DragOver.implement([this](int x, int y, const Item& item, DragItem::Types action) {
        return Event_DragOver(x, y, item, action);
    });
    Canvas::DragOverOverlayLayer.implement([this](int x, int y, const Item& item, DragItem::Types action) {
        return Event_DragOverOverlayLayer(x, y, item, action);
    });
    Canvas::DragOverScrollingLayer.implement(
        [this](double x, double y, const Item& item, DragItem::Types action) {
            return Event_DragOverScrollingLayer(x, y, item, action);
        });
    Canvas::DropObject.implement(
        [this](const Item& item, DragItem::Types action) { Event_DropObject(item, action); });
    Canvas::DropObjectOverlayLayer.implement(
        [this](const Item& item, DragItem::Types action) { Event_DropObjectOverlayLayer(item, action); });
    Canvas::DropObjectScrollingLayer.implement(
        [this](const Item& item, DragItem::Types action) { Event_DropObjectScrollingLayer(item, action); });
}

#include "moc_tbTabulonInternals.cpp"
