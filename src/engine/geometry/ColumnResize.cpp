// User column resizing: the drag of a heading's right edge turned into widths, written back into the
// columns' width expressions in the form each already has; the temporary data source of a resize; the
// widening of a column that fits its cells.
//
// Reads: the columns' expressions and widths, the view width and zoom, the resizing settings.
// Writes: the columns' WidthExpression, ColumnResizeLastAcceptedX, mColumnResizingIndex, and while a
// resize runs on a temporary data source, iDataSource with DataSourceTempStorageForResizing,
// resizeStandIn and rowTopsStaleFrom.
//
// Words: the pair is the dragged column and the shown column right of it; a share column is one whose
// expression holds "*". A drag step is undone when it would move a column outside the pair by more
// than a pixel, or, in Push mode without underflow, leave the view unfilled.
//
// The temporary data source (the stand-in) holds copies of the rows in view only, so that each step's
// re-rendering never asks a slow data source for cells. It shares its column list with the parked
// data source, so every width written reaches that one too. It is only ever read: every write through
// the grid passes beginWrite, the gate defined here, which binds the real data source again while the
// resize goes on, so that rows, cells and marks are written where they last. The row
// tops are left alone while the stand-in is bound; what it summed, and whatever the real data source
// announced meanwhile, is summed again when it goes.
#include "ColumnWidthLayout.h"
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "ZoomDivisor.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>
#include <utility>

using TarvoTabulon::ListColumn;

