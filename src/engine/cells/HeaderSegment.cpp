// Header segments: one horizontal stretch of the heading as a picture of its own (the header cells that
// meet it, a filler after the last column, the bottom border of a flat heading), the platform's control
// background under heading pictures, and the heading column under the pointer with its help tag.
//
// A stretch is given in zoomed content pixels: start x and width on the scale of colx. The static header
// band (StaticHeader.cpp) keeps one segment per tile of the view's width and renders the locked columns'
// heading the same way.
//
// Reads: colx, ScaledColumnWidths, the columns' headings and help tags, LastHeadingColumnMouseDown, the
// header view, the heading settings. Writes: mHeaderHoverColumn.
#include "Convert.h"
#include "DataSource.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// Pictures are never taller than this.
constexpr int kMaxSegmentHeight = 32000;
} // namespace

std::shared_ptr<Picture> tbTabulonInternals::Render_HeaderSeg(double start, double width)
{
    const int cellHeight = truncateToInt(iHeadingHeight() * lZoom);
    const int plainWidth = std::max(1, truncateToInt(width));
    const int plainHeight = std::clamp(cellHeight, 1, kMaxSegmentHeight);
    std::shared_ptr<Picture> picture;
    if (windowState.hasVibrantHeader && windowState.MyHeaderView) {
        // The header view's picture covers the whole view, a little wider than the stretch.
        const QRect bounds = windowState.MyHeaderView->rect();
        picture = BitmapForCaching(std::max(1, int(std::ceil(std::max<double>(bounds.width(), width) + 2))),
            std::max(1, bounds.height()));
    }
    if (!picture)
        picture = BitmapForCaching(plainWidth, plainHeight);
    Graphics& g = picture->Graphics();

    tbDataSource& source = requireDataSource();
    const std::vector<double>& lefts = layoutCache.colx;
    const std::vector<double>& widths = layoutCache.ScaledColumnWidths;
    const int count = iColumnCount();
    double end = 0;
    for (int i = 0; i < count; ++i) {
        if (std::size_t(i) >= widths.size() || std::size_t(i) >= lefts.size())
            break;
        if (start > lefts[i] + widths[i])
            continue;
        if (lefts[i] >= start + width)
            break;
        // As the cells under it: a column covers the pixels from the first whose left edge lies in it.
        const double left = std::ceil(lefts[i]) - start;
        end = std::ceil(lefts[i] + widths[i]) - start;
        if (mColumnWidth(i) > 0) {
            Render_HeaderCell(g, source.Column(i)->Heading, i, truncateToInt(left), truncateToInt(end - left),
                cellHeight, lZoom, false, true, -1, i == columnDrag.LastHeadingColumnMouseDown);
        }
    }
    if (g.Width() > end) {
        Render_HeaderCell(g, QString(), -1, truncateToInt(end), truncateToInt(g.Width() - end), cellHeight,
            lZoom, false, true, -1, false);
    }
    if (header.miFlatHeader && HasBorder()) {
        g.DrawingColor(BorderColor());
        g.DrawLine(0, g.Height() - 1, g.Width(), g.Height() - 1);
    }
    return picture;
}

void tbTabulonInternals::render_macHeaderBG(Graphics& g, int x, int y, int width, int height)
{
    // Without the platform's colour the fill colour the graphics holds stays, as the platform's own
    // fill would.
    const Color kept = g.DrawingColor();
    if (colours.mojaveControlBackgroundColor.isValid())
        g.DrawingColor(Color::fromQColor(colours.mojaveControlBackgroundColor));
    g.FillRectangle(x, y, width, height);
    g.DrawingColor(kept);
}

void tbTabulonInternals::HeaderHoverColumn(int column)
{
    if (column == columnDrag.mHeaderHoverColumn)
        return;
    columnDrag.mHeaderHoverColumn = column;
    QString tag;
    if (column >= 0 && column < iColumnCount()) {
        if (const std::shared_ptr<ListColumn> col = iColumn(column))
            tag = col->HeadingHelpTag;
    }
    SetHelpTag(tag);
}
