/*
 * Checks paging and thumb dragging on the canvas with its overlay bars. A page operation computes
 * a target rectangle, offers it to the host through a page event and, if the host declines,
 * scrolls to the target through ScrollToRect, which the derived canvas records. The tests start
 * pages by direct call, by a press on a bar's track and by a key, then compare the targets
 * offered, the scrolls requested and the position once the animation has run.
 */
#include "CanvasFixture.h"
#include "TarvoScrollerClass.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;

namespace {
// Records the scrolls the page operations ask for.
class PagingCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    struct ScrollRequest {
        Rect target;
        double duration;
        bool finish;
    };
    std::vector<ScrollRequest> requests;

    // Records the request and passes it on, so the scroll still takes place and the position can
    // be checked as well. The parameters are integers, so a target arrives here without its
    // fraction.
    void ScrollToRect(int x, int y, int width, int height, double duration, bool finish) override
    {
        requests.push_back({ Rect(x, y, width, height), duration, finish });
        RecordingCanvas::ScrollToRect(x, y, width, height, duration, finish);
    }
};

// An open 400 x 300 canvas over content 1000 wide and 5000 high, with overlay bars 10 pixels thick
// that stay shown, so that the horizontal bar always takes its room.
struct Paging : ::testing::Test {
    Paging()
    {
        window.resize(400, 300);
        c.setGeometry(0, 0, 400, 300);
        window.show();
        // Opening alone is not enough: lastWidth becomes positive when a paint has recorded the
        // view's size.
        processEventsUntil([this] { return c.isOpen && c.lastWidth > 0; });
        // Long enough for the post-resize step, due after 100 ms, to be over before the tests set
        // their own geometry.
        clock.advance(105);
        c.AllowAutoHideScrollbars(false);
        c.ScrollBarSize(10);
        c.ScrollingLayerSize(Size(1000, 5000));
        // Lays the bars out with the thickness and content size just set.
        c.AdjustScrollers();
        c.PageDownEvent = [this](Rect& target) { return offered(QStringLiteral("down"), target); };
        c.PageUpEvent = [this](Rect& target) { return offered(QStringLiteral("up"), target); };
        c.PageLeftEvent = [this](Rect& target) { return offered(QStringLiteral("left"), target); };
        c.PageRightEvent = [this](Rect& target) { return offered(QStringLiteral("right"), target); };
    }
    // Runs refresh passes, and paints, until a scroll animation of half a second has ended.
    void settleAnimation()
    {
        // 120 steps of 5 ms make 600 ms, a little more than the animation's 500. Small steps let
        // each refresh pass run in turn, and processEvents delivers the paints between them.
        for (int i = 0; i < 120; ++i) {
            clock.advance(5);
            QCoreApplication::processEvents();
        }
    }
    bool offered(const QString& page, Rect& target)
    {
        // The target is stored before moveTarget may change it, so pages holds what the canvas
        // proposed and requests holds what it did with the answer. Returning true tells the canvas
        // that the host has dealt with the page.
        pages.push_back({ page, target });
        if (moveTarget)
            moveTarget(target);
        return handled;
    }

    // Declared first, so the clock is in place before the window and canvas are built and outlives
    // them.
    FakeClock clock;
    DesktopWindow window;
    PagingCanvas& c = *new PagingCanvas(&window); // owned by the window
    std::vector<std::pair<QString, Rect>> pages;
    std::function<void(Rect&)> moveTarget;
    bool handled = false;
};
} // namespace

