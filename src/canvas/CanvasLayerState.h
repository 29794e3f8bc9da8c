// The canvas's pictures: the cached images of its three layers, the work pictures of their redraw, the
// four picture properties with the images prepared from them, and the frame counters of the paint.
//
// A layer image is empty, an image made by a rebuild that waits for the next paint, or a layer that the
// paint made from it and into which regions are redrawn in place; which of the three it holds has
// effects (a waiting image makes region redraws do nothing), so the state is kept as such.
#pragma once

#include "Picture.h"
#include "TarvoGeometry.h"

#include <QImage>
#include <QPixmap>
#include <memory>
#include <variant>

struct CanvasLayerState {
    using LayerImage = std::variant<std::monostate, QImage, QPixmap>;

    // The cached scrolling, drag and overlay layers.
    LayerImage RenderImage;
    LayerImage RenderDrag;
    LayerImage RenderOverlay;
    // Work pictures of the region redraws and of scaled drawing.
    std::shared_ptr<Picture> BufferImage;
    std::shared_ptr<Picture> BufferImageAbsolute;
    std::shared_ptr<Picture> dragbufferimage;
    std::shared_ptr<Picture> ViewBuffer;
    std::shared_ptr<Picture> ZoomBuffer;
    // The images prepared from the picture properties, and the pictures as assigned (or copied).
    LayerImage mImage;
    LayerImage mOverlayImage;
    LayerImage mBackdropImage;
    LayerImage mBackgroundPattern;
    std::shared_ptr<Picture> pImage;
    std::shared_ptr<Picture> pOverlayImage;
    std::shared_ptr<Picture> pBackgroundImage;
    std::shared_ptr<Picture> pBackgroundPattern;
    LayerImage ScrollingImageScaled;
    // The background pattern tiled once over a view-sized layer, and one tile's rectangle.
    LayerImage CGBGPattern;
    TarvoGeometry::DoubleRect BGTileRect64;
    bool mInterpolation = false;
    bool mUseAlpha = true;
    // Motion state read when the interpolation quality is chosen.
    double XVelocity = 0;
    double YVelocity = 0;
    bool FailedRenderTime = false;
    // Paints counted in the current one-second window, and when that window began (microseconds).
    qint64 mFrameCount = 0;
    double FrameCountResetTime = 0;

    void releaseRenderImages()
    {
        RenderImage = {};
        RenderDrag = {};
        RenderOverlay = {};
    }
    // What closing releases: every prepared image; the pictures as assigned stay.
    void releasePreparedImages()
    {
        releaseRenderImages();
        mImage = {};
        mBackdropImage = {};
        mBackgroundPattern = {};
        mOverlayImage = {};
        CGBGPattern = {};
    }
};
