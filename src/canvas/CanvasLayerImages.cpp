// Offscreen layer images and their redraw, and the picture helpers the layers, the picture properties
// and the grid's cached pictures use: pictures for caching at the backing scale, clipping a Graphics,
// and the interpolation policy.
//
// FIXME(canvas-layers): the cached modes are not built yet: the three region redraws draw nothing.
#include "CanvasLayerState.h"
#include "DesktopWindow.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "Picture.h"
#include "TarvoScrollingCanvas.h"

#include <cmath>

void TarvoScrollingCanvas::RedrawScrollingLayerCG(DoubleRect& area)
{
    Q_UNUSED(area);
}

void TarvoScrollingCanvas::RedrawStaticLayerCG(DoubleRect& area)
{
    Q_UNUSED(area);
}

void TarvoScrollingCanvas::RedrawDragLayerCG(DoubleRect& area)
{
    Q_UNUSED(area);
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
    if (!Window())
        throw NilObjectException(QStringLiteral("The control has no window"));
    const double s = BackingScale();
    const int w = int(std::trunc(width * s)), h = int(std::trunc(height * s));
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

bool TarvoScrollingCanvas::ShouldInterpolate(bool smooth, bool evenWhileMoving)
{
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
