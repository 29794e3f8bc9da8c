// What the shown grid paints against where its geometry puts the cells and what a click there finds,
// after the changes that once left stale pictures on screen (fewer locked columns), and zoomed out so far
// that many rows share a pixel.
#include "PaintAgreementFixture.h"
#include "SequenceSteps.h"

#include <gtest/gtest.h>

namespace {

struct LockedColumnsCase {
    int from;
    int to;
    double zoom;
};

void PrintTo(const LockedColumnsCase& c, std::ostream* out)
{
    *out << c.from << " to " << c.to << " locked columns at zoom " << c.zoom;
}

struct LockedColumnsChange : MarkedCells, ::testing::WithParamInterface<LockedColumnsCase> { };

std::string lockedColumnsCaseName(const ::testing::TestParamInfo<LockedColumnsCase>& info)
{
    return "From" + std::to_string(info.param.from) + "To" + std::to_string(info.param.to) + "AtZoom"
        + std::to_string(int(info.param.zoom));
}
} // namespace

// The columns that stop being locked are painted in every row at once, the locked rows included, at
// their new places; the pictures made while they were locked show nowhere.
TEST_P(LockedColumnsChange, TheFreedColumnsArePaintedAtOnce)
{
    const LockedColumnsCase c = GetParam();
    g().iLockedRowCount(2);
    g().header.miHasHeading = true;
    g().iLockedColumnCount(c.from);
    show();
    // Overlay scroll bars that hide themselves, which keep no room along the bottom.
    g().AllowAutoHideScrollbars(true);
    showAt(c.zoom, 0, 40, 60);
    g().iLockedColumnCount(c.to);
    settle(120);
    const QImage shown = keepTestImage(grid->grab().toImage());
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Counts,
    LockedColumnsChange,
    ::testing::Values(LockedColumnsCase { 2, 0, 1 },
        LockedColumnsCase { 2, 1, 1 },
        LockedColumnsCase { 2, 0, 2 },
        LockedColumnsCase { 0, 2, 1 },
        LockedColumnsCase { 1, 2, 2 }),
    lockedColumnsCaseName);

// A new data source shows its own rows at their own places: its row IDs start at 1 as the old one's did,
// so no picture or row top of the old rows may answer for them. The layer holds all of its rows, and its
// total height is its own.
TEST_F(MarkedCells, ANewDataSourceShowsItsOwnRows)
{
    g().iLockedColumnCount(1);
    show();
    showAt(1, 0, 30, 100);
    const auto next = std::make_shared<tbDataSource>();
    for (int c = 0; c < 4; ++c) {
        next->AddColumn(QString(QChar('P' + c)));
        next->Column(c)->MinWidthExpression = QStringLiteral("0");
        next->Column(c)->WidthExpression = QStringLiteral("80");
    }
    for (int r = 0; r < 46; ++r)
        next->AddRow(QStringList { QString(), QString(), QString(), QString() });
    for (int r = 0; r < 46; r += 3)
        next->RowHeight(r, 31);
    // Its colours are told apart from the old source's by their rows: row r here is row r + 4 there.
    mark(*next);
    for (int r = 0; r < 46; ++r) {
        for (int c = 0; c < 4; ++c)
            next->CellBackgroundColor(r, c, markerOf(r + 4, c));
    }
    g().iSetDataSource(next);
    settle(120);
    const auto cellOfNext = [](QRgb p) -> std::optional<Pair> {
        std::optional<Pair> cell = cellOf(p);
        if (cell)
            cell->Left -= 4;
        return cell;
    };
    int expectedTotal = 0;
    for (int r = 0; r < 46; ++r)
        expectedTotal += r % 3 == 0 ? 31 : 20;
    for (const double scrollY : { 0.0, 300.0, 100000.0 }) {
        SCOPED_TRACE(scrollY);
        const QImage shown = keepTestImage(showAt(1, 0, 30, scrollY));
        const Disagreements wrong = disagreements(shown, cellOfNext);
        EXPECT_EQ(wrong.count, 0) << wrong.first;
    }
    EXPECT_EQ(next->TotalRowsHeight(), expectedTotal);
    // Scrolled to the end, the last row shows whole above the bottom.
    const TarvoGeometry::DoubleRect last = g().Calculate_RectFromCell(45, 1, false, true);
    EXPECT_LE(last.bottom(), g().Height());
    EXPECT_GE(last.top(), g().Calculate_HeadingSpace(true));
}

