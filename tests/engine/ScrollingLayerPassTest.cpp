// The scrolling-layer paint pass: early exits, where every row lands for whole views and for partial
// areas, locked rows, footer rows and columns, the floating group heading, the drag gap, the time box
// and the end of the pass.
#include "Input.h"
#include "ListColumn.h"
#include "RowPaintFixture.h"

#include <algorithm>
#include <set>
#include <gtest/gtest.h>

namespace {
// The colour every view row of a painted view must show at x: the row the geometry finds there (the
// inverse of where rows are placed), transparent below the rows. Below the footer rows (the inset and
// the scroll bar's room) the pass paints nothing of its own. Above bottom, when given.
void expectRowsWhereGeometryPutsThem(
    RowColourGrid& grid, const Picture& view, int x, bool lockedPart, int bottom = -1)
{
    const int count = grid.RowCount();
    for (int y = 0; y < (bottom < 0 ? grid.Height() : bottom); ++y) {
        const int row = grid.locateRowAtViewY(y);
        if (row >= 0 && row < count
            && y >= grid.RowTopDisplay(row) + grid.RowHeightBase(row, false) * grid.lZoom)
            continue;
        const QRgb expected = row >= 0 && row < count ? grid.colourOfRow(row, lockedPart) : 0;
        ASSERT_EQ(pixelAt(view, x, y), expected) << "view y " << y << ", row " << row;
    }
}

// The pixels of the region in a paint of that region alone equal those of the whole view.
void expectRegionAsInView(RowPaintWindow& w, const Picture& view, const Rect& region)
{
    const auto part = w.paint(region);
    for (int y = 0; y < w.grid->Height(); ++y) {
        for (int x = 0; x < w.grid->Width(); x += 7) {
            const bool inside = x >= region.Left() && x < region.Left() + region.Width() && y >= region.Top()
                && y < region.Top() + region.Height();
            ASSERT_EQ(pixelAt(*part, x, y), inside ? pixelAt(view, x, y) : 0u) << x << ", " << y;
        }
    }
}
} // namespace

TEST(ScrollingLayerPass, EarlyExitsPaintNothing)
{
    struct Case {
        const char* name;
        std::function<void(RowColourGrid&)> arrange;
    };
    const std::vector<Case> cases {
        { "no columns", [](RowColourGrid& g) { g.iDataSource->ColumnCount(0); } },
        { "a column edge is dragged",
            [](RowColourGrid& g) {
                g.columnDrag.mColumnResizingIndex = 0;
                g.columnDrag.ResizeEdgeDragged = true;
            } },
        { "live resize with column pictures",
            [](RowColourGrid& g) { g.windowState.mIsLiveResizing = true; } },
        { "a column is dragged with the button down",
            [](RowColourGrid& g) { g.columnDrag.ColumnDragImage = std::make_shared<Picture>(4, 4); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowPaintWindow w;
        fillRows(*w.grid->iDataSource, 20);
        w.settle();
        FakeInput input;
        input.state.buttons = Qt::LeftButton;
        c.arrange(*w.grid);
        bool painted = true;
        const auto view = w.paintView(&painted);
        EXPECT_FALSE(painted);
        EXPECT_TRUE(w.grid->renders.empty());
        EXPECT_EQ(pixelAt(*view, 10, 10), 0u);
    }
}

TEST(ScrollingLayerPass, ColumnDragReleasedUnseenIsFinishedAfterThePass)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 20);
    w.settle();
    w.grid->columnDrag.ColumnDragImage = std::make_shared<Picture>(4, 4);
    bool painted = false;
    const auto view = w.paintView(&painted);
    EXPECT_TRUE(painted);
    EXPECT_EQ(pixelAt(*view, 150, 10), w.grid->colourOfRow(0));
    // Not from inside the paint: the drag's release handlers may change what the pass reads.
    EXPECT_EQ(w.grid->dragFinishes, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.grid->dragFinishes, 1);
}

