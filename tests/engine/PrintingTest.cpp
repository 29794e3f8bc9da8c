// Page printing: where each page starts and ends for known row heights (cut rows, the quarter-page
// rule, the heading band), that a page loop always moves on and shows every part of every row once,
// the columns, widths, spans and fonts of the cell records, the print events and a container's own
// print, what a page looks like, the light look while printing and the palette given back after, and
// the height of a page that holds every row.
#include "Exceptions.h"
#include "NativeAppearance.h"
#include "PrintFixture.h"
#include "editing/CellContainer.h"

#include <QApplication>
#include <QPalette>
#include <random>

namespace {
using TarvoTabulon::CellInfo;

constexpr Color kGreen { 0x0000C000u };

// The rows a page's records name, in order, each once.
std::vector<int> rowsOf(const QList<CellInfo>& cells)
{
    std::vector<int> rows;
    for (const CellInfo& c : cells)
        if (rows.empty() || rows.back() != c.Row)
            rows.push_back(c.Row);
    return rows;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> rows;
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

// Ten rows of 20 pixels in two columns 100 pixels wide, "a0" ... and "b0" ..., under a heading 20
// pixels high; every page's records are kept.
struct Printing : CellPaint {
    Printing()
    {
        source().DefaultRowHeight(20);
        source().Column(0)->WidthExpression = QStringLiteral("100");
        source().Column(1)->WidthExpression = QStringLiteral("100");
        source().DeleteAllRows();
        for (int i = 0; i < 10; ++i)
            source().AddRow(QStringList { QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i) });
        g.iHasHeading(true);
        g.iHeadingHeight(20);
        usePaperColours(g);
        g.PrintCellBorders = [this](const QList<CellInfo>& cells) { pages.push_back(cells); };
    }

    // One page of pageHeight on a white picture 200 wide; answers where the next page starts.
    double page(double start,
        int pageHeight,
        bool heading,
        bool background = false,
        const std::vector<int>& columns = {},
        const std::vector<int>& widths = {},
        int pageWidth = 200)
    {
        Picture paper(pageWidth, pageHeight);
        paper.Graphics().DrawingColor(kPaper);
        paper.Graphics().FillRectangle(0, 0, pageWidth, pageHeight);
        const double next = g.iPrintPage(
            paper.Graphics(), start, columns, widths, heading, background, false, 0, 0, 0, 0, 1, 0, 0);
        lastPage = paper.image();
        return next;
    }
    const QList<CellInfo>& lastCells() const { return pages.back(); }

    std::vector<QList<CellInfo>> pages;
    QImage lastPage;
};
} // namespace

TEST_F(Printing, WhereEachPageStartsAndEnds)
{
    struct Case {
        const char* name;
        double start;
        bool heading;
        std::vector<std::pair<int, int>> heights; // rows of another height than 20
        std::vector<int> rows;
        int firstY;
        double next;
    } cases[] = {
        { "from the top under the heading", 0, true, {}, range(0, 3), 20, 4 },
        { "without the heading; the last row ends at the page's foot", 0, false, {}, range(0, 4), 0, 5 },
        { "a continued row starts above the heading by what was shown", 3.25, true, {}, range(3, 6), 15, 7 },
        { "and above the page without the heading", 3.25, false, {}, range(3, 7), -5, 8 },
        { "a short row that does not fit goes whole to the next page", 2, false, { { 6, 24 } }, range(2, 5),
            0, 6 },
        { "a row of a quarter page is cut by the page's edge", 2, false, { { 6, 25 } }, range(2, 6), 0, 6.8 },
        { "the rest of a cut row, then the rows after it", 6.8, false, { { 6, 25 } }, range(6, 9), -20, 10 },
        { "a row taller than the page is cut", 5, false, { { 7, 80 } }, range(5, 7), 0, 7.75 },
        { "past the last row: nothing but the heading", 12.5, true, {}, {}, 0, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 0; r < 10; ++r)
            g.iRowHeight(r, 20);
        for (const auto& [row, height] : c.heights)
            g.iRowHeight(row, height);
        EXPECT_DOUBLE_EQ(page(c.start, 100, c.heading), c.next);
        EXPECT_EQ(rowsOf(lastCells()), c.rows);
        if (!c.rows.empty()) {
            EXPECT_EQ(lastCells().front().Y, c.firstY);
        }
    }
}

