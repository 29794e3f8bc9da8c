#include "TarvoScrollerClass.h"

#include "Graphics.h"
#include "Timer.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

using TarvoGeometry::DoubleRect;

namespace {
// A vertical bar along the right edge of a 500 x 300 view, as the canvas lays it out, with a clock
// for its timers and a record of what it reports.
struct Bar : ::testing::Test {
    Bar()
    {
        bar.Left = 490;
        bar.Width = 10;
        bar.Height = 300;
        bar.Changed = [this](TarvoScrollerClass&) { ++changed; };
        bar.PageBack = [this](TarvoScrollerClass&) { pages << QStringLiteral("back"); };
        bar.PageNext = [this](TarvoScrollerClass&) { pages << QStringLiteral("next"); };
        bar.refresh = [this](TarvoScrollerClass&, const DoubleRect& area) {
            ++refreshes;
            lastRefresh = area;
        };
    }
    FakeClock clock;
    TarvoScrollerClass bar;
    int changed = 0;
    int refreshes = 0;
    DoubleRect lastRefresh;
    QStringList pages;
};
} // namespace

TEST_F(Bar, TheThumbFollowsRangeAndValue)
{
    struct Case {
        double left, top, width, height, maximum, value;
        Rect thumb;
    } cases[] = {
        // A short range: one pixel of thumb per unit, the far end meeting the track's end.
        { 490, 0, 10, 300, 100, 0, { 490, 0, 10, 200 } },
        { 490, 0, 10, 300, 100, 100, { 490, 100, 10, 200 } },
        // Content barely larger than the view.
        { 490, 0, 10, 300, 1, 1, { 490, 1, 10, 299 } },
        // A long range keeps the 50-pixel thumb.
        { 490, 0, 10, 300, 1000, 0, { 490, 0, 10, 50 } },
        { 490, 0, 10, 300, 1000, 1000, { 490, 250, 10, 50 } },
        // Rounded outward.
        { 490, 0, 10, 300, 1000, 2, { 490, 0, 10, 51 } },
        // A bar shorter than the minimum thumb: the thumb fills it and cannot move.
        { 490, 0, 10, 40, 100, 0, { 490, 0, 10, 40 } },
        { 490, 0, 10, 40, 100, 100, { 490, 0, 10, 40 } },
        // Horizontal, and a square counts as horizontal.
        { 0, 290, 400, 10, 600, 300, { 175, 290, 50, 10 } },
        { 0, 0, 10, 10, 5, 5, { 0, 0, 10, 10 } },
        // No range: the thumb stays at the start.
        { 490, 0, 10, 300, 0, 0, { 490, 0, 10, 300 } },
    };
    for (const Case& k : cases) {
        bar.Left = k.left;
        bar.Top = k.top;
        bar.Width = k.width;
        bar.Height = k.height;
        bar.Maximum(k.maximum);
        bar.setValue(k.value);
        EXPECT_EQ(bar.ThumbBounds(), k.thumb) << k.width << "x" << k.height << " max " << k.maximum;
    }
}

TEST_F(Bar, ACounterpartReachesIntoTheCorner)
{
    EXPECT_TRUE(bar.Vertical());
    bar.HasCounterpart = true;
    EXPECT_EQ(bar.Bounds(), Rect(490, 0, 10, 310));
    EXPECT_EQ(Rect(bar.hitBounds()), Rect(488, -2, 14, 314));
}

TEST_F(Bar, TheValueIsClampedAndOnlyAnAssignmentReportsIt)
{
    bar.Maximum(100);
    bar.Value(500);
    EXPECT_EQ(bar.Value(), 100);
    bar.Value(500);
    EXPECT_EQ(changed, 2) << "a clamped assignment reports again";
    bar.Value(-3);
    EXPECT_EQ(bar.Value(), 0);
    bar.setValue(500);
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(changed, 3) << "setValue is silent";
}

TEST_F(Bar, TheRangeDecidesVisibility)
{
    bar.Maximum(100);
    EXPECT_TRUE(bar.Visible());
    EXPECT_EQ(bar.Opacity(), 80);
    bar.Maximum(0);
    EXPECT_FALSE(bar.Visible());
    bar.Hovered(true);
    EXPECT_FALSE(bar.Hovered()) << "nothing to hover without a range";
    EXPECT_FALSE(bar.MouseMove(495, 100)) << "an invisible bar takes no pointer";
}

