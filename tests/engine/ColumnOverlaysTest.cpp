// The column drag and resize overlays: where the columns land while they slide and while they are
// resized, at zoom 1 and 2; the dragged column's picture at the pointer; pictures made once per gesture
// and again only when they no longer fit; the locked columns over a scrolled view; a release that went
// unseen is delivered from the event loop, not from the paint.
#include "ColumnPictureFixture.h"
#include "Input.h"
#include "System.h"

#include <gtest/gtest.h>

namespace {
constexpr QRgb kDragged = 0xFFFF00FFu;
using ColumnDragState = tbTabulonInternals::ColumnDragState;

// A drag of column 0 under way: its picture a magenta square, the other columns resting where they are.
void startDrag(ColumnGrid& w)
{
    ColumnDragState& d = w.grid->columnDrag;
    const int n = w.grid->iColumnCount();
    d.ColumnDraggingIndex = 0;
    d.ColumnDragImage = std::make_shared<Picture>(20, 20);
    d.ColumnDragImage->Graphics().DrawingColor(Color(0x00FF00FFu));
    d.ColumnDragImage->Graphics().FillRectangle(0, 0, 20, 20);
    d.ColumnDragCurrentPositions.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        d.ColumnDragCurrentPositions[std::size_t(i)]
            = int(w.grid->layoutCache.colx[std::size_t(i)] / w.grid->lZoom);
    d.ColumnDragNewPositions = d.ColumnDragCurrentPositions;
    d.ColumnDragDisplayPositions = d.ColumnDragCurrentPositions;
    d.ColumnDragStartTimes.assign(std::size_t(n), 0);
}
QImage drawDragging(ColumnGrid& w)
{
    Picture overlay(300, 200);
    w.grid->Draw_DraggingColumns(overlay.Graphics(), w.grid->ScrollPositionX() / w.grid->lZoom, 0);
    return overlay.image();
}
QImage drawResizing(ColumnGrid& w)
{
    Picture overlay(300, 200);
    w.grid->Draw_ResizingColumns(overlay.Graphics(), w.grid->ScrollPositionX() / w.grid->lZoom, 0);
    return overlay.image();
}

// How many column pictures of each column were made: one render of row 1 each.
std::map<int, int> columnPictures(const RowColourGrid& g)
{
    std::map<int, int> made;
    for (const RowColourGrid::Render& r : g.renders)
        if (r.row == 1)
            ++made[r.firstColumn];
    return made;
}
} // namespace

TEST(ColumnOverlays, DraggedColumnsSlideByTheClockWhereverTheViewIs)
{
    struct Case {
        double zoom;
        double scrollX; // view pixels
        // Where column 2 begins (view pixels) halfway through its slide from 200 to 0.
        int halfway;
        int dragged; // where the dragged column's picture begins
    } cases[] = { { 1, 0, 100, 130 }, { 1, 60, 40, 70 }, { 2, 0, 200, 260 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scrolled " << c.scrollX);
        ColumnGrid w(5);
        FakeInput input;
        input.state.buttons = Qt::LeftButton;
        w.zoom(c.zoom);
        w.grid->ScrollPositionX(c.scrollX);
        ASSERT_EQ(w.grid->ScrollPositionX(), c.scrollX);
        w.grid->settings.manimationDuration = 0.5;
        startDrag(w);
        ColumnDragState& d = w.grid->columnDrag;
        d.dragx = 150;
        d.ColumnDraggingOffset = 20;
        d.ColumnDragNewPositions[2] = 0;
        d.ColumnDragStartTimes[2] = System::Microseconds();
        w.clock.advance(250);
        w.grid->resetProbes();

        QImage image = drawDragging(w);
        EXPECT_EQ(d.ColumnDragDisplayPositions[2], 100);
        EXPECT_TRUE(d.ColDragAnimating);
        EXPECT_EQ(w.grid->invalidations, 1) << "the next frame is asked for";
        EXPECT_EQ(headingColumnAt(image, c.halfway + 2, 10), 2);
        EXPECT_NE(headingColumnAt(image, c.halfway - 2, 10), 2);
        EXPECT_EQ(image.pixel(c.dragged + 2, 2), kDragged);
        EXPECT_NE(image.pixel(c.dragged - 2, 2), kDragged);
        EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0) << "the dragged column is not drawn in its slot";

        // Past the duration the slide ends where it was going, and no further frame is asked for.
        w.clock.advance(251);
        w.grid->resetProbes();
        image = drawDragging(w);
        EXPECT_EQ(d.ColumnDragDisplayPositions[2], 0);
        EXPECT_EQ(d.ColumnDragCurrentPositions[2], 0);
        EXPECT_EQ(d.ColumnDragStartTimes[2], 0);
        EXPECT_FALSE(d.ColDragAnimating);
        EXPECT_EQ(w.grid->invalidations, 0);
        EXPECT_EQ(headingColumnAt(image, 2, 10), 2);
    }
}

