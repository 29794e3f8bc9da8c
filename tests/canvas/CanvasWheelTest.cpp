#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "Input.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// An open 400 x 300 canvas over content 1000 x 2000 at the start.
struct Wheel : ::testing::Test {
    Wheel()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 2000));
    }
    // Sends a wheel event at (50, 60); answers whether the canvas took it.
    bool wheel(QPoint pixelDelta, QPoint angleDelta)
    {
        const QPointF at(50, 60);
        QWheelEvent e(at, c.mapToGlobal(at), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&c, &e);
        return e.isAccepted();
    }
    // The deltas the scrolling layer saw, with a handler that consumes the wheel or not.
    void seeDeltas(bool consume)
    {
        c.MouseWheelScrollingLayer = [this, consume](double x, double y, double& dx, double& dy) {
            seen.push_back({ x, y, dx, dy });
            return consume;
        };
    }
    struct Seen {
        double x, y, dx, dy;
    };
    std::vector<Seen> seen;
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    const int notch = 120;
    const double lines = QApplication::wheelScrollLines();
};
} // namespace

TEST_F(Wheel, NotchesAndPixelsScrollTheContentByTheNativeViewsSteps)
{
    EventLog events(c);
    EXPECT_TRUE(wheel({}, { 0, -notch }));
    EXPECT_TRUE(wheel({ 0, -25 }, {}));
    EXPECT_TRUE(wheel({}, { -notch, 0 }));
    const int line = int(lines * NativeScrollView::lineScroll);
    EXPECT_EQ(events.only("Scrolled"),
        (QStringList { QStringLiteral("Scrolled 0 %1").arg(-line), "Scrolled 0 -25",
            QStringLiteral("Scrolled %1 0").arg(-line) }));
    EXPECT_EQ(c.ScrollPositionY(), line + 25);
    // Toward the start beyond it: the native view does not move, and nothing is reported.
    events.log.clear();
    wheel({}, { 0, 100 * notch });
    wheel({}, { 0, notch });
    EXPECT_EQ(events.only("Scrolled"), QStringList { QStringLiteral("Scrolled 0 %1").arg(line + 25) });
}

TEST_F(Wheel, TheLayersSeeTheDeltasNegatedWithLineStepsMultipliedOverLargeContent)
{
    c.ScrollingLayerSize(Size(3000, 450));
    seeDeltas(true);
    std::vector<int> overlay;
    c.MouseWheelOverlayLayer = [&](int x, int y, int dx, int dy) {
        overlay.insert(overlay.end(), { x, y, dx, dy });
        return false;
    };
    EventLog events(c);
    wheel({}, { -notch, -notch });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].dx, 10 * lines) << "3000 / 300";
    EXPECT_EQ(seen[0].dy, 1 * lines) << "450 / 300 = 1.5, truncated";
    EXPECT_EQ(seen[0].x, 50) << "content coordinates at zoom 1 from the start";
    EXPECT_EQ(seen[0].y, 60);
    EXPECT_EQ(overlay, (std::vector<int> { 50, 60, int(10 * lines), int(lines) }));
    EXPECT_TRUE(events.only("Scrolled").isEmpty()) << "a consumed wheel leaves the view still";

    // Pixel deltas are not multiplied; zoomed out they shrink, zoomed in they stay.
    struct Case {
        double zoom;
        double dx;
    } cases[] = { { 1, 40 }, { 0.5, 20 }, { 2, 40 } };
    for (const Case& k : cases) {
        seen.clear();
        c.zoomState.mZoom = k.zoom;
        wheel({ -40, -40 }, {});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].dx, k.dx) << k.zoom;
    }
}

TEST_F(Wheel, TheViewScrollsByTheDeltasTheScrollingLayerLeaves)
{
    c.ScrollingLayerSize(Size(3000, 2000));
    double factorX = 0, factorY = 1;
    c.MouseWheelScrollingLayer = [&](double, double, double& dx, double& dy) {
        dx *= factorX;
        dy *= factorY;
        return false;
    };
    // Pixels: a slanting motion kept to its vertical part, then a vertical one doubled.
    wheel({ -30, -40 }, {});
    EXPECT_EQ(c.ScrollPositionX(), 0);
    EXPECT_EQ(c.ScrollPositionY(), 40);
    factorY = 2;
    wheel({ 0, -10 }, {});
    EXPECT_EQ(c.ScrollPositionY(), 60);
    // Line steps, which the layer sees multiplied over large content, scroll the native view's lines.
    factorX = 1;
    factorY = 0;
    wheel({}, { -notch, -notch });
    EXPECT_EQ(c.ScrollPositionX(), int(lines * NativeScrollView::lineScroll));
    EXPECT_EQ(c.ScrollPositionY(), 60);
}

