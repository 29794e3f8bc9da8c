// User column resizing: the drag of a heading's right edge turned into widths, written back into the
// columns' width expressions in the form each already has; the temporary data source of a resize; the
// widening of a column that fits its cells.
//
// Reads: the columns' expressions and widths, the view width and zoom, the resizing settings.
// Writes: the columns' WidthExpression, ColumnResizeLastAcceptedX, mColumnResizingIndex, and while a
// resize runs on a temporary data source, iDataSource with DataSourceTempStorageForResizing and
// resizeStandIn.
//
// Words: the pair is the dragged column and the shown column right of it; a share column is one whose
// expression holds "*". A drag step is undone when it would move a column outside the pair by more
// than a pixel, or, in Push mode without underflow, leave the view unfilled.
//
// The temporary data source (the stand-in) holds copies of the rows in view only, so that each step's
// re-rendering never asks a slow data source for cells. It shares its column list with the parked
// data source, so every width written reaches that one too. Cells are another matter: whatever the
// host writes through the grid meanwhile lands in the stand-in, so ending the resize carries every
// cell that differs from what the stand-in started with back into the parked data source.
#include "ColumnWidthLayout.h"
#include "Convert.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <QDomDocument>
#include <QTextStream>
#include <algorithm>
#include <cmath>

using TarvoTabulon::ListColumn;

// The stand-in bound while a resize runs, and the cells of the rows copied into it as they were
// copied, row by row from firstRow, serialised; all other rows of the stand-in started blank.
struct ColumnResizeStandIn {
    std::weak_ptr<tbDataSource> source;
    int firstRow = 0;
    int lastRow = -1;
    int columnCount = 0;
    std::vector<QString> copiedCells;
};