TEST_F(Bar, SizeSetsTheThickness)
{
    bar.Size(12);
    EXPECT_EQ(bar.Width, 12);
    EXPECT_EQ(bar.Height, 300);
    bar.Width = 10;
    bar.Size(12);
    EXPECT_EQ(bar.Width, 10) << "the same size again changes nothing";
}

TEST_F(Bar, AnAutoHidingBarWaitsASecondThenFadesOut)
{
    bar.AutoHide = true;
    bar.Maximum(100);
    EXPECT_EQ(bar.Opacity(), 0) << "a positive range does not show an auto-hiding bar";
    bar.Show();
    EXPECT_EQ(bar.Opacity(), 80);
    clock.advance(999);
    EXPECT_EQ(bar.Opacity(), 80);
    EXPECT_EQ(refreshes, 0);

    clock.advance(1);
    std::vector<double> opacities;
    for (int i = 0; i < 16; ++i) {
        clock.advance(10);
        opacities.push_back(bar.Opacity());
    }
    EXPECT_EQ(opacities.front(), 75);
    EXPECT_EQ(opacities.back(), 0);
    EXPECT_EQ(refreshes, 16);
    EXPECT_EQ(lastRefresh, DoubleRect(489, -1, 12, 302)) << "the bar grown by a pixel";
    EXPECT_TRUE(bar.Visible());
    clock.advance(10);
    EXPECT_FALSE(bar.Visible()) << "hidden on the tick after reaching 0";
    EXPECT_EQ(refreshes, 16);
    clock.advance(1000);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(Bar, HoverKeepsTheBarShown)
{
    bar.AutoHide = true;
    bar.Maximum(100);
    bar.Show();
    clock.advance(1050);
    ASSERT_LT(bar.Opacity(), 80) << "fading";

    EXPECT_TRUE(bar.MouseMove(495, 150));
    EXPECT_TRUE(bar.Hovered());
    EXPECT_EQ(bar.Opacity(), 80);
    clock.advance(5000);
    EXPECT_EQ(bar.Opacity(), 80) << "no fade while the pointer is over it";

    // The pointer leaves: the pause starts again from then.
    EXPECT_FALSE(bar.MouseMove(-1, -1));
    clock.advance(999);
    EXPECT_EQ(bar.Opacity(), 80);
    clock.advance(11);
    EXPECT_EQ(bar.Opacity(), 75);

    // Hovering mid-fade without a Show: the next tick restores it and stops the fade.
    bar.Hovered(true);
    clock.advance(10);
    EXPECT_EQ(bar.Opacity(), 80);
    clock.advance(100);
    EXPECT_EQ(bar.Opacity(), 80);
}

TEST_F(Bar, WithoutAutoHideTheBarStaysShown)
{
    bar.Maximum(100);
    bar.MouseMove(495, 150);
    bar.MouseMove(-1, -1);
    clock.advance(5000);
    EXPECT_EQ(bar.Opacity(), 80);
    bar.Hide(false);
    clock.advance(170);
    EXPECT_FALSE(bar.Visible());
    bar.Show();
    bar.Hide(true);
    EXPECT_FALSE(bar.Visible());
    EXPECT_EQ(bar.Opacity(), 0);
}

TEST_F(Bar, APressPagesDragsOrPassesThrough)
{
    bar.Maximum(100);
    bar.setValue(50);
    ASSERT_EQ(bar.ThumbBounds(), Rect(490, 50, 10, 200));
    EXPECT_FALSE(bar.MouseDown(495, 20)) << "no move announced the pointer";

    struct Case {
        int x, y;
        bool taken;
        QString page;
    } cases[] = {
        { 495, 20, true, "back" }, { 495, 280, true, "next" }, { 495, 50, false, "" }, // on the thumb's edge
        { 495, 250, false, "" }, { 489, 100, false, "" }, // in the margin beside the thumb
        { 495, 310, false, "" }, // outside the bar
        { 495, 100, true, "" }, // on the thumb: a drag starts
    };
    for (const Case& k : cases) {
        pages.clear();
        bar.MouseMove(k.x, k.y);
        EXPECT_EQ(bar.MouseDown(k.x, k.y), k.taken) << k.x << "," << k.y;
        EXPECT_EQ(pages.join(","), k.page) << k.x << "," << k.y;
        EXPECT_EQ(bar.dragging(), k.taken && k.page.isEmpty()) << k.x << "," << k.y;
    }
    bar.MouseUp();
    EXPECT_FALSE(bar.dragging());
}

TEST_F(Bar, DraggingTheThumbKeepsItUnderThePointer)
{
    bar.Maximum(1000); // a 50-pixel thumb, 0.25 pixel per unit
    bar.MouseMove(495, 10);
    ASSERT_TRUE(bar.MouseDown(495, 10));
    bar.MouseDrag(495, 110);
    EXPECT_EQ(bar.Value(), 400);
    EXPECT_EQ(bar.ThumbBounds().Top(), 100) << "the thumb moved with the pointer";
    bar.MouseDrag(495, 900);
    EXPECT_EQ(bar.Value(), 1000);
    bar.MouseDrag(495, -200);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(changed, 3);
    bar.MouseUp();
    bar.MouseDrag(495, 110);
    EXPECT_EQ(bar.Value(), 0) << "no drag after the release";
}

TEST_F(Bar, AThumbThatFillsATinyBarCannotBeDragged)
{
    bar.Height = 40;
    bar.Maximum(100);
    bar.MouseMove(495, 20);
    ASSERT_TRUE(bar.MouseDown(495, 20));
    bar.MouseDrag(495, 30);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(Bar, ArrowButtonsOnlyWhereTheBarStandsInForANativeOne)
{
    bar.Maximum(1000);
    bar.setValue(500);
    bar.UseScrollArrows(true);
    EXPECT_FALSE(bar.UseScrollArrows());
    EXPECT_EQ(bar.hitTestButtons(495, 295), 0);

    bar.UseNativeScrollers = true;
    ASSERT_TRUE(bar.UseScrollArrows());
    EXPECT_EQ(bar.hitTestButtons(495, 5), 1);
    EXPECT_EQ(bar.hitTestButtons(495, 295), 2);
    EXPECT_EQ(bar.hitTestButtons(495, 150), 0);
    // The thumb travels between the buttons: 300 - 2 x 10 pixels.
    EXPECT_EQ(bar.ThumbBounds(), Rect(490, 125, 10, 50));

    // A held button steps at once, again after 500 ms, then every 50 ms until the release.
    EXPECT_TRUE(bar.MouseMove(495, 295));
    EXPECT_TRUE(bar.MouseDown(495, 295));
    EXPECT_EQ(bar.Value(), 510);
    clock.advance(499);
    EXPECT_EQ(bar.Value(), 510);
    clock.advance(1);
    EXPECT_EQ(bar.Value(), 520);
    clock.advance(100);
    EXPECT_EQ(bar.Value(), 540);
    // Moving off the button ends the stepping.
    bar.MouseDrag(495, 150);
    clock.advance(100);
    EXPECT_EQ(bar.Value(), 540);
    bar.MouseUp();
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// The thumb is copied from a picture of its shape where the painter only moves the drawing: it looks as
// the shape filled in place does (drawn so under a scale a hair from 1), wherever it stands within a
// pixel, and follows its opacity and colours.
TEST_F(Bar, TheThumbLooksAsFilledInPlace)
{
    bar.Maximum(1000);
    bar.Value(250);
    bar.FillColor(Color(0x00336699u));
    bar.HasBorder(true);
    bar.BorderColor(Color(0x00CC2200u));
    const auto drawn = [&](double shift, bool inPlace) {
        QImage image(520, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(shift, 0.5 * shift);
        if (inPlace)
            painter.scale(1.0000001, 1.0000001);
        Graphics g(painter, 520, 320);
        bar.DrawInto(g, 0, 0);
        return image;
    };
    for (const double opacity : { 80.0, 35.0 }) {
        bar.Opacity(opacity);
        for (const double shift : { 0.0, 0.25, 0.5, 3.75 }) {
            SCOPED_TRACE(testing::Message() << "opacity " << opacity << ", shifted " << shift);
            const QImage copied = drawn(shift, false);
            const QImage filled = drawn(shift, true);
            int inked = 0;
            int worst = 0;
            for (int y = 0; y < copied.height(); ++y) {
                for (int x = 480; x < copied.width(); ++x) {
                    const QRgb a = copied.pixel(x, y), b = filled.pixel(x, y);
                    inked += a != qRgb(255, 255, 255);
                    worst = std::max({ worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b)) });
                }
            }
            EXPECT_GT(inked, 200);
            EXPECT_LE(worst, 2);
        }
    }
}

TEST_F(Bar, CloseStopsEveryTimer)
{
    bar.AutoHide = true;
    bar.Maximum(100);
    bar.Show();
    clock.advance(1020);
    bar.close();
    EXPECT_EQ(clock.pendingTimers(), 0);
    const double opacity = bar.Opacity();
    clock.advance(1000);
    EXPECT_EQ(bar.Opacity(), opacity);
}