TEST_F(Wheel, WhatTheCanvasLeavesToTheEnclosingView)
{
    seeDeltas(false);
    EXPECT_TRUE(wheel({}, {})) << "no movement at all is taken, and nothing happens";
    EXPECT_TRUE(seen.empty());
    // Content fits when it is shorter than the scroller area, which hugs short content plus the room
    // of the horizontal bar: here that bar takes room.
    c.AllowAutoHideScrollbars(false);
    c.ScrollingLayerSize(Size(1000, 200));
    EXPECT_FALSE(wheel({}, { 0, -notch })) << "mostly vertical over content that fits vertically";
    EXPECT_TRUE(seen.empty());
    c.ScrollingLayerSize(Size(300, 2000));
    EXPECT_TRUE(wheel({}, { -notch, 0 })) << "no such test for the horizontal axis";
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Wheel, AVerticalWheelOverContentThatCannotScrollGoesOnWhereverTheBarsHug)
{
    seeDeltas(false);
    // Auto-hiding bars take no room: the scroller area hugs short content exactly.
    struct Case {
        bool autoHide;
        double height;
        bool passedOn;
    } cases[] = {
        { true, 200, true },
        { true, 300, true },
        { true, 301, false },
        { false, 200, true },
        { false, 300, true },
        { false, 301, false },
    };
    for (const Case& k : cases) {
        c.AllowAutoHideScrollbars(k.autoHide);
        c.ScrollingLayerSize(Size(300, k.height));
        seen.clear();
        EXPECT_EQ(wheel({}, { 0, -notch }), !k.passedOn) << k.autoHide << " " << k.height;
        EXPECT_EQ(seen.size(), k.passedOn ? 0u : 1u);
    }
}

TEST_F(Wheel, TheWheelCounterCountsEventsUntilTheWheelIsIdle)
{
    std::vector<qint64> counts;
    c.MouseWheelOverlayLayer = [&](int, int, int, int) {
        counts.push_back(c.wheelState.DuringScroll);
        return true;
    };
    wheel({ 0, -5 }, {});
    wheel({ 0, -5 }, {});
    w.clock.advance(50);
    wheel({ 0, -5 }, {});
    EXPECT_EQ(counts, (std::vector<qint64> { 1, 2, 3 }));
    w.clock.advance(101);
    c.RefreshTimerRun(c.RefreshTimer.get());
    wheel({ 0, -5 }, {});
    EXPECT_EQ(counts.back(), 1);
}

TEST_F(Wheel, AReflectionTakesOverTheNativePosition)
{
    EventLog events(c);
    c.InvalidRegions.clear();
    c.MyScrollView->reflectScrolledClipView();
    EXPECT_TRUE(events.only("Scrolled").isEmpty()) << "nothing moved";
    EXPECT_FALSE(c.InvalidRegions.empty()) << "the clip view's path still invalidates";

    // The live-scroll notification takes the position over only while a button is held.
    c.mbounds.left(-77);
    FakeInput input;
    c.mynotificationReceiver->notifyscroll();
    EXPECT_EQ(c.mbounds.left(), -77);
    input.state.buttons = Qt::LeftButton;
    c.mynotificationReceiver->notifyscroll();
    EXPECT_EQ(c.mbounds.left(), 0);
    EXPECT_EQ(events.only("Scrolled"), QStringList { "Scrolled 77 0" });
}

TEST(CanvasWheel, BounceSettingsReachTheNativeViewOnceItExists)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    c.DisableVerticalBounce(true);
    EXPECT_TRUE(c.DisableVerticalBounce());
    w.settle();
    EXPECT_EQ(c.MyScrollView->verticalScrollElasticity(), NativeScrollView::Elasticity::None);
    EXPECT_EQ(c.MyScrollView->horizontalScrollElasticity(), NativeScrollView::Elasticity::Automatic);
    c.DisableVerticalBounce(false);
    c.DisableHorizontalBounce(true);
    EXPECT_EQ(c.MyScrollView->verticalScrollElasticity(), NativeScrollView::Elasticity::Automatic);
    EXPECT_EQ(c.MyScrollView->horizontalScrollElasticity(), NativeScrollView::Elasticity::None);
}
