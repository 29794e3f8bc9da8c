// Single cell pictures: the cell the host names, at its column's width and its own height, drawn anew
// on every call and never cached; a column outside the grid gives a 1 x 1 picture.
#include "CellPaintFixture.h"
#include "EngineMaps.h"

namespace {
struct CellPicture : CellPaint {
    CellPicture()
    {
        g.settings.mAllowsUnderflow = true;
        source().Column(0)->WidthExpression = QStringLiteral("120");
        source().Column(1)->WidthExpression = QStringLiteral("80");
        source().CellBackgroundColor(1, 0, Color(0x00FF0000u));
        source().CellBackgroundColor(1, 1, Color(0x0000FF00u));
    }
};
} // namespace

TEST_F(CellPicture, ColumnOutsideTheGridGivesOnePixel)
{
    for (const int column : { -1, 2, 1000 }) {
        const std::shared_ptr<Picture> picture = g.iRenderCell(0, column, true);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 1);
        EXPECT_EQ(picture->Height(), 1);
    }
}

TEST_F(CellPicture, TheNamedColumnAtItsWidthAndTheCellsHeight)
{
    // By insertion order with the columns swapped, public 1 is "B", shown first and 80 wide.
    source().MoveColumn(1, 0);
    g.settings.iAccessColumnsByInsertionOrder = true;
    g.Calculate_ColumnWidths();
    const std::shared_ptr<Picture> b = g.iRenderCell(1, 1, true);
    EXPECT_EQ(b->Width(), 80);
    EXPECT_EQ(b->image().pixel(40, 5), QColor(0, 255, 0).rgb());
    const std::shared_ptr<Picture> a = g.iRenderCell(1, 0, true);
    EXPECT_EQ(a->Width(), 120);
    EXPECT_EQ(a->image().pixel(60, 5), QColor(255, 0, 0).rgb());

    // A cell's own height is the picture's; without backgrounds the cell's colour is not painted.
    g.iCellHeight(1, 1, false, 44);
    EXPECT_GE(g.iRenderCell(1, 1, true)->Height(), 44);
    EXPECT_NE(g.iRenderCell(1, 1, false)->image().pixel(40, 5), QColor(0, 255, 0).rgb());
}

TEST_F(CellPicture, DrawnAnewAndNeverCached)
{
    g.layoutCache.CachedColumnWidths.clear();
    const std::size_t cached = g.maps->mRenderedRows.size();
    const std::shared_ptr<Picture> first = g.iRenderCell(0, 0, true);
    const std::shared_ptr<Picture> second = g.iRenderCell(0, 0, true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->image(), second->image());
    EXPECT_EQ(g.maps->mRenderedRows.size(), cached);
    EXPECT_EQ(g.layoutCache.CachedColumnWidths, (std::vector<int> { 120, 80 })) << "the widths stay computed";
}

TEST_F(CellPicture, ARowPastTheLastIsAPictureOfItsOwn)
{
    g.iPaintEmptyRows(true);
    g.Calculate_ColumnWidths();
    const int past = source().Count() + 1;
    const std::shared_ptr<Picture> shared = g.Render_RowSeg(past, 0, 300, 20, false, 0, 1, 1, true, nullptr);
    const QImage before = shared->image();

    const std::shared_ptr<Picture> cell = g.iRenderCell(past, 1, true);
    ASSERT_TRUE(cell);
    EXPECT_NE(cell, g.renderCache.emptyRowA);
    EXPECT_NE(cell, g.renderCache.emptyRowB);
    EXPECT_EQ(cell->Width(), g.iRenderCell(0, 1, true)->Width()) << "the cell's width";
    EXPECT_EQ(cell->image().pixel(40, 5), before.pixel(40, 5)) << "the colour the empty row shows there";

    // The host may draw on it: the grid's own empty rows stay as they were, at their width.
    cell->Graphics().DrawingColor(Color(0x00FF00FFu));
    cell->Graphics().FillRectangle(0, 0, 80, 10);
    const std::shared_ptr<Picture> again = g.Render_RowSeg(past, 0, 300, 20, false, 0, 1, 1, true, nullptr);
    EXPECT_EQ(again, shared);
    EXPECT_EQ(again->image(), before);
}
