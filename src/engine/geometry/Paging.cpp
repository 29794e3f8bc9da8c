// Paging, wheel and edge scrolling of the grid: the engine's answers to the canvas's page, wheel and
// edge-scroll events. Each page and wheel handler asks the host first; True from the host stops both the
// engine and the canvas.
//
// Pages. The canvas hands in its target (content coordinates, one page on) and scrolls to it unless the
// answer is True; the engine moves only the target's top, to the top of a row, or its left, to a
// column's left edge. Down: the row at the page's bottom edge becomes the top row. Up: the earliest row
// from which a page still reaches the bottom of the row above the old top. Right: the column at the page's
// right edge becomes the first column. Left: the earliest column from which a page still reaches the
// right edge of the column before the old first one. Where no row or column qualifies the canvas's own
// target stands.
//
// Wheel. With row-top snapping, vertical wheel motion moves by whole rows (uniform rows) or advances the
// held snap position (rows of differing heights, ScrollIntoView.cpp), and the engine scrolls itself.
//
// Reads: the row tops, the column lefts, the scroll position and zoom, ScrollerBounds, mScrollerBounds,
// DuringScroll, the drag state. Writes LockTopsScrollPosition, DraggingRowsImage; scrolls the canvas.
#include "Convert.h"
#include "DataSource.h"
#include "HorizontalBarRoom.h"
#include "ZoomDivisor.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// The horizontal scroll bar's room in content pixels, 0 while it takes none.
int horizontalBarRoomInContent(tbTabulonInternals& grid, double zoom)
{
    return int(truncateToInteger(horizontalBarRoom(grid) / zoom));
}

// A column's left edge (without the inset) and width in content pixels; 0 for a column that is not there.
qint64 columnLeft(tbTabulonInternals& grid, int column)
{
    const std::vector<qint64>& lefts = grid.columnLefts();
    return column >= 0 && column + 1 < int(lefts.size()) ? lefts[std::size_t(column)] : 0;
}
qint64 columnRight(tbTabulonInternals& grid, int column)
{
    const std::vector<qint64>& lefts = grid.columnLefts();
    return column >= 0 && column + 1 < int(lefts.size()) ? lefts[std::size_t(column) + 1] : 0;
}

// The scrolling column at the left edge of the scroller area, offset by dx content pixels.
int columnAtScrolledLeft(tbTabulonInternals& grid, double zoom, int dx)
{
    const double x = grid.ScrollPositionX() / zoom + dx + grid.layoutCache.ScrollerBounds.Left() / zoom;
    return grid.Calculate_ColumnFromXY(int(truncateToInteger(x)), 0, false, false);
}
} // namespace

bool tbTabulonInternals::Event_PageDown(Rect& target)
{
    // Closed, or given another table, by the handler: no page to turn to.
    if (const HostCalls host(*this); host.call([&] { return PageDownEvent(target); }) || host.ended())
        return true;
    const double zoom = zoomOr1(Zoom());
    const double bottom = layoutCache.ScrollerBounds.Height() / zoom + ScrollPositionY() / zoom
        - horizontalBarRoomInContent(*this, zoom);
    const int row = RowFromY(truncateToInteger(bottom), false);
    if (row > 0)
        target.Top(double(RowTop(row, true) + Calculate_HeadingSpace(false)));
    return false;
}

bool tbTabulonInternals::Event_PageUp(Rect& target)
{
    // Closed, or given another table, by the handler: no page to turn to.
    if (const HostCalls host(*this); host.call([&] { return PageUpEvent(target); }) || host.ended())
        return true;
    const double zoom = zoomOr1(Zoom());
    const int b = RowFromY(truncateToInteger(ScrollPositionY() / zoom - 1), false);
    const qint64 bottom = RowTop(b - 1, true) + RowHeightBase(b - 1, false);
    const double page = mScrollerBounds.Height() / zoom - horizontalBarRoomInContent(*this, zoom);
    int i = b - 2;
    while (i >= 0 && page + double(RowTop(i - 1, true)) > double(bottom))
        --i;
    if (i >= 1)
        target.Top(double(RowTop(i, true) + Calculate_HeadingSpace(false)));
    return false;
}

