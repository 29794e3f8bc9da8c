// The folder animation image in the paint: the child rows' picture cut to the open part of the gap, its
// top or bottom shown by the style, the rows below moved with the gap, and the last frame as the grid
// without animation.
#include "RowPaintFixture.h"
#include "System.h"

#include <gtest/gtest.h>

namespace {
using Styles = tbTabulonInternals::FolderAnimationStyles;
using GridAnimations = tbTabulonInternals::Animations;
constexpr QRgb kStripes[] = { 0xFFC80000u, 0xFF00C800u, 0xFF0000C8u, 0xFFC8C800u };

// Rows of 20 under the folder row 2 whose four child rows (3 ... 6) the picture shows, one stripe each.
struct FolderWindow : RowPaintWindow {
    FolderWindow()
    {
        fillRows(*grid->iDataSource, 30);
        settle();
        auto picture = std::make_shared<Picture>(300, 80);
        for (int i = 0; i < 4; ++i) {
            picture->Graphics().DrawingColor(Color(0xFFFFFF & kStripes[i]));
            picture->Graphics().FillRectangle(0, 20 * i, 300, 20);
        }
        GridAnimations& a = grid->animation;
        a.ChildRowsImage = picture;
        a.FolderAnimationRow = 2;
        a.FolderAnimationMax = 80;
    }
    // Opening: the tops already allow for the child rows.
    void expanding(double p, Styles style)
    {
        set(p, style, true, 2, 6);
    }
    // Closing: the child rows take no room any more.
    void collapsing(double p, Styles style)
    {
        for (int row = 3; row <= 6; ++row)
            grid->iRowHidden(row, true);
        clock.advance(200);
        QCoreApplication::processEvents();
        grid->InvalidateAllCells();
        set(p, style, false, 6, 7);
    }
    void set(double p, Styles style, bool expanding, int start, int end)
    {
        GridAnimations& a = grid->animation;
        a.FolderAnimationpercent = p;
        a.FolderAnimationExpanding = expanding;
        a.FolderAnimationStartRow = start;
        a.FolderAnimationEndRow = end;
        grid->settings.iFolderAnimationStyle = style;
    }
    // The view y of the row's top without animation.
    int top(int row) { return grid->RowTopDisplay(row); }
};
struct Probe {
    int y;
    QRgb colour;
};
void expectProbes(const Picture& view, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAt(view, 150, p.y), p.colour) << "view y " << p.y;
}
} // namespace

TEST(FolderAnimationImage, OpeningShowsTheOpenPartAndLiftsTheRowsBelow)
{
    FolderWindow w;
    RowColourGrid& grid = *w.grid;
    const int gap = w.top(3); // the folder's bottom
    // Half open: the picture's top 40 in a gap of 41; row 7 40 higher covers the extra line.
    w.expanding(0.5, Styles::Standard);
    auto view = w.paintView();
    expectProbes(*view,
        { { gap + 5, kStripes[0] }, { gap + 25, kStripes[1] }, { gap + 40, grid.colourOfRow(7) },
            { w.top(7) - 40 + 19, grid.colourOfRow(7) }, { w.top(8) - 40 + 5, grid.colourOfRow(8) },
            { gap - 5, grid.colourOfRow(2) } });
    // The child rows are not painted from their own pictures.
    for (int row = 3; row <= 6; ++row)
        EXPECT_EQ(grid.rendersOf(row), 0) << row;

    // A quarter open dropping in: the picture's bottom 20 show.
    w.expanding(0.25, Styles::DropIn);
    view = w.paintView();
    expectProbes(*view, { { gap + 5, kStripes[3] }, { gap + 25, grid.colourOfRow(7) } });

    // At 0 the rows below are the whole range higher, over the gap's one line.
    w.expanding(0, Styles::Standard);
    view = w.paintView();
    expectProbes(*view, { { gap, grid.colourOfRow(7) }, { gap + 25, grid.colourOfRow(8) } });
}

TEST(FolderAnimationImage, ClosingShowsWhatIsNotYetClosedAndLowersTheRowsBelow)
{
    for (const Styles style : { Styles::Standard, Styles::DropIn }) {
        SCOPED_TRACE(int(style));
        FolderWindow w;
        RowColourGrid& grid = *w.grid;
        w.collapsing(0.75, style);
        const int gap = w.top(7); // right under the folder now
        const auto view = w.paintView();
        // A strip of 20: the picture's top, or dropping in its bottom; every row below 20 lower.
        expectProbes(*view,
            { { gap + 5, kStripes[style == Styles::DropIn ? 3 : 0] }, { gap + 25, grid.colourOfRow(7) },
                { w.top(9) + 25, grid.colourOfRow(9) }, { gap - 5, grid.colourOfRow(2) } });
    }
}

