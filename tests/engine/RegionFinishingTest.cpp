// Region finishing on painted views: the lines of every region on the cells' edges, whichever line pass
// draws them, zoomed and scrolled, for the whole view and for a part of it; the focus rectangle drawn
// once by the region of its cell; the strip along the horizontal scroll bar; the separator right of the
// locked columns only while the grid is scrolled sideways; the bands of the locked and footer rows clear
// of the rows scrolled under them.
#include "ListColumn.h"
#include "RowPaintFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr QRgb kHorizontal = 0xFFFF0000u;
constexpr QRgb kVertical = 0xFF0000FFu;

// With a horizontal scroll bar of 15 view pixels.
class ScrollBarGrid : public RowColourGrid {
public:
    using RowColourGrid::RowColourGrid;
    bool scrollBar = false;
    bool HorizontalScrollerIsVisible() override { return scrollBar; }
    int ScrollbarSpace() override { return 15; }
};

// Parts of rows drawn as transparent pictures, as parts of translucent colours are, so that what lies
// under them shows: the parts for which clear answers True (the row and the segment's last column).
class ClearPartsGrid : public RowColourGrid {
public:
    using RowColourGrid::RowColourGrid;
    std::function<bool(ClearPartsGrid& grid, int row, int lastColumn)> clear;
    std::shared_ptr<Picture> Render_RowSeg(int row,
        int x,
        int width,
        int height,
        bool opaque,
        int firstColumn,
        int lastColumn,
        double zoom,
        bool backgrounds,
        std::shared_ptr<Picture> target,
        bool unselected) override
    {
        if (clear && clear(*this, row, lastColumn))
            return Picture::atScale(std::max(1, width), std::max(1, height), 1);
        return RowColourGrid::Render_RowSeg(
            row, x, width, height, opaque, firstColumn, lastColumn, zoom, backgrounds, target, unselected);
    }
};

// Twelve columns of 40 and 60, two locked; 40 rows with two locked and two footer rows; grid lines of
// one colour across and another down.
void arrangeLinedGrid(RowColourGrid& grid)
{
    fillRows(*grid.iDataSource, 40);
    grid.iColumnCount(12);
    grid.iColumnWidths(QStringLiteral("40,60,40,60,40,60,40,60,40,60,40,60"));
    grid.iLockedColumnCount(2);
    grid.iLockedRowCount(2);
    grid.iFooterRowCount(2);
    grid.settings.miGridLinesHorizontal = tbTabulonInternals::BorderStyles::ThinSolid;
    grid.settings.miGridLinesVertical = tbTabulonInternals::BorderStyles::ThinSolid;
    grid.colours.miGridLinesHorizontalColor = Color(0x00FF0000u);
    grid.colours.miGridLinesVerticalColor = Color(0x000000FFu);
}
} // namespace

