// Input routing across layers: every press, drag, release, move, contextual menu and drag-and-drop event
// of the framework offered to the plain layer (view pixels), the overlay layer (view pixels) and the
// scrolling layer (content coordinates), in that order; the pointer queries; the active flag.
//
// Ownership, in RoutingState: a press belongs to the first layer that claims it (MouseDownRegular,
// MouseDownOverlay or MouseDownScrolling; at most one is set), and that layer alone hears the press's
// drags and its release. A contextual menu belongs to the layer that built it (the ...CMM flags), which
// alone hears the item chosen. A drag-over is offered to all three layers; DragOverLayer keeps, as bits,
// the layers that accepted it (1 plain, 2 overlay, 4 scrolling), and the drop goes to each of them.
//
// The overlay scroll bars take a press on them before any layer hears of it, and the drags of a press on
// a thumb. Edge scrolling (CanvasEdgeScroll.cpp) may take over the drags of a press whose pointer has
// left the scroller area.
#include "Convert.h"
#include "DesktopMenuItem.h"
#include "DesktopWindow.h"
#include "Exceptions.h"
#include "Input.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <cmath>

using TarvoGeometry::DoublePoint;

namespace {
// The window's title bar covers this band of a canvas whose window content extends under it.
constexpr int titleBarBand = 22;
} // namespace

// ---------------------------------------------------------------------------------------------
// Coordinates and the owner of the press

DoublePoint TarvoScrollingCanvas::contentPointAt(double x, double y, bool wrapAround) const
{
    DoublePoint c((x - mbounds.left()) / lZoom, (y - mbounds.top()) / lZoom);
    if (!wrapAround)
        return c;
    // A point before the content's start shows the copy of the content's end drawn there.
    if (WrapAroundMode == WrapAroundModes::HorizontalWrap && c.x < 0)
        c.x += ScrollingLayerSize().Width();
    else if (WrapAroundMode == WrapAroundModes::VerticalWrap && c.y < 0)
        c.y += ScrollingLayerSize().Height();
    return c;
}

void TarvoScrollingCanvas::clearPressOwner()
{
    routingState.MouseDownRegular = false;
    routingState.MouseDownOverlay = false;
    routingState.MouseDownScrolling = false;
}

void TarvoScrollingCanvas::raisePressOwnerDrag(int x, int y, bool wrapAround)
{
    if (routingState.MouseDownOverlay) {
        MouseDragOverlayLayer(x, y);
    } else if (routingState.MouseDownRegular) {
        MouseDrag(x, y);
    } else if (routingState.MouseDownScrolling) {
        const DoublePoint c = contentPointAt(x, y, wrapAround);
        MouseDragScrollingLayer(c.x, c.y);
    }
}

