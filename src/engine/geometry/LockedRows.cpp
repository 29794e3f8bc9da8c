// Locked and footer rows: the bands of rows fixed at the two ends of the grid's body, their heights,
// and where every row shows in the view.
//
// Bands, with L locked rows, F footer rows and Count rows:
//   locked     rows 0 ... L - 1, fixed under the heading band; the band spans the view from the heading
//              space down by Calculate_LockedRowSpace(True), the inset above row 0 included.
//   footer     rows Count - F ... Count - 1 that are not locked, stacked up from the bottom edge less the
//              inset and the room of a horizontal scroller, which it takes only while there is anything
//              to scroll sideways (as the vertical range allows for it).
//   scrolling  every other row, and the empty rows after the last, which scroll with them.
// The footer band stays in place only where it fits beside the locked band with room for a row of the
// others between them (the default height, at the zoom; no room while every row is locked or a footer
// row): in a view too short for that (a small window, a high zoom) the footer rows scroll with the other
// rows, after them, so that no band covers another and every row can be brought into view and read.
// A view position comes from a layer position by one rule in every band: times the zoom, plus the
// band's offset, truncated toward zero. The inset is a length in content pixels like any other, so it
// is zoomed too. locateRowAtViewY inverts the placement exactly, so that painting (RowTopDisplay) and
// hit testing decide every pixel alike.
// measureFixedBands says where each band shows, for the hit test and the painter alike.
//
// L and F are the counts in use: the stored counts cut to the rows there are (lockedRowsInUse,
// footerRowsInUse, which is 0 while the footer band does not fit). A count stored ahead of its rows takes
// effect as they arrive and never measures, places or paints rows that do not exist.
//
// Reads and writes: lockedrowspace, footerrowspace; the data source's LockedRowCount and FooterRowCount;
// drops the scrolling rows' pictures when a count changes.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "HorizontalBarRoom.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Where the bands put layer positions in the view.
struct BandPlacement {
    explicit BandPlacement(tbTabulonInternals& grid)
        : zoom(grid.Zoom())
        , heading(grid.Calculate_HeadingSpace(true))
        , scroll(grid.ScrollPositionY())
    {
    }
    // Layer y (inset included) -> view y.
    qint64 locked(qint64 y) const { return truncateToInteger(double(y) * zoom + heading); }
    qint64 scrolling(qint64 y) const { return truncateToInteger(double(y) * zoom + heading - scroll); }

    double zoom;
    int heading;
    double scroll;
};

// The footer band: flow y (inset not included) -> view y, from the end of the flow up.
struct FooterPlacement {
    FooterPlacement(tbTabulonInternals& grid, double zoom)
        : zoom(zoom)
        , flowEnd(grid.rowFlowTop(grid.RowCount()))
        , bottom(grid.Height() - truncateToInteger(grid.iInset() * zoom) - horizontalBarRoom(grid))
    {
    }
    qint64 operator()(qint64 y) const { return bottom - truncateToInteger(double(flowEnd - y) * zoom); }

    double zoom;
    qint64 flowEnd;
    qint64 bottom;
};

// The footer rows the stored count gives within the rows there are, whether their band fits or not.
int footerRowsStored(tbTabulonInternals& grid)
{
    return std::clamp(grid.iDataSource->FooterRowCount.get(), 0, grid.RowCount() - grid.lockedRowsInUse());
}

// Whether the band of the footer rows fits below the locked band with a row's room between them (none
// when no row scrolls): the same measures FooterPlacement places the band by.
bool footerBandFits(tbTabulonInternals& grid, int footers)
{
    const int count = grid.RowCount();
    int& space = grid.layoutCache.footerrowspace;
    if (space == -1)
        space = int(grid.rowFlowTop(count) - grid.rowFlowTop(count - footers));
    const double zoom = grid.Zoom();
    const qint64 bottom = grid.Height() - truncateToInteger(grid.iInset() * zoom) - horizontalBarRoom(grid);
    const qint64 top = bottom - truncateToInteger(double(space) * zoom);
    const qint64 lockedBottom = grid.Calculate_HeadingSpace(true) + grid.Calculate_LockedRowSpace(true);
    const bool rowsScroll = count - grid.lockedRowsInUse() - footers > 0;
    const qint64 room = rowsScroll ? truncateToInteger(grid.iDefaultRowHeight() * zoom) : 0;
    return top >= lockedBottom + room;
}

// The last layer y that place puts at or above the view y, for a placement that grows with the layer
// y. guess inverts the placement; the steps after it settle the rounding against the placement itself.
template <typename Place> qint64 lastLayerYAtOrAbove(int viewY, double guess, const Place& place)
{
    qint64 y = truncateToInteger(std::floor(guess));
    while (place(y) > viewY)
        --y;
    while (place(y + 1) <= viewY)
        ++y;
    return y;
}
} // namespace

int tbTabulonInternals::Calculate_LockedRowSpace(bool zoomed)
{
    const int locked = lockedRowsInUse();
    if (locked < 1)
        return 0;
    int& space = layoutCache.lockedrowspace;
    if (space == -1)
        space = int(RowTop(locked, true));
    return zoomed ? int(truncateToInteger(space * Zoom())) : space;
}

int tbTabulonInternals::Calculate_FooterRowSpace(bool zoomed)
{
    // Measures the band (footerrowspace) as it finds whether it fits.
    if (footerRowsInUse() < 1)
        return 0;
    const int space = layoutCache.footerrowspace;
    return zoomed ? int(truncateToInteger(space * Zoom())) : space;
}