namespace {

using Columns = std::vector<std::shared_ptr<ListColumn>>;
using UserModes = tbTabulonInternals::ColumnUserResizingModes;

// A number as "###.00##########" shows it: the integer digits (none for 0), then two to twelve
// decimals, rounded at the twelfth.
QString formatExpressionNumber(double value)
{
    QString text = QString::number(value, 'f', 12);
    const qsizetype point = text.indexOf(u'.');
    qsizetype end = text.size();
    while (end > point + 3 && text[end - 1] == u'0')
        --end;
    text.truncate(end);
    if (text.startsWith(u"0."))
        text.remove(0, 1);
    return text;
}

// The expression of a column w pixels wide, in the form its expression has: a percentage of the view
// width stays one, a share is left to the share rewrite, anything else becomes pixels. A view without
// width has no percentage to give: pixels then, never an infinite or undefined number.
void writeWidthInOwnForm(ListColumn& column, qint64 width, double viewWidth)
{
    QString& expression = column.WidthExpression;
    if (expression.contains(u'%')) {
        expression = viewWidth > 0 ? formatExpressionNumber(double(width) / viewWidth * 100) + u'%'
                                   : QString::number(width);
    } else if (!expression.contains(u'*')) {
        expression = QString::number(width);
    }
}

struct ColumnState {
    QString expression;
    qint64 widthActual = 0;
};

std::vector<ColumnState> takeSnapshot(const Columns& columns)
{
    std::vector<ColumnState> snapshot;
    snapshot.reserve(columns.size());
    for (const auto& column : columns)
        snapshot.push_back({ column->WidthExpression, column->WidthActual });
    return snapshot;
}

// Puts the columns back as the step found them, in place: a host's handle on a column stays its.
void restoreSnapshot(const Columns& columns, const std::vector<ColumnState>& snapshot)
{
    for (std::size_t p = 0; p < columns.size() && p < snapshot.size(); ++p) {
        columns[p]->WidthExpression = snapshot[p].expression;
        columns[p]->WidthActual = snapshot[p].widthActual;
    }
}

QString serialisedCell(tbDataSource& source, QDomDocument& document, int row, int column)
{
    QString text;
    QTextStream stream(&text);
    source.CellToXML(document, row, column, false).save(stream, -1);
    return text;
}

void copyCell(tbDataSource& from, tbDataSource& to, QDomDocument& document, int row, int column)
{
    to.CellFromXML(from.CellToXML(document, row, column, false), row, column);
}

// The rows from one above the top of the view to its bottom, the last row when the bottom lies below
// the rows.
std::pair<int, int> rowsInView(tbTabulonInternals& grid, tbDataSource& source)
{
    const double zoom = zoomOr1(grid.lZoom);
    const double top = grid.ScrollPositionY() / zoom - grid.iHeadingHeight() / zoom;
    const int first = std::max(0, grid.RowFromY(truncateToInteger(top), false) - 1);
    int last = grid.RowFromY(truncateToInteger(grid.ScrollPositionY() / zoom + grid.Height() / zoom), false);
    if (last == -1)
        last = source.Count() - 1;
    return { first, last };
}

// Binds a stand-in holding copies of the rows in view, and parks the bound data source.
void bindStandIn(tbTabulonInternals& grid)
{
    const std::shared_ptr<tbDataSource> parked = grid.iDataSource;
    const auto [first, last] = rowsInView(grid, *parked);
    // The base class, also for a data source that serves its rows itself: it stores what it is given.
    auto standIn = std::make_shared<tbDataSource>();
    standIn->Count(true, parked->Count());
    parked->CloneToDataSource(standIn, first, last);
    // The bands and the selection of the rows in view look as they did.
    standIn->LockedRowCount = parked->LockedRowCount;
    standIn->FooterRowCount = parked->FooterRowCount;

    auto record = std::make_shared<ColumnResizeStandIn>();
    record->source = standIn;
    record->firstRow = first;
    record->lastRow = std::min(last, standIn->Count() - 1);
    record->columnCount = standIn->ColumnCount();
    QDomDocument document;
    for (int row = record->firstRow; row <= record->lastRow; ++row) {
        if (parked->Selected(row))
            standIn->Selected(row, true);
        for (int column = 0; column < record->columnCount; ++column)
            record->copiedCells.push_back(serialisedCell(*standIn, document, row, column));
    }
    grid.columnDrag.DataSourceTempStorageForResizing = parked;
    grid.columnDrag.resizeStandIn = std::move(record);
    // Not registered with the stand-in: it sends the grid nothing.
    grid.iDataSource = std::move(standIn);
}

// Carries into parked every cell of the stand-in that differs from what it started with: the copied
// rows against their copies, every other row the stand-in gave an ID against a blank row.
void carryWrittenCells(tbDataSource& standIn, tbDataSource& parked, const ColumnResizeStandIn& record)
{
    QDomDocument document;
    const int columns = std::min(record.columnCount, standIn.ColumnCount());
    std::size_t at = 0;
    for (int row = record.firstRow; row <= record.lastRow; ++row, at += std::size_t(record.columnCount)) {
        for (int column = 0; column < columns; ++column) {
            if (serialisedCell(standIn, document, row, column)
                != record.copiedCells[at + std::size_t(column)])
                copyCell(standIn, parked, document, row, column);
        }
    }
    // A row that the stand-in never gave an ID was never written. A blank data source of the same
    // columns tells what each of the others looked like untouched (an index cell shows its row).
    std::unique_ptr<tbDataSource> blank;
    const int count = std::min(standIn.RowIDs.size(), parked.Count());
    for (int row = 0; row < count; ++row) {
        if (standIn.RowIDs[row] == 0 || (row >= record.firstRow && row <= record.lastRow))
            continue;
        if (!blank) {
            blank = std::make_unique<tbDataSource>();
            blank->shareColumnsOf(standIn);
            blank->DefaultRowHeight(standIn.DefaultRowHeight());
            blank->Count(true, count);
        }
        for (int column = 0; column < columns; ++column) {
            if (serialisedCell(standIn, document, row, column)
                != serialisedCell(*blank, document, row, column))
                copyCell(standIn, parked, document, row, column);
        }
    }
}

// Binds the parked data source again, unless the host bound another one meanwhile, which stays.
void unbindStandIn(tbTabulonInternals& grid)
{
    std::shared_ptr<tbDataSource> parked = std::move(grid.columnDrag.DataSourceTempStorageForResizing);
    const std::shared_ptr<ColumnResizeStandIn> record = std::move(grid.columnDrag.resizeStandIn);
    const std::shared_ptr<tbDataSource> standIn = record ? record->source.lock() : nullptr;
    if (!standIn || grid.iDataSource != standIn)
        return;
    carryWrittenCells(*standIn, *parked, *record);
    const bool countChanged = parked->Count() != standIn->Count();
    grid.iDataSource = std::move(parked);
    // The parked data source's own notifications passed the grid by while it was not bound: rows it
    // gained or lost meanwhile are summed again.
    if (countChanged) {
        grid.reset_rowtops(0);
        grid.timers.AddRowCompleteTimer->Mode(1);
    }
    grid.AdjustScrollingLayerSize();
}

// The view width a drag measures percentages against: the control's, unzoomed when the zoom scales the
// widths, less a vertical scroller that takes room.
double dragViewWidth(tbTabulonInternals& grid)
{
    double width = grid.Width();
    if (grid.settings.mZoomScalesColumnWidths)
        width /= zoomOr1(grid.Zoom());
    if (!grid.AllowAutoHideScrollbars() && grid.VerticalScrollerIsVisible())
        width -= grid.ScrollbarSpace();
    return width;
}

} // namespace