TEST_F(Printing, EveryPageMovesOnAndShowsEveryPartOfEveryRowOnce)
{
    // Random heights (some rows hidden, some taller than a page), pages and heading bands, some
    // headings taller than the page: each page must move on, and the parts of a row that the pages
    // show between the band and the foot must add up to the row's height.
    std::mt19937 random(7);
    const auto pick
        = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 40; ++round) {
        source().DeleteAllRows();
        const int count = pick(0, 30);
        std::vector<int> heights(std::size_t(count), 0);
        for (int r = 0; r < count; ++r) {
            source().AddRow(QStringLiteral("r%1").arg(r));
            heights[std::size_t(r)] = pick(0, 9) == 0 ? 300 + pick(0, 400) : pick(1, 60);
            g.iRowHeight(r, heights[std::size_t(r)]);
            if (pick(0, 9) == 0) {
                source().RowHiddenAssign(r, true);
                heights[std::size_t(r)] = 0;
            }
        }
        const int pageHeight = pick(30, 300);
        const bool heading = pick(0, 1) == 1;
        g.iHeadingHeight(pick(0, 2) == 0 ? pick(200, 600) : pick(10, 40));
        const int band = heading ? std::min(g.iHeadingHeight(), pageHeight / 2) : 0;
        SCOPED_TRACE(testing::Message() << "round " << round << ", page " << pageHeight << ", band " << band);

        std::vector<int> shown(std::size_t(count), 0);
        pages.clear();
        double at = 0;
        int pageCount = 0;
        while (at < count) {
            ASSERT_LT(++pageCount, 5000) << "the pages do not come to an end";
            const double next = page(at, pageHeight, heading, false, { 0 });
            ASSERT_GT(next, at) << "a page did not move on";
            for (const CellInfo& c : lastCells()) {
                const int top = std::clamp(c.Y, band, pageHeight),
                          bottom = std::clamp(c.Y + c.RowHeight, band, pageHeight);
                shown[std::size_t(c.Row)] += bottom - top;
            }
            at = next;
        }
        EXPECT_EQ(shown, heights);
    }
}

