// The child rows image of the folder animation: the shown descendants one under another at the view's
// scroll position, the height of all of them in FolderAnimationMax, the locked columns drawn over a
// view scrolled sideways with their separator, and the limits of the picture.
#include "RowPaintFixture.h"

#include <gtest/gtest.h>

namespace {

// Row 0 "top", row 1 a folder with 30 children (rows 2 ... 31), row 32 "after"; rows 20 high in a
// view 300 x 200 without a heading, four columns 100 wide.
struct ChildRows : ::testing::Test {
    ChildRows()
    {
        tbDataSource& s = *g.iDataSource;
        s.AddColumn(QStringLiteral("A"));
        s.AddRow(QStringLiteral("top"));
        s.AddRow(QStringLiteral("folder"));
        s.iHierarchical(true);
        s.isFolder(1, true);
        s.RowExpanded(1, true);
        s.CurrentParent = 1;
        for (int i = 0; i < 30; ++i)
            s.AddRow(QStringLiteral("child %1").arg(i));
        s.CurrentParent = -1;
        s.AddRow(QStringLiteral("after"));
        g.iColumnCount(4);
        g.iColumnWidths(QStringLiteral("100,100,100,100"));
        w.settle();
        g.settings.mGridlinePaintEnabled = false;
        EXPECT_EQ(s.DeepChildCount(1, false), 30);
    }
    QRgb at(int x, int y) { return pixelAt(*g.animation.ChildRowsImage, x, y); }

    RowPaintWindow w;
    RowColourGrid& g = *w.grid;
};

TEST_F(ChildRows, NoDescendantsGiveOnePointAndKeepTheMax)
{
    g.animation.FolderAnimationMax = 77;
    g.Render_ChildRows(0);
    ASSERT_TRUE(g.animation.ChildRowsImage);
    EXPECT_EQ(g.animation.ChildRowsImage->pointWidth(), 300);
    EXPECT_EQ(g.animation.ChildRowsImage->pointHeight(), 1);
    EXPECT_EQ(g.animation.FolderAnimationMax, 77);
    EXPECT_TRUE(g.renders.empty());
}

TEST_F(ChildRows, ShownChildrenStackedAndEveryChildCounted)
{
    g.iRowHidden(3, true);
    g.Render_ChildRows(1);
    const Picture& image = *g.animation.ChildRowsImage;
    // Tops 40 ... 180 lie in the view: rows 2 and 4 ... 10, row 3 hidden.
    EXPECT_EQ(image.pointHeight(), 160);
    EXPECT_EQ(image.pointWidth(), 300);
    EXPECT_EQ(g.animation.FolderAnimationMax, 29 * 20);
    EXPECT_EQ(at(50, 10), g.colourOfRow(2));
    EXPECT_EQ(at(50, 30), g.colourOfRow(4)) << "the hidden row leaves no gap";
    EXPECT_EQ(at(250, 150), g.colourOfRow(10));
    EXPECT_EQ(g.rendersOf(3), 0);
    EXPECT_EQ(g.rendersOf(11), 0) << "below the view: counted, not drawn";
    // Each segment is the view's width from the scroll position, with the filler.
    EXPECT_EQ(g.renders.front().width, 300);
    EXPECT_EQ(g.renders.front().lastColumn, 4);
}

TEST_F(ChildRows, LockedColumnsOverAViewScrolledSideways)
{
    g.Render_ChildRows(1);
    EXPECT_EQ(at(50, 10), g.colourOfRow(2)) << "not scrolled: no locked part";

    g.iLockedColumnCount(1);
    g.ScrollPositionX(60);
    ASSERT_LT(g.mbounds.left(), 0);
    g.renders.clear();
    g.Render_ChildRows(1);
    EXPECT_EQ(g.renders.front().x, 60);
    EXPECT_EQ(at(50, 10), g.colourOfRow(2, true));
    EXPECT_EQ(at(50, 150), g.colourOfRow(9, true));
    EXPECT_EQ(at(150, 10), g.colourOfRow(2));
    // The separator, top to bottom: a grey line at L - 1, a faint dark one at L.
    for (const int y : { 0, 159 }) {
        const int row = y / 20 + 2;
        EXPECT_NE(at(99, y), g.colourOfRow(row, true)) << y;
        EXPECT_LT(qGray(at(100, y)), qGray(g.colourOfRow(row))) << y;
    }
}

TEST_F(ChildRows, ThePictureIsAtMost5000PointsHigh)
{
    g.iDataSource->CurrentParent = 1;
    for (int i = 0; i < 400; ++i)
        g.iDataSource->AddRow(QStringLiteral("more"));
    g.iDataSource->CurrentParent = -1;
    g.iRowHeight(2, 6000);
    g.Render_ChildRows(1);
    EXPECT_EQ(g.animation.ChildRowsImage->pointHeight(), 5000);
    EXPECT_EQ(g.animation.FolderAnimationMax, 6000 + 429 * 20);
    EXPECT_EQ(g.rendersOf(3), 0) << "the first child fills the picture";
}

} // namespace