TEST_F(Paging, APageIsTheVisibleContentMovedByTheViewLessTheBarAcrossIt)
{
    ASSERT_EQ(c.mScrollerBounds, Rect(0, 0, 400, 300));
    c.ScrollPositionY(1000);
    ASSERT_EQ(c.mbounds.top(), -1000);
    // With both pages handled the canvas does not move, so up and down are computed from the same
    // position.
    handled = true;
    c.PageDown(nullptr);
    c.PageUp(nullptr);
    ASSERT_EQ(pages.size(), 2u);
    // The step is 300 - 10 = 290, the view's height less the horizontal bar, so down goes to 1000
    // + 290 = 1290 and up to 1000 - 290 = 710.
    EXPECT_EQ(pages[0], std::make_pair(QStringLiteral("down"), Rect(0, 1290, 400, 300)));
    EXPECT_EQ(pages[1], std::make_pair(QStringLiteral("up"), Rect(0, 710, 400, 300)));

    // Sideways the vertical bar's room counts, and the target is half as high.
    c.ScrollPositionY(0);
    pages.clear();
    c.PageRight(nullptr);
    c.PageLeft(nullptr);
    EXPECT_EQ(pages[0], std::make_pair(QStringLiteral("right"), Rect(390, 0, 400, 150)));
    // From position 0 the left page gives -390: the target offered to the host is not limited to
    // the content.
    EXPECT_EQ(pages[1], std::make_pair(QStringLiteral("left"), Rect(-390, 0, 400, 150)));

    // Content units at zoom 2: the bar's 10 pixels count as 5.
    c.lZoom = 2;
    // The scaled bounds are set by hand to match zoom 2. The view is then 200 x 150 units with its
    // top at 1000 / 2 = 500, and the step is 150 - 5 = 145, which gives 645.
    c.mbounds = DoubleRect(0, -1000, 2000, 10000);
    pages.clear();
    c.PageDown(nullptr);
    EXPECT_EQ(pages[0].second, Rect(0, 645, 200, 150));
    EXPECT_TRUE(c.requests.empty()) << "every page was handled";
}

TEST_F(Paging, AnUnhandledPageScrollsToTheTargetAsTheHandlerLeftIt)
{
    c.ScrollPositionY(1000);
    // Snapped to a row boundary of 40.
    moveTarget = [](Rect& target) { target.Top(std::floor(target.Top() / 40) * 40 + 0.75); };
    // The page down proposes 1290; 1290 / 40 is 32.25, so the handler moves the top to 32 * 40 +
    // 0.75 = 1280.75, and the scroll is asked for at 1280.
    c.PageDown(nullptr);
    ASSERT_EQ(c.requests.size(), 1u);
    EXPECT_EQ(c.requests[0].target, Rect(0, 1280, 400, 300)) << "whole units, toward zero";
    EXPECT_EQ(c.requests[0].duration, 0.5);
    EXPECT_TRUE(c.requests[0].finish) << "a running scroll completes first";
}

TEST_F(Paging, APressOnTheTrackPagesByOnePage)
{
    TarvoScrollerClass& v = *c.ScrollV;
    // The thumb covers y 0 to 50, so the press at 200 lands on the track below it and means a page
    // down.
    ASSERT_EQ(v.ThumbBounds(), Rect(390, 0, 10, 50));
    ASSERT_TRUE(v.MouseMove(395, 200));
    EXPECT_TRUE(v.MouseDown(395, 200));
    v.MouseUp();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], std::make_pair(QStringLiteral("down"), Rect(0, 290, 400, 300)));
    ASSERT_EQ(c.requests.size(), 1u);
    EXPECT_EQ(c.requests[0].target, Rect(0, 290, 400, 300));

    // The horizontal bar pages sideways, from where the running page down goes.
    TarvoScrollerClass& h = *c.ScrollH;
    ASSERT_TRUE(h.MouseMove(300, 295));
    EXPECT_TRUE(h.MouseDown(300, 295));
    EXPECT_EQ(pages[1], std::make_pair(QStringLiteral("right"), Rect(390, 290, 400, 150)));
}