TEST_F(Printing, ColumnsWidthsAndSpans)
{
    source().AddColumn(QStringLiteral("C"));
    source().Column(2)->WidthExpression = QStringLiteral("100");
    source().Column(2)->Hidden = true;
    struct Case {
        const char* name;
        std::vector<int> columns, widths;
        std::vector<int> recordColumns, recordX, recordWidths; // of row 0
    } cases[] = {
        { "every column, the hidden one too, laid out for the page", {}, {}, { 0, 1, 2 }, { 0, 66, 132 },
            { 66, 66, 66 } },
        { "columns in the order asked", { 1, 0 }, {}, { 1, 0 }, { 0, 100 }, { 100, 100 } },
        { "wider than the page: the scale shrinks to fit", { 0, 1 }, { 300, 100 }, { 0, 1 }, { 0, 150 },
            { 150, 50 } },
        { "narrower: never enlarged", { 0, 1 }, { 50, 50 }, { 0, 1 }, { 0, 50 }, { 50, 50 } },
        { "a widths list of another length is computed", { 0, 1 }, { 50 }, { 0, 1 }, { 0, 100 },
            { 100, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page(0, 100, false, false, c.columns, c.widths);
        std::vector<int> columns, xs, widths;
        for (const CellInfo& cell : lastCells()) {
            if (cell.Row != 0)
                continue;
            columns.push_back(cell.Column);
            xs.push_back(cell.X);
            widths.push_back(cell.Width);
        }
        EXPECT_EQ(columns, c.recordColumns);
        EXPECT_EQ(xs, c.recordX);
        EXPECT_EQ(widths, c.recordWidths);
    }

    // Row 1's first cell spans all three columns: printed with columns 0 and 1 it takes both widths,
    // and the cell it covers has no record.
    source().Column(2)->Hidden = false;
    g.iColumnSpan(1, 0, 3);
    page(0, 100, false, false, { 0, 1 });
    std::vector<std::pair<int, int>> row1;
    for (const CellInfo& cell : lastCells())
        if (cell.Row == 1)
            row1.emplace_back(cell.Column, cell.Width);
    EXPECT_EQ(row1, (std::vector<std::pair<int, int>> { { 0, 200 } }));
}

TEST_F(Printing, RowsUnderACellThatSpansThemPrintOnceAtTheirOwnHeights)
{
    // Pairs of rows 45 and 150 high, the first cell of each pair spanning both, as the launcher has.
    source().DeleteAllRows();
    for (int pair = 0; pair < 2; ++pair) {
        source().AddRow(QStringList { QStringLiteral("picture"), QStringLiteral("Title") });
        source().AddRow(QStringList { QString(), QStringLiteral("What it shows") });
        g.iRowHeight(2 * pair, 45);
        g.iRowHeight(2 * pair + 1, 150);
        g.iRowSpan(2 * pair, 0, 2);
    }
    g.iHasHeading(false);
    EXPECT_EQ(g.iPrintHeight(false, {}, 200), 390);

    struct Cell {
        int row, column, y, height, rowHeight;
        bool operator==(const Cell&) const = default;
    };
    const auto cellsOf = [](const QList<CellInfo>& records) {
        std::vector<Cell> cells;
        for (const CellInfo& c : records)
            cells.push_back({ c.Row, c.Column, c.Y, c.Height, c.RowHeight });
        return cells;
    };
    EXPECT_DOUBLE_EQ(page(0, 400, false), 4);
    keepTestImage(lastPage);
    EXPECT_EQ(cellsOf(lastCells()),
        (std::vector<Cell> { { 0, 0, 0, 195, 45 }, { 0, 1, 0, 45, 45 }, { 1, 1, 45, 150, 150 },
            { 2, 0, 195, 195, 45 }, { 2, 1, 195, 45, 45 }, { 3, 1, 240, 150, 150 } }));
    EXPECT_NE(inkBox(lastPage, QRect(0, 0, 100, 195), 600), QRect()) << "the spanning cell's text";

    // A page that starts in the covered row shows the rest of the spanning cell above its top.
    EXPECT_DOUBLE_EQ(page(1, 400, false), 4);
    EXPECT_EQ(cellsOf(lastCells()).front(), (Cell { 0, 0, -45, 195, 45 }));
    EXPECT_EQ(cellsOf(lastCells())[1], (Cell { 1, 1, 0, 150, 150 }));
}

TEST_F(Printing, AFittedCellThatSpansRowsNeedsOnlyWhatTheRowsLeave)
{
    g.iCell(0, 0, true, QStringLiteral("A text long enough to wrap over several lines of a narrow column"));
    g.iCellTextWrapMode(0, 0, tbTabulonInternals::TextWrapModes::Wrap);
    g.iRowSpan(0, 0, 3);
    Picture paper(200, 400);
    g.iPrintPage(paper.Graphics(), 0, { 0, 1 }, {}, false, false, true, 0, 0, 0, 0, 1, 0, 0);
    keepTestImage(paper.image());
    const QList<CellInfo>& cells = lastCells();
    ASSERT_GE(cells.size(), 6);
    const CellInfo& tall = cells[0];
    ASSERT_EQ(std::pair(tall.Row, tall.Column), std::pair(0, 0));
    EXPECT_EQ(std::pair(cells[2].Row, cells[2].Column), std::pair(1, 1)) << "the covered cells have no record";
    EXPECT_EQ(std::pair(cells[3].Row, cells[3].Column), std::pair(2, 1));
    const int need = g.iCellTextHeight(0, 0, 100 - 2 * enginestate::textInset(g.iCellPadding()));
    const int shortRow = cells[2].RowHeight;
    EXPECT_EQ(cells[3].RowHeight, shortRow);
    EXPECT_EQ(tall.RowHeight, std::max(shortRow, need - 2 * shortRow)) << "the first row takes the rest";
    EXPECT_EQ(tall.Height, tall.RowHeight + 2 * shortRow);
    EXPECT_EQ(cells[2].Y, tall.Y + tall.RowHeight);
}

TEST_F(Printing, PublicColumnsWhileColumnsGoByInsertionOrder)
{
    // Column "B" shown first: public column 1 by insertion order is the first on screen.
    source().MoveColumn(1, 0);
    g.settings.iAccessColumnsByInsertionOrder = true;
    g.iCellBackgroundColor(2, 1, kRed);
    page(0, 100, false, true, { 1 });
    ASSERT_FALSE(lastCells().isEmpty());
    EXPECT_EQ(lastCells().front().Column, 1);
    EXPECT_EQ(lastCells()[2].BGColor, kRed);
}

TEST_F(Printing, RecordsCarryTheCellsLookWithTheFontFallbacks)
{
    struct Case {
        const char* name;
        QString cellFont, gridFont;
        int cellSize;
        QString font;
        int size;
    } cases[] = {
        { "the cell's own", QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans"), 17,
            QStringLiteral("DejaVu Serif"), 17 },
        { "\"System\" falls back to the grid's", QStringLiteral("System"), QStringLiteral("DejaVu Sans"), 0,
            QStringLiteral("DejaVu Sans"), int(g.iFontSize()) },
        { "and the grid's \"System\" to Helvetica", QString(), QString(), 0, QStringLiteral("Helvetica"),
            int(g.iFontSize()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.iTextFont(c.gridFont);
        g.iCellFont(0, 0, c.cellFont);
        g.iCellFontSize(0, 0, c.cellSize);
        page(0, 100, false);
        EXPECT_EQ(lastCells().front().TextFont, c.font);
        EXPECT_EQ(lastCells().front().FontSize, c.size);
    }
    g.iCellBold(0, 1, true);
    g.iCellItalic(0, 1, true);
    g.iCellTextColor(0, 1, kGreen);
    g.iCellHeight(0, 1, false, 44);
    page(0, 100, true);
    const CellInfo& a = lastCells()[0];
    const CellInfo& b = lastCells()[1];
    EXPECT_TRUE(b.Bold);
    EXPECT_TRUE(b.Italic);
    EXPECT_EQ(b.TextColor, kGreen);
    EXPECT_EQ(b.Height, 44) << "a cell's own height";
    EXPECT_EQ(a.Height, a.RowHeight);
}

TEST_F(Printing, TheHostAndContainersMayDrawCellsThemselves)
{
    struct Seen {
        int backgrounds = 0, contents = 0;
    } seen;
    bool takeBackground = false, takeContent = false;
    g.PrintCellBG = [&](Graphics&, const CellInfo&) {
        ++seen.backgrounds;
        return takeBackground;
    };
    g.PrintCell = [&](Graphics&, const CellInfo&) {
        ++seen.contents;
        return takeContent;
    };
    g.iCellBackgroundColor(0, 0, kRed);

    // Without the background flag no background is asked for.
    page(0, 20, false, false, { 0 });
    EXPECT_EQ(seen.backgrounds, 0);
    EXPECT_EQ(seen.contents, 1);
    EXPECT_NE(inkBox(lastPage, QRect(0, 0, 100, 20), 600), QRect()) << "the grid drew the text";

    // The host's content suppresses the text, not the background.
    takeContent = true;
    page(0, 20, false, true, { 0 });
    EXPECT_EQ(seen.backgrounds, 1);
    EXPECT_TRUE(hasColor(lastPage, QRect(40, 2, 20, 16), kRed, 0));
    EXPECT_EQ(inkBox(lastPage, QRect(0, 0, 100, 20), 600), QRect()) << "no text";

    // The host's background suppresses only the background.
    takeBackground = true;
    takeContent = false;
    page(0, 20, false, true, { 0 });
    EXPECT_FALSE(hasColor(lastPage, QRect(0, 0, 100, 20), kRed, 0));

    // A container that prints its cell takes it whole: no events, but its record is in the page's list.
    QPointer<TarvoTabulon::CellContainer> box = new TarvoTabulon::CellContainer(&w.view.window);
    int printedByBox = 0;
    box->PrintCellEvent = [&](Graphics&, const CellInfo& info) {
        ++printedByBox;
        return info.Row == 0;
    };
    source().Column(0)->CellContainer = box;
    seen = {};
    page(0, 40, false, true, { 0 });
    EXPECT_EQ(printedByBox, 2);
    EXPECT_EQ(seen.backgrounds, 1);
    EXPECT_EQ(seen.contents, 1);
    EXPECT_EQ(rowsOf(lastCells()), (std::vector<int> { 0, 1 }));
}

TEST_F(Printing, APageAsItLooks)
{
    // Row 1's first cell red, row 3 green, grid lines on (pages have none).
    g.iGridLinesHorizontal(tbTabulonInternals::BorderStyles::ThinSolid);
    g.iGridLinesVertical(tbTabulonInternals::BorderStyles::ThinSolid);
    g.iCellBackgroundColor(1, 0, kRed);
    g.iCellBackgroundColor(3, 0, kGreen);
    g.iCellBackgroundColor(3, 1, kGreen);
    page(0, 100, true, true);
    keepTestImage(lastPage);
    EXPECT_TRUE(hasColor(lastPage, QRect(80, 44, 10, 12), kRed, 0)) << "row 1 under a heading of 20";
    EXPECT_FALSE(hasColor(lastPage, QRect(100, 44, 100, 12), kRed, 40))
        << "its neighbour keeps the row's colour";
    EXPECT_NE(inkBox(lastPage, QRect(0, 20, 100, 20), 600), QRect()) << "row 0's text";
    // No grid lines: the pixels at the edges of cells are their backgrounds.
    EXPECT_TRUE(hasColor(lastPage, QRect(99, 82, 2, 1), kGreen, 0));
    EXPECT_EQ(lastPage.pixel(99, 82), lastPage.pixel(100, 82));
    EXPECT_EQ(lastPage.pixel(150, 79), lastPage.pixel(150, 62));

    page(0, 100, true, false);
    keepTestImage(lastPage);
    EXPECT_FALSE(hasColor(lastPage, QRect(0, 20, 200, 80), kRed, 40)) << "no backgrounds";

    // The heading covers the half of row 3 that the previous page showed.
    page(3.5, 100, true, true);
    keepTestImage(lastPage);
    EXPECT_FALSE(hasColor(lastPage, QRect(0, 0, 200, 20), kGreen, 40));
    EXPECT_TRUE(hasColor(lastPage, QRect(150, 21, 10, 8), kGreen, 0));
}

TEST_F(Printing, LightWhilePrintingAndThePalettesGivenBack)
{
    struct DarkApplication {
        DarkApplication() { NativeAppearance::setApplicationAppearance(NativeAppearance::Name::Dark); }
        ~DarkApplication() { NativeAppearance::setApplicationAppearance(NativeAppearance::Name::System); }
    } dark;
    g.colours.mUsesSystemColors = true;
    QCoreApplication::processEvents();
    g.UpdateSystemColors();
    const Color darkText = g.iTextColor();
    ASSERT_GT(QColor(darkText.toQColor()).lightness(), 128) << "the grid draws light text on dark";
    int themeChanges = 0;
    g.ThemeChanged = [&] { ++themeChanges; };

    Color printedText, printedBackground;
    g.PrintCell = [&](Graphics&, const CellInfo& info) {
        printedText = info.TextColor;
        printedBackground = info.BGColor;
        return false;
    };
    page(0, 60, false, true, { 0 });
    keepTestImage(lastPage);
    EXPECT_LT(QColor(printedText.toQColor()).lightness(), 100);
    EXPECT_GT(QColor(printedBackground.toQColor()).lightness(), 200);
    EXPECT_GT(qGray(lastPage.pixel(90, 10)), 200) << "the cell's background is light";

    EXPECT_TRUE(Color::IsDarkMode()) << "the application stays dark";
    EXPECT_FALSE(g.testAttribute(Qt::WA_SetPalette)) << "the grid inherits its palette again";
    EXPECT_EQ(g.iTextColor(), darkText);
    EXPECT_EQ(themeChanges, 0);
    EXPECT_EQ(g.output.printingDepth, 0);

    // A palette of the grid's own comes back as it was, also when a handler fails mid-page.
    QPalette own = g.palette();
    own.setColor(QPalette::Base, QColor(10, 20, 30));
    g.setPalette(own);
    g.PrintCell = [](Graphics&, const CellInfo&) -> bool { throw RuntimeException(QStringLiteral("host")); };
    EXPECT_THROW(page(0, 60, false), RuntimeException);
    EXPECT_TRUE(g.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(g.palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_TRUE(g.AutoDarkMode);
    EXPECT_EQ(g.output.printingDepth, 0);
}

TEST_F(Printing, RefusedBeforeAnythingIsDrawn)
{
    EXPECT_THROW(page(0, 100, false, false, { 0, 2 }), OutOfBoundsException);
    EXPECT_THROW(page(0, 100, false, false, { -1 }), OutOfBoundsException);
    Picture flat(200, 1);
    EXPECT_THROW(g.iPrintPage(flat.Graphics(), 0, {}, {}, false, false, false, 0, 0, 200, -5, 1, 0, 0),
        InvalidArgumentException);
    EXPECT_THROW(g.iPrintPage(flat.Graphics(), 0, {}, {}, false, false, false, 0, 0, 200, 100, 0, 0, 0),
        InvalidArgumentException);
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(g.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(g.output.printingDepth, 0);

    // A page 0 high is the Graphics' height, here 1: room for a twentieth of the first row.
    EXPECT_DOUBLE_EQ(
        g.iPrintPage(flat.Graphics(), 0, {}, {}, false, false, false, 0, 0, 200, 0, 1, 0, 0), 0.05);
}

TEST_F(Printing, OffsetsMoveTheCellRecords)
{
    g.PrintCell = [](Graphics&, const CellInfo&) { return true; };
    Picture paper(200, 100);
    g.iPrintPage(paper.Graphics(), 0, { 0 }, {}, true, false, false, 0, 0, 0, 0, 1, 7, 11);
    EXPECT_EQ(lastCells().front().X, 7);
    EXPECT_EQ(lastCells().front().Y, 31);
}

TEST_F(Printing, FittedRowsTakeTheirWrappedText)
{
    g.iCell(4, 0, true, QStringLiteral("A text long enough to wrap over several lines of a narrow column"));
    Picture paper(200, 400);
    g.iPrintPage(paper.Graphics(), 0, { 0 }, {}, false, false, true, 0, 0, 0, 0, 1, 0, 0);
    keepTestImage(paper.image());
    const CellInfo& tall = lastCells()[4];
    EXPECT_GT(tall.RowHeight, 2 * lastCells()[3].RowHeight);
    EXPECT_EQ(lastCells()[3].RowHeight, lastCells()[5].RowHeight);
    EXPECT_EQ(lastCells()[5].Y, tall.Y + tall.RowHeight);
}

TEST_F(Printing, TheHeightOfOnePageForEveryRow)
{
    struct Case {
        const char* name;
        int width;
        bool hideRow0, heading;
        int height;
    } cases[] = {
        { "heading and ten rows at the control's width", -1, false, true, 220 },
        { "columns twice the width: everything at half", 100, false, true, 110 },
        { "a hidden row takes no room", 400, true, true, 200 },
        { "no heading", 400, false, false, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source().RowHiddenAssign(0, c.hideRow0);
        g.iHasHeading(c.heading);
        EXPECT_EQ(g.iPrintHeight(false, {}, c.width), c.height);
    }
}

TEST_F(Printing, TextKeepsTheSameMarginOnBothSidesOfEveryCell)
{
    // A number flush right beside a date flush left, wrapped as fitted rows are, and the captions: no
    // text runs into the cell beside it, each keeps as much room on its left as on its right, and a
    // padding wider than the margin is the room, as on screen, so that what fits there fits on paper.
    source().DeleteAllRows();
    source().AddRow(QStringList { QStringLiteral("537"), QStringLiteral("2023-07-26") });
    source().Column(0)->Alignment = tbTabulonInternals::Alignments::Right;
    source().Column(0)->Heading = QStringLiteral("Quantity");
    source().Column(1)->Heading = QStringLiteral("Ordered");
    g.iHasHeading(true);
    for (const int padding : { 0, 5 }) {
        g.iCellPadding(padding);
        const int room = std::max(padding, enginestate::kTextMargin);
        for (const bool fit : { false, true }) {
            SCOPED_TRACE(testing::Message() << "padding " << padding << (fit ? ", fitted" : ""));
            Picture paper(200, 60);
            paper.Graphics().DrawingColor(kPaper);
            paper.Graphics().FillRectangle(0, 0, 200, 60);
            g.iPrintPage(paper.Graphics(), 0, {}, {}, true, false, fit, 0, 0, 0, 0, 1, 0, 0);
            keepTestImage(paper.image());
            const QRect number = inkBox(paper.image(), QRect(0, 20, 100, 20), 600);
            const QRect date = inkBox(paper.image(), QRect(100, 20, 100, 20), 600);
            ASSERT_FALSE(number.isEmpty());
            ASSERT_FALSE(date.isEmpty());
            const int numberRight = 99 - number.right(), dateLeft = date.left() - 100;
            // Glyphs' ink starts or ends a little inside their advance.
            EXPECT_GE(numberRight, room - 1);
            EXPECT_LE(numberRight, room + 2);
            EXPECT_GE(dateLeft, room - 1);
            EXPECT_LE(dateLeft, room + 2);
            EXPECT_LE(std::abs(numberRight - dateLeft), 2);
            const QRect caption = inkBox(paper.image(), QRect(100, 0, 100, 20), 600);
            ASSERT_FALSE(caption.isEmpty());
            EXPECT_GE(caption.left() - 100, room - 1) << "the heading too";
            EXPECT_LE(caption.left() - 100, room + 2) << "the heading too";
        }
    }
}

// Paper has nothing beneath the heading: with the translucent heading on, a page shows it as before, on
// its own background.
TEST_F(Printing, TheTranslucentHeadingPrintsOpaque)
{
    g.iUsesSystemHeaders(false);
    g.iHeadingBGColor(kGreen);
    page(0, 100, true, true);
    const QImage opaque = lastPage.copy(0, 0, 200, 20);
    ASSERT_TRUE(hasColor(opaque, QRect(0, 0, 200, 20), kGreen, 60));
    g.iEnableVibrantHeader();
    page(0, 100, true, true);
    EXPECT_EQ(keepTestImage(lastPage).copy(0, 0, 200, 20), opaque);
}
