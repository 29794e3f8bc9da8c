// Animated scrolling: ScrollToRect and the scroll-to-point animation, stepped once per refresh pass
// through their flags, and the ease curves.
//
// FIXME(canvas-animation): the animations are not built yet: ScrollToRect starts nothing, and a frame
// finds no target and ends its animationState.
#include "TarvoScrollingCanvas.h"

void TarvoScrollingCanvas::ScrollToRect(int x, int y, int width, int height, double duration, bool finish)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(duration);
    Q_UNUSED(finish);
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
    Scrolling = false;
    if (!animationState.mScrollToRect)
        ScrollToTimer(false);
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
    animationState.mScrollMouseToPoint.reset();
    ScrollToMouseTimer(false);
}
