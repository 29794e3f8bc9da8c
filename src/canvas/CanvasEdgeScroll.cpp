// Edge scrolling and drag tracking: while the button is held and the pointer is outside the scroller
// area on a side where the content extends, the content scrolls toward the pointer, and the layer that
// owns the press keeps receiving drags and its release.
//
// FIXME(canvas-edge-scroll): not built yet: the timer's ticks and the drag tracking do nothing.
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

void TarvoScrollingCanvas::StartEdgeScrolling()
{
    DragScrollTimer->Mode(2);
}

void TarvoScrollingCanvas::DragScrollTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
}

void TarvoScrollingCanvas::dragTimerRun(TimerTVK* timer)
{
    Q_UNUSED(timer);
}

void TarvoScrollingCanvas::FakeMouseDrag()
{
}
