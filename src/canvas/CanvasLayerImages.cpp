// Offscreen layer images and their redraw, and the picture helpers the layers, the picture properties
// and the grid's cached pictures use: pictures for caching at the backing scale, the image of a
// picture and its layer, clipping and clearing a Graphics, and the interpolation policy.
//
// Reads and writes the cached layers and work pictures of CanvasLayerState; reads the content size,
// the control's size, mbounds, the backing scale and the Use*Layer settings.
//
// Only the cached rendering modes keep layer images; the default, Direct, draws every layer in the
// paint and never comes here except to drop the scrolling layer. Each layer goes from none to an image
// (a rebuild that painted everything), to a layer (the next paint binds it), and back. Layers are made
// at the backing scale and their size test is made in pixels, so a scale other than 1 neither
// rebuilds them for every region nor draws them scaled. A layer larger than CanvasLayerState::maxPixels,
// or longer than CanvasLayerState::maxSide, is not kept: the paint draws that layer directly instead.
#include "CanvasLayerState.h"
#include "Convert.h"
#include "DesktopWindow.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "Picture.h"
#include "TarvoScrollingCanvas.h"

#include <QPainter>
#include <cmath>

namespace {
using LayerImage = CanvasLayerState::LayerImage;

// The pixel size of a picture of that many points at the scale, as Picture::atScale makes it.
QSize pixelSize(double width, double height, double scale)
{
    return QSize(truncateToInt(width * scale), truncateToInt(height * scale));
}

// The bound layer to redraw regions into, or null when the layer must be rebuilt first: it is absent,
// or its pixels are not those of w x h points at the scale (the content, the view or the scale changed).
CanvasLayer* layerToRedraw(LayerImage& image, double w, double h, double scale)
{
    CanvasLayer* layer = std::get_if<CanvasLayer>(&image);
    return layer && layer->pixels.size() == pixelSize(w, h, scale) ? layer : nullptr;
}

// Makes the whole layer anew: a picture of w x h points that `draw` paints, waiting for the next paint.
template <class Draw>
void rebuildLayer(
    TarvoScrollingCanvas& canvas, LayerImage& image, double w, double h, double scale, const Draw& draw)
{
    image = {};
    const auto picture = Picture::atScale(w, h, scale);
    draw(picture->Graphics());
    image = canvas.pictureToOSType(picture.get());
}

// The cleared work picture of a region: made anew unless it has the region's pixels at the scale.
Graphics& regionBuffer(std::shared_ptr<Picture>& buffer, const Rect& cover, double scale)
{
    const QSize pixels = pixelSize(cover.Width(), cover.Height(), scale);
    if (!buffer || buffer->Width() != pixels.width() || buffer->Height() != pixels.height()
        || buffer->HorizontalResolution() != 72 * scale)
        buffer = Picture::atScale(cover.Width(), cover.Height(), scale);
    Graphics& g = buffer->Graphics();
    g.ClearRectangle(0, 0, cover.Width(), cover.Height());
    return g;
}

// Replaces the pixels of a layer under the rectangle (points) by a work picture.
void copyIntoLayer(CanvasLayer& layer, const QRectF& target, const Picture& buffer)
{
    QPainter p(&layer.pixels);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target, buffer.image());
}
} // namespace

bool TarvoScrollingCanvas::layerFits(double width, double height)
{
    const QSize pixels = pixelSize(width, height, BackingScale());
    return pixels.width() >= 1 && pixels.height() >= 1 && pixels.width() <= CanvasLayerState::maxSide
        && pixels.height() <= CanvasLayerState::maxSide
        && qint64(pixels.width()) * pixels.height() <= CanvasLayerState::maxPixels;
}

