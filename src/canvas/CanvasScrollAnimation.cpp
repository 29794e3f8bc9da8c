// Animated scrolling: ScrollToRect and the scroll-to-point animation, and the ease curves.
//
// Neither animation has a timer of its own: each is a flag (ScrollToTimer, ScrollToMouseTimer) that the
// refresh pass reads, running one frame per pass; every frame ends with Invalidate, so passes keep
// coming until the frame that clears the flag. A frame's position depends only on the clock
// (System::Microseconds), so a slow pass skips positions but never changes the duration.
//
// ScrollToRect works in content coordinates: it finds the visible rectangle that shows the requested one
// with the least movement and eases the scroll position from the start rectangle to that target
// (ScrollTargetRect). Every frame scrolls through the native scroll view, whose reflection moves the
// content rectangle: the final frame lands on the rounded target as far as the range in force then
// allows, which a resize, a zoom or new content during the animation may have changed. A duration of 0
// with no animation running is no animation: the scroll happens in the call, with no refresh pass.
//
// The scroll-to-point animation moves the scroll position (zoomed view pixels) to ScrollMouseTargetPoint,
// moving the content rectangle directly, and keeps a held press's drags coming while it moves.
#include "Convert.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

using TarvoGeometry::DoublePoint;
using TarvoGeometry::DoubleRect;

namespace {
constexpr double microsecondsPerSecond = 1000000;
// The start time that makes the next frame the final one, whatever the clock reads.
constexpr double forcedCompletion = -1;
} // namespace

// ---------------------------------------------------------------------------------------------
// ScrollToRect

void TarvoScrollingCanvas::ScrollToRect(int x, int y, int width, int height, double duration, bool finish)
{
    AnimationState& a = animationState;
    const double z = lZoom;
    const Rect sb = mScrollerBounds;

    if (a.mScrollToRect && finish) {
        // Forces the running animation's final frame: the content jumps to its target.
        a.ScrollToStartTime = forcedCompletion;
        ScrollToTimerRun(nullptr);
    }
    a.ScrollToDurationTemp = duration == -1 ? ScrollToDuration : duration;
    a.ScrollToStartTime = System::Microseconds();

    // The room of the bars, in content units like the rest.
    const double hs = (HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0) / z;
    const double vs = (VerticalScrollerIsVisible() ? ScrollbarSpace() : 0) / z;
    a.ScrollToStartRect = DoubleRect((sb.Left() - mbounds.left()) / z, (sb.Top() - mbounds.top()) / z,
        sb.Width() / z - vs, sb.Height() / z - hs);
    DoubleRect v = a.ScrollToStartRect;

    DoubleRect r(x, y, width, height);
    // A running animation (not finished first) goes on from here with the new duration.
    if (v.Contains(r))
        return;
    // The rectangle within the content grown by a sixth of its own size on each side.
    const DoubleRect grown(sb.Left() / z - width / 6.0, sb.Top() / z - height / 6.0,
        ScrollingLayerWidth() - sb.Left() / z + width / 3.0,
        ScrollingLayerHeight() - sb.Top() / z + height / 3.0);
    r = grown.Intersection(r);

    // The least movement; a rectangle larger than the view shows its start.
    if (v.left() > r.left())
        v.left(r.left());
    else if (r.right() > v.right())
        v.left(std::max(0.0, std::min(r.left(), r.right() - v.width())));
    if (v.top() > r.top())
        v.top(r.top());
    else if (r.bottom() > v.bottom())
        v.top(std::max(0.0, std::min(r.top(), r.bottom() - v.height())));

    // Within the content; the later limits win, so content smaller than the view ends at its far edge.
    // The content's end comes above the horizontal bar, not left of the vertical one, and an end is
    // rounded toward it so that the whole-unit target reaches it: the native view holds the final
    // frame to its range.
    if (sb.Top() / z > v.top())
        v.top(sb.Top() / z);
    if (sb.Left() / z > v.left())
        v.left(sb.Left() / z);
    if (v.bottom() > ScrollingLayerHeight())
        v.top(std::ceil(ScrollingLayerHeight() - v.height()));
    if (v.right() > ScrollingLayerWidth() - vs)
        v.left(std::ceil(ScrollingLayerWidth() - v.width() - vs));

    ScrollTargetRect(v.Operator_Convert());
}