namespace {
struct TallCase {
    double zoom;
    double scrollY;
};

void PrintTo(const TallCase& c, std::ostream* out)
{
    *out << "zoom " << c.zoom << ", scrolled " << c.scrollY;
}

// A cell two rows tall by its row span, and one as tall as two rows by its own height, over rows of
// their own heights.
struct TallCells : MarkedCells, ::testing::WithParamInterface<TallCase> {
    TallCells()
    {
        ds().RowHeight(6, 33);
        ds().RowHeight(11, 27);
        g().iRowSpan(5, 1, 2);
        g().iRowSpan(10, 2, 3);
        g().iCellHeight(12, 3, false, 40);
        g().FindAllSpannedCells();
    }
};
} // namespace

// A tall cell is painted over every row it covers, as its rectangle and the hit test have it, and the
// cells beside it in those rows keep their own places.
TEST_P(TallCells, ATallCellIsPaintedOverEveryRowItCovers)
{
    const TallCase c = GetParam();
    show();
    const QImage shown = keepTestImage(showAt(c.zoom, 0, 40, c.scrollY));
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
    // The middle of the covered part shows the tall cell.
    const TarvoGeometry::DoubleRect spanned = g().Calculate_RectFromCell(10, 2, false, true);
    const QPoint inside(
        int(spanned.left() + spanned.width() / 2), int(spanned.top() + spanned.height() * 0.8));
    if (shown.rect().contains(inside)) {
        EXPECT_EQ(name(cellOf(shown.pixel(inside))), "10:2");
    }
}

INSTANTIATE_TEST_SUITE_P(Views,
    TallCells,
    ::testing::Values(TallCase { 1, 0 }, TallCase { 1, 75 }, TallCase { 2, 150 }, TallCase { 2, 330 }));

namespace {
struct ViewCase {
    double zoom;
    int inset;
    double scrollX;
    double scrollY;
};

void PrintTo(const ViewCase& v, std::ostream* out)
{
    *out << "zoom " << v.zoom << ", inset " << v.inset << ", scrolled " << v.scrollX << "," << v.scrollY;
}

std::string describeView(const ::testing::TestParamInfo<ViewCase>& info)
{
    const ViewCase& v = info.param;
    return "Zoom" + std::to_string(int(v.zoom * 100)) + "Inset" + std::to_string(v.inset) + "Scrolled"
        + std::to_string(int(v.scrollX)) + "x" + std::to_string(int(v.scrollY));
}

// Every band at once: two locked rows, two footer rows, a locked column, column spans in the body and
// across the locked column, a cell two rows tall by its span and one by its own height, rows of their
// own heights.
struct EveryBand : MarkedCells, ::testing::WithParamInterface<ViewCase> {
    EveryBand()
    {
        g().header.miHasHeading = true;
        ds().RowHeight(6, 33);
        ds().RowHeight(15, 9);
        g().iLockedRowCount(2);
        g().iFooterRowCount(2);
        g().iLockedColumnCount(1);
        ds().ColumnSpan(8, 1, 3);
        ds().ColumnSpan(20, 0, 2);
        g().iRowSpan(10, 2, 2);
        g().iCellHeight(12, 4, false, 40);
        g().FindAllSpannedCells();
    }
};
} // namespace

