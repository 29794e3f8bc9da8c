/*
 * Checks what a paint puts on the canvas and what the paint handlers are told. The tests install
 * handlers that draw plain colours or note their arguments, paint the canvas into a picture, for
 * the whole view or for a list of areas, and then probe single pixels. Scroll and zoom, clipping,
 * wrapping, translucent parts and the order of the layers are covered this way. The remaining
 * tests look at side effects of a paint: noticing a new size, offering the scroll bars and
 * counting frames.
 */
#include "CanvasLayerState.h"
#include "PaintFixture.h"
#include "TarvoScrollerClass.h"
#include "TimerTVK.h"

using TarvoGeometry::DoubleRect;

namespace {
const Color grey = Color::RGB(128, 128, 128);
const Color yellow = Color::RGB(255, 255, 0);
const Color magenta = Color::RGB(255, 0, 255);
const Color cyan = Color::RGB(0, 255, 255);

// What one raise of a content layer's paint event was given.
struct LayerCall {
    // The area is in content units. In the scroll and zoom test, x and y equal its left and top,
    // so a handler can turn content positions into drawing positions by subtracting them and
    // multiplying by the scale.
    DoubleRect area;
    double scale, x, y;
};

using Paint = PaintedCanvas;
} // namespace

TEST_F(Paint, TheCompositeStacksEveryPartInItsOrder)
{
    // A grey background tile; a 100 x 100 blue backdrop centred in the 200 x 150 view (50..150,
    // 25..125); a 120 x 120 scrolling image whose left half is yellow; the scrolling layer red over
    // content (30..90, 0..50) and the drag layer green over (80..110, 0..50); the overlay layer magenta
    // down the left edge (0..20); a 30 x 30 cyan overlay image; white scroll bars along the bottom.
    c.BackgroundColor(grey);
    c.BackdropImage(solidPicture(100, 100, blue));
    auto image = std::make_shared<Picture>(120, 120);
    image->Graphics().DrawingColor(yellow);
    image->Graphics().FillRectangle(0, 0, 60, 120);
    c.ScrollingImage(image);
    c.UseDragLayer = true;
    c.UseOverlayLayer = true;
    c.PaintScrollingLayer = [](Graphics& g, const DoubleRect&, double scale, double x, double y) {
        g.DrawingColor(red);
        fillContent(g, scale, x, y, 30, 0, 60, 50);
        return true;
    };
    c.PaintDragLayer = [](Graphics& g, const DoubleRect&, double scale, double x, double y) {
        g.DrawingColor(green);
        fillContent(g, scale, x, y, 80, 0, 30, 50);
        return true;
    };
    c.PaintOverlayLayer = [](Graphics& g, const Rect&, double, double, double) {
        g.DrawingColor(magenta);
        g.FillRectangle(0, 0, 20, 150);
        return true;
    };
    c.OverlayImage(solidPicture(30, 30, cyan));
    c.PaintScrollers = [](Graphics& g) {
        g.DrawingColor(white);
        g.FillRectangle(0, 140, 200, 10);
        return true;
    };

    const auto p = paint();
    // Most points lie where the named part covers another one. At x 85, for example, red (30..90)
    // and green (80..110) overlap, so green there shows that the drag layer was drawn later. The
    // first point lies outside all the coloured parts.
    const struct {
        int x, y;
        Color expected;
        const char* what;
    } probes[] = {
        { 170, 60, grey, "the background tile alone" },
        { 120, 30, blue, "the backdrop over the tile" },
        { 55, 100, yellow, "the scrolling image over the backdrop" },
        { 45, 30, red, "the scrolling layer over the image" },
        { 85, 30, green, "the drag layer over the scrolling layer" },
        { 10, 30, magenta, "the overlay layer over the content" },
        { 10, 130, cyan, "the overlay image over the overlay layer" },
        { 10, 145, white, "the scroll bars over everything" },
    };
    for (const auto& probe : probes)
        EXPECT_TRUE(shows(*p, probe.x, probe.y, probe.expected))
            << probe.what << ": " << colorAt(*p, probe.x, probe.y).toStdString();
}

