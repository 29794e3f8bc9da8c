#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "TarvoScrollerClass.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoublePoint;
using TarvoGeometry::DoubleRect;

namespace {
// An open 400 x 300 canvas over content 1000 x 2000, its overlay bars taking no room.
struct ScrollPosition : ::testing::Test {
    ScrollPosition()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 2000));
    }
    DoublePoint position() const { return c.ScrollPosition(); }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
};
} // namespace

TEST_F(ScrollPosition, TheNativeViewLimitsRequestsToTheScrollRange)
{
    EventLog events(c);
    struct Case {
        double x, y;
        double expectedX, expectedY;
    } cases[] = {
        { 50, 70, 50, 70 },
        { 5000, 5000, 600, 1700 }, // content less the control
        { -20, -1, 0, 0 },
        { 10.5, 0, 10.5, 0 },
    };
    for (const Case& k : cases) {
        c.ScrollPositionX(k.x);
        c.ScrollPositionY(k.y);
        EXPECT_EQ(c.ScrollPositionX(), k.expectedX) << k.x;
        EXPECT_EQ(c.ScrollPositionY(), k.expectedY) << k.y;
        EXPECT_EQ(c.mbounds.left(), -k.expectedX);
    }
    // Toward the end the content moves left and up: negative changes; back toward the start, positive.
    EXPECT_EQ(events.only("Scrolled"),
        (QStringList { "Scrolled -50 0", "Scrolled 0 -70", "Scrolled -550 0", "Scrolled 0 -1630",
            "Scrolled 600 0", "Scrolled 0 1700", "Scrolled -10 0" }));
}

TEST_F(ScrollPosition, BothAxesAtOnceAndTheReflectionRefreshesAtOnce)
{
    EventLog events(c);
    c.redisplayed.clear();
    c.ScrollPosition(DoublePoint(120, 340));
    EXPECT_EQ(c.ScrollPosition().x, 120);
    EXPECT_EQ(c.ScrollPosition().y, 340);
    EXPECT_EQ(events.only("Scrolled"), QStringList { "Scrolled -120 -340" });
    EXPECT_FALSE(c.redisplayed.empty()) << "the view is redisplayed before the setter returns";
    EXPECT_FALSE(c.Scrolling);

    // The answer is a new point: changing it changes nothing.
    DoublePoint p = c.ScrollPosition();
    p.x = 7;
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(c.ScrollPosition().x, 120);
}

TEST_F(ScrollPosition, ContentThatFitsAnAxisIsNotScrolledOnIt)
{
    c.ScrollingLayerSize(Size(300, 2000));
    EventLog events(c);
    c.ScrollPositionX(50);
    EXPECT_TRUE(events.only("Scrolled").isEmpty());
    // Both at once still go to the native view, which keeps the fitting axis where it is.
    const double left = c.mbounds.left();
    c.ScrollPosition(DoublePoint(50, 70));
    EXPECT_EQ(c.mbounds.left(), left);
    EXPECT_EQ(c.ScrollPositionY(), 70);
}

TEST_F(ScrollPosition, ShrinkingContentPullsTheScrollPositionBackIntoRange)
{
    c.ScrollPosition(DoublePoint(600, 1700));
    EventLog events(c);
    c.ScrollingLayerSize(Size(700, 1000));
    EXPECT_EQ(c.ScrollPositionX(), 300);
    EXPECT_EQ(c.ScrollPositionY(), 700);
    // The layout pass brings the right edge back to the view's by itself, silently; the taller content's
    // top is left to the native view, whose reflection reports the move.
    EXPECT_EQ(events.only("Scrolled"), QStringList { "Scrolled 0 1000" });
}

TEST_F(ScrollPosition, WrapAroundKeepsTheEdgeWithinOnePeriod)
{
    c.WrapAroundMode = TarvoScrollingCanvas::WrapAroundModes::HorizontalWrap;
    struct Case {
        double left;
        double after;
        bool gap;
    } cases[] = {
        { 450, -550, true },
        { -700, 400, true }, // the right edge at 300 lies left of the control's
        { -100, -100, false },
        { 20, 20, true },
    };
    for (const Case& k : cases) {
        c.mbounds.left(k.left);
        EXPECT_EQ(c.CheckWrapHoriz(), k.gap) << k.left;
        EXPECT_EQ(c.mbounds.left(), k.after) << k.left;
        EXPECT_FALSE(c.CheckWrapVert()) << "only the horizontal mode is on";
    }
    c.WrapAroundMode = TarvoScrollingCanvas::WrapAroundModes::GlobalWrap;
    c.mbounds.left(450);
    EXPECT_FALSE(c.CheckWrapHoriz());
    EXPECT_EQ(c.mbounds.left(), 450);
}

TEST_F(ScrollPosition, PageScrollReachesBothOverlayBars)
{
    c.PageScroll(true);
    EXPECT_TRUE(c.PageScroll());
    EXPECT_TRUE(c.ScrollH->PageScroll);
    EXPECT_TRUE(c.ScrollV->PageScroll);
}

TEST(CanvasScrollPosition, APositionAssignedBeforeOpeningIsLost)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    c.ScrollPositionX(30);
    c.ScrollPositionY(40);
    EXPECT_EQ(c.ScrollPositionX(), 0);
    w.settle();
    EXPECT_EQ(c.ScrollPositionX(), 0);
    EXPECT_EQ(c.ScrollPositionY(), 0);
}