TEST(RegionFinishing, LinesLieOnTheCellEdgesOfEveryRegion)
{
    struct Case {
        bool cellBorders;
        double zoom;
        double scrollX;
        double scrollY;
    };
    for (const Case c : { Case { false, 1, 0, 0 }, Case { true, 1, 0, 0 }, Case { false, 1.5, 140, 90 },
             Case { true, 1.5, 140, 90 } }) {
        SCOPED_TRACE(testing::Message() << (c.cellBorders ? "cell borders" : "grid lines") << ", zoom "
                                        << c.zoom << ", scrolled " << c.scrollX << ", " << c.scrollY);
        RowPaintWindow w(400, 300);
        RowColourGrid& grid = *w.grid;
        arrangeLinedGrid(grid);
        grid.settings.mGridlinePaintEnabled = c.cellBorders;
        w.settle();
        w.zoom(c.zoom);
        grid.ScrollPositionX(c.scrollX);
        grid.ScrollPositionY(c.scrollY);
        ASSERT_EQ(grid.ScrollPositionX(), c.scrollX);
        const auto view = w.paintView();

        // Every row's top line below the heading band, from the locked columns to the right edge, in
        // the middle of the first locked column and of a scrolling one.
        const int heading = grid.Calculate_HeadingSpace(true);
        const int lockedWidth = grid.calculate_lockedColumnsWidth();
        int probed = 0;
        for (int row = 1; row < 40; ++row) {
            const int y = grid.RowTopDisplay(row);
            if (y <= heading || y >= grid.Height() - 20 || grid.locateRowAtViewY(y) != row)
                continue;
            ++probed;
            for (const int x : { 20, lockedWidth + 31 })
                EXPECT_EQ(pixelAt(*view, x, y), kHorizontal) << "row " << row << " at " << x;
            EXPECT_EQ(pixelAt(*view, 20, y + 5), grid.colourOfRow(row, true)) << row;
        }
        EXPECT_GT(probed, 5);
        // Every column's left edge: locked ones where they are, scrolling ones moved by the scroll.
        const int bodyY = grid.RowTopDisplay(grid.locateRowAtViewY(150)) + 5;
        const std::vector<qint64>& lefts = grid.columnLefts();
        for (int column = 1; column < 12; ++column) {
            const int x = int(lefts[std::size_t(column)] * c.zoom) - (column < 2 ? 0 : int(c.scrollX));
            if (x <= 0 || x >= grid.Width() || (column >= 2 && x <= lockedWidth))
                continue;
            EXPECT_EQ(pixelAt(*view, x, bodyY), kVertical) << "column " << column;
            EXPECT_NE(pixelAt(*view, x + 3, bodyY), kVertical) << "column " << column;
        }

        // A part of the view paints what the whole view shows there.
        const Rect region(33, 61, 150, 170);
        const auto part = w.paint(region);
        for (int y = region.Top(); y < region.Top() + region.Height(); ++y) {
            for (int x = region.Left(); x < region.Left() + region.Width(); x += 3)
                ASSERT_EQ(pixelAt(*part, x, y), pixelAt(*view, x, y)) << x << ", " << y;
        }
    }
}

TEST(RegionFinishing, FocusRectangleIsDrawnOnceByTheRegionOfItsCell)
{
    RowPaintWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 30);
    grid.iColumnCount(6);
    grid.iColumnWidths(QStringLiteral("60,60,60,60,60,60"));
    grid.iLockedColumnCount(1);
    grid.iLockedRowCount(1);
    grid.iFooterRowCount(1);
    w.settle();
    std::vector<std::pair<int, int>> drawn;
    grid.DrawCellRect = [&](Graphics&, const Rect&, int row, int column) {
        drawn.emplace_back(row, column);
        return true;
    };
    const std::pair<int, int> cells[] = { { 5, 3 }, { 0, 3 }, { 5, 0 }, { 0, 0 }, { 29, 3 }, { 29, 0 } };
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.first << ", " << cell.second);
        grid.iFocusCell(cell.first, cell.second);
        drawn.clear();
        w.paintView();
        EXPECT_EQ(drawn, (std::vector<std::pair<int, int>> { cell }));
    }
}

TEST(RegionFinishing, ScrollBarStripCoversTheBottomOnlyWithLockedColumns)
{
    for (const int locked : { 0, 1 }) {
        SCOPED_TRACE(locked);
        RowPaintWindowOf<ScrollBarGrid> w;
        ScrollBarGrid& grid = *w.grid;
        fillRows(*grid.iDataSource, 40);
        grid.iColumnCount(3);
        grid.iColumnWidths(QStringLiteral("100,200,200"));
        grid.iLockedColumnCount(locked);
        grid.colours.mUsesSystemColors = false;
        grid.BackgroundColor(Color(0x0000C800u));
        grid.scrollBar = true;
        w.settle();
        const auto view = w.paintView();
        const int bottom = grid.Height() - 5;
        for (const int x : { 50, 250 })
            EXPECT_EQ(pixelAt(*view, x, bottom) == 0xFF00C800u, locked == 1) << x;
        EXPECT_NE(pixelAt(*view, 250, grid.Height() - 20), 0xFF00C800u);
    }
}

