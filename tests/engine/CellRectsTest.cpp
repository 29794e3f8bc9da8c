// Cell rectangles in their three forms (spans, the free area right of the columns, rows past the last,
// group rows, locked and scrolling columns, zoom 1, 1.5 and 2), the grid rectangles and when they are
// measured again, and the agreement of the view rectangles with the row and column found at a point.
#include "EngineFixture.h"
#include "GeometryFixture.h"
#include "ListColumn.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* name;
    int row;
    int column;
    DoubleRect rect;
};

TEST(CellRects, ContentForm)
{
    Cells c({ "100", "80", "60" });
    c.heading(20);
    c.grid->iInset(1);
    c.ds().ColumnSpan(1, 1, 2);
    c.ds().ColumnSpan(4, 1, 9);
    c.ds().CellHeight(0, 2, 50);
    c.ds().Column(1)->DefaultColumnSpan = 0;
    // x from the inset, y the row's top (the inset above row 0) under the heading.
    const Expected cases[] = {
        { "first column", 2, 0, { 1, 61, 100, 20 } },
        { "last column", 2, 2, { 181, 61, 60, 20 } },
        { "span of 2", 1, 1, { 101, 41, 140, 20 } },
        { "span past the last column", 4, 1, { 101, 101, 140, 20 } },
        { "span below 1: the column alone", 3, 1, { 101, 81, 80, 20 } },
        { "a cell taller than its row", 0, 2, { 181, 21, 60, 50 } },
        { "the free area right of the columns", 2, 3, { 241, 61, 157, 20 } },
        { "a negative column: no left edge, the first column's width", 2, -1, { 0, 61, 100, 20 } },
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.content(e.row, e.column), e.rect);
    }
    // Past the last row: the column's default span, the default row height.
    c.ds().Column(0)->DefaultColumnSpan = 2;
    EXPECT_EQ(c.content(7, 0), DoubleRect(1, 161, 180, 20));
}

TEST(CellRects, ViewFormZoomedScrolledAndLocked)
{
    Cells c({ "100", "80", "60" });
    c.grid->iInset(1);
    c.ds().ColumnSpan(1, 1, 2);
    c.grid->iLockedColumnCount(1);
    c.grid->iLockedRowCount(1);
    c.grid->iFooterRowCount(1);
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        c.view(zoom, 50, 10);
        // Locked columns stay put, the others move with the scroll; y is the row's place in its band.
        const Expected cases[] = {
            { "locked column", 2, 0, { zoom * 1, double(c.grid->RowTopDisplay(2)), zoom * 100, zoom * 20 } },
            { "scrolling column", 2, 2,
                { zoom * 181 - 50, double(c.grid->RowTopDisplay(2)), zoom * 60, zoom * 20 } },
            { "span", 1, 1, { zoom * 101 - 50, double(c.grid->RowTopDisplay(1)), zoom * 140, zoom * 20 } },
            { "locked row", 0, 2, { zoom * 181 - 50, zoom * 1, zoom * 60, zoom * 20 } },
            { "footer row", 4, 2, { zoom * 181 - 50, 300 - zoom * 21, zoom * 60, zoom * 20 } },
        };
        for (const Expected& e : cases) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(c.inView(e.row, e.column), e.rect);
        }
    }

    // The public forms take public columns and give the view form; the whole-pixel one covers it.
    c.ds().MoveColumn(2, 0);
    c.grid->settings.iAccessColumnsByInsertionOrder = true;
    c.grid->layoutCache.CachedColumnWidths.clear();
    c.view(1.5, 0, 0);
    const DoubleRect moved = c.grid->iViewRectFromCell(2, 2);
    EXPECT_EQ(moved, c.inView(2, 0));
    EXPECT_EQ(moved.left(), 1.5);
    EXPECT_EQ(c.grid->iRectFromCell(2, 2, true), moved.Operator_Convert());
    EXPECT_EQ(c.grid->iRectFromCell(2, 2, false), c.content(2, 0).Operator_Convert());
}