TEST_F(Paging, APressOnTheTrackScrollsThereInHalfASecond)
{
    int hostPresses = 0;
    c.MouseDown = [&](int, int) { return bool(++hostPresses); };
    c.Event_MouseMove(395, 200);
    // Goes in through the canvas, unlike the test above which calls the bar directly, so it also
    // covers who gets the press first.
    EXPECT_TRUE(c.Event_MouseDown(395, 200));
    c.Event_MouseUp(395, 200);
    EXPECT_EQ(hostPresses, 0) << "the bar took the press";
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].second, Rect(0, 290, 400, 300));

    settleAnimation();
    EXPECT_EQ(c.ScrollPositionY(), 290) << "one page less the horizontal bar's room";
    EXPECT_EQ(c.ScrollV->Value(), 290);

    // The keyboard pages through the same operations.
    c.Event_KeyDown(QString(QChar(11)));
    EXPECT_EQ(pages.back().first, QStringLiteral("up"));
    settleAnimation();
    EXPECT_EQ(c.ScrollPositionY(), 0);
}

TEST_F(Paging, PagesRequestedInQuickSuccessionEachPageFromTheLastTarget)
{
    c.PageDown(nullptr);
    // No frame has run since the first call, so the position is still 0; the second page must
    // start from the pending target 290 to reach 580.
    c.PageDown(nullptr);
    settleAnimation();
    EXPECT_EQ(c.ScrollPositionY(), 2 * 290);

    // A sideways page keeps the vertical page asked for just before.
    c.ScrollPosition({ 500, 1000 });
    c.PageUp(nullptr);
    c.PageLeft(nullptr);
    settleAnimation();
    EXPECT_EQ(c.ScrollPositionY(), 1000 - 290);
    EXPECT_EQ(c.ScrollPositionX(), 500 - 390);
    // Entries 0 and 1 are the two pages down from the first half of the test.
    EXPECT_EQ(
        (std::vector<QString> { pages[2].first, pages[3].first }), (std::vector<QString> { "up", "left" }));
    EXPECT_EQ(pages[3].second.Top(), 1000 - 290) << "the page starts where the page up goes";
}

TEST_F(Paging, DraggingTheThumbScrollsTheCanvasProportionally)
{
    c.ScrollingLayerSize(Size(400, 1300)); // nothing to scroll sideways
    c.AdjustScrollers();
    TarvoScrollerClass& v = *c.ScrollV;
    // 1300 of content less the 300 of the view leaves 1000 to scroll.
    ASSERT_EQ(v.Maximum(), 1000);
    ASSERT_EQ(v.ThumbBounds(), Rect(390, 0, 10, 50)) << "250 pixels of travel for 1000";
    EventLog events(c);
    v.MouseMove(395, 20);
    ASSERT_TRUE(v.MouseDown(395, 20));
    // From 20 to 145 is 125 pixels, half of the 250 the thumb can travel, so the value becomes
    // 500.
    v.MouseDrag(395, 145);
    EXPECT_EQ(c.ScrollPositionY(), 500) << "half the travel, half the range";
    // 380 pixels from the press is beyond the thumb's travel, so the value stops at the maximum
    // and the second event reports just the remaining 500.
    v.MouseDrag(395, 400);
    EXPECT_EQ(c.ScrollPositionY(), 1000);
    v.MouseUp();
    EXPECT_EQ(events.only("Scrolled"), (QStringList { "Scrolled 0 -500", "Scrolled 0 -500" }));

    // Laying the bars out again follows the new position without reporting it back.
    c.AdjustScrollers();
    EXPECT_EQ(v.Value(), 1000);
    EXPECT_EQ(events.only("Scrolled").size(), 2);
}

TEST_F(Paging, UsingOneBarShowsBoth)
{
    // With hiding allowed, both bars are hidden first, so that a change on the vertical one can be
    // seen to bring back the horizontal one too.
    c.AllowAutoHideScrollbars(true);
    c.ScrollH->Hide(true);
    c.ScrollV->Hide(true);
    c.ScrollV->Value(100);
    EXPECT_EQ(c.ScrollPositionY(), 100);
    EXPECT_EQ(c.ScrollH->Opacity(), 80);
    EXPECT_EQ(c.ScrollV->Opacity(), 80);
}