void tbTabulonInternals::Calculate_ColumnWidthsDrag(int column, int x)
{
    const Columns& columns = requireDataSource().Columns();
    // Laid out first, so that the snapshot holds the widths the columns have now.
    const std::vector<int> widths = ColumnWidths();
    const std::vector<ColumnState> snapshot = takeSnapshot(columns);
    const double viewWidth = dragViewWidth(*this);
    const int base = int(truncateToInteger(viewWidth));
    const int count = int(std::min(widths.size(), columns.size()));
    if (column < 0 || column >= count)
        return;
    qint64 left = 0;
    for (int p = 0; p < column; ++p)
        left += widths[std::size_t(p)];
    const auto minimumOf = [&](int p) { return Calculate_ColumnMinWidth(p, base); };
    const auto maximumOf = [&](int p) { return Calculate_ColumnMaxWidth(p, base); };

    const int next = find_nextVisibleColumn(column);
    if (column == count - 1 || next == column || next >= count) {
        // A lone column: from its own left edge, within its bounds; the maximum wins over a larger
        // minimum.
        const qint64 minimum = truncateToInteger(minimumOf(column));
        const qint64 maximum = truncateToInteger(maximumOf(column));
        const qint64 width = std::min(maximum, std::max(minimum, qint64(x) - left));
        columns[std::size_t(column)]->WidthExpression = QString::number(width);
        Calculate_ColumnWidths();
        iRerender();
        columnDrag.ColumnResizeLastAcceptedX = x;
        ColumnResize(column);
        return;
    }

    const bool share = settings.mColumnUserResizingMode == UserModes::Share;
    const qint64 wc = widths[std::size_t(column)];
    const qint64 wn = widths[std::size_t(next)];
    const qint64 pairRight = left + wc + wn;
    // As for a lone column the maximum wins over a larger minimum, so the column never gets more.
    const double ownMaximum = maximumOf(column);
    qint64 lo = truncateToInteger(double(left) + std::min(minimumOf(column), ownMaximum));
    qint64 hi = truncateToInteger(double(left) + ownMaximum);
    if (share) {
        // The neighbour gives what the column takes: it stays within its own bounds.
        lo = std::max(lo, truncateToInteger(double(pairRight) - maximumOf(next)));
        hi = std::min(hi, truncateToInteger(double(pairRight) - minimumOf(next)));
    }
    // Bounds that no edge meets (the neighbour's minimum and maximum leave the column no room within
    // its own) refuse the step: nothing is written, and the last accepted x stays.
    if (lo > hi) {
        Calculate_ColumnWidths();
        iRerender();
        ColumnResize(column);
        return;
    }
    const qint64 edge = std::clamp<qint64>(x, lo, hi);

    std::vector<std::pair<int, qint64>> shares;
    for (int k = 0; k < count; ++k) {
        ListColumn& c = *columns[std::size_t(k)];
        if (c.Hidden)
            continue;
        if (c.WidthExpression.isEmpty())
            c.WidthExpression = QStringLiteral("*");
        if (c.WidthExpression.contains(u'*'))
            shares.emplace_back(k, widths[std::size_t(k)]);
    }
    const qint64 columnWidth = edge - left;
    const qint64 nextWidth = share ? wc + wn - columnWidth : wn;
    ListColumn& dragged = *columns[std::size_t(column)];
    ListColumn& neighbour = *columns[std::size_t(next)];
    if (dragged.WidthExpression.contains(u'*') || neighbour.WidthExpression.contains(u'*')) {
        // Shares relative to the narrowest share column; one of no width takes no share, and stands
        // for no unit, so no share is ever infinite.
        qint64 unit = 0;
        for (auto& [k, width] : shares) {
            if (k == column)
                width = columnWidth;
            else if (k == next)
                width = nextWidth;
            if (width > 0 && (unit == 0 || width < unit))
                unit = width;
        }
        for (const auto& [k, width] : shares) {
            columns[std::size_t(k)]->WidthExpression = share
                ? formatExpressionNumber(unit > 0 ? double(width) / double(unit) : 0) + u'*'
                : QString::number(width);
        }
    }
    writeWidthInOwnForm(dragged, columnWidth, viewWidth);
    writeWidthInOwnForm(neighbour, nextWidth, viewWidth);

    layoutCache.CachedColumnWidths.clear();
    const std::vector<int> laidOut = Calculate_ColumnWidths();
    const int previousX = columnDrag.ColumnResizeLastAcceptedX;
    columnDrag.ColumnResizeLastAcceptedX = x;
    if (!settings.mAllowsUnderflow && settings.mColumnResizingMode != ColumnResizingModes::None && !share) {
        qint64 total = 0;
        for (int w : laidOut)
            total += w;
        if (viewWidth / zoomOr1(lZoom) > double(total))
            restoreSnapshot(columns, snapshot);
    }
    for (int p = 0; p < count; ++p) {
        if (p == column || p == next || columns[std::size_t(p)]->Hidden)
            continue;
        if (std::abs(snapshot[std::size_t(p)].widthActual - columns[std::size_t(p)]->WidthActual) > 1) {
            restoreSnapshot(columns, snapshot);
            columnDrag.ColumnResizeLastAcceptedX = previousX;
            break;
        }
    }
    Calculate_ColumnWidths();
    iRerender();
    ColumnResize(column);
}

