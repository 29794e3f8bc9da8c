/*
 * Sends zoom requests to a canvas and checks the factor, the content bounds and the scroll
 * position that result. A request is held to the limits and rounded; mbounds then measures the
 * content size times the factor, and for content larger than the view its left and top are the
 * negated scroll position. With fingers on the trackpad a zoom may pass a limit, and later refresh
 * passes bring it back. Tests run those passes by hand, and the fixture records the factor at each
 * ZoomChanged.
 */
#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// An open 400 x 300 canvas over content 1000 x 1000, whose scroll bars take no room.
struct Zooming : ::testing::Test {
    Zooming()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 1000));
        // Attached last, so applied holds only changes a test causes, none from opening or sizing.
        c.ZoomChanged = [this] { applied.push_back(c.Zoom()); };
    }
    // Runs refresh passes until the zoom animations end (at most 30).
    int passUntilIdle()
    {
        int passes = 0;
        // The cap turns an animation that never ends into a failed check instead of a hang.
        while ((c.ZoomTimer() || c.ZoomSnapBackTimer()) && passes < 30) {
            w.pass();
            ++passes;
        }
        return passes;
    }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    std::vector<double> applied; // the zoom at each ZoomChanged
};

constexpr double inf = std::numeric_limits<double>::infinity();
} // namespace

TEST_F(Zooming, RequestsAreClampedHeldToTheLimitsAndRoundedToThousandths)
{
    // A limit of -1 means none. With touching set, 3 against an upper limit of 2 gives 2 x 1.3 =
    // 2.6, and 0.2 against a lower limit of 0.5 gives 0.5 x 0.8 = 0.4.
    struct Case {
        double minZoom, maxZoom;
        bool touching;
        double request, zoom;
        const char* why;
    } cases[] = {
        { -1, -1, false, 0, 0.001, "at least 0.001" },
        { 0.5, -1, false, 0, 0.5, "or the lower limit" },
        { -1, -1, false, 2.0004, 2, "to thousandths" },
        { -1, -1, false, 3.7, 3.7, "no limits: as asked" },
        { -1, -1, false, -inf, 0.001, "minus infinity" },
        { -1, -1, false, std::nan(""), 1, "NaN" },
        { -1, -1, false, inf, 1, "plus infinity" },
        { -1, 4, false, inf, 4, "plus infinity is above the limit" },
        { -1, 2, false, 3, 2, "the upper limit" },
        { 0.5, 2, false, 0.2, 0.5, "the lower limit" },
        { -1, 2, true, 3, 2.6, "fingers on the trackpad: up to 1.3 x the upper limit" },
        { 0.5, -1, true, 0.2, 0.4, "down to 0.8 x the lower limit" },
        { 0.5, 2, true, 2.2, 2.2, "within the band: as asked" },
    };
    for (const Case& k : cases) {
        c.touching(false);
        // Limits and touch are cleared before the zoom returns to 1, so the row before cannot hold
        // it back; a snap back that row left pending is then dropped.
        c.MinZoom = c.MaxZoom = -1;
        c.Zoom(1);
        c.ZoomSnapBackTimer(false);
        c.MinZoom = k.minZoom;
        c.MaxZoom = k.maxZoom;
        c.touching(k.touching);
        c.Zoom(k.request);
        EXPECT_DOUBLE_EQ(c.Zoom(), k.zoom) << k.why;
        EXPECT_DOUBLE_EQ(c.lZoom, k.zoom) << k.why;
        EXPECT_DOUBLE_EQ(c.mbounds.width(), 1000 * k.zoom) << k.why;
        EXPECT_DOUBLE_EQ(c.mbounds.height(), 1000 * k.zoom) << k.why;
    }
}

TEST_F(Zooming, AFactorAlreadyInForceChangesNothing)
{
    c.Zoom(2);
    EXPECT_EQ(applied, std::vector<double> { 2 });
    // Scrolled away from zero, so a request that placed the content anew would show in
    // mbounds.top.
    c.ScrollPositionY(100);
    const TarvoGeometry::DoubleRect before = c.mbounds;
    c.Zoom(2.0004);
    c.Zoom(2.0004); // the same request again, still pending: nothing at all
    EXPECT_EQ(applied.size(), 1u) << "no ZoomChanged";
    EXPECT_EQ(c.mbounds.top(), before.top());
    EXPECT_EQ(c.mbounds.width(), before.width());
    c.Zoom(2.5);
    EXPECT_EQ(applied, (std::vector<double> { 2, 2.5 }));
}