TEST(ScrollingLayerPass, RowsLandWhereTheGeometryPlacesThem)
{
    struct Case {
        int locked;
        int footer;
        double scrollY;
        double zoom;
    };
    for (const Case c :
        { Case { 0, 0, 0, 1 }, Case { 0, 0, 45, 1 }, Case { 2, 0, 45, 1 }, Case { 0, 3, 45, 1 },
            Case { 2, 2, 133, 1 }, Case { 1, 1, 0, 1 }, Case { 2, 2, 133, 1.5 }, Case { 1, 0, 77, 0.75 } }) {
        SCOPED_TRACE(testing::Message() << c.locked << " locked, " << c.footer << " footer, scrolled "
                                        << c.scrollY << ", zoom " << c.zoom);
        RowPaintWindow w;
        fillRows(*w.grid->iDataSource, 50);
        for (int row = 0; row < 50; row += 7)
            w.grid->iDataSource->RowHeight(row, 20 + row);
        w.grid->iLockedRowCount(c.locked);
        w.grid->iFooterRowCount(c.footer);
        w.settle();
        w.zoom(c.zoom);
        w.grid->ScrollPositionY(c.scrollY);
        ASSERT_EQ(w.grid->ScrollPositionY(), c.scrollY);
        bool painted = false;
        const auto view = w.paintView(&painted);
        EXPECT_TRUE(painted);
        expectRowsWhereGeometryPutsThem(*w.grid, *view, 150, false);
        // Areas at the top, in the middle, at the bottom, and one that starts inside a row.
        for (const Rect& region : { Rect(0, 0, 300, 30), Rect(40, 85, 200, 33), Rect(0, 170, 300, 30) })
            expectRegionAsInView(w, *view, region);
    }
}

// Zoomed so far out that rows are thinner than a pixel, only the rows that show are drawn: of the rows that
// start on one pixel, the last, which covers the others. Every pixel still shows the row the geometry finds
// there.
TEST(ScrollingLayerPass, RowsThinnerThanAPixelAreDrawnOnlyWhereTheyShow)
{
    for (const double zoom : { 0.02, 0.005 }) {
        SCOPED_TRACE(zoom);
        RowPaintWindow w;
        fillRows(*w.grid->iDataSource, 5000);
        w.settle();
        w.zoom(zoom);
        w.grid->renders.clear();
        bool painted = false;
        const auto view = w.paintView(&painted);
        EXPECT_TRUE(painted);
        std::set<int> drawn;
        for (const auto& render : w.grid->renders)
            drawn.insert(render.row);
        EXPECT_GT(drawn.size(), 0u);
        EXPECT_LE(drawn.size(), std::size_t(w.grid->Height()));
        expectRowsWhereGeometryPutsThem(*w.grid, *view, 150, false);
    }
}

TEST(ScrollingLayerPass, RowsPastTheLastAreEmptyUnlessEmptyRowsArePainted)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 3);
    w.settle();
    auto view = w.paintView();
    expectRowsWhereGeometryPutsThem(*w.grid, *view, 150, false);
    EXPECT_EQ(pixelAt(*view, 150, 100), 0u);

    w.grid->settings.mPaintEmptyRows = true;
    view = w.paintView();
    const QColor band = w.grid->RowBGColor(7).toQColor();
    EXPECT_EQ(pixelAt(*view, 150, 7 * 20 + 5), band.rgba());
    // Empty rows are never cached: their pictures are made again on every pass, not rendered as rows;
    // their locked columns are rendered on every pass.
    EXPECT_EQ(w.grid->rendersOf(7), 0);
    w.grid->iColumnCount(2);
    w.grid->iColumnWidths(QStringLiteral("100,200"));
    w.grid->iLockedColumnCount(1);
    w.paintView();
    view = w.paintView();
    EXPECT_EQ(w.grid->rendersOf(7), 2);
    EXPECT_EQ(pixelAt(*view, 50, 7 * 20 + 5), w.grid->rowColour(0, true));
    EXPECT_EQ(pixelAt(*view, 150, 7 * 20 + 5), band.rgba());
}

