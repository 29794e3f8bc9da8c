// Line primitives: which pixels each border style inks, end points snapped to whole pixels, dots that
// stay on the content while it scrolls, and the fast path of whole grid lines: what it draws, when it
// leaves the lines to the cell-by-cell pass, and that a line lands on the same pixel row whatever part
// of the view is being repainted.
#include "EngineFixture.h"
#include "Graphics.h"
#include "LineRecorder.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <set>

namespace {
using BorderStyles = tbTabulonInternals::BorderStyles;
using DoubleRect = TarvoGeometry::DoubleRect;

bool inked(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}

// The rows inked in column x, or the columns inked in row y.
std::vector<int> inkedRowsAt(const Picture& p, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < p.Height(); ++y)
        if (inked(p.image(), x, y))
            rows.push_back(y);
    return rows;
}

std::vector<int> inkedColumnsAt(const Picture& p, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < p.Width(); ++x)
        if (inked(p.image(), x, y))
            columns.push_back(x);
    return columns;
}

struct Lines : ::testing::Test {
    ProbeGrid grid;
};
} // namespace

TEST_F(Lines, EachStyleInksItsPixelsAcrossTheLine)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int style;
        bool horizontal; // probe across at x 20 (rows) or at y 20 (columns)
        std::vector<int> across;
    } cases[] = {
        { "thin", 0, 20.6, 39, 20.6, 3, true, { 20 } },
        { "thick straddles the edge", 0, 20, 39, 20, 4, true, { 19, 20 } },
        { "double leaves the position bare", 0, 20, 39, 20, 5, true, { 19, 21 } },
        { "raised: light above, dark on", 0, 20, 39, 20, 6, true, { 19, 20 } },
        { "dotted", 0, 20, 39, 20, 2, true, { 20 } },
        { "past the last style draws thin", 0, 20, 39, 20, 7, true, { 20 } },
        { "and far past it", 0, 20, 39, 20, 42, true, { 20 } },
        { "Default", 0, 20, 39, 20, 0, true, {} },
        { "None", 0, 20, 39, 20, 1, true, {} },
        { "vertical thin at 10.7", 10.7, 0, 10.7, 39, 3, false, { 10 } },
        { "vertical thin at 10.0", 10, 0, 10, 39, 3, false, { 10 } },
        { "vertical double", 10, 5, 10, 50, 5, false, { 9, 11 } },
        { "vertical thick", 10, 0, 10, 39, 4, false, { 9, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(40, 40);
        grid.DrawGridLine(p.Graphics(), c.x1, c.y1, c.x2, c.y2, BorderStyles(c.style), kRed, false, false);
        EXPECT_EQ(c.horizontal ? inkedRowsAt(p, 20) : inkedColumnsAt(p, 20), c.across);
        if (!c.across.empty()) {
            EXPECT_FALSE(p.Graphics().AntiAliased());
        }
    }

    // A single point is a vertical line: double lines left and right of it.
    Picture point(40, 40);
    grid.DrawGridLine(point.Graphics(), 10, 10, 10, 10, BorderStyles::DoubleThinSolid, kRed, false, false);
    EXPECT_EQ(inkedColumnsAt(point, 10), (std::vector<int> { 9, 11 }));
}

TEST_F(Lines, EndsLandOnWholePixelsBothIncluded)
{
    Picture p(40, 10);
    grid.DrawGridLine(p.Graphics(), 5.7, 4, 30.2, 4, BorderStyles::ThinSolid, kRed, false, false);
    const std::vector<int> columns = inkedColumnsAt(p, 4);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 5);
    EXPECT_EQ(columns.back(), 30);
    EXPECT_EQ(columns.size(), 26u);

    // Drawn from its end to its start: the same pixels.
    Picture reversed(40, 10);
    grid.DrawGridLine(reversed.Graphics(), 30.2, 4, 5.7, 4, BorderStyles::ThinSolid, kRed, false, false);
    EXPECT_EQ(inkedColumnsAt(reversed, 4), columns);
}

