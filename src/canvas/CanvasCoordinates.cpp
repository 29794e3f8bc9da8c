// Coordinate translation and view queries: view pixels <-> content coordinates at lZoom, the areas the
// view shows, whether the content lies in range, and the largest scroll positions. Nothing here
// changes any state.
//
// A view point v shows the content point (v + scroll position) / lZoom; a content point c lies at the
// view point c * lZoom - scroll position. Points come back rounded to whole numbers (halves away from
// zero), rectangles keep their fractions.
#include "Convert.h"
#include "TarvoScrollingCanvas.h"

#include <cmath>

using TarvoGeometry::DoublePoint;
using TarvoGeometry::DoubleRect;

Point TarvoScrollingCanvas::TranslatePointFromView(const Point& p)
{
    return DoublePoint((p.X() + ScrollPositionX()) / lZoom, (p.Y() + ScrollPositionY()) / lZoom)
        .Operator_Convert();
}

Point TarvoScrollingCanvas::TranslatePointToView(const Point& p)
{
    return DoublePoint(p.X() * lZoom - ScrollPositionX(), p.Y() * lZoom - ScrollPositionY())
        .Operator_Convert();
}

DoubleRect TarvoScrollingCanvas::TranslateRectFromView(const Rect& r)
{
    const double f = 1 / lZoom;
    return DoubleRect(
        (r.Left() + ScrollPositionX()) * f, (r.Top() + ScrollPositionY()) * f, r.Width() * f, r.Height() * f);
}

DoubleRect TarvoScrollingCanvas::TranslateRectToView(const Rect& r)
{
    return DoubleRect(r.Left() * lZoom - ScrollPositionX(), r.Top() * lZoom - ScrollPositionY(),
        r.Width() * lZoom, r.Height() * lZoom);
}

DoubleRect TarvoScrollingCanvas::ViewArea()
{
    return DoubleRect(0, 0, Width(), Height());
}

DoubleRect TarvoScrollingCanvas::ViewableScrollingArea()
{
    return mbounds.Intersection(ViewArea());
}

int TarvoScrollingCanvas::ViewIsInBounds()
{
    double hs = 0, vs = 0;
    if (!UseNativeScrollers()) {
        hs = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
        vs = VerticalScrollerIsVisible() ? ScrollbarSpace() : 0;
    }
    const Rect& sb = mScrollerBounds;
    // Content no larger than the scroller area is in range wherever it lies.
    const bool horizontal = sb.Width() >= mbounds.width()
        || (std::ceil(mbounds.left()) <= 0 && std::ceil(mbounds.right()) >= sb.Right() - vs)
        || WrapAroundMode == WrapAroundModes::HorizontalWrap;
    const bool vertical = sb.Height() >= mbounds.height()
        || (std::ceil(mbounds.top()) <= 0
            && std::ceil(mbounds.top()) + std::ceil(mbounds.height()) >= sb.Bottom() - hs)
        || WrapAroundMode == WrapAroundModes::VerticalWrap;
    return 3 - (horizontal ? 1 : 0) - (vertical ? 2 : 0);
}

int TarvoScrollingCanvas::MaxXOffset()
{
    return truncateToInt(std::max(0.0, mbounds.width() - Width()));
}

int TarvoScrollingCanvas::MaxYOffset()
{
    return truncateToInt(std::max(0.0, std::ceil(mbounds.height() - Height())));
}

double TarvoScrollingCanvas::RoundFromZero(double x)
{
    return x > 0 ? std::ceil(x) : std::floor(x);
}

double TarvoScrollingCanvas::RoundToZero(double x)
{
    return x < 0 ? std::ceil(x) : std::floor(x);
}
