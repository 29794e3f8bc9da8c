/*
 * Assigns pictures to the canvas's pattern, backdrop, scrolling and overlay layers, paints into a
 * picture and probes single pixels for colour or transparency. Sizes are in points, the pixels
 * divided by dpi / 72, so a picture at 144 dpi covers half its pixel count. The probes sit on the
 * first or last pixel of an area and just beside it, which makes a shift of one pixel show. The
 * later tests use a canvas whose cached bitmaps follow its backing scale, to check that a change
 * of scale goes back to the picture assigned and that tiles keep their size in points.
 */
#include "CanvasLayerState.h"
#include "Exceptions.h"
#include "PaintFixture.h"

using TarvoGeometry::DoubleRect;

namespace {
// A picture of w x h pixels whose columns, `column` pixels wide, alternate between two colours, at the
// given resolution.
std::shared_ptr<Picture> stripes(int w, int h, Color even, Color odd, double dpi = 72, int column = 1)
{
    auto p = std::make_shared<Picture>(w, h);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Integer division groups the columns: with column = 2, x = 0 and 1 take the even colour, 2
    // and 3 the odd one, and so on.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            image.setPixelColor(x, y, (x / column % 2 ? odd : even).toQColor());
    }
    p->Graphics().DrawPicture(Picture(image), 0, 0);
    // The resolution changes the size in points and not the pixels already drawn: 4 pixels at 144
    // dpi make 2 points.
    p->HorizontalResolution(dpi);
    p->VerticalResolution(dpi);
    return p;
}

using Images = PaintedCanvas;
} // namespace

TEST_F(Images, WithoutAPictureThePatternIsA64PointTileOfTheBackgroundColour)
{
    c.BackgroundColor(red);
    EXPECT_EQ(c.layers->BGTileRect64, DoubleRect(0, 0, 64, 64));
    auto p = paint();
    EXPECT_TRUE(shows(*p, 0, 0, red));
    EXPECT_TRUE(shows(*p, 150, 100, red));

    // A new background colour rebuilds the tile without the pattern being assigned again.
    c.BackgroundColor(blue);
    p = paint();
    EXPECT_TRUE(shows(*p, 150, 100, blue));

    // Each area asked for is filled, and nothing beside it.
    p = paint({ Rect(3, 0, 20, 10), Rect(50, 20, 9, 9) });
    // The areas end before their right and bottom edges: the first covers x 3 to 22 and y 0 to 9,
    // the second x 50 to 58 and y 20 to 28. The probes take the last pixels inside and the first
    // ones outside.
    EXPECT_TRUE(shows(*p, 22, 9, blue));
    EXPECT_TRUE(shows(*p, 50, 28, blue));
    EXPECT_EQ(alphaAt(*p, 2, 5), 0);
    EXPECT_EQ(alphaAt(*p, 23, 5), 0);
    EXPECT_EQ(alphaAt(*p, 50, 29), 0);
}

TEST_F(Images, APatternTileTakesThePicturesSizeInPointsAndRepeatsFromTheViewsCorner)
{
    struct Case {
        int pixels;
        double dpi;
        // Expected tile side: 10 pixels at 144 dpi make 5 points, while 1 pixel would make 0.5 and
        // comes out as 1.
        double points;
    } cases[] = { { 10, 144, 5 }, { 1, 144, 1 }, { 3, 72, 3 } };
    for (const Case& k : cases) {
        c.BackgroundPattern(solidPicture(k.pixels, k.pixels, red, k.dpi));
        EXPECT_EQ(c.layers->BGTileRect64, DoubleRect(0, 0, k.points, k.points))
            << k.pixels << " at " << k.dpi;
    }

    // Alternating columns: whichever area is painted, even view columns are red and odd ones blue.
    c.BackgroundPattern(stripes(2, 2, red, blue));
    const auto p = paint({ Rect(3, 0, 20, 10), Rect(50, 20, 9, 9) });
    // Column 3, the first of its area, must be blue. A tile laid from the area's own corner would
    // begin with red there. The row is chosen to lie in the same area as the column.
    for (int x : { 3, 4, 5, 51, 52 })
        EXPECT_TRUE(shows(*p, x, x > 40 ? 25 : 5, x % 2 ? blue : red)) << x;
    EXPECT_EQ(alphaAt(*p, 2, 5), 0) << "only the areas are painted";
}