void TarvoScrollingCanvas::RedrawScrollingLayerCG(DoubleRect& area)
{
    const Size content = ScrollingLayerSize();
    const double w = std::trunc(content.Width()), h = std::trunc(content.Height());
    LayerImage& image = layers->RenderImage;
    if (isVectorMode() || !layerFits(w, h)) {
        image = {};
        return;
    }
    const Rect cover = area.Operator_Convert();
    if (area.width() < 1 || area.height() < 1)
        return;
    // A rebuild waiting for the paint already holds everything.
    if (std::holds_alternative<QImage>(image))
        return;
    const double s = BackingScale();
    CanvasLayer* layer = layerToRedraw(image, w, h, s);
    if (!layer) {
        rebuildLayer(*this, image, w, h, s, [&](Graphics& g) {
            if (PaintScrollingLayer.isImplemented())
                PaintScrollingLayer(
                    g, DoubleRect(0, 0, std::ceil(content.Width()), std::ceil(content.Height())), 1, 0, 0);
        });
        return;
    }
    Graphics& g = regionBuffer(layers->BufferImage, cover, s);
    // Unhandled, the layer keeps what it had there.
    if (PaintScrollingLayer(g, area, 1, cover.Left(), cover.Top()))
        copyIntoLayer(*layer, cover.toQRectF(), *layers->BufferImage);
}

void TarvoScrollingCanvas::RedrawStaticLayerCG(DoubleRect& area)
{
    const int w = Width(), h = Height();
    if (w < 1 || h < 1)
        return;
    LayerImage& image = layers->RenderOverlay;
    if (!UseOverlayLayer || !layerFits(w, h)) {
        image = {};
        return;
    }
    const Rect cover = area.Operator_Convert();
    if (std::holds_alternative<QImage>(image))
        return;
    const double s = BackingScale();
    CanvasLayer* layer = layerToRedraw(image, w, h, s);
    if (!layer) {
        rebuildLayer(*this, image, w, h, s, [&](Graphics& g) {
            if (PaintOverlayLayer.isImplemented())
                PaintOverlayLayer(g, Rect(0, 0, w, h), 1, 0, 0);
        });
        return;
    }
    Graphics& g = regionBuffer(layers->BufferImageAbsolute, cover, s);
    if (PaintOverlayLayer.isImplemented())
        PaintOverlayLayer(g, cover, 1, area.left(), area.top());
    // The overlay's region is replaced whatever the handler answered, by transparency without one.
    copyIntoLayer(*layer, cover.toQRectF(), *layers->BufferImageAbsolute);
}

void TarvoScrollingCanvas::RedrawDragLayerCG(DoubleRect& area)
{
    const Size content = ScrollingLayerSize();
    const double w = std::trunc(content.Width()), h = std::trunc(content.Height());
    LayerImage& image = layers->RenderDrag;
    if (!UseDragLayer || !layerFits(w, h)) {
        image = {};
        return;
    }
    const Rect cover = area.Operator_Convert();
    if (std::holds_alternative<QImage>(image))
        return;
    const DoubleRect shown = DoubleRect(0, 0, Width(), Height()).Intersection(mbounds);
    if (cover.Width() < 1 || cover.Height() < 1 || shown.width() < 1 || shown.height() < 1)
        return;
    const double s = BackingScale();
    CanvasLayer* layer = layerToRedraw(image, w, h, s);
    if (!layer) {
        // Only the dirty area is asked for: the drag layer starts empty.
        rebuildLayer(*this, image, w, h, s, [&](Graphics& g) {
            if (PaintDragLayer.isImplemented())
                PaintDragLayer(g, DoubleRect(cover), 1, 0, 0);
        });
        return;
    }

    // The drag buffer only grows.
    std::shared_ptr<Picture>& buffer = layers->dragbufferimage;
    const QSize needed = pixelSize(cover.Width(), cover.Height(), s);
    if (!buffer || needed.width() > buffer->Width() || needed.height() > buffer->Height()
        || buffer->HorizontalResolution() != 72 * s)
        buffer = Picture::atScale(cover.Width(), cover.Height(), s);
    Graphics& g = buffer->Graphics();
    g.ClearRectangle(0, 0, g.Width(), g.Height());
    // Unhandled, the drag layer is gone until a later redraw rebuilds it.
    if (!PaintDragLayer(g, DoubleRect(cover), 1, cover.Left(), cover.Top())) {
        image = {};
        return;
    }
    copyIntoLayer(*layer, QRectF(cover.Left(), cover.Top(), g.Width(), g.Height()), *buffer);
}