TEST_F(Zooming, AZoomBeyondALimitSnapsBackStepByStepOnceTheFingersLift)
{
    c.MaxZoom = 2;
    c.touching(true);
    c.Zoom(3);
    EXPECT_DOUBLE_EQ(c.Zoom(), 2.6);
    EXPECT_TRUE(c.ZoomSnapBackTimer());
    w.pass();
    EXPECT_FALSE(c.ZoomSnapBackTimer()) << "held while the fingers rest";
    EXPECT_DOUBLE_EQ(c.Zoom(), 2.6);

    applied.clear();
    c.touching(false);
    // The pass made with the fingers down switched the snap back off, so it has to be started
    // again here.
    c.ZoomSnapBackTimer(true);
    passUntilIdle();
    // The distance to 2 halves from 0.6 to 0.3, 0.15 and 0.075. Halving alone would never arrive,
    // so the cap of 8 changes and the range checked below show that a closing step ends it.
    ASSERT_GE(applied.size(), 4u);
    EXPECT_DOUBLE_EQ(applied[0], 2.3) << "half the distance per pass";
    EXPECT_DOUBLE_EQ(applied[1], 2.15);
    EXPECT_DOUBLE_EQ(applied[2], 2.075);
    EXPECT_LE(applied.size(), 8u);
    EXPECT_LE(c.Zoom(), 2);
    EXPECT_GE(c.Zoom(), 1.99) << "at most 0.01 inside the limit";
    EXPECT_FALSE(c.ZoomTimer());
    EXPECT_FALSE(c.ZoomSnapBackTimer());
    EXPECT_DOUBLE_EQ(c.mbounds.width(), 1000 * c.Zoom());

    // From below the lower limit.
    c.MaxZoom = -1;
    c.MinZoom = 1;
    c.touching(true);
    c.Zoom(0.5);
    EXPECT_DOUBLE_EQ(c.Zoom(), 0.8);
    // No pass has run since the request, so its snap back is still pending and needs no restart.
    // The distance of 0.2 halves to 0.1, 0.05 and 0.025.
    c.touching(false);
    applied.clear();
    passUntilIdle();
    ASSERT_GE(applied.size(), 3u);
    EXPECT_DOUBLE_EQ(applied[0], 0.9);
    EXPECT_DOUBLE_EQ(applied[1], 0.95);
    EXPECT_DOUBLE_EQ(applied[2], 0.975);
    EXPECT_GE(c.Zoom(), 1);
}

TEST_F(Zooming, TheAnchorKeepsItsContentPointWhereItShows)
{
    c.ScrollPositionX(100);
    c.ScrollPositionY(30);
    // Content (200, 80) shows at (100, 50).
    c.ZoomPoint(Point(200, 80));
    ASSERT_EQ(c.zoomState.ZoomMousePoint, Point(100, 50));
    c.Zoom(2);
    // The new left is the shown x minus the content x times the zoom: 100 - 200 x 2 = -300.
    // Likewise the top is 50 - 80 x 2 = -110.
    EXPECT_EQ(c.mbounds.left(), 100 - 400);
    EXPECT_EQ(c.mbounds.top(), 50 - 160);
    EXPECT_EQ(c.TranslatePointToView(Point(200, 80)), Point(100, 50));
    EXPECT_EQ(c.ScrollPositionX(), 300) << "the native scroll view followed";
    w.clock.advance(100); // the post-resize step
    w.pass();
    EXPECT_EQ(c.mbounds.left(), -300);
    EXPECT_EQ(c.mbounds.top(), -110);

    // Zooming out about a point near the end: the content cannot move beyond its end.
    c.ScrollPositionX(1600);
    c.ScrollPositionY(1700);
    c.ZoomPoint(Point(995, 995));
    // At zoom 2 the point shows at 1990 - 1600 = 390 and 1990 - 1700 = 290. Keeping it there at
    // 0.5 would need a left of 390 - 497.5 = -107.5 and a top of -207.5, baring space past the
    // end, so they stop at -100 and -200.
    c.Zoom(0.5);
    EXPECT_EQ(c.mbounds.left(), 400 - 500);
    EXPECT_EQ(c.mbounds.top(), 300 - 500);

    // Without an anchor position the zoom keeps the left and top it had, and the layout places it.
    c.zoomState.mZoomPoint.reset();
    c.zoomState.ZoomMousePoint.reset();
    c.Zoom(0.2);
    EXPECT_EQ(c.mbounds.width(), 200);
    EXPECT_GT(c.mbounds.left(), 0) << "content narrower than the view is placed by the layout";
    EXPECT_LT(c.mbounds.right(), 400);
}