// Each pixel shows the cell that a click there finds, inside that cell's rectangle.
TEST_P(EveryBand, EachPixelShowsTheCellAClickThereFinds)
{
    const ViewCase v = GetParam();
    show();
    const QImage shown = keepTestImage(showAt(v.zoom, v.inset, v.scrollX, v.scrollY));
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(Views,
    EveryBand,
    ::testing::Values(ViewCase { 1, 0, 0, 0 },
        ViewCase { 1, 0, 70, 130 },
        ViewCase { 2, 0, 0, 0 },
        ViewCase { 2, 0, 130, 250 },
        ViewCase { 0.5, 0, 0, 40 },
        ViewCase { 0.75, 0, 33, 70 },
        ViewCase { 1.5, 0, 95, 170 },
        ViewCase { 1, 3, 40, 90 },
        ViewCase { 2, 4, 150, 200 },
        ViewCase { 0.75, 2, 20, 60 },
        ViewCase { 1.5, 1, 60, 120 },
        ViewCase { 1.1, 4, 77, 100 },
        ViewCase { 1.1, 1, 0, 209 },
        ViewCase { 1.1, 3, 0, 41 }),
    describeView);

// Columns of their own widths in a wide view, zoomed to 1.5 with an inset: the fourth column's cells run
// from 445.5 to 664.5 view pixels, and each is painted to its right edge (a picture of the scrolling layer
// alone is the content's size in content units, and shows the zoomed view only that far).
namespace {
struct WideZoomedInset : MarkedCells {
    WideZoomedInset()
    {
        const int widths[] = { 73, 73, 147, 146, 100, 50 };
        for (int c = 0; c < 6; ++c)
            ds().Column(c)->WidthExpression = QString::number(widths[c]);
        g().Calculate_ColumnWidths();
        window.resize(900, 300);
        grid->setGeometry(0, 0, 900, 300);
    }
};
} // namespace

TEST_F(WideZoomedInset, EachCellIsPaintedToItsRightEdge)
{
    show();
    const QImage shown = keepTestImage(showAt(1.5, 4));
    const TarvoGeometry::DoubleRect cell = g().Calculate_RectFromCell(2, 3, false, true);
    ASSERT_NEAR(cell.left(), 445.5, 0.01);
    ASSERT_NEAR(cell.right(), 664.5, 0.01);
    EXPECT_EQ(name(cellOf(shown.pixel(660, int(cell.top() + 5)))), "2:3");
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

namespace {
// Zoom and column count: three narrow columns leave nothing to scroll sideways at zoom 1, six wide ones
// do.
struct FooterRows : MarkedCells, ::testing::WithParamInterface<std::tuple<double, int>> {
    FooterRows()
        : MarkedCells(40, std::get<1>(GetParam()), std::get<1>(GetParam()) == 3 ? 70 : 90)
    {
        g().header.miHasHeading = true;
        g().iFooterRowCount(2);
    }
};
} // namespace

// Scrolled to its end, the last body row shows whole above the footer rows, also when there is nothing
// to scroll sideways and so no horizontal bar takes room; the footer rows keep to the bottom.
TEST_P(FooterRows, TheLastBodyRowShowsAboveThemAtTheEnd)
{
    const auto [zoom, columns] = GetParam();
    show();
    const QImage shown = keepTestImage(showAt(zoom, 0, 0, 100000));
    const TarvoGeometry::DoubleRect last = g().Calculate_RectFromCell(37, 0, false, true);
    EXPECT_EQ(last.bottom(), g().RowTopDisplay(38));
    // The bar takes room while the columns are wider than the view.
    const bool barRoom = columns * (columns == 3 ? 70 : 90) * zoom > g().Width();
    const TarvoGeometry::DoubleRect footer = g().Calculate_RectFromCell(39, 0, false, true);
    EXPECT_EQ(footer.bottom(), g().Height() - (barRoom ? g().ScrollbarSpace() : 0));
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
}

INSTANTIATE_TEST_SUITE_P(
    ZoomsAndWidths, FooterRows, ::testing::Combine(::testing::Values(1.0, 2.0), ::testing::Values(3, 6)));

namespace {
// A flat heading whose every column has a colour of its own and no caption; zoom and sideways scroll.
struct MarkedHeading : MarkedCells, ::testing::WithParamInterface<std::pair<double, double>> {
    static constexpr int kHeadingMark = 40; // marked as a row the grid does not have
    MarkedHeading()
        : MarkedCells(10, 6, 47)
    {
        g().header.miHasHeading = true;
        g().header.mUsesSystemHeaders = false;
        g().header.mUsesSystemSortIndicators = false;
        g().header.miFlatHeader = true;
        g().header.miFlatHeaderSeparators = false;
        g().iHeadingHeight(20);
        for (int c = 0; c < ds().ColumnCount(); ++c) {
            ds().Column(c)->Heading = QString();
            ds().Column(c)->HeadingBGColor(markerOf(kHeadingMark, c));
        }
    }
};
} // namespace

// Along the heading each pixel shows the column a press there finds, as the cells below it do.
TEST_P(MarkedHeading, EachPixelShowsTheColumnAPressThereFinds)
{
    const auto [zoom, scrollX] = GetParam();
    show();
    const QImage shown = keepTestImage(showAt(zoom, 0, scrollX, 0));
    const int y = int(g().iHeadingHeight() * zoom / 2);
    int wrong = 0, marked = 0;
    std::string first;
    for (int x = 0; x < g().Width() - 20; ++x) {
        const std::optional<Pair> painted = cellOf(shown.pixel(x, y));
        if (!painted || painted->Left != kHeadingMark)
            continue;
        ++marked;
        const int pressed = g().locateHeadingColumn(x);
        if (pressed != painted->Right && ++wrong <= 4)
            first += " x " + std::to_string(x) + ": painted " + std::to_string(painted->Right) + ", pressed "
                + std::to_string(pressed) + ";";
    }
    EXPECT_GT(marked, g().Width() / 2);
    EXPECT_EQ(wrong, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Zooms,
    MarkedHeading,
    ::testing::Values(std::pair { 0.75, 0.0 },
        std::pair { 1.1, 0.0 },
        std::pair { 1.1, 37.0 },
        std::pair { 1.5, 0.0 },
        std::pair { 1.5, 61.0 },
        std::pair { 2.0, 0.0 }));

namespace {
// A small grid, zoomed out, whose footer band holds some or all of its rows, of 20 pixels or of heights
// that the zoom leaves fractional; then what a host does to it.
struct SmallFooterCase {
    const char* what;
    int rows;
    int footers;
    bool oddHeights;
    double zoom;
    int inset;
    std::function<void(tbTabulonInternals&)> change;
};

void PrintTo(const SmallFooterCase& c, std::ostream* out)
{
    *out << c.what;
}

struct ZoomedOutFooters : MarkedCells, ::testing::WithParamInterface<SmallFooterCase> {
    ZoomedOutFooters()
        : MarkedCells(GetParam().rows, 3, 90)
    {
        g().header.miHasHeading = true;
        static constexpr int heights[] = { 17, 23, 19, 26, 15, 21, 18, 25, 22 };
        if (GetParam().oddHeights) {
            for (int r = 0; r < ds().Count(); ++r)
                g().iRowHeight(r, heights[r % 9]);
        }
    }
};
} // namespace

// Below zoom 1 every row is painted where a click finds it, the footer rows and the last scrolling row
// above them in a view they do not fill, also after rows come and the band is counted anew.
TEST_P(ZoomedOutFooters, EachRowIsPaintedWhereAClickFindsIt)
{
    const SmallFooterCase& c = GetParam();
    g().iFooterRowCount(c.footers);
    show();
    showAt(c.zoom, c.inset);
    if (c.change) {
        c.change(g());
        // New rows take the colour of their place.
        mark(ds());
        settle(120);
    }
    const QImage shown = keepTestImage(grid->grab().toImage());
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;
    for (int r = 0; r < ds().Count(); ++r) {
        SCOPED_TRACE(r);
        const TarvoGeometry::DoubleRect cell = g().Calculate_RectFromCell(r, 0, false, true);
        ASSERT_LT(cell.top(), shown.height() - 1);
        EXPECT_EQ(
            name(cellOf(shown.pixel(int(cell.left()) + 2, int(std::ceil(cell.top()))))), name(Pair { r, 0 }));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes,
    ZoomedOutFooters,
    ::testing::Values(
        SmallFooterCase { "3 rows all footers, zoom 0.75, inset 1", 3, 3, false, 0.75, 1, nullptr },
        SmallFooterCase {
            "3 rows of odd heights all footers, zoom 0.5, inset 3", 3, 3, true, 0.5, 3, nullptr },
        SmallFooterCase { "2 footers of 3 rows of odd heights, zoom 0.75, inset 2, a row added", 3, 2, true,
            0.75, 2,
            [](tbTabulonInternals& g) {
                g.iAddRow(QStringList { {}, {}, {} });
            } },
        SmallFooterCase { "3 footers of 6 rows of odd heights, zoom 0.75, a row inserted", 6, 3, true, 0.75,
            1,
            [](tbTabulonInternals& g) {
                g.iInsertRow(2, QStringList { {}, {}, {} }, 0);
            } },
        SmallFooterCase { "2 footers of 5 rows of odd heights counted 3, zoom 0.6", 5, 2, true, 0.6, 2,
            [](tbTabulonInternals& g) { g.iFooterRowCount(3); } },
        SmallFooterCase { "3 footers of 4 rows zoomed from 1 to 0.75", 4, 3, false, 1, 1,
            [](tbTabulonInternals& g) { g.Zoom(0.75); } }));

namespace {
// Five rows 27 high, two of them locked and three footer rows, under a locked column, with an inset of
// 4, in a view too short for both bands at a high zoom: the footer rows' own places lie under the locked
// band, all of it or its lower part. A case may scroll sideways, or give a footer cell a border of its
// own, which has the lines drawn cell by cell.
struct MeetingBandsCase {
    const char* what;
    int height;
    double zoom;
    double scrollX;
    bool ownBorder;
};

void PrintTo(const MeetingBandsCase& c, std::ostream* out)
{
    *out << c.what;
}

struct MeetingBands : MarkedCells, ::testing::WithParamInterface<MeetingBandsCase> {
    MeetingBands()
        : MarkedCells(5, 4, 90)
    {
        g().header.miHasHeading = true;
        g().iDefaultRowHeight(27);
        g().iLockedColumnCount(1);
        g().iLockedRowCount(2);
        g().iFooterRowCount(3);
        if (GetParam().ownBorder)
            ds().CellBorderBottom(4, 2, tbTabulonInternals::BorderStyles::ThinSolid);
        window.resize(300, GetParam().height);
        grid->setGeometry(0, 0, 300, GetParam().height);
    }
    QImage showCase()
    {
        show();
        const MeetingBandsCase& c = GetParam();
        return keepTestImage(showAt(c.zoom, 4, c.scrollX, 0));
    }
};
} // namespace

// Where the bands meet the locked band covers the footer band: its inset and rows show no footer row,
// and a click anywhere in it finds the locked row shown there; below it the footer rows show and are
// found.
TEST_P(MeetingBands, EachPixelShowsTheRowAClickThereFinds)
{
    const QImage shown = showCase();
    const int lockedTop = g().Calculate_HeadingSpace(true);
    const int lockedBottom = lockedTop + g().Calculate_LockedRowSpace(true);
    ASSERT_LT(g().RowTopDisplay(2), lockedBottom);
    const Disagreements wrong = disagreements(shown);
    EXPECT_EQ(wrong.count, 0) << wrong.first;

    // In the locked column and a scrolling one: the locked band's inset, its rows over the footer rows,
    // the footer band under it.
    const int barTop = shown.height() - horizontalBarRoom(g());
    for (const int y : { lockedTop + 2, lockedBottom - 30, lockedBottom - 2, lockedBottom + 2, barTop - 2 }) {
        for (const int x : { 30, 290 }) {
            if (y >= barTop)
                continue;
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            const std::optional<Pair> painted = cellOf(shown.pixel(x, y));
            clock.advance(1000);
            click(QPoint(x, y));
            settle();
            if (painted) {
                EXPECT_EQ(focus(), name(painted));
            }
            // An inset finds the row of its band.
            const int row = int(g().FocusedCell()->Left);
            EXPECT_EQ(row < 2, y < lockedBottom) << "found row " << row;
        }
    }
}

// Grid lines: none of the footer rows' lines crosses the locked rows over them.
TEST_P(MeetingBands, TheFooterRowsLinesStayOutOfTheLockedBand)
{
    g().settings.miGridLinesHorizontal = tbTabulonInternals::BorderStyles::ThinSolid;
    const QImage shown = showCase();
    int probed = 0;
    for (int r = 0; r < 2; ++r) {
        for (const int c : { 0, 1 }) {
            // Clear of the column's edges, the locked column's and the view's.
            const TarvoGeometry::DoubleRect cell = g().Calculate_RectFromCell(r, c, false, true);
            const double lockedRight = g().Calculate_RectFromCell(r, 0, false, true).right();
            const double left = c == 0 ? cell.left() : std::max(cell.left(), lockedRight);
            const double right = std::min(cell.right(), double(shown.width()));
            ASSERT_GT(right - left, 6);
            const int x = int((left + right) / 2);
            for (int y = int(cell.top()) + 2; y < int(cell.bottom()) - 2; ++y, ++probed) {
                ASSERT_EQ(name(cellOf(shown.pixel(x, y))), name(Pair { r, c }))
                    << "at " << x << "," << y << " (#" << std::hex << (shown.pixel(x, y) & 0xFFFFFF) << ")";
            }
        }
    }
    EXPECT_GT(probed, 100);
}

INSTANTIATE_TEST_SUITE_P(Views,
    MeetingBands,
    ::testing::Values(
        MeetingBandsCase { "the footer band under all of the locked band, zoom 3", 300, 3, 0, false },
        MeetingBandsCase { "the footer band under the lower locked row, zoom 3", 400, 3, 0, false },
        MeetingBandsCase { "the footer band above the view, zoom 3, scrolled sideways", 250, 3, 150, false },
        MeetingBandsCase { "a footer cell's own border, zoom 2", 200, 2, 0, true }));

namespace {
// The bands of a grid zoomed far out.
struct FarOutCase {
    const char* name;
    int lockedRows, footerRows, inset;
};

void PrintTo(const FarOutCase& c, std::ostream* out)
{
    *out << c.name;
}

// 1,500 rows of 16 to 36 pixels under a heading in a view 600 x 640, each row a colour of its own, zoomed out
// so far that many rows share a pixel; three columns wide enough to keep a pixel right of the inset.
struct FarOut : MouseInput, ::testing::WithParamInterface<FarOutCase> {
    FarOut()
        : MouseInput(1500, 3, 600, false)
    {
        window.resize(600, 640);
        grid->setGeometry(0, 0, 600, 640);
        quint32 seed = 7;
        for (int r = 0; r < ds().Count(); ++r) {
            seed = seed * 1103515245u + 12345u;
            g().iRowHeight(r, 16 + int(seed >> 16) % 21);
            for (int c = 0; c < 3; ++c)
                ds().CellBackgroundColor(r, c, markerOf(r));
        }
        g().header.miHasHeading = true;
        g().settings.miGridLinesHorizontal = tbTabulonInternals::BorderStyles::None;
        g().settings.miGridLinesVertical = tbTabulonInternals::BorderStyles::None;
        g().PaintScroller
            = [](Graphics&, bool, const Rect&, const Rect&, int, int, bool, bool) { return true; };
        g().iLockedRowCount(GetParam().lockedRows);
        g().iFooterRowCount(GetParam().footerRows);
        g().iInset(GetParam().inset);
    }
    static Color markerOf(int row)
    {
        return Color(quint32((row & 0xff) << 16 | (20 + 40 * (row >> 8)) << 8 | 0x80));
    }
    // The row whose colour the pixel shows, or -1.
    static int rowOf(QRgb p)
    {
        if (qBlue(p) != 0x80 || qGreen(p) < 20 || (qGreen(p) - 20) % 40 != 0)
            return -1;
        return qRed(p) | (qGreen(p) - 20) / 40 << 8;
    }
};
} // namespace

// Every pixel row that shows a row is found by a press there, and no press finds a row where none shows, at
// zooms from 0.001 to 0.05, scrolled to the top and to the end. Where the last row begins and ends on one
// pixel it is drawn there, over where the empty rows begin, and the hit test took the last layer y of that
// pixel, below the rows' end: a press found no cell. A heading less than a pixel high takes no room, and
// its picture no longer lies over the first rows. Locked and footer rows sharing a pixel show the last of
// them, which the hit test finds there, and a locked band less than a pixel high shows none. A press at the
// last row's pixel at 0.001 selects it.
TEST_P(FarOut, EveryPixelRowThatShowsARowIsFoundByAPress)
{
    show();
    int wrong = 0, shownRows = 0;
    // The sanitizer tree looks at a part of the zooms, spread from end to end.
    const int stride = 50 / sequenceSteps(50);
    for (int step = 0; step < 50; step += stride) {
        for (const bool atTheEnd : { false, true }) {
            const double zoom = 0.001 * (1 + step);
            g().Zoom(zoom);
            settle(120);
            g().ScrollPositionY(atTheEnd ? 1e9 : 0);
            settle(120);
            settle(120);
            const QImage shown = keepTestImage(grid->grab().toImage());
            // The first pixel right of the inset. The heading band's hit test belongs to the rows.
            const int x = int(std::ceil(g().layoutCache.colx.front()));
            ASSERT_LT(x, std::ceil(g().layoutCache.colx.back()));
            // The insets above and below the rows cover them, where a click may still find the nearest row.
            const int heading = g().Calculate_HeadingSpace(true);
            const int inset = int(std::ceil(g().iInset() * zoom));
            for (int y = heading; y < shown.height(); ++y) {
                const int painted = rowOf(shown.pixel(x, y));
                const std::optional<Pair> hit = g().Find_CellFromXYDisplay(x, y);
                int found = hit ? int(hit->Left) : -1;
                if (painted < 0 && (y < heading + inset || y >= shown.height() - inset))
                    found = -1;
                shownRows += painted >= 0;
                EXPECT_EQ(found, painted)
                    << "at " << y << " zoom " << zoom << (atTheEnd ? ", at the end" : "");
                wrong += found != painted;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shownRows, 10000 / stride);

    g().Zoom(0.001);
    settle(120);
    g().ScrollPositionY(0);
    settle(120);
    const int last = ds().Count() - 1 - GetParam().footerRows;
    const int x = int(std::ceil(g().layoutCache.colx.front()));
    const int y = g().RowTopDisplay(last);
    ASSERT_EQ(rowOf(keepTestImage(grid->grab().toImage()).pixel(x, y)), last);
    click(QPoint(x, y));
    settle(120);
    EXPECT_EQ(selection(), std::to_string(last));
}

INSTANTIATE_TEST_SUITE_P(Bands,
    FarOut,
    ::testing::Values(
        FarOutCase { "no band", 0, 0, 0 }, FarOutCase { "locked and footer rows in an inset", 3, 3, 1 }),
    [](const ::testing::TestParamInfo<FarOutCase>& info) {
        return info.param.lockedRows > 0 ? std::string("LockedAndFooterRowsInAnInset")
                                         : std::string("NoBand");
    });
