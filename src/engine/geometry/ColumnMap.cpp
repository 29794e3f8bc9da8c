// Public and data-source column numbers, the column count, the inset and the locked columns.
//
// A data-source column is a position in the data source's column list, left to right as shown; the
// engine works with these. A public column is what callers give and get: the same position, or, while
// iAccessColumnsByInsertionOrder is on, the column's Index (its place in the order the columns were
// inserted, which dragging headers does not change). The data source's ColumnMap holds, for each
// Index, the position of its column, so both conversions are one read and each undoes the other.
//
// The inset is a margin of content pixels around the rows and columns inside the scrolling layer: row 0
// starts at the inset and the first column's left edge lies at it. The locked columns are the first
// iLockedColumnCount positions, which stay at the left while the others scroll.
//
// Reads and writes: miInset, mLockedColumnCount, the data source's columns; empties CachedColumnWidths,
// lockedrowspace and, when the locked columns change, every row picture.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <algorithm>

void tbTabulonInternals::mapColumn(int& column)
{
    if (column < 0)
        return;
    const std::vector<int>& byIndex = requireDataSource().ColumnMap();
    if (column >= int(byIndex.size()) || !settings.iAccessColumnsByInsertionOrder)
        return;
    column = byIndex[std::size_t(column)];
}

void tbTabulonInternals::mapColumnGet(int& column)
{
    if (column < 0)
        return;
    tbDataSource& source = requireDataSource();
    if (column >= int(source.Columns().size()) || !settings.iAccessColumnsByInsertionOrder)
        return;
    column = int(source.Column(column)->Index);
}

int tbTabulonInternals::iColumnCount()
{
    return iDataSource ? iDataSource->ColumnCount() : 0;
}

void tbTabulonInternals::iColumnCount(int count)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    const std::shared_ptr<ListColumn> columnTemplate = iColumnDefaults();
    // A data source that does not grow when asked (one serving its own columns) ends the appending.
    for (int columns = source.ColumnCount(); columns < count;) {
        source.AddColumn(columnTemplate->Clone(), -1);
        const int grown = source.ColumnCount();
        if (grown <= columns)
            break;
        columns = grown;
    }
    source.ColumnCount(count);
    layoutCache.CachedColumnWidths.clear();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    iInvalidateHeader();
    Refresh(false);
}

std::shared_ptr<TarvoTabulon::ListColumn> tbTabulonInternals::CloneColumn(
    const std::shared_ptr<ListColumn>& column)
{
    if (!column)
        throw NilObjectException(QStringLiteral("CloneColumn needs a column"));
    return column->Clone();
}

void tbTabulonInternals::iInset(int value)
{
    settings.miInset = value;
    layoutCache.CachedColumnWidths.clear();
    // The row tops are kept without the inset, so they stay; the locked band holds it.
    layoutCache.lockedrowspace = -1;
    HandleTimer_AddRowComplete(timers.AddRowCompleteTimer.get());
    iRedraw();
}

int tbTabulonInternals::lockedColumnsInUse()
{
    return std::clamp(settings.mLockedColumnCount, 0, iColumnCount());
}

void tbTabulonInternals::iLockedColumnCount(int count)
{
    if (count == settings.mLockedColumnCount)
        return;
    layoutCache.CachedColumnWidths.clear();
    PostResizeTimer->Mode(1);
    // Laid out before the count changes; the post-resize pass and the layer size below see the new one.
    AdjustBounds(nullptr);
    settings.mLockedColumnCount = count;
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    ScrollingLayerSize(ScrollingLayerSize());
    maps->mRenderedLockedColumnRows = {};
    maps->mRenderedLockedColumnRowsUnfocus = {};
    maps->mRenderedLockedColumnRowsInactive = {};
    // The scrolling segments were cut for the old count too: fewer locked columns would leave the freed
    // ones blank in every cached row, more would show them twice.
    InvalidateAllCells();
}