QImage TarvoScrollingCanvas::pictureToOSType(const Picture* picture)
{
    if (geometryState.mBackingScale == 0)
        geometryState.mBackingScale = 1;
    if (!picture) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::transparent);
        return pixel;
    }
    // Shares the picture's pixels; later drawing on the picture leaves this image as it is.
    if (picture->HasAlphaChannel())
        return picture->image();
    return picture->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TarvoScrollingCanvas::CGImageToCGLayer(QImage image)
{
    if (image.isNull() || image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::BitmapForCaching(int width, int height)
{
    try {
        if (DesktopWindow* window = Window())
            return window->BitmapForCaching(width, height);
    } catch (const RuntimeException&) {
    }
    return BitmapForCaching(width, height, 0);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::BitmapForCaching(int width, int height, int depth)
{
    // Any Qt window will do; a control that is no window's child is one only once shown.
    if (!Window() && !parentWidget() && !isVisible())
        throw NilObjectException(QStringLiteral("The control has no window"));
    const double s = BackingScale();
    const int w = truncateToInt(width * s), h = truncateToInt(height * s);
    auto picture = depth == 0 ? std::make_shared<Picture>(w, h) : std::make_shared<Picture>(w, h, depth);
    // Drawn into in points.
    picture->HorizontalResolution(std::trunc(picture->HorizontalResolution() * s));
    picture->VerticalResolution(std::trunc(picture->VerticalResolution() * s));
    return picture;
}

void TarvoScrollingCanvas::ClipGraphics(Graphics& g, int x, int y, int dx, int dy, int w, int h, bool clip)
{
    if (!clip) {
        g.RestoreState();
        return;
    }
    const int left = std::max(x, 0), top = std::max(y, 0);
    const double width = std::min<double>(w - (left - x), std::trunc(g.Width() - left));
    const double height = std::min<double>(h - (top - y), std::trunc(g.Height() - top));
    g.SaveState();
    g.ClipToRectangle(left + dx, top + dy, width, height);
}

void TarvoScrollingCanvas::mClearRect(Graphics& g, double x, double y, double w, double h)
{
    g.ClearRectangle(x, y, w, h);
}

void TarvoScrollingCanvas::OSDrawPicture(Graphics& g,
    const Picture* picture,
    double x,
    double y,
    double w,
    double h,
    double sx,
    double sy,
    double sw,
    double sh,
    bool highQuality)
{
    if (!picture || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    g.smoothScaling(highQuality);
    g.DrawPicture(*picture, x, y, w, h, sx, sy, sw, sh);
}

void TarvoScrollingCanvas::WinPatternFillDD(Graphics& g, const Picture* picture, int x, int y, int w, int h)
{
    Q_UNUSED(g);
    Q_UNUSED(picture);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(w);
    Q_UNUSED(h);
}

bool TarvoScrollingCanvas::ShouldInterpolate(bool smooth, bool evenWhileMoving)
{
    // Nothing here lowers the quality while the view moves.
    Q_UNUSED(evenWhileMoving);
    return smooth;
}

void TarvoScrollingCanvas::SetInterpolationQuality(Graphics& g, bool smooth, bool evenWhileMoving)
{
    g.smoothScaling(ShouldInterpolate(smooth, evenWhileMoving));
}

bool TarvoScrollingCanvas::Interpolation() const
{
    return layers->mInterpolation;
}

void TarvoScrollingCanvas::Interpolation(bool value)
{
    layers->mInterpolation = value;
}

bool TarvoScrollingCanvas::UseAlpha() const
{
    return layers->mUseAlpha;
}

void TarvoScrollingCanvas::UseAlpha(bool value)
{
    layers->mUseAlpha = value;
}
