#include "CanvasFixture.h"
#include "TimerTVK.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;

namespace {
// An open canvas whose 100 x 100 content lies wholly in view, with nothing queued or armed.
struct SmallContent : ::testing::Test {
    SmallContent()
    {
        w.show();
        c.ScrollingLayerSize(Size(100, 100));
        w.pass();
        c.InvalidRegions.clear();
        c.RefreshTimer->Mode(0);
    }
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
};
} // namespace

TEST_F(SmallContent, ScrollingRectanglesSnapOutwardAndClipToTheContent)
{
    struct Case {
        DoubleRect request;
        std::vector<DoubleRect> queued;
    } cases[] = {
        { { 10.5, 20.2, 5.1, 5.9 }, { { 10, 20, 9, 9 } } },
        { { 95, 95, 10, 10 }, { { 95, 95, 5, 5 } } },
        { { 150, 20, 10, 10 }, {} },
    };
    for (const Case& k : cases) {
        c.InvalidRegionsScrolling.clear();
        c.invalidateScrolling(k.request.left(), k.request.top(), k.request.width(), k.request.height());
        EXPECT_EQ(c.InvalidRegionsScrolling, k.queued) << k.request.left();
    }
    EXPECT_EQ(c.RefreshTimer->Mode(), 1);
    c.RefreshTimer->Mode(0);
    c.invalidateScrolling(150, 20, 10, 10);
    EXPECT_EQ(c.RefreshTimer->Mode(), 0) << "a rectangle outside the content arms nothing";
}

TEST_F(SmallContent, OverlappingRectanglesMergePerList)
{
    // Touching view rectangles become their bounding box.
    c.invalidateArea(DoubleRect(0, 0, 10, 10));
    c.invalidateArea(DoubleRect(10, 0, 10, 10));
    EXPECT_EQ(c.InvalidRegions, std::vector<DoubleRect> { DoubleRect(0, 0, 20, 10) });

    // A scrolling rectangle over two separate entries takes both in.
    c.invalidateScrolling(0, 0, 5, 5);
    c.invalidateScrolling(50, 50, 5, 5);
    ASSERT_EQ(c.InvalidRegionsScrolling.size(), 2u);
    c.invalidateScrolling(4, 4, 50, 50);
    EXPECT_EQ(c.InvalidRegionsScrolling, std::vector<DoubleRect> { DoubleRect(0, 0, 58, 58) });

    // An overlay rectangle over two entries widens only the first and adds nothing.
    c.invalidateStatic(0, 0, 10, 10);
    c.invalidateStatic(100, 0, 10, 10);
    c.invalidateStatic(5, 0, 100, 5);
    EXPECT_EQ(c.InvalidRegionsStatic,
        (std::vector<DoubleRect> { DoubleRect(0, 0, 105, 10), DoubleRect(100, 0, 10, 10) }));

    // A drag rectangle is clipped to the content, one unit past its clipped extent, even outside.
    c.invalidateDrag(90, 90, 20, 20);
    c.invalidateDrag(300, 300, 5, 5);
    EXPECT_EQ(c.InvalidRegionsDrag.front(), DoubleRect(90, 90, 11, 11));
    EXPECT_EQ(c.InvalidRegionsDrag.size(), 2u);
}

TEST_F(SmallContent, RefreshRectAndTheLayerFormsInDirectMode)
{
    c.RefreshRect(0, 0, 1, 1);
    EXPECT_EQ(c.InvalidRegions, std::vector<DoubleRect> { DoubleRect(0, 0, 400, 300) });
    c.InvalidRegions.clear();
    // Drawn directly, the drag and overlay forms go straight to the view list, the drag one zoomed and
    // placed at the content's origin.
    c.lZoom = 2;
    c.RefreshRectDragLayer(10, 10, 5, 5);
    c.RefreshRectStaticLayer(300, 250, 10, 10);
    EXPECT_EQ(c.InvalidRegions,
        (std::vector<DoubleRect> {
            DoubleRect(20 + c.mbounds.left(), 20 + c.mbounds.top(), 10, 10), DoubleRect(300, 250, 10, 10) }));
    EXPECT_TRUE(c.InvalidRegionsDrag.empty());
    EXPECT_TRUE(c.InvalidRegionsStatic.empty());
}

TEST(CanvasInvalidation, BeforeOpeningOnlyTheLayerListsQueue)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    c.Invalidate();
    c.invalidateArea(DoubleRect(0, 0, 10, 10));
    EXPECT_TRUE(c.InvalidRegions.empty());
    c.invalidateScrolling(10, 10, 5, 5);
    EXPECT_EQ(c.InvalidRegionsScrolling, std::vector<DoubleRect> { DoubleRect(10, 10, 8, 8) });
    // The first pass after opening flushes what was queued.
    w.show();
    w.pass();
    EXPECT_TRUE(c.InvalidRegionsScrolling.empty());
}

TEST(CanvasInvalidation, TheBackgroundColoursTransparencyMakesTheControlTransparent)
{
    CanvasWindow w;
    w.show();
    RecordingCanvas& c = *w.canvas;
    c.BackgroundColor(Color::RGB(10, 20, 30, 0));
    EXPECT_FALSE(c.Transparent());
    EXPECT_EQ(c.BackgroundColor(), Color::RGB(10, 20, 30, 0));
    EXPECT_EQ(c.iBackgroundColor(), Color::RGB(10, 20, 30, 0)) << "unchanged in light mode";
    c.BackgroundColor(Color::RGB(10, 20, 30, 1));
    EXPECT_TRUE(c.Transparent());
    EXPECT_FALSE(c.InvalidRegions.empty());
}
