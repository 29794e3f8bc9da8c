/*
 * Checks a 400 x 300 scroll view over a larger document: how far the origin may move, how much
 * room the scroll bars take, and how wheel input is turned into scrolling. When the visible part
 * moves, reflectScrolledClipView is called, which a recording subclass uses to count moves. The
 * live scroll observer is a separate path that hears of wheel and scroll bar input but not of
 * scrollPoint. The tests create widgets, so a QApplication must exist before they run.
 */
#include "NativeScrollView.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Counts the reflections and remembers the visible rectangle each one saw.
class RecordingScrollView : public NativeScrollView {
public:
    using NativeScrollView::NativeScrollView;
    void reflectScrolledClipView() override
    {
        // The base class goes first, so the rectangle is recorded after its own handling is done.
        NativeScrollView::reflectScrolledClipView();
        seen.push_back(documentVisibleRect());
    }
    std::vector<Rect> seen;
};

struct ScrollViewFixture : ::testing::Test {
    ScrollViewFixture()
    {
        host.resize(400, 300);
        // Overlay bars take no room, so the visible size stays 400 x 300 whatever style the
        // platform would choose.
        view.setScrollerStyle(NativeScrollView::ScrollerStyle::Overlay);
        view.documentView()->setFrameSize(Size(1000, 2000));
        // Resizing the document may already have been recorded; clearing lets each test count from
        // zero.
        view.seen.clear();
    }
    // Must be declared before view, which is built with its address and so has to be constructed
    // later and destroyed earlier.
    QWidget host;
    RecordingScrollView view { &host, Rect(0, 0, 400, 300) };
};
} // namespace

TEST_F(ScrollViewFixture, ScrollRequestsStayWithinTheDocument)
{
    // The origin is limited to 0..600 across (1000 - 400) and 0..1700 down (2000 - 300), each axis
    // on its own, so a request for (-20, 5000) ends at (0, 1700).
    struct Case {
        Point request;
        Point origin;
    } cases[] = {
        { { 50, 70 }, { 50, 70 } },
        { { -20, 5000 }, { 0, 1700 } },
        { { 700, -1 }, { 600, 0 } },
    };
    for (const auto& c : cases) {
        view.documentView()->scrollPoint(c.request);
        EXPECT_EQ(view.documentVisibleRect(), Rect(c.origin, Size(400, 300)));
    }
    EXPECT_EQ(view.seen.size(), 3u);
    view.documentView()->scrollPoint(Point(600, 0));
    EXPECT_EQ(view.seen.size(), 3u) << "no move, no reflection";
}

TEST_F(ScrollViewFixture, AShrinkingDocumentPullsTheOriginBackAndReflects)
{
    view.documentView()->scrollPoint(Point(600, 1700));
    view.seen.clear();
    // The limits shrink to 500 - 400 = 100 and 350 - 300 = 50, which pulls the origin back from
    // (600, 1700) in a single reflection.
    view.documentView()->setFrameSize(Size(500, 350));
    ASSERT_EQ(view.seen.size(), 1u);
    EXPECT_EQ(view.seen[0].Origin(), Point(100, 50));
    // The document is now smaller than the clip. 100 - 400 would be a negative limit, so the
    // origin has to stop at 0.
    view.documentView()->setFrameSize(Size(100, 100));
    EXPECT_EQ(view.documentVisibleRect().Origin(), Point(0, 0));
}

TEST_F(ScrollViewFixture, LegacyBarsTakeRoomOnlyWhileShown)
{
    // The thickness depends on the platform's style, so it is asked for here rather than written
    // as a number.
    const int extent = NativeScrollView::scrollerWidth(&host);
    ASSERT_GT(extent, 0);
    view.setHasHorizontalScroller(true);
    view.setHasVerticalScroller(true);
    EXPECT_EQ(view.documentVisibleRect().Size(), Size(400, 300)) << "overlay bars float over the clip";
    view.setScrollerStyle(NativeScrollView::ScrollerStyle::Legacy);
    EXPECT_EQ(view.documentVisibleRect().Size(), Size(400 - extent, 300 - extent));
    EXPECT_FALSE(view.verticalScroller()->isHidden());
    // A fully transparent view hides its bars, and the room that legacy bars took goes back to the
    // document.
    view.setAlphaValue(0);
    EXPECT_EQ(view.documentVisibleRect().Size(), Size(400, 300));
    EXPECT_TRUE(view.verticalScroller()->isHidden());
    EXPECT_TRUE(view.horizontalScroller()->isHidden());
}

