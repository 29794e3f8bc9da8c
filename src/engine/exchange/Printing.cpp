// Page printing: iPrintPage draws one page of rows into any Graphics (a printer's page, a PDF page, a
// picture) and answers where the next page starts; iPrintHeight measures one page that holds every row.
// Also the two helpers the PDF output shares (PrintSupport.h): the look on paper and the page's columns.
//
// Words: a page position is the index of a page's first row plus the share of that row's printed height
// that earlier pages showed; 0 is the top of the table. A row is cut when the page's bottom edge crosses
// it: the page shows its top, and the next page starts with the rest of it, placed above the heading
// band by the part already shown so that the heading, drawn last, covers that part.
//
// A cell's text is cut to what its area on paper can show (textAPageShows), no more than the tallest
// page, before it is measured or drawn, so that a cell holding megabytes costs what its page shows. Texts
// keep their margins in points at any scale, and the heading is as tall as on screen, or taller where a
// heading that wraps needs more lines in the page's narrower columns (printedHeadingHeight): no line of
// it is hidden.
//
// Rows print at their own heights, as on screen: a cell that spans rows or is taller than its row
// reaches over the rows below, whose cells it covers get no record. A page that starts among those
// rows shows the rest of the tall cell, placed above the page's first row.
//
// A page is built in two steps: the rows are laid out top down into one record per cell (CellInfo, as
// the print events see it), then the records are drawn from the last to the first, so that a cell's
// overflowing text lies over the cells below and right of it. Nothing is kept between pages: a document
// of any length takes the memory of its largest page. No grid lines or cell borders are drawn; the host
// may draw borders from the page's records (PrintCellBorders).
//
// Reads: the data source's rows, columns, spans, formats and containers, the cell attributes, the
// settings and colours. Writes: nothing of the grid but its look while a page is drawn (and what the
// cell renderers note, as on screen).
#include "CellInfo.h"
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "PrintSupport.h"
#include "TextLayout.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {
using TarvoTabulon::CellInfo;

// A page's layout, fixed before its first row is placed.
struct PageFrame {
    PrintColumns columns;
    std::vector<int> gridWidths; // grid pixels, one per column
    std::vector<int> widths; // page units: the grid widths at the scale, truncated
    double scale = 1;
    int pageWidth = 0;
    int pageHeight = 0;
    int band = 0; // the heading band's height, 0 without the heading
    double headingHeight = 0; // the heading cells' height, untruncated unless the band was shrunk
    bool background = false;
    bool fit = false;
    const std::vector<int>* fittedHeights = nullptr; // measured already for these columns and widths
    HostCalls* host = nullptr; // the page's door, whose loop points the rows reach
    int offsetX = 0;
    int offsetY = 0;
    // What a cell without a font or size of its own prints in.
    QString gridFont;
    double gridFontSize = 0;
};

// The cells of one page in the order they were placed: records for the host, and the data-source
// column of each for the renderers.
struct PlacedCells {
    QList<CellInfo> records;
    std::vector<int> dataColumns;
};

// A cell's font on paper: its own, else the grid's, else Helvetica ("System" counts as none).
QString printFontName(const QString& own, const QString& gridFont)
{
    const auto isNone = [](const QString& name) {
        return name.isEmpty() || name == u"System" || textEquals(name, QStringLiteral("system"));
    };
    if (!isNone(own))
        return own;
    return isNone(gridFont) ? QStringLiteral("Helvetica") : gridFont;
}

int printFontSize(int own, double gridSize)
{
    if (own != 0)
        return own;
    const int size = truncateToInt(gridSize);
    return size != 0 ? size : 12;
}

// A row's height on paper before scaling: its own height, as on screen, where a taller cell reaches
// into the rows below; fitted, the height its content needs.
int unscaledRowHeight(
    tbTabulonInternals& e, int row, bool fit, const std::vector<int>& columns, const std::vector<int>& widths)
{
    return fit ? e.EffectiveRowHeight(row, true, columns, widths, -1) : e.iRowHeight(row);
}

int printedRowHeight(tbTabulonInternals& e, const PageFrame& f, int row)
{
    const int height = f.fittedHeights && row < int(f.fittedHeights->size())
        ? (*f.fittedHeights)[std::size_t(row)]
        : unscaledRowHeight(e, row, f.fit, f.columns.data, f.gridWidths);
    return truncateToInt(height * f.scale);
}

