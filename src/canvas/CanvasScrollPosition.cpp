// Scroll position: the setters of ScrollPositionX, ScrollPositionY and ScrollPosition, bringing the
// native view to the content rectangle, the wrap-around normalisation of the content rectangle
// (CheckWrapHoriz, CheckWrapVert) and the PageScroll flag.
//
// The scroll position is not stored: it is minus the content rectangle's left and top. A setter does
// not move the content rectangle itself; it asks the native document view to scroll (the native view
// limits the point to its document) and has the scroll view reflect, which moves mbounds, raises
// Scrolled and refreshes (CanvasWheel.cpp), all before the setter returns.
#include "CanvasNativeClasses.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"

#include <QScopedValueRollback>

using TarvoGeometry::DoublePoint;

void TarvoScrollingCanvas::ScrollPositionX(double value)
{
    if (mScrollerBounds.Width() > mbounds.width())
        return;
    if (WrapAroundMode == WrapAroundModes::HorizontalWrap)
        CheckWrapHoriz();
    if (!NSDocumentView)
        return;
    const Rect visible = MyScrollView->documentVisibleRect();
    scrollNativeDocument(Point(value * geometryState.NSScrollingRatioX, visible.Top()));
}

void TarvoScrollingCanvas::ScrollPositionY(double value)
{
    if (mScrollerBounds.Height() > mbounds.height())
        return;
    if (WrapAroundMode == WrapAroundModes::VerticalWrap)
        CheckWrapVert();
    if (!NSDocumentView)
        return;
    const Rect visible = MyScrollView->documentVisibleRect();
    scrollNativeDocument(Point(visible.Left(), value * geometryState.NSScrollingRatioY));
}

void TarvoScrollingCanvas::ScrollPosition(const DoublePoint& point)
{
    // When only one axis fits, both coordinates still go to the native view, which limits them.
    if (mScrollerBounds.Height() > mbounds.height() && mScrollerBounds.Width() > mbounds.width())
        return;
    if (WrapAroundMode == WrapAroundModes::VerticalWrap) {
        CheckWrapHoriz();
        CheckWrapVert();
    }
    if (!NSDocumentView)
        return;
    scrollNativeDocument(
        Point(point.x * geometryState.NSScrollingRatioX, point.y * geometryState.NSScrollingRatioY));
}

void TarvoScrollingCanvas::scrollNativeDocument(const Point& point)
{
    // The native view limits the point; its reflection then moves the content rectangle. A view that
    // moved has reflected (and shown) the scroll already; reflecting again would only repaint the view.
    const quint64 notices = scrollNotices;
    NSDocumentView->scrollPoint(point);
    if (MyScrollView && scrollNotices == notices)
        MyScrollView->reflectScrolledClipView();
}

void TarvoScrollingCanvas::followContentWithNativeView()
{
    // The native view keeps its own limits; the content rectangle keeps the position it was given, so
    // that a later scroll of the native view starts from here.
    if (!NSDocumentView)
        return;
    QScopedValueRollback<bool> hold(geometryState.nativeFollowsContent, true);
    NSDocumentView->scrollPoint(Point(ScrollPositionX() * geometryState.NSScrollingRatioX,
        ScrollPositionY() * geometryState.NSScrollingRatioY));
}

namespace {
// Keeps a wrapped content edge, of content at least as large as the view, within one period of the
// view; answers whether a gap before the edge must be filled by a copy one period earlier.
bool wrapEdge(double view, TarvoGeometry::DoubleRect& bounds, bool horizontal)
{
    const double extent = horizontal ? bounds.width() : bounds.height();
    const double start = horizontal ? bounds.left() : bounds.top();
    auto setStart = [&](double v) { horizontal ? bounds.left(v) : bounds.top(v); };
    if (start > view) {
        setStart(start - extent);
        return true;
    }
    if (start < view - extent) {
        setStart(view);
        return true;
    }
    return start > 0;
}
} // namespace

bool TarvoScrollingCanvas::CheckWrapHoriz()
{
    if (Width() > mbounds.width() || WrapAroundMode != WrapAroundModes::HorizontalWrap)
        return false;
    return wrapEdge(Width(), mbounds, true);
}

bool TarvoScrollingCanvas::CheckWrapVert()
{
    if (Height() > mbounds.height() || WrapAroundMode != WrapAroundModes::VerticalWrap)
        return false;
    return wrapEdge(Height(), mbounds, false);
}

void TarvoScrollingCanvas::PageScroll(bool value)
{
    mPageScroll = value;
    if (ScrollV)
        ScrollV->PageScroll = value;
    if (ScrollH)
        ScrollH->PageScroll = value;
}