TEST(ScrollingLayerPass, LockedColumnsStayWhileTheBodyScrollsSideways)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 40);
    w.grid->iColumnCount(5);
    w.grid->iColumnWidths(QStringLiteral("100,100,100,100,100"));
    w.grid->iLockedColumnCount(1);
    w.grid->iLockedRowCount(2);
    w.settle();
    w.grid->ScrollPositionX(150);
    w.grid->ScrollPositionY(40);
    ASSERT_EQ(w.grid->ScrollPositionX(), 150);
    const auto view = w.paintView();
    // Left of 100 the locked columns, corner included; right of it the scrolling part. Along the
    // horizontal scroll bar the background covers both.
    ASSERT_TRUE(w.grid->HorizontalScrollerIsVisible());
    const int strip = w.grid->Height() - w.grid->ScrollbarSpace();
    expectRowsWhereGeometryPutsThem(*w.grid, *view, 50, true, strip);
    expectRowsWhereGeometryPutsThem(*w.grid, *view, 120, false, strip);
    expectRowsWhereGeometryPutsThem(*w.grid, *view, 290, false, strip);
    EXPECT_EQ(pixelAt(*view, 50, w.grid->Height() - 1), w.grid->iBackgroundColor().toQColor().rgba());
    // Scrolled sideways the body takes two view-wide segments, from layer x 0 and 300, of the scrolling
    // columns only; the locked part is one picture of the locked columns.
    const int body = w.grid->locateRowAtViewY(100);
    std::vector<int> xs;
    for (const auto& r : w.grid->renders) {
        if (r.row != body)
            continue;
        xs.push_back(r.lastColumn < 1 ? -1 : r.x);
        if (r.lastColumn >= 1) {
            EXPECT_EQ(r.width, 300);
            EXPECT_GE(r.firstColumn, 1);
        }
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int> { -1, 0, 300 }));
    for (const Rect& region : { Rect(0, 0, 300, 50), Rect(90, 95, 40, 40), Rect(0, 150, 300, 50) })
        expectRegionAsInView(w, *view, region);
}

TEST(ScrollingLayerPass, FloatingGroupHeadingCoversTheTopOfItsGroup)
{
    RowPaintWindow w;
    tbDataSource& source = *w.grid->iDataSource;
    fillRows(source, 1);
    source.isGroup(0, true);
    source.RowExpanded(0, true);
    for (int i = 0; i < 30; ++i)
        source.AddChildRow(0, QStringLiteral("child"));
    w.settle();
    w.grid->ScrollPositionY(100);
    const auto view = w.paintView();
    EXPECT_EQ(w.grid->layoutCache.FloatingGroupHeading, 0);
    EXPECT_EQ(w.grid->layoutCache.FloatingGroupBottom, source.RowHeight(0));
    expectRowsWhereGeometryPutsThem(*w.grid, *view, 150, false);
    EXPECT_EQ(pixelAt(*view, 150, 2), w.grid->colourOfRow(0));

    // Not while rows are dragged.
    w.grid->rowDrag.DraggingRowsImage = std::make_shared<Picture>(2, 2);
    w.paintView();
    EXPECT_EQ(w.grid->layoutCache.FloatingGroupHeading, -1);
}

TEST(ScrollingLayerPass, DraggedRowsOpenAGapThatAnimates)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 30);
    w.settle();
    RowColourGrid& grid = *w.grid;
    grid.rowDrag.DraggingRows = { 12 };
    grid.rowDrag.DropInsertionAfterRow = 4;
    grid.rowDrag.DraggingRowsImageSpace = 20;
    grid.animation.DragRowAnimationOffset = -1;
    grid.animation.DragRowAnimationPercent = 0.25;
    const auto view = w.paintView();
    // Rows up to 4 in place; row 5 a quarter of the gap lower (three quarters above its final place);
    // the rows after it the whole gap lower. The gap itself is the dragged rows' to fill.
    const struct {
        int y;
        QRgb colour;
    } probes[] = { { 4 * 20 + 19, grid.colourOfRow(4) }, { 5 * 20 + 2, 0 },
        { 5 * 20 + 5, grid.colourOfRow(5) }, { 5 * 20 + 24, grid.colourOfRow(5) }, { 5 * 20 + 26, 0 },
        { 6 * 20 + 20, grid.colourOfRow(6) }, { 8 * 20 + 20 - 1, grid.colourOfRow(7) } };
    for (const auto& probe : probes)
        EXPECT_EQ(pixelAt(*view, 150, probe.y), probe.colour) << probe.y;
}

