// The refresh pass and the rendering modes: RefreshTimerRun (the canvas's frame, run by the 5 ms
// single-shot refresh timer), Refresh, the per-frame animation step doPrerender, the deferred re-layout
// after a resize (DoPostResize), RenderingMode with isVectorMode, and the frame of a scroll that moves
// the view's pixels instead of painting them again.
//
// The pass flushes the scrolling, drag and overlay lists into InvalidRegions (redrawing cached layer
// images in the cached modes), merges InvalidRegions, steps the animations and asks the framework to
// repaint what is left. Animations are flags, not timers: the pass re-arms its timer while a flag or
// the doPreRender handler asks for another frame. A request that touches a subclass's translucent band
// repaints all of it, as does every scroll that moves pixels: what it shows of any pixel under it
// depends on the pixels around.
#include "Application.h"
#include "DesktopWindow.h"
#include "CanvasLayerState.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <QRegion>
#include <cmath>
#include <utility>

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

    // A pass always redisplays something: the whole view when nothing else was queued, unless a paint of
    // the whole view at a new size came after the last request.
    if (InvalidRegions.empty() && !wholeViewPainted)
        InvalidRegions.push_back(view);
    wholeViewPainted = false;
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
    requestPaint(r.toQRectF().toAlignedRect());
}

void TarvoScrollingCanvas::requestPaint(const QRect& area)
{
    // A change under part of the translucent band shows across all of it.
    QRect asked = area;
    if (const std::optional<Rect> band = translucentBand()) {
        const QRect whole = band->toQRectF().toAlignedRect();
        if (asked.intersects(whole))
            asked |= whole;
    }
    awaitingPaint |= asked;
    update(asked);
}

std::optional<Rect> TarvoScrollingCanvas::scrollingBand(double dx, double dy, std::vector<Rect>& paintAnew)
{
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    Q_UNUSED(paintAnew);
    return std::nullopt;
}

bool TarvoScrollingCanvas::handlerDrawsScrollers()
{
    return PaintScrollers.isImplemented() || PaintScroller.isImplemented();
}

bool TarvoScrollingCanvas::quietForScrollFrame()
{
    const CanvasLayerState& l = *layers;
    const auto idle = [](const std::unique_ptr<TimerTVK>& t) { return !t || t->Mode() == 0; };
    // Pictures fixed to the view (backdrop, overlay image, a patterned background) would move with the
    // pixels; so would what vibrancy shows through.
    return isOpen && isVisible() && updatesEnabled() && lastWidth == width() && lastHeight == height()
        && InvalidRegions.empty() && InvalidRegionsScrolling.empty() && InvalidRegionsDrag.empty()
        && InvalidRegionsStatic.empty() && idle(RefreshTimer) && idle(PostResizeTimer)
        && !ZoomTimer() && !ZoomSnapBackTimer() && !ScrollToTimer() && !ScrollToMouseTimer()
        && WrapAroundMode == WrapAroundModes::NoWrap && !hasVibrancy
        && appearanceState.mNSVisualEffectMaterial == NSVisualEffectMaterials::None
        && appearanceState.mNSVisualEffectMaterialWindow == NSVisualEffectMaterials::None
        && !l.pBackgroundImage && !l.pOverlayImage && !l.pBackgroundPattern;
}

namespace {
// Whether a widget fills its background with one colour of its own.
bool fillsWithOneColour(const QWidget& widget)
{
    const QBrush& brush = widget.palette().brush(widget.backgroundRole());
    return brush.style() == Qt::SolidPattern && brush.isOpaque();
}

// Whether a widget draws anything under its children besides its background.
bool drawsUnderChildren(const QWidget& widget)
{
    if (qobject_cast<const DesktopCanvas*>(&widget))
        return true;
    const auto* window = qobject_cast<const DesktopWindow*>(&widget);
    return window && window->Paint.isImplemented();
}
} // namespace

