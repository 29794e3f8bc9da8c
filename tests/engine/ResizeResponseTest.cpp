// The answer to a resize of the control and to a zoom: the order of the events, the geometry current
// when the host hears them, the caches dropped, the first visible row kept, and the single-shot zoom
// re-render.
#include "EngineFixture.h"
#include "ListColumn.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A shown grid of 100 rows, 20 high, in columns of 100 pixels and a share, 300 x 200.
struct ResizeResponse : ::testing::Test {
    ResizeResponse()
    {
        g.iDataSource->ColumnCount(2);
        g.iDataSource->Column(0)->WidthExpression = QStringLiteral("100");
        g.iDataSource->Column(1)->WidthExpression = QStringLiteral("*");
        g.iDefaultRowHeight(20);
        fillRows(*g.iDataSource, 100);
        w.settle();
    }
    int scrollToRow(int row)
    {
        g.ScrollPositionY(double(row) * 20);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.iScrollPosition(), row);
        return row;
    }
    // Resizes the control and paints it, which is when the canvas notices.
    void resizeTo(int width, int height)
    {
        g.resize(width, height);
        g.repaint();
        QCoreApplication::processEvents();
    }

    GridWindow w { 300, 200 };
    ProbeGrid& g = *w.grid;
};

TEST_F(ResizeResponse, TheHostHearsResizingThenResizedWithTheGeometryCurrent)
{
    const int first = scrollToRow(40);

    std::vector<std::string> heard;
    const auto check = [&](const char* name) {
        heard.push_back(name);
        EXPECT_EQ(g.layoutCache.ScrollerBounds, g.Calculate_ScrollerBounds()) << name;
        EXPECT_TRUE(g.maps->mRenderedRows.empty()) << name;
        EXPECT_TRUE(g.maps->gridLineRects.empty()) << name;
        const int room = g.Width() - 2 * g.iInset() - (g.AllowAutoHideScrollbars() ? 0 : g.ScrollbarSpace());
        EXPECT_EQ(g.ColumnWidths(), (std::vector<int> { 100, room - 100 })) << name;
    };
    g.cacheRow(first);
    const quint32 id = g.iDataSource->RowID(first);
    g.maps->mRenderedLockedColumnRows[id];
    // Resizing drops the locked-column pictures; one put back before Resized stays there.
    g.Resizing = [&] {
        check("Resizing");
        EXPECT_TRUE(g.maps->mRenderedLockedColumnRows.empty());
        g.maps->mRenderedLockedColumnRows[id];
    };
    g.Resized = [&] {
        check("Resized");
        EXPECT_EQ(g.maps->mRenderedLockedColumnRows.size(), 1u);
    };
    const auto layerHeight = g.ScrollingLayerSize().Height();

    resizeTo(301, 200);
    EXPECT_EQ(heard, (std::vector<std::string> { "Resizing", "Resized" }));
    EXPECT_EQ(g.ScrollingLayerSize().Height(), layerHeight);
    EXPECT_EQ(g.iScrollPosition(), first);

    // Taller: the layer still holds the rows, and the first visible row stays.
    heard.clear();
    resizeTo(301, 260);
    EXPECT_EQ(heard, (std::vector<std::string> { "Resizing", "Resized" }));
    EXPECT_EQ(g.iScrollPosition(), first);
}

TEST_F(ResizeResponse, AZoomAnchoredAtTheTopKeepsTheFirstVisibleRowAndReRendersOnce)
{
    const int first = scrollToRow(40);
    int zoomChanges = 0;
    g.ZoomChanged = [&] {
        ++zoomChanges;
        EXPECT_EQ(g.layoutCache.ScrollerBounds, g.Calculate_ScrollerBounds());
        // The columns laid out at the new zoom, the layer as wide as that layout makes it.
        EXPECT_FALSE(g.layoutCache.CachedColumnWidths.empty());
        EXPECT_EQ(g.ScrollingLayerWidth(), g.layoutCache.layoutLayerWidth);
    };
    // Anchored at the content point at the view's top-left corner.
    g.ZoomPoint(Point(0, int(g.ScrollPositionY())));
    g.Zoom(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(zoomChanges, 1);
    EXPECT_EQ(g.lZoom, 2);
    EXPECT_EQ(g.iScrollPosition(), first);

    // Three changes within 100 ms re-render once, 100 ms after the first; a fourth arms it again.
    TimerTVK& timer = *g.timers.zoomRerenderTimer;
    w.clock.advance(200);
    ASSERT_EQ(timer.Mode(), 0);
    g.Event_ZoomChanged();
    w.clock.advance(40);
    g.Event_ZoomChanged();
    w.clock.advance(40);
    g.Event_ZoomChanged();
    g.cacheRow(first);
    w.clock.advance(19);
    EXPECT_TRUE(g.rowCached(first));
    w.clock.advance(1);
    EXPECT_FALSE(g.rowCached(first));
    EXPECT_EQ(timer.Mode(), 0);
    g.Event_ZoomChanged();
    EXPECT_EQ(timer.Mode(), 1);
}

// Zoomed, then scrolled sideways as far as it goes: the last column ends at the view's right edge, with
// locked columns too, which grow with the zoom and narrow the room the others scroll in.
TEST(ZoomedSidewaysRange, TheLastColumnEndsAtTheRightEdge)
{
    for (const int locked : { 0, 1, 2 }) {
        for (const double zoom : { 1.0, 1.5, 2.0, 0.75 }) {
            SCOPED_TRACE(testing::Message() << locked << " locked, zoom " << zoom);
            GridWindow w { 400, 200 };
            ProbeGrid& g = *w.grid;
            g.iDataSource->ColumnCount(8);
            g.iColumnWidths(QStringLiteral("80,80,80,80,80,80,80,120"));
            fillRows(*g.iDataSource, 40);
            g.iLockedColumnCount(locked);
            w.settle();
            g.Zoom(zoom);
            w.clock.advance(200);
            QCoreApplication::processEvents();
            g.ScrollPositionX(100000);
            QCoreApplication::processEvents();
            const TarvoGeometry::DoubleRect last = g.Calculate_RectFromCell(0, 7, false, true);
            const double room = g.VerticalScrollerIsVisible() ? g.ScrollbarSpace() : 0;
            EXPECT_NEAR(last.right(), g.Width() - room, 1) << "scrolled to " << g.ScrollPositionX();
        }
    }
}

} // namespace
