// The column picture: its size, the column's cells at the rows' places in the view (locked and footer
// rows over the scrolling ones, the heading on top), cells drawn from a span's origin and group rows from
// the view's left edge, the dragged column's heading pressed, the translucent copy, and a failure that
// ends the picture.
#include "ColumnPictureFixture.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "Input.h"

#include <gtest/gtest.h>

namespace {
// The middle of the row in the view, if it shows there (neither under the heading nor covered).
std::optional<int> rowMiddle(tbTabulonInternals& g, int row)
{
    const int y = g.RowTopDisplay(row) + int(g.RowHeightBase(row, false) * g.lZoom / 2);
    if (y < g.Calculate_HeadingSpace(true) + 1 || y >= g.Height() || g.locateRowAtViewY(y) != row)
        return std::nullopt;
    return y;
}
} // namespace

TEST(ColumnPicture, SizeFollowsTheColumnTheZoomAndTheRowsBelow)
{
    struct Case {
        const char* name;
        int rows;
        QString widths;
        double zoom;
        int column;
        int width;
        QSize size;
        bool hidden = false;
    } cases[] = {
        { "own width, rows follow below: 100 points taller", 50, "100,100,100", 1, 1, -1, { 100, 300 } },
        { "101 wide at zoom 1.5: rounded up", 50, "101,100,100", 1.5, 0, -1, { 152, 300 } },
        { "width given", 50, "100,100,100", 1, 2, 40, { 40, 300 } },
        { "rows end in view: the control's height", 3, "100,100,100", 1, 1, -1, { 100, 200 } },
        { "a hidden column: no width", 50, "100,100,100", 1, 1, -1, { 1, 1 }, true },
        { "a width below 1", 50, "100,100,100", 1, 1, 0, { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnGrid w(3, c.rows);
        w.zoom(c.zoom);
        w.widths(c.widths);
        if (c.hidden) {
            w.grid->iColumnHiddenAssign(1, true);
            w.grid->Calculate_ColumnWidths();
        }
        const auto picture = w.grid->render_Column(c.column, false, c.width);
        EXPECT_EQ(QSize(int(picture->pointWidth()), int(picture->pointHeight())), c.size);
    }
}

TEST(ColumnPicture, HoldsTheColumnsCellsWhereTheViewShowsThem)
{
    struct Case {
        int locked;
        int footer;
        double scrollY;
        double zoom;
    };
    for (const Case c :
        { Case { 0, 0, 0, 1 }, Case { 2, 2, 133, 1 }, Case { 1, 3, 47, 1.5 }, Case { 2, 0, 400, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.locked << " locked, " << c.footer << " footer, scrolled "
                                        << c.scrollY << ", zoom " << c.zoom);
        ColumnGrid w;
        // Rows of their own heights, the last footer row's too: where the footer band does not fit below the
        // locked rows in this short view, its rows scroll after the others.
        for (int row = 0; row < 50; row += 7)
            w.grid->iDataSource->RowHeight(row, 20 + row);
        w.grid->iLockedRowCount(c.locked);
        w.grid->iFooterRowCount(c.footer);
        w.zoom(c.zoom);
        w.grid->ScrollPositionY(c.scrollY);
        w.grid->renders.clear();
        std::map<int, Rect> lined;
        w.grid->GridlinePaint = [&](Graphics&, int row, int column, const Rect& r) {
            EXPECT_EQ(column, 1);
            lined[row] = r;
            return true;
        };
        const QImage picture = w.grid->render_Column(1, false, -1)->image();

        // Each row once, as a segment of this column alone, from the column's left edge.
        std::set<int> rendered;
        for (const RowColourGrid::Render& r : w.grid->renders) {
            EXPECT_TRUE(rendered.insert(r.row).second) << "row " << r.row << " rendered twice";
            EXPECT_EQ(r.firstColumn, 1);
            EXPECT_EQ(r.lastColumn, 1);
            EXPECT_EQ(r.x, int(w.grid->layoutCache.colx[1]));
        }
        int probed = 0;
        for (int row = 0; row < 50; ++row) {
            if (const std::optional<int> y = rowMiddle(*w.grid, row)) {
                EXPECT_EQ(picture.pixel(50, *y), w.grid->colourOfRow(row)) << "row " << row;
                ++probed;
            }
        }
        EXPECT_GT(probed, 2);
        // Lines and borders go around each cell where it is drawn.
        EXPECT_EQ(lined.size(), rendered.size());
        for (const auto& [row, r] : lined) {
            EXPECT_EQ(r.Top(), w.grid->RowTopDisplay(row)) << "row " << row;
            EXPECT_EQ(r.Left(), 0);
            EXPECT_EQ(r.Width(), int(100 * c.zoom));
        }
        for (int row = 0; row < c.locked; ++row)
            EXPECT_TRUE(rowMiddle(*w.grid, row)) << "locked row " << row << " stays in view";
        // The heading's cell over everything, where the band is drawn.
        EXPECT_EQ(headingColumnAt(picture, 50, w.grid->staticHeaderTop(false) + 10), 1);
    }
}

TEST(ColumnPicture, CoveredCellsAndGroupRowsAreDrawnFromWhereTheyBegin)
{
    ColumnGrid w(5);
    tbDataSource& source = *w.grid->iDataSource;
    source.ColumnSpan(2, 0, 2);
    source.isGroup(4, true);
    w.grid->FindAllSpannedCells();
    w.grid->ScrollPositionX(30);
    w.grid->renders.clear();
    const QImage picture = w.grid->render_Column(1, false, -1)->image();
    const auto renderOf = [&](int row) {
        for (const RowColourGrid::Render& r : w.grid->renders)
            if (r.row == row)
                return r;
        ADD_FAILURE() << "row " << row << " not rendered";
        return RowColourGrid::Render {};
    };
    // The part of the origin cell that lies under this column.
    const RowColourGrid::Render covered = renderOf(2);
    EXPECT_EQ(covered.firstColumn, 0);
    EXPECT_EQ(covered.lastColumn, 0);
    EXPECT_EQ(covered.x, 100);
    // The group heading as the view shows it, across the view from its left edge: 70 points left of
    // this column, which begins at view x 70.
    const RowColourGrid::Render group = renderOf(4);
    EXPECT_EQ(group.firstColumn, 0);
    EXPECT_EQ(group.x, 0);
    EXPECT_EQ(group.width, w.grid->width());
    const int y = *rowMiddle(*w.grid, 4);
    EXPECT_EQ(picture.pixel(0, y), w.grid->colourOfRow(4));
    EXPECT_EQ(picture.pixel(99, y), w.grid->colourOfRow(4));
}

TEST(ColumnPicture, DraggedColumnsHeadingIsPressedWhileThePointerHoldsIt)
{
    ColumnGrid w;
    FakeInput input;
    w.grid->iDataSource->Column(1)->HeadingBGColor(Color::RGB(200, 200, 200));
    w.grid->columnDrag.ColumnDraggingIndex = 1;
    w.grid->columnDrag.LastHeadingColumnMouseDown = 1;
    const int y = w.grid->staticHeaderTop(false) + 10;
    const auto heading
        = [&](int column) { return w.grid->render_Column(column, false, -1)->image().pixelColor(50, y); };
    // The pointer over the dragged column's heading, where the drag began: a flat heading 0.2 darker.
    input.state.globalPosition = w.window.mapToGlobal(QPointF(150, 10));
    EXPECT_NEAR(heading(1).valueF(), 200 / 255.0 - 0.2, 0.01);
    EXPECT_EQ(headingColumnAt(w.grid->render_Column(0, false, -1)->image(), 50, y), 0) << "another column";
    // Gone from the heading band, the heading is at rest.
    input.state.globalPosition = w.window.mapToGlobal(QPointF(150, 60));
    EXPECT_EQ(heading(1).red(), 200);
}

TEST(ColumnPicture, TranslucentCopyIsTheSamePictureAtFourFifths)
{
    ColumnGrid w;
    const QImage plain = w.grid->render_Column(0, false, -1)->image();
    const QImage faded = w.grid->render_Column(0, true, -1)->image();
    ASSERT_EQ(faded.size(), plain.size());
    for (const QPoint p : { QPoint(50, 10), QPoint(50, 60), QPoint(20, 150) }) {
        EXPECT_EQ(plain.pixelColor(p).alpha(), 255);
        EXPECT_NEAR(faded.pixelColor(p).alpha(), 204, 2);
        EXPECT_NEAR(faded.pixelColor(p).redF(), plain.pixelColor(p).redF(), 0.02);
    }
}

TEST(ColumnPicture, FailureEndsThePictureWhereItGot)
{
    ColumnGrid w;
    ExceptionReports reports;
    int calls = 0;
    w.grid->onRender = [&] {
        if (++calls == 3)
            throw NilObjectException(QStringLiteral("row picture"));
    };
    std::shared_ptr<Picture> picture;
    ASSERT_NO_THROW(picture = w.grid->render_Column(1, true, -1));
    // Rows are drawn once all are rendered: nothing was, and the translucent copy was not made.
    EXPECT_EQ(int(picture->pointWidth()), 100);
    EXPECT_EQ(picture->image().pixelColor(50, 60).alpha(), 0);
    EXPECT_EQ(calls, 3);
#ifdef NDEBUG
    EXPECT_TRUE(reports.reports().isEmpty());
#else
    EXPECT_EQ(reports.reports().size(), 1);
#endif
}
