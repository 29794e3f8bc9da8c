// Edge scrolling and drag tracking: while the button is held and the pointer is outside the scroller
// area on a side where the content extends, the content scrolls toward the pointer, and the layer that
// owns the press keeps receiving drags at the pointer and, once the button is up, its release.
//
// The edge-scroll timer (DragScrollTimer, 10 ms, repeating) runs from the first drag or drag-over
// outside the area (CheckEdgeScroll), a drag leaving the control, or StartEdgeScrolling, until a tick
// finds the button up. The steps of all canvases share one throttle: at most one step per 10 ms in the
// process, each moving by the pointer's distance outside the area times the time since the last step
// over 20 ms (at most 1), rounded up.
//
// dragTimerRun and FakeMouseDrag are the drag tracking the grid calls from its painting: a drag at the
// pointer when it has moved and, for the first, the release once the button is up.
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <algorithm>
#include <cmath>
#include <optional>

using TarvoGeometry::DoublePoint;
using TarvoGeometry::MaxD;
using TarvoGeometry::MinD;

namespace {
constexpr double minimumStepInterval = 10000; // microseconds
constexpr double fullStepInterval = 20000;

// The time of the last edge-scroll step of any canvas; none before the first tick.
std::optional<double> gLastEdgeScrollStep;
} // namespace

bool TarvoScrollingCanvas::CheckEdgeScroll()
{
    const int mx = RelativeMouseX(), my = RelativeMouseY();
    // A press owned by the overlay layer (a header, say) does not scroll the content.
    if (routingState.MouseDownOverlay)
        return false;
    // With edge scrolling off the drags keep going to their owner wherever the pointer is.
    if (!ScrollOnEdgeDrag)
        return false;
    const Rect& a = mScrollerBounds;
    const bool outside = (mx < a.Left() && mbounds.left() < 0) || (my < a.Top() && mbounds.top() < 0)
        || (mx > a.Right() && mbounds.right() > Width() + 1)
        || (my > a.Bottom() && mbounds.bottom() > Height() + 1);
    if (!outside)
        return false;
    if (EdgeScroll(mx, my))
        return false;
    DragScrollTimer->Mode(2);
    return true;
}

void TarvoScrollingCanvas::StartEdgeScrolling()
{
    DragScrollTimer->Mode(2);
}

void TarvoScrollingCanvas::DragScrollTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
    if (System::MouseDown()) {
        doEdgeScroll();
        return;
    }
    const int mx = RelativeMouseX(), my = RelativeMouseY();
    DragScrollTimer->Mode(0);
    raisePressOwnerRelease(mx, my);
}

void TarvoScrollingCanvas::doEdgeScroll()
{
    // The first step, and the first after the clock was set back, only start the throttle.
    const double now = System::Microseconds();
    if (!gLastEdgeScrollStep || now < *gLastEdgeScrollStep)
        gLastEdgeScrollStep = now;
    const double f = std::min(fullStepInterval, now - *gLastEdgeScrollStep) / fullStepInterval;
    if (System::Microseconds() - *gLastEdgeScrollStep < minimumStepInterval)
        return;
    gLastEdgeScrollStep = System::Microseconds();

    const double mx = RelativeMouseX(), my = RelativeMouseY();
    if (!ScrollOnEdgeDrag)
        return;
    if (EdgeScroll(mx, my))
        return;

    const Rect& a = mScrollerBounds;
    double sx = ScrollPositionX(), sy = ScrollPositionY();
    if (my < a.Top())
        sy = MaxD(ScrollPositionY() - std::ceil((a.Top() - my) * f), 0);
    else if (my > a.Bottom())
        sy = MinD(ScrollPositionY() + std::max(0.0, std::ceil((my - a.Bottom()) * f)),
            mbounds.height() - a.Height());
    if (mx < a.Left())
        sx = MaxD(0, ScrollPositionX() - std::ceil((a.Left() - mx) * f));
    else if (mx > a.Right())
        sx = MinD(
            ScrollPositionX() + std::max(0.0, std::ceil((mx - a.Right()) * f)), mbounds.width() - a.Width());
    if (sx != ScrollPositionX() || sy != ScrollPositionY())
        ScrollPosition(DoublePoint(sx, sy));

    // The content moved under a pointer that may not have: the owner hears where the pointer is now.
    raisePressOwnerDrag(int(mx), int(my), false);
}

void TarvoScrollingCanvas::dragTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
    const int px = getMouseX() - trueLeft(), py = GetMouseY() - trueTop();
    if (System::MouseDown()) {
        dragToPointer(px, py);
        return;
    }
    DragScrollTimer->Mode(0);
    raisePressOwnerRelease(px, py);
    ScrollH->MouseUp();
    ScrollV->MouseUp();
}

void TarvoScrollingCanvas::FakeMouseDrag()
{
    dragToPointer(getMouseX() - trueLeft(), GetMouseY() - trueTop());
}
