// Painting the view. The canvas does not draw its content in the framework's paint event: it notices a
// change of the view's size (a paint at a new size is how it learns of a resize), keeps its overlay
// scroll bars in line, composites the layers for each area asked for, and counts its frames.
//
// The composite, per area and from bottom to top: the background tile, the backdrop (centred, fixed),
// the scrolling image, the scrolling layer and the drag layer (these three move with the scroll
// position and the zoom), the overlay layer, the overlay image (bottom-left, fixed) and the overlay
// scroll bars. In Direct mode, the grid's, the three layers are their paint events raised straight into
// the view's Graphics; in the cached modes their images are drawn.
//
// Each area's turn is clipped to the area, and content that wraps around is drawn as further copies of
// the content inside the one composite: translucent parts (the scroll bars, the overlay image, a
// translucent backdrop or overlay layer) are thus blended once per frame, however many areas the
// framework asks for. The cached layers and the scrolling image are drawn into the content rectangle
// itself, where hit testing finds them.
//
// A subclass's translucent band (translucentBand) is composited apart: whole, once per frame that shows
// any of it, into pixels of its own at the frame's pixel ratio (kept from frame to frame, so that no frame
// allocates them), without the scroll bars; the subclass finishes them (finishTranslucentBand) and they
// are drawn in place, the scroll bars over them. The areas paint around the band.
//
// Reads the layer images and prepared pictures of CanvasLayerState, mbounds, lZoom and the Use*Layer
// settings; writes RelativeArea, lastWidth, lastHeight and the frame statistics.
#include "CanvasLayerState.h"
#include "Graphics.h"
#include "System.h"
#include "TarvoScrollerClass.h"
#include "TarvoScrollingCanvas.h"
#include "TimerTVK.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
using LayerImage = CanvasLayerState::LayerImage;

const QImage* layerOf(const LayerImage& image)
{
    const auto* layer = std::get_if<CanvasLayer>(&image);
    return layer ? &layer->pixels : nullptr;
}

QSizeF pointSize(const QImage& image)
{
    return image.deviceIndependentSize();
}

// Draws the part of an image stretched over the placement that falls in the area: each area of a frame
// copies only its own pixels.
void drawImagePart(QPainter& p, const QRectF& placement, const QImage& image, const QRectF& area)
{
    const QRectF target = placement.intersected(area);
    if (target.isEmpty() || placement.isEmpty())
        return;
    const double sx = image.width() / placement.width(), sy = image.height() / placement.height();
    const QRectF source((target.left() - placement.left()) * sx, (target.top() - placement.top()) * sy,
        target.width() * sx, target.height() * sy);
    p.drawImage(target, image, source);
}

// The rest of n after whole periods, in [0, period).
double wrapped(double n, double period)
{
    const double r = std::fmod(n, period);
    return r < 0 ? r + period : r;
}
} // namespace

void TarvoScrollingCanvas::Event_Paint(Graphics& g, const std::vector<Rect>& areas)
{
    if (!isOpen)
        return;
    if (Color::IsDarkMode() != isDarkMode)
        UpdateDarkMode();
    const double start = System::Microseconds();
    ++paintsBegun;
    awaitingPaint = {};
    const std::optional<bool> sizeChanged = noteViewSize(g);
    if (!sizeChanged)
        return;
    if (*sizeChanged && RenderingMode() == RenderingModes::Direct)
        dropRepaintOfPaintedView(areas);
    if (!UseNativeScrollers())
        AdjustScrollers();

    DoublePoint origins[3];
    const int copies = contentOrigins(origins);
    // The framework has already erased the areas (to the window behind a transparent control, or to the
    // palette): clearing them again would hide what shows through.
    compositeView(g, areas, std::span(origins, copies), false, true);
    drawBorder(g);
    noteThumbsPainted(areas);
    if (*sizeChanged)
        PostResizeTimer->Mode(1);

    LastFrameDuration = System::Microseconds() - start;
    if (System::Microseconds() - 1000000 > layers->FrameCountResetTime) {
        layers->FrameCountResetTime = System::Microseconds();
        FPS = layers->mFrameCount;
        layers->mFrameCount = 0;
    }
    ++layers->mFrameCount;
    if (ReRenderZoomTimer->Mode() == 1 && LastFrameDuration > 1000)
        layers->FailedRenderTime = true;
}