bool TarvoScrollingCanvas::showsPlainBackdrop(const QRect& area)
{
    if (autoFillBackground())
        return fillsWithOneColour(*this);
    // Up to the first widget that fills its background: each shows through to the next, and no lower
    // sibling lies under the area.
    QRect r = area;
    for (const QWidget* w = this; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        r.translate(w->pos());
        for (QObject* child : parent->children()) {
            if (child == w)
                break;
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && !sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(r))
                return false;
        }
        if (drawsUnderChildren(*parent))
            return false;
        if (parent->autoFillBackground() || parent->isWindow())
            return fillsWithOneColour(*parent);
    }
    return false;
}

bool TarvoScrollingCanvas::moveScrolledPixels(double dx, double dy)
{
    // One axis, by whole device pixels, to a whole-pixel position: anything else draws the content at
    // other fractions of a pixel than the moved pixels show.
    if ((dx != 0) == (dy != 0))
        return false;
    const double ratio = devicePixelRatioF();
    const auto whole = [ratio](double v) { return std::isfinite(v) && v * ratio == std::round(v * ratio); };
    if (!whole(dx) || !whole(dy) || !whole(mbounds.left()) || !whole(mbounds.top()))
        return false;
    // The Scrolled handlers queued nothing of their own.
    if (!quietForScrollFrame())
        return false;
    std::vector<Rect> anew;
    const std::optional<Rect> band = scrollingBand(dx, dy, anew);
    if (!band)
        return false;
    QRect moving = band->toQRectF().toAlignedRect() & QWidget::rect();
    QRegion painted;
    for (const Rect& r : anew)
        painted += r.toQRectF().toAlignedRect() & QWidget::rect();
    // What the translucent band shows of the content moved under it.
    if (const std::optional<Rect> translucent = translucentBand())
        painted += translucent->toQRectF().toAlignedRect() & QWidget::rect();

    // The overlay bars stay over the content and show a new thumb. Bars the host draws leave the band,
    // and the band's part beside them is painted anew; the built-in ones draw only their thumbs, whose
    // pixels move with the band and are painted over below.
    const bool drawsBars = BuiltInScrollers && !UseNativeScrollers() && !noDrawScrollers;
    if (drawsBars && handlerDrawsScrollers()) {
        for (const TarvoScrollerClass* bar : { ScrollH.get(), ScrollV.get() }) {
            if (!bar || !bar->Visible())
                continue;
            const QRect b = bar->Bounds().toQRectF().toAlignedRect();
            painted += b & QWidget::rect();
            if (!b.intersects(moving))
                continue;
            const QRect before = moving;
            if (bar->Vertical() && b.center().x() >= moving.center().x())
                moving.setRight(b.left() - 1);
            else if (bar->Vertical())
                moving.setLeft(b.right() + 1);
            else if (b.center().y() >= moving.center().y())
                moving.setBottom(b.top() - 1);
            else
                moving.setTop(b.bottom() + 1);
            painted += QRegion(before) - QRegion(moving);
        }
    }
    if (moving.isEmpty())
        return false;
    // A child widget over the band (an editor, a control in a cell) is placed by the Scrolled handlers;
    // its pixels would move twice.
    for (QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && widget->isVisible() && widget->geometry().intersects(moving))
            return false;
    }

    const bool wasOpaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (!wasOpaque && !showsPlainBackdrop(moving))
        return false;

    const int ix = int(std::lround(dx)), iy = int(std::lround(dy));
    // The strip the content enters by; the framework paints it after moving the pixels.
    QRect entering = moving;
    if (iy > 0)
        entering.setHeight(std::min(iy, moving.height()));
    else if (iy < 0)
        entering.setTop(std::max(moving.top(), moving.bottom() + 1 + iy));
    else if (ix > 0)
        entering.setWidth(std::min(ix, moving.width()));
    else
        entering.setLeft(std::max(moving.left(), moving.right() + 1 + ix));
    // Pixels that were still to be painted move too: they are painted where they went.
    const QRect stale = awaitingPaint.translated(ix, iy) & moving;
    // Qt moves only the pixels of a widget it takes for opaque; under a transparent canvas a plain
    // backdrop shows the same wherever the pixels go. The paints that follow see the canvas as it is.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    QWidget::scroll(ix, iy, moving);
    setAttribute(Qt::WA_OpaquePaintEvent, wasOpaque);
    awaitingPaint |= entering;
    if (!stale.isEmpty())
        painted += stale;
    thumbsOnScreen = (thumbsOnScreen - moving) | ((thumbsOnScreen & moving).translated(ix, iy) & moving);
    if (drawsBars) {
        // The bars take the new position now, as the paint would, so that it paints their new thumbs.
        AdjustScrollers();
        painted += thumbsOnScreen | thumbsInView();
    }
    for (const QRect& r : painted)
        requestPaint(r);
    return true;
}

