#include "CanvasFixture.h"
#include "TarvoScrollerClass.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;
using Alignment = TarvoScrollingCanvas::AlignmentTypes;

namespace {
// An open 500 x 500 canvas whose scroll bars take no room: auto-hiding overlay bars, none vertical
// while the content fits vertically.
struct Geometry : ::testing::Test {
    Geometry()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.AdjustBounds(nullptr);
    }
    CanvasWindow w { 500, 500 };
    RecordingCanvas& c = *w.canvas;
};
} // namespace

TEST_F(Geometry, ContentNarrowerThanTheViewIsPlacedByItsAlignment)
{
    struct Case {
        Alignment alignment;
        double left;
    } cases[] = {
        { Alignment::Default, 99 },
        { Alignment::Center, 99 },
        { Alignment::Start, 0 },
        { Alignment::End, 199 },
    };
    for (const Case& k : cases) {
        c.AlignmentTypeHorizonal = k.alignment;
        c.ScrollingLayerSize(Size(301, 100));
        EXPECT_EQ(c.mbounds.left(), k.left) << qint64(k.alignment);
        EXPECT_FALSE(c.CanScrollHorizontal());
    }
    // Any other value leaves the content where it is.
    c.AlignmentTypeHorizonal = Alignment(7);
    c.mbounds.left(13);
    c.AdjustBounds(nullptr);
    EXPECT_EQ(c.mbounds.left(), 13);
}

TEST_F(Geometry, ContentWiderThanTheViewCoversItAndTallerContentKeepsItsTop)
{
    c.ScrollingLayerSize(Size(800, 100));
    c.mbounds.left(20);
    c.AdjustBounds(nullptr);
    EXPECT_EQ(c.mbounds.left(), 0);
    c.mbounds.left(-400);
    c.AdjustBounds(nullptr);
    EXPECT_EQ(c.mbounds.left(), -300) << "the right edge comes back to the view's";
    EXPECT_TRUE(c.CanScrollHorizontal());

    c.ScrollingLayerSize(Size(100, 1000));
    c.mbounds.top(40);
    c.AdjustBounds(nullptr);
    EXPECT_EQ(c.mbounds.top(), 40) << "neither snapped nor kept in range";
    EXPECT_TRUE(c.CanScrollVertical());
}

TEST_F(Geometry, AVerticalBarTakesItsRoomUnlessTheContentStartsAtTheLeft)
{
    c.ScrollBarSize(15);
    c.ScrollingLayerSize(Size(500, 1000));
    c.AdjustScrollers();
    ASSERT_TRUE(c.VerticalScrollerIsVisible());
    c.AlignmentTypeHorizonal = Alignment::Default;
    c.AdjustBounds(nullptr);
    EXPECT_TRUE(c.CanScrollHorizontal()) << "500 is wider than the 485 left beside the bar";
    c.AlignmentTypeHorizonal = Alignment::Start;
    c.AdjustBounds(nullptr);
    EXPECT_FALSE(c.CanScrollHorizontal());
}

TEST_F(Geometry, TheScrollerAreaHugsSmallContentPlusTheOtherBarsRoom)
{
    c.AllowAutoHideScrollbars(false); // the horizontal bar takes room: 7 from the height
    c.ScrollingLayerSize(Size(200, 100));
    EXPECT_EQ(c.mbounds, DoubleRect(150, 196, 200, 100));
    EXPECT_EQ(c.mScrollerBounds, Rect(150, 196, 200, 107));
    // A handler may change the area; the canvas keeps what it leaves.
    c.AdjustScrollerBounds = [](Rect& area) { area.Top(0); };
    c.AdjustBounds(nullptr);
    EXPECT_EQ(c.mScrollerBounds, Rect(150, 0, 200, 107));
}

