// Paging and scroller value changes: the canvas's side of what its overlay scroll bars report (a page
// request, a new value, a repaint). The keyboard's Page Up and Page Down use the same page operations.
//
// A page operation takes the visible part of the scroller area in content units, moves it by one page
// less the room of the bar that lies across the paging direction (so that a line hidden under that bar
// comes into view), offers it to the PageUp/Down/Left/Right event, which may change it, and unless the
// handler answers True scrolls there in half a second. The horizontal pages are half as high as the
// view. While a scroll runs, a page starts from where that scroll is going, so that pages asked for in
// quick succession add up; the running scroll is completed first.
#include "Convert.h"
#include "Event.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <cmath>

namespace {
enum class PageDirection { Up, Down, Left, Right };

// The visible content rectangle moved one page, in content units; barRoom is in view pixels. The page
// starts at the target of the running scroll when there is one, else where the content rectangle lies.
Rect computePageTarget(const Rect& sb,
    const TarvoGeometry::DoubleRect& mb,
    const std::optional<Rect>& running,
    double zoom,
    double barRoom,
    PageDirection direction)
{
    const double left = running ? running->Left() : sb.Left() / zoom - mb.left() / zoom;
    const double top = running ? running->Top() : sb.Top() / zoom - mb.top() / zoom;
    Rect target(left, top, sb.Width() / zoom, sb.Height() / zoom);
    const double across = sb.Width() / zoom - barRoom / zoom;
    const double down = sb.Height() / zoom - barRoom / zoom;
    switch (direction) {
    case PageDirection::Up:
        target.Top(target.Top() - down);
        break;
    case PageDirection::Down:
        target.Top(target.Top() + down);
        break;
    case PageDirection::Left:
        target.Left(target.Left() - across);
        target.Height(target.Height() / 2);
        break;
    case PageDirection::Right:
        target.Left(target.Left() + across);
        target.Height(target.Height() / 2);
        break;
    }
    return target;
}

constexpr double kPageDuration = 0.5; // seconds

void offerPage(TarvoScrollingCanvas& canvas, Event<bool(Rect& target)>& event, Rect target)
{
    if (event(target))
        return;
    canvas.ScrollToRect(truncateToInt(target.Left()), truncateToInt(target.Top()),
        truncateToInt(target.Width()), truncateToInt(target.Height()), kPageDuration, true);
}
} // namespace

void TarvoScrollingCanvas::PageUp(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
    const int room = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    offerPage(*this, PageUpEvent,
        computePageTarget(mScrollerBounds, mbounds, ScrollTargetRect(), lZoom, room, PageDirection::Up));
}

void TarvoScrollingCanvas::PageDown(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
    const int room = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    offerPage(*this, PageDownEvent,
        computePageTarget(mScrollerBounds, mbounds, ScrollTargetRect(), lZoom, room, PageDirection::Down));
}

void TarvoScrollingCanvas::PageLeft(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
    const int room = VerticalScrollerIsVisible() ? ScrollbarSpace() : 0;
    offerPage(*this, PageLeftEvent,
        computePageTarget(mScrollerBounds, mbounds, ScrollTargetRect(), lZoom, room, PageDirection::Left));
}

void TarvoScrollingCanvas::PageRight(TarvoScrollerClass* scroller)
{
    Q_UNUSED(scroller);
    const int room = VerticalScrollerIsVisible() ? ScrollbarSpace() : 0;
    offerPage(*this, PageRightEvent,
        computePageTarget(mScrollerBounds, mbounds, ScrollTargetRect(), lZoom, room, PageDirection::Right));
}

void TarvoScrollingCanvas::ScrollerValueChangedHandler(TarvoScrollerClass* scroller)
{
    if (scroller->Vertical())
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
    // Only the bar's own area: a fade repaints 17 times, a hover twice.
    invalidateArea(area);
}