TEST(ScrollingLayerPass, TimeBoxLeavesBandsAndAsksForOneMorePass)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 30);
    w.settle();
    RowColourGrid& grid = *w.grid;
    grid.settings.iLazyRendering = true;
    grid.onRender = [&] { w.clock.advanceMicroseconds(30000); };
    const auto first = w.paintView();
    // Segments rendered at 0, 30 and 60 ms; at the next test 90 ms have passed.
    EXPECT_EQ(grid.renders.size(), 3u);
    EXPECT_EQ(grid.invalidations, 1);
    const int rowsInView = 10;
    for (int row = 0; row < rowsInView; ++row) {
        const QRgb expected = row < 3 ? grid.colourOfRow(row) : grid.RowBGColor(row).toQColor().rgba();
        EXPECT_EQ(pixelAt(*first, 150, row * 20 + 10), expected) << row;
    }
    // The next pass finds those cached and renders three more.
    grid.resetProbes();
    const auto second = w.paintView();
    EXPECT_EQ(grid.renders.size(), 6u);
    EXPECT_EQ(grid.invalidations, 1);
    EXPECT_EQ(pixelAt(*second, 150, 5 * 20 + 10), grid.colourOfRow(5));

    // Without lazy rendering every row is rendered and no pass follows.
    grid.settings.iLazyRendering = false;
    grid.resetProbes();
    const auto whole = w.paintView();
    EXPECT_EQ(grid.invalidations, 0);
    expectRowsWhereGeometryPutsThem(grid, *whole, 150, false);
}

TEST(ScrollingLayerPass, QueuedRowsAreRenderedAfreshAndTheHostPaintsLast)
{
    RowPaintWindow w;
    fillRows(*w.grid->iDataSource, 30);
    w.settle();
    RowColourGrid& grid = *w.grid;
    w.paintViewSettled();
    grid.renders.clear();
    grid.iInvalidateRow(3);
    int hostCalls = 0;
    grid.PaintScrollingLayer
        = [&](Graphics& g, const TarvoGeometry::DoubleRect&, double scale, double xOff, double yOff) {
              ++hostCalls;
              EXPECT_EQ(g.DrawingColor(), grid.iTextColor());
              EXPECT_EQ(scale, 1.0);
              EXPECT_EQ(xOff, 0.0);
              EXPECT_EQ(yOff, -40.0);
              return true;
          };
    bool painted = false;
    w.paint(Rect(0, 40, 300, 100), &painted);
    EXPECT_TRUE(painted); // whatever the host answered
    EXPECT_EQ(hostCalls, 1);
    EXPECT_TRUE(grid.maps->InvalidRows.empty());
    EXPECT_EQ(grid.rendersOf(3), 1);
    EXPECT_EQ(grid.renders.size(), 1u);
}

TEST(ScrollingLayerPass, GroupRowsShowWholeFromTheViewsLeftEdge)
{
    RowPaintWindow w;
    tbDataSource& source = *w.grid->iDataSource;
    fillRows(source, 20);
    source.isGroup(3, true);
    w.grid->iColumnCount(4);
    w.grid->iColumnWidths(QStringLiteral("100,200,200,200"));
    w.grid->iLockedColumnCount(1);
    w.settle();
    w.grid->ScrollPositionX(250);
    ASSERT_EQ(w.grid->ScrollPositionX(), 250);
    const auto view = w.paintView();
    // One picture of the whole row from column 0, at the view's left edge: no locked part, no second
    // segment.
    for (const int x : { 5, 150, 295 })
        EXPECT_EQ(pixelAt(*view, x, 3 * 20 + 10), w.grid->colourOfRow(3)) << x;
    std::vector<int> firstColumns;
    for (const auto& r : w.grid->renders) {
        if (r.row == 3)
            firstColumns.push_back(r.firstColumn);
    }
    EXPECT_EQ(firstColumns, std::vector<int> { 0 });
    EXPECT_EQ(pixelAt(*view, 50, 4 * 20 + 10), w.grid->colourOfRow(4, true));
}

