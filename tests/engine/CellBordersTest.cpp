// Cell borders and grid lines drawn cell by cell: which cell draws an edge two cells share (own border
// above or left, then the grid line, then the border below or right; None claims the edge), spanned
// cells, the host drawing a cell's lines, offsets, the filler past the last column; the dictionary's
// producer Add_GridRectToDict; and the border attributes read and written by public column.
#include "EngineFixture.h"
#include "Graphics.h"
#include "LineRecorder.h"
#include "ListColumn.h"
#include "Picture.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using BorderStyles = tbTabulonInternals::BorderStyles;
using DoubleRect = TarvoGeometry::DoubleRect;
using GridRectDict = tbTabulonInternals::GridRectDict;

constexpr Color kBlue { 0x000000FFu };
constexpr Color kGridH { 0x00C0C0C0u };
constexpr Color kGridV { 0x00808080u };

// Cells 40 wide and 20 high in a grid of three columns and four rows; a cell spanning rows or columns
// is one entry covering them.
struct CellBorders : ::testing::Test {
    CellBorders()
    {
        fillRows(ds(), 4);
        ds().ColumnCount(3);
        grid.colours.miGridLinesHorizontalColor = kGridH;
        grid.colours.miGridLinesVerticalColor = kGridV;
    }
    tbDataSource& ds() { return *grid.iDataSource; }
    void add(GridRectDict& rects, int row, int column, int rows = 1, int columns = 1)
    {
        rects[qint64(4) * row + column] = DoubleRect(column * 40, row * 20, columns * 40, rows * 20);
    }
    GridRectDict cells(int rows, int columns)
    {
        GridRectDict rects;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                add(rects, r, c);
        return rects;
    }
    void gridLines(BorderStyles horizontal, BorderStyles vertical)
    {
        grid.settings.miGridLinesHorizontal = horizontal;
        grid.settings.miGridLinesVertical = vertical;
    }
    std::vector<RecordedLine> draw(const GridRectDict& rects, int xOffset = 0, double yOffset = 0)
    {
        grid.lines.clear();
        Picture p(200, 100);
        grid.DrawCellBorders(p.Graphics(), rects, xOffset, yOffset);
        EXPECT_FALSE(p.Graphics().AntiAliased());
        return grid.lines;
    }
    static bool has(const std::vector<RecordedLine>& lines, double x1, double y1, double x2, double y2)
    {
        return std::any_of(lines.begin(), lines.end(),
            [&](const RecordedLine& l) { return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2; });
    }

    LineRecordingGrid grid;
};

// What lies on the horizontal edge y 20, x 0 ... 40 or the vertical edge x 40, y 0 ... 20.
std::vector<RecordedLine> onEdge(const std::vector<RecordedLine>& lines, bool horizontal)
{
    std::vector<RecordedLine> out;
    for (const RecordedLine& l : lines)
        if (horizontal ? (l.y1 == 20 && l.y2 == 20 && l.x1 == 0) : (l.x1 == 40 && l.x2 == 40 && l.y1 == 0))
            out.push_back(l);
    return out;
}
} // namespace

