/*
 * Checks how the canvas caches its scrolling, overlay and drag layers, by counting paint events
 * and reading pixels back. A redraw of a missing or outdated layer rebuilds it as an image, the
 * next paint turns that into a `CanvasLayer`, and later redraws then repaint just their region in
 * it. Tests therefore alternate redraw and paint, and that order matters. The fixture's handler
 * records what it was asked for and reads `fill` and `answer` at each call, so a test changes them
 * just before the redraw they should affect.
 */
#include "CanvasLayerState.h"
#include "PaintFixture.h"

using TarvoGeometry::DoubleRect;

namespace {
enum class Held { None, Image, Layer };

// Tells the stages of a cached layer apart: nothing held, an image waiting for a paint, or a layer
// that a paint has bound.
Held held(const CanvasLayerState::LayerImage& image)
{
    if (std::holds_alternative<QImage>(image))
        return Held::Image;
    if (std::holds_alternative<CanvasLayer>(image))
        return Held::Layer;
    return Held::None;
}

// What one raise of a layer's paint event was given.
struct Raised {
    DoubleRect area;
    double x, y;
    bool operator==(const Raised&) const = default;
};

// Comparing with a list of one checks the number of raises as well as their arguments.
std::vector<Raised> once(const DoubleRect& area, double x, double y)
{
    return { Raised { area, x, y } };
}

// A 200 x 150 canvas in the cached mode whose content is 300 x 200, with a scrolling layer that paints
// the colour `fill` over whatever it is asked for and answers `answer`.
struct Cached : PaintedCanvas {
    // The handler is in place before the mode changes, so the rebuild in the pass is drawn by it.
    // The raises of this setup are then dropped, and each test starts with a bound red layer and
    // an empty record.
    Cached()
    {
        c.ScrollingLayerSize(Size(300, 200));
        c.PaintScrollingLayer = [this](Graphics& g, const DoubleRect& area, double, double x, double y) {
            raised.push_back({ area, x, y });
            g.DrawingColor(fill);
            // The fill covers the whole graphics and not just `area`, so if a redraw reached
            // beyond its region, the pixels there would change colour.
            g.FillRectangle(0, 0, g.Width(), g.Height());
            return answer;
        };
        c.RenderingMode(TarvoScrollingCanvas::RenderingModes::Cached);
        w.pass(); // the rebuild
        paint(); // binds the layer
        raised.clear();
    }
    // The area is taken by value, so a test can pass a temporary and is unaffected if the call
    // alters it.
    void redraw(DoubleRect area) { c.RedrawScrollingLayerCG(area); }

    std::vector<Raised> raised;
    Color fill = red;
    bool answer = true;
};
} // namespace

TEST_F(Cached, TheFirstRedrawRebuildsTheWholeLayerAndLaterOnesRedrawTheirRegionInPlace)
{
    // With the held layer removed, a request for a 30 x 40 area must bring a rebuild of the full
    // 300 x 200 content.
    c.layers->RenderImage = {};
    redraw(DoubleRect(10.5, 20, 30, 40));
    EXPECT_EQ(raised, once(DoubleRect(0, 0, 300, 200), 0, 0));
    EXPECT_EQ(held(c.layers->RenderImage), Held::Image);
    redraw(DoubleRect(50, 50, 10, 10));
    EXPECT_EQ(raised.size(), 1u) << "the rebuild that waits for the paint already holds everything";

    paint();
    EXPECT_EQ(held(c.layers->RenderImage), Held::Layer);
    raised.clear();
    fill = blue;
    redraw(DoubleRect(10.5, 20, 30, 40));
    EXPECT_EQ(raised, once(DoubleRect(10.5, 20, 30, 40), 10, 20))
        << "the area itself, and its whole-pixel cover's corner as the origin";
    // The area runs from 10.5 to 40.5 across and 20 to 60 down, so its cover is columns 10 to 40
    // and rows 20 to 59. Columns 9 and 41 lie just outside.
    const auto p = paint();
    EXPECT_TRUE(shows(*p, 10, 20, blue));
    EXPECT_TRUE(shows(*p, 40, 59, blue));
    EXPECT_TRUE(shows(*p, 41, 20, red)) << "outside the region the layer keeps its pixels";
    EXPECT_TRUE(shows(*p, 9, 20, red));

    // An area narrower than one unit is skipped.
    raised.clear();
    redraw(DoubleRect(5, 5, 0.5, 10));
    EXPECT_TRUE(raised.empty());
}

