#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "InputFixture.h"
#include "System.h"

#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {
// A 400 x 300 canvas over content 1000 x 5000 at the start, the overlay scroll bars hiding themselves:
// the vertical bar takes 7 pixels of the width, the horizontal one none.
struct ScrollAnimation : ::testing::Test {
    ScrollAnimation()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 5000));
        w.pass();
    }
    double now() const { return System::Microseconds(); }
    // Runs refresh passes until the animation ends (or a second has passed).
    void finish()
    {
        for (int i = 0; i < 200 && c.ScrollToTimer(); ++i)
            w.pass();
    }

    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    EventLog log { c };
};
} // namespace

TEST(EaseCurves, RiseFromZeroToOneOverTheDuration)
{
    const double d = 800;
    struct Case {
        double t, easeOut, easeInOut;
    };
    const Case cases[] = {
        { 0, 0, 0 }, { d / 4, 0.4375, 0.03125 }, { d / 2, 0.75, 0.5 }, { 3 * d / 4, 0.9375, 0.96875 },
        { d, 1, 1 }, { 1.5 * d, 0.75, 0.5 }, // neither clamps
    };
    for (const Case& k : cases) {
        EXPECT_DOUBLE_EQ(TarvoScrollingCanvas::Calculate_EaseOut(k.t, d), k.easeOut) << k.t;
        EXPECT_DOUBLE_EQ(TarvoScrollingCanvas::Calculate_EaseInOut(k.t, d), k.easeInOut) << k.t;
    }
}

TEST_F(ScrollAnimation, ARectangleBelowTheViewIsReachedOnTimeAlongTheEaseOutCurve)
{
    // The view moves until its bottom lies one unit below the rectangle's (1000 + 20 + 1 - 300).
    const double target = 721;
    const double start = now();
    c.ScrollToRect(0, 1000, 10, 20, 0.5, false);
    ASSERT_TRUE(c.ScrollToTimer());
    ASSERT_EQ(c.ScrollTargetRect(), Rect(0, target, 393, 300));
    double last = 0;
    while (now() - start < 500000) {
        EXPECT_TRUE(c.ScrollToTimer());
        const double u = (now() - start) / 500000;
        EXPECT_NEAR(c.ScrollPositionY(), target * u * (2 - u), 0.5) << "after " << now() - start << " us";
        EXPECT_EQ(c.ScrollPositionY(), std::round(c.ScrollPositionY())) << "whole pixels";
        EXPECT_GE(c.ScrollPositionY(), last);
        EXPECT_LE(c.ScrollPositionY(), target);
        last = c.ScrollPositionY();
        w.pass();
    }
    // The first pass at the duration lands on the target and ends the animation.
    EXPECT_EQ(c.ScrollPositionY(), target);
    EXPECT_EQ(c.ScrollPositionX(), 0);
    EXPECT_FALSE(c.ScrollTargetRect());
    w.pass();
    EXPECT_FALSE(c.ScrollToTimer());
    EXPECT_FALSE(c.Scrolling);
}

TEST_F(ScrollAnimation, TheTargetIsTheLeastMovementThatShowsTheRectangleAtAnyZoom)
{
    struct Case {
        double zoom;
        int x, y, width, height;
        double scrollX, scrollY; // the final position, zoomed view pixels
    };
    const Case cases[] = {
        { 1, 0, 1000, 10, 20, 0, 721 }, { 2, 0, 1000, 10, 20, 0, 2 * (1021 - 150) },
        { 1, 700, 40, 50, 50, 700 + 51 - 393, 0 }, // to the right: its right edge, plus one, at the view's
        { 1, 100, 3000, 10, 900, 0, 3000 }, // taller than the view: its top shows
        { 2, 0, 4990, 10, 10, 0, 2 * (5000 - 150) }, // beyond the end: the content's end
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("zoom %1, %2 %3").arg(k.zoom).arg(k.x).arg(k.y).toStdString());
        c.Zoom(k.zoom);
        c.ScrollPosition({ 0, 0 });
        w.pass();
        c.ScrollToRect(k.x, k.y, k.width, k.height, 0, false);
        EXPECT_EQ(c.ScrollPositionX(), k.scrollX);
        EXPECT_EQ(c.ScrollPositionY(), k.scrollY);
    }
}