void TarvoScrollingCanvas::dropRepaintOfPaintedView(const std::vector<Rect>& areas)
{
    // The new size asked for the whole view to be painted again, as this paint is about to do with it:
    // a window's first paint would otherwise be followed by a second of every row.
    const Rect view(0, 0, lastWidth, lastHeight);
    const bool whole
        = std::any_of(areas.begin(), areas.end(), [&](const Rect& a) { return a.Contains(view); });
    if (!whole || !InvalidRegionsScrolling.empty() || !InvalidRegionsDrag.empty()
        || !InvalidRegionsStatic.empty())
        return;
    for (const DoubleRect& r : InvalidRegions) {
        if (!r.Operator_Convert().Intersection(view).has_value())
            continue;
        if (!view.Contains(r.Operator_Convert()))
            return;
    }
    InvalidRegions.clear();
    wholeViewPainted = true;
}

std::optional<bool> TarvoScrollingCanvas::noteViewSize(const Graphics& g)
{
    const bool changed = g.Height() != lastHeight || g.Width() != lastWidth;
    if (g.Width() < 1 || g.Height() < 1)
        return std::nullopt;
    lastHeight = int(std::trunc(g.Height()));
    lastWidth = int(std::trunc(g.Width()));
    if (!changed)
        return false;
    Resizing();
    AdjustBounds(nullptr);
    // Assigned again, the content size recomputes the content rectangle for the new view.
    ScrollingLayerSize(ScrollingLayerSize());
    if (HasHorizontalScrollbar())
        ScrollH->Show();
    if (HasVerticalScrollbar())
        ScrollV->Show();
    adjustVibrantView();
    Resized();
    // The background tile is made ready again for the new size.
    layers->CGBGPattern = {};
    return true;
}

int TarvoScrollingCanvas::contentOrigins(DoublePoint (&origins)[3])
{
    // Each check keeps the content rectangle within one period and tells whether a gap before its
    // edge must be filled by a copy one period earlier. When both axes wrap there is no diagonal copy.
    const bool horizontal = CheckWrapHoriz();
    const bool vertical = CheckWrapVert();
    int n = 0;
    origins[n++] = { mbounds.left(), mbounds.top() };
    if (horizontal)
        origins[n++] = { mbounds.left() - mbounds.width(), mbounds.top() };
    if (vertical)
        origins[n++] = { mbounds.left(), mbounds.top() - mbounds.height() };
    return n;
}

void TarvoScrollingCanvas::PaintCocoa(
    Graphics& g, const std::vector<Rect>& areas, double x, double y, bool mainPass)
{
    const DoublePoint origin { x, y };
    compositeView(g, areas, std::span(&origin, 1), mainPass, mainPass);
}