TEST_F(Images, ThePatternWaitsForTheControlToOpen)
{
    // A window never shown, on the fixture's clock: its canvas stays closed.
    DesktopWindow window;
    auto* closed = new TarvoScrollingCanvas(&window);
    ASSERT_FALSE(closed->isOpen);
    closed->BackgroundPattern(solidPicture(4, 4, red));
    EXPECT_EQ(closed->BackgroundPattern(), nullptr);
}

TEST_F(Images, TheBackdropIsACopyInPointsWhileTheOtherPropertiesKeepThePictureGiven)
{
    const auto backdrop = solidPicture(200, 100, blue, 144);
    c.BackdropImage(backdrop);
    ASSERT_NE(c.BackdropImage(), nullptr);
    EXPECT_NE(c.BackdropImage(), backdrop);
    // 200 x 100 pixels at 144 dpi are 100 x 50 points.
    EXPECT_EQ(c.BackdropImage()->pointWidth(), 100);
    EXPECT_EQ(c.BackdropImage()->pointHeight(), 50);

    const auto overlay = solidPicture(10, 10, red);
    const auto scrolling = solidPicture(10, 10, red);
    const auto pattern = solidPicture(10, 10, red);
    c.OverlayImage(overlay);
    c.ScrollingImage(scrolling);
    c.BackgroundPattern(pattern);
    EXPECT_EQ(c.OverlayImage(), overlay);
    EXPECT_EQ(c.ScrollingImage(), scrolling);
    EXPECT_EQ(c.BackgroundPattern(), pattern);

    c.BackdropImage(nullptr);
    c.OverlayImage(nullptr);
    EXPECT_EQ(c.BackdropImage(), nullptr);
    // Clearing empties the stored layer value too, not just what the getter returns.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.layers->mBackdropImage));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.layers->mOverlayImage));
}

TEST_F(Images, TheScrollingImageIsTheContentAndMovesAndZoomsWithIt)
{
    // 300 x 200 points: red but for a blue square at (100, 100) .. (110, 110).
    auto picture = solidPicture(600, 400, red, 144);
    picture->Graphics().DrawingColor(blue);
    picture->Graphics().FillRectangle(100, 100, 10, 10);
    c.ScrollingImage(picture);
    EXPECT_EQ(c.ScrollingLayerSize(), Size(300, 200));
    c.ScrollPositionX(50);
    c.ScrollPositionY(40);
    // The square appears at its content position less the scroll position: x from 100 - 50 = 50 to
    // 60, y from 100 - 40 = 60 to 70.
    auto p = paint();
    EXPECT_TRUE(shows(*p, 55, 65, blue));
    EXPECT_TRUE(shows(*p, 45, 65, red));

    c.lZoom = 2;
    c.ScrollingLayerSize(c.ScrollingLayerSize());
    c.ScrollPositionX(100);
    c.ScrollPositionY(100);
    // At zoom 2 the square spans 200 to 220 in both directions, and the scroll of 100 brings it to
    // 100 to 120. Hence 119 is still blue and 121 is red.
    p = paint();
    EXPECT_TRUE(shows(*p, 105, 105, blue)) << colorAt(*p, 105, 105).toStdString();
    EXPECT_TRUE(shows(*p, 119, 119, blue));
    EXPECT_TRUE(shows(*p, 121, 105, red));

    c.ScrollingImage(nullptr);
    EXPECT_EQ(c.ScrollingLayerSize(), Size(300, 200)) << "without a picture the content keeps its size";
    EXPECT_EQ(alphaAt(*paint(), 105, 105), 0);
}

TEST_F(Images, TheBackdropIsCentredAndStaysWhileTheOverlayImageSitsBottomLeft)
{
    c.ScrollingLayerSize(Size(1000, 1000));
    c.BackdropImage(solidPicture(40, 30, blue));
    c.OverlayImage(solidPicture(30, 20, green));
    // Scrolling the content by 300 would move either picture out of place if it were tied to the
    // content. In the 200 x 150 view the backdrop starts at (200 - 40) / 2 = 80 and (150 - 30) / 2
    // = 60, and the overlay image at 150 - 20 = 130.
    c.ScrollPositionY(300);
    const auto p = paint();
    // The backdrop covers (80, 60) .. (120, 90); the overlay image (0, 130) .. (30, 150).
    EXPECT_TRUE(shows(*p, 80, 60, blue));
    EXPECT_TRUE(shows(*p, 119, 89, blue));
    EXPECT_EQ(alphaAt(*p, 79, 60), 0);
    EXPECT_EQ(alphaAt(*p, 120, 89), 0);
    EXPECT_TRUE(shows(*p, 0, 149, green));
    EXPECT_TRUE(shows(*p, 29, 130, green));
    EXPECT_EQ(alphaAt(*p, 30, 130), 0);
    EXPECT_EQ(alphaAt(*p, 0, 129), 0);
}

