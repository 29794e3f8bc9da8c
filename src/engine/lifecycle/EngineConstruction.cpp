// Construction of the engine: the canvas settings a grid needs, an empty data source, the nine timers
// with their handlers, the dictionaries, the focus behaviour, and the canvas's events taken for the
// engine's Event_... handlers. Everything that needs a window or the host's choices waits for opening
// (Lifecycle.cpp); the defaults of the stored fields are their initialisers in tbTabulonInternals.h.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TextLayout.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "lifecycle/PresentFrame.h"
#include "tbTabulonInternals.h"

#include <type_traits>

namespace {
std::unique_ptr<TimerTVK> makeTimer(double periodMilliseconds)
{
    auto timer = std::make_unique<TimerTVK>();
    timer->Period(periodMilliseconds);
    return timer;
}

// The engine's answer to a canvas event or a timer as an operation of its own, whose door
// (lifecycle/HostCalls.h) holds the table it started on until it returns, whatever the host's handlers
// bind meanwhile.
template <class Answer> auto operation(tbTabulonInternals& grid, Answer answer)
{
    return [&grid, answer](auto&&... arguments) {
        const HostCalls host(grid);
        return answer(std::forward<decltype(arguments)>(arguments)...);
    };
}

// An input's answer, and the frame it asks for at once, unless the grid went meanwhile.
template <class Answer> auto presentedOperation(tbTabulonInternals& grid, Answer answer)
{
    return [&grid, answer](auto&&... arguments) {
        const HostCalls host(grid);
        if constexpr (std::is_void_v<decltype(answer(arguments...))>) {
            answer(std::forward<decltype(arguments)>(arguments)...);
            if (!host.gridGone())
                presentFrameOfInput(grid);
        } else {
            const auto answered = answer(std::forward<decltype(arguments)>(arguments)...);
            if (!host.gridGone())
                presentFrameOfInput(grid);
            return answered;
        }
    };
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
    timers.AddRowCompleteTimer->Action = operation(*this, [this](TimerTVK& t) { takeRowCompletionTurn(t); });
    timers.AddColumnCompleteTimer = makeTimer(10);
    timers.AddColumnCompleteTimer->Action
        = operation(*this, [this](TimerTVK& t) { HandleTimer_AddColumnComplete(&t); });
    timers.ChangeTimer = makeTimer(10);
    timers.ChangeTimer->Action = operation(*this, [this](TimerTVK& t) { HandleTimer_RaiseChange(&t); });
    timers.HoldingTimer = makeTimer(1000 * settings.mDragDelay);
    timers.HoldingTimer->Action = operation(*this, [this](TimerTVK& t) { HandleTimer_HoldingMouse(&t); });
    // No period until the edit delay is set.
    timers.HoveringTimer = std::make_unique<TimerTVK>();
    timers.HoveringTimer->Action = operation(*this, [this](TimerTVK& t) { HandleTimer_HoveringMouse(&t); });
    timers.SortTimer = makeTimer(5);
    timers.SortTimer->Action = operation(*this, [this](TimerTVK& t) { HandleTimer_SortTimer(&t); });
    timers.RowInvalidateTimer = makeTimer(1);
    timers.RowInvalidateTimer->Action
        = operation(*this, [this](TimerTVK& t) { HandleTimer_InvalidateRows(&t); });
    timers.zoomRerenderTimer = makeTimer(100);
    timers.zoomRerenderTimer->Action
        = operation(*this, [this](TimerTVK& t) { HandleTimer_ZoomReRender(&t); });
    timers.CellWidthFitTimer = makeTimer(1);
    timers.CellWidthFitTimer->Action
        = operation(*this, [this](TimerTVK& t) { HandleTimer_FitCellWidths(&t); });

    // The grid takes the focus, draws no focus ring of its own and hears Tab (focusNextPrevChild).
    AllowFocus(true);

    takeCanvasEvents();

    // The text font is resolved now, as QHeaderView measures its font when it is made: the first font
    // a process resolves reads the font database, most of a small table's first show otherwise.
    TextLayout::textFont(QString(), SystemFontSize(), false, false);
}

tbTabulonInternals::~tbTabulonInternals()
{
    handOwnChangesTheirTables();
    // The closing handlers need the whole engine: close now, before its parts go.
    ensureClosed();
    forgetOperationsOf(*this);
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

    // Each answer is an operation of its own (operation, above).

    // Lifecycle.
    Canvas::Opening.implement(operation(*this, [this] { Event_Opening(); }));
    Canvas::Closing.implement(operation(*this, [this] { Event_Closing(); }));
    Canvas::Activated.implement(operation(*this, [this] { Event_Activated(); }));
    Canvas::Deactivated.implement(operation(*this, [this] { Event_Deactivated(); }));
    Canvas::BackingScaleChanged.implement(
        operation(*this, [this](double scale) { Event_BackingScaleChanged(scale); }));
    Canvas::ThemeChanged.implement(operation(*this, [this] { Event_ThemeChanged(); }));

    // Geometry.
    Canvas::AdjustScrollerBounds.implement(
        operation(*this, [this](Rect& bounds) { Event_AdjustScrollerBounds(bounds); }));
    Canvas::ScrollabilityChanged.implement(operation(
        *this, [this](bool vertical, bool horizontal) { Event_ScrollabilityChanged(vertical, horizontal); }));
    Canvas::ScrollingLayerSizeChanged.implement(
        operation(*this, [this] { Event_ScrollingLayerSizeChanged(); }));
    Canvas::Scrolled.implement(operation(*this, [this](int dx, int dy) { Event_Scrolled(dx, dy); }));
    Canvas::Resized.implement(operation(*this, [this] { Event_Resized(); }));
    Canvas::Resizing.implement(operation(*this, [this] { Event_Resizing(); }));
    Canvas::ZoomChanged.implement(operation(*this, [this] { Event_ZoomChanged(); }));
    Canvas::PageDownEvent.implement(
        operation(*this, [this](Rect& target) { return Event_PageDown(target); }));
    Canvas::PageLeftEvent.implement(
        operation(*this, [this](Rect& target) { return Event_PageLeft(target); }));
    Canvas::PageRightEvent.implement(
        operation(*this, [this](Rect& target) { return Event_PageRight(target); }));
    Canvas::PageUpEvent.implement(operation(*this, [this](Rect& target) { return Event_PageUp(target); }));
    Canvas::MouseWheelOverlayLayer.implement(operation(
        *this, [this](int x, int y, int dx, int dy) { return Event_MouseWheelOverlayLayer(x, y, dx, dy); }));
    Canvas::MouseWheelScrollingLayer.implement(
        operation(*this, [this](double x, double y, double& dx, double& dy) {
            return Event_MouseWheelScrollingLayer(x, y, dx, dy);
        }));
    Canvas::EdgeScroll.implement(
        operation(*this, [this](double x, double y) { return Event_EdgeScroll(x, y); }));

    // Painting.
    Canvas::PaintScrollingLayer.implement(
        operation(*this, [this](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
            return Event_PaintScrollingLayer(g, area, scale, x, y);
        }));
    Canvas::PaintOverlayLayer.implement(
        operation(*this, [this](Graphics& g, const Rect& area, double scale, double x, double y) {
            return Event_PaintOverlayLayer(g, area, scale, x, y);
        }));
    Canvas::PaintDragLayer.implement(
        operation(*this, [this](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
            return Event_PaintDragLayer(g, area, scale, x, y);
        }));
    Canvas::PaintScroller.implement(operation(*this,
        [this](Graphics& g, bool vertical, const Rect& bounds, const Rect& thumb, double maximum,
            double value, bool hovered, bool dragging) {
            return Event_PaintScroller(g, vertical, bounds, thumb, maximum, value, hovered, dragging);
        }));
    Canvas::PaintScrollers.implement(
        operation(*this, [this](Graphics& g) { return Event_PaintScrollers(g); }));
    Canvas::doPreRender.implement(operation(*this, [this] { return Event_doPreRender(); }));

    // The frame a press, a release or a key asks for follows it at once (presentedOperation).

    // Mouse.
    Canvas::MouseDown.implement(operation(*this, [this](int x, int y) { return Event_MouseDown(x, y); }));
    Canvas::MouseDownOverlayLayer.implement(
        operation(*this, [this](int x, int y) { return Event_MouseDownOverlayLayer(x, y); }));
    Canvas::MouseDownScrollingLayer.implement(presentedOperation(
        *this, [this](double x, double y) { return Event_MouseDownScrollingLayer(x, y); }));
    Canvas::MouseUp.implement(operation(*this, [this](int x, int y) { Event_MouseUp(x, y); }));
    Canvas::MouseUpOverlayLayer.implement(
        operation(*this, [this](int x, int y) { Event_MouseUpOverlayLayer(x, y); }));
    Canvas::MouseUpScrollingLayer.implement(
        presentedOperation(*this, [this](double x, double y) { Event_MouseUpScrollingLayer(x, y); }));
    Canvas::MouseDrag.implement(operation(*this, [this](int x, int y) { Event_MouseDrag(x, y); }));
    Canvas::MouseDragOverlayLayer.implement(
        operation(*this, [this](int x, int y) { Event_MouseDragOverlayLayer(x, y); }));
    Canvas::MouseDragScrollingLayer.implement(
        operation(*this, [this](double x, double y) { Event_MouseDragScrollingLayer(x, y); }));
    Canvas::MouseMove.implement(operation(*this, [this](int x, int y) { Event_MouseMove(x, y); }));
    Canvas::MouseMoveOverlayLayer.implement(
        operation(*this, [this](int x, int y) { return Event_MouseMoveOverlayLayer(x, y); }));
    Canvas::MouseMoveScrollingLayer.implement(
        operation(*this, [this](double x, double y) { return Event_MouseMoveScrollingLayer(x, y); }));
    Canvas::MouseEnter.implement(operation(*this, [this] { Event_MouseEnter(); }));
    Canvas::MouseExit.implement(operation(*this, [this] { Event_MouseExit(); }));
    Canvas::DoublePressed.implement(operation(*this, [this](int x, int y) { Event_DoublePressed(x, y); }));

    // Contextual menus.
    Canvas::ConstructContextualMenu.implement(operation(*this,
        [this](const MenuItem& base, int x, int y) { return Event_ConstructContextualMenu(base, x, y); }));
    Canvas::ConstructContextualMenuOverlayLayer.implement(
        operation(*this, [this](const MenuItem& base, int x, int y) {
            return Event_ConstructContextualMenuOverlayLayer(base, x, y);
        }));
    Canvas::ConstructContextualMenuScrollingLayer.implement(
        operation(*this, [this](const MenuItem& base, int x, int y) {
            return Event_ConstructContextualMenuScrollingLayer(base, x, y);
        }));
    Canvas::ContextualMenuItemSelected.implement(
        operation(*this, [this](const MenuItem& item) { return Event_ContextualMenuItemSelected(item); }));
    Canvas::ContextualMenuActionOverlayLayer.implement(operation(
        *this, [this](const MenuItem& item) { return Event_ContextualMenuActionOverlayLayer(item); }));
    Canvas::ContextualMenuActionScrollingLayer.implement(operation(
        *this, [this](const MenuItem& item) { return Event_ContextualMenuActionScrollingLayer(item); }));

    // Keys and focus. The canvas leaves the framework's KeyUp alone; the engine takes it itself.
    // A key and the frame that shows what it did see the rows in one order: a share waiting to merge
    // comes at a turn of the completion after that frame's paint, not between a move's target and its
    // range, nor between the range and the frame that shows it.
    Canvas::KeyDown.implement(
        [this, answer = presentedOperation(*this, [this](const QString& key) { return Event_KeyDown(key); })](
            const QString& key) {
            const QPointer<tbTabulonInternals> alive(this);
            const RowOrderHold held(*this);
            const bool answered = answer(key);
            if (alive)
                holdRowOrderForKeysFrame();
            return answered;
        });
    DesktopUIControl::KeyUp.implement(operation(*this, [this](const QString& key) { Event_KeyUp(key); }));
    Canvas::FocusReceived.implement(operation(*this, [this] { Event_FocusReceived(); }));
    Canvas::FocusLost.implement(operation(*this, [this] { Event_FocusLost(); }));

    // Drag and drop.
    Canvas::DragOver.implement(
        operation(*this, [this](int x, int y, const Item& item, DragItem::Types action) {
            return Event_DragOver(x, y, item, action);
        }));
    Canvas::DragOverOverlayLayer.implement(
        operation(*this, [this](int x, int y, const Item& item, DragItem::Types action) {
            return Event_DragOverOverlayLayer(x, y, item, action);
        }));
    Canvas::DragOverScrollingLayer.implement(
        operation(*this, [this](double x, double y, const Item& item, DragItem::Types action) {
            return Event_DragOverScrollingLayer(x, y, item, action);
        }));
    Canvas::DropObject.implement(operation(
        *this, [this](const Item& item, DragItem::Types action) { Event_DropObject(item, action); }));
    Canvas::DropObjectOverlayLayer.implement(operation(*this,
        [this](const Item& item, DragItem::Types action) { Event_DropObjectOverlayLayer(item, action); }));
    Canvas::DropObjectScrollingLayer.implement(operation(*this,
        [this](const Item& item, DragItem::Types action) { Event_DropObjectScrollingLayer(item, action); }));
}

#include "moc_tbTabulonInternals.cpp"