void tbTabulonInternals::ColumnResizingIndex(int column)
{
    if (column < 0) {
        column = -1;
        if (columnDrag.DataSourceTempStorageForResizing)
            unbindStandIn(*this);
    } else if (!columnDrag.DataSourceTempStorageForResizing && settings.mUseTempDataSourceForColumnResize) {
        bindStandIn(*this);
    }
    columnDrag.mColumnResizingIndex = column;
}

void tbTabulonInternals::endColumnResize()
{
    if (columnDrag.mColumnResizingIndex < 0 && !columnDrag.DataSourceTempStorageForResizing)
        return;
    ColumnResizingIndex(-1);
    columnDrag.ColumnResizeLastAcceptedX = -1;
    // The widths are laid out without the resize's leave to stop short of the view.
    layoutCache.CachedColumnWidths.clear();
    Calculate_ColumnWidths();
    iRerender();
}

void tbTabulonInternals::adjustColumnForCellWidth(int row, int column)
{
    if (column < 0 || column >= requireDataSource().ColumnCount())
        return;
    const std::shared_ptr<ListColumn> col = iDataSource->Column(column);
    if (!col->AutoExpandWidth)
        return;
    int publicColumn = column;
    mapColumnGet(publicColumn);
    const int needed = iCellTextWidth(row, publicColumn);
    // The cap only decides whether to widen: the column then takes the room measured, even past it.
    const qint64 cap = col->MaxWidthActual < 1 ? 100000 : col->MaxWidthActual;
    if (std::min<qint64>(needed, cap) <= col->WidthActual)
        return;
    col->WidthExpression = QString::number(needed);
    iRerender();
}
