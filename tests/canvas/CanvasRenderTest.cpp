/*
 * Checks what a canvas draws when it renders somewhere other than its own window: snapshots,
 * another graphics, a printed page. The shared fixture paints striped content, so the colour of
 * one pixel tells which content row landed there and at what scale. It also records the areas
 * requested, letting the tests compare the request with the result. Several tests then look back
 * at the canvas, because bounds, zoom, scroll position and flags must come through such a
 * rendering unchanged.
 */
#include "CanvasNativeClasses.h"
#include "PaintFixture.h"
#include "TarvoScrollerClass.h"

#include <stdexcept>

using TarvoGeometry::DoubleRect;

namespace {
// Content in horizontal bands 10 units high, red and blue by turns, drawn in content coordinates.
void paintBands(Graphics& g, const DoubleRect& area, double scale, double x, double y)
{
    // Rounding outwards keeps partly covered bands: an area from 15 to 32 gives first 1 and last
    // 4, so bands 1 to 3 are drawn.
    const int first = int(std::floor(area.top() / 10)), last = int(std::ceil(area.bottom() / 10));
    for (int band = first; band < last; ++band) {
        // An odd negative band gives -1, which still counts as true, so the colours keep
        // alternating above the origin.
        g.DrawingColor(band % 2 ? blue : red);
        fillContent(g, scale, x, y, area.left(), band * 10, area.width(), 10);
    }
}

struct Render : PaintedCanvas {
    Render()
    {
        c.PaintScrollingLayer
            = [this](Graphics& g, const DoubleRect& area, double scale, double x, double y) {
                  // Areas are kept in call order, so the last entry belongs to the latest
                  // rendering.
                  areas.push_back(area);
                  paintBands(g, area, scale, x, y);
                  return true;
              };
    }
    std::vector<DoubleRect> areas;
};
} // namespace

TEST_F(Render, ASnapshotIsSizedForTheLayersAskedForAndBounded)
{
    c.ScrollingLayerSize(Size(300, 400));
    // With no layer asked for there is no picture, even though the content has a size.
    EXPECT_EQ(c.Snapshot(false, false, false), nullptr);
    struct Case {
        Size content;
        bool scrolling, drag, overlay;
        QSize expected;
    } cases[] = {
        { Size(300, 400), false, false, true, QSize(200, 150) },
        { Size(300, 400), true, false, false, QSize(300, 400) },
        { Size(100, 100), false, true, true, QSize(200, 150) },
        { Size(40000, 100), true, false, false, QSize(32766, 100) },
        // Never gigabytes: the width stays and rows are cut.
        { Size(40000, 40000), true, false, false, QSize(32766, 2048) },
    };
    // The cases share one canvas, so each sets its own content size first. A null picture ends the
    // test before it is dereferenced.
    for (const Case& k : cases) {
        c.ScrollingLayerSize(k.content);
        const auto picture = c.Snapshot(k.scrolling, k.drag, k.overlay);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(QSize(picture->Width(), picture->Height()), k.expected) << k.content.Width();
    }
}

TEST_F(Render, ASnapshotShowsContentLargerThanTheViewWhateverLayerIsAskedFor)
{
    c.ScrollingLayerSize(Size(200, 600));
    const auto scrolling = c.Snapshot(true, false, false);
    const auto drag = c.Snapshot(false, true, false);
    ASSERT_EQ(scrolling->Height(), 600);
    EXPECT_TRUE(shows(*scrolling, 10, 5, red));
    // Row 515 is in band 51, odd and so blue, although the view is only 150 high.
    EXPECT_TRUE(shows(*scrolling, 10, 515, blue)) << "far below the view";
    EXPECT_TRUE(shows(*scrolling, 199, 599, blue));
    EXPECT_EQ(scrolling->image(), drag->image());
}

TEST_F(Render, RenderingAtAnotherSizeRunsTheResizeStepsAndTheNextPaintRunsThemAgain)
{
    EventLog events(c);
    Picture same(200, 150);
    c.RenderToGraphics(same.Graphics(), true, false, false);
    // The picture has the view's size, so no resize step may run.
    EXPECT_TRUE(events.only("Resiz").isEmpty());
    EXPECT_TRUE(shows(same, 10, 15, blue));

    Picture other(300, 100);
    c.RenderToGraphics(other.Graphics(), true, false, false);
    EXPECT_EQ(events.only("Resiz"), (QStringList { "Resizing", "Resized" }));
    // Emptied so that the next check counts only the pair caused by going back from 300 x 100 to
    // 200 x 150.
    events.log.clear();
    Picture view(200, 150);
    c.Event_Paint(view.Graphics(), { Rect(0, 0, 200, 150) });
    EXPECT_EQ(events.only("Resiz"), (QStringList { "Resizing", "Resized" }));
}

