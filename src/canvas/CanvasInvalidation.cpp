// Dirty regions and invalidation: how a rectangle is queued, clipped and merged on each of the four dirty
// lists, the invalidation entry points, the arming of the refresh timer, the dispatchers that redraw a
// layer's cached image, and the background colour.
//
// Reads and writes the dirty lists, RefreshTimer and mBackgroundColor; reads isOpen, lastWidth,
// lastHeight, mbounds, lZoom and the content size.
//
// Merging is one walk over a list: a rectangle grown during the walk is not compared again with the
// entries already passed, so a list may still hold overlapping entries. "Overlaps" counts rectangles
// that only touch. Nothing here paints: the refresh pass (CanvasRefresh.cpp) flushes the lists.
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <cmath>

using TarvoGeometry::DoubleRect;

void TarvoScrollingCanvas::armRefreshTimer()
{
    wholeViewPainted = false;
    // An armed timer keeps its firing time: the first request of a burst fixes when the pass runs.
    if (RefreshTimer && RefreshTimer->Mode() == 0)
        RefreshTimer->Mode(1);
}

void TarvoScrollingCanvas::Invalidate()
{
    if (isOpen)
        invalidateArea(DoubleRect(0, 0, lastWidth, lastHeight));
}

void TarvoScrollingCanvas::invalidateArea(const DoubleRect& area)
{
    if (!isOpen)
        return;
    DoubleRect merged = area;
    for (std::size_t i = InvalidRegions.size(); i-- > 0;) {
        if (InvalidRegions[i].Overlaps(merged)) {
            merged = InvalidRegions[i].Union(merged);
            InvalidRegions.erase(InvalidRegions.begin() + std::ptrdiff_t(i));
        }
    }
    InvalidRegions.push_back(merged);
    armRefreshTimer();
}

namespace {
// Removes every entry that overlaps r, first to last, growing r by each.
void mergeForward(std::vector<DoubleRect>& list, DoubleRect& r)
{
    for (std::size_t i = 0; i < list.size();) {
        if (list[i].Overlaps(r)) {
            r = r.Union(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// Snapped outward to whole units and widened by 3 to the right and bottom.
DoubleRect snappedOutward(double x, double y, double w, double h)
{
    return DoubleRect(std::floor(x), std::floor(y), std::ceil(w) + 3, std::ceil(h) + 3);
}
} // namespace

void TarvoScrollingCanvas::invalidateScrolling(double x, double y, double w, double h, bool flag)
{
    Q_UNUSED(flag);
    DoubleRect r = snappedOutward(x, y, w, h);
    const Size size = ScrollingLayerSize();
    const DoubleRect content(0, 0, size.Width() - 1, size.Height() - 1);
    if (!content.Overlaps(r))
        return;
    // The added unit of the intersection puts a clipped right or bottom edge on the content's edge.
    if (r.Intersects(content))
        r = r.Intersection(content);
    mergeForward(InvalidRegionsScrolling, r);
    InvalidRegionsScrolling.push_back(r);

    // Cut the entry along the visible content area, so that the pass can drop the pieces out of view.
    const double left = mbounds.left(), top = mbounds.top();
    const DoubleRect visible(std::max(0.0, std::trunc(-left / lZoom)),
        std::max(0.0, std::trunc(-top / lZoom)),
        std::min<double>(ScrollingLayerWidth(), std::trunc(Width() / lZoom)),
        std::min<double>(ScrollingLayerHeight(), std::trunc(Height() / lZoom)));
    if (visible.Overlaps(r)) {
        InvalidRegionsScrolling.pop_back();
        for (const DoubleRect& piece : r / visible)
            InvalidRegionsScrolling.push_back(piece);
    }
    armRefreshTimer();
}

void TarvoScrollingCanvas::invalidateDrag(double x, double y, double w, double h, bool flag)
{
    Q_UNUSED(flag);
    const Size size = ScrollingLayerSize();
    // Always clipped: a rectangle outside the content is queued with no extent.
    DoubleRect r = snappedOutward(x, y, w, h).Intersection(DoubleRect(0, 0, size.Width(), size.Height()));
    mergeForward(InvalidRegionsDrag, r);
    InvalidRegionsDrag.push_back(r);
    armRefreshTimer();
}

void TarvoScrollingCanvas::invalidateStatic(int x, int y, int w, int h)
{
    const DoubleRect r(x, y, w, h);
    for (DoubleRect& entry : InvalidRegionsStatic) {
        if (entry.Overlaps(r)) {
            entry = r.Union(entry);
            armRefreshTimer();
            return;
        }
    }
    InvalidRegionsStatic.push_back(r);
    armRefreshTimer();
}

void TarvoScrollingCanvas::RefreshRect(int x, int y, int w, int h)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(w);
    Q_UNUSED(h);
    Invalidate();
}

void TarvoScrollingCanvas::RefreshRectScrollingLayer(int x, int y, int w, int h)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(w);
    Q_UNUSED(h);
    Invalidate();
}

void TarvoScrollingCanvas::RefreshRectDragLayer(int x, int y, int w, int h)
{
    if (isVectorMode())
        invalidateArea(
            DoubleRect(x * lZoom + mbounds.left(), y * lZoom + mbounds.top(), w * lZoom, h * lZoom));
    else
        invalidateDrag(x, y, w, h, false);
}

void TarvoScrollingCanvas::RefreshRectStaticLayer(int x, int y, int w, int h)
{
    if (isVectorMode())
        invalidateArea(DoubleRect(x, y, w, h));
    else
        invalidateStatic(x, y, w, h);
}

void TarvoScrollingCanvas::RedrawScrollingLayer()
{
    const Size size = ScrollingLayerSize();
    DoubleRect area(0, 0, size.Width(), size.Height());
    RedrawScrollingLayer(area);
}

void TarvoScrollingCanvas::RedrawScrollingLayer(DoubleRect& area)
{
    RedrawScrollingLayerCG(area);
}

void TarvoScrollingCanvas::RedrawDragLayer()
{
    const Size size = ScrollingLayerSize();
    DoubleRect area(0, 0, size.Width(), size.Height());
    RedrawDragLayer(area);
}

void TarvoScrollingCanvas::RedrawDragLayer(DoubleRect& area)
{
    if (Width() > 0 && Height() > 0)
        RedrawDragLayerCG(area);
}

void TarvoScrollingCanvas::RedrawStaticLayer()
{
    RedrawStaticLayer(DoubleRect(0, 0, Width(), Height()));
}

void TarvoScrollingCanvas::RedrawStaticLayer(DoubleRect area)
{
    // The callee may put another rectangle in place of its argument; the caller's stays as it was.
    RedrawStaticLayerCG(area);
}

Color TarvoScrollingCanvas::iBackgroundColor()
{
    return invertcolor(mBackgroundColor);
}

void TarvoScrollingCanvas::iBackgroundColor(Color c)
{
    mBackgroundColor = c;
    // The alpha byte counts transparency: any at all makes the control transparent.
    Transparent(c.Alpha() > 0);
    // Rebuilds the background tile in the new colour.
    BackgroundPattern(BackgroundPattern());
    Invalidate();
}