TEST_F(ScrollAnimation, NoDurationScrollsAtOnceAndTheNativeViewFollows)
{
    log.log.clear();
    c.ScrollToRect(0, 1000, 10, 20, 0, false);
    EXPECT_EQ(c.ScrollPositionY(), 721) << "at the target when the call returns";
    EXPECT_EQ(log.only("Scrolled"), QStringList { "Scrolled 0 -721" });
    EXPECT_EQ(c.MyScrollView->documentVisibleRect().Top(), 721);
    w.pass();
    EXPECT_FALSE(c.ScrollToTimer());

    // A later scroll of the native view goes on from the target, not from where the animation began.
    c.ScrollingLayerSize(Size(1000, 5000));
    EXPECT_EQ(c.ScrollPositionY(), 721);
    QWheelEvent e(QPointF(50, 50), c.mapToGlobal(QPointF(50, 50)), QPoint(0, -10), QPoint(), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&c, &e);
    EXPECT_EQ(c.ScrollPositionY(), 731);
}

TEST_F(ScrollAnimation, DurationsInSecondsWithMinusOneForTheDefault)
{
    c.ScrollToDuration = 0.2;
    const double start = now();
    c.ScrollToRect(0, 1000, 10, 20, -1, false);
    finish();
    EXPECT_EQ(now() - start, 200000);
    EXPECT_EQ(c.ScrollPositionY(), 721);

    // Any other negative duration makes the first frame the last.
    c.ScrollToRect(0, 3000, 10, 20, -0.5, false);
    EXPECT_EQ(c.ScrollPositionY(), 3000 + 21 - 300);
}

TEST_F(ScrollAnimation, ARectangleInsideTheViewStartsNothingOneTouchingItsEdgeDoes)
{
    c.ScrollToRect(10, 10, 50, 50, 0.5, false);
    EXPECT_FALSE(c.ScrollToTimer());
    EXPECT_FALSE(c.ScrollTargetRect());
    c.ScrollToRect(0, 10, 50, 50, 0.5, false);
    EXPECT_TRUE(c.ScrollToTimer());
    finish();
    EXPECT_EQ(c.ScrollPositionX(), 0);
    EXPECT_EQ(c.ScrollPositionY(), 0);
}

TEST_F(ScrollAnimation, ANewRectangleDuringAnAnimation)
{
    // Finished first: the content jumps to the old target and the new animation starts from there.
    c.ScrollToRect(0, 1000, 10, 20, 0.5, false);
    w.pass();
    c.ScrollToRect(0, 3000, 10, 20, 0.5, true);
    EXPECT_EQ(c.ScrollPositionY(), 721);
    EXPECT_EQ(c.ScrollTargetRect(), Rect(0, 2721, 393, 300));
    finish();
    EXPECT_EQ(c.ScrollPositionY(), 2721);

    // Not finished, for a rectangle already in view: the old animation goes on from where it is, over the
    // new duration. Going up, the rectangle's top meets the view's.
    const double start = now();
    c.ScrollToRect(0, 1000, 10, 20, 0.5, false);
    for (int i = 0; i < 20; ++i)
        w.pass();
    const int reached = int(c.ScrollPositionY());
    ASSERT_GT(reached, 1000);
    c.ScrollToRect(10, reached + 10, 10, 10, 0.2, false);
    finish();
    EXPECT_EQ(c.ScrollPositionY(), 1000);
    EXPECT_EQ(now() - start, 100000 + 200000);

    // Cleared target: the next frame ends the animation where it is.
    c.ScrollToRect(0, 3000, 10, 20, 0.5, false);
    w.pass();
    c.ScrollTargetRect(std::nullopt);
    const double stopped = c.ScrollPositionY();
    w.pass();
    EXPECT_FALSE(c.ScrollToTimer());
    EXPECT_EQ(c.ScrollPositionY(), stopped);
}

TEST_F(ScrollAnimation, EachFrameReportsTheMoveItMadeOnce)
{
    int total = 0, frames = 0;
    // The reports of one frame: the first runs inside ScrollToRect, each later one in a pass.
    auto takeFrame = [&] {
        const QStringList reports = log.only("Scrolled");
        log.log.clear();
        EXPECT_LE(reports.size(), 1) << "frame " << frames;
        for (const QString& report : reports) {
            EXPECT_NE(report, "Scrolled 0 0");
            total += report.section(QLatin1Char(' '), 2, 2).toInt();
        }
        ++frames;
    };
    log.log.clear();
    c.ScrollToRect(0, 1000, 10, 20, 0.5, false);
    takeFrame();
    while (c.ScrollToTimer() && frames < 200) {
        w.pass();
        takeFrame();
    }
    EXPECT_EQ(c.ScrollPositionY(), 721);
    EXPECT_EQ(total, -721) << "the reports add up to the move";
}