// A folder of 1000 rows closes over 1000 rows more: the pass reaches the closed rows' height further down
// the list, yet renders only the rows the animation moves into view, not a picture of every row within
// that height.
TEST(FolderAnimationImage, ClosingAFolderOfManyRowsRendersOnlyTheRowsInView)
{
    FolderWindow w;
    RowColourGrid& grid = *w.grid;
    fillRows(*grid.iDataSource, 1000);
    w.settle();
    GridAnimations& a = grid.animation;
    auto picture = std::make_shared<Picture>(300, 200);
    picture->Graphics().DrawingColor(Color(0xFFFFFF & kStripes[0]));
    picture->Graphics().FillRectangle(0, 0, 300, 200);
    a.ChildRowsImage = picture;
    a.FolderAnimationRow = 2;
    a.FolderAnimationMax = 20000;
    w.set(0.5, Styles::Standard, false, 2, 3);
    const auto view = w.paintView();
    const int gap = w.top(3);
    expectProbes(*view, { { gap + 50, kStripes[0] }, { gap + 100 + 5, grid.colourOfRow(3) } });
    const int rowsInView = grid.Height() / 20 + 1;
    EXPECT_LE(int(grid.renders.size()), 2 * rowsInView);
    EXPECT_EQ(grid.rendersOf(100), 0);
}

TEST(FolderAnimationImage, ClosingDrawsTheStripOnceUnderTheFolderAboveFooterRows)
{
    // Six rows of 20, the last two footer rows (4, 5) at the view's bottom; a quarter closed, the strip
    // is 60 high: the picture's top three stripes. Folder 3 is the last body row, so the row under it
    // is a footer row, yet the strip belongs under the folder in the scrolling rows' place, the footer
    // over it where they meet. Under folder 1 the strip shows once, not again at the last body row.
    for (const int folder : { 3, 1 }) {
        SCOPED_TRACE(folder);
        RowPaintWindow w(300, 160);
        RowColourGrid& grid = *w.grid;
        fillRows(*grid.iDataSource, 6);
        grid.iFooterRowCount(2);
        w.settle();
        auto picture = std::make_shared<Picture>(300, 80);
        for (int i = 0; i < 4; ++i) {
            picture->Graphics().DrawingColor(Color(0xFFFFFF & kStripes[i]));
            picture->Graphics().FillRectangle(0, 20 * i, 300, 20);
        }
        GridAnimations& a = grid.animation;
        a.ChildRowsImage = picture;
        a.FolderAnimationRow = folder;
        a.FolderAnimationStartRow = folder;
        a.FolderAnimationEndRow = folder + 1;
        a.FolderAnimationExpanding = false;
        a.FolderAnimationpercent = 0.25;
        const auto view = w.paintView();
        const int strip = grid.RowTopDisplay(folder) + 20;
        const int footer = grid.RowTopDisplay(4);
        ASSERT_LT(strip + 20, footer);
        for (int y = strip; y < strip + 60 && y < footer; y += 5)
            EXPECT_EQ(pixelAt(*view, 150, y), kStripes[(y - strip) / 20]) << y;
        EXPECT_EQ(pixelAt(*view, 150, footer + 5), grid.colourOfRow(4));
        EXPECT_EQ(pixelAt(*view, 150, strip - 5), grid.colourOfRow(folder));
        if (folder == 1) {
            EXPECT_EQ(pixelAt(*view, 150, strip + 65), grid.colourOfRow(2));
        }
    }
}

TEST(FolderAnimationImage, LastFrameIsTheGridWithoutAnimation)
{
    FolderWindow w;
    RowColourGrid& grid = *w.grid;
    const auto still = w.paintView();
    grid.settings.mFolderAnimationDuration = 0.2;
    w.expanding(0, Styles::Standard);
    GridAnimations& a = grid.animation;
    a.FolderAnimationStartTime = double(System::Microseconds());
    a.FolderAnimationTimer = true;
    int frames = 0;
    while (grid.Event_doPreRender() && frames < 100) {
        ++frames;
        w.paintView();
        w.clock.advance(16);
    }
    EXPECT_GT(frames, 5);
    const auto last = w.paintView();
    EXPECT_EQ(last->image(), still->image());
}

TEST(FolderAnimationImage, FocusRectangleMovesWithTheRowsBelowButNotOnAFooterRow)
{
    FolderWindow w;
    RowColourGrid& grid = *w.grid;
    grid.iFooterRowCount(2);
    w.clock.advance(200);
    QCoreApplication::processEvents();
    std::vector<int> tops;
    grid.DrawCellRect = [&](Graphics&, const Rect& r, int, int) {
        tops.push_back(r.Top());
        return true;
    };
    w.expanding(0.5, Styles::Standard);
    // Half open: the rows below the range stand 40 higher, and their focus with them.
    for (const auto& [row, shift] : { std::pair { 10, -40 }, std::pair { 29, 0 } }) {
        grid.iFocusCell(row, 0);
        tops.clear();
        w.paintView();
        EXPECT_EQ(tops, std::vector<int> { w.top(row) + shift }) << row;
    }
}