TEST_F(Lines, RaisedIgnoresTheColourAndTransparencyCarriesThrough)
{
    Picture raised(40, 40);
    grid.DrawGridLine(raised.Graphics(), 0, 20, 39, 20, BorderStyles::Raised, kRed, false, false);
    EXPECT_EQ(raised.image().pixel(5, 19), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(raised.image().pixel(5, 20), qRgb(0x8F, 0x8F, 0x8F));

    Picture half(40, 40);
    grid.DrawGridLine(
        half.Graphics(), 0, 20, 39, 20, BorderStyles::ThinSolid, Color(0x80FF0000u), false, false);
    EXPECT_NEAR(qAlpha(half.image().pixel(5, 20)), 127, 1);

    Picture invisible(40, 40);
    grid.DrawGridLine(
        invisible.Graphics(), 0, 20, 39, 20, BorderStyles::ThickSolid, Color(0xFF000000u), false, false);
    EXPECT_TRUE(inkedRowsAt(invisible, 5).empty());
}

TEST_F(Lines, AnchoredDotsStayOnTheContentWhileItScrolls)
{
    // A dotted line from content x 20 to 120 at y 5, with the content scrolled by 0 and by 3: the inked
    // content columns are the same, two on, two off, counted from the content's origin.
    std::set<int> seen[2];
    const int scrolls[] = { 0, 3 };
    for (int i = 0; i < 2; ++i) {
        grid.mbounds = DoubleRect(-scrolls[i], 0, 1000, 1000);
        Picture p(200, 10);
        grid.DrawGridLine(p.Graphics(), 20 - scrolls[i], 5, 120 - scrolls[i], 5, BorderStyles::ThinDotted,
            kRed, true, false);
        for (int x : inkedColumnsAt(p, 5))
            seen[i].insert(x + scrolls[i]);
    }
    EXPECT_EQ(seen[0], seen[1]);
    for (int c = 20; c <= 117; ++c)
        EXPECT_EQ(seen[1].count(c) == 1, c % 4 < 2) << "content column " << c;

    // Not anchored: the pattern starts on at the line's start.
    Picture loose(200, 10);
    grid.DrawGridLine(loose.Graphics(), 17, 5, 120, 5, BorderStyles::ThinDotted, kRed, false, false);
    const std::vector<int> columns = inkedColumnsAt(loose, 5);
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ((std::vector<int>(columns.begin(), columns.begin() + 3)), (std::vector<int> { 17, 18, 21 }));

    // Vertical lines anchor to the content's top the same way.
    grid.mbounds = DoubleRect(0, -6, 1000, 1000);
    Picture vertical(10, 200);
    grid.DrawGridLine(vertical.Graphics(), 5, 14, 5, 120, BorderStyles::ThinDotted, kRed, false, true);
    for (int y = 14; y < 118; ++y)
        EXPECT_EQ(inked(vertical.image(), 5, y), (y + 6) % 4 < 2) << "view row " << y;
}

TEST_F(Lines, GridLinesFastPathOrderAndOffsets)
{
    LineRecordingGrid recorder;
    recorder.settings.miGridLinesHorizontal = BorderStyles::ThinSolid;
    recorder.settings.miGridLinesVertical = BorderStyles::ThickSolid;
    recorder.colours.miGridLinesHorizontalColor = Color(0x00C0C0C0u);
    recorder.colours.miGridLinesVerticalColor = Color(0x00808080u);
    std::vector<int> xs { 30, 0, 10 }, ys { 20, 0 };
    Picture p(50, 50);
    recorder.DrawGridLines(p.Graphics(), xs, ys, 5, 2, false, false);
    EXPECT_EQ(xs, (std::vector<int> { 0, 10, 30 }));
    EXPECT_EQ(ys, (std::vector<int> { 0, 20 }));
    const Color h = recorder.invertcolor(Color(0x00C0C0C0u)), v = recorder.invertcolor(Color(0x00808080u));
    const std::vector<RecordedLine> expected {
        { -5, -2, 25, -2, BorderStyles::ThinSolid, h },
        { -5, 18, 25, 18, BorderStyles::ThinSolid, h },
        { -5, -2, -5, 18, BorderStyles::ThickSolid, v },
        { 5, -2, 5, 18, BorderStyles::ThickSolid, v },
        { 25, -2, 25, 18, BorderStyles::ThickSolid, v },
    };
    EXPECT_EQ(recorder.lines, expected);

    // Vertical lines None: the horizontal ones alone.
    recorder.lines.clear();
    recorder.settings.miGridLinesVertical = BorderStyles::None;
    recorder.DrawGridLines(p.Graphics(), xs, ys, 0, 0, false, false);
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_TRUE(recorder.lines[0].horizontal() && recorder.lines[1].horizontal());

    // No x position: no line in either direction, and nothing sorted.
    recorder.lines.clear();
    std::vector<int> none, unsorted { 9, 3 };
    recorder.DrawGridLines(p.Graphics(), none, unsorted, 0, 0, false, false);
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(unsorted, (std::vector<int> { 9, 3 }));
}

TEST_F(Lines, GridLinesLeaveCellsThatNeedTheirOwnLinesToTheCellPass)
{
    struct Case {
        const char* name;
        std::function<void(tbTabulonInternals&)> set;
    } cases[] = {
        { "a tall cell", [](tbTabulonInternals& g) { g.maps->OverlappedCells[1] = 2; } },
        { "a folder animation",
            [](tbTabulonInternals& g) { g.animation.ChildRowsImage = std::make_shared<Picture>(1, 1); } },
        { "dragged rows",
            [](tbTabulonInternals& g) { g.rowDrag.DraggingRowsImage = std::make_shared<Picture>(1, 1); } },
        { "a cell border",
            [](tbTabulonInternals& g) {
                fillRows(*g.iDataSource, 1);
                g.iDataSource->CellBorderLeft(0, 0, BorderStyles::ThinSolid);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineRecordingGrid recorder;
        recorder.settings.miGridLinesHorizontal = BorderStyles::ThinSolid;
        recorder.settings.miGridLinesVertical = BorderStyles::ThinSolid;
        c.set(recorder);
        std::vector<int> xs { 40, 0 }, ys { 20, 0 };
        Picture p(50, 50);
        recorder.DrawGridLines(p.Graphics(), xs, ys, 0, 0, false, false);
        EXPECT_TRUE(recorder.lines.empty());
        EXPECT_EQ(xs, (std::vector<int> { 0, 40 }));
        EXPECT_EQ(ys, (std::vector<int> { 0, 20 }));
    }
}

TEST_F(Lines, ALineLandsOnItsRowWhateverPartOfTheViewIsRepainted)
{
    // A view 100 x 300 with horizontal lines at y 50, 150 and 250, repainted a region at a time through a
    // Graphics of that region, its top the y offset.
    grid.settings.miGridLinesHorizontal = BorderStyles::ThinSolid;
    grid.settings.miGridLinesVertical = BorderStyles::Default;
    struct Region {
        const char* name;
        int top, height;
    } regions[] = {
        { "whole view", 0, 300 },
        { "top", 0, 100 },
        { "middle", 100, 100 },
        { "bottom", 200, 100 },
        { "a sliver", 140, 20 },
        { "between lines", 60, 80 },
    };
    for (const Region& r : regions) {
        SCOPED_TRACE(r.name);
        Picture view(100, 300);
        Graphics region = view.Graphics().Clip(0, r.top, 100, r.height);
        std::vector<int> xs { 0, 99 }, ys { 50, 150, 250 };
        grid.DrawGridLines(region, xs, ys, 0, r.top, false, false);
        std::vector<int> expected;
        for (int y : { 50, 150, 250 })
            if (y >= r.top && y < r.top + r.height)
                expected.push_back(y);
        EXPECT_EQ(inkedRowsAt(view, 50), expected);
    }
}