TEST_F(Geometry, ScrollabilityChangedOncePerChangeNamingTheAxis)
{
    EventLog events(c);
    c.ScrollingLayerSize(Size(800, 100));
    c.AdjustBounds(nullptr);
    c.ScrollingLayerSize(Size(800, 900));
    c.ScrollingLayerSize(Size(100, 100));
    EXPECT_EQ(events.only("ScrollabilityChanged"),
        (QStringList { "ScrollabilityChanged 0 1", "ScrollabilityChanged 1 0", "ScrollabilityChanged 1 0",
            "ScrollabilityChanged 0 1" }));
}

TEST_F(Geometry, UnusableSizesAndNestedAssignmentsChangeNothing)
{
    c.ScrollingLayerSize(Size(300, 200));
    int layouts = 0;
    c.AdjustScrollerBounds = [&](Rect&) { ++layouts; };
    for (int width : { 0, -5, 300 })
        c.ScrollingLayerWidth(width);
    c.ScrollingLayerHeight(200);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(c.ScrollingLayerSize(), Size(300, 200));

    // An assignment from inside one is dropped, not deferred.
    c.ScrollabilityChanged = [&](bool, bool) { c.ScrollingLayerSize(Size(1, 1)); };
    c.ScrollingLayerWidth(900);
    EXPECT_EQ(c.ScrollingLayerSize(), Size(900, 200));
    EXPECT_EQ(c.mbounds.width(), 900);
    EXPECT_FALSE(c.geometryState.inResize);

    // The size event comes once the assignment is over: its handler may size the content again.
    c.ScrollabilityChanged = nullptr;
    QStringList sizes;
    c.ScrollingLayerSizeChanged = [&] {
        sizes << QString::number(c.ScrollingLayerWidth());
        c.ScrollingLayerWidth(700);
    };
    c.ScrollingLayerWidth(800);
    EXPECT_EQ(sizes, (QStringList { "800", "700" }));
    EXPECT_EQ(c.mbounds.width(), 700);
}

TEST_F(Geometry, AssigningTheContentRectangleTruncatesAndReportsTheMove)
{
    EventLog events(c);
    c.ScrollingLayerSize(Size(1000, 1000));
    DoubleRect r(-10.7, 3.9, 1000, 1000);
    c.scrollBounds(r);
    EXPECT_EQ(r, DoubleRect(-10, 3, 1000, 1000)) << "the caller's rectangle is truncated in place";
    EXPECT_EQ(c.mbounds, r);
    EXPECT_EQ(events.only("Scrolled"), QStringList { "Scrolled -10 3" });
    EXPECT_EQ(events.only("ScrollPastY"), QStringList { "ScrollPastY 1" });
}

TEST_F(Geometry, ScrollPastIsRaisedOncePerExcursion)
{
    EventLog events(c);
    c.ScrollingLayerSize(Size(1000, 500));
    auto scrollTo = [&](double left) {
        DoubleRect r = c.mbounds;
        r.left(left);
        c.scrollBounds(r);
    };
    // Past the left edge twice with a return in between; from there straight past the right edge
    // raises nothing; past it again after a return does.
    for (double left : { 20.0, 30.0, 0.0, 5.0, -600.0, 0.0, -600.0 })
        scrollTo(left);
    EXPECT_EQ(
        events.only("ScrollPastX"), (QStringList { "ScrollPastX 1", "ScrollPastX 1", "ScrollPastX 0" }));

    // Centred content narrower than the view lies right of the view's left edge.
    scrollTo(0);
    events.log.clear();
    c.ScrollingLayerSize(Size(301, 500));
    EXPECT_EQ(events.only("ScrollPastX"), QStringList { "ScrollPastX 1" });
}

TEST_F(Geometry, BackingScaleBelowOneIsIgnoredAndEveryOtherIsAnnounced)
{
    EventLog events(c);
    c.BackingScale(0.5);
    EXPECT_EQ(c.BackingScale(), 1);
    c.BackingScale(2);
    c.BackingScale(2);
    EXPECT_EQ(c.BackingScale(), 2);
    EXPECT_EQ(
        events.only("BackingScale"), (QStringList { "BackingScaleChanged 2", "BackingScaleChanged 2" }));
}