TEST(ImagesWithoutWindow, AssigningAPictureFailsAndChangesNothing)
{
    // Made without a parent window. The exception has to come before anything is stored, since the
    // getters must still return null afterwards.
    TarvoScrollingCanvas lone;
    const auto picture = solidPicture(10, 10, red);
    EXPECT_THROW(lone.BackdropImage(picture), NilObjectException);
    EXPECT_THROW(lone.OverlayImage(picture), NilObjectException);
    EXPECT_THROW(lone.ScrollingImage(picture), NilObjectException);
    EXPECT_EQ(lone.BackdropImage(), nullptr);
    EXPECT_EQ(lone.OverlayImage(), nullptr);
    EXPECT_EQ(lone.ScrollingImage(), nullptr);
}

namespace {
// A canvas that caches at its own backing scale, as on a window whose scale changes.
class ScaledCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    using TarvoScrollingCanvas::BitmapForCaching;
    std::shared_ptr<Picture> BitmapForCaching(int width, int height) override
    {
        return Picture::atScale(width, height, BackingScale());
    }
};

// A shown 100 x 100 window holding a ScaledCanvas.
struct ScaledWindow {
    ScaledWindow()
    {
        window.resize(100, 100);
        c = new ScaledCanvas(&window);
        c->setGeometry(0, 0, 100, 100);
        window.show();
        processEventsUntil([this] { return c->isOpen && c->lastWidth > 0; });
    }
    // Declared before the window, so the clock is there when the canvas is made and is destroyed
    // after it.
    FakeClock clock;
    DesktopWindow window;
    ScaledCanvas* c = nullptr;
};
} // namespace

TEST(ImagesAtAnotherScale, TheBackdropIsRebuiltFromThePictureItWasGivenNotFromItsCopy)
{
    ScaledWindow w;
    ScaledCanvas* c = w.c;
    ASSERT_TRUE(c->isOpen);

    // One point of two pixel columns, red and blue: at scale 1 the copy can only blend them.
    c->BackdropImage(stripes(2, 2, red, blue, 144));
    EXPECT_EQ(c->BackdropImage()->Width(), 1);
    c->BackingScale(2);
    // Fetched again, because the change of scale puts a new copy in place of the earlier one.
    const auto copy = c->BackdropImage();
    ASSERT_EQ(copy->Width(), 2);
    EXPECT_TRUE(shows(*copy, 0, 0, red)) << colorAt(*copy, 0, 0).toStdString();
    EXPECT_TRUE(shows(*copy, 1, 0, blue)) << colorAt(*copy, 1, 0).toStdString();
}

TEST(ImagesAtAnotherScale, ThePatternTilesInPointsAtTheBackingScale)
{
    ScaledWindow w;
    ScaledCanvas* c = w.c;
    ASSERT_GT(c->lastWidth, 0);
    c->BackingScale(2);
    // Columns one point wide, red and blue by turns: a 2 x 2 point tile of 4 x 4 pixels.
    c->BackgroundPattern(stripes(4, 4, red, blue, 144, 2));
    ASSERT_EQ(c->layers->BGTileRect64, DoubleRect(0, 0, 2, 2));

    // The target has 200 x 200 pixels for 100 x 100 points, while the areas are given in points.
    const auto view = Picture::atScale(100, 100, 2);
    c->Event_Paint(view->Graphics(), { Rect(3, 0, 20, 10), Rect(50, 50, 7, 7) });
    for (int x : { 3, 4, 5, 6, 51, 52 }) {
        const int y = x > 40 ? 52 : 5;
        // View column x covers the pixels 2x and 2x + 1, and both must have its colour. A tile
        // drawn at its pixel size would be 4 points wide with columns of 2 points, and column 5
        // would then be red.
        EXPECT_TRUE(shows(*view, 2 * x, 2 * y, x % 2 ? blue : red)) << x;
        EXPECT_TRUE(shows(*view, 2 * x + 1, 2 * y + 1, x % 2 ? blue : red)) << x;
    }
}
