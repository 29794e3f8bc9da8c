// Cell rectangles: where a cell lies, with its column span and its own height, in the three forms the
// engine uses, and the cache of whole-pixel grid rectangles that the grid lines and borders are drawn
// along.
//
// Forms of a cell rectangle:
//   content  layer coordinates: x from the inset over the columns' left edges (ColumnPositions.cpp),
//            y the row's top (RowTops.cpp) under the heading band;
//   scaled   the content form times the applied zoom, the top rounded up, width and height down: the
//            pixels of the layer's image;
//   view     view pixels: x times the zoom, less the horizontal scroll unless the column is locked; y
//            the row's place in its band (RowTopDisplay, LockedRows.cpp).
// The inset is a length of content like any other: zoomed with it. A group row spans the visible width
// whatever the column, so its rectangle follows the horizontal scroll in every form. A column past the
// last gives the free area right of the columns, to the view's right edge wherever it is scrolled.
//
// gridLineRects keeps the whole-pixel scaled rectangle of each cell that was asked for, up to a bound past
// which it starts again, so that scrolling through millions of rows keeps it small. The operations
// that move rows or change widths renew it (reset_rowtops, the span and overlap rebuilds, the width
// calculation, InvalidateAllCells); a change of the heading space, the zoom or the inset is caught by
// the basis stored with it. Group rows and the free area, which follow the scroll, are not kept.
//
// Reads: the column lefts, the row tops and bands, the heading space, the zoom and the scroll position,
// the data source's spans and cell heights. Writes gridLineRects and its basis.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// Every cell of about ten views, small enough to stay in the processor's caches; past it the rectangles
// are measured afresh.
constexpr std::size_t gridLineRectsKept = std::size_t(1) << 12;
} // namespace

tbTabulonInternals::DoubleRect tbTabulonInternals::Calculate_RectFromCell(
    int row, int column, bool scaled, bool view)
{
    // Rows added or removed a moment ago are spanned and laid out first, where they stand.
    layOutPendingRows();
    tbDataSource& ds = *iDataSource;
    const std::vector<qint64>& lefts = columnLefts();
    const int lastColumn = int(lefts.size()) - 2;
    const double inset = iInset();
    const double zoom = zoomOr1(Zoom());
    const bool group = ds.isGroup(row);

    double left = 0;
    double width = 0;
    if (group) {
        left = ScrollPositionX() / zoom + inset;
        width = Width() / zoom - 2 * inset;
    } else if (column <= lastColumn) {
        // The span runs from the column to its last covered column; a span below 1 is the column alone,
        // and a negative column has no left edge but the first column's width.
        const qint64 span = row > RowCount() - 1 ? ds.Column(column)->DefaultColumnSpan
                                                 : qint64(ds.ColumnSpan(row, column));
        const int first = std::max(column, 0);
        const qint64 last = std::min(std::max(qint64(column) + span - 1, qint64(first)), qint64(lastColumn));
        if (column >= 0)
            left = inset + double(lefts[std::size_t(column)]);
        width = double(lefts[std::size_t(last) + 1] - lefts[std::size_t(first)]);
    }
    if (column > lastColumn) {
        // The free area right of the columns reaches the view's right edge wherever it is scrolled.
        left = group ? inset : inset + double(lefts.back());
        width = std::max(0.0, (ScrollPositionX() + Width()) / zoom - left - 2 * inset);
    }
    double height = ds.CellHeight(row, column);

    double top = 0;
    if (view) {
        top = RowTopDisplay(row);
        left *= zoom;
        width *= zoom;
        height *= zoom;
        if (group || column >= iLockedColumnCount())
            left -= ScrollPositionX();
    } else {
        top = double(RowTop(row, true)) + Calculate_HeadingSpace(true) / zoomOr1(lZoom);
    }
    if (!scaled)
        return DoubleRect(left, top, width, height);
    return DoubleRect(
        left * lZoom, std::ceil(top * lZoom), std::floor(width * lZoom), std::floor(height * lZoom));
}

std::optional<tbTabulonInternals::DoubleRect> tbTabulonInternals::Calculate_GridRect(int row, int column)
{
    // Laying pending rows out renews the rectangles they move.
    layOutPendingRows();
    EngineMaps& m = *maps;
    const quint64 key = plainCellKey(row, column);
    if (m.OverlappedCells.contains(key) || m.SpannedCells.contains(key))
        return std::nullopt;
    // Group rows and the free area right of the columns follow the horizontal scroll: measured each time.
    const bool kept = !iDataSource->isGroup(row) && column < iColumnCount();
    if (kept) {
        const EngineMaps::GridRectsBasis basis { Calculate_HeadingSpace(true), lZoom, iInset() };
        if (!(basis == m.gridLineRectsBasis)) {
            m.gridLineRects = {};
            m.gridLineRectsBasis = basis;
        }
        if (const auto found = m.gridLineRects.find(key); found != m.gridLineRects.end())
            return found->second;
        // The rows in view ask again each frame; rows scrolled past would otherwise pile up for good.
        if (m.gridLineRects.size() >= gridLineRectsKept)
            m.gridLineRects = {};
    }
    const DoubleRect rect(Calculate_RectFromCell(row, column, true, false).Operator_Convert());
    if (kept)
        m.gridLineRects.emplace(key, rect);
    return rect;
}

Rect tbTabulonInternals::iRectFromCell(int row, int column, bool view)
{
    mapColumn(column);
    return Calculate_RectFromCell(row, column, false, view).Operator_Convert();
}

tbTabulonInternals::DoubleRect tbTabulonInternals::iViewRectFromCell(int row, int column)
{
    mapColumn(column);
    return Calculate_RectFromCell(row, column, false, true);
}
