/*
 * Checks when the canvas redraws and what it redraws. Invalidating an area queues it in view or
 * content coordinates and arms a timer; the pass that follows merges the queues, clips them to the
 * view, redisplays the result and stops the timer unless more frames are wanted. The tests advance
 * a fake clock or call the pass directly, then read the queues, the timer mode and the redisplayed
 * rectangles. The rendering modes and the step that runs after a resize are covered as well.
 */
#include "CanvasFixture.h"
#include "CanvasLayerState.h"
#include "System.h"
#include "TimerTVK.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;

namespace {
// An open 400 x 300 canvas after its first pass: nothing queued, the timer off.
struct OpenCanvas : ::testing::Test {
    OpenCanvas()
    {
        w.settle();
        // Opening causes redisplays and passes of its own; they are cleared so that the tests
        // count from zero.
        c.redisplayed.clear();
        events.passes = 0;
    }
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    EventLog events { c };
};
} // namespace

TEST_F(OpenCanvas, ABurstOfInvalidationsYieldsOnePassWithTheMergedVisibleAreas)
{
    c.invalidateArea(DoubleRect(10, 10, 20, 20));
    w.clock.advance(2);
    c.invalidateArea(DoubleRect(25, 25, 10, 10));
    c.invalidateArea(DoubleRect(350, 250, 100, 100));
    // Widened by 3, and on the content's edge (not strictly inside it) clipped with the added unit.
    c.invalidateScrolling(0, 0, 30, 30);
    // The first two areas, 10..30 and 25..35, overlap and become one of 10..35. The third touches
    // neither and keeps its full size, although half of it lies outside the view.
    EXPECT_EQ(c.InvalidRegions,
        (std::vector<DoubleRect> { DoubleRect(10, 10, 25, 25), DoubleRect(350, 250, 100, 100) }));
    // 30 widened by 3 ends at 33, and the added unit makes it 34; on the other side -3 is cut to
    // 0.
    EXPECT_EQ(c.InvalidRegionsScrolling, std::vector<DoubleRect> { DoubleRect(0, 0, 34, 34) });

    w.clock.advance(2.9);
    EXPECT_EQ(events.passes, 0) << "the first request of the burst fixes the pass, 5 ms later";
    // 2 + 2.9 + 0.1 brings the clock to 5 ms after the first request. Had the later requests
    // restarted the wait, no pass would have run yet.
    w.clock.advance(0.1);
    EXPECT_EQ(events.passes, 1);
    EXPECT_TRUE(c.InvalidRegions.empty());
    EXPECT_TRUE(c.InvalidRegionsScrolling.empty());
    // The scrolling region at zoom 1, clipped to the view (one unit added again), joins the overlapping
    // view entry; the last entry is redisplayed first, each clipped to the view.
    EXPECT_EQ(c.redisplayed, (std::vector<Rect> { Rect(0, 0, 35, 35), Rect(350, 250, 50, 50) }));
    EXPECT_EQ(c.RefreshTimer->Mode(), 0);
    w.clock.advance(50);
    EXPECT_EQ(events.passes, 1);
}

TEST_F(OpenCanvas, APassWithNothingQueuedRedisplaysTheWholeView)
{
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.redisplayed, std::vector<Rect> { Rect(0, 0, 400, 300) });
}

TEST_F(OpenCanvas, RegionsOutOfViewAreDroppedWithoutARedisplay)
{
    c.ScrollingLayerSize(Size(2000, 2000));
    // Setting the content size queues redraws of its own, which would hide the result of the two
    // entries added by hand.
    c.InvalidRegions.clear();
    c.redisplayed.clear();
    c.InvalidRegionsScrolling.push_back(DoubleRect(1000, 1000, 10, 10));
    c.InvalidRegions.push_back(DoubleRect(5, 5, 5, 5));
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.redisplayed, std::vector<Rect> { Rect(5, 5, 5, 5) });
}

TEST_F(OpenCanvas, AnEmptyViewSwitchesTheTimerOffAndLeavesTheLists)
{
    c.invalidateScrolling(0, 0, 10, 10);
    // Makes the view count as empty without resizing the widget. The queued region has to survive,
    // so that a later pass can still draw it.
    c.lastWidth = 0;
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.RefreshTimer->Mode(), 0);
    EXPECT_EQ(c.InvalidRegionsScrolling.size(), 1u);
    EXPECT_EQ(events.passes, 0);
}

TEST(CanvasRefresh, APassOnAClosedControlTouchesNothing)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    // The window has not been settled, so the canvas is still closed; the region is queued all the
    // same.
    c.invalidateScrolling(0, 0, 10, 10);
    c.RefreshTimer->Period(5);
    // Armed by hand to give the pass a mode it could change, unlike with an empty view, where the
    // timer is switched off.
    c.RefreshTimer->Mode(1);
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.InvalidRegionsScrolling.size(), 1u);
    EXPECT_EQ(c.RefreshTimer->Mode(), 1) << "the timer's mode is not touched";
    EXPECT_TRUE(c.redisplayed.empty());
}

