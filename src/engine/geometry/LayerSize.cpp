// The scrolling layer's height and the scroll bars' area. The layer holds the heading band, the rows and
// the inset above and below them; it is never shorter than the view below the heading, so that the rows
// start at the top and the empty rows under them fill the view. Its width is the column layout's
// (ColumnWidths.cpp). The scroll bars work below the heading band and the locked rows and right of the
// locked columns.
//
// Lengths: the layer in content pixels, the scroller area in view pixels; a view length becomes a
// content length divided by the applied zoom.
//
// Reads: the data source's total row height, the heading space, the inset, the dragged rows' gap, the
// canvas's view size, zoom and scrollers. Writes the canvas's layer height, mLastWidth,
// layerHeightPending, layerWidthPending and, on a new layer width, every cached row picture.
#include "Convert.h"
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <limits>
#include <utility>

void tbTabulonInternals::AdjustScrollingLayerSize()
{
    if (!isOpen || !iDataSource)
        return;
    const double zoom = lZoom > 0 ? lZoom : 1;
    qint64 rows = iDataSource->TotalRowsHeight();
    // The gap dragged rows open, as tall as the rows whatever part of them their picture shows.
    if (rowDrag.DraggingRowsImage)
        rows += rowDrag.DraggingRowsImageSpace;
    const int heading = Calculate_HeadingSpace(false);
    const int scroller = HorizontalScrollerIsVisible() ? ScrollbarSpace() : 0;
    const double content = double(rows + heading + 2 * qint64(iInset()));
    const double belowHeading = (lastHeight - scroller) / zoom - heading;
    const qint64 height = truncateToInteger(std::max(content, belowHeading));
    // The canvas takes no height below 1, and none while it applies another size (a heading measured
    // again as the layer changed width): that height follows once the assignment is over.
    if (height == 0 || height == ScrollingLayerHeight())
        return;
    if (geometryState.inResize) {
        layoutCache.layerHeightPending = true;
        return;
    }
    ScrollingLayerHeight(int(std::min<qint64>(height, std::numeric_limits<int>::max())));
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
    AdjustScrollerBounds(bounds);
}

void tbTabulonInternals::Event_ScrollabilityChanged(bool vertical, bool horizontal)
{
    iRedraw();
    ScrollabilityChanged(vertical, horizontal);
}

void tbTabulonInternals::Event_ScrollingLayerSizeChanged()
{
    // Raised from inside a size assignment (a scroller was switched), the canvas would drop the width
    // the layout below gives the layer; it raises the event again once the assignment is over.
    if (geometryState.inResize) {
        ScrollingLayerSizeChanged();
        return;
    }
    // The width calculation below may assign the layer a new width, which runs this handler again before
    // mLastWidth is stored: that inner run lays the grid out for the newer width.
    const int width = ScrollingLayerWidth();
    if (width != layoutCache.mLastWidth) {
        iInvalidateHeader();
        // Every row picture of the six caches goes with their eviction lists (none is made before
        // opening).
        InvalidateAllCells();
        Calculate_cacheRowCount();
        renderCache.RowPictureCache.clear();
        rowDrag.DraggingRowsImage.reset();
        Calculate_ColumnWidths();
    }
    layoutCache.mLastWidth = ScrollingLayerWidth();
    if (std::exchange(layoutCache.layerHeightPending, false))
        AdjustScrollingLayerSize();
    ScrollingLayerSizeChanged();
    // The width and scroller area the columns took while the assignment went on, the range worked out
    // from them again (this handler runs once more inside).
    if (std::exchange(layoutCache.layerWidthPending, false) && layoutCache.layoutLayerWidth >= 1)
        ScrollingLayerSize(Size(layoutCache.layoutLayerWidth, ScrollingLayerHeight()));
}
