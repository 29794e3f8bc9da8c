#include "CanvasFixture.h"
#include "InputFixture.h"
#include "TimerTVK.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {
// A 400 x 300 canvas over content 1000 x 2000 scrolled to (300, 500), the overlay scroll bars hiding
// themselves; the scrolling layer claims presses.
struct EdgeScroll : ::testing::Test {
    EdgeScroll()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 2000));
        c.ScrollPosition({ 300, 500 });
        w.pass();
        events.claims = { "MouseDownScrollingLayer" };
    }
    // One tick of the edge-scroll timer.
    void tick() { w.clock.advance(10); }
    // The throttle is shared by all canvases of the process: after two ticks it counts from the last.
    void startThrottle()
    {
        tick();
        tick();
        events.log.clear();
    }

    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    Pointer pointer { c };
    InputLog events { c };
};
} // namespace

TEST_F(EdgeScroll, ADragOutsideTheAreaScrollsTowardThePointerByItsDistancePerTwentyMilliseconds)
{
    pointer.press({ 100, 100 });
    events.log.clear();
    pointer.drag({ 100, 330 }); // 30 pixels below the scroller area
    EXPECT_EQ(c.DragScrollTimer->Mode(), 2);
    EXPECT_EQ(events.log, QStringList { "EdgeScroll 100 330" }) << "the timer raises the drags from now on";
    startThrottle();

    // Ticks 10 ms apart: half the distance each, and the owner hears the pointer over the moved content.
    for (int step = 1; step <= 3; ++step) {
        const double before = c.ScrollPositionY();
        tick();
        EXPECT_EQ(c.ScrollPositionY(), before + 15);
        EXPECT_EQ(c.ScrollPositionX(), 300);
        EXPECT_EQ(events.take(),
            (QStringList { "EdgeScroll 100 330",
                QStringLiteral("MouseDragScrollingLayer 400 %1").arg(330 + c.ScrollPositionY()) }));
    }

    // Back inside, the content stays and the owner still hears the pointer on every tick.
    const double y = c.ScrollPositionY();
    pointer.drag({ 120, 200 });
    events.log.clear();
    tick();
    EXPECT_EQ(c.ScrollPositionY(), y);
    EXPECT_EQ(events.only("MouseDrag"),
        QStringList { QStringLiteral("MouseDragScrollingLayer 420 %1").arg(200 + y) });
}

TEST_F(EdgeScroll, StepsStopAtTheContentsEdges)
{
    pointer.press({ 100, 100 });
    pointer.drag({ -200, -200 });
    startThrottle();
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_EQ(c.ScrollPositionX(), 0);
    EXPECT_EQ(c.ScrollPositionY(), 0);
    pointer.drag({ 900, 900 });
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_EQ(c.ScrollPositionX(), 1000 - 400);
    EXPECT_EQ(c.ScrollPositionY(), 2000 - 300);
}