TEST_F(Cached, AnUnhandledRegionKeepsTheLayersPixels)
{
    fill = blue;
    // The handler still paints blue but answers false, so what it drew is discarded and the red
    // from the setup stays.
    answer = false;
    redraw(DoubleRect(0, 0, 50, 50));
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(shows(*paint(), 10, 10, red));
}

TEST_F(Cached, TheLayerIsDrawnWhereTheContentIsAndMovesWithIt)
{
    c.ScrollPositionY(30);
    ASSERT_EQ(c.mbounds.top(), -30);
    fill = blue;
    redraw(DoubleRect(0, 50, 300, 10));
    // Scrolled by 30, content rows 50 to 59 appear at view rows 20 to 29. Row 25 is thus in the
    // new band, and row 35 shows content row 65, which was not redrawn.
    const auto p = paint();
    EXPECT_TRUE(shows(*p, 100, 25, blue)) << colorAt(*p, 100, 25).toStdString();
    EXPECT_TRUE(shows(*p, 100, 35, red));

    // Content lower than the view is drawn at its own top, where the pointer finds it.
    fill = red;
    c.ScrollingLayerSize(Size(300, 100));
    c.RenderingMode(TarvoScrollingCanvas::RenderingModes::Direct);
    c.RenderingMode(TarvoScrollingCanvas::RenderingModes::Cached);
    redraw(DoubleRect(0, 0, 300, 100));
    const auto low = paint();
    EXPECT_EQ(c.mbounds.top(), 0);
    EXPECT_TRUE(shows(*low, 100, 0, red));
    // The content is 100 high in a view of 150, so row 100 is the first below it and stays
    // transparent.
    EXPECT_EQ(alphaAt(*low, 100, 100), 0);
}

TEST_F(Cached, ANewContentSizeRebuildsTheWholeLayerAtTheNextRedraw)
{
    c.ScrollingLayerSize(Size(250.5, 180));
    redraw(DoubleRect(10, 10, 5, 5));
    // The two roundings differ: the event is told the width 250.5 rounded up to 251, while the
    // layer itself is 250 wide.
    EXPECT_EQ(raised, once(DoubleRect(0, 0, 251, 180), 0, 0));
    paint();
    EXPECT_EQ(std::get<CanvasLayer>(c.layers->RenderImage).pixels.width(), 250) << "truncated to whole units";
    raised.clear();
    redraw(DoubleRect(10, 10, 5, 5));
    EXPECT_EQ(raised, once(DoubleRect(10, 10, 5, 5), 10, 10));
}

TEST_F(Cached, LayersFollowTheBackingScaleWithoutRebuildingForEveryRegion)
{
    c.BackingScale(2);
    redraw(DoubleRect(0, 0, 10, 10));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].area, DoubleRect(0, 0, 300, 200)) << "a rebuild at the new scale";
    paint();
    // This refers into the held layer, so it is read here, before the next redraw can change or
    // replace what is held.
    const QImage& layer = std::get<CanvasLayer>(c.layers->RenderImage).pixels;
    EXPECT_EQ(layer.size(), QSize(600, 400));
    EXPECT_EQ(layer.devicePixelRatio(), 2);

    raised.clear();
    fill = blue;
    redraw(DoubleRect(20, 20, 10, 10));
    // The layer now matches the scale, so a region is enough again. Its area and origin stay in
    // content units although the layer has two pixels per unit.
    EXPECT_EQ(raised, once(DoubleRect(20, 20, 10, 10), 20, 20));
    const auto p = paint();
    EXPECT_TRUE(shows(*p, 25, 25, blue));
    EXPECT_TRUE(shows(*p, 31, 25, red));
}

TEST_F(Cached, ContentTooLargeToCacheIsDrawnDirectly)
{
    // At 400 million pixels the layer is not cached: the redraw neither holds nor raises anything,
    // and the paint below asks for the visible 200 x 150 alone.
    c.ScrollingLayerSize(Size(20000, 20000));
    redraw(DoubleRect(0, 0, 10, 10));
    EXPECT_EQ(held(c.layers->RenderImage), Held::None);
    EXPECT_TRUE(raised.empty());
    raised.clear();
    const auto p = paint();
    ASSERT_EQ(raised.size(), 1u) << "the paint raises the layer's event itself";
    EXPECT_EQ(raised[0].area, DoubleRect(0, 0, 200, 150));
    EXPECT_TRUE(shows(*p, 100, 100, red));
}

