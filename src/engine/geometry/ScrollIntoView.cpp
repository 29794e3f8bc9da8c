// Visibility of cells and rows, scrolling them into view, the first visible row, and snapping to row
// tops while scrolling.
//
// Units. A target for the canvas's ScrollToRect is in content coordinates (the heading band above row
// 0); the scroll position, the bands' heights when zoomed and the control's size are view pixels. Each
// test below compares in one unit: a content position times lZoom against view pixels, and a shift of
// the target in content pixels. The canvas's visible area is its scroller area, which already starts
// under the heading band and the locked rows (LayerSize.cpp); a cell under the locked band is still
// moved down by one band height more, so that it clears the band with a row's room to spare.
//
// The snap to row tops scrolls through the canvas's ScrollPositionY, so the scroll bars follow it and
// the native view keeps it within the scroll range; the Scrolled event that this raises again is
// passed on but not snapped again.
//
// Reads: the cell rectangles, the row tops and bands, the scroll position and zoom, FloatingGroupHeading
// and FloatingGroupBottom. Writes LockTopsScrollPosition; scrolls the canvas.
#include "Convert.h"
#include "DataSource.h"
#include "System.h"
#include "ZoomDivisor.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace {
// ScrollToRect takes whole content pixels, each truncated.
void scrollTo(tbTabulonInternals& grid, const Rect& r, double duration, bool finish)
{
    grid.ScrollToRect(int(truncateToInteger(r.Left())), int(truncateToInteger(r.Top())),
        int(truncateToInteger(r.Width())), int(truncateToInteger(r.Height())), duration, finish);
}

// Rows in the table that are neither locked nor footer rows.
bool rowScrolls(tbTabulonInternals& grid, int row)
{
    return row >= 0 && row <= grid.iListCount() - 1 && row >= grid.iLockedRowCount()
        && row <= grid.RowCount() - grid.iFooterRowCount() - 1;
}

// A target whose bottom lies under the footer band moves down by the band's height.
void clearFooterRows(tbTabulonInternals& grid, Rect& r)
{
    if (grid.iFooterRowCount() > 0
        && r.Bottom() * zoomOr1(grid.lZoom) > grid.ScrollPositionY() + grid.Height()
                - grid.Calculate_FooterRowSpace(true))
        r.Top(r.Top() + grid.Calculate_FooterRowSpace(false));
}

// A target whose top lies under the pinned group heading moves up by that row's height.
void clearFloatingHeading(tbTabulonInternals& grid, Rect& r)
{
    const int floating = grid.layoutCache.FloatingGroupHeading;
    if (floating >= 0
        && r.Top() * zoomOr1(grid.lZoom) < grid.ScrollPositionY() + grid.layoutCache.FloatingGroupBottom)
        r.Top(r.Top() - grid.iDataSource->RowHeight(floating));
}

// Whether the view rectangle lies wholly inside the control.
bool whollyInView(tbTabulonInternals& grid, const Rect& r, bool horizontally)
{
    if (r.Top() < 0 || r.Top() > grid.Height() - r.Height())
        return false;
    return !horizontally || (r.Left() >= 0 && r.Left() <= grid.Width() - r.Width());
}

// Moves the scroll position to a row top (Event_Scrolled).
void snapToRowTops(tbTabulonInternals& grid)
{
    int& held = grid.layoutCache.LockTopsScrollPosition;
    // Only the user's own scrolling moves the held position; any other change returns to it.
    if (System::MouseDown() || grid.Scrolling)
        held = int(truncateToInteger(grid.ScrollPositionY()));
    const double zoom = zoomOr1(grid.lZoom);
    const double limit = std::max(0.0, grid.mbounds.height() - grid.mScrollerBounds.Height());
    tbDataSource& ds = *grid.iDataSource;
    double target = 0;
    if (!ds.hasRowHeights() && !ds.hasHiddenRows()) {
        // Uniform rows: forward to the next row top.
        const double step = grid.iDefaultRowHeight() * zoom;
        if (!(step > 0))
            return;
        target = std::ceil(grid.ScrollPositionY() / step) * step;
    } else {
        held = int(truncateToInteger(std::min<double>(limit, held)));
        // A top row scrolled out by less than 0.3 of a row comes back; further, the next row takes over.
        const qint64 probe = truncateToInteger(held / zoom + 0.7 * grid.iDefaultRowHeight());
        const int row = std::max(0, grid.RowFromY(probe, false));
        target = double(grid.RowTop(row, true)) * zoom;
    }
    target = std::clamp(target, 0.0, limit);
    // A scroll that already stands on a row top is shown by the canvas's own frame of the scroll, which
    // may move the window's pixels; only a snap that moves the view again repaints the whole view.
    if (target == grid.ScrollPositionY())
        return;
    {
        const QScopedValueRollback<bool> snapping(grid.layoutCache.snappingToRowTops, true);
        grid.ScrollPositionY(target);
    }
    grid.Invalidate();
}
} // namespace

