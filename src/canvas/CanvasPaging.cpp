// Paging and scroller value changes: the canvas's side of what its overlay scroll bars report (a page
// request, a new value, a repaint).
//
// FIXME(canvas-paging): the page operations are not built yet.
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

void TarvoScrollingCanvas::PageUp(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
}

void TarvoScrollingCanvas::PageDown(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
}

void TarvoScrollingCanvas::PageLeft(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
}

void TarvoScrollingCanvas::PageRight(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
}

void TarvoScrollingCanvas::ScrollerValueChangedHandler(TarvoScrollerClass* scroller)
{
    // A bar narrower than it is high is the vertical one.
    if (scroller->Width < scroller->Height)
        ScrollPositionY(scroller->Value());
    else
        ScrollPositionX(scroller->Value());
    // Both bars reappear while either is used.
    if (HasHorizontalScrollbar())
        ScrollH->Show();
    if (HasVerticalScrollbar())
        ScrollV->Show();
}

void TarvoScrollingCanvas::RefreshScroller(TarvoScrollerClass* scroller, const DoubleRect& area)
{
    Q_UNUSED(scroller);
    Q_UNUSED(area);
    Invalidate();
}