// Each rendering is a paint of its own, as one on screen is: what the content keeps from paint to paint
// (a row's picture, made once the row is drawn again in a later paint) sees it as one.
TEST_F(Render, EachRenderingCountsAsAPaintBegun)
{
    Picture view(200, 150);
    const quint64 before = c.paintsBegun;
    c.RenderToGraphics(view.Graphics(), true, false, false);
    // An identical second rendering must count too, which is why the total rises by 2.
    c.RenderToGraphics(view.Graphics(), true, false, false);
    EXPECT_EQ(c.paintsBegun, before + 2);
    c.Event_Paint(view.Graphics(), { Rect(0, 0, 200, 150) });
    EXPECT_EQ(c.paintsBegun, before + 3);
}

TEST_F(Render, PrintingDrawsTheWholeContentAtTheScaleFromTheOriginAndPutsTheViewBack)
{
    c.UseOverlayLayer = false;
    c.ScrollingLayerSize(Size(100, 300));
    // Scrolled away from the origin first; otherwise a print that kept the scroll offset would
    // pass unnoticed.
    c.ScrollPositionY(50);
    const DoubleRect bounds = c.mbounds;
    ASSERT_EQ(bounds.top(), -50);

    Picture page(200, 600);
    c.PrintTo(page.Graphics(), 0, 0, 0, 0, 7, 9, 2);
    ASSERT_FALSE(areas.empty());
    // Earlier paints may have recorded areas as well, so only the last one is compared.
    EXPECT_EQ(areas.back(), DoubleRect(0, 0, 100, 300)) << "the whole content, in content units";
    // Bands of 10 units are 20 pixels high, from the top of the page whatever the scroll position.
    EXPECT_TRUE(shows(page, 10, 5, red));
    // At scale 2, row 25 is content row 12.5, in blue band 1. Moved down by the 9 passed above, it
    // would show red band 0.
    EXPECT_TRUE(shows(page, 10, 25, blue));
    EXPECT_TRUE(shows(page, 199, 599, blue));

    EXPECT_EQ(c.mbounds, bounds);
    EXPECT_EQ(c.Zoom(), 1);
    EXPECT_EQ(c.lZoom, 1);
    EXPECT_EQ(c.BackingScale(), 1);
    EXPECT_EQ(c.ScrollPositionY(), 50);
    EXPECT_FALSE(c.ScrollV->Visible()) << "the overlay scroll bars stay hidden until shown again";
}

TEST_F(Render, PrintingInTheCachedModeStretchesTheCachedLayer)
{
    c.ScrollingLayerSize(Size(100, 300));
    c.RenderingMode(TarvoScrollingCanvas::RenderingModes::Cached);
    w.pass();
    Picture page(200, 600);
    c.PrintTo(page.Graphics(), 0, 0, 0, 0, 0, 0, 2);
    // Row 15 tells stretched from unstretched: at scale 2 it is content row 7.5, red, while at
    // scale 1 it would be in blue band 1. Rows 15 and 25 both keep 5 pixels away from the colour
    // change at 20.
    EXPECT_TRUE(shows(page, 10, 15, red));
    EXPECT_TRUE(shows(page, 10, 25, blue));
    EXPECT_TRUE(shows(page, 199, 599, blue));
}

TEST_F(Render, AFailedPrintStillPutsTheViewBack)
{
    c.ScrollingLayerSize(Size(100, 300));
    const DoubleRect bounds = c.mbounds;
    // Replaces the fixture's painter, so the exception is raised in the middle of the print. It
    // must reach the caller, and the bounds and both zoom values must still be restored.
    c.PaintScrollingLayer = [](Graphics&, const DoubleRect&, double, double, double) -> bool {
        throw std::runtime_error("no paper");
    };
    Picture page(200, 600);
    EXPECT_THROW(c.PrintTo(page.Graphics(), 1, 2, 3, 4, 0, 0, 3), std::runtime_error);
    EXPECT_EQ(c.mbounds, bounds);
    EXPECT_EQ(c.Zoom(), 1);
    EXPECT_EQ(c.lZoom, 1);
}

TEST_F(Render, DrawingIntoAnotherGraphicsLeavesTheScrollBarsOutUnlessAskedFor)
{
    int offered = 0;
    c.PaintScrollers = [&](Graphics& g) {
        ++offered;
        g.DrawingColor(white);
        // The white strip covers columns 190 to 199, so pixel 195 is white if the handler ran last
        // and red if only the content was drawn.
        g.FillRectangle(190, 0, 10, 150);
        return true;
    };
    Picture picture(200, 150);
    c.drawInto(picture.Graphics(), 0, 0);
    EXPECT_EQ(offered, 0);
    EXPECT_TRUE(shows(picture, 195, 5, red)) << colorAt(picture, 195, 5).toStdString();
    // Leaving the bars out must not outlast the call, or later paints would lack them too.
    EXPECT_FALSE(c.noDrawScrollers);
    EXPECT_FALSE(c.MyScrollView->isHidden());

    Picture with(200, 150);
    c.DrawInto(with.Graphics(), 0, 0, false);
    // Only that the handler ran matters here, not how many times.
    EXPECT_GT(offered, 0);
    EXPECT_TRUE(shows(with, 195, 5, white));
}
