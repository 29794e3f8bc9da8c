/*
 * Checks the arithmetic between the view and the scrolled, zoomed content: points and rectangles
 * both ways, the out-of-range test, the largest offsets and the rounding helpers. The cases write
 * the zoom and the content rectangle into the canvas and then call its methods, which read that
 * state. A content coordinate is (view + scroll) / zoom.
 */
#include "CanvasFixture.h"

#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;

namespace {
// An open 500 x 500 canvas whose geometry the cases set directly.
struct Coordinates : ::testing::Test {
    Coordinates()
    {
        w.settle();
        c.AllowAutoHideScrollbars(true);
    }
    // Content rectangle for a zoom and a scroll position.
    void place(double zoom, double scrollX, double scrollY, double width = 2000, double height = 2000)
    {
        // The scroll position is stored negated, as the origin of the content rectangle.
        c.lZoom = zoom;
        c.mbounds = DoubleRect(-scrollX, -scrollY, width, height);
    }
    CanvasWindow w { 500, 500 };
    // Must be declared after the window, since it is bound to that window's canvas.
    RecordingCanvas& c = *w.canvas;
};
} // namespace

TEST_F(Coordinates, PointsRoundTripBetweenViewAndContent)
{
    struct Case {
        double zoom, scrollX, scrollY;
        Point view, content;
    } cases[] = {
        { 1, 0, 0, { 10, 10 }, { 10, 10 } }, { 1, 30, 40, { 10, 10 }, { 40, 50 } },
        { 2, 100, 50, { 10, 10 }, { 55, 30 } }, { 2, 0, 0, { 7, 8 }, { 4, 4 } }, // 3.5 rounds away from zero
    };
    for (const Case& k : cases) {
        place(k.zoom, k.scrollX, k.scrollY);
        EXPECT_EQ(c.TranslatePointFromView(k.view), k.content) << k.zoom;
        // A rounded point cannot return: 7 / 2 = 3.5 becomes 4, which maps back to 8. Such cases
        // check one direction only.
        if (k.view.X() / k.zoom == std::floor(k.view.X() / k.zoom)) {
            EXPECT_EQ(c.TranslatePointToView(k.content), k.view) << k.zoom;
        }
    }
    place(4, 0, 0);
    EXPECT_EQ(c.TranslatePointFromView(Point(11, 13)), Point(3, 3)) << "(2.75, 3.25) rounded";
}

TEST_F(Coordinates, RectanglesKeepTheirFractions)
{
    place(2, 100, 50);
    // (10 + 100) / 2 = 55 and (10 + 50) / 2 = 30; the size is only divided by the zoom.
    EXPECT_EQ(c.TranslateRectFromView(Rect(10, 10, 100, 50)), DoubleRect(55, 30, 50, 25));
    EXPECT_EQ(c.TranslateRectToView(Rect(55, 30, 50, 25)), DoubleRect(10, 10, 100, 50));
    EXPECT_EQ(c.TranslateRectFromView(Rect(1, 1, 3, 3)), DoubleRect(50.5, 25.5, 1.5, 1.5));
    place(1, 0, 0, 300, 200);
    EXPECT_EQ(c.ViewableScrollingArea(), DoubleRect(0, 0, 301, 201)) << "the intersection's added unit";
}

TEST_F(Coordinates, InBoundsAgainstTheScrollerArea)
{
    c.mScrollerBounds = Rect(0, 0, 500, 500);
    struct Case {
        double left, top, width, height;
        TarvoScrollingCanvas::WrapAroundModes wrap;
        int expected;
    } cases[] = {
        { 5, 0, 800, 300, {}, 1 },
        { -300, 0, 800, 300, {}, 0 },
        { -301, 0, 800, 300, {}, 1 }, // right edge 499 < 500
        { 50, 50, 300, 300, {}, 0 }, // no larger than the area: in range wherever it lies
        { 10, 10, 800, 800, {}, 3 },
        { 10, 10, 800, 800, TarvoScrollingCanvas::WrapAroundModes::HorizontalWrap, 2 },
        { 10, 10, 800, 800, TarvoScrollingCanvas::WrapAroundModes::VerticalWrap, 1 },
        { 10, 10, 800, 800, TarvoScrollingCanvas::WrapAroundModes::GlobalWrap, 3 },
    };
    // The result is a sum: 1 for out of range horizontally, 2 vertically. Wrapping one axis
    // removes its part, while GlobalWrap leaves both.
    for (const Case& k : cases) {
        c.WrapAroundMode = k.wrap;
        c.mbounds = DoubleRect(k.left, k.top, k.width, k.height);
        EXPECT_EQ(c.ViewIsInBounds(), k.expected) << k.left << " " << k.top;
    }
}

TEST_F(Coordinates, LargestOffsetsMeasureAgainstTheControl)
{
    // Less the control's 500, the widths leave 500.7 and 500.2: the horizontal offset drops its
    // fraction, the vertical one goes up to 501.
    c.mbounds = DoubleRect(0, 0, 1000.7, 1000.2);
    EXPECT_EQ(c.MaxXOffset(), 500);
    EXPECT_EQ(c.MaxYOffset(), 501);
    // Content smaller than the control gives 0, not a negative offset.
    c.mbounds = DoubleRect(0, 0, 100, 100);
    EXPECT_EQ(c.MaxXOffset(), 0);
    EXPECT_EQ(c.MaxYOffset(), 0);
}

TEST(CanvasRounding, FromAndToZero)
{
    // Both signs are tested because neither floor nor ceil alone would give -3 and 3 here.
    EXPECT_EQ(TarvoScrollingCanvas::RoundFromZero(-2.1), -3);
    EXPECT_EQ(TarvoScrollingCanvas::RoundFromZero(2.1), 3);
    EXPECT_EQ(TarvoScrollingCanvas::RoundToZero(-2.9), -2);
    EXPECT_EQ(TarvoScrollingCanvas::RoundToZero(2.9), 2);
    EXPECT_EQ(TarvoScrollingCanvas::RoundFromZero(0), 0);
    EXPECT_EQ(TarvoScrollingCanvas::RoundToZero(0), 0);
}
