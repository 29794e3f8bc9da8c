// The canvas's pictures: the cached images of its three layers, the work pictures of their redraw, the
// four picture properties with the images prepared from them, and the frame counters of the paint.
//
// A layer image is empty, an image made by a rebuild that waits for the next paint (a QImage), or a
// layer that the paint made from it and into which regions are redrawn in place (a CanvasLayer); which
// of the three it holds has effects (a waiting image makes region redraws do nothing), so the state is
// kept as such. Every image is at the canvas's backing scale: its device pixel ratio makes it measure
// in points, as the content and the view do. Layers stay QImages: a QPixmap made from an opaque image
// would drop its alpha channel, and later regions could no longer be transparent.
#pragma once

#include "Picture.h"
#include "TarvoGeometry.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <optional>
#include <variant>

// An image bound to the view by the paint, premultiplied for compositing.
struct CanvasLayer {
    QImage pixels;
};

struct CanvasLayerState {
    using LayerImage = std::variant<std::monostate, QImage, CanvasLayer>;

    // The most pixels one cached layer or snapshot may hold (256 MB of pixels): content beyond it is
    // drawn directly, and a snapshot is cut to it, rather than asking for gigabytes.
    static constexpr qint64 maxPixels = qint64(1) << 26;
    // The longest side of a cached layer, in pixels: Qt draws scaled images addressing their pixels in
    // 16.16 fixed point, so a longer layer would show pixels from elsewhere or crash. Content beyond it
    // is drawn directly too.
    static constexpr int maxSide = 32767;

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
    // The picture the backdrop's copy was made from: re-assigning the copy rebuilds from it, so that a
    // new backing scale does not blur the backdrop.
    std::shared_ptr<Picture> backdropSource;
    LayerImage ScrollingImageScaled;
    // The background tile made ready for the paint, which repeats it over each area; null until the
    // first main pass that finds a tile, and again after every change of the view's size.
    QPixmap CGBGPattern;
    // One tile's size in points (left and top stay 0).
    TarvoGeometry::DoubleRect BGTileRect64;
    // The colour of a tile that is one opaque colour (no picture drawn over it): filling with it paints
    // the same pixels as repeating the tile, at the cost of a plain fill.
    std::optional<QColor> plainBackground;
    // The translucent band's pixels, kept from frame to frame: composited anew into the same memory.
    QImage translucentBand;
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
        plainBackground.reset();
        mOverlayImage = {};
        CGBGPattern = {};
        translucentBand = {};
    }
};