TEST_F(EdgeScroll, TheButtonGoingUpStopsTheTimerAndDeliversTheReleaseToTheOwner)
{
    pointer.press({ 100, 100 });
    pointer.drag({ 100, 330 });
    startThrottle();
    // Released outside the window: no release event reaches the canvas, the tick delivers it.
    pointer.placeAt({ 90, 340 });
    pointer.letGo();
    const double y = c.ScrollPositionY();
    tick();
    EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
    EXPECT_EQ(events.take(), QStringList { QStringLiteral("MouseUpScrollingLayer 390 %1").arg(340 + y) });
    tick();
    EXPECT_EQ(c.ScrollPositionY(), y);
    EXPECT_EQ(events.log, QStringList());

    // Released over the canvas: the release event ends the press, the next tick only stops the timer.
    pointer.press({ 100, 100 });
    pointer.drag({ 100, 330 });
    pointer.release({ 100, 330 });
    events.log.clear();
    tick();
    EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(EdgeScroll, StartsOnlyWherePointerAndContentAreBeyondTheArea)
{
    struct Case {
        double scrollX, scrollY;
        QPoint pointer;
        bool starts;
    };
    const Case cases[] = {
        { 300, 500, { -1, 100 }, true },
        { 300, 500, { 100, -1 }, true },
        { 300, 500, { 401, 100 }, true },
        { 300, 500, { 100, 301 }, true },
        { 300, 500, { 400, 300 }, false }, // on the area's far edges
        { 0, 0, { -20, 100 }, false }, // nothing before the content's start
        { 0, 0, { 100, -20 }, false },
        { 600, 1700, { 420, 100 }, false }, // nor after its end
        { 600, 1700, { 100, 320 }, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("at %1 %2, pointer %3 %4")
                         .arg(k.scrollX)
                         .arg(k.scrollY)
                         .arg(k.pointer.x())
                         .arg(k.pointer.y())
                         .toStdString());
        c.ScrollPosition({ k.scrollX, k.scrollY });
        pointer.press({ 100, 100 });
        events.log.clear();
        pointer.drag(k.pointer);
        EXPECT_EQ(c.DragScrollTimer->Mode(), k.starts ? 2 : 0);
        EXPECT_EQ(events.only("MouseDrag").size(), k.starts ? 0 : 1);
        pointer.release(k.pointer);
        c.DragScrollTimer->Mode(0);
    }
}

TEST_F(EdgeScroll, WithEdgeScrollingOffAVetoOrAnOverlayPressTheDragsGoOnToTheirOwner)
{
    struct Case {
        const char* name;
        QSet<QString> claims;
        bool edgeScrolling;
        const char* drag;
    };
    const Case cases[] = {
        { "edge scrolling off", { "MouseDownScrollingLayer" }, false, "MouseDragScrollingLayer 400 830" },
        { "EdgeScroll answers True", { "MouseDownScrollingLayer", "EdgeScroll" }, true,
            "MouseDragScrollingLayer 400 830" },
        { "overlay press", { "MouseDownOverlayLayer" }, true, "MouseDragOverlayLayer 100 330" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.ScrollOnEdgeDrag = k.edgeScrolling;
        events.claims = k.claims;
        pointer.press({ 100, 100 });
        events.log.clear();
        pointer.drag({ 100, 330 });
        EXPECT_EQ(events.only("MouseDrag"), QStringList { k.drag });
        EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
        tick();
        EXPECT_EQ(c.ScrollPositionY(), 500);
        pointer.release({ 100, 330 });
    }
}

TEST_F(EdgeScroll, ARunningTimerScrollsForAnOverlayPressToo)
{
    events.claims = { "MouseDownOverlayLayer" };
    pointer.press({ 100, 20 });
    pointer.drag({ 100, -10 });
    c.StartEdgeScrolling();
    startThrottle();
    const double y = c.ScrollPositionY();
    tick();
    EXPECT_EQ(c.ScrollPositionY(), y - 5);
    EXPECT_EQ(events.only("MouseDrag"), QStringList { "MouseDragOverlayLayer 100 -10" });
}

TEST_F(EdgeScroll, DragTrackingResendsMovedDragsAndDeliversTheRelease)
{
    pointer.press({ 100, 100 });
    events.log.clear();
    c.FakeMouseDrag();
    pointer.placeAt({ 110, 120 });
    c.FakeMouseDrag();
    c.dragTimerRun(nullptr);
    EXPECT_EQ(events.take(), QStringList { "MouseDragScrollingLayer 410 620" });

    c.StartEdgeScrolling();
    pointer.letGo();
    c.dragTimerRun(nullptr);
    EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
    EXPECT_EQ(events.take(), QStringList { "MouseUpScrollingLayer 410 620" });
    c.dragTimerRun(nullptr);
    EXPECT_EQ(events.log, QStringList());
}

TEST(CanvasEdgeScroll, ADragFromAnotherApplicationStopsScrollingWhenItLeaves)
{
    // The real input seam, not a fake one: it learns of the drag from Qt's drag events alone.
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    w.settle();
    const auto forget = qScopeGuard([] { platform_detail::noteDragFinished(); });
    c.AllowAutoHideScrollbars(true);
    // A header band above the scroller area, as the grid has.
    c.AdjustScrollerBounds = [](Rect& area) {
        area.Top(20);
        area.Height(280);
    };
    c.ScrollingLayerSize(Size(1000, 2000));
    c.ScrollPosition({ 300, 500 });
    ASSERT_EQ(c.mScrollerBounds.Top(), 20);
    c.AcceptTextDrop();
    QMimeData data;
    data.setText(QStringLiteral("from elsewhere"));

    // Over the header the content scrolls up toward the pointer.
    QDragEnterEvent enter(QPoint(100, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &enter);
    QDragMoveEvent move(QPoint(100, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &move);
    ASSERT_EQ(c.DragScrollTimer->Mode(), 2);
    for (int i = 0; i < 3; ++i)
        w.clock.advance(10);
    ASSERT_LT(c.ScrollPositionY(), 500);

    // Gone from the window, the drag is no longer seen: the content stays where it is.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&c, &leave);
    const double y = c.ScrollPositionY();
    for (int i = 0; i < 10; ++i)
        w.clock.advance(10);
    EXPECT_EQ(c.ScrollPositionY(), y);
    EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
}