TEST_F(Paint, ContentLayersAreGivenContentCoordinatesAfterScrollAndZoom)
{
    c.lZoom = 2;
    c.ScrollingLayerSize(Size(1000, 1000));
    c.ScrollPositionX(100);
    c.ScrollPositionY(60);
    // The bounds are in view pixels, so the scroll position of 100 stays 100 here and is not
    // multiplied by the zoom.
    ASSERT_EQ(c.mbounds.left(), -100);
    ASSERT_EQ(c.mbounds.top(), -60);
    c.UseDragLayer = true;
    c.UseOverlayLayer = true;
    std::vector<LayerCall> scrolling, drag;
    std::vector<Rect> overlay;
    c.PaintScrollingLayer = [&](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
        scrolling.push_back({ area, scale, x, y });
        // A 2 x 2 unit red square at content (70, 40): view (40, 20) .. (44, 24).
        g.DrawingColor(red);
        fillContent(g, scale, x, y, 70, 40, 2, 2);
        // The red square is still expected in the picture below, so returning false does not throw
        // away what the handler drew.
        return false;
    };
    c.PaintDragLayer = [&](Graphics&, const DoubleRect& area, double scale, double x, double y) {
        drag.push_back({ area, scale, x, y });
        return false;
    };
    c.PaintOverlayLayer = [&](Graphics&, const Rect& area, double scale, double x, double y) {
        // Neither scroll nor zoom reaches the overlay layer: it keeps scale 1 and origin 0
        // although the canvas is scrolled and at zoom 2.
        EXPECT_EQ(scale, 1);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        overlay.push_back(area);
        return false;
    };

    const auto p = paint({ Rect(20, 10, 40, 30) });
    ASSERT_EQ(scrolling.size(), 1u);
    const LayerCall& call = scrolling[0];
    // View pixels plus scroll offset, divided by the zoom: (20 + 100) / 2 = 60 and (10 + 60) / 2 =
    // 35, with a size of 40 / 2 = 20 by 30 / 2 = 15.
    EXPECT_EQ(call.area, DoubleRect(60, 35, 20, 15)) << "the area in content units";
    EXPECT_EQ(call.scale, 2);
    EXPECT_EQ(call.x, 60);
    EXPECT_EQ(call.y, 35);
    ASSERT_EQ(drag.size(), 1u) << "the drag layer draws over the scrolling layer with the same arguments";
    EXPECT_EQ(drag[0].area, call.area);
    EXPECT_EQ(drag[0].x, call.x);
    EXPECT_EQ(overlay, std::vector<Rect> { Rect(20, 10, 40, 30) }) << "the overlay layer is in view pixels";

    EXPECT_TRUE(shows(*p, 40, 20, red)) << colorAt(*p, 40, 20).toStdString();
    // The square starts at 70 * 2 - 100 = 40 across and 40 * 2 - 60 = 20 down and is 4 pixels wide
    // and high, so (43, 23) is its last pixel and (44, 24) is already outside.
    EXPECT_TRUE(shows(*p, 43, 23, red));
    EXPECT_EQ(alphaAt(*p, 44, 24), 0);
    EXPECT_EQ(alphaAt(*p, 39, 19), 0);
}

TEST_F(Paint, DrawingStaysInsideTheAreasAskedFor)
{
    std::vector<DoubleRect> areas;
    c.PaintScrollingLayer = [&](Graphics& g, const DoubleRect& area, double, double, double) {
        areas.push_back(area);
        // Far beyond the area.
        g.DrawingColor(red);
        g.FillRectangle(-500, -500, 2000, 2000);
        return true;
    };
    const auto p = paint({ Rect(10, 10, 20, 20), Rect(100, 50, 30, 10) });
    // The handler is raised once for each area, in the order given, and not once for a rectangle
    // around both.
    EXPECT_EQ(areas, (std::vector<DoubleRect> { DoubleRect(10, 10, 20, 20), DoubleRect(100, 50, 30, 10) }));
    EXPECT_TRUE(shows(*p, 10, 10, red));
    // The last pixel of the second area: 100 + 30 - 1 across and 50 + 10 - 1 down.
    EXPECT_TRUE(shows(*p, 129, 59, red));
    // Each point lies just outside one of the areas; (30, 30), for instance, is one past the
    // corner of the first, which ends at 29.
    for (const auto& [x, y] : { std::pair(9, 10), std::pair(30, 30), std::pair(130, 55), std::pair(99, 50) })
        EXPECT_EQ(alphaAt(*p, x, y), 0) << x << "," << y;
}