QRegion TarvoScrollingCanvas::thumbsInView()
{
    QRegion thumbs;
    if (!BuiltInScrollers || UseNativeScrollers() || noDrawScrollers)
        return thumbs;
    const std::pair<TarvoScrollerClass*, bool> bars[]
        = { { ScrollH.get(), HasHorizontalScrollbar() }, { ScrollV.get(), HasVerticalScrollbar() } };
    for (const auto& [bar, enabled] : bars) {
        if (bar && enabled && bar->Visible())
            thumbs += bar->ThumbBounds().toQRectF().toAlignedRect() & QWidget::rect();
    }
    return thumbs;
}

void TarvoScrollingCanvas::noteThumbsPainted(const std::vector<Rect>& areas)
{
    QRegion painted;
    if (areas.empty())
        painted = QWidget::rect();
    for (const Rect& area : areas)
        painted += area.toQRectF().toAlignedRect();
    const QRegion thumbs = thumbsInView();
    // Outside the areas the screen still shows the thumbs it had: where they differ from the bars' own,
    // that part is painted too.
    const QRegion stale = (thumbsOnScreen ^ thumbs) - painted;
    thumbsOnScreen = thumbs;
    for (const QRect& r : stale)
        requestPaint(r);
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
    const DoubleRect before = mbounds.Clone();
    const Rect barsBefore = mScrollerBounds;
    const Size sizeBefore = ScrollingLayerSize();
    const bool scrolledBefore[] = { CanScrollHorizontal(), CanScrollVertical() };
    RepaintRequests requestsBefore = repaintRequests();
    // Re-assigning the content size recomputes the content rectangle for the new view.
    ScrollingLayerSize(ScrollingLayerSize());
    AdjustBounds(nullptr);
    ScrollToViewBounds();
    if (HasHorizontalScrollbar())
        ScrollH->Show();
    if (HasVerticalScrollbar())
        ScrollV->Show();
    // When a paint at this size came first and nothing moved, the view shows what the steps found: the
    // whole view they marked is not painted again (a window's first show would draw every row once more).
    const bool unchanged = lastWidth == width() && lastHeight == height() && mbounds == before
        && mScrollerBounds == barsBefore && ScrollingLayerSize() == sizeBefore
        && CanScrollHorizontal() == scrolledBefore[0] && CanScrollVertical() == scrolledBefore[1];
    if (unchanged)
        restoreRepaintRequests(std::move(requestsBefore));
}

TarvoScrollingCanvas::RepaintRequests TarvoScrollingCanvas::repaintRequests() const
{
    return { InvalidRegions, RefreshTimer && RefreshTimer->Mode() == 0, wholeViewPainted };
}

void TarvoScrollingCanvas::restoreRepaintRequests(RepaintRequests before)
{
    InvalidRegions = std::move(before.regions);
    wholeViewPainted = before.wholeViewPainted;
    if (before.timerIdle && InvalidRegions.empty() && InvalidRegionsScrolling.empty()
        && InvalidRegionsDrag.empty() && InvalidRegionsStatic.empty())
        RefreshTimer->Mode(0);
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