// The rows below row that a tall cell of it covers, each once, top down; none for another cell.
std::vector<int> rowsCoveredBy(tbTabulonInternals& e, int row, int dataColumn)
{
    std::vector<int> rows;
    const auto tall = e.maps->OverlappingCells.find(plainCellKey(row, dataColumn));
    if (tall == e.maps->OverlappingCells.end())
        return rows;
    for (const quint64 reached : tall->second)
        if (const int covered = rowOfCellKey(reached); rows.empty() || rows.back() != covered)
            rows.push_back(covered);
    return rows;
}

// What the cell's background is on screen: its own colour, its row's, its column's, else the row's
// alternating colour.
Color printedBackground(tbTabulonInternals& e, int row, int dataColumn)
{
    const Color own = e.requireDataSource().CellBackgroundColor(row, dataColumn);
    return own == Colors::Unset ? e.RowBGColor(row) : own;
}

// The record of the cell in column position j of row, its left edge at left and its row's top at y.
// A spanning cell takes the widths of the columns printed right of it; a tall cell reaches over the
// rows it covers: its own height at the scale, or, fitted, the rows' printed heights.
void placeCell(tbTabulonInternals& e, const PageFrame& f, int row, std::size_t j, int left, int y, int h,
    PlacedCells& placed)
{
    tbDataSource& source = e.requireDataSource();
    const int c = f.columns.data[j];
    const int shown = f.columns.shown[j];
    int width = f.widths[j];
    const int span = source.ColumnSpan(row, c);
    for (std::size_t k = 1; qint64(k) < span && j + k < f.gridWidths.size(); ++k)
        width = truncateToInt(width + f.gridWidths[j + k] * f.scale);

    CellInfo info;
    info.Row = row;
    info.Column = shown;
    info.X = left + f.offsetX;
    info.Y = y + f.offsetY;
    info.Width = width;
    info.RowHeight = h;
    const int cellHeight = e.iCellHeight(row, shown);
    if (cellHeight == e.iRowHeight(row)) {
        info.Height = h;
    } else if (!f.fit) {
        info.Height = truncateToInt(cellHeight * f.scale);
    } else {
        info.Height = h;
        for (const int covered : rowsCoveredBy(e, row, c))
            info.Height += printedRowHeight(e, f, covered);
    }
    info.BGColor = printedBackground(e, row, c);
    info.TextFont = printFontName(e.iCellFont(row, shown), f.gridFont);
    info.FontSize = printFontSize(e.iCellFontSize(row, shown), f.gridFontSize);
    info.Bold = e.iCellBold(row, shown);
    info.Italic = e.iCellItalic(row, shown);
    info.TextColor = e.iCellTextColor(row, shown);
    placed.records.append(info);
    placed.dataColumns.push_back(c);
}

// One record per cell of the row that the page shows, left to right; a cell under another cell's
// column span or under a tall cell above gets none.
void placeRowCells(tbTabulonInternals& e, const PageFrame& f, int row, int y, int h, PlacedCells& placed)
{
    int x = 0;
    for (std::size_t j = 0; j < f.columns.data.size(); ++j) {
        const int left = x;
        x += f.widths[j];
        const quint64 key = plainCellKey(row, f.columns.data[j]);
        if (e.maps->SpannedCells.contains(key) || e.maps->OverlappedCells.contains(key))
            continue;
        placeCell(e, f, row, j, left, y, h, placed);
    }
}

// A page that starts inside tall cells of earlier rows shows the rest of them: their records come
// first, placed above the page's first row (at y) by the printed heights of the rows between.
void placeCellsReachingInto(tbTabulonInternals& e, const PageFrame& f, int row, int y, PlacedCells& placed)
{
    const auto reaching = e.maps->OverlappedRowOrigins.find(row);
    if (reaching == e.maps->OverlappedRowOrigins.end())
        return;
    std::vector<quint64> origins = reaching->second;
    std::sort(origins.begin(), origins.end(), [](quint64 a, quint64 b) {
        return std::pair(rowOfCellKey(a), columnOfCellKey(a)) < std::pair(rowOfCellKey(b), columnOfCellKey(b));
    });
    tbDataSource& source = e.requireDataSource();
    for (const quint64 origin : origins) {
        const int top = rowOfCellKey(origin);
        const auto at = std::find(f.columns.data.begin(), f.columns.data.end(), columnOfCellKey(origin));
        if (at == f.columns.data.end() || source.RowHidden(top, false))
            continue;
        const std::size_t j = std::size_t(at - f.columns.data.begin());
        int originY = y;
        for (int r = top; r < row; ++r)
            if (!source.RowHidden(r, false))
                originY -= printedRowHeight(e, f, r);
        const int left = std::accumulate(f.widths.begin(), f.widths.begin() + qsizetype(j), 0);
        placeCell(e, f, top, j, left, originY, printedRowHeight(e, f, top), placed);
    }
}

