// Backdrop, background pattern, overlay and scrolling images: four pictures that decorate or replace
// the drawn content, each prepared once for the paint when it is assigned (CanvasPaint.cpp composites
// them).
//
//   BackgroundPattern  a tile of the background colour with the picture drawn over it, repeated over
//                      the view; made only while the control is open
//   BackdropImage      behind the content, centred in the view; the getter answers the caching copy
//   ScrollingImage     the content itself: it sets the content size and scrolls and zooms with it
//   OverlayImage       in front of the content and the overlay layer, at the view's bottom-left
//
// The caching copy of a picture is the picture at its size in points (its pixels at its resolution),
// backed at the window's scale. A copy needs the window: assigning a picture to a control without one
// fails with a NilObjectException and changes nothing.
#include "CanvasLayerState.h"
#include "Graphics.h"
#include "TarvoScrollingCanvas.h"

#include <cmath>

namespace {
// A picture's size in whole points, at least one each way.
Size pointSizeOf(const Picture& picture)
{
    const double w = std::trunc(picture.Width() / (picture.HorizontalResolution() / 72));
    const double h = std::trunc(picture.Height() / (picture.VerticalResolution() / 72));
    return Size(std::max(1.0, w), std::max(1.0, h));
}

std::shared_ptr<Picture> cachingCopy(TarvoScrollingCanvas& canvas, const Picture& picture)
{
    const Size size = pointSizeOf(picture);
    auto copy = canvas.BitmapForCaching(int(size.Width()), int(size.Height()));
    copy->Graphics().DrawPicture(picture, 0, 0);
    return copy;
}
} // namespace

std::shared_ptr<Picture> TarvoScrollingCanvas::BackdropImage() const
{
    return layers->pBackgroundImage;
}

void TarvoScrollingCanvas::BackdropImage(std::shared_ptr<Picture> picture)
{
    // The getter answers the copy: given back, the copy is made again from the picture it came from,
    // so that a change of scale does not copy a copy.
    std::shared_ptr<Picture> source = picture;
    if (picture && picture == layers->pBackgroundImage && layers->backdropSource)
        source = layers->backdropSource;
    std::shared_ptr<Picture> copy = source ? cachingCopy(*this, *source) : nullptr;
    if (copy)
        layers->mBackdropImage = pictureToOSType(copy.get());
    else
        layers->mBackdropImage = {};
    Invalidate();
    layers->pBackgroundImage = std::move(copy);
    layers->backdropSource = std::move(source);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::BackgroundPattern() const
{
    return layers->pBackgroundPattern;
}

void TarvoScrollingCanvas::BackgroundPattern(std::shared_ptr<Picture> picture)
{
    if (!isOpen)
        return;
    const Size size = picture ? pointSizeOf(*picture) : Size(64, 64);
    const auto tile = BitmapForCaching(int(size.Width()), int(size.Height()));
    Graphics& g = tile->Graphics();
    g.DrawingColor(iBackgroundColor());
    g.FillRectangle(0, 0, g.Width(), g.Height());
    if (picture)
        g.DrawPicture(*picture, 0, 0, g.Width(), g.Height(), 0, 0, picture->Width(), picture->Height());

    const QImage image = pictureToOSType(tile.get());
    layers->mBackgroundPattern = image;
    layers->plainBackground.reset();
    if (const QColor colour = image.pixelColor(0, 0); !picture && colour.alpha() == 255)
        layers->plainBackground = colour;
    layers->BGTileRect64 = DoubleRect(0, 0, image.width() / (tile->HorizontalResolution() / 72),
        image.height() / (tile->VerticalResolution() / 72));
    // The paint makes the new tile ready.
    layers->CGBGPattern = {};
    Invalidate();
    layers->pBackgroundPattern = std::move(picture);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::OverlayImage() const
{
    return layers->pOverlayImage;
}

void TarvoScrollingCanvas::OverlayImage(std::shared_ptr<Picture> picture)
{
    const std::shared_ptr<Picture> copy = picture ? cachingCopy(*this, *picture) : nullptr;
    if (copy)
        layers->mOverlayImage = pictureToOSType(copy.get());
    else
        layers->mOverlayImage = {};
    Invalidate();
    layers->pOverlayImage = std::move(picture);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::ScrollingImage() const
{
    return layers->pImage;
}

void TarvoScrollingCanvas::ScrollingImage(std::shared_ptr<Picture> picture)
{
    const std::shared_ptr<Picture> copy = picture ? cachingCopy(*this, *picture) : nullptr;
    layers->mImage = {};
    if (copy) {
        layers->mImage = pictureToOSType(copy.get());
        // Without a picture the content keeps its size.
        ScrollingLayerSize(pointSizeOf(*picture));
    }
    Invalidate();
    layers->pImage = std::move(picture);
}
