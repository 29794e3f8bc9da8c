// Cell grid rectangles by region and grid line positions: the scrolling-layer pass collects, for every
// row it paints, what the lines of its region need, and the region finishing (RegionFinishing.cpp) draws
// each region's lines once after the row loop.
//
// With cell borders (the per-cell pass) each visible cell of a painted row gives its grid rectangle,
// keyed by grid cell key, to the dictionary of its region: scrolling columns of body rows (and of the
// empty rows past the last) to the body, of locked and footer rows to the fixed rows; locked columns of
// body rows to the locked columns, of locked and footer rows to the corner; a footer row's to
// dictionaries of their own in both. A cell that a
// span or a taller cell covers has none: the covering cell's rectangle stands for it. Row 0's
// rectangles reach one unit higher, so that the line above the first row shows. A filler rectangle
// fills the rest of each row but a group row (which spans the view) to the layer's right edge, at the
// row's place, in the body dictionary whatever the row.
//
// With plain grid lines: the top of every painted row, and the bottom of the last row of each class
// (locked, body, footer), in g; and after the loop the edges of the visible columns, from the column
// the view begins in to the right edge of the last visible one, and the view's right edge beyond them.
//
// Positions: x in zoomed layer units, y in g (the rows' tops as the pass placed them). Reads the frame
// and the geometry; writes only the frame's dictionaries and lists.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

#include "Convert.h"
#include "DataSource.h"
#include "Graphics.h"

#include <algorithm>
#include <optional>

void tbTabulonInternals::collectRowGridGeometry(ScrollingLayerFrame& f, const PaintedRow& row)
{
    const int r = row.row;
    const bool body = !f.isFixedRow(r);
    const bool footer = f.isFooterRow(r);
    if (f.gridLinesRequired) {
        std::vector<int>& tops
            = f.isLockedRow(r) ? f.lockedRowLineYs : (f.isFooterRow(r) ? f.footerRowLineYs : f.bodyRowLineYs);
        tops.push_back(row.y);
        const int bottom = row.y + row.h - 1;
        if (r == f.lockedRowCount - 1)
            f.lockedRowLineYs.push_back(bottom);
        else if (f.footerRowCount > 0 && r == f.rowCount - 1)
            f.footerRowLineYs.push_back(bottom);
        else if (r == f.rowCount - 1 - f.footerRowCount)
            f.bodyRowLineYs.push_back(bottom);
    }
    if (!f.cellBordersRequired)
        return;

    const qint64 stride = qint64(f.columnCount) + 1;
    // The row's last rectangle as placed and its column, even when covered (none).
    std::optional<DoubleRect> last;
    int lastColumn = -1;
    // The cell's rectangle at the row's top; row 0's a unit higher when stepUp.
    const auto place = [&](int c, bool stepUp) -> std::optional<DoubleRect> {
        last = Calculate_GridRect(r, c);
        lastColumn = c;
        if (!last)
            return std::nullopt;
        last->top(row.y);
        if (stepUp && r == 0) {
            last->top(last->top() - 1);
            last->height(last->height() + 1);
        }
        return last;
    };
    const bool group = r < f.rowCount && iRowIsGroup(r);
    // The dictionaries of the row's region under the locked columns and under the scrolling ones.
    auto& lockedColumnRects
        = body ? f.lockedColumnGridRects : (footer ? f.footerCornerGridRects : f.cornerGridRects);
    auto& scrollingRects = body ? f.bodyGridRects : (footer ? f.footerRowGridRects : f.fixedRowGridRects);
    if (f.lockedColumnCount > 0 && !group) {
        for (int c = 0; c < f.lockedColumnCount; ++c) {
            if (const std::optional<DoubleRect> rect = place(c, !body))
                lockedColumnRects[stride * r + c] = *rect;
        }
    }
    // Past the last column (c = columnCount) the empty area right of it, under the spare key. From the
    // column before the first in view: two neighbours' rectangles can share a pixel at the line between
    // them, which is drawn as the left one's right edge, so it stays where it is when the left one has
    // just scrolled out.
    const int first = std::max(f.lockedColumnCount, std::max(0, f.firstVisibleColumn - 1));
    for (int c = first; c <= f.lastVisibleColumn; ++c) {
        if (const std::optional<DoubleRect> rect = place(c, true))
            scrollingRects.try_emplace(stride * r + c, *rect);
    }

    // No filler after the spare position: its key would be the next row's first cell. Nor after a group
    // row, which spans the view wherever it is scrolled: right of it lies the inset alone.
    const double layerRight = ScrollingLayerWidth() * lZoom;
    if (group || !last || lastColumn >= f.columnCount || layerRight <= last->right())
        return;
    DoubleRect filler = *last;
    filler.left(last->right());
    filler.width(layerRight - filler.left());
    f.bodyGridRects.try_emplace(stride * r + lastColumn + 1, filler);
}

void tbTabulonInternals::collectColumnLineXs(ScrollingLayerFrame& f)
{
    if (!f.gridLinesRequired)
        return;
    const int first = std::max(0, f.firstVisibleColumn);
    // Columns before the first visible still advance x; the unrounded sum is truncated per entry.
    double x = iInset() * lZoom;
    for (int c = 0; c <= f.lastVisibleColumn + 1; ++c) {
        if (c >= first)
            f.columnLineXs.push_back(int(truncateToInteger(x)));
        x += mColumnWidth(c) * lZoom;
    }
    // Horizontal lines reach the view's right edge even where the columns end before it.
    const double viewRight = ScrollPositionX() + (lastWidth > 0 ? lastWidth : Width());
    if (viewRight > x)
        f.columnLineXs.push_back(int(truncateToInteger(viewRight)));
}