TEST_F(Cached, AScrollMovesTheLayerWithoutRedrawingIt)
{
    c.ScrollPositionY(30);
    c.ScrollPositionX(20);
    w.pass();
    EXPECT_TRUE(raised.empty()) << "nothing changed in the content";
    EXPECT_FALSE(c.redisplayed.empty()) << "the view shows the content at its new place";
    EXPECT_EQ(held(c.layers->RenderImage), Held::Layer);

    // What is invalidated afterwards is redrawn alone.
    c.invalidateScrolling(50, 50, 10, 10);
    w.pass();
    ASSERT_EQ(raised.size(), 1u);
    // Invalidating widens the request by 3 units each way, 10 to 13, and the pass redraws that
    // region and nothing else.
    EXPECT_EQ(raised[0].area, DoubleRect(50, 50, 13, 13));
}

TEST_F(Cached, TheOverlayRegionIsReplacedWhateverItsHandlerAnswers)
{
    c.UseOverlayLayer = true;
    int raisedOverlay = 0;
    c.PaintOverlayLayer = [&](Graphics& g, const Rect&, double, double, double) {
        ++raisedOverlay;
        // The first raise paints red and the second blue, so each pixel tells which redraw last
        // reached it. The handler answers false both times, which for this layer does not discard
        // the drawing.
        g.DrawingColor(raisedOverlay == 1 ? red : blue);
        g.FillRectangle(0, 0, g.Width(), g.Height());
        return false;
    };
    DoubleRect whole(0, 0, 200, 150);
    c.RedrawStaticLayerCG(whole);
    paint();
    DoubleRect region(10, 10, 20, 20);
    c.RedrawStaticLayerCG(region);
    auto p = paint();
    EXPECT_EQ(raisedOverlay, 2);
    EXPECT_TRUE(shows(*p, 15, 15, blue));
    EXPECT_TRUE(shows(*p, 5, 5, red));

    // Without a handler the region is cleared: the pixel at (15, 15), blue a moment ago, now shows
    // the red of the scrolling layer beneath.
    c.PaintOverlayLayer = nullptr;
    c.RedrawStaticLayerCG(region);
    p = paint();
    EXPECT_EQ(alphaAt(*p, 15, 15), 255) << "the scrolling layer shows through";
    EXPECT_TRUE(shows(*p, 15, 15, red));

    c.UseOverlayLayer = false;
    c.RedrawStaticLayerCG(region);
    EXPECT_EQ(held(c.layers->RenderOverlay), Held::None);
}

TEST_F(Cached, AnUnhandledDragRegionDropsTheDragLayer)
{
    c.UseDragLayer = true;
    std::vector<Raised> drags;
    bool dragAnswer = true;
    c.PaintDragLayer = [&](Graphics& g, const DoubleRect& area, double, double x, double y) {
        drags.push_back({ area, x, y });
        g.DrawingColor(blue);
        fillContent(g, 1, x, y, area.left(), area.top(), area.width(), area.height());
        return dragAnswer;
    };
    // From 0.5 to 1 across, the cover is one unit wide. This layer's event gets the cover as its
    // area, where the scrolling layer's gets the unrounded one, and a width under one unit is not
    // skipped.
    DoubleRect first(0.5, 0, 0.5, 10);
    c.RedrawDragLayerCG(first);
    EXPECT_EQ(drags, once(DoubleRect(0, 0, 1, 10), 0, 0))
        << "only the dirty area's cover, though the layer spans the content";
    paint();
    DoubleRect second(20, 20, 10, 10);
    c.RedrawDragLayerCG(second);
    EXPECT_EQ(drags.back(), once(DoubleRect(20, 20, 10, 10), 20, 20)[0]);
    EXPECT_EQ(held(c.layers->RenderDrag), Held::Layer);
    const auto p = paint();
    EXPECT_TRUE(shows(*p, 25, 25, blue));
    EXPECT_TRUE(shows(*p, 50, 50, red)) << "the drag layer is transparent where nothing was drawn";

    // A false answer drops the whole drag layer, whereas the scrolling layer keeps its earlier
    // pixels in that case.
    dragAnswer = false;
    c.RedrawDragLayerCG(second);
    EXPECT_EQ(held(c.layers->RenderDrag), Held::None);
}

TEST_F(PaintedCanvas, PicturesBecomeImagesWithAnAlphaChannel)
{
    // No picture gives a transparent image of one pixel rather than a null image.
    const QImage none = c.pictureToOSType(nullptr);
    EXPECT_EQ(none.size(), QSize(1, 1));
    EXPECT_EQ(none.pixelColor(0, 0).alpha(), 0);

    Picture opaque(30, 20, 32);
    const QImage image = c.pictureToOSType(&opaque);
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));

    EXPECT_TRUE(c.CGImageToCGLayer(QImage()).isNull());
    auto doubled = Picture::atScale(10, 10, 2);
    const QImage layer = c.CGImageToCGLayer(c.pictureToOSType(doubled.get()));
    EXPECT_EQ(layer.deviceIndependentSize(), QSizeF(10, 10)) << "a layer measures in points";
}