// The stand-in of a resize, kept until the resize ends even once the real data source is bound again:
// an operation that was reading it when it was left may still hold it.
struct ColumnResizeStandIn {
    std::shared_ptr<tbDataSource> source;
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
    const QString& expression = column.WidthExpression;
    if (expression.contains(u'%')) {
        column.WidthExpression = viewWidth > 0 ? formatExpressionNumber(double(width) / viewWidth * 100) + u'%'
                                               : QString::number(width);
    } else if (!expression.contains(u'*')) {
        column.WidthExpression = QString::number(width);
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
void restoreSnapshot(
    tbTabulonInternals& grid, const Columns& columns, const std::vector<ColumnState>& snapshot)
{
    grid.writeColumnsHere([&] {
        for (std::size_t p = 0; p < columns.size() && p < snapshot.size(); ++p) {
            columns[p]->WidthExpression = snapshot[p].expression;
            columns[p]->WidthActual = snapshot[p].widthActual;
        }
    });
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
    for (int row = first, end = std::min(last, standIn->Count() - 1); row <= end; ++row) {
        if (parked->Selected(row))
            standIn->Selected(row, true);
    }
    // Rows past those summed so far would be summed from the stand-in's blank rows.
    grid.columnDrag.rowTopsStaleFrom = grid.RowTops.summedRows();
    grid.columnDrag.DataSourceTempStorageForResizing = parked;
    grid.columnDrag.resizeStandIn = std::make_shared<ColumnResizeStandIn>(ColumnResizeStandIn { standIn });
    // Not registered with the stand-in: it sends the grid nothing.
    grid.iDataSource = std::move(standIn);
    // The stand-in's rows have IDs of their own: no picture of the real rows may show for them.
    grid.InvalidateAllCells();
}

// Binds the parked data source again, unless the host bound another one meanwhile, which stays.
void unbindStandIn(tbTabulonInternals& grid)
{
    std::shared_ptr<tbDataSource> parked = std::move(grid.columnDrag.DataSourceTempStorageForResizing);
    const std::shared_ptr<ColumnResizeStandIn>& record = grid.columnDrag.resizeStandIn;
    if (!record || grid.iDataSource != record->source)
        return;
    grid.iDataSource = std::move(parked);
    // The real data source's announcements were heard meanwhile (boundDataSource): only the row tops
    // they dropped wait for this.
    grid.reset_rowtops(std::exchange(grid.columnDrag.rowTopsStaleFrom, -1));
    // What the real table changed meanwhile, told or not.
    grid.lookAtTable();
    grid.AdjustScrollingLayerSize();
    // The overlaps and spans found meanwhile were the stand-in's.
    grid.FindAllCellOverlaps();
    grid.FindAllSpannedCells();
    grid.InvalidateAllCells();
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
        writeColumnsHere([&] { columns[std::size_t(column)]->WidthExpression = QString::number(width); });
        Calculate_ColumnWidths();
        iRerender();
        columnDrag.ColumnResizeLastAcceptedX = x;
        HostCalls(*this).call([&] { ColumnResize(column); });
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
        HostCalls(*this).call([&] { ColumnResize(column); });
        return;
    }
    const qint64 edge = std::clamp<qint64>(x, lo, hi);

    const qint64 columnWidth = edge - left;
    const qint64 nextWidth = share ? wc + wn - columnWidth : wn;
    writeColumnsHere([&] {
        std::vector<std::pair<int, qint64>> shares;
        for (int k = 0; k < count; ++k) {
            ListColumn& c = *columns[std::size_t(k)];
            if (c.Hidden)
                continue;
            if (c.WidthExpression->isEmpty())
                c.WidthExpression = QStringLiteral("*");
            if (c.WidthExpression->contains(u'*'))
                shares.emplace_back(k, widths[std::size_t(k)]);
        }
        ListColumn& dragged = *columns[std::size_t(column)];
        ListColumn& neighbour = *columns[std::size_t(next)];
        if (dragged.WidthExpression->contains(u'*') || neighbour.WidthExpression->contains(u'*')) {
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
    });

    layoutCache.CachedColumnWidths.clear();
    const std::vector<int> laidOut = Calculate_ColumnWidths();
    const int previousX = columnDrag.ColumnResizeLastAcceptedX;
    columnDrag.ColumnResizeLastAcceptedX = x;
    if (!settings.mAllowsUnderflow && settings.mColumnResizingMode != ColumnResizingModes::None && !share) {
        qint64 total = 0;
        for (int w : laidOut)
            total += w;
        if (viewWidth / zoomOr1(lZoom) > double(total))
            restoreSnapshot(*this, columns, snapshot);
    }
    for (int p = 0; p < count; ++p) {
        if (p == column || p == next || columns[std::size_t(p)]->Hidden)
            continue;
        if (std::abs(snapshot[std::size_t(p)].widthActual - columns[std::size_t(p)]->WidthActual) > 1) {
            restoreSnapshot(*this, columns, snapshot);
            columnDrag.ColumnResizeLastAcceptedX = previousX;
            break;
        }
    }
    Calculate_ColumnWidths();
    iRerender();
    HostCalls(*this).call([&] { ColumnResize(column); });
}

void tbTabulonInternals::ColumnResizingIndex(int column)
{
    if (column < 0) {
        column = -1;
        if (columnDrag.DataSourceTempStorageForResizing)
            unbindStandIn(*this);
        columnDrag.resizeStandIn.reset();
    } else if (!columnDrag.DataSourceTempStorageForResizing && settings.mUseTempDataSourceForColumnResize) {
        bindStandIn(*this);
    }
    columnDrag.mColumnResizingIndex = column;
    columnDrag.ResizeEdgeDragged = false;
}

void tbTabulonInternals::beginWrite()
{
    if (columnDrag.DataSourceTempStorageForResizing)
        unbindStandIn(*this);
}

void tbTabulonInternals::completeColumnResize()
{
    ColumnDragState& d = columnDrag;
    const int r = d.mColumnResizingIndex;
    d.DraggingColumnImages.clear();
    const Columns& columns = requireDataSource().Columns();
    const int n = int(columns.size());
    // The widths as the user sees them at the release.
    const std::vector<ColumnState> seen = takeSnapshot(columns);
    const int next = r >= 0 && r < n ? find_nextVisibleColumn(r) : -1;
    // The columns either side of the edge keep their pixel widths when they were pixel columns; every
    // other column, and a relative one beside the edge, gets its expression back.
    writeColumnsHere([&] {
        for (int i = 0; i < n && i < int(d.DragResizeColumnOrigins.size()); ++i) {
            const QString& origin = d.DragResizeColumnOrigins[i];
            if ((i != r && i != next) || origin.contains(u'*') || origin.contains(u'%'))
                columns[std::size_t(i)]->WidthExpression = origin;
        }
    });
    layoutCache.CachedColumnWidths.clear();
    Calculate_ColumnWidths();
    // The last accepted edge again, written in each column's own kind of expression.
    if (d.ColumnResizeLastAcceptedX >= 0 && r >= 0 && r < n)
        Calculate_ColumnWidthsDrag(r, d.ColumnResizeLastAcceptedX);
    // An edge that moved by more than a pixel keeps the widths of the drag, on the same column objects.
    for (int i = 0; i < n && i < int(seen.size()); ++i) {
        if (std::abs(seen[std::size_t(i)].widthActual - columns[std::size_t(i)]->WidthActual) > 1) {
            restoreSnapshot(*this, columns, seen);
            layoutCache.CachedColumnWidths.clear();
            Calculate_ColumnWidths();
            break;
        }
    }
    d.DragResizeColumnOrigins.clear();
    maps->gridLineRects = {};
    ColumnResizingIndex(-1);
    d.ColumnResizeLastAcceptedX = -1;
    iRedraw();
}

void tbTabulonInternals::endColumnResize()
{
    ColumnDragState& d = columnDrag;
    if (d.mColumnResizingIndex < 0 && !d.DataSourceTempStorageForResizing && d.DragResizeColumnOrigins.isEmpty())
        return;
    // A resize that ends without its release is undone: every column gets the expression it had.
    if (!d.DragResizeColumnOrigins.isEmpty()) {
        const Columns& columns = requireDataSource().Columns();
        writeColumnsHere([&] {
            for (int i = 0; i < int(columns.size()) && i < int(d.DragResizeColumnOrigins.size()); ++i)
                columns[std::size_t(i)]->WidthExpression = d.DragResizeColumnOrigins[i];
        });
        d.DragResizeColumnOrigins.clear();
        d.DraggingColumnImages.clear();
        maps->gridLineRects = {};
    }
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
    writeColumnsHere([&] { col->WidthExpression = QString::number(needed); });
    iRerender();
}
