// The refresh pass and the rendering modes: RefreshTimerRun (the canvas's frame, run by the 5 ms
// single-shot refresh timer), Refresh, the per-frame animation step doPrerender, the deferred re-layout
// after a resize (DoPostResize) and RenderingMode with isVectorMode.
//
// The pass flushes the scrolling, drag and overlay lists into InvalidRegions (redrawing cached layer
// images in the cached modes), merges InvalidRegions, steps the animations and asks the framework to
// repaint what is left. Animations are flags, not timers: the pass re-arms its timer while a flag or
// the doPreRender handler asks for another frame.
#include "Application.h"
#include "CanvasLayerState.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <cmath>

using TarvoGeometry::DoubleRect;

namespace {
// A content rectangle in view pixels.
DoubleRect contentToView(const DoubleRect& r, double zoom, const DoubleRect& bounds)
{
    return DoubleRect(r.left() * zoom + bounds.left(), r.top() * zoom + bounds.top(),
        std::ceil(r.width() * zoom), std::ceil(r.height() * zoom));
}
} // namespace

void TarvoScrollingCanvas::RefreshTimerRun(TimerTVK* t)
{
    if (!isOpen)
        return;
    const DoubleRect view(0, 0, lastWidth, lastHeight);
    if (lastWidth < 1 || lastHeight < 1) {
        if (t)
            t->Mode(0);
        return;
    }

    // The visible part of a content layer's region goes on InvalidRegions; regions out of view are
    // dropped without drawing. Handlers may queue more regions on the list being flushed.
    auto flushContentLayer
        = [&](std::vector<DoubleRect>& list, void (TarvoScrollingCanvas::*redraw)(DoubleRect&)) {
              while (!list.empty()) {
                  DoubleRect region = list.back();
                  list.pop_back();
                  const DoubleRect rv = contentToView(region, lZoom, mbounds);
                  if (!view.Overlaps(rv))
                      continue;
                  if (!isVectorMode())
                      (this->*redraw)(region);
                  if (rv.Contains(view))
                      invalidateArea(view);
                  else if (rv.Intersects(view))
                      invalidateArea(rv.Intersection(view));
                  else
                      invalidateArea(rv);
              }
          };
    flushContentLayer(InvalidRegionsScrolling, &TarvoScrollingCanvas::RedrawScrollingLayer);
    flushContentLayer(InvalidRegionsDrag, &TarvoScrollingCanvas::RedrawDragLayer);
    if (!isVectorMode()) {
        while (!InvalidRegionsStatic.empty()) {
            const DoubleRect entry = InvalidRegionsStatic.back();
            InvalidRegionsStatic.pop_back();
            RedrawStaticLayer(entry);
            invalidateArea(entry);
        }
    }

    // Each later entry is folded into the nearest earlier entry that overlaps it.
    for (std::size_t i = InvalidRegions.size(); i-- > 0;) {
        for (std::size_t j = i; j-- > 0;) {
            if (InvalidRegions[i].Overlaps(InvalidRegions[j])) {
                InvalidRegions[j] = InvalidRegions[i].Union(InvalidRegions[j]);
                InvalidRegions.erase(InvalidRegions.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }

    const bool more = doPrerender();

    // A pass always redisplays something: the whole view when nothing else was queued.
    if (InvalidRegions.empty())
        InvalidRegions.push_back(view);
    const Rect viewRect(0, 0, lastWidth, lastHeight);
    while (!InvalidRegions.empty()) {
        const Rect cover = InvalidRegions.back().Operator_Convert();
        InvalidRegions.pop_back();
        const std::optional<Rect> shown = cover.Intersection(viewRect);
        if (!shown || shown->Width() < 1 || shown->Height() < 1)
            continue;
        setNeedsDisplayInRect(*shown);
    }

    if (t)
        t->Mode(more ? 1 : 0);
}

void TarvoScrollingCanvas::setNeedsDisplayInRect(const Rect& r)
{
    update(r.toQRectF().toAlignedRect());
}

void TarvoScrollingCanvas::Refresh(bool immediately)
{
    if (lastWidth <= 0 || lastHeight <= 0)
        return;
    if (!isVectorMode()) {
        RedrawScrollingLayer();
        RedrawDragLayer();
        RedrawStaticLayer();
    }
    redisplay(immediately);
}

void TarvoScrollingCanvas::redisplay(bool immediately)
{
    if (lastWidth <= 0 || lastHeight <= 0)
        return;
    invalidateArea(DoubleRect(0, 0, lastWidth, lastHeight));
    if (immediately && isMainThread())
        RefreshTimerRun(RefreshTimer.get());
    else
        armRefreshTimer();
}

bool TarvoScrollingCanvas::doPrerender()
{
    if (!isOpen)
        return false;
    // Each flag is read just before its step, so a step that sets a later flag has it run now.
    if (ZoomTimer())
        zoomTimerRun(nullptr);
    if (ZoomSnapBackTimer())
        ZoomSnapBackTimerRun(nullptr);
    if (ScrollToTimer())
        ScrollToTimerRun(nullptr);
    if (ScrollToMouseTimer())
        ScrollToMouseTimerRun(nullptr);
    if (System::Microseconds() - wheelState.LastMouseWheelTime > 100000)
        wheelState.DuringScroll = 0;
    const bool wanted = doPreRender();
    return wanted || ZoomTimer() || ZoomSnapBackTimer() || ScrollToTimer() || ScrollToMouseTimer();
}

void TarvoScrollingCanvas::DoPostResize(TimerTVK* t)
{
    Q_UNUSED(t);
    // Re-assigning the content size recomputes the content rectangle for the new view.
    ScrollingLayerSize(ScrollingLayerSize());
    AdjustBounds(nullptr);
    ScrollToViewBounds();
    if (HasHorizontalScrollbar())
        ScrollH->Show();
    if (HasVerticalScrollbar())
        ScrollV->Show();
}

bool TarvoScrollingCanvas::isVectorMode()
{
    switch (mRenderingMode) {
    case RenderingModes::Direct:
        return true;
    case RenderingModes::Cached:
        return false;
    case RenderingModes::DirectAtZoomOneOrMore:
        return lZoom >= 1;
    case RenderingModes::DirectBelowZoomOne:
        return lZoom < 1;
    }
    return false;
}

void TarvoScrollingCanvas::RenderingMode(RenderingModes value)
{
    if (value == mRenderingMode)
        return;
    mRenderingMode = value;
    if (value == RenderingModes::Direct || (value == RenderingModes::DirectAtZoomOneOrMore && Zoom() >= 1)) {
        layers->releaseRenderImages();
    } else {
        // The whole content is drawn into the images at the next pass.
        const Size size = ScrollingLayerSize();
        invalidateScrolling(0, 0, size.Width(), size.Height(), true);
        DesktopCanvas::Refresh(false);
    }
    Invalidate();
    armRefreshTimer();
}
