// The static header band: the heading drawn over the rows on the overlay layer (or into the translucent
// header view), where it does not scroll vertically; and the press of a heading from code.
//
// The band's scrolling part is made of tiles as wide as the view: tile k is the segment of the heading
// from zoomed content x k W to (k + 1) W, kept in RenderedHeading until the header is invalidated (a
// change of view width, columns or look reaches the band only that way). Two tiles always cover the view.
// The locked columns' part is rendered on every paint and drawn over the tiles, with a separator at its
// edge while the columns are scrolled under it.
//
// Reads: mbounds, the zoom, the heading and locked-column settings, ColumnDraggingIndex, the header view.
// Writes: RenderedHeading, mSortColumn (by a press).
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// The separator's second line is this many alpha steps more transparent than its first.
constexpr int kSecondSeparatorFade = 150;

void drawLockedSeparator(tbTabulonInternals& grid, Graphics& g, int edge, int top, int bottom)
{
    const Color first = grid.settings.iLockedColumnSeparatorColor;
    g.DrawingColor(grid.invertcolor(first));
    g.DrawLine(edge - 1, top, edge - 1, bottom);
    g.DrawingColor(grid.invertcolor(
        Color::RGB(first.Red(), first.Green(), first.Blue(), first.Alpha() + kSecondSeparatorFade)));
    g.DrawLine(edge, top, edge, bottom);
}
} // namespace

int tbTabulonInternals::staticHeaderTop(bool forView)
{
    if (forView)
        return 0;
    if (header.iStaticHeader)
        return header.miHeaderOffset;
    return std::max(header.miHeaderOffset, truncateToInt(mbounds.top()));
}

bool tbTabulonInternals::Draw_StaticHeader(Graphics& g, bool forView)
{
    if ((windowState.hasVibrantHeader && !forView) || columnDrag.ColumnDraggingIndex >= 0)
        return true;
    const int top = staticHeaderTop(forView);
    const int tileWidth = truncateToInt(g.Width());
    // Zoomed to less than a pixel the band takes no room: its pictures, a pixel at least, would lie over
    // the first rows, where a press finds those rows.
    const int bandHeight = truncateToInt(iHeadingHeight() * Zoom());
    if (tileWidth < 1 || bandHeight < 1)
        return false;
    if (!maps->RenderedHeading) {
        maps->RenderedHeading.emplace();
        Calculate_ColumnWidths();
        AdjustHeadingHeight();
    }

    const double left = mbounds.left();
    for (int i = 0; i < 2; ++i) {
        if (left >= 0 && i == 1)
            continue;
        const int k = std::max(0, truncateToInt(std::floor(-left) / tileWidth + i));
        // The layout above may have made the cache afresh: look it up each time.
        std::shared_ptr<Picture> tile = maps->RenderedHeading ? (*maps->RenderedHeading)[k] : nullptr;
        if (!tile) {
            // The heading's paint events may drop the cache (a table bound anew): the tile is drawn this
            // once, and kept only while the grid shows the table it was drawn from.
            const HostCalls host(*this);
            tile = Render_HeaderSeg(double(k) * tileWidth, tileWidth);
            if (host.gridGone())
                return true;
            if (!host.tableReplaced() && maps->RenderedHeading)
                (*maps->RenderedHeading)[k] = tile;
        }
        const double x = left + double(k) * tileWidth;
        if (!windowState.hasVibrantHeader)
            render_macHeaderBG(g, truncateToInt(x), top, tileWidth, bandHeight);
        g.DrawPicture(*tile, x, top);
    }

    const int lockedWidth = calculate_lockedColumnsWidth();
    if (lockedColumnsInUse() <= 0)
        return false;
    const std::shared_ptr<Picture> locked = Render_HeaderSeg(0, lockedWidth);
    const int space = Calculate_HeadingSpace(true);
    if (header.mUsesSystemHeaders || forView) {
        // Not a pixel lower: the band ends where the rows begin.
        const double lockedHeight = locked->Height() / geometryState.mBackingScale;
        g.ClearRectangle(0, top, lockedWidth, lockedHeight);
        render_macHeaderBG(g, 0, top, lockedWidth, truncateToInt(lockedHeight));
        g.DrawPicture(*locked, 0, top);
        if (left < 0)
            drawLockedSeparator(*this, g, lockedWidth, top, top + space);
    } else {
        // Custom headers follow content pulled to the right.
        g.DrawPicture(*locked, std::max(0, truncateToInt(left)), top);
        if (left < 0)
            drawLockedSeparator(*this, g, lockedWidth, top, top + space + header.miHeaderOffset - 1);
    }
    return false;
}

std::optional<Rect> tbTabulonInternals::Calculate_CheckAllBoxViewRect(int column)
{
    if (column < 0 || column >= iColumnCount())
        return std::nullopt;
    const std::shared_ptr<ListColumn> col = requireDataSource().Column(column);
    if (col->Type != CellTypes::CheckBox || !col->HasCheckAllCheckBox || mColumnWidth(column) <= 0)
        return std::nullopt;
    Calculate_ColumnWidths();
    if (std::size_t(column) >= layoutCache.colx.size())
        return std::nullopt;
    // Where Draw_StaticHeader puts the column's cell: in its tile, or in the locked part.
    double origin = mbounds.left();
    if (column < settings.mLockedColumnCount)
        origin = header.mUsesSystemHeaders ? 0 : std::max(0, truncateToInt(origin));
    const int cellLeft = truncateToInt(origin + std::ceil(layoutCache.colx[std::size_t(column)]));
    const Rect box = Calculate_CheckAllBoxRect(cellLeft, truncateToInt(iHeadingHeight() * lZoom), lZoom);
    return Rect(box.Left(), box.Top() + staticHeaderTop(false), box.Width(), box.Height());
}

void tbTabulonInternals::iPressHeader(int column)
{
    const SourceColumn display = sourceColumn(PublicColumn(column));
    // Closed, or given another table, by the handler: the heading pressed is none of this table's.
    if (const HostCalls host(*this); host.call([&] { return HeaderPressed(column); }) || host.ended())
        return;
    // A click from code: the same sort a click on the heading makes.
    sortByHeadingClick(display);
}