TEST(ZoomBeforeOpening, StoresTheFactorAndResizesTheContentSilently)
{
    DesktopWindow window;
    auto* c = new RecordingCanvas(&window);
    int changes = 0;
    c->ZoomChanged = [&] { ++changes; };
    c->Zoom(2);
    EXPECT_EQ(c->Zoom(), 2);
    EXPECT_EQ(c->lZoom, 2);
    // The content starts out 100 wide, and the window has not been shown.
    EXPECT_EQ(c->mbounds.width(), 200);
    EXPECT_EQ(changes, 0);
}

TEST_F(Zooming, ContentBeyondWhatIntsAddressSaturatesAndNeverTurnsNegative)
{
    // A million rows of 20 points at zoom 150 would be 3 x 10^9 pixels: the zoom stops where the content
    // still fits in an int.
    constexpr int most = std::numeric_limits<int>::max();
    c.ScrollingLayerSize(Size(400, 20'000'000));
    c.Zoom(150);
    // 2,147,483,647 / 20,000,000 is about 107.3741, to thousandths 107.374, which makes the
    // content 2,147,480,000 high.
    EXPECT_DOUBLE_EQ(c.Zoom(), 107.374);
    EXPECT_LE(c.mbounds.height(), most);
    EXPECT_EQ(c.MaxYOffset(), int(std::ceil(c.mbounds.height() - c.Height())));
    std::vector<int> scrolled;
    c.Scrolled = [&](int dx, int dy) {
        EXPECT_EQ(dx, 0);
        scrolled.push_back(dy);
    };
    c.ScrollPositionY(c.MaxYOffset());
    const QScrollBar* bar = c.MyScrollView->verticalScroller();
    EXPECT_EQ(c.ScrollPositionY(), c.MaxYOffset());
    EXPECT_EQ(bar->maximum(), c.MaxYOffset());
    EXPECT_EQ(bar->value(), bar->maximum());
    // min_element on an empty vector returns its end, which must not be dereferenced. Scrolling
    // down reports negative deltas, so a positive one would betray an overflow.
    ASSERT_FALSE(scrolled.empty());
    EXPECT_EQ(*std::min_element(scrolled.begin(), scrolled.end()), -c.MaxYOffset());
    EXPECT_LE(*std::max_element(scrolled.begin(), scrolled.end()), 0);

    // Content that grows past the range at that zoom: every integer view of it saturates.
    c.ScrollPositionY(0);
    // 40,000,000 x 107.374 is about 4.29 x 10^9, twice what an int holds.
    c.ScrollingLayerSize(Size(400, 40'000'000));
    EXPECT_EQ(c.MaxYOffset(), most);
    EXPECT_EQ(bar->maximum(), most);
    scrolled.clear();
    // 3 x 10^9 lies within the content but beyond an int, so the bar stops at the largest int and
    // the reported delta at the smallest.
    c.ScrollPositionY(3e9);
    EXPECT_EQ(bar->value(), most);
    ASSERT_FALSE(scrolled.empty());
    EXPECT_EQ(*std::min_element(scrolled.begin(), scrolled.end()), std::numeric_limits<int>::min())
        << "a jump beyond an int's reach is pinned at its end";
    EXPECT_LE(*std::max_element(scrolled.begin(), scrolled.end()), 0);
}