int tbTabulonInternals::RowTopDisplay(int row)
{
    if (row < 0 || !iDataSource)
        return 0;
    const BandPlacement place(*this);
    if (row == layoutCache.FloatingGroupHeading) {
        // Pinned under the heading and the locked rows while its group scrolls past; never above its place.
        const qint64 inFlow = place.scrolling(RowTop(row, true));
        return int(std::max<qint64>(inFlow, place.heading + Calculate_LockedRowSpace(true)));
    }
    const int count = RowCount();
    if (row < lockedRowsInUse())
        return int(place.locked(RowTop(row, true)));
    if (row < count && row >= count - footerRowsInUse())
        return int(FooterPlacement(*this, place.zoom)(rowFlowTop(row)));
    return int(place.scrolling(RowTop(row, true)));
}

tbTabulonInternals::FixedBandsInView tbTabulonInternals::measureFixedBands()
{
    FixedBandsInView bands;
    bands.lockedTop = Calculate_HeadingSpace(true);
    bands.lockedBottom = bands.lockedTop + Calculate_LockedRowSpace(true);
    bands.footerRowsTop = bands.footerRowsBottom = Height();
    const int count = RowCount();
    const int firstFooter = count - footerRowsInUse();
    if (firstFooter < count) {
        const FooterPlacement footer(*this, Zoom());
        bands.footerRowsTop = int(footer(rowFlowTop(firstFooter)));
        bands.footerRowsBottom = int(footer.bottom);
    }
    return bands;
}

int tbTabulonInternals::locateRowAtViewY(int y)
{
    const BandPlacement place(*this);
    if (!(place.zoom > 0))
        return -1;
    const int count = RowCount();
    const int locked = lockedRowsInUse();
    const FixedBandsInView bands = measureFixedBands();
    if (y >= bands.lockedTop && y < bands.lockedBottom) {
        const auto locate = [&](qint64 layerY) { return place.locked(layerY); };
        const qint64 layerY = lastLayerYAtOrAbove(y, (y + 1.0 - place.heading) / place.zoom, locate);
        return std::min(RowFromY(layerY, false), locked - 1);
    }
    const int firstFooter = count - footerRowsInUse();
    // A band whose rows are all hidden takes no room and finds nothing.
    if (bands.footerRowsTop < bands.footerRowsBottom && y >= bands.footerRowsTop) {
        const FooterPlacement footer(*this, place.zoom);
        const double guess = double(footer.flowEnd) - double(footer.bottom - y) / place.zoom;
        const qint64 flowY = lastLayerYAtOrAbove(y, guess, footer);
        // Below the last footer row (the inset, the scroller) still finds it.
        const int row = RowTops.rowAt(std::min(flowY, footer.flowEnd - 1), count);
        return std::clamp(row, firstFooter, count - 1);
    }
    const auto locate = [&](qint64 layerY) { return place.scrolling(layerY); };
    const qint64 layerY
        = lastLayerYAtOrAbove(y, (y + 1.0 - place.heading + place.scroll) / place.zoom, locate);
    if (count > 0) {
        // The empty rows under the data start where the scrolling rows end, the footer rows being elsewhere.
        const qint64 emptyTop = RowTop(count, true);
        if (layerY >= emptyTop) {
            // Zoomed so far out that the last scrolling row begins and ends on one pixel, the row is drawn
            // on that pixel, over where the empty rows begin (measureDrawnHeight): it is found there.
            const int last = RowFromY(emptyTop - 1, false);
            if (last >= locked && last < firstFooter && place.scrolling(RowTop(last, true)) == y)
                return last;
            const qint64 rowHeight = std::max<qint64>(1, truncateToInteger(iDefaultRowHeight()));
            return int(
                std::min<qint64>(count + (layerY - emptyTop) / rowHeight, std::numeric_limits<int>::max()));
        }
    }
    return RowFromY(layerY, false);
}

int tbTabulonInternals::iLockedRowCount()
{
    return iDataSource->LockedRowCount;
}

int tbTabulonInternals::iFooterRowCount()
{
    return iDataSource->FooterRowCount;
}

int tbTabulonInternals::lockedRowsInUse()
{
    return std::clamp(iDataSource->LockedRowCount.get(), 0, RowCount());
}

int tbTabulonInternals::footerRowsInUse()
{
    const int footers = footerRowsStored(*this);
    return footers > 0 && footerBandFits(*this, footers) ? footers : 0;
}

void tbTabulonInternals::relayOutBands()
{
    layoutCache.lockedrowspace = -1;
    layoutCache.footerrowspace = -1;
    PostResizeTimer->Mode(1);
    AdjustScrollingLayerSize();
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    ScrollingLayerSize(ScrollingLayerSize());
    maps->mRenderedRows = {};
    maps->mRenderedRowsUnfocus = {};
    maps->mRenderedRowsInactive = {};
    renderCache.forgetFirstDraws();
    Invalidate();
}

void tbTabulonInternals::iLockedRowCount(int count)
{
    beginWrite();
    if (count == iDataSource->LockedRowCount)
        return;
    // The count is the table's: the other grids that show it look again.
    changeTableHere([&] {
        // The table's field tells the other grids.
        iDataSource->LockedRowCount = std::max(0, count);
    });
    tableSeen.lockedRows = iDataSource->LockedRowCount;
    // The footer band gives way to locked rows.
    relayOutBands();
}

void tbTabulonInternals::iFooterRowCount(int count)
{
    beginWrite();
    if (count == iDataSource->FooterRowCount)
        return;
    changeTableHere([&] {
        // The table's field tells the other grids.
        iDataSource->FooterRowCount = std::max(0, count);
    });
    tableSeen.footerRows = iDataSource->FooterRowCount;
    relayOutBands();
}