TEST_F(Paint, ContentIsLimitedToTheContentRectangleUnlessAskedOtherwise)
{
    // 60 x 40 content at the top-left of the view.
    c.ScrollingLayerSize(Size(60, 40));
    // Fills far more than the 60 x 40 content, so where the red ends is decided by the clip and
    // not by the handler.
    const auto fill = [](Graphics& g, const DoubleRect&, double, double, double) {
        g.DrawingColor(red);
        g.FillRectangle(0, 0, 500, 500);
        return true;
    };
    c.PaintScrollingLayer = fill;
    auto p = paint();
    EXPECT_TRUE(shows(*p, 59, 39, red));
    // The clip is the intersection as the geometry computes it: one unit past the content's edge.
    EXPECT_TRUE(shows(*p, 60, 40, red));
    EXPECT_EQ(alphaAt(*p, 61, 41), 0);
    EXPECT_EQ(alphaAt(*p, 150, 100), 0);

    c.ClipScrollingLayerDrawing = false;
    p = paint();
    EXPECT_TRUE(shows(*p, 150, 100, red));
    // Unclipped, an area wholly past the content shows what the whole view's paint put there.
    p = paint({ Rect(145, 95, 10, 10) });
    EXPECT_TRUE(shows(*p, 150, 100, red));

    // An area away from the content raises no content event, but the overlay layer's.
    c.ClipScrollingLayerDrawing = true;
    c.UseOverlayLayer = true;
    int content = 0, overlay = 0;
    // The comparison counts the raise and returns true in one expression.
    c.PaintScrollingLayer
        = [&](Graphics&, const DoubleRect&, double, double, double) { return ++content > 0; };
    c.PaintOverlayLayer = [&](Graphics&, const Rect&, double, double, double) { return ++overlay > 0; };
    // The area starts at 100, well past the content's right and bottom edges even with the extra
    // unit of the clip.
    paint({ Rect(100, 100, 10, 10) });
    EXPECT_EQ(content, 0);
    EXPECT_EQ(overlay, 1);
}

TEST_F(Paint, TranslucentPartsAreBlendedOncePerFrameWhateverTheAreas)
{
    // A half-transparent overlay image over the whole view, and a half-transparent scroll bar strip.
    c.OverlayImage(solidPicture(200, 150, Color::RGB(255, 255, 255, 128)));
    c.PaintScrollers = [](Graphics& g) {
        g.DrawingColor(Color::RGB(0, 0, 0, 128));
        g.FillRectangle(190, 0, 10, 150);
        return true;
    };
    // The four areas cover the view without overlapping, so any difference from the single paint
    // would come from a part being blended more than once.
    const std::vector<Rect> quarters
        = { Rect(0, 0, 100, 75), Rect(100, 0, 100, 75), Rect(0, 75, 100, 75), Rect(100, 75, 100, 75) };
    const auto whole = paint();
    const auto pieces = paint(quarters);
    for (const auto& [x, y] :
        { std::pair(50, 40), std::pair(150, 100), std::pair(195, 10), std::pair(195, 140) }) {
        EXPECT_EQ(colorAt(*pieces, x, y), colorAt(*whole, x, y)) << x << "," << y;
        // One half-transparent layer gives an alpha of about 127. Under the bar strip, from x 190
        // on, a second one covers half of what was left, adding about 64. A repeated blend of the
        // overlay would lift the other points to about 191 too; the tolerance of 3 allows for
        // rounding.
        EXPECT_NEAR(alphaAt(*pieces, x, y), 127 + (x >= 190 ? 64 : 0), 3) << x << "," << y;
    }
}