TEST_F(CellBorders, WhoDrawsASharedEdge)
{
    using S = BorderStyles;
    const RecordedLine thickRedH { 0, 20, 40, 20, S::ThickSolid, kRed };
    const RecordedLine thinBlueH { 0, 20, 40, 20, S::ThinSolid, kBlue };
    const RecordedLine gridH { 0, 20, 40, 20, S::ThinSolid, kGridH };
    const RecordedLine noneH { 0, 20, 40, 20, S::None, kGridH };
    const RecordedLine thickRedV { 40, 0, 40, 20, S::ThickSolid, kRed };
    const RecordedLine thinBlueV { 40, 0, 40, 20, S::ThinSolid, kBlue };
    const RecordedLine gridV { 40, 0, 40, 20, S::ThinSolid, kGridV };
    // A is (0, 0); B is (1, 0) below it or (0, 1) right of it.
    struct Case {
        const char* name;
        bool horizontal;
        S a, b, lines; // A's side towards B, B's side towards A, the grid lines across the edge
        std::vector<RecordedLine> expected;
    } cases[] = {
        { "thick above beats thin below", true, S::ThickSolid, S::ThinSolid, S::Default, { thickRedH } },
        { "a border above beats the grid line", true, S::ThickSolid, S::Default, S::ThinSolid,
            { thickRedH } },
        { "the grid line beats a border below", true, S::Default, S::ThinSolid, S::ThinSolid, { gridH } },
        { "without grid lines the border below shows", true, S::Default, S::ThinSolid, S::Default,
            { thinBlueH } },
        { "None above keeps both away", true, S::None, S::ThinSolid, S::ThinSolid, { noneH } },
        { "grid lines None keep the border below away", true, S::Default, S::ThinSolid, S::None,
            { { 0, 20, 40, 20, S::None, kGridH } } },
        { "nothing at all", true, S::Default, S::Default, S::Default, {} },
        { "thick left beats thin right", false, S::ThickSolid, S::ThinSolid, S::ThinSolid, { thickRedV } },
        { "the grid line beats a border right", false, S::Default, S::ThinSolid, S::ThinSolid, { gridV } },
        { "without grid lines the border right shows", false, S::Default, S::ThinSolid, S::Default,
            { thinBlueV } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds().ClearBorders();
        if (c.horizontal) {
            ds().CellBorderBottom(0, 0, c.a);
            ds().CellBorderColorBottomAssign(0, 0, kRed);
            ds().CellBorderTop(1, 0, c.b);
            ds().CellBorderColorTopAssign(1, 0, kBlue);
            gridLines(c.lines, BorderStyles::Default);
        } else {
            ds().CellBorderRight(0, 0, c.a);
            ds().CellBorderColorRightAssign(0, 0, kRed);
            ds().CellBorderLeft(0, 1, c.b);
            ds().CellBorderColorLeftAssign(0, 1, kBlue);
            gridLines(BorderStyles::Default, c.lines);
        }
        if (c.a == S::None) // a None side without a colour of its own
            ds().CellBorderColorBottomAssign(0, 0, Colors::Unset);
        EXPECT_EQ(onEdge(draw(cells(2, 2)), c.horizontal), c.expected);
    }
}

TEST_F(CellBorders, SidesWithoutAColourTakeTheGridLineColourOfTheirDirection)
{
    ds().CellBorderTop(0, 0, BorderStyles::ThinSolid);
    ds().CellBorderLeft(0, 0, BorderStyles::ThickSolid);
    GridRectDict one;
    add(one, 0, 0);
    const std::vector<RecordedLine> light {
        { 0, 0, 40, 0, BorderStyles::ThinSolid, kGridH },
        { 0, 0, 0, 20, BorderStyles::ThickSolid, kGridV },
    };
    EXPECT_EQ(draw(one), light);

    // In a dark appearance both are adapted as the grid lines are.
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(dark);
    grid.AutoDarkMode = true;
    const std::vector<RecordedLine> lines = draw(one);
    const Color darkH = grid.invertcolor(kGridH), darkV = grid.invertcolor(kGridV);
    QGuiApplication::setPalette(original);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(darkH, kGridH);
    EXPECT_EQ(lines[0].color, darkH);
    EXPECT_EQ(lines[1].color, darkV);
}

TEST_F(CellBorders, ASpannedCellIsOneCellAndEveryEdgeIsDrawnOnce)
{
    // (0, 0) spans two rows and two columns of a 3 x 3 area.
    GridRectDict rects;
    add(rects, 0, 0, 2, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r >= 2 || c >= 2)
                add(rects, r, c);
    ds().RowSpan(0, 0, 2);
    ds().ColumnSpan(0, 0, 2);
    gridLines(BorderStyles::ThinSolid, BorderStyles::ThinSolid);
    const std::vector<RecordedLine> lines = draw(rects);

    // Its bottom runs under both columns, its right beside both rows; the cells below and right draw no
    // line of their own there.
    EXPECT_TRUE(has(lines, 0, 40, 80, 40));
    EXPECT_TRUE(has(lines, 80, 0, 80, 40));
    for (const RecordedLine& l : lines) {
        EXPECT_FALSE(l.horizontal() && l.y1 == 40 && l.x1 < 80 && l.x1 != 0) << l;
        EXPECT_FALSE(!l.horizontal() && l.x1 == 80 && l.y1 < 40 && l.y1 != 0) << l;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_FALSE(lines[i] == lines[j]) << "drawn twice: " << lines[i];
    // Outline 4 + 4, inner edges: 2 under the span's right column, 2 beside its bottom row, 2 + 2 between
    // the other cells.
    EXPECT_EQ(lines.size(), 16u);
}

TEST_F(CellBorders, TheHostDrawsACellsLinesAndTheEventIsRaisedForEveryCell)
{
    gridLines(BorderStyles::ThinSolid, BorderStyles::ThinSolid);
    grid.settings.mGridlinePaintEnabled = false; // the caller's choice, not this pass's
    ds().CellBorderTop(2, 2, BorderStyles::ThickSolid);
    std::vector<std::pair<int, int>> raised;
    grid.GridlinePaint = [&](Graphics&, int row, int column, const Rect&) {
        raised.emplace_back(row, column);
        return row == 1 && column == 1;
    };
    const std::vector<RecordedLine> lines = draw(cells(3, 3));
    EXPECT_EQ(raised.size(), 9u);
    EXPECT_TRUE(std::is_sorted(raised.begin(), raised.end()));
    // (1, 1) spans 40 ... 80 by 20 ... 40: its top and left are drawn by the cells above and left of it,
    // its bottom and right by nobody.
    EXPECT_TRUE(has(lines, 40, 20, 80, 20));
    EXPECT_TRUE(has(lines, 40, 20, 40, 40));
    EXPECT_FALSE(has(lines, 40, 40, 80, 40));
    EXPECT_FALSE(has(lines, 80, 20, 80, 40));
}

TEST_F(CellBorders, OffsetsMoveTheLinesAndTheHostsRectangle)
{
    gridLines(BorderStyles::ThinSolid, BorderStyles::Default);
    GridRectDict rects;
    rects[qint64(4) * 2 + 2] = DoubleRect(100, 50, 40, 20);
    Rect seen;
    grid.GridlinePaint = [&](Graphics&, int, int, const Rect& r) {
        seen = r;
        return false;
    };
    const std::vector<RecordedLine> lines = draw(rects, 5, 10);
    EXPECT_EQ(seen, Rect(95, 40, 40, 20));
    EXPECT_EQ(lines,
        (std::vector<RecordedLine> { { 95, 40, 135, 40, BorderStyles::ThinSolid, kGridH },
            { 95, 60, 135, 60, BorderStyles::ThinSolid, kGridH } }));
    EXPECT_EQ(rects.at(10), DoubleRect(100, 50, 40, 20));
}

TEST_F(CellBorders, TheFillerGetsGridLinesAndTheHostSeesItsColumnsNumbers)
{
    // Columns inserted A, B, C shown C, A, B; the host numbers them by insertion order.
    ds().MoveColumn(2, 0);
    grid.settings.iAccessColumnsByInsertionOrder = true;
    gridLines(BorderStyles::ThinSolid, BorderStyles::Default);
    ds().CellBorderBottom(0, 0, BorderStyles::ThickSolid);
    GridRectDict rects;
    add(rects, 0, 0);
    add(rects, 0, 3); // past the last column
    std::vector<int> columns;
    grid.GridlinePaint = [&](Graphics&, int, int column, const Rect&) {
        columns.push_back(column);
        return false;
    };
    const std::vector<RecordedLine> lines = draw(rects);
    EXPECT_EQ(columns, (std::vector<int> { 2, 3 }));
    EXPECT_TRUE(std::count_if(lines.begin(), lines.end(), [](const RecordedLine& l) {
        return l.x1 == 120 && l.style == BorderStyles::ThinSolid && l.color == kGridH;
    }) == 2);
    EXPECT_TRUE(has(lines, 0, 20, 40, 20));
}

TEST_F(CellBorders, AnEmptyDictionaryDrawsNothing)
{
    gridLines(BorderStyles::ThinSolid, BorderStyles::ThinSolid);
    Picture p(10, 10);
    p.Graphics().AntiAliased(true);
    grid.DrawCellBorders(p.Graphics(), {}, 0, 0);
    EXPECT_TRUE(grid.lines.empty());
    EXPECT_FALSE(p.Graphics().AntiAliased());
}

TEST(CellBorderPixels, BordersDrawnIntoAPicture)
{
    ProbeGrid grid;
    fillRows(*grid.iDataSource, 2);
    grid.iDataSource->CellBorderBottom(0, 0, BorderStyles::ThickSolid);
    grid.iDataSource->CellBorderColorBottomAssign(0, 0, kRed);
    grid.settings.miGridLinesVertical = BorderStyles::ThinSolid;
    grid.colours.miGridLinesVerticalColor = kBlue;
    tbTabulonInternals::GridRectDict rects;
    rects[0] = DoubleRect(0, 0, 40, 20);
    rects[2] = DoubleRect(0, 20, 40, 20);
    Picture p(60, 50);
    grid.DrawCellBorders(p.Graphics(), rects, 0, 0);
    const QImage image = p.image();
    EXPECT_EQ(image.pixel(20, 19), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(0xFF, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(20, 21)), 0);
    EXPECT_EQ(image.pixel(40, 30), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(0, 30), qRgb(0, 0, 0xFF));
}

// ---------------------------------------------------------------------------------------------
// Add_GridRectToDict

TEST(GridRectToDict, MovedThenScaledFirstKeptCoveredLeftOut)
{
    FakeClock clock;
    DesktopWindow window;
    window.resize(400, 300);
    auto* grid = new ProbeGrid(&window);
    grid->setGeometry(0, 0, 400, 300);
    tbDataSource& ds = *grid->iDataSource;
    ds.ColumnCount(3);
    for (int p = 0; p < 3; ++p) {
        ds.Column(p)->MinWidthExpression = QStringLiteral("0");
        ds.Column(p)->WidthExpression = QStringLiteral("30");
    }
    fillRows(ds, 4);
    grid->isOpen = true;
    grid->lastWidth = 400;
    grid->lastHeight = 300;
    grid->iColumnSpan(2, 0, 2);

    const std::optional<DoubleRect> base = grid->Calculate_GridRect(1, 2);
    ASSERT_TRUE(base);
    tbTabulonInternals::GridRectDict rects;
    grid->Add_GridRectToDict(1, 2, rects, -5, 2, 2);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects.at(4 * 1 + 2),
        DoubleRect((base->left() - 5) * 2, (base->top() + 2) * 2, base->width() * 2, base->height() * 2));
    EXPECT_EQ(*grid->Calculate_GridRect(1, 2), *base); // the cache is not touched

    // A second add for the cell keeps the first; a cell under a span adds nothing.
    const DoubleRect first = rects.at(6);
    grid->Add_GridRectToDict(1, 2, rects, 0, 0, 1);
    grid->Add_GridRectToDict(2, 1, rects, 0, 0, 1);
    EXPECT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects.at(6), first);
    grid->isOpen = false;
}

