// Row heights and row tops: where each row begins in the row flow, which row covers a height, the row
// height settings, and the reset of what is cached about the rows when they change.
//
// The row flow stacks the rows in display order, each as high as RowHeightBase: 0 for a hidden row.
// Layer coordinates are content pixels from the top of the row area; the inset lies above row 0, so
// RowTop(0) is the inset, and the heading is not part of them. A row covers the half-open span
// [RowTop(row), RowTop(row) + its height): a y on the boundary of two rows belongs to the lower one, so
// RowFromY(RowTop(row)) is the row itself for every row that has a height. Above and below the rows the
// flow extrapolates at the default height: the empty rows painted below the data get numbers too.
//
// RowTops (RowTopIndex.h) sums the heights without the inset, lazily, from the first row that
// reset_rowtops dropped; a top is one read and the row at a height one bisection.
//
// Reads and writes: RowTops, RowBGSequence, headingspace, lockedrowspace, footerrowspace, gridLineRects,
// DraggingColumnImages, RowPictureCache; the data source's heights, hidden marks and TotalRowsHeight.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace {
// The default height at which the flow extrapolates; never 0, which a data source may answer.
qint64 extrapolationHeight(tbTabulonInternals& grid)
{
    return std::max<qint64>(1, truncateToInteger(grid.iDefaultRowHeight()));
}

qint64 floorDivide(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Called after a query of the sums: the first time they reach the last row, the data source's total
// becomes theirs (a data source serving its own heights may not keep it) and the layer follows it.
void noteSummedRows(tbTabulonInternals& grid, int summedBefore, int count)
{
    if (summedBefore >= count || grid.RowTops.summedRows() < count)
        return;
    const qint64 total = grid.RowTops.total(count);
    if (total == grid.iDataSource->TotalRowsHeight())
        return;
    grid.iDataSource->TotalRowsHeight(total);
    grid.AdjustScrollingLayerSize();
}
} // namespace

qint64 tbTabulonInternals::rowFlowTop(int row)
{
    // Rows another grid or the host moved since the grid last looked stand elsewhere now.
    lookAtTable();
    const int count = RowCount();
    const int before = RowTops.summedRows();
    const qint64 top = RowTops.top(std::clamp(row, 0, count), count);
    noteSummedRows(*this, before, count);
    return top;
}

qint64 tbTabulonInternals::RowTop(int row, bool inFlow)
{
    if (row < 0)
        return 0;
    const int inset = iInset();
    if (row == 0)
        return inset;
    const int count = RowCount();
    if (count == 0)
        return inset + truncateToInteger(row * iDefaultRowHeight());
    if (row >= count) {
        // The footer rows keep to the bottom of the view, so the empty rows start where the rows above
        // them end.
        const int footers = footerRowsInUse();
        return inset + rowFlowTop(count - footers) + truncateToInteger((row - count) * iDefaultRowHeight());
    }
    if (!inFlow && row == layoutCache.FloatingGroupHeading) {
        const double pinned = (layoutCache.FloatingGroupBottom - RowHeightBase(row, false))
            + (ScrollPositionY() - Calculate_HeadingSpace(true)) / lZoom + inset;
        return truncateToInteger(pinned);
    }
    return inset + rowFlowTop(row);
}

int tbTabulonInternals::RowFromY(qint64 y, bool clampPastEnd)
{
    lookAtTable();
    const int floating = layoutCache.FloatingGroupHeading;
    if (floating >= 0) {
        // The pinned group heading covers the top of the scrolling rows while its group scrolls past.
        const double scroll = ScrollPositionY();
        const double bottom
            = (layoutCache.FloatingGroupBottom + scroll - Calculate_HeadingSpace(true)) / lZoom;
        if (y >= scroll / lZoom && y < bottom)
            return floating;
    }
    const int inset = iInset();
    const int count = RowCount();
    if (count == 0)
        return int(floorDivide(y - inset, extrapolationHeight(*this)));
    if (y < 0)
        return -1;
    const int before = RowTops.summedRows();
    const int row = RowTops.rowAt(y - inset, count);
    noteSummedRows(*this, before, count);
    if (row < 0)
        return 0; // within the top inset
    if (row < count || clampPastEnd)
        return row;
    const qint64 below = y - inset - RowTops.total(count);
    return int(std::min<qint64>(count + below / extrapolationHeight(*this), std::numeric_limits<int>::max()));
}