TEST(CellRects, ScaledFormAndGridRects)
{
    Cells c({ "101", "80" });
    c.grid->iInset(1);
    c.ds().RowHeight(1, 21);
    c.view(1.5, 0);
    // Left keeps its fraction, the top is rounded up, width and height down.
    const DoubleRect scaled = c.grid->Calculate_RectFromCell(1, 0, true, false);
    EXPECT_EQ(scaled, DoubleRect(1.5, 32, 151, 31));

    // The grid rectangle: widened to whole pixels, measured once, handed out as copies.
    int measured = 0;
    c.grid->onCellRect = [&] { ++measured; };
    std::optional<DoubleRect> grid = c.grid->Calculate_GridRect(1, 0);
    ASSERT_TRUE(grid);
    EXPECT_EQ(*grid, DoubleRect(1, 32, 152, 31));
    grid->left(500);
    EXPECT_EQ(c.grid->Calculate_GridRect(1, 0), DoubleRect(1, 32, 152, 31));
    EXPECT_EQ(measured, 1);

    // Measured again once the rows, the widths, the heading or the zoom changed. Each change moves
    // row 1 or resizes it.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "a row height above", [&] { c.grid->iRowHeight(0, 30); } },
        { "a row inserted above", [&] { c.grid->iInsertRow(0, QStringLiteral("new"), 0); } },
        { "a row removed above", [&] { c.grid->iRemoveRow(0); } },
        { "rows added to a sorted grid",
            [&] {
                // Row 1 ("1", 21 high) sorts below the new row, at the completion's turn: a reader of the
                // geometry moves no row.
                c.grid->sorting.mSortColumn = SourceColumn(0);
                c.grid->iAddRow(QStringLiteral("0"));
                c.grid->finishPendingRows();
            } },
        { "a column width",
            [&] {
                c.ds().Column(0)->WidthExpression = QStringLiteral("90");
                c.grid->Calculate_ColumnWidths();
            } },
        { "the heading", [&] { c.heading(25); } },
        { "the zoom", [&] { c.view(2, 0); } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const DoubleRect before = *c.grid->Calculate_GridRect(1, 0);
        change.apply();
        measured = 0;
        const DoubleRect after = *c.grid->Calculate_GridRect(1, 0);
        EXPECT_EQ(measured, 1);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, DoubleRect(c.grid->Calculate_RectFromCell(1, 0, true, false).Operator_Convert()));
    }

    // A covered cell has none; its origin's covers it.
    c.ds().ColumnSpan(2, 0, 2);
    c.grid->FindSpannedCellsForCell(2, 0, true);
    c.ds().CellHeight(3, 0, 50);
    c.grid->FindOverlapsForCell(3, 0, true);
    EXPECT_FALSE(c.grid->Calculate_GridRect(2, 1));
    EXPECT_FALSE(c.grid->Calculate_GridRect(4, 0));
    EXPECT_EQ(c.grid->Calculate_GridRect(2, 0)->width(),
        c.grid->Calculate_GridRect(1, 0)->width() + c.grid->Calculate_GridRect(1, 1)->width());
}

// Each frame asks for the rows in view: scrolling through many rows keeps a bounded number, and what
// is kept or measured afresh is the same rectangle.
TEST(CellRects, GridRectsStayBoundedWhileRowsScrollPast)
{
    const int rows = 5000;
    Cells c({ "100" }, rows);
    std::size_t largest = 0;
    for (int row = 0; row < rows; ++row) {
        ASSERT_TRUE(c.grid->Calculate_GridRect(row, 0));
        largest = std::max(largest, c.grid->maps->gridLineRects.size());
    }
    EXPECT_LE(largest, std::size_t(1) << 12);
    int measured = 0;
    c.grid->onCellRect = [&] { ++measured; };
    for (const int row : { rows - 1, 0, rows - 1 }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(c.grid->Calculate_GridRect(row, 0),
            DoubleRect(c.grid->Calculate_RectFromCell(row, 0, true, false).Operator_Convert()));
    }
    // The last row was kept; the first, long scrolled past, measured again.
    EXPECT_EQ(measured, 3 + 1);
}