TEST(ColumnOverlays, DragRendersEachColumnOnceAndTheStretchEveryFrame)
{
    ColumnGrid w(2);
    FakeInput input;
    input.state.buttons = Qt::LeftButton;
    startDrag(w);
    w.grid->renders.clear();
    for (int frame = 0; frame < 3; ++frame)
        drawDragging(w);
    // Column 0 is the dragged one; column 2 is the stretch right of the last column.
    EXPECT_EQ(columnPictures(*w.grid), (std::map<int, int> { { 1, 1 }, { 2, 3 } }));
    const QImage image = drawDragging(w);
    EXPECT_EQ(headingColumnAt(image, 150, 10), 1);
    EXPECT_NE(image.pixelColor(int(w.grid->layoutCache.colx.back()) + 2, 100).alpha(), 0)
        << "the stretch is drawn";
}

TEST(ColumnOverlays, UnseenReleaseIsDeliveredFromTheEventLoop)
{
    ColumnGrid w;
    FakeInput input;
    input.state.buttons = Qt::NoButton;
    startDrag(w);
    w.grid->renders.clear();
    const QImage first = drawDragging(w);
    drawDragging(w);
    EXPECT_EQ(w.grid->dragFinishes, 0) << "painting changes nothing";
    EXPECT_TRUE(w.grid->renders.empty());
    EXPECT_EQ(first.pixelColor(150, 100).alpha(), 0);
    QCoreApplication::processEvents();
    // Once: the first delivery ended the drag.
    EXPECT_EQ(w.grid->dragFinishes, 1);
}

TEST(ColumnOverlays, ResizedColumnsLandAtTheirWidths)
{
    struct Case {
        double zoom;
        double scrollX;
        std::vector<std::pair<int, int>> probes; // view x, column
    } cases[] = {
        { 1, 0, { { 50, 0 }, { 150, 1 }, { 299, 2 } } },
        { 1, 150, { { 10, 1 }, { 60, 2 }, { 160, 3 } } },
        { 2, 0, { { 150, 0 }, { 250, 1 } } },
        { 2, 150, { { 10, 0 }, { 100, 1 }, { 260, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", scrolled " << c.scrollX);
        ColumnGrid w(5);
        w.zoom(c.zoom);
        w.grid->ScrollPositionX(c.scrollX);
        ASSERT_EQ(w.grid->ScrollPositionX(), c.scrollX);
        w.grid->columnDrag.mColumnResizingIndex = 1;
        const QImage image = drawResizing(w);
        for (const auto& [x, column] : c.probes)
            EXPECT_EQ(headingColumnAt(image, x, 10), column) << "at " << x;
    }
}

TEST(ColumnOverlays, ResizeKeepsPicturesWhileTheyFit)
{
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        ColumnGrid w(5);
        w.zoom(zoom);
        w.grid->columnDrag.mColumnResizingIndex = 1;
        drawResizing(w);
        w.grid->renders.clear();
        drawResizing(w);
        EXPECT_TRUE(columnPictures(*w.grid).empty()) << "the same pictures on the next frame";

        // As a resize step changes a width: the layout alone.
        w.grid->iDataSource->Column(0)->WidthExpression = QStringLiteral("70");
        w.grid->layoutCache.CachedColumnWidths.clear();
        w.grid->Calculate_ColumnWidths();
        drawResizing(w);
        EXPECT_EQ(columnPictures(*w.grid), (std::map<int, int> { { 0, 1 } }));

        // A picture shorter than the view is made again.
        w.grid->renders.clear();
        w.grid->columnDrag.DraggingColumnImages[1] = Picture::atScale(int(100 * zoom), 150, 1);
        drawResizing(w);
        EXPECT_EQ(columnPictures(*w.grid), (std::map<int, int> { { 1, 1 } }));
    }
}

TEST(ColumnOverlays, ScrolledResizeDrawsTheLockedColumnsOverTheLeftEdge)
{
    for (const double scrollX : { 0.0, 150.0 }) {
        SCOPED_TRACE(testing::Message() << "scrolled " << scrollX);
        ColumnGrid w(5);
        w.grid->iLockedColumnCount(2);
        w.grid->ScrollPositionX(scrollX);
        w.grid->columnDrag.mColumnResizingIndex = 3;
        const QImage image = drawResizing(w);
        EXPECT_EQ(headingColumnAt(image, 50, 10), 0);
        EXPECT_EQ(headingColumnAt(image, 150, 10), 1);
        // The separator: a faint grey line, then a dark one, over the whole height.
        const QColor grey = image.pixelColor(199, 100), dark = image.pixelColor(200, 100);
        const QColor cell = image.pixelColor(190, 100), beyond = image.pixelColor(210, 100);
        if (scrollX == 0) {
            EXPECT_EQ(headingColumnAt(image, 250, 10), 2);
            EXPECT_EQ(dark.rgb(), image.pixelColor(210, 100).rgb()) << "no separator unscrolled";
        } else {
            EXPECT_EQ(headingColumnAt(image, 225, 10), 3);
            EXPECT_NE(grey.rgb(), cell.rgb());
            EXPECT_LT(dark.value(), beyond.value());
        }
    }
}

TEST(ColumnOverlays, ResizeWithoutColumnsDrawsNothing)
{
    RowPaintWindow w;
    w.settle();
    w.grid->columnDrag.mColumnResizingIndex = 0;
    Picture overlay(300, 200);
    w.grid->Draw_ResizingColumns(overlay.Graphics(), 0, 0);
    EXPECT_TRUE(w.grid->renders.empty());
    EXPECT_EQ(overlay.image().pixelColor(10, 100).alpha(), 0);
}