// Lays out the rows that the page shows from start (below the page's last row) and answers where the
// next page starts. A row that does not fit moves whole to the next page when it is shorter than a
// quarter of the page and the page shows a row already; otherwise the page's edge cuts it and the page
// ends there. So a page always moves on: its first row is placed, at least in part.
double placePageRows(tbTabulonInternals& e, const PageFrame& f, double start, PlacedCells& placed)
{
    tbDataSource& source = e.requireDataSource();
    int row = int(std::floor(start));
    int y = f.band;
    if (const double shown = start - row; shown > 0 && !source.RowHidden(row, false))
        y -= int(std::lround(printedRowHeight(e, f, row) * shown));
    const int rows = printedRowCount(e);
    for (int first = row; first < rows; ++first) {
        if (!source.RowHidden(first, false)) {
            placeCellsReachingInto(e, f, first, y, placed);
            break;
        }
    }
    bool pageShowsRow = false;
    for (; row < rows; ++row) {
        if (source.RowHidden(row, false))
            continue;
        const int h = printedRowHeight(e, f, row);
        if (y + h > f.pageHeight) {
            if (y >= f.pageHeight || (pageShowsRow && f.pageHeight / 4.0 > h))
                return row;
            placeRowCells(e, f, row, y, h, placed);
            return row + double(f.pageHeight - y) / h;
        }
        placeRowCells(e, f, row, y, h, placed);
        y += h;
        pageShowsRow = true;
        // What ran at the loop point may have deleted the grid or given it another table: the page ends.
        if (!f.host->loopPoint() || !stepBetween(e, *f.host))
            return row + 1;
    }
    return row;
}

// One placed cell, straight into the page: its container's own print, else the host's or the grid's
// background and the host's or the grid's content.
void drawPrintedCell(tbTabulonInternals& e,
    Graphics& g,
    const PageFrame& f,
    const CellInfo& info,
    int dataColumn,
    int pageLeft,
    int pageTop)
{
    if (const QPointer<TarvoTabulon::CellContainer> container = e.iCellContainer(info.Row, info.Column);
        container && container->PrintCell(g, info))
        return;
    if (f.background && !e.PrintCellBG(g, info))
        e.Render_CellBG(g, info.X, info.Y, info.Row, dataColumn, info.Width, info.Height, info.RowHeight,
            info.BGColor, true);
    if (e.PrintCell(g, info))
        return;
    g.DrawingColor(info.TextColor);
    const bool folder = info.Column == 0 && e.iRowIsFolder(info.Row);
    e.Render_CellText(g, info.X, info.Y, info.Row, dataColumn, info.Width, info.Height, f.scale,
        Colors::Unset, false, false, folder, true, true, pageLeft, pageTop, f.fit);
}

