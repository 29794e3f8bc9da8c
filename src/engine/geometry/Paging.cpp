// Paging, wheel and edge scrolling of the grid.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — pages land on row tops and column edges.
bool tbTabulonInternals::Event_PageDown(Rect& target)
{
    return PageDownEvent(target);
}

// FIXME(engine): geometry — pages land on row tops and column edges.
bool tbTabulonInternals::Event_PageLeft(Rect& target)
{
    return PageLeftEvent(target);
}

// FIXME(engine): geometry — pages land on row tops and column edges.
bool tbTabulonInternals::Event_PageRight(Rect& target)
{
    return PageRightEvent(target);
}

// FIXME(engine): geometry — pages land on row tops and column edges.
bool tbTabulonInternals::Event_PageUp(Rect& target)
{
    return PageUpEvent(target);
}

// FIXME(engine): geometry — the live container follows the first wheel event of a burst.
bool tbTabulonInternals::Event_MouseWheelOverlayLayer(int x, int y, int deltaX, int deltaY)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(deltaX);
    Q_UNUSED(deltaY);
    return false;
}

// FIXME(engine): geometry — whole-row steps when snapping to row tops.
bool tbTabulonInternals::Event_MouseWheelScrollingLayer(double x, double y, double& deltaX, double& deltaY)
{
    return MouseWheel(int(x), int(y), deltaX, deltaY);
}

// FIXME(engine): geometry — edge scrolling only while a drag wants it.
bool tbTabulonInternals::Event_EdgeScroll(double x, double y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}