void TarvoScrollingCanvas::ScrollTargetRect(const std::optional<Rect>& r)
{
    // Clearing only forgets the target: the next frame finds none and ends the animation.
    AnimationState& a = animationState;
    a.mScrollToRect = r;
    if (!r)
        return;
    if (a.ScrollToDurationTemp <= 0 && !a.mScrollToTimer && !a.inScrollToFrame) {
        // Nothing to animate: the scroll's own reflection shows it, moving the view's pixels where
        // nothing else changed, with no refresh pass of a frame to ask for.
        const QScopedValueRollback<bool> inFrame(a.inScrollToFrame, true);
        a.mScrollToRect.reset();
        const double z = lZoom;
        const Rect sb = mScrollerBounds;
        const DoublePoint target(Round(r->Left() * z - sb.Left()), Round(r->Top() * z - sb.Top()));
        // A target the view is at already (a cell on the view's edge) moves nothing: the native view's
        // reflection of a scroll that did not happen would paint the whole view again.
        if (target.x == ScrollPositionX() && target.y == ScrollPositionY())
            return;
        Scrolling = true;
        ScrollPosition(target);
        Scrolling = false;
        return;
    }
    ScrollToTimer(true);
    ScrollToTimerRun(nullptr);
    // A first frame that was already final cleared the flag; the next pass clears it for good.
    ScrollToTimer(true);
}

void TarvoScrollingCanvas::ScrollToTimer(bool value)
{
    animationState.mScrollToTimer = value;
    // A set flag needs a refresh pass to step it.
    if (value)
        Invalidate();
}

void TarvoScrollingCanvas::ScrollToTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
    AnimationState& a = animationState;
    // The native view's report of this frame's scroll runs a refresh pass at once, which must not step
    // the animation again inside its own frame.
    if (a.inScrollToFrame)
        return;
    QScopedValueRollback<bool> inFrame(a.inScrollToFrame, true);
    Scrolling = false;
    if (!a.mScrollToRect) {
        ScrollToTimer(false);
        return;
    }
    const Rect t = *a.mScrollToRect;
    const DoubleRect& s = a.ScrollToStartRect;
    const double z = lZoom;
    const Rect sb = mScrollerBounds;
    Scrolling = true;

    // A clock that went back ends the animation too, as does a completion that ScrollToRect forces.
    const bool forced = a.ScrollToStartTime == forcedCompletion;
    const double elapsed = System::Microseconds() - a.ScrollToStartTime;
    const double d = microsecondsPerSecond * a.ScrollToDurationTemp;
    const bool last = forced || elapsed < 0 || elapsed >= d;
    const double f = last ? 1 : Calculate_EaseOut(elapsed, d);
    // Every frame scrolls the native view to whole pixels, which it holds to the range in force now
    // (after a resize, a zoom or new content too); its report moves the content rectangle and raises
    // Scrolled once with the real change, so that the canvas and the native view never part and the
    // reported changes add up to the whole move. A frame that moves less than a pixel reports nothing.
    ScrollPosition(DoublePoint(Round(((t.Left() - s.left()) * f + s.left()) * z - sb.Left()),
        Round(((t.Top() - s.top()) * f + s.top()) * z - sb.Top())));
    if (last) {
        // A completion forced by ScrollToRect leaves the flag to the animation it starts.
        if (!forced)
            ScrollToTimer(false);
        ScrollTargetRect(std::nullopt);
    }
    if (!UseNativeScrollers()) {
        if (HasHorizontalScrollbar())
            ScrollH->Show();
        if (HasVerticalScrollbar())
            ScrollV->Show();
    }
    Scrolling = false;
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Ease curves. Neither clamps: the callers decide when an animation ends.

double TarvoScrollingCanvas::Calculate_EaseOut(double t, double d)
{
    const double u = t / d;
    return -u * (u - 2);
}

