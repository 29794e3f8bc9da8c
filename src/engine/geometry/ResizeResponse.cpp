// The grid's answer to a resize of the control and to a change of the zoom: what was laid out or cached
// for the old geometry is dropped, the geometry is computed again, and the event goes on to the host.
// The canvas raises Resizing and then Resized for every size change it notices, in one pass.
//
// Reads: LastMousingCell, the editing cell. Writes: CachedColumnWidths, the row-picture caches and
// their eviction lists, gridLineRects, ScrollerBounds, CacheRowCount, DraggingRowsImage, the zoom
// re-render timer.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TimerTVK.h"
#include "editing/CellContainer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

namespace {

// Resizing and Resized alike; only Resizing re-places the live containers and drops the locked-column
// row pictures.
void respondToResize(tbTabulonInternals& grid, bool resizing)
{
    if (resizing)
        grid.AdjustContainers(-1000, -1000, false, false);
    grid.iInvalidateHeader();
    grid.layoutCache.CachedColumnWidths.clear();
    grid.renderCache.RowPictureCache.clear();
    EngineMaps& maps = *grid.maps;
    maps.mRenderedRows = {};
    maps.mRenderedRowsUnfocus = {};
    maps.mRenderedRowsInactive = {};
    if (resizing) {
        maps.mRenderedLockedColumnRows = {};
        maps.mRenderedLockedColumnRowsInactive = {};
        maps.mRenderedLockedColumnRowsUnfocus = {};
        grid.renderCache.CachedLockedColRows.clear();
    }
    grid.renderCache.RowSegCacheList.clear();
    grid.renderCache.sparePictures.clear();
    grid.renderCache.forgetFirstDraws();
    grid.AdjustScrollingLayerSize();
    if (const std::optional<Pair> cell = grid.pointer.LastMousingCell) {
        if (const QPointer<TarvoTabulon::CellContainer> container
            = grid.liveContainerOf(grid.iDataSource->CellContainer(int(cell->Left), int(cell->Right)))) {
            grid.AdjustContainer(-1, -1, container, false, false);
            grid.iInvalidateRow(int(cell->Left));
        }
    }
    grid.Calculate_cacheRowCount();
    grid.layoutCache.ScrollerBounds = grid.Calculate_ScrollerBounds();
    grid.Calculate_ColumnWidths();
    grid.SetHelpTag(QString());
    maps.gridLineRects = {};
}

} // namespace

void tbTabulonInternals::Event_Resizing()
{
    const HostCalls host(*this);
    respondToResize(*this, true);
    if (!host.gridClosed())
        host.call([&] { Resizing(); });
}

void tbTabulonInternals::Event_Resized()
{
    const HostCalls host(*this);
    respondToResize(*this, false);
    if (!host.gridClosed())
        host.call([&] { Resized(); });
}

void tbTabulonInternals::Event_ZoomChanged()
{
    const HostCalls host(*this);
    AdjustContainers(-1000, -1000, false, false);
    if (host.gridClosed())
        return;
    // The columns laid out at once at the new zoom: the layer's width holds the view's and the vertical
    // bar's room divided by the zoom, and the locked columns' zoomed width moves the scroller area, from
    // which the canvas works out the scroll range. Left to the next width request, the scroll flags and
    // the range would answer for the old zoom until then.
    layoutCache.CachedColumnWidths.clear();
    Calculate_ColumnWidths();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    AdjustNSScrollers();
    AdjustScrollingLayerSize();
    if (editingCell())
        Adjust_EditCell();
    iInvalidateHeader();
    InvalidateAllCells();
    Calculate_cacheRowCount();
    rowDrag.DraggingRowsImage.reset();
    host.call([&] { ZoomChanged(); });
    // Armed once: changes that come while it waits do not put the re-render off.
    if (!host.gridClosed())
        timers.zoomRerenderTimer->Mode(1);
}