TEST_F(ScrollViewFixture, WheelScrollsByPixelsOrLinesAndReportsALiveScroll)
{
    int live = 0;
    view.setLiveScrollObserver([&] { ++live; });
    NativeScrollEvent precise;
    precise.hasPreciseScrollingDeltas = true;
    // A negative delta moves the origin forward: -25 takes it from 0 to 25.
    precise.scrollingDeltaY = -25;
    view.scrollWheel(precise);
    EXPECT_EQ(view.documentVisibleRect().Origin(), Point(0, 25));
    NativeScrollEvent lines;
    lines.scrollingDeltaX = -2;
    lines.scrollingDeltaY = 1;
    // Without precise deltas the amounts are lines, each worth lineScroll pixels. The expected y
    // needs lineScroll to be below 25, since the origin would otherwise stop at 0.
    view.scrollWheel(lines);
    EXPECT_EQ(view.documentVisibleRect().Origin(),
        Point(2 * NativeScrollView::lineScroll, 25 - NativeScrollView::lineScroll));
    EXPECT_EQ(live, 2);
    lines.scrollingDeltaX = 0;
    lines.scrollingDeltaY = 50;
    // Fifty lines up is more than what remains, so the first call reaches the top and reports, and
    // the second finds nothing left to move.
    view.scrollWheel(lines);
    view.scrollWheel(lines);
    EXPECT_EQ(live, 3) << "a wheel that cannot move the clip reports nothing";
}

TEST_F(ScrollViewFixture, MovingAScrollBarScrollsTheClip)
{
    int live = 0;
    view.setLiveScrollObserver([&] { ++live; });
    view.setHasVerticalScroller(true);
    view.verticalScroller()->setValue(300);
    EXPECT_EQ(view.documentVisibleRect().Origin(), Point(0, 300));
    EXPECT_EQ(live, 1);
    // The bar has to follow the clip to 120, but that update must not come back through the bar as
    // user scrolling.
    view.documentView()->scrollPoint(Point(0, 120));
    EXPECT_EQ(view.verticalScroller()->value(), 120);
    EXPECT_EQ(live, 1) << "a programmatic scroll is not a live scroll";
}

TEST(NativeScrollEvent, ConvertsPixelAndAngleDeltas)
{
    const QPointF pos(10, 20);
    // Carries both kinds of delta. The pixel delta wins, so the result is -40 and the angle of
    // -120 is ignored.
    QWheelEvent pixel(
        pos, pos, QPoint(3, -40), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    const auto p = NativeScrollEvent::fromQWheelEvent(pixel);
    EXPECT_TRUE(p.hasPreciseScrollingDeltas);
    EXPECT_EQ(p.scrollingDeltaX, 3);
    EXPECT_EQ(p.scrollingDeltaY, -40);
    EXPECT_EQ(p.phase, NativeScrollEvent::PhaseChanged);
    EXPECT_EQ(p.location, Point(10, 20));

    // There is no pixel delta, so the angle counts: 240 is two wheel steps of 120, each worth
    // wheelScrollLines() lines, for example 6 lines at a setting of 3.
    QWheelEvent notch(
        pos, pos, QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const auto n = NativeScrollEvent::fromQWheelEvent(notch);
    EXPECT_FALSE(n.hasPreciseScrollingDeltas);
    EXPECT_EQ(n.scrollingDeltaY, 2.0 * QApplication::wheelScrollLines());
    EXPECT_EQ(n.phase, NativeScrollEvent::PhaseNone);
}