void TarvoScrollingCanvas::raisePressOwnerRelease(int x, int y)
{
    // The press is over before its owner hears of it, so that a handler sees no press and may start one.
    const bool overlay = routingState.MouseDownOverlay;
    const bool regular = routingState.MouseDownRegular;
    const bool scrolling = routingState.MouseDownScrolling;
    clearPressOwner();
    if (overlay) {
        MouseUpOverlayLayer(x, y);
    } else if (regular) {
        MouseUp(x, y);
    } else if (scrolling) {
        const DoublePoint c = contentPointAt(x, y, false);
        MouseUpScrollingLayer(c.x, c.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Press, drag, release

bool TarvoScrollingCanvas::Event_MouseDown(int x, int y)
{
    if (HasFullSizeContentView && y <= titleBarBand)
        return true;
    if (DoMouseDown(x, y))
        return true;
    // Unclaimed, a contextual click goes on to the contextual menu; any other press is kept, so that its
    // drags still drive edge scrolling.
    return !IsContextualClick();
}

bool TarvoScrollingCanvas::DoMouseDown(int x, int y)
{
    RoutingState& r = routingState;
    clearPressOwner();
    r.LastX = RelativeMouseX();
    r.LastY = RelativeMouseY();
    r.LastDX = r.LastX;
    r.LastDY = r.LastY;

    if (BuiltInScrollers && mScrollerBounds.Contains(Point(x, y)) && !UseNativeScrollers()) {
        // The horizontal bar is asked one pixel below the press.
        if (ScrollH && ScrollH->Visible() && ScrollH->MouseMove(x, y) && ScrollH->MouseDown(x, y + 1))
            return true;
        if (ScrollV && ScrollV->Visible() && ScrollV->MouseMove(x, y) && ScrollV->MouseDown(x, y))
            return true;
    }

    if (MouseDown(x, y)) {
        r.MouseDownRegular = true;
        return true;
    }
    if (IsContextualClick())
        return false;
    if (MouseDownOverlayLayer(r.LastX, r.LastY)) {
        r.MouseDownOverlay = true;
        return true;
    }
    const DoublePoint c = contentPointAt(x, y, true);
    if (MouseDownScrollingLayer(c.x, c.y)) {
        r.MouseDownScrolling = true;
        return true;
    }

    if (DesktopWindow::FocusIn(window()) != this)
        SetFocus();
    return false;
}

void TarvoScrollingCanvas::Event_MouseDrag(int x, int y)
{
    const RoutingState& r = routingState;
    if (System::MouseDown()) {
        // The pointer now, not where the framework saw it: drags may queue up behind a slow handler.
        dragToPointer(RelativeMouseX(), RelativeMouseY());
    } else if (r.MouseDownRegular || r.MouseDownOverlay || r.MouseDownScrolling) {
        // The button went up without a release reaching the canvas.
        doMouseUp(x, y);
    }
}

void TarvoScrollingCanvas::dragToPointer(int x, int y)
{
    RoutingState& r = routingState;
    if (x == r.LastX && y == r.LastY)
        return;
    r.LastX = x;
    r.LastY = y;
    doMouseDrag(x, y);
}

void TarvoScrollingCanvas::doMouseDrag(int x, int y)
{
    if (BuiltInScrollers) {
        if (ScrollH->dragging()) {
            ScrollH->MouseDrag(x, y);
            return;
        }
        if (ScrollV->dragging()) {
            ScrollV->MouseDrag(x, y);
            return;
        }
    }
    // Outside the scroller area the edge-scroll timer raises the drags from now on.
    if (CheckEdgeScroll())
        return;
    raisePressOwnerDrag(x, y, true);
}

void TarvoScrollingCanvas::Event_MouseUp(int x, int y)
{
    doMouseUp(x, y);
}

void TarvoScrollingCanvas::doMouseUp(int x, int y)
{
    ScrollH->MouseUp();
    ScrollV->MouseUp();
    raisePressOwnerRelease(x, y);
}

// ---------------------------------------------------------------------------------------------
// Moves, entering and leaving, double clicks

void TarvoScrollingCanvas::Event_MouseMove(int x, int y)
{
    RoutingState& r = routingState;
    if (HasFullSizeContentView && y <= titleBarBand)
        return;
    TimerTVK::Poll();
    // With a button down the moves arrive as drags.
    if (System::MouseDown())
        return;
    if (x == r.lastmx && y == r.lastmy)
        return;
    r.lastmx = x;
    r.lastmy = y;

    if (ScrollH && HasHorizontalScrollbar() && ScrollH->MouseMove(x, y)) {
        ScrollH->Show();
        return;
    }
    if (ScrollV && HasVerticalScrollbar() && ScrollV->MouseMove(x, y)) {
        ScrollV->Show();
        return;
    }

    MouseMove(x, y);
    if (MouseMoveOverlayLayer(x, y))
        return;
    const DoublePoint c = contentPointAt(x, y, true);
    MouseMoveScrollingLayer(c.x, c.y);
}

void TarvoScrollingCanvas::Event_MouseEnter()
{
    MouseEnter();
}

void TarvoScrollingCanvas::Event_MouseExit()
{
    // A pointer that leaves with the button down may still be dragging a thumb.
    if (!System::MouseDown()) {
        ScrollH->MouseMove(-1, -1);
        ScrollV->MouseMove(-1, -1);
    }
    MouseExit();
}

void TarvoScrollingCanvas::Event_DoublePressed(int x, int y)
{
    DoublePressed(x, y);
}

void TarvoScrollingCanvas::DoDoubleClick(int x, int y)
{
    DoublePressed(x, y);
}

// ---------------------------------------------------------------------------------------------
// Keys, focus, activation

bool TarvoScrollingCanvas::Event_KeyDown(const QString& key)
{
    const int code = KeyCode::of(key);
    // The horizontal position is kept; ScrollToRect takes content coordinates.
    const int left = truncateToInt(ScrollPositionX() / lZoom);
    switch (code) {
    case KeyCode::Home:
        ScrollToRect(left, 0, 1, 1, -1, true);
        return KeyDown(key);
    case KeyCode::End:
        ScrollToRect(left, ScrollingLayerHeight(), 1, 1, -1, true);
        return KeyDown(key);
    case KeyCode::PageUp:
        PageUp(nullptr);
        return true;
    case KeyCode::PageDown:
        PageDown(nullptr);
        return true;
    default:
        return KeyDown(key);
    }
}

void TarvoScrollingCanvas::Event_FocusReceived()
{
    FocusReceived();
}

void TarvoScrollingCanvas::Event_FocusLost()
{
    FocusLost();
}

void TarvoScrollingCanvas::Event_Activated()
{
    isActive(DesktopWindow::FocusIn(window()) == this);
    Activated();
}

void TarvoScrollingCanvas::Event_Deactivated()
{
    // The release may happen in another window: the press ends here.
    clearPressOwner();
    isActive(false);
    Deactivated();
}

bool TarvoScrollingCanvas::isActive()
{
    return routingState.misActive;
}

void TarvoScrollingCanvas::isActive(bool value)
{
    if (value == routingState.misActive)
        return;
    // The grid draws differently when it is not the active control: the refresh draws the new look.
    routingState.misActive = value;
    Refresh(false);
}

// ---------------------------------------------------------------------------------------------
// Contextual menus

bool TarvoScrollingCanvas::Event_ConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    RoutingState& r = routingState;
    auto built = [&](bool regular, bool overlay, bool scrolling) {
        r.MouseDownRegularCMM = regular;
        r.MouseDownOverlayCMM = overlay;
        r.MouseDownScrollingCMM = scrolling;
        r.OldCMBase = base;
        return true;
    };
    if (ConstructContextualMenu(base, x, y))
        return built(true, false, false);
    if (ConstructContextualMenuOverlayLayer(base, x, y))
        return built(false, true, false);
    const DoublePoint c = contentPointAt(x, y, false);
    if (ConstructContextualMenuScrollingLayer(base, truncateToInt(c.x), truncateToInt(c.y)))
        return built(false, false, true);

    // No menu this time: the items of the last one built go.
    if (r.OldCMBase) {
        while (r.OldCMBase->Count() > 0)
            r.OldCMBase->RemoveMenuAt(0);
    }
    r.MouseDownRegularCMM = false;
    r.MouseDownOverlayCMM = false;
    r.MouseDownScrollingCMM = false;
    return false;
}

bool TarvoScrollingCanvas::Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item)
{
    const RoutingState& r = routingState;
    if (r.MouseDownRegularCMM)
        return ContextualMenuItemSelected(item);
    if (r.MouseDownScrollingCMM)
        return ContextualMenuActionScrollingLayer(item);
    if (r.MouseDownOverlayCMM)
        return ContextualMenuActionOverlayLayer(item);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

bool TarvoScrollingCanvas::Event_DragOver(
    int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    CheckEdgeScroll();
    qint64 accepted = 0;
    if (!DragOver(x, y, obj, action))
        accepted |= 1;
    if (!DragOverOverlayLayer(x, y, obj, action))
        accepted |= 2;
    const DoublePoint c = contentPointAt(x, y, false);
    if (!DragOverScrollingLayer(c.x, c.y, obj, action))
        accepted |= 4;
    routingState.DragOverLayer = accepted;
    // Refused only when every layer refused.
    return accepted == 0;
}

void TarvoScrollingCanvas::Event_DropObject(const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    const qint64 accepted = routingState.DragOverLayer;
    if (accepted & 1)
        DropObject(obj, action);
    if (accepted & 2)
        DropObjectOverlayLayer(obj, action);
    if (accepted & 4)
        DropObjectScrollingLayer(obj, action);
}

void TarvoScrollingCanvas::Event_DragExit(const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    // The content follows a drag that left the view until the button goes up.
    if (ScrollOnEdgeDrag)
        DragScrollTimer->Mode(2);
    dragLeftView();
    DragExit(obj, action);
}

// ---------------------------------------------------------------------------------------------
// The pointer

// Measured in the framework's window when there is one (its content starts below a menu bar), as
// trueLeft and trueTop are.
int TarvoScrollingCanvas::getMouseX()
{
    if (DesktopWindow* w = Window())
        return w->MouseX();
    return DesktopWindow::MouseXIn(window());
}

int TarvoScrollingCanvas::GetMouseY()
{
    if (DesktopWindow* w = Window())
        return w->MouseY();
    return DesktopWindow::MouseYIn(window());
}

int TarvoScrollingCanvas::RelativeMouseX()
{
    return isOpen ? getMouseX() - trueLeft() : 0;
}

int TarvoScrollingCanvas::RelativeMouseY()
{
    return isOpen ? GetMouseY() - trueTop() : 0;
}

int TarvoScrollingCanvas::MousePositionX()
{
    return truncateToInt((getMouseX() - trueLeft() - mbounds.left()) / lZoom);
}

int TarvoScrollingCanvas::MousePositionY()
{
    return truncateToInt((GetMouseY() - trueTop() - mbounds.top()) / lZoom);
}
