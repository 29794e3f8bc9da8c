#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "Graphics.h"
#include "Picture.h"
#include "TarvoScrollerClass.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {
// An open 400 x 300 canvas with overlay bars that stay shown, 7 pixels thick.
struct OverlayBars : ::testing::Test {
    OverlayBars()
    {
        w.settle();
        c.AllowAutoHideScrollbars(false);
    }
    void layOut(Size content)
    {
        c.ScrollingLayerSize(content);
        c.AdjustScrollers();
    }
    CanvasWindow w { 400, 300 };
    RecordingCanvas& c = *w.canvas;
    TarvoScrollerClass& h = *c.ScrollH;
    TarvoScrollerClass& v = *c.ScrollV;
};
} // namespace

TEST_F(OverlayBars, TheRangesComeFromTheContentBeyondTheView)
{
    struct Case {
        Size content;
        double horizontal, vertical;
    } cases[] = {
        { { 400, 300 }, 0, 0 },
        { { 401, 300 }, 1, 7 }, // the horizontal bar hides the content's last 7 pixels
        { { 500, 294 }, 100, 1 }, { { 500, 293 }, 100, 0 },
        { { 400, 1000 }, 0, 700 }, // the vertical bar does not narrow the horizontal range
    };
    for (const Case& k : cases) {
        layOut(k.content);
        EXPECT_EQ(h.Maximum(), k.horizontal) << k.content.Width() << "x" << k.content.Height();
        EXPECT_EQ(v.Maximum(), k.vertical) << k.content.Width() << "x" << k.content.Height();
        EXPECT_EQ(h.Visible(), k.horizontal > 0);
    }
}

TEST_F(OverlayBars, TheVerticalBarAndTheNativeViewShareOneRange)
{
    // Both bars show: the vertical range allows for the horizontal bar, in the bar and the native view.
    layOut(Size(1000, 1000));
    ASSERT_EQ(v.Maximum(), 1000 - 300 + 7);
    const Rect visible = c.MyScrollView->documentVisibleRect();
    EXPECT_EQ(c.NSDocumentSize().Height() - visible.Height(), v.Maximum());

    // The thumb dragged to the end of its track stays there.
    const Rect thumb = v.ThumbBounds();
    ASSERT_TRUE(v.MouseMove(thumb.Left() + 3, thumb.Top() + 3));
    ASSERT_TRUE(v.MouseDown(thumb.Left() + 3, thumb.Top() + 3));
    v.MouseDrag(thumb.Left() + 3, 1000);
    v.MouseUp();
    c.AdjustScrollers();
    EXPECT_EQ(v.Value(), v.Maximum());
    EXPECT_EQ(c.ScrollPositionY(), v.Maximum());
    EXPECT_EQ(c.MyScrollView->documentVisibleRect().Top(), v.Maximum());
    EXPECT_EQ(c.mbounds.bottom(), 300 - 7) << "the content's end lies above the horizontal bar";

    // Without the horizontal bar neither allows for it.
    layOut(Size(400, 1000));
    EXPECT_EQ(v.Maximum(), 700);
    EXPECT_EQ(c.NSDocumentSize().Height() - c.MyScrollView->documentVisibleRect().Height(), 700);
    EXPECT_EQ(c.ScrollPositionY(), 700);
}

TEST_F(OverlayBars, TheBarsShareTheEdgesAndTheCorner)
{
    layOut(Size(1000, 1000));
    EXPECT_EQ(v.Bounds(), Rect(393, 0, 7, 300)) << "reaching over the corner square";
    EXPECT_TRUE(v.HasCounterpart);
    EXPECT_EQ(v.Height, 293);
    EXPECT_EQ(h.Bounds(), Rect(0, 292, 393, 7));

    EventLog events(c);
    c.ScrollerOnLeft(true);
    EXPECT_EQ(events.only("ScrollingLayerSizeChanged").size(), 1);
    c.AdjustScrollers();
    EXPECT_EQ(v.Left, 0);
    EXPECT_EQ(h.Bounds(), Rect(7, 292, 393, 7));

    // Auto-hiding bars leave the corner alone.
    c.AllowAutoHideScrollbars(true);
    c.AdjustScrollers();
    EXPECT_FALSE(v.HasCounterpart);
    EXPECT_TRUE(h.AutoHide);
    EXPECT_TRUE(v.AutoHide);
}

TEST_F(OverlayBars, TheLookReachesBothBars)
{
    c.ScrollbarColor(Color(0x00336699));
    c.ScrollbarBorderColor(Color(0x00FF0000));
    c.ScrollbarBorderSize(3);
    c.ScrollBarsHaveBorder(true);
    for (TarvoScrollerClass* bar : { &h, &v }) {
        EXPECT_EQ(bar->FillColor(), Color(0x00336699));
        EXPECT_EQ(bar->BorderColor(), Color(0x00FF0000));
        EXPECT_EQ(bar->BorderWidth(), 3);
        EXPECT_TRUE(bar->HasBorder());
    }
    EXPECT_EQ(c.ScrollBarSize(), 7 + 2 * 3) << "the outline adds to the breadth";

    // The overlay bars never get arrow buttons.
    c.ShowScrollButtons(true);
    EXPECT_TRUE(c.ShowScrollButtons());
    EXPECT_FALSE(v.UseScrollArrows());
}

