// Backdrop, background pattern, overlay and scrolling images: four pictures that decorate or replace
// the drawn content, each prepared once for the paint when it is assigned.
//
// FIXME(canvas-images): only the pictures are stored; nothing is prepared or drawn from them yet, and
// ScrollingImage does not set the content size.
#include "CanvasLayerState.h"
#include "TarvoScrollingCanvas.h"

std::shared_ptr<Picture> TarvoScrollingCanvas::BackdropImage() const
{
    return layers->pBackgroundImage;
}

void TarvoScrollingCanvas::BackdropImage(std::shared_ptr<Picture> picture)
{
    layers->pBackgroundImage = std::move(picture);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::BackgroundPattern() const
{
    return layers->pBackgroundPattern;
}

void TarvoScrollingCanvas::BackgroundPattern(std::shared_ptr<Picture> picture)
{
    if (!isOpen)
        return;
    layers->pBackgroundPattern = std::move(picture);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::OverlayImage() const
{
    return layers->pOverlayImage;
}

void TarvoScrollingCanvas::OverlayImage(std::shared_ptr<Picture> picture)
{
    layers->pOverlayImage = std::move(picture);
}

std::shared_ptr<Picture> TarvoScrollingCanvas::ScrollingImage() const
{
    return layers->pImage;
}

void TarvoScrollingCanvas::ScrollingImage(std::shared_ptr<Picture> picture)
{
    layers->pImage = std::move(picture);
}