TEST_F(OpenCanvas, PassesContinueWhileTheSubclassOrAnAnimationAsksForFrames)
{
    // The handler asks for two more frames, then an animation flag set in the handler keeps one more.
    int asked = 0;
    c.doPreRender = [&] {
        ++asked;
        if (asked == 3)
            c.ZoomSnapBackTimer(true);
        // True after passes 1 and 2 brings passes 2 and 3. Pass 3 returns false, so the animation
        // flag it has just set is what brings pass 4.
        return asked < 3;
    };
    c.Invalidate();
    // There is time for ten passes, so stopping at four is the canvas's own decision.
    for (int i = 0; i < 10; ++i)
        w.clock.advance(5);
    // Pass 4 steps the flag (which ends its animation here) and asks for nothing more.
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(c.ZoomSnapBackTimer());
    EXPECT_EQ(c.RefreshTimer->Mode(), 0);
}

TEST_F(OpenCanvas, RefreshNowRedisplaysBeforeReturningRefreshLaterWaitsForThePass)
{
    c.Refresh(true);
    EXPECT_EQ(c.redisplayed, std::vector<Rect> { Rect(0, 0, 400, 300) });
    EXPECT_EQ(events.passes, 1);
    c.redisplayed.clear();
    c.Refresh(false);
    EXPECT_TRUE(c.redisplayed.empty());
    // Nothing is drawn yet, but the timer is armed, and the pass comes 5 ms later.
    EXPECT_EQ(c.RefreshTimer->Mode(), 1);
    w.clock.advance(5);
    EXPECT_EQ(c.redisplayed, std::vector<Rect> { Rect(0, 0, 400, 300) });
}

TEST_F(OpenCanvas, TheWheelCounterResetsOnTheFirstPassAfter100Milliseconds)
{
    c.wheelState.DuringScroll = 3;
    c.wheelState.LastMouseWheelTime = System::Microseconds();
    w.clock.advance(99.9);
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.wheelState.DuringScroll, 3);
    // 99.9 + 0.2 = 100.1 ms since the wheel last moved, just over the limit.
    w.clock.advance(0.2);
    c.RefreshTimerRun(c.RefreshTimer.get());
    EXPECT_EQ(c.wheelState.DuringScroll, 0);
}

TEST(CanvasRenderingModes, VectorModeByModeAndZoom)
{
    using Modes = TarvoScrollingCanvas::RenderingModes;
    // Zoom 1 is the boundary and belongs to the upper range: direct for DirectAtZoomOneOrMore,
    // cached for DirectBelowZoomOne. The last case uses a value that is none of the named modes
    // and is expected not to be vector.
    struct Case {
        Modes mode;
        double zoom;
        bool vector;
    } cases[] = {
        { Modes::Direct, 0.5, true },
        { Modes::Direct, 2, true },
        { Modes::Cached, 1, false },
        { Modes::DirectAtZoomOneOrMore, 0.5, false },
        { Modes::DirectAtZoomOneOrMore, 1, true },
        { Modes::DirectBelowZoomOne, 0.5, true },
        { Modes::DirectBelowZoomOne, 1, false },
        { Modes(7), 1, false },
    };
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    for (const Case& k : cases) {
        c.mRenderingMode = k.mode;
        c.lZoom = k.zoom;
        EXPECT_EQ(c.isVectorMode(), k.vector) << qint64(k.mode) << " at " << k.zoom;
    }
}

TEST_F(OpenCanvas, SwitchingToDirectDropsTheCachedImages)
{
    using Modes = TarvoScrollingCanvas::RenderingModes;
    c.RenderingMode(Modes::Cached);
    EXPECT_EQ(c.renderMode(), 1);
    EXPECT_FALSE(c.InvalidRegionsScrolling.empty()) << "the whole content is to be drawn into the images";
    // An image is planted so that its survival or loss shows whether a mode change dropped the
    // cache; an empty cache holds monostate.
    c.layers->RenderImage = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    c.RenderingMode(Modes::Cached);
    EXPECT_TRUE(std::holds_alternative<QImage>(c.layers->RenderImage)) << "the same mode changes nothing";
    c.RenderingMode(Modes::Direct);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c.layers->RenderImage));
}

TEST_F(OpenCanvas, ThePostResizeStepRecomputesTheGeometryForTheNewSize)
{
    c.AlignmentTypeVertical = TarvoScrollingCanvas::AlignmentTypes::Start;
    c.ScrollingLayerSize(Size(200, 100));
    c.resize(300, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.lastWidth, 300) << "the paint notices the new size";
    EXPECT_EQ(c.PostResizeTimer->Mode(), 1);
    // A position that no centring would give, so the final check passes only if the step really
    // computes it anew: (300 - 200) / 2 = 50.
    c.mbounds.left(-37);
    w.clock.advance(100);
    EXPECT_EQ(c.PostResizeTimer->Mode(), 0);
    EXPECT_EQ(c.mbounds.left(), 50) << "content narrower than the view is centred again";
}