void TarvoScrollingCanvas::compositeView(Graphics& g,
    const std::vector<Rect>& areas,
    std::span<const DoublePoint> origins,
    bool clearAreas,
    bool buildPattern)
{
    CanvasLayerState& l = *layers;
    // Images made since the last paint become layers, once.
    for (LayerImage* field :
        { &l.mImage, &l.mBackdropImage, &l.mOverlayImage, &l.RenderOverlay, &l.RenderImage, &l.RenderDrag }) {
        if (auto* image = std::get_if<QImage>(field))
            *field = CanvasLayer { CGImageToCGLayer(std::move(*image)) };
    }
    if (buildPattern && l.CGBGPattern.isNull()) {
        // Tiled as a pixmap, the form QPainter repeats without converting each time.
        if (const auto* tile = std::get_if<QImage>(&l.mBackgroundPattern))
            l.CGBGPattern = QPixmap::fromImage(*tile);
    }

    const double viewW = g.Width(), viewH = g.Height();
    const double contentW = mbounds.width(), contentH = mbounds.height();
    const bool direct = isVectorMode()
        || !layerFits(std::trunc(ScrollingLayerSize().Width()), std::trunc(ScrollingLayerSize().Height()));
    const bool directOverlay = isVectorMode() || !layerFits(Width(), Height());
    const bool drawScrollers = !noDrawScrollers && BuiltInScrollers && !UseNativeScrollers();

    auto paintArea = [&](Graphics& into, const Rect& area, bool scrollers) {
        into.SaveState();
        into.ClipToRectangle(area.Left(), area.Top(), area.Width(), area.Height());
        // An opaque tile covers the area whole: clearing first would only write every pixel twice.
        if (clearAreas && (l.CGBGPattern.isNull() || l.CGBGPattern.hasAlphaChannel()))
            into.ClearRectangle(area.Left(), area.Top(), area.Width(), area.Height());

        if (!l.CGBGPattern.isNull() && l.plainBackground) {
            into.painter().fillRect(area.toQRectF(), *l.plainBackground);
        } else if (!l.CGBGPattern.isNull()) {
            // Tiles start at the view's top-left corner.
            const double tw = l.BGTileRect64.width(), th = l.BGTileRect64.height();
            const QPointF offset
                = tw > 0 && th > 0 ? QPointF(wrapped(area.Left(), tw), wrapped(area.Top(), th)) : QPointF();
            into.painter().drawTiledPixmap(area.toQRectF(), l.CGBGPattern, offset);
        }

        RelativeArea
            = DoubleRect(area.Left() - origins[0].x, area.Top() - origins[0].y, area.Width(), area.Height());
        if (const QImage* backdrop = layerOf(l.mBackdropImage)) {
            const QSizeF size = pointSize(*backdrop);
            const QRectF centred(QPointF((viewW - size.width()) / 2, (viewH - size.height()) / 2), size);
            drawImagePart(into.painter(), centred, *backdrop, area.toQRectF());
        }
        if (lZoom != 1)
            SetInterpolationQuality(into, Interpolation(), false);

        const DoubleRect areaRect(area);
        for (const DoublePoint& origin : origins) {
            const QRectF placement(origin.x, origin.y, contentW, contentH);
            if (const QImage* image = layerOf(l.mImage))
                drawImagePart(into.painter(), placement, *image, area.toQRectF());
            if (!direct) {
                if (const QImage* layer = layerOf(l.RenderImage); UseScrollingLayer && layer)
                    drawImagePart(into.painter(), placement, *layer, area.toQRectF());
                if (const QImage* layer = layerOf(l.RenderDrag); UseDragLayer && layer)
                    drawImagePart(into.painter(), placement, *layer, area.toQRectF());
                continue;
            }
            // The area in content units, and the content rectangle at this copy's place.
            RelativeArea = DoubleRect((area.Left() - origin.x) / lZoom, (area.Top() - origin.y) / lZoom,
                area.Width() / lZoom, area.Height() / lZoom);
            DoubleRect placed = mbounds.Clone();
            placed.left(origin.x);
            placed.top(origin.y);
            // Unclipped, the layers draw past the content rectangle when an area reaches it: an area
            // wholly past it (a thumb's strip beside narrow content) is theirs too, or it would show
            // otherwise than the same pixels painted with the rest.
            if (ClipScrollingLayerDrawing && !placed.Overlaps(areaRect))
                continue;
            const DoubleRect c
                = ClipScrollingLayerDrawing ? areaRect.Intersection(placed).Normalized() : areaRect;
            Graphics content = into.Clip(c.left(), c.top(), c.width(), c.height());
            content.AntiAliased(true);
            content.DrawingColor(Colors::Black);
            const double ox = std::ceil(c.left() - origin.x) / lZoom;
            const double oy = std::ceil(c.top() - origin.y) / lZoom;
            if (UseScrollingLayer)
                PaintScrollingLayer(content, RelativeArea, lZoom, ox, oy);
            if (UseDragLayer)
                PaintDragLayer(content, RelativeArea, lZoom, ox, oy);
        }
        SetInterpolationQuality(into, false, true);

        if (UseOverlayLayer) {
            if (directOverlay)
                PaintOverlayLayer(into, area, 1.0, 0, 0);
            else if (const QImage* layer = layerOf(l.RenderOverlay))
                drawImagePart(into.painter(), QRectF(QPointF(0, 0), pointSize(*layer)), *layer, area.toQRectF());
        }
        if (const QImage* overlay = layerOf(l.mOverlayImage)) {
            const QSizeF size = pointSize(*overlay);
            drawImagePart(
                into.painter(), QRectF(QPointF(0, viewH - size.height()), size), *overlay, area.toQRectF());
        }
        if (scrollers && drawScrollers && !PaintScrollers(into))
            doPaintScrollers(into, area);
        into.RestoreState();
    };

    std::vector<Rect> asked = areas;
    if (asked.empty())
        asked.emplace_back(0, 0, viewW, viewH);
    const std::optional<Rect> band = translucentBand();
    if (!band) {
        for (const Rect& area : asked)
            paintArea(g, area, true);
    } else {
        // The band is made once, whole, whatever part of it each area shows: its finish reads every pixel
        // of it. The areas paint around it.
        const QRect bandRect = band->toQRectF().toAlignedRect();
        const auto composeBand = [&]() -> QImage& {
            const QPaintDevice* device = g.painter().device();
            const double ratio = device ? device->devicePixelRatio() : 1.0;
            const QSize size(int(std::ceil(bandRect.width() * ratio)), int(std::ceil(bandRect.height() * ratio)));
            QImage& pixels = l.translucentBand;
            if (pixels.size() != size || pixels.format() != QImage::Format_ARGB32_Premultiplied)
                pixels = QImage(size, QImage::Format_ARGB32_Premultiplied);
            pixels.setDevicePixelRatio(ratio);
            pixels.fill(Qt::transparent);
            {
                QPainter painter(&pixels);
                painter.translate(-bandRect.left(), -bandRect.top());
                Graphics layers(painter, viewW, viewH);
                paintArea(layers, Rect(bandRect.left(), bandRect.top(), bandRect.width(), bandRect.height()), false);
            }
            finishTranslucentBand(pixels);
            return pixels;
        };
        const QImage* pixels = nullptr;
        for (const Rect& area : asked) {
            const QRect a = area.toQRectF().toAlignedRect();
            const QRect shown = a & bandRect;
            if (shown.isEmpty()) {
                paintArea(g, area, true);
                continue;
            }
            if (a.top() < shown.top())
                paintArea(g, Rect(a.left(), a.top(), a.width(), shown.top() - a.top()), true);
            if (a.bottom() > shown.bottom())
                paintArea(g, Rect(a.left(), shown.bottom() + 1, a.width(), a.bottom() - shown.bottom()), true);
            if (a.left() < shown.left())
                paintArea(g, Rect(a.left(), shown.top(), shown.left() - a.left(), shown.height()), true);
            if (a.right() > shown.right())
                paintArea(g, Rect(shown.right() + 1, shown.top(), a.right() - shown.right(), shown.height()), true);
            if (!pixels)
                pixels = &composeBand();
            g.SaveState();
            g.ClipToRectangle(shown.left(), shown.top(), shown.width(), shown.height());
            g.painter().drawImage(QPointF(bandRect.topLeft()), *pixels);
            if (drawScrollers && !PaintScrollers(g))
                doPaintScrollers(g, Rect(shown.left(), shown.top(), shown.width(), shown.height()));
            g.RestoreState();
        }
    }
    // Each area's state was put back; what follows the composite draws without interpolation, as the
    // overlay parts did.
    SetInterpolationQuality(g, false, true);
}