TEST(RegionFinishing, SeparatorShowsOnlyWhileScrolledSideways)
{
    RowPaintWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 30);
    grid.iColumnCount(5);
    grid.iColumnWidths(QStringLiteral("100,100,100,100,100"));
    grid.iLockedColumnCount(1);
    grid.settings.iLockedColumnSeparatorColor = Color(0x00FF0000u);
    w.settle();
    const int y = grid.RowTopDisplay(4) + 5;
    auto view = w.paintView();
    EXPECT_EQ(pixelAt(*view, 99, y), grid.colourOfRow(4, true));
    EXPECT_EQ(pixelAt(*view, 100, y), grid.colourOfRow(4));

    grid.ScrollPositionX(30);
    view = w.paintView();
    EXPECT_EQ(pixelAt(*view, 99, y), kHorizontal);
    // The shadow: the same red, 150 steps more transparent, over the scrolling part.
    const QColor shadow(pixelAt(*view, 100, y));
    const QColor row(grid.colourOfRow(4));
    EXPECT_NEAR(shadow.red(), row.red() + (255 - row.red()) * 105 / 255, 3);
    EXPECT_NEAR(shadow.green(), row.green() * 150 / 255, 3);
    // From below the heading band.
    EXPECT_NE(pixelAt(*view, 99, grid.Calculate_HeadingSpace(true) - 1), kHorizontal);
}

TEST(RegionFinishing, ErasedBackgroundUnderFixedPicturesLeavesTheirLastLineAndColumn)
{
    for (const bool erase : { false, true }) {
        SCOPED_TRACE(erase);
        RowPaintWindowOf<ClearPartsGrid> w;
        ClearPartsGrid& grid = *w.grid;
        grid.clear = [](ClearPartsGrid& g, int, int lastColumn) { return lastColumn < g.iLockedColumnCount(); };
        fillRows(*grid.iDataSource, 30);
        grid.iColumnCount(3);
        grid.iColumnWidths(QStringLiteral("100,100,100"));
        grid.iLockedColumnCount(1);
        grid.BackgroundColor(Color(0x0000C800u));
        grid.settings.miEraseBackground = erase;
        w.settle();
        const auto view = w.paintView();
        const int top = grid.RowTopDisplay(4);
        // Under the clear locked part: the body's segment, or the background but for the last line
        // and column of the picture.
        const QRgb body = grid.colourOfRow(4);
        EXPECT_EQ(pixelAt(*view, 50, top + 5), erase ? 0xFF00C800u : body);
        EXPECT_EQ(pixelAt(*view, 99, top + 5), body);
        EXPECT_EQ(pixelAt(*view, 50, top + grid.RowHeightBase(4, false) - 1), body);
    }
}

// The rows that scroll under the locked and the footer rows do not show through them where those are
// translucent, at any scroll position or zoom: the bands hold only their own rows.
TEST(RegionFinishing, RowsScrolledUnderTheFixedRowsDoNotShowThroughThem)
{
    for (const double zoom : { 1.0, 0.75, 2.0 }) {
        SCOPED_TRACE(zoom);
        // Tall enough for both bands and a row between them at zoom 2.
        RowPaintWindowOf<ClearPartsGrid> w(300, 300);
        ClearPartsGrid& grid = *w.grid;
        grid.clear = [](ClearPartsGrid& g, int row, int) {
            return row < g.iLockedRowCount() || row >= g.RowCount() - g.iFooterRowCount();
        };
        fillRows(*grid.iDataSource, 40);
        grid.iColumnCount(3);
        grid.iColumnWidths(QStringLiteral("100,100,100"));
        grid.iLockedRowCount(2);
        grid.iFooterRowCount(2);
        w.settle();
        w.zoom(zoom);
        grid.ScrollPositionY(70);
        const auto view = w.paintView();
        const int lockedTop = grid.RowTopDisplay(0);
        const int lockedBottom = grid.Calculate_HeadingSpace(true) + grid.Calculate_LockedRowSpace(true);
        const int footerTop = grid.RowTopDisplay(38);
        const int footerBottom = footerTop + grid.Calculate_FooterRowSpace(true) - 1;
        ASSERT_LT(lockedTop, lockedBottom);
        ASSERT_LT(footerTop, footerBottom);
        for (const int y : { lockedTop, (lockedTop + lockedBottom) / 2, lockedBottom - 1, footerTop,
                 (footerTop + footerBottom) / 2, footerBottom })
            EXPECT_EQ(qAlpha(pixelAt(*view, 150, y)), 0) << "y " << y;
        // The body between them is the body's.
        EXPECT_EQ(pixelAt(*view, 150, lockedBottom + 1), grid.colourOfRow(grid.locateRowAtViewY(lockedBottom + 1)));
    }
}
