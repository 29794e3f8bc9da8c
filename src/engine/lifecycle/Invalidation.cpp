// Redraw requests. No operation that changes a cell, a row, a column or a setting draws: it ends with
// one of these, which drop the cached pictures that the change made stale and mark the part of the view
// that must be painted again; the canvas's next refresh pass paints it. From the lightest:
//   iInvalidateRow, iInvalidateCell(row, column)  queue the row by ID; the drain (DeferredWork.cpp)
//                                                 drops its pictures and marks its band, 1 ms later or
//                                                 at the start of the next scrolling-layer paint
//   iInvalidateCell(key), InvalidateRowImmediatly drop the row's pictures now and mark its band
//   iInvalidateHeader                             drop the header pictures, measure the heading's
//                                                 height again, repaint
//   InvalidateAllCells                            drop every row picture, mark the whole view
//   iRerender                                     both of the last two
//   iRedraw                                       everything, column widths included; repaints now
//   columnsRearranged                             after the columns changed: the covered cells found
//                                                 again, the widths dropped, the heading and every row
//                                                 drawn afresh, as the end of a heading drag leaves them
// A row's band spans the view's width, from 2 pixels above its cell to 4 below it (to the bottom of the
// view when a cell of the row reaches into the rows below); a row is never repainted by marking the
// whole view. While a container fills its cell (PopulatingContainer) pictures are dropped but nothing
// is marked; the row whose RowWillRender runs is not queued.
//
// Reads and writes: InvalidRows and the row-picture caches (EngineMaps), renderCache, headingspace,
// CachedColumnWidths, CHeckBoxImageValid, DraggingColumnImages, the covered cells and CheckBoxHitRects.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Guard.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

void tbTabulonInternals::iInvalidateRow(int row)
{
    if (row == renderCache.inEventRowWillRender)
        return;
    const quint32 id = cacheKeyOfRow(row);
    if (id == 0)
        return;
    // A row without a cached picture is rendered afresh whenever it is painted, but one in view whose
    // pictures were evicted still shows until its band is painted again. The locked-column caches count
    // too: a row's locked part may outlive its evicted scrolling part.
    if (!maps->rowPictureCached(id) && !rowInView(row))
        return;
    maps->InvalidRows.insert(id);
    timers.RowInvalidateTimer->Mode(1);
}

// Only rows with a picture cached or in view need it: a range may hold millions of rows, those a few
// hundred.
void tbTabulonInternals::invalidateRowRange(int low, int high)
{
    absl::flat_hash_set<quint32> cached;
    maps->visitCachedRowIDs([&cached](quint32 id) { cached.insert(id); });
    if (std::size_t(high - low) <= cached.size()) {
        for (int row = low; row <= high; ++row)
            iInvalidateRow(row);
        return;
    }
    for (const quint32 id : cached) {
        const int row = rowOfCacheKey(id);
        if (row >= low && row <= high)
            iInvalidateRow(row);
    }
    const int first = std::max(low, renderCache.firstRowInView);
    const int last = std::min(high, renderCache.lastRowInView);
    for (int row = first; row <= last; ++row)
        iInvalidateRow(row);
}

void tbTabulonInternals::iInvalidateCell(int row, int column)
{
    Q_UNUSED(column);
    iInvalidateRow(row);
}

void tbTabulonInternals::iInvalidateCell(qint64 key)
{
    const int row = qint32(quint32(quint64(key) & 0xFFFFFFFFu));
    const int column = qint32(quint32(quint64(key) >> 32));
    Clear_CachedRow(row);
    if (!editing.PopulatingContainer)
        invalidateRowBand(row, column);
}

void tbTabulonInternals::InvalidateRowImmediatly(int row)
{
    // Called from places that cannot take an exception; a failure is reported, never passed on.
    guarded([&] {
        if (row < 0 || row >= RowCount())
            return;
        Clear_CachedRow(row);
        if (!editing.PopulatingContainer)
            invalidateRowBand(row, 0);
    });
}

void tbTabulonInternals::iInvalidateHeader()
{
    layoutCache.headingspace = -1;
    maps->RenderedHeading.emplace();
    // What the heading shows (its texts, fonts, sort mark, zoom) may wrap it to another height: measured
    // now, so that the height follows what it shows and never how it got there.
    if (isOpen && iDataSource)
        AdjustHeadingHeight();
    Refresh(false);
    AdjustVibrantHeader();
}

void tbTabulonInternals::markHeaderStale()
{
    layoutCache.headingspace = -1;
    layoutCache.headingMeasureDue = true;
    maps->RenderedHeading.emplace();
    Refresh(false);
}

void tbTabulonInternals::InvalidateAllCells()
{
    if (!isOpen)
        return;
    releaseRowPictures();
    maps->gridLineRects = {};
    FindAllSpannedCells();
    if (!editing.PopulatingContainer && renderCache.inEventRowWillRender < 0)
        Invalidate();
}

void tbTabulonInternals::iRerender()
{
    iInvalidateHeader();
    InvalidateAllCells();
}

void tbTabulonInternals::iRedraw()
{
    layoutCache.CachedColumnWidths.clear();
    InvalidateAllCells();
    controlImages.CHeckBoxImageValid = false;
    iInvalidateHeader();
    columnDrag.DraggingColumnImages.clear();
    Refresh(true);
}

void tbTabulonInternals::columnsRearranged()
{
    followColumns();
    // Found here too, for a grid not open yet, which InvalidateAllCells leaves alone.
    FindAllSpannedCells();
    FindAllCellOverlaps();
    maps->CheckBoxHitRects.clear();
    layoutCache.CachedColumnWidths.clear();
    iInvalidateHeader();
    InvalidateAllCells();
    Invalidate();
    Refresh(false);
}

void tbTabulonInternals::invalidateRowBand(int row, int column)
{
    if (!isOpen)
        return;
    // While added rows wait for their completion the row geometry is stale, and the completion repaints
    // the whole view anyway.
    if (timers.AddRowCompleteTimer->Mode() != 0) {
        Invalidate();
        return;
    }
    const DoubleRect cell = Calculate_RectFromCell(row, column, false, true);
    const double top = std::trunc(cell.top() - 2);
    // A cell of the row that is taller than the row, or spans rows, reaches into the rows below.
    const double bottom
        = iDataSource->RowHasCellHeight(row) ? double(lastHeight) : top + std::trunc(cell.height() + 6);
    const double visibleTop = std::max(top, 0.0);
    const double visibleBottom = std::min(bottom, double(lastHeight));
    if (visibleBottom <= visibleTop || lastWidth <= 0)
        return;
    invalidateArea(DoubleRect(0, visibleTop, lastWidth, visibleBottom - visibleTop));
}
