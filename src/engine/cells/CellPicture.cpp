// Single cell pictures: iRenderCell, one cell drawn by itself as its row draws it, for the public
// control's RenderCell and RenderCellAsPictureAt. Nothing is cached: every call draws anew, beside the
// row caches, which it neither reads nor fills. Asked again of the same grid from the events its drawing
// raises, it answers nothing.
//
// The picture is at the applied zoom (lZoom), the zoom the column positions are laid out at, so that the
// cell's left edge, width, height and content agree; at zoom 1 it is the cell at its own size.
//
// Reads the column layout (computing it first when it never was) and the cell's height.
#include "Convert.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "Picture.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace {
// The grids drawing a single cell now. The row's events that the drawing raises (RowWillRender,
// PopulateCell) may ask the same grid for a cell picture again: that answers nothing, where it would
// recurse without end.
std::vector<const tbTabulonInternals*>& drawingCell()
{
    static std::vector<const tbTabulonInternals*> grids;
    return grids;
}
} // namespace

std::shared_ptr<Picture> tbTabulonInternals::iRenderCell(int row, int column, bool backgrounds)
{
    std::vector<const tbTabulonInternals*>& drawing = drawingCell();
    if (std::find(drawing.cbegin(), drawing.cend(), this) != drawing.cend())
        return nullptr;
    drawing.push_back(this);
    const auto done = qScopeGuard([&drawing] { drawing.pop_back(); });
    // The drawing's events run host code: the picture is drawn from the table it started on.
    const HostCalls host(*this);
    int display = column;
    mapColumn(display);
    if (display < 0 || display >= iColumnCount())
        return std::make_shared<Picture>(1, 1);
    if (layoutCache.CachedColumnWidths.empty())
        Calculate_ColumnWidths();
    if (std::size_t(display) >= layoutCache.colx.size())
        return std::make_shared<Picture>(1, 1);
    const int left = truncateToInt(layoutCache.colx[std::size_t(display)]);
    const int width = truncateToInt(double(mColumnWidth(display)) * lZoom);
    const int height = truncateToInt(iCellHeight(row, column) * lZoom);
    // Past the last row the renderer would answer the grid's shared empty-row picture, which the host
    // could change or keep; it gets one of its own.
    std::shared_ptr<Picture> own;
    requireDataSource();
    if (cacheKeyOfRow(row) == 0)
        own = BitmapForCaching(std::max(1, width), std::max(1, height));
    return Render_RowSeg(row, left, width, height, true, display, display, lZoom, backgrounds, own, false);
}