// A scroll by one row, then the window repainted as the screen shows it: the rows that stay in view come
// from their pictures, moved, and only the row that enters is drawn; at zoom 1 and 2, down and up, each
// from a place where no row was drawn before, painted three times (its rows keep pictures from their
// third draw where they stand). Each scroll's view painted again twice draws the row that entered at most
// twice more, the second time into the picture it keeps.
TEST(ScrollingLayerPass, AOneRowScrollDrawsOnlyTheRowThatEnters)
{
    for (const double zoom : { 1.0, 2.0 }) {
        RowPaintWindow w(300, 200);
        fillRows(*w.grid->iDataSource, 1000);
        w.settle();
        if (zoom != 1)
            w.zoom(zoom);
        const double row = 20 * zoom;
        for (const auto& [start, step] : { std::pair { 100, 1 }, std::pair { 500, -1 } }) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", by " << step);
            w.grid->ScrollPositionY(start * row);
            w.grid->grab();
            w.grid->grab();
            w.grid->grab();
            for (int i = 0; i < 4; ++i) {
                const int top = w.grid->iScrollPosition();
                w.grid->renders.clear();
                w.grid->ScrollPositionY(w.grid->ScrollPositionY() + step * row);
                const QImage shown = w.grid->grab().toImage();
                ASSERT_EQ(w.grid->renders.size(), 1u) << "from row " << top;
                // The row entering at the bottom going down, at the top going up.
                EXPECT_EQ(w.grid->renders.front().row, w.grid->locateRowAtViewY(step > 0 ? 200 - 1 : 0));
                // Every row in view shows in its place, from its picture or drawn anew.
                for (int r = top + step; r < top + step + int(200 / row) - 1; ++r) {
                    const int y = int(w.grid->RowTopDisplay(r) + row / 2);
                    EXPECT_EQ(shown.pixel(150, y), w.grid->colourOfRow(r)) << "row " << r;
                }
                const int entered = w.grid->renders.front().row;
                w.grid->renders.clear();
                w.grid->grab();
                w.grid->grab();
                ASSERT_LE(w.grid->renders.size(), 2u) << "from row " << top;
                for (const auto& r : w.grid->renders)
                    EXPECT_EQ(r.row, entered);
                EXPECT_TRUE(w.grid->maps->rowPictureCached(w.grid->cacheKeyOfRow(entered)))
                    << "row " << entered;
            }
        }
    }
}

// A view repainted whole where it stands (an expose, a theme change) draws its rows again without
// keeping pictures, which would take new memory: at the first such repaint no row keeps one, at the next
// every row in view does, and each shows alike every time.
TEST(ScrollingLayerPass, AnUnchangedViewKeepsItsRowsPicturesFromItsThirdPaint)
{
    RowPaintWindow w(300, 200);
    fillRows(*w.grid->iDataSource, 100);
    w.settle();
    w.grid->ScrollPositionY(10 * 20);
    const EngineMaps& m = *w.grid->maps;
    const int top = w.grid->iScrollPosition();
    const int inView = 200 / 20;
    std::vector<QRgb> first;
    for (int paint = 1; paint <= 3; ++paint) {
        SCOPED_TRACE(paint);
        const std::shared_ptr<Picture> view = w.paintView();
        int cached = 0;
        for (int r = top; r < top + inView; ++r) {
            cached += int(m.rowPictureCached(w.grid->cacheKeyOfRow(r)));
            const QRgb shown = pixelAt(*view, 150, int(w.grid->RowTopDisplay(r)) + 10);
            if (paint == 1)
                first.push_back(shown);
            else
                EXPECT_EQ(shown, first[std::size_t(r - top)]) << "row " << r;
            EXPECT_EQ(shown, w.grid->colourOfRow(r)) << "row " << r;
        }
        EXPECT_EQ(cached, paint < 3 ? 0 : inView);
    }
}

// The row pictures kept are a screen of rows of the default height; rows shorter than that put more rows
// in view than the count, and those stay cached all the same: a scroll by one row still draws one row.
TEST(ScrollingLayerPass, ShortRowsFillingTheViewStayCachedThroughAOneRowScroll)
{
    RowPaintWindow w(300, 600);
    fillRowsOfHeights(*w.grid->iDataSource, std::vector<int>(1000, 8));
    w.settle();
    ASSERT_EQ(w.grid->iRowPictureScreens(), 1);
    w.grid->ScrollPositionY(100 * 8);
    w.grid->grab();
    w.grid->grab();
    w.grid->grab();
    ASSERT_GT(w.grid->renderCache.lastRowInView - w.grid->renderCache.firstRowInView,
        w.grid->renderCache.CacheRowCount);
    for (int i = 0; i < 4; ++i) {
        const int top = w.grid->iScrollPosition();
        w.grid->renders.clear();
        w.grid->ScrollPositionY(w.grid->ScrollPositionY() + 8);
        w.grid->grab();
        EXPECT_EQ(w.grid->renders.size(), 1u) << "from row " << top;
        // The row that entered, drawn again unchanged twice, keeps its picture.
        w.grid->grab();
        w.grid->grab();
    }
}