int tbTabulonInternals::RowHeightBase(int row, bool dragRowsShown)
{
    if (iDataSource->RowHidden(row, dragRowsShown))
        return 0;
    if (!iDataSource->hasRowHeights())
        return int(truncateToInteger(iDefaultRowHeight()));
    return iRowHeight(row);
}

int tbTabulonInternals::iRowHeight(int row)
{
    if (row < 0 || row > RowCount() - 1)
        return iDataSource->DefaultRowHeight();
    try {
        return iDataSource->RowHeight(row);
    } catch (const std::exception&) {
        // A data source serving its own heights failed: the row shows at the default height.
        bool group = false;
        try {
            group = iDataSource->isGroup(row);
        } catch (const std::exception&) {
        }
        return int(truncateToInteger((group ? 1.2 : 1.0) * iDefaultRowHeight()));
    }
}

void tbTabulonInternals::iRowHeight(int row, int height)
{
    beginWrite();
    if (height == iDataSource->RowHeight(row))
        return;
    changeTableHere([&] { iDataSource->RowHeight(row, height); });
    reset_rowtops(row);
    columnDrag.DraggingColumnImages.clear();
    iInvalidateRow(row);
    if (!windowState.mIsLiveResizing)
        completeRowsSoon();
    AdjustScrollingLayerSize();
}

double tbTabulonInternals::iDefaultRowHeight()
{
    return iDataSource->DefaultRowHeight();
}

void tbTabulonInternals::iDefaultRowHeight(double value)
{
    beginWrite();
    if (value == iDataSource->DefaultRowHeight())
        return;
    if (value < 1)
        value = 18;
    iDataSource->DefaultRowHeight(
        int(std::min<qint64>(truncateToInteger(value), std::numeric_limits<int>::max())));
    reset_rowtops(0);
    AdjustScrollingLayerSize();
    renderCache.RowPictureCache.clear();
    if (isOpen) {
        InvalidateAllCells();
        Invalidate();
    }
}

void tbTabulonInternals::reset_rowtops(int first)
{
    first = std::max(first, 0);
    layoutCache.rowsChangedFrom = std::min(layoutCache.rowsChangedFrom, first);
    // The tops stay while a column resize runs on its temporary data source; they are dropped when
    // the real one is bound again.
    if (columnDrag.DataSourceTempStorageForResizing) {
        columnDrag.rowTopsStaleFrom = std::min(columnDrag.rowTopsStaleFrom, first);
        return;
    }
    RowTops.invalidateFrom(first);
    std::vector<bool>& alternation = renderCache.RowBGSequence;
    if (first < int(alternation.size()))
        alternation.resize(std::size_t(first));
    layoutCache.lockedrowspace = -1;
    layoutCache.headingspace = -1;
    layoutCache.footerrowspace = -1;
    // Cells of the rows from first on lie elsewhere now.
    maps->gridLineRects = {};
}

int tbTabulonInternals::RowCount()
{
    return iDataSource->Count();
}

bool tbTabulonInternals::RowHasCellHeight(int row)
{
    return iDataSource->RowHasCellHeight(row);
}

int tbTabulonInternals::find_nextVisibleRow(int row, int direction)
{
    if (direction == 1) {
        const int count = RowCount();
        for (int r = row + 1; r < count; ++r) {
            if (!iDataSource->RowHidden(r, false))
                return r;
        }
        return count;
    }
    if (direction == -1) {
        for (int r = row - 1; r >= 0; --r) {
            if (!iDataSource->RowHidden(r, false))
                return r;
        }
        return -1;
    }
    return 0;
}

int tbTabulonInternals::iRowFromXY(int x, int y, bool view)
{
    Q_UNUSED(x);
    return view ? locateRowAtViewY(y) : RowFromY(y, false);
}