double TarvoScrollingCanvas::Calculate_EaseInOut(double t, double d)
{
    const double u = t / (d / 2);
    if (u < 1)
        return 0.5 * std::pow(u, 4);
    return -0.5 * (std::pow(u - 2, 4) - 2);
}

// ---------------------------------------------------------------------------------------------
// The scroll-to-point animation

void TarvoScrollingCanvas::ScrollMouseTargetPoint(std::optional<Point> p)
{
    AnimationState& a = animationState;
    if (!p) {
        a.mScrollMouseToPoint.reset();
        ScrollToMouseTimer(false);
        return;
    }
    // Without bounce the target stays within the content.
    if (DisableHorizontalBounce() && mbounds.width() > Width())
        p->X(std::max(0.0, std::min(mbounds.width() - Width(), p->X())));
    if (DisableVerticalBounce() && mbounds.height() > Height())
        p->Y(std::max(0.0, std::min(mbounds.height() - Height(), p->Y())));
    a.mScrollMouseToPoint = p;
    // Both time bases start now: within bounds the animation takes ScrollwheelDuration, beyond them
    // SnapBackDuration.
    a.ScrollToMouseStartTime = System::Microseconds();
    a.ScrollToViewStartTIme = a.ScrollToMouseStartTime;
    ScrollToMouseStartPoint(Point(ScrollPositionX(), ScrollPositionY()));
    ScrollToMouseTimer(true);
}

void TarvoScrollingCanvas::ScrollToMouseStartPoint(const std::optional<Point>& p)
{
    animationState.mScrollToMouseStartPoint = p;
    if (!p)
        ScrollToMouseTimer(false);
}

void TarvoScrollingCanvas::ScrollToMouseTimer(bool value)
{
    animationState.mScrollToMouseTimer = value;
    if (value)
        Invalidate();
}

void TarvoScrollingCanvas::ScrollToMouseTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
    AnimationState& a = animationState;
    if (!a.mScrollToMouseStartPoint || !a.mScrollMouseToPoint) {
        ScrollToMouseTimer(false);
        return;
    }
    const Point from = *a.mScrollToMouseStartPoint, to = *a.mScrollMouseToPoint;
    const Point start(-mbounds.left(), -mbounds.top());
    Point p = start;
    const Rect sb = mScrollerBounds;

    const bool inBounds = ViewIsInBounds() == 0;
    const double elapsed
        = System::Microseconds() - (inBounds ? a.ScrollToMouseStartTime : a.ScrollToViewStartTIme);
    const double d = microsecondsPerSecond * (inBounds ? ScrollwheelDuration : SnapBackDuration);
    bool moved = false;
    if (elapsed >= 0 && elapsed < d) {
        const double f = Calculate_EaseOut(elapsed, d);
        if (mbounds.width() > sb.Width())
            p.X(Round((to.X() - from.X()) * f + from.X()));
        if (mbounds.height() > sb.Height())
            p.Y(Round((to.Y() - from.Y()) * f + from.Y()));
        moved = -p.X() != mbounds.left() || -p.Y() != mbounds.top();
        mbounds.left(-p.X());
        mbounds.top(-p.Y());
    } else {
        a.ScrollToViewStartTIme = 0;
        if (mbounds.width() > sb.Width())
            p.X(to.X());
        if (mbounds.height() > sb.Height())
            p.Y(to.Y());
        mbounds.left(-p.X());
        mbounds.top(-p.Y());
        ScrollPosition(DoublePoint(p.X(), p.Y()));
        ScrollMouseTargetPoint(std::nullopt);
        if (!touching() && ViewIsInBounds() != 0)
            ScrollToViewBounds();
    }
    if (!ScrollPast || UseNativeScrollers()) {
        ScrollPositionX(ScrollPositionX());
        ScrollPositionY(ScrollPositionY());
    }

    // A held press keeps hearing the pointer while the content moves under it.
    raisePressOwnerDrag(RelativeMouseX(), RelativeMouseY(), false);
    Invalidate();
    // The change of the content rectangle, as every other Scrolled reports it.
    if (moved)
        Scrolled(truncateToInt(start.X() - p.X()), truncateToInt(start.Y() - p.Y()));
}
