/*
 * Checks how the canvas behaves when a native scroll view supplies its scroll bars instead of its
 * own overlay bars. Most tests give the canvas a content size and then read which bars the scroll
 * view shows and how much room they leave the document. One test goes the other way, moving a
 * native bar and following the change back to the canvas position. The last one compares the room
 * taken by overlay bars with that of native bars in both scroller styles.
 */
#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "TarvoScrollerClass.h"

#include <gtest/gtest.h>

namespace {
// An open 400 x 300 canvas showing the native scroll view's bars.
struct NativeScrollers : ::testing::Test {
    NativeScrollers()
    {
        w.settle();
        c.UseNativeScrollers(true);
    }
    bool shown(const QScrollBar* bar) const { return !bar->isHidden(); }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    // Members are built in declaration order, so the window exists before the bar thickness is
    // read from it. The expected sizes then follow the platform's thickness rather than a fixed
    // number.
    const int extent = NativeScrollView::scrollerWidth(&w.window);
};
} // namespace

TEST_F(NativeScrollers, ABarAppearsOnlyWhereTheContentExceedsTheView)
{
    // The cases share one canvas, so the fourth also shows that the bar from the third goes away
    // again. Content of exactly 400 x 300 fits and gets no bar. The last case must leave both bars
    // shown, because the checks after the loop measure the room they take.
    struct Case {
        Size content;
        bool horizontal, vertical;
    } cases[] = {
        { { 300, 200 }, false, false },
        { { 1000, 200 }, true, false },
        { { 300, 1000 }, false, true },
        { { 400, 300 }, false, false },
        { { 1000, 1000 }, true, true },
    };
    for (const Case& k : cases) {
        c.ScrollingLayerSize(k.content);
        EXPECT_EQ(shown(c.MyScrollView->horizontalScroller()), k.horizontal) << k.content.Width();
        EXPECT_EQ(shown(c.MyScrollView->verticalScroller()), k.vertical) << k.content.Height();
    }
    // The legacy bars take their room from the view.
    EXPECT_EQ(c.ScrollbarSpace(), extent);
    EXPECT_EQ(c.MyScrollView->documentVisibleRect().Size(), Size(400 - extent, 300 - extent));
}

TEST_F(NativeScrollers, DraggingABarScrollsTheContent)
{
    c.ScrollingLayerSize(Size(1000, 2000));
    EventLog events(c);
    c.MyScrollView->verticalScroller()->setValue(100);
    EXPECT_EQ(c.ScrollPositionY(), 100);
    // The position is positive while the event carries the movement of the content, so scrolling
    // down by 100 is reported as -100, and once.
    EXPECT_EQ(events.only("Scrolled"), QStringList { "Scrolled 0 -100" });
}

TEST_F(NativeScrollers, BackToTheOverlayBarsTheNativeOnesHide)
{
    // Content larger than the view on both axes gives both native bars a reason to show, so their
    // absence below comes from the switch.
    c.ScrollingLayerSize(Size(1000, 1000));
    c.UseNativeScrollers(false);
    EXPECT_FALSE(shown(c.MyScrollView->horizontalScroller()));
    EXPECT_FALSE(shown(c.MyScrollView->verticalScroller()));
    EXPECT_EQ(c.MyScrollView->alphaValue(), 0);
    EXPECT_EQ(c.ScrollBarSize(), 7);
    EXPECT_EQ(c.MyScrollView->documentVisibleRect().Size(), Size(400, 300)) << "hidden bars take no room";
}

TEST_F(NativeScrollers, AnAxisSwitchedOffGetsNoBar)
{
    c.HasVerticalScrollbar(false);
    // 5000 is far more than the view's 300, so the switched-off axis alone keeps the bar away.
    c.ScrollingLayerSize(Size(300, 5000));
    EXPECT_FALSE(shown(c.MyScrollView->verticalScroller()));
    EventLog events(c);
    c.HasVerticalScrollbar(true);
    // The same size as before is assigned again, and the event is still raised for it.
    c.ScrollingLayerSize(Size(300, 5000));
    EXPECT_TRUE(shown(c.MyScrollView->verticalScroller()));
    EXPECT_EQ(events.only("ScrollingLayerSizeChanged").size(), 2)
        << "raised when the bar is switched on, and when the assignment ends";
}