// The heading row over the top of the page, one cell per column (spans do not apply), its background
// always drawn: it covers the part of a cut row that the previous page showed.
void drawPrintedHeading(tbTabulonInternals& e, Graphics& g, const PageFrame& f)
{
    tbDataSource& source = e.requireDataSource();
    int x = 0;
    for (std::size_t j = 0; j < f.columns.data.size(); ++j) {
        const int c = f.columns.data[j];
        Graphics cell = g.Clip(x, 0, f.gridWidths[j] * f.scale, f.headingHeight);
        e.Render_HeaderCell(cell, source.Column(c)->Heading, c, 0, f.widths[j], f.band, f.scale, true, true,
            -1, f.background);
        x += f.widths[j];
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The steps of an output

int printedRowCount(tbTabulonInternals& grid)
{
    const int count = grid.requireDataSource().Count();
    return grid.output.heldRows >= 0 ? std::min(count, grid.output.heldRows) : count;
}

bool stepBetween(tbTabulonInternals& grid, const HostCalls& door)
{
    if (!grid.output.betweenSteps)
        return true;
    auto& output = grid.output;
    // A grid deleted during the step is left alone: its memory has gone.
    const StepRollback<bool> onPaper(output.onPaper, false, door);
    const StepRollback<double> paperScale(output.paperScale, 1, door);
    const StepRollback<bool> heldWidths(grid.layoutCache.columnWidthsHeld, false, door);
    const StepRollback<int> heldRows(output.heldRows, -1, door);
    std::function<bool()> step = std::exchange(output.betweenSteps, {});
    const auto putBack = qScopeGuard([&] {
        if (!door.gridGone())
            output.betweenSteps = std::move(step);
    });
    return step() && !door.gridGone();
}

// ---------------------------------------------------------------------------------------------------
// The look on paper

PrintingLook::PrintingLook(tbTabulonInternals& grid, const HostCalls& door)
    : mGrid(grid)
    , mDoor(door)
    , mOutermost(grid.output.printingDepth == 0)
{
    ++mGrid.output.printingDepth;
    if (!mOutermost)
        return;
    mHadOwnPalette = mGrid.testAttribute(Qt::WA_SetPalette);
    mOwnPalette = mGrid.palette();
    mAutoDarkMode = mGrid.AutoDarkMode;
    // Every role set, so that none falls back to the (maybe dark) palette the grid inherits.
    QPalette light = mGrid.style()->standardPalette();
    light.setResolveMask(~QPalette::ResolveMask(0));
    setGridPalette(light);
    mGrid.AutoDarkMode = false;
    mGrid.UpdateSystemColors();
}

PrintingLook::~PrintingLook()
{
    if (mDoor.gridGone())
        return;
    --mGrid.output.printingDepth;
    if (!mOutermost)
        return;
    mGrid.AutoDarkMode = mAutoDarkMode;
    // A default palette resolves nothing of its own: the grid inherits again.
    setGridPalette(mHadOwnPalette ? mOwnPalette : QPalette());
    mGrid.UpdateSystemColors();
    mGrid.Refresh(false);
}

void PrintingLook::setGridPalette(const QPalette& palette)
{
    const QScopedValueRollback<bool> quiet(mGrid.windowState.inThemeChanged, true);
    mGrid.setPalette(palette);
}

PrintColumns resolvePrintColumns(tbTabulonInternals& grid, const std::vector<int>& columns)
{
    const int count = grid.requireDataSource().ColumnCount();
    PrintColumns result;
    if (columns.empty()) {
        for (int c = 0; c < count; ++c) {
            int shown = c;
            grid.mapColumnGet(shown);
            result.shown.push_back(shown);
            result.data.push_back(c);
        }
        return result;
    }
    for (const int column : columns) {
        if (column < 0 || column >= count)
            throw OutOfBoundsException(QStringLiteral("Column %1 is not a column of the grid").arg(column));
        int data = column;
        grid.mapColumn(data);
        result.shown.push_back(column);
        result.data.push_back(data);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Pages

double tbTabulonInternals::iPrintPage(Graphics& g,
    double start,
    const std::vector<int>& columns,
    const std::vector<int>& widths,
    bool heading,
    bool background,
    bool fit,
    int pageLeft,
    int pageTop,
    int pageWidth,
    int pageHeight,
    double scale,
    int offsetX,
    int offsetY)
{
    // The layout is worked out and checked whole before the look changes or anything is drawn.
    PageFrame f;
    f.columns = resolvePrintColumns(*this, columns);
    f.pageWidth = pageWidth == 0 ? truncateToInt(g.Width()) : pageWidth;
    f.pageHeight = pageHeight == 0 ? truncateToInt(g.Height()) : pageHeight;
    if (f.pageWidth < 1 || f.pageHeight < 1)
        throw InvalidArgumentException(QStringLiteral("The page has no room for rows"));
    if (!(scale > 0) || !std::isfinite(scale))
        throw InvalidArgumentException(QStringLiteral("The print scale must be a positive number"));
    f.gridWidths = !widths.empty() && widths.size() == f.columns.data.size()
        ? widths
        : Calculate_ColumnWidths(f.columns.data, truncateToInt(f.pageWidth / scale));
    const double total = std::accumulate(f.gridWidths.begin(), f.gridWidths.end(), 0.0);
    if (total > 0)
        scale = std::min(scale, f.pageWidth / total);
    f.scale = scale;
    for (const int w : f.gridWidths)
        f.widths.push_back(truncateToInt(w * scale));
    if (heading) {
        f.headingHeight = printedHeadingHeight(f.columns.data, f.gridWidths, scale) * scale;
        f.band = truncateToInt(f.headingHeight);
        // The rows keep at least half the page, so that every page shows some of them.
        if (f.band > f.pageHeight / 2) {
            f.band = f.pageHeight / 2;
            f.headingHeight = f.band;
        }
    }
    f.background = background;
    f.fit = fit;
    if (const auto& fitted = output.fittedRows;
        fit && fitted.columns == f.columns.data && fitted.widths == f.gridWidths && fitted.scale == f.scale)
        f.fittedHeights = &fitted.heights;
    f.offsetX = offsetX;
    f.offsetY = offsetY;
    f.gridFont = printFontName(QString(), iTextFont());
    f.gridFontSize = iFontSize();

    // A PDF's steps and the rows' loop points may see the grid deleted, or given another table: the page
    // then ends at once, and its frames put nothing back of a grid that went.
    HostCalls host(*this);
    f.host = &host;
    const PrintingLook look(*this, host);
    const StepRollback<bool> onPaper(output.onPaper, true, host);
    const StepRollback<double> paperScale(output.paperScale, f.scale, host);
    PlacedCells placed;
    start = std::max(0.0, start); // also for NaN
    const double first = std::floor(start);
    const double next = first < printedRowCount(*this) ? placePageRows(*this, f, start, placed) : first;
    bool going = !host.ended();
    for (qsizetype i = placed.records.size() - 1; going && i >= 0 && (going = stepBetween(*this, host));
         --i) {
        drawPrintedCell(
            *this, g, f, placed.records[i], placed.dataColumns[std::size_t(i)], pageLeft, pageTop);
        // The print events' handlers may close the grid or give it another table.
        if (host.ended()) {
            going = false;
            break;
        }
    }
    if (!going) // the output stops: what it placed may name rows that have gone
        return next;
    host.call([&] { PrintCellBorders(placed.records); });
    if (f.band > 0 && !host.ended())
        drawPrintedHeading(*this, g, f);
    return next;
}

int tbTabulonInternals::iPrintHeight(bool fit, const std::vector<int>& columns, int width)
{
    requireDataSource();
    HostCalls host(*this);
    tbDataSource& source = host.table();
    const PrintColumns resolved = resolvePrintColumns(*this, columns);
    if (width == -1)
        width = Width();
    const std::vector<int> widths = Calculate_ColumnWidths(resolved.data, width);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double scale = total > 0 ? std::min(1.0, width / total) : 1.0;
    int height
        = iHasHeading() ? truncateToInt(printedHeadingHeight(resolved.data, widths, scale) * scale) : 0;
    auto& fitted = output.fittedRows;
    const bool keep = fit && output.keepFittedRows;
    const int rows = printedRowCount(*this);
    if (keep)
        fitted = { resolved.data, widths, scale, std::vector<int>(std::size_t(rows), 0) };
    // The measures are at the page's widths: once the first row brought the screen's layout up to
    // date, nothing of the pass changes it. The loop points and steps may see the grid deleted.
    const StepRollback<bool> holdWidths(layoutCache.columnWidthsHeld, host);
    const StepRollback<bool> onPaper(output.onPaper, true, host);
    const StepRollback<double> paperScale(output.paperScale, scale, host);
    for (int row = 0; row < rows; ++row) {
        // A PDF's single page is no taller than the largest page: its rows further down are measured
        // by the pages that reach them, while the progress dialog shows and can stop them.
        if (keep && height >= kTallestPrintedPage) {
            fitted.heights.resize(std::size_t(row));
            break;
        }
        if (source.RowHidden(row, false))
            continue;
        const int rowHeight = unscaledRowHeight(*this, row, fit, resolved.data, widths);
        layoutCache.columnWidthsHeld = fit;
        if (keep && row < int(fitted.heights.size()))
            fitted.heights[std::size_t(row)] = rowHeight;
        height = truncateToInt(height + rowHeight * scale);
        if (!host.loopPoint() || !stepBetween(*this, host))
            break;
    }
    return height;
}

QString tbTabulonInternals::textAPageShows(const QString& text, double width, double fontSize, double height)
{
    // The area is at most the tallest page, in lines no lower than the font's size; the text is printed
    // from its start.
    const double size = std::max(fontSize, 1.0);
    const double lines = std::floor(std::clamp(height, 0.0, kTallestPrintedPage) / size) + 1;
    return TextLayout::cutToShown(text,
        TextLayout::shownLength(std::clamp(width, 0.0, kTallestPrintedPage), lines, size),
        ShapedLine::Elision::End);
}