TEST_F(PaintedCanvas, ClipGraphicsKeepsDrawingInsideTheGraphicsAndPopsItsClip)
{
    Picture p(50, 50);
    Graphics& g = p.Graphics();
    g.DrawingColor(red);
    // The span starts at -5 and is 20 wide, so cutting the part left of 0 leaves 15. The offset of
    // 3 puts it at columns 3 to 17, and the height of 10 at rows 0 to 9.
    c.ClipGraphics(g, -5, 0, 3, 0, 20, 10, true);
    g.FillRectangle(0, 0, 50, 50);
    c.ClipGraphics(g, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(alphaAt(p, 2, 5), 0);
    EXPECT_TRUE(shows(p, 3, 5, red));
    EXPECT_TRUE(shows(p, 17, 9, red));
    EXPECT_EQ(alphaAt(p, 18, 5), 0) << "15 wide: the part left of 0 is cut";
    EXPECT_EQ(alphaAt(p, 5, 10), 0);
    g.FillRectangle(40, 40, 5, 5);
    EXPECT_TRUE(shows(p, 42, 42, red)) << "the clip is popped";
}

namespace {
// The colour of the band of content, 500 units wide, that holds the content point x.
Color bandColour(double x)
{
    const int band = int(x / 500);
    return Color::RGB(band * 37 % 256, band * 91 % 256, 128);
}
} // namespace

TEST(CanvasLayerImages, LayersTooWideForQtToAddressAreDrawnDirectly)
{
    struct Case {
        Size content;
        double zoom, backingScale;
        bool dragLayer;
        double scrollX;
    };
    const Case cases[] = {
        { { 40000, 100 }, 1.5, 1, false, 35000 * 1.5 + 100 }, // 40,000 pixels wide drawn scaled
        { { 16384, 100 }, 1, 2, false, 16100 }, // 32,768 pixels on a 2x screen
        { { 114965, 5 }, 40, 1, true, 100000 * 40 + 100 }, // drawn scaled, with the drag layer
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.content.Width());
        CanvasWindow w { 200, 150 };
        RecordingCanvas& c = *w.canvas;
        w.settle();
        // Content 100 high is lower than the view, and aligned to the start it lies at the top,
        // where row 2 is sampled.
        c.AlignmentTypeVertical = TarvoScrollingCanvas::AlignmentTypes::Start;
        c.UseScrollingLayer = true;
        c.UseDragLayer = k.dragLayer;
        c.BackgroundColor(Colors::Unset);
        c.PaintScrollingLayer = [](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
            // Each band that touches the area is painted, including the one at its right edge.
            // Filling in content units lets the same handler serve any scale and origin.
            for (int band = int(area.left() / 500); band <= int(area.right() / 500); ++band) {
                g.DrawingColor(bandColour(band * 500));
                fillContent(g, scale, x, y, band * 500, area.top(), 500, area.height());
            }
            return true;
        };
        // This handler accepts but draws nothing, so a drag layer takes part without changing the
        // expected colours.
        c.PaintDragLayer = [](Graphics&, const DoubleRect&, double, double, double) { return true; };
        c.BackingScale(k.backingScale);
        c.ScrollingLayerSize(k.content);
        c.RenderingMode(TarvoScrollingCanvas::RenderingModes::Cached);
        // The zoom is set before the scroll position because `scrollX` is in zoomed pixels, such
        // as 35000 * 1.5 + 100 = 52600.
        c.Zoom(k.zoom);
        c.ScrollPositionX(k.scrollX);
        w.pass();
        Picture view(200, 150);
        // The first paint can change what is held for a layer, so a second one follows and the
        // pixels are judged after both.
        c.Event_Paint(view.Graphics(), { Rect(0, 0, 200, 150) });
        c.Event_Paint(view.Graphics(), { Rect(0, 0, 200, 150) });
        for (int x : { 0, 100, 199 }) {
            // The pixel's centre is converted back to content units: at x 0 in the first case,
            // (0.5 + 52600) / 1.5 is about 35067, which is band 70.
            const double contentX = (x + 0.5 + c.ScrollPositionX()) / k.zoom;
            EXPECT_TRUE(shows(view, x, 2, bandColour(contentX)))
                << x << ": " << colorAt(view, x, 2).toStdString();
        }
    }
}