TEST(CellRects, GroupRowsSpanTheVisibleWidth)
{
    Cells c({ "100", "80", "60" });
    c.grid->iInset(1);
    c.grid->iLockedColumnCount(1);
    c.ds().isGroup(2, true);
    c.view(2, 50);
    for (const int column : { 0, 2 }) {
        SCOPED_TRACE(column);
        EXPECT_EQ(c.content(2, column), DoubleRect(26, 41, 198, 20));
        EXPECT_EQ(c.inView(2, column), DoubleRect(2, c.grid->RowTopDisplay(2), 396, 40));
    }
    // Past the last column: from the inset to the view's right edge, (50 + 400) / 2 less three insets.
    EXPECT_EQ(c.content(2, 3), DoubleRect(1, 41, 222, 20));
    // Not kept: the grid rectangle follows the scroll.
    const DoubleRect before = *c.grid->Calculate_GridRect(2, 0);
    c.view(2, 90);
    EXPECT_EQ(c.grid->Calculate_GridRect(2, 0)->left(), before.left() + 40);
}

// Right of the last column the free area reaches the view's right edge, less two insets, wherever the
// view is scrolled and zoomed; the grid rectangle kept for the lines follows it.
TEST(CellRects, TheFreeAreaReachesTheViewsRightEdgeWhereverScrolled)
{
    Cells c({ "100", "80", "60" });
    c.grid->iInset(1);
    const struct {
        double zoom;
        double scroll;
    } cases[] = { { 1, 0 }, { 1, 50 }, { 2, 200 }, { 1.5, 30 } };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom << ", scrolled " << k.scroll);
        c.view(k.zoom, k.scroll);
        const DoubleRect free = c.inView(2, 3);
        EXPECT_DOUBLE_EQ(free.left(), 241 * k.zoom - k.scroll);
        EXPECT_NEAR(free.right(), 400 - 2 * k.zoom, 1e-9);
        EXPECT_NEAR(c.grid->Calculate_GridRect(2, 3)->right(), k.scroll + 400 - 2 * k.zoom, 1);
    }
}

// What is drawn at a view pixel is what a press there finds: each cell's view rectangle holds, at its
// corners, the row RowTopDisplay placed there and the column at the layer x under it.
TEST(CellRects, ViewRectanglesAgreeWithTheRowAndColumnAtAPoint)
{
    Cells c({ "70", "0", "45", "90" }, 12);
    c.heading(18);
    c.grid->iInset(3);
    c.ds().RowHeight(3, 33);
    c.ds().ColumnSpan(5, 2, 2);
    c.grid->iLockedRowCount(2);
    c.grid->iFooterRowCount(2);
    c.grid->FindAllSpannedCells();
    int cellsChecked = 0;
    for (const double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        c.view(zoom, 0, 25);
        // Scrolling rows that show between the locked band and the footer band.
        const int scrollingTop
            = c.grid->Calculate_HeadingSpace(true) + c.grid->Calculate_LockedRowSpace(true);
        const int footerTop = c.grid->RowTopDisplay(10);
        for (int row = 0; row < 12; ++row) {
            const int rowHeight = int(zoom * c.grid->RowHeightBase(row, false));
            const int top = c.grid->RowTopDisplay(row);
            if (row >= 2 && row < 10 && (top < scrollingTop || top + rowHeight > footerTop))
                continue;
            for (int column = 0; column < 4; ++column) {
                if (!c.grid->Calculate_GridRect(row, column))
                    continue;
                const DoubleRect r = c.inView(row, column);
                const int columnWidth = int(zoom * c.grid->mColumnWidth(column));
                if (columnWidth == 0)
                    continue;
                ++cellsChecked;
                for (const int dx : { 0, columnWidth - 1 }) {
                    for (const int dy : { 0, rowHeight - 1 }) {
                        SCOPED_TRACE(
                            testing::Message() << "cell " << row << "," << column << " +" << dx << "," << dy);
                        const int x = int(r.left()) + dx;
                        const int y = int(r.top()) + dy;
                        EXPECT_EQ(c.grid->locateRowAtViewY(y), row);
                        const int layerX = int(std::floor((x + c.grid->ScrollPositionX()) / zoom));
                        EXPECT_EQ(c.grid->Calculate_ColumnFromXY(layerX, 0, false, true), column);
                    }
                }
            }
        }
    }
    EXPECT_GT(cellsChecked, 40);
}

} // namespace
