// The column picture: one display column as the view shows it at this moment, from the control's top
// edge to its bottom, drawn anew on every call and owned by the caller. A column drag shows the dragged
// column as such a picture under the pointer, and the drag and resize overlays draw the other columns
// from them (ColumnOverlays.cpp).
//
// The picture's x runs from the column's left edge, its y from the control's top edge: every row lies
// where the view shows it (RowTopDisplay), the locked rows under the heading and the footer rows at the
// bottom over the rows that scroll, the heading's cell on top at the heading band's place. Each row is
// drawn as a one-column segment, except a group row, whose heading spans the view and is drawn from the
// view's left edge. A cell covered by a column span shows the part of its origin that lies under this
// column.
//
// Reads the row and column layout, the scroll position, the spans and the heading settings. Writes
// nothing of the engine.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "UnfinishedPicture.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// A row's segment and where it goes in the column picture.
struct ColumnSegment {
    std::shared_ptr<Picture> picture;
    int x = 0;
    int y = 0;
};

void drawSegments(Graphics& g, const std::vector<ColumnSegment>& segments)
{
    for (const ColumnSegment& s : segments)
        g.DrawPicture(*s.picture, s.x, s.y);
}

// The system heading's tint under the header cell: by the header kind and the appearance.
Color systemHeadingFill(bool vibrant, bool dark)
{
    if (vibrant)
        return Color(dark ? 0x11232323u : 0x11F3F3F3u);
    return Color(dark ? 0x11161616u : 0x11FFFFFFu);
}
} // namespace

std::shared_ptr<Picture> tbTabulonInternals::render_Column(int column, bool translucent, int width)
{
    const bool borders = is_CellBorderPaintRequired();
    tbDataSource& source = requireDataSource();
    const std::vector<int> widths = ColumnWidths();
    const double z = lZoom;
    const int viewHeight = Height();
    const int count = RowCount();
    const int locked = std::min(iLockedRowCount(), count);
    const int firstFooter = std::max(locked, count - footerRowsInUse());

    // The rows in view in the flow: one above the row at the top edge down to 100 content units below
    // the bottom edge.
    const double flowTop = (ScrollPositionY() - Calculate_HeadingSpace(true)) / z;
    const int first = std::max(0, RowFromY(truncateToInteger(flowTop), false) - 1);
    int last = RowFromY(truncateToInteger(flowTop + viewHeight / z + 100), false);
    if (last == -1)
        last = count - 1;

    // Fixed rows come first in the list, the walk below takes it from the end: the rows in view from
    // the bottom up, then the locked rows upwards, then the footer rows downwards.
    std::vector<int> rows;
    for (int r = count - 1; r >= firstFooter; --r)
        rows.push_back(r);
    for (int r = 0; r < locked; ++r)
        rows.push_back(r);
    for (int r = first; r <= last; ++r) {
        if (r >= count || (r >= locked && r < firstFooter))
            rows.push_back(r);
    }

    if (width == -1)
        width = truncateToInt(std::ceil(mColumnWidth(column) * z));
    if (width < 1)
        return std::make_shared<Picture>(1, 1);
    const bool rowsFollow = RowFromY(truncateToInteger(flowTop + viewHeight / z), true) < iListCount() - 1;
    std::shared_ptr<Picture> picture
        = BitmapForCaching(width, std::max(1, rowsFollow ? viewHeight + 100 : viewHeight));

    try {
        Graphics& g = picture->Graphics();
        const std::vector<double>& colx = layoutCache.colx;
        if (column < 0 || std::size_t(column) >= colx.size() || std::size_t(column) > widths.size())
            throw OutOfBoundsException(QStringLiteral("render_Column: column %1").arg(column));
        const double x0 = colx[std::size_t(column)];
        const qint64 stride = qint64(iColumnCount()) + 1;
        std::vector<ColumnSegment> body, fixed;
        GridRectDict bodyRects, fixedRects;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int r = *it;
            if (iRowHidden(r) || (!iPaintEmptyRows() && r >= iListCount()))
                continue;
            const int y = RowTopDisplay(r);
            int c = column;
            if (const auto origin = maps->SpannedCells.find(plainCellKey(r, column));
                origin != maps->SpannedCells.end())
                c = columnOfCellKey(origin->second);
            int segmentWidth = truncateToInt(g.Width());
            int dx = 0;
            int segmentLeft = truncateToInt(x0);
            if (r < count && source.isGroup(r)) {
                // The heading spans the view: the row's picture as the view shows it from its left edge,
                // its link where the view has it (and takes clicks on it).
                segmentWidth = std::max(
                    1, std::min(lastWidth > 0 ? lastWidth : Width(), truncateToInt(mbounds.width())));
                segmentLeft = 0;
                dx = truncateToInt(ScrollPositionX() - x0);
                c = 0;
            }
            const int h = truncateToInt(std::ceil(RowHeightBase(r, false) * z * WinScale));
            const bool isFixed = r < locked || r >= firstFooter;
            if (borders) {
                if (std::optional<DoubleRect> rect = Calculate_GridRect(r, c)) {
                    rect->left(rect->left() - x0);
                    rect->top(y);
                    (isFixed ? fixedRects : bodyRects).try_emplace(stride * r + c, *rect);
                }
            }
            (isFixed ? fixed : body)
                .push_back(
                    { Render_RowSeg(r, segmentLeft, segmentWidth, h, false, c, c, z, true, nullptr, false),
                        dx, y });
        }

        // Bottom-up, so that a cell reaching below its row lies over the rows beneath it; the fixed rows
        // over the scrolling ones.
        drawSegments(g, body);
        if (borders)
            DrawCellBorders(g, bodyRects, 0, 0);
        drawSegments(g, fixed);
        if (borders)
            DrawCellBorders(g, fixedRects, 0, 0);

        if (iHeadingHeight() > 0) {
            std::shared_ptr<Picture> heading = BitmapForCaching(
                truncateToInt(g.Width()), std::max(1, truncateToInt(iHeadingHeight() * Zoom() * LinuxScale)));
            Graphics& hg = heading->Graphics();
            const int hw = truncateToInt(hg.Width()), hh = truncateToInt(hg.Height());
            const bool pressed = column == columnDrag.ColumnDraggingIndex;
            QString caption;
            if (!iColumnHidden(column, false)) {
                if (iUsesSystemHeaders()) {
                    hg.DrawingColor(systemHeadingFill(windowState.hasVibrantHeader, isDarkMode));
                    hg.FillRectangle(0, 0, hg.Width(), hg.Height());
                }
                if (const std::shared_ptr<ListColumn> c = source.Column(column))
                    caption = c->Heading;
            }
            // Right of the last column, the heading's stretch.
            const int headingColumn = column < iColumnCount() ? column : -1;
            Render_HeaderCell(hg, caption, headingColumn, 0, hw, hh, z, false, true, -1, pressed);
            g.DrawPicture(*heading, 0, staticHeaderTop(false));
        }

        if (translucent) {
            std::shared_ptr<Picture> faded
                = BitmapForCaching(truncateToInt(g.Width()), truncateToInt(g.Height()));
            faded->Graphics().Transparency(20);
            faded->Graphics().DrawPicture(*picture, 0, 0);
            picture = faded;
        }
    } catch (...) {
        noteUnfinishedPicture();
    }
    return picture;
}
