// Input routing across layers: every press, drag, release, move, contextual menu and drag-and-drop event
// of the framework offered to the plain, overlay and scrolling layers; the pointer queries; the active
// flag.
//
// FIXME(canvas-input): the routing is not built yet: the framework's input events reach no layer.
#include "DesktopWindow.h"
#include "Exceptions.h"
#include "TarvoScrollingCanvas.h"

#include <cmath>

bool TarvoScrollingCanvas::Event_MouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

void TarvoScrollingCanvas::Event_MouseDrag(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void TarvoScrollingCanvas::Event_MouseUp(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void TarvoScrollingCanvas::Event_MouseMove(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void TarvoScrollingCanvas::Event_MouseEnter()
{
}

void TarvoScrollingCanvas::Event_MouseExit()
{
}

void TarvoScrollingCanvas::Event_DoublePressed(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

bool TarvoScrollingCanvas::Event_KeyDown(const QString& key)
{
    Q_UNUSED(key);
    return false;
}

void TarvoScrollingCanvas::Event_FocusReceived()
{
}

void TarvoScrollingCanvas::Event_FocusLost()
{
}

void TarvoScrollingCanvas::Event_Activated()
{
}

void TarvoScrollingCanvas::Event_Deactivated()
{
}

bool TarvoScrollingCanvas::Event_ConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    Q_UNUSED(base);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool TarvoScrollingCanvas::Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item)
{
    Q_UNUSED(item);
    return false;
}

bool TarvoScrollingCanvas::Event_DragOver(
    int x, int y, const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(obj);
    Q_UNUSED(action);
    return true;
}

void TarvoScrollingCanvas::Event_DropObject(const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    Q_UNUSED(obj);
    Q_UNUSED(action);
}

void TarvoScrollingCanvas::Event_DragExit(const std::shared_ptr<DragItem>& obj, DragItem::Types action)
{
    Q_UNUSED(obj);
    Q_UNUSED(action);
}

bool TarvoScrollingCanvas::DoMouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

void TarvoScrollingCanvas::DoDoubleClick(int x, int y)
{
    DoublePressed(x, y);
}

bool TarvoScrollingCanvas::isActive()
{
    return routingState.misActive;
}

void TarvoScrollingCanvas::isActive(bool value)
{
    if (value == routingState.misActive)
        return;
    // The grid draws differently when it is not the active control.
    Refresh(false);
    routingState.misActive = value;
}

int TarvoScrollingCanvas::getMouseX()
{
    DesktopWindow* window = Window();
    if (!window)
        throw NilObjectException(QStringLiteral("The control has no window"));
    return window->MouseX();
}

int TarvoScrollingCanvas::GetMouseY()
{
    DesktopWindow* window = Window();
    if (!window)
        throw NilObjectException(QStringLiteral("The control has no window"));
    return window->MouseY();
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
    return int(std::trunc((getMouseX() - trueLeft() - mbounds.left()) / lZoom));
}

int TarvoScrollingCanvas::MousePositionY()
{
    return int(std::trunc((GetMouseY() - trueTop() - mbounds.top()) / lZoom));
}
