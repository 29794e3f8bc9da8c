// The scrolling layer's height and the scroll bars' area. The layer holds the heading band, the rows and
// the inset above and below them; it is never shorter than the view below the heading, so that the rows
// start at the top and the empty rows under them fill the view. Its width is the column layout's
// (ColumnWidths.cpp). The scroll bars work below the heading band and the locked rows and right of the
// locked columns.
//
// Lengths: the layer in content pixels, the scroller area in view pixels; a view length becomes a
// content length divided by the applied zoom.
//
// The canvas's size and scrollability events are handled in passes (settleLayout): an event that the
// handling's own assignments raise waits for the next pass instead of running its handler inside the
// running one, and the passes end once nothing changed.
//
// Reads: the data source's total row height, the heading space, the inset, the dragged rows' gap, the
// canvas's view size, zoom and scrollers. Writes the canvas's layer height, mLastWidth,
// layerWidthPending, the events waiting for a pass and, on a new layer width, every cached row picture.
#include "Convert.h"
#include "DataSource.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

void tbTabulonInternals::AdjustScrollingLayerSize()
{
    if (!isOpen || !iDataSource)
        return;
    const qint64 height = wantedLayerHeight(Calculate_HeadingSpace(false));
    // The canvas takes no height below 1, and none while it applies another size (a heading measured
    // again as the layer changed width): the size event that ends the assignment adjusts it again.
    if (height == 0 || height == ScrollingLayerHeight() || geometryState.inResize)
        return;
    ScrollingLayerHeight(int(std::min<qint64>(height, std::numeric_limits<int>::max())));
}

void tbTabulonInternals::geometryAsItIs()
{
    if (!isOpen || !iDataSource || geometryState.inResize || layoutCache.sizingAsItIs)
        return;
    const QScopedValueRollback<bool> sizing(layoutCache.sizingAsItIs, true);
    lookAtTable();
    if (timers.AddRowCompleteTimer->Mode() > 0 || timers.AddColumnCompleteTimer->Mode() > 0)
        AdjustScrollingLayerSize();
}

qint64 tbTabulonInternals::wantedLayerHeight(int headingSpace)
{
    const double zoom = lZoom > 0 ? lZoom : 1;
    qint64 rows = iDataSource->TotalRowsHeight();
    // The gap dragged rows open, as tall as the rows whatever part of them their picture shows.
    if (rowDrag.DraggingRowsImage)
        rows += rowDrag.DraggingRowsImageSpace;
    const int scroller = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    const double content = double(rows + headingSpace + 2 * qint64(iInset()));
    const double belowHeading = (lastHeight - scroller) / zoom - headingSpace;
    return truncateToInteger(std::max(content, belowHeading));
}

Rect tbTabulonInternals::Calculate_ScrollerBounds()
{
    const int heading = Calculate_HeadingSpace(true);
    const double height = lastHeight - heading;
    if (lockedColumnsInUse() < 1)
        return Rect(0, heading, lastWidth, height);
    // One pixel wider than the room right of the locked columns, over their separator.
    const int locked = calculate_lockedColumnsWidth();
    return Rect(locked, heading, lastWidth - locked + 1, height);
}

void tbTabulonInternals::Event_AdjustScrollerBounds(Rect& bounds)
{
    const Rect& area = layoutCache.ScrollerBounds;
    bounds.Left(area.Left());
    // From a pixel above the heading band's bottom, or from where the scrolling rows begin, down to the
    // control's bottom.
    bounds.Top(Calculate_HeadingSpace(true) - 1 + Calculate_LockedRowSpace(true));
    bounds.Width(area.Width() - (HasBorder() ? 1 : 0));
    bounds.Height(Height() - bounds.Top());
    HostCalls(*this).call([&] { AdjustScrollerBounds(bounds); });
}

void tbTabulonInternals::Event_ScrollabilityChanged(bool vertical, bool horizontal)
{
    layoutCache.scrollabilityChanges.emplace_back(vertical, horizontal);
    settleLayout();
}

void tbTabulonInternals::Event_ScrollingLayerSizeChanged()
{
    // Raised from inside a size assignment (a scroller was switched), the canvas would drop the width
    // the layout below gives the layer; it raises the event again once the assignment is over.
    if (geometryState.inResize) {
        HostCalls(*this).call([&] { ScrollingLayerSizeChanged(); });
        return;
    }
    layoutCache.layerSizeChanged = true;
    settleLayout();
}

namespace {
// Passes of one settling. The vertical bar's room, kept while dropping it would bring the bar back
// (ColumnWidths.cpp), settles a grid in a few; the bound keeps inputs that move with every pass (a host
// answering each event with a change) from holding the event loop.
constexpr int kMostLayoutPasses = 16;

// The layout for the layer's new width, the height for the bars the size left, the width worked out
// inside the assignments that came before, and the host's event.
void followLayerSize(tbTabulonInternals& grid)
{
    enginestate::LayoutCache& cache = grid.layoutCache;
    const int width = grid.ScrollingLayerWidth();
    if (width != cache.mLastWidth) {
        grid.iInvalidateHeader();
        // Every row picture of the six caches goes with their eviction lists (none is made before
        // opening).
        grid.InvalidateAllCells();
        grid.Calculate_cacheRowCount();
        grid.renderCache.RowPictureCache.clear();
        grid.rowDrag.DraggingRowsImage.reset();
        // Stored first: a width the layout gives the layer is laid out for by the next pass.
        cache.mLastWidth = width;
        grid.Calculate_ColumnWidths();
    } else {
        // Rows of another height may give the vertical bar's room back, or take it, in a layer as wide
        // (ColumnWidths.cpp).
        grid.Calculate_ColumnWidths();
    }
    // Also for a height alone: the native horizontal bar, which the view's height for the rows leaves
    // out, comes and goes as the layer's size is applied.
    grid.AdjustScrollingLayerSize();
    const HostCalls host(grid);
    host.call([&] { grid.ScrollingLayerSizeChanged(); });
    if (host.gridClosed())
        return;
    // The width and scroller area the columns took while an assignment went on, the range worked out
    // from them again.
    if (std::exchange(cache.layerWidthPending, false) && cache.layoutLayerWidth >= 1)
        grid.ScrollingLayerSize(Size(cache.layoutLayerWidth, grid.ScrollingLayerHeight()));
}
} // namespace

void tbTabulonInternals::settleLayout()
{
    enginestate::LayoutCache& cache = layoutCache;
    // Raised by an assignment of a pass below: taken up by the next pass.
    if (cache.settlingLayout)
        return;
    const QScopedValueRollback<bool> settling(cache.settlingLayout, true);
    // The host's events of the passes may close the grid, which ends the settling.
    const HostCalls host(*this);
    for (int pass = 0; pass < kMostLayoutPasses && !host.gridClosed(); ++pass) {
        if (!cache.scrollabilityChanges.empty()) {
            const std::vector<std::pair<bool, bool>> changes = std::exchange(cache.scrollabilityChanges, {});
            iRedraw();
            for (const std::pair<bool, bool>& change : changes) {
                if (!host.gridClosed())
                    host.call([&] { ScrollabilityChanged(change.first, change.second); });
            }
        } else if (std::exchange(cache.layerSizeChanged, false)) {
            followLayerSize(*this);
        } else {
            return;
        }
    }
}