TEST_F(ScrollAnimation, AnAnimationEndsWithinTheRangeInForceWhenItEnds)
{
    struct Case {
        const char* change;
        std::function<void()> apply;
        double end; // the largest vertical scroll position after the change
    };
    const Case cases[] = {
        { "smaller content", [this] { c.ScrollingLayerSize(Size(1000, 2000)); }, 2000 - 300 },
        { "zoom out", [this] { c.Zoom(0.25); }, 1250 - 300 },
        { "taller view",
            [this] {
                w.window.resize(400, 600);
                c.resize(400, 600);
                processEventsUntil([this] { return c.lastHeight == 600; });
            },
            5000 - 600 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        c.ScrollToRect(0, 4900, 10, 20, 0.5, false); // to 4621
        for (int i = 0; i < 20; ++i)
            w.pass();
        k.apply();
        finish();
        w.clock.advance(100); // the post-resize step
        w.pass();
        EXPECT_EQ(c.ScrollPositionY(), k.end);
        EXPECT_EQ(c.MyScrollView->documentVisibleRect().Top(), k.end) << "the native view agrees";
        EXPECT_EQ(c.mbounds.bottom(), c.Height()) << "the content reaches the view's bottom edge";

        // Back to the first state for the next case.
        w.window.resize(400, 300);
        c.resize(400, 300);
        processEventsUntil([this] { return c.lastHeight == 300; });
        c.Zoom(1);
        c.ScrollingLayerSize(Size(1000, 5000));
        c.ScrollPosition({ 0, 0 });
        w.clock.advance(100);
        w.pass();
    }
}

TEST_F(ScrollAnimation, EndAtAnyZoomStopsAtTheEndWithBarsThatTakeRoom)
{
    c.AllowAutoHideScrollbars(false);
    c.ScrollToDuration = 0.2;
    for (double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        c.Zoom(zoom);
        c.ScrollingLayerSize(Size(1000, 5000));
        w.clock.advance(100);
        w.pass();
        const double end = c.NSDocumentSize().Height() - c.MyScrollView->documentVisibleRect().Height();
        ASSERT_EQ(end, 5000 * zoom - 300 + 7) << "the horizontal bar's room";
        c.Event_KeyDown(QString(QChar(4)));
        finish();
        EXPECT_EQ(c.ScrollPositionY(), end);
        EXPECT_EQ(c.MyScrollView->documentVisibleRect().Top(), end);

        // Nothing jumps afterwards: a layout keeps the position, a notch moves by one notch.
        c.ScrollingLayerSize(Size(1000, 5000));
        EXPECT_EQ(c.ScrollPositionY(), end);
        QWheelEvent e(QPointF(50, 50), c.mapToGlobal(QPointF(50, 50)), QPoint(0, 10), QPoint(), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&c, &e);
        EXPECT_EQ(c.ScrollPositionY(), end - 10);
    }
}

TEST_F(ScrollAnimation, ContentShorterThanTheViewDoesNotMove)
{
    c.ScrollingLayerSize(Size(1000, 200));
    w.pass();
    const double top = c.mbounds.top();
    c.ScrollToRect(0, 150, 10, 100, 0, false);
    EXPECT_EQ(c.mbounds.top(), top);
}

TEST_F(ScrollAnimation, TheScrollToPointTargetStaysWithinTheContentWithoutBounce)
{
    c.DisableHorizontalBounce(true);
    c.DisableVerticalBounce(true);
    c.ScrollMouseTargetPoint(Point(-50, 99999));
    EXPECT_EQ(c.ScrollMouseTargetPoint(), Point(0, 4700));
    EXPECT_TRUE(c.ScrollToMouseTimer());
}

TEST_F(ScrollAnimation, TheScrollToPointAnimationKeepsAHeldPressDragging)
{
    Pointer pointer(c);
    InputLog events(c);
    events.claims = { "MouseDownScrollingLayer" };
    pointer.press({ 100, 100 });
    events.log.clear();
    log.log.clear();
    const double start = now();
    c.ScrollMouseTargetPoint(Point(0, 400));
    while (c.ScrollToMouseTimer())
        w.pass();
    EXPECT_EQ(now() - start, 500000) << "the wheel duration";
    EXPECT_EQ(c.ScrollPositionY(), 400);
    EXPECT_EQ(c.MyScrollView->documentVisibleRect().Top(), 400);
    // Every frame told the owner where the pointer lies over the moving content.
    ASSERT_GE(events.log.size(), 2);
    EXPECT_EQ(events.log.last(), "MouseDragScrollingLayer 100 500");
    // The moves add up to the whole distance, reported as the content rectangle's change.
    int total = 0;
    for (const QString& entry : log.only("Scrolled"))
        total += entry.section(QLatin1Char(' '), 2, 2).toInt();
    EXPECT_EQ(total, -400);
    pointer.release({ 100, 100 });
}

TEST(CanvasScrollAnimation, ResizesZoomsAndNewContentDuringScrollsNeverLeaveTheViewOffTheContent)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        CanvasWindow w { 400, 300 };
        RecordingCanvas& c = *w.canvas;
        w.settle();
        c.AllowAutoHideScrollbars(pick(0, 1) == 1);
        c.ScrollingLayerSize(Size(1500, 4000));
        const double zooms[] = { 0.5, 0.75, 1, 1.5, 2, 3 };
        const int keys[] = { 1, 4, 11, 12 }; // Home, End, Page Up, Page Down
        QStringList steps;

        auto settle = [&] {
            for (int i = 0; i < 300 && c.ScrollToTimer(); ++i)
                w.pass();
            w.clock.advance(100);
            w.pass();
        };
        // The canvas and the native view agree on each axis that scrolls, at every frame; settled, the
        // content also covers the view wherever it can, and content that fits lies inside it.
        auto check = [&](bool settled) {
            SCOPED_TRACE(steps.join(QStringLiteral(", ")).toStdString());
            const Rect visible = c.MyScrollView->documentVisibleRect();
            const Size document = c.NSDocumentSize();
            const auto& b = c.mbounds;
            const bool horizontal = document.Width() > visible.Width();
            const bool vertical = document.Height() > visible.Height();
            if (horizontal) {
                EXPECT_EQ(b.left(), -visible.Left()) << "the canvas and the native view agree";
            }
            if (vertical) {
                EXPECT_EQ(b.top(), -visible.Top()) << "the canvas and the native view agree";
            }
            if (!settled)
                return;
            ASSERT_FALSE(c.ScrollToTimer());
            EXPECT_TRUE(horizontal ? b.left() <= 0 && b.right() >= c.Width()
                                   : b.left() >= 0 && b.right() <= c.Width());
            EXPECT_TRUE(vertical ? b.top() <= 0 && b.bottom() >= c.Height() - c.ScrollBarSize()
                                 : b.top() >= 0 && b.bottom() <= c.Height());
        };

        for (int step = 0; step < 60 && !testing::Test::HasFailure(); ++step) {
            switch (pick(0, 4)) {
            case 0: {
                const int width = pick(200, 500), height = pick(150, 400);
                steps << QStringLiteral("view %1x%2").arg(width).arg(height);
                w.window.resize(width, height);
                c.resize(width, height);
                processEventsUntil([&] { return c.lastWidth == width && c.lastHeight == height; });
                break;
            }
            case 1: {
                const double zoom = zooms[pick(0, 5)];
                steps << QStringLiteral("zoom %1").arg(zoom);
                c.Zoom(zoom);
                break;
            }
            case 2: {
                const int width = pick(100, 3000), height = pick(100, 6000);
                steps << QStringLiteral("content %1x%2").arg(width).arg(height);
                c.ScrollingLayerSize(Size(width, height));
                break;
            }
            case 3: {
                const int x = pick(0, c.ScrollingLayerWidth()), y = pick(0, c.ScrollingLayerHeight());
                const double duration = pick(0, 2) * 0.25;
                const bool finishFirst = pick(0, 1) == 1;
                steps << QStringLiteral("scroll to %1,%2 in %3 %4")
                             .arg(x)
                             .arg(y)
                             .arg(duration)
                             .arg(finishFirst);
                c.ScrollToRect(x, y, pick(1, 400), pick(1, 400), duration, finishFirst);
                break;
            }
            default: {
                const int key = keys[pick(0, 3)];
                steps << QStringLiteral("key %1").arg(key);
                c.Event_KeyDown(QString(QChar(key)));
                break;
            }
            }
            for (int i = pick(0, 12); i > 0; --i) {
                w.pass();
                check(false);
            }
            if (pick(0, 2) == 0) {
                settle();
                check(true);
            }
        }
        settle();
        check(true);
    }
}