TEST_F(NativeScrollers, TheRoomOfTheOtherBarDecidesTheComparison)
{
    // A fixed thickness of 15 makes the comparison exact: with the vertical bar visible, 400 - 15
    // = 385 pixels of width are left for the content.
    c.scrollerSettings.mScrollBarSize = 15;
    c.mScrollerBounds = Rect(0, 0, 400, 300);
    c.MyScrollView->setHasVerticalScroller(true);
    // The room is subtracted for a visible vertical bar, so the numbers below mean nothing unless
    // this holds.
    ASSERT_TRUE(c.VerticalScrollerIsVisible());
    c.NSDocumentView->setFrameSize(Size(500, 1000));
    c.AdjustNSScrollers();
    EXPECT_TRUE(c.MyScrollView->hasHorizontalScroller());
    c.NSDocumentView->setFrameSize(Size(385, 1000));
    c.AdjustNSScrollers();
    EXPECT_FALSE(c.MyScrollView->hasHorizontalScroller()) << "385 is not more than 400 - 15";
}

TEST(CanvasNativeScrollers, ABorderKeepsTheScrollViewOffItsLeftAndBottomEdges)
{
    CanvasWindow w(300, 200);
    w.settle();
    RecordingCanvas& c = *w.canvas;
    EXPECT_EQ(c.MyScrollView->frame(), Rect(0, 0, 300, 200));
    c.HasBorder(true);
    // The left edge moves in by 1, and width and height each lose 1, while the top stays at 0.
    EXPECT_EQ(c.MyScrollView->frame(), Rect(1, 0, 299, 199));
}

TEST(CanvasNativeScrollers, KnobSlotAndKnobStyle)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    EXPECT_EQ(c.NSDocumentSize(), Size(1, 1));
    // Set before the canvas opens, so the bar's colour further down shows that opening picks up a
    // style chosen earlier.
    c.NSScrollerStyle(1);
    w.settle();
    QScrollBar* bar = c.MyScrollView->verticalScroller();
    EXPECT_EQ(bar->palette().color(QPalette::Button), QColor(60, 60, 60))
        << "the dark knob, applied at opening";
    EXPECT_EQ(c.NSDocumentSize(), Size(400, 300));
    EXPECT_TRUE(TarvoScrollingCanvas::scrollerDrawRect64(c.MyScrollView.get(), bar));
    // The same bar is asked about twice, so this flag alone changes the answer.
    c.NSScrollerSlots = false;
    EXPECT_FALSE(TarvoScrollingCanvas::scrollerDrawRect64(c.MyScrollView.get(), bar));
    NativeScrollView stray(nullptr, Rect());
    EXPECT_FALSE(TarvoScrollingCanvas::scrollerDrawRect64(&stray, nullptr)) << "no canvas, no slot";
}

TEST(CanvasScrollerRoom, HowMuchABarTakesAndWhetherItTakesAny)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    EXPECT_FALSE(c.HorizontalScrollerIsVisible()) << "no native view yet";
    EXPECT_FALSE(c.VerticalScrollerIsVisible());
    w.settle();
    // The overlay bars: the horizontal one takes room unless it hides itself, even with nothing to
    // scroll; the vertical one only while there is something to scroll.
    c.AllowAutoHideScrollbars(false);
    // 100 x 100 fits the 400 x 300 view on both axes, so neither bar has anything to scroll.
    c.ScrollingLayerSize(Size(100, 100));
    c.AdjustScrollers();
    EXPECT_TRUE(c.HorizontalScrollerIsVisible());
    EXPECT_FALSE(c.VerticalScrollerIsVisible());
    EXPECT_EQ(c.ScrollbarSpace(), 7);
    c.scrollerSettings.mScrollBarsHaveBorder = true;
    EXPECT_EQ(c.ScrollbarSpace(), 7 + 2 * c.ScrollbarBorderSize());
    c.scrollerSettings.mScrollBarsHaveBorder = false;
    c.AllowAutoHideScrollbars(true);
    EXPECT_FALSE(c.HorizontalScrollerIsVisible());

    // Native bars in the overlay style take no room at all.
    c.UseNativeScrollers(true);
    // The setting is made on the class, not on this canvas, so it would carry over into later
    // tests; the closing step leaves it false.
    TarvoScrollingCanvas::doesAutoHideScrollers(true);
    EXPECT_EQ(c.ScrollbarSpace(), 0);
    EXPECT_EQ(c.ScrollBarSize(), 0);
    EXPECT_FALSE(c.VerticalScrollerIsVisible());
    TarvoScrollingCanvas::doesAutoHideScrollers(false);
    EXPECT_EQ(c.ScrollbarSpace(), c.scrollerSettings.mScrollBarSize);
}