void tbTabulonInternals::ScrollCellIntoView(int row, SourceColumn column, double duration)
{
    // Locked and footer rows never scroll. A negative column is not refused.
    if (!rowScrolls(*this, row) || column.value > iColumnCount() - 1)
        return;
    Rect r = Calculate_RectFromCell(row, column.value, false, false).Operator_Convert();
    const double zoom = zoomOr1(lZoom);
    if (iLockedRowCount() > 0 && r.Top() * zoom < ScrollPositionY() + Calculate_LockedRowSpace(true))
        r.Top(r.Top() - Calculate_LockedRowSpace(false));
    // Each step sees the target as the one before left it.
    clearFooterRows(*this, r);
    clearFloatingHeading(*this, r);
    // A pixel of room above and below the cell; a running animation goes on toward the new target.
    scrollTo(*this, Rect(r.Left(), r.Top() - 1, r.Width(), r.Height() + 2), duration, false);
}

void tbTabulonInternals::iScrollCellIntoView(int row, int column, double duration)
{
    ScrollCellIntoView(row, sourceColumn(PublicColumn(column)), duration);
}

void tbTabulonInternals::iScrollRowIntoView(int row)
{
    if (!rowScrolls(*this, row))
        return;
    Rect r = Calculate_RectFromCell(row, 0, false, false).Operator_Convert();
    // A target one pixel wide at the horizontal scroll position keeps the columns where they are.
    r.Left(ScrollPositionX() / zoomOr1(lZoom));
    r.Width(1);
    clearFloatingHeading(*this, r);
    clearFooterRows(*this, r);
    scrollTo(*this, r, -1, false);
}

int tbTabulonInternals::iScrollPosition()
{
    return RowFromY(truncateToInteger(ScrollPositionY() / zoomOr1(lZoom)), false);
}

void tbTabulonInternals::iScrollPosition(int row)
{
    if (row < 0 || row > iListCount() - 1)
        return;
    Rect r = Calculate_RectFromCell(row, 0, false, false).Operator_Convert();
    // Taller than the visible area, so the canvas brings the target's top to the area's top.
    r.Height(Height() / zoomOr1(Zoom()));
    r.Left(ScrollPositionX() / zoomOr1(lZoom));
    scrollTo(*this, Rect(r.Left() - 1, r.Top() - 1, r.Width() + 2, r.Height() + 2), -1, true);
}

void tbTabulonInternals::Event_Scrolled(int deltaX, int deltaY)
{
    SetHelpTag(QString());
    // The rows meet a second segment from the first sideways step on, and no more back at the left edge.
    if (deltaX != 0 && (ScrollPositionX() > 0) != renderCache.countedSideways)
        Calculate_cacheRowCount();
    const HostCalls host(*this);
    host.call([&] { Scrolled(deltaX, deltaY); });
    if (host.gridClosed())
        return;
    if (settings.iSnapToRowTops && !layoutCache.snappingToRowTops)
        snapToRowTops(*this);
    AdjustContainers(-1000, -1000, false, false);
    if (editingCell())
        Adjust_EditCell();
}

bool tbTabulonInternals::iCellIsVisible(int row, int column)
{
    mapColumn(column);
    return whollyInView(*this, Calculate_RectFromCell(row, column, false, true).Operator_Convert(), true);
}

bool tbTabulonInternals::iRowIsVisible(int row)
{
    return whollyInView(*this, Calculate_RectFromCell(row, 0, false, true).Operator_Convert(), false);
}