// ---------------------------------------------------------------------------------------------
// Border attributes

TEST(CellBorderAttributes, ReadWriteClearByPublicColumn)
{
    GridWindow w;
    tbDataSource& ds = *w.grid->iDataSource;
    ds.ColumnCount(3);
    fillRows(ds, 6);
    w.settle();
    tbTabulonInternals& g = *w.grid;

    // Nothing set: Default, opaque black sides, an unset frame.
    EXPECT_EQ(g.iCellBorderTop(3, 2), BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderLeft(3, 2), BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderBottom(3, 2), BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderRight(3, 2), BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderColorTop(3, 2), Colors::Black);
    EXPECT_EQ(g.iCellBorderColorLeft(3, 2), Colors::Black);
    EXPECT_EQ(g.iCellBorderColorBottom(3, 2), Colors::Black);
    EXPECT_EQ(g.iCellBorderColorRight(3, 2), Colors::Black);
    EXPECT_EQ(g.iCellBorderColorAt(3, 2), Colors::Unset);

    // Each attribute reads back what was written, and the write queues the cell's row alone.
    w.grid->cacheRow(3);
    w.grid->cacheRow(4);
    g.iCellBorderTop(3, 2, BorderStyles::ThickSolid);
    g.iCellBorderLeft(3, 2, BorderStyles::ThinDotted);
    g.iCellBorderBottom(3, 2, BorderStyles::Raised);
    g.iCellBorderRight(3, 2, BorderStyles::DoubleThinSolid);
    g.iCellBorderColorTop(3, 2, kRed);
    g.iCellBorderColorLeft(3, 2, kBlue);
    g.iCellBorderColorBottom(3, 2, kGridH);
    g.iCellBorderColorRight(3, 2, kGridV);
    g.iCellBorderColorAt(3, 2, kRed);
    EXPECT_EQ(g.iCellBorderTop(3, 2), BorderStyles::ThickSolid);
    EXPECT_EQ(g.iCellBorderLeft(3, 2), BorderStyles::ThinDotted);
    EXPECT_EQ(g.iCellBorderBottom(3, 2), BorderStyles::Raised);
    EXPECT_EQ(g.iCellBorderRight(3, 2), BorderStyles::DoubleThinSolid);
    EXPECT_EQ(g.iCellBorderColorTop(3, 2), kRed);
    EXPECT_EQ(g.iCellBorderColorLeft(3, 2), kBlue);
    EXPECT_EQ(g.iCellBorderColorBottom(3, 2), kGridH);
    EXPECT_EQ(g.iCellBorderColorRight(3, 2), kGridV);
    EXPECT_EQ(g.iCellBorderColorAt(3, 2), kRed);
    EXPECT_EQ(g.maps->InvalidRows, (absl::flat_hash_set<quint32> { ds.RowID(3) }));

    // Default takes a style away; with no style left the data source has no borders.
    g.iCellBorderLeft(3, 2, BorderStyles::Default);
    g.iCellBorderBottom(3, 2, BorderStyles::Default);
    g.iCellBorderRight(3, 2, BorderStyles::Default);
    EXPECT_TRUE(ds.HasCellBorders());
    g.iCellBorderTop(3, 2, BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderTop(3, 2), BorderStyles::Default);
    EXPECT_FALSE(ds.HasCellBorders());

    // By insertion order, public column 0 is where column 0 now stands.
    ds.MoveColumn(0, 2);
    g.settings.iAccessColumnsByInsertionOrder = true;
    g.iCellBorderRight(1, 0, BorderStyles::ThickSolid);
    EXPECT_EQ(ds.CellBorderRight(1, 2), BorderStyles::ThickSolid);
    EXPECT_EQ(g.iCellBorderRight(1, 0), BorderStyles::ThickSolid);

    // Clearing takes every attribute away and draws every row afresh.
    w.grid->resetProbes();
    w.grid->cacheRow(4);
    g.iClearBorders();
    EXPECT_EQ(g.iCellBorderRight(1, 0), BorderStyles::Default);
    EXPECT_EQ(g.iCellBorderColorTop(3, 2), Colors::Black);
    EXPECT_EQ(g.iCellBorderColorAt(3, 2), Colors::Unset);
    EXPECT_FALSE(ds.HasCellBorders());
    EXPECT_FALSE(w.grid->rowCached(4));
    EXPECT_EQ(w.grid->invalidations, 1);
}