bool tbTabulonInternals::Event_PageRight(Rect& target)
{
    // Closed, or given another table, by the handler: no page to turn to.
    if (const HostCalls host(*this); host.call([&] { return PageRightEvent(target); }) || host.ended())
        return true;
    if (!settings.iPageScrollToColumnBounds)
        return false;
    const double zoom = zoomOr1(Zoom());
    const int first = columnAtScrolledLeft(*this, zoom, 1);
    const int landing = Calculate_ColumnFromXY(int(truncateToInteger(target.Left())),
        int(truncateToInteger(target.Top())), false, false);
    if (landing != first)
        target.Left(double(iInset() + columnLeft(*this, landing)));
    return false;
}

bool tbTabulonInternals::Event_PageLeft(Rect& target)
{
    // Closed, or given another table, by the handler: no page to turn to.
    if (const HostCalls host(*this); host.call([&] { return PageLeftEvent(target); }) || host.ended())
        return true;
    if (!settings.iPageScrollToColumnBounds)
        return false;
    const double zoom = zoomOr1(Zoom());
    const int first = columnAtScrolledLeft(*this, zoom, 1);
    const int before = columnAtScrolledLeft(*this, zoom, -1);
    const int landing = Calculate_ColumnFromXY(int(truncateToInteger(target.Left())),
        int(truncateToInteger(target.Top())), false, false);
    if (landing == first || landing == before)
        return false;
    const qint64 right = columnRight(*this, before);
    const double page = layoutCache.ScrollerBounds.Width() / zoom;
    int i = before;
    while (i >= 0 && page + double(columnLeft(*this, i - 1)) > double(right))
        --i;
    // Every column up to the one before fits: the page starts at the layer's left edge.
    target.Left(i >= 0 ? double(iInset() + columnLeft(*this, i)) : 0.0);
    return false;
}

bool tbTabulonInternals::Event_MouseWheelOverlayLayer(int x, int y, int deltaX, int deltaY)
{
    Q_UNUSED(deltaX);
    Q_UNUSED(deltaY);
    // The first wheel event of a burst makes the container under the pointer live; the second lets it go.
    if (wheelState.DuringScroll == 1)
        AdjustContainers(x, y, false, false);
    else if (wheelState.DuringScroll == 2)
        AdjustContainers(-1000, -1000, false, false);
    return false;
}

bool tbTabulonInternals::Event_MouseWheelScrollingLayer(double x, double y, double& deltaX, double& deltaY)
{
    if (const HostCalls host(*this); host.call([&] {
            return MouseWheel(int(truncateToInteger(x)), int(truncateToInteger(y)), deltaX, deltaY);
        })
        || host.ended())
        return true;
    if (!settings.iSnapToRowTops)
        return false;
    // A mainly horizontal motion is the canvas's.
    if (std::abs(deltaY) > std::abs(deltaX)) {
        deltaX = 0;
    } else {
        deltaY = 0;
        return false;
    }
    const double zoom = zoomOr1(lZoom);
    tbDataSource& ds = *iDataSource;
    if (!ds.hasRowHeights() && !ds.hasHiddenRows()) {
        // Each 20 units a row, at least one, at most 10 down.
        deltaY = std::min(10.0, deltaY / 20);
        const double rows = deltaY > 0 ? std::ceil(deltaY) : std::floor(deltaY);
        const double rowHeight = iDefaultRowHeight() * zoom;
        const double step = double(truncateToInteger(rowHeight * rows));
        ScrollPositionY(std::round(ScrollPositionY() / rowHeight) * rowHeight + step);
        return true;
    }
    const double limit = mbounds.height() - mScrollerBounds.Height();
    const double held = std::min(limit, std::max(0.0, layoutCache.LockTopsScrollPosition + deltaY));
    layoutCache.LockTopsScrollPosition = int(truncateToInteger(held));
    const int row
        = std::max(0, RowFromY(truncateToInteger(layoutCache.LockTopsScrollPosition / zoom), false));
    // The scroll's own snap (Event_Scrolled) settles on a row top from the held position.
    ScrollPositionY(double(RowTop(row, true)) * zoom);
    return true;
}

bool tbTabulonInternals::Event_EdgeScroll(double x, double y)
{
    // Rows or cells this grid drags out may always scroll it.
    if (rowDrag.CurrentDragItem)
        return false;
    if (!pointer.ShouldAutoscroll)
        return true;
    const Rect& area = mScrollerBounds;
    // A column drag never scrolls vertically.
    if (columnDrag.ColumnDraggingIndex >= 0 && (y > area.Bottom() || y < area.Top()))
        return true;
    if (x < area.Left() || x > area.Right())
        rowDrag.DraggingRowsImage = nullptr;
    return false;
}