TEST_F(OverlayBars, InDarkModeTheBarsTakeTheAdaptedColoursAndFollowTheTheme)
{
    c.ScrollbarBorderColor(Color(0x00FF0000));
    const QPalette light = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
    });
    QPalette dark = light;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    // The default thumb is black: in the dark it would all but vanish.
    EXPECT_EQ(c.ScrollbarColor(), Colors::White);
    for (TarvoScrollerClass* bar : { &h, &v }) {
        EXPECT_EQ(bar->FillColor(), Colors::White);
        EXPECT_EQ(bar->BorderColor(), Color(0x00FF0000)) << "a saturated colour keeps its look";
    }
    // A colour assigned in the dark reaches the bars adapted too.
    c.ScrollbarColor(Color::RGB(200, 200, 200));
    EXPECT_EQ(v.FillColor(), c.ScrollbarColor());
    EXPECT_NE(v.FillColor(), Color::RGB(200, 200, 200));

    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.FillColor(), Color::RGB(200, 200, 200)) << "back in the light, as assigned";
    EXPECT_EQ(h.FillColor(), Color::RGB(200, 200, 200));
}

namespace {
// Paints the overlay bars of a 200 x 100 canvas, scrollable both ways, on a white picture, and reads
// back one channel of its pixels.
struct PaintedBars : ::testing::Test {
    PaintedBars()
    {
        w.settle();
        c.AllowAutoHideScrollbars(false);
        c.ScrollBarSize(20);
        c.ScrollingLayerSize(Size(400, 300));
        c.AdjustScrollers();
    }
    void paint()
    {
        Graphics& g = picture.Graphics();
        g.DrawingColor(Colors::White);
        g.FillRectangle(0, 0, 200, 100);
        c.doPaintScrollers(g, Rect(0, 0, 200, 100));
    }
    int red(int x, int y) const { return picture.image().pixelColor(x, y).red(); }
    int green(int x, int y) const { return picture.image().pixelColor(x, y).green(); }

    CanvasWindow w { 200, 100 };
    RecordingCanvas& c = *w.canvas;
    Picture picture { 200, 100 };
};
} // namespace

TEST_F(PaintedBars, EachThumbIsDrawnWithTheBarsOpacity)
{
    ASSERT_EQ(c.ScrollV->ThumbBounds(), Rect(180, 0, 20, 50));
    ASSERT_EQ(c.ScrollH->ThumbBounds(), Rect(0, 79, 50, 20));
    paint();
    // Black at 80 % opacity, and then 80 % of that while not dragged: 255 x (1 - 0.64).
    EXPECT_NEAR(red(190, 25), 92, 2);
    EXPECT_NEAR(red(25, 89), 92, 2);
    EXPECT_EQ(red(190, 75), 255) << "no track is drawn";
    EXPECT_EQ(red(100, 50), 255);

    c.ScrollV->Opacity(40);
    paint();
    EXPECT_NEAR(red(190, 25), 173, 2) << "alpha 0.32";
    c.ScrollV->MouseMove(190, 25);
    ASSERT_TRUE(c.ScrollV->MouseDown(190, 25));
    c.ScrollV->Opacity(40); // hovering showed it again
    paint();
    EXPECT_NEAR(red(190, 25), 153, 2) << "alpha 0.4 while dragged";

    c.ScrollV->Visible(false);
    paint();
    EXPECT_EQ(red(190, 25), 255);
    EXPECT_NEAR(red(25, 89), 92, 2);
}

TEST_F(PaintedBars, TheThumbIsInsetByHalfItsOutline)
{
    c.ScrollbarBorderSize(6);
    paint();
    EXPECT_EQ(red(181, 25), 255) << "inset by 3 even without an outline";
    EXPECT_NEAR(red(186, 25), 92, 2);

    c.ScrollbarBorderColor(Color(0x00FF0000));
    c.ScrollBarsHaveBorder(true);
    c.ScrollBarSize(8); // 8 plus twice the outline: the same 20 pixels
    c.AdjustScrollers();
    paint();
    // A red line 3 pixels wide along the fill's edge at x = 183.
    EXPECT_GT(red(182, 25), 150);
    EXPECT_LT(green(182, 25), 200);
    EXPECT_NEAR(red(190, 25), 92, 2) << "the inside keeps the fill";
}

TEST_F(PaintedBars, AHandlerAnsweringTrueDrawsItsBarItself)
{
    struct Seen {
        bool vertical;
        Rect bounds, thumb;
        double maximum, value, transparency;
    };
    std::vector<Seen> seen;
    c.ScrollV->Opacity(40);
    c.PaintScroller = [&](Graphics& g, bool vertical, const Rect& bounds, const Rect& thumb, double maximum,
                          double value, bool hovered, bool dragging) {
        EXPECT_FALSE(hovered);
        EXPECT_FALSE(dragging);
        seen.push_back({ vertical, bounds, thumb, maximum, value, g.Transparency() });
        return bounds.Height() > bounds.Width();
    };
    paint();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].vertical) << "the horizontal bar first";
    EXPECT_EQ(seen[0].thumb, Rect(0, 79, 50, 20));
    EXPECT_EQ(seen[0].transparency, 20);
    EXPECT_TRUE(seen[1].vertical);
    EXPECT_EQ(seen[1].bounds, Rect(180, 0, 20, 100));
    EXPECT_EQ(seen[1].maximum, 220);
    EXPECT_EQ(seen[1].transparency, 60);
    EXPECT_EQ(red(190, 25), 255) << "the handler drew the vertical bar";
    EXPECT_NEAR(red(25, 89), 92, 2) << "the horizontal one was drawn by the canvas";
    EXPECT_EQ(picture.Graphics().Transparency(), 0);

    // A disabled axis is neither offered nor drawn.
    seen.clear();
    c.HasHorizontalScrollbar(false);
    paint();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].vertical);
    EXPECT_EQ(red(25, 89), 255);
}
