// Rendering into a Graphics that belongs to someone else: RenderToGraphics (what the view would show at
// the size of that Graphics), Snapshot (a new picture filled by it, without the scroll bars), PrintTo
// (the whole content at a scale, for printing) and DrawInto (the framework's drawing of the control,
// without its scroll bars when asked).
//
// RenderToGraphics takes the Graphics' size as the view's: rendering at another size runs the resize
// steps, and the next paint on screen runs them again. A snapshot holds at most
// CanvasLayerState::maxPixels pixels: larger content is cut at the bottom. PrintTo draws under the print
// zoom and backing scale 1, and puts everything back afterwards even when a handler fails.
#include "CanvasLayerState.h"
#include "CanvasNativeClasses.h"
#include "Graphics.h"
#include "Picture.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>

void TarvoScrollingCanvas::RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay)
{
    // The three layers asked for do not change what is drawn.
    Q_UNUSED(scrolling);
    Q_UNUSED(drag);
    Q_UNUSED(overlay);
    if (!noteViewSize(g))
        return;
    // A paint of the whole view like one on screen: what counts the paints sees it as one.
    ++paintsBegun;
    DoublePoint origins[3];
    const int copies = contentOrigins(origins);
    compositeView(g, { Rect(0, 0, g.Width(), g.Height()) }, std::span(origins, copies), true, true);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::Snapshot(bool scrolling, bool drag, bool overlay)
{
    double w = 0, h = 0;
    if (scrolling || drag) {
        w = ScrollingLayerWidth();
        h = ScrollingLayerHeight();
    }
    if (overlay) {
        w = std::max<double>(w, Width());
        h = std::max<double>(h, Height());
    }
    constexpr double largestSide = 32766;
    const int width = int(std::min(w, largestSide));
    int height = int(std::min(h, largestSide));
    if (width <= 0 || height <= 0)
        return nullptr;
    // Content too large for one picture keeps its width and loses rows at the bottom.
    height = int(std::min<qint64>(height, CanvasLayerState::maxPixels / width));
    auto picture = std::make_shared<Picture>(width, height);
    // A picture of the layers: the scroll bars lie over the view, in no layer, and stay out of it.
    const QScopedValueRollback<bool> withoutBars(noDrawScrollers, true);
    RenderToGraphics(picture->Graphics(), scrolling, drag, overlay);
    return picture;
}

void TarvoScrollingCanvas::PrintTo(Graphics& g, int i1, int i2, int i3, int i4, int i5, int i6, double scale)
{
    Q_UNUSED(i5);
    Q_UNUSED(i6);
    const DoubleRect bounds = mbounds.Clone();
    const double backingScale = geometryState.mBackingScale;
    const float winScale = WinScale;
    const double zoom = zoomState.mZoom;
    const double renderZoom = lZoom;
    const auto restore = [&] {
        BackingScale(backingScale);
        WinScale = winScale;
        mbounds = bounds;
        zoomState.mZoom = zoom;
        lZoom = renderZoom;
        Invalidate();
    };

    if (ScrollH)
        ScrollH->Hide(true);
    if (ScrollV)
        ScrollV->Hide(true);
    try {
        BackingScale(1);
        WinScale = 1;
        // The layers draw at the print scale, in Direct mode too.
        zoomState.mZoom = scale;
        lZoom = scale;
        Invalidate();
        RefreshTimerRun(RefreshTimer.get());

        mbounds = DoubleRect(
            i1 * scale - i3, i2 * scale - i4, ScrollingLayerWidth() * scale, ScrollingLayerHeight() * scale);
        PaintCocoa(g, { Rect(0, 0, mbounds.width(), mbounds.height()) }, 0, 0, true);
    } catch (...) {
        // The screen's settings come back however the drawing ends; the first failure is the one told.
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
}

void TarvoScrollingCanvas::DrawInto(Graphics& g, int x, int y, bool hideScrollbars)
{
    if (hideScrollbars) {
        if (!MyScrollView)
            return;
        MyScrollView->setHidden(true);
        noDrawScrollers = true;
    }
    const auto restore = qScopeGuard([&] {
        if (hideScrollbars && MyScrollView)
            MyScrollView->setHidden(false);
        noDrawScrollers = false;
    });
    DesktopUIControl::DrawInto(g, x, y);
}

void TarvoScrollingCanvas::drawInto(Graphics& g, int x, int y)
{
    DrawInto(g, x, y, true);
}

void TarvoScrollingCanvas::RenderCocoa(Graphics& g, bool scrolling, bool drag, bool overlay)
{
    // The cached images of the layers asked for, where the view shows them.
    const auto draw = [&](const CanvasLayerState::LayerImage& image, const QRectF& target) {
        if (const auto* layer = std::get_if<CanvasLayer>(&image))
            g.painter().drawImage(target, layer->pixels);
        else if (const auto* picture = std::get_if<QImage>(&image))
            g.painter().drawImage(target, *picture);
    };
    const QRectF content(mbounds.left(), mbounds.top(), mbounds.width(), mbounds.height());
    if (scrolling)
        draw(layers->RenderImage, content);
    if (drag)
        draw(layers->RenderDrag, content);
    if (overlay)
        draw(layers->RenderOverlay, QRectF(0, 0, Width(), Height()));
}