TEST_F(Paint, WrappedContentIsDrawnAgainLeftOfItsEdgeOnlyOnce)
{
    c.UseOverlayLayer = true;
    c.WrapAroundMode = TarvoScrollingCanvas::WrapAroundModes::HorizontalWrap;
    c.ScrollingLayerSize(Size(300, 150));
    // The content's left edge 50 pixels into the view: a copy fills the gap before it.
    c.mbounds.left(50);
    std::vector<double> origins;
    c.PaintScrollingLayer = [&](Graphics& g, const DoubleRect&, double scale, double x, double y) {
        origins.push_back(x);
        g.DrawingColor(red);
        // The copy starts at 50 - 300 = -250, so units 290 to 300 land on 40 to 50 in the view. In
        // the content itself they fall at 340 to 350, past the view's width of 200, so red in the
        // picture can come from the copy alone.
        fillContent(g, scale, x, y, 290, 0, 10, 150); // the content's last 10 units
        return true;
    };
    c.PaintOverlayLayer = [](Graphics& g, const Rect&, double, double, double) {
        // Half transparent on purpose: a second drawing would raise the alpha well above 127,
        // while an opaque colour would hide it.
        g.DrawingColor(Color::RGB(0, 0, 255, 128));
        g.FillRectangle(0, 0, 200, 10);
        return true;
    };
    const auto p = paint();
    EXPECT_EQ(origins.size(), 2u);
    EXPECT_TRUE(shows(*p, 45, 50, red)) << "the copy's last units end at the content's left edge";
    EXPECT_EQ(alphaAt(*p, 55, 50), 0);
    EXPECT_NEAR(alphaAt(*p, 100, 5), 127, 3) << "the overlay is not drawn twice";
}

TEST_F(Paint, AResizeIsNoticedByThePaintAndArmsThePostResizeStep)
{
    EventLog events(c);
    paint();
    EXPECT_TRUE(events.only("Resiz").isEmpty());
    EXPECT_EQ(c.PostResizeTimer->Mode(), 0);

    auto wider = std::make_shared<Picture>(240, 150);
    // The paint is called directly with a wider picture, and the canvas takes its size from that
    // Graphics, so no widget has to be resized.
    c.Event_Paint(wider->Graphics(), { Rect(0, 0, 240, 150) });
    EXPECT_EQ(events.only("Resiz"), (QStringList { "Resizing", "Resized" }));
    EXPECT_EQ(c.lastWidth, 240);
    EXPECT_EQ(c.PostResizeTimer->Mode(), 1);

    // A Graphics of no width records nothing.
    events.log.clear();
    auto narrow = std::make_shared<Picture>(1, 150);
    // At a scale of 2, the picture's single pixel is half a unit wide, less than one whole unit.
    narrow->Graphics().ScaleX(2);
    c.Event_Paint(narrow->Graphics(), { Rect(0, 0, 1, 150) });
    EXPECT_EQ(c.lastWidth, 240);
    EXPECT_TRUE(events.log.isEmpty());
}

TEST_F(Paint, ScrollBarsAreOfferedToTheHostOnlyWhenTheCanvasDrawsItsOwn)
{
    int offered = 0;
    c.PaintScrollers = [&](Graphics&) {
        ++offered;
        return true;
    };
    paint({ Rect(0, 0, 10, 10), Rect(20, 20, 10, 10) });
    EXPECT_EQ(offered, 2) << "once per area";
    c.BuiltInScrollers = false;
    paint();
    EXPECT_EQ(offered, 2);
    // Switched back on, so that noDrawScrollers is the one reason left for not offering the bars.
    c.BuiltInScrollers = true;
    c.noDrawScrollers = true;
    paint();
    EXPECT_EQ(offered, 2);
}

TEST_F(Paint, FramesAreCounted)
{
    for (int i = 0; i < 3; ++i)
        paint();
    // Just over a second, so the next paint falls after the counting interval, and FPS then covers
    // at least the three frames painted before it.
    w.clock.advance(1001);
    paint();
    EXPECT_GE(c.FPS, 3);
    EXPECT_GE(c.LastFrameDuration, 0);
}
