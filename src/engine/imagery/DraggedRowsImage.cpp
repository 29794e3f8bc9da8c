// The dragged-rows image: the picture that follows the pointer while rows are dragged, inside the grid
// for a reorder and out of it with a drag item. The lifted rows are drawn as the view shows them, one
// under another in the order lifted: the view's horizontal stretch of each row (two segments of the view's
// width, from the dragged rows' own segment cache; a group row's one heading from the view's left edge, as
// the view draws it), the locked columns over its left edge, grid lines and borders where the grid draws
// them cell by cell, at 80 % opacity with a drop shadow. In cell-selection mode the picture is the one
// selected cell, or a card listing the selected cells' text.
//
// The rows are drawn as unselected by telling the row renderer so (Render_RowSeg's unselected), never by
// changing the selection: that would tell every view bound to the data source, and select rows that were
// lifted unselected (a folder's children).
//
// Units: the picture is in view points, as its callers take it. Rows lie at their content tops times the
// zoom, each drawn its height times the zoom tall; DraggingRowsImageSpace, the gap the scrolling layer
// leaves for them, is their total height in content units.
//
// Bounds: the picture is never taller than the screen (or the view, when that is taller). Rows that
// begin below that are neither drawn nor cached; the picture then fades out at its bottom, and a badge
// counts the lifted rows at the pointer's height: a picture that moves inside the grid hangs from the
// pointer DragReorderYOffset view pixels down, one that leaves it is centred on it, and either way
// much of it may lie past the view or the screen. So a drag of any number of rows holds a few
// screen-sized pictures.
//
// Reads DraggingRows (followed first to where their IDs stand), the row and column layout, the scroll
// position, the selection (cell mode) and the spans. Writes DraggingRowsImage and DraggingRowsImageSpace,
// and the dragged rows' segment cache.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "UnfinishedPicture.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
// The card of selected cells' text: at most this large, in points.
constexpr int kCardMaxWidth = 2000;
constexpr int kCardMaxHeight = 1000;
constexpr double kCardFontSize = 13;
constexpr int kCardPadding = 5;
// Drawn at 80 % opacity.
constexpr double kDraggedTransparency = 20;
constexpr int kShadowSize = 10;
// Lifted rows past what fits the screen are not drawn: the picture fades out over its last points and a
// badge counts the rows lifted.
constexpr double kCutFade = 48;
constexpr double kBadgeFontSize = 12;
constexpr double kBadgePadding = 6;
constexpr quint32 kBadgeColor = 0x00D03030u;

// The tallest picture of lifted rows, in points: the screen's height, or the view's when that is more.
int liftedPictureHeightLimit(tbTabulonInternals& grid)
{
    const QScreen* screen = grid.screen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    return std::max({ grid.Height(), screenHeight, 1 });
}

// The picture of rows cut at its bottom: its last points fade out, and a badge at the left counts every
// lifted row, centred on the pointer's line (kept within the picture).
void drawLiftedRowsCut(Graphics& g, int lifted, double zoom, double pointerLine)
{
    QPainter& painter = g.painter();
    const double height = g.Height();
    const double fade = std::min(height / 2, kCutFade * zoom);
    QLinearGradient gradient(0, height - fade, 0, height);
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(QRectF(0, height - fade, g.Width(), fade), gradient);
    painter.restore();

    const QString count = QLocale().toString(lifted);
    g.FontSize(kBadgeFontSize * zoom);
    g.Bold(true);
    const double textHeight = g.TextHeight();
    const double badgeHeight = textHeight + kBadgePadding * zoom;
    const double badgeWidth = std::max(badgeHeight, g.TextWidth(count) + 2 * kBadgePadding * zoom);
    const double left = kBadgePadding * zoom;
    const double top = std::clamp(pointerLine - badgeHeight / 2, kBadgePadding * zoom,
        std::max(kBadgePadding * zoom, height - badgeHeight - kBadgePadding * zoom));
    g.DrawingColor(Color(kBadgeColor));
    g.FillRoundRectangle(left, top, badgeWidth, badgeHeight, badgeHeight, badgeHeight);
    g.DrawingColor(Color(0x00FFFFFFu));
    g.DrawText(count, left + (badgeWidth - g.TextWidth(count)) / 2,
        top + (badgeHeight - textHeight) / 2 + g.FontAscent());
}
} // namespace

void tbTabulonInternals::Render_DraggingRows(bool wide)
{
    RowDragState& d = rowDrag;
    d.DraggingRowsImage.reset();
    // The lifted rows where they stand now: the host or another grid may have moved or removed them
    // meanwhile. None left, none is drawn, and the release ends the lift.
    if (!followLiftedRows())
        return;
    try {
        const bool borders = is_CellBorderPaintRequired();
        // The handler may close the grid or give it another table, which ends the lift: its caller
        // finds that out.
        const HostCalls host(*this);
        if (std::shared_ptr<Picture> own = host.call([&] { return RenderDraggedRows(d.DraggingRows); })) {
            if (!host.gridGone())
                d.DraggingRowsImage = own;
            return;
        }
        if (host.ended())
            return;
        tbDataSource& source = requireDataSource();
        const double z = lZoom;

        if (d.DraggingRows.isEmpty()) {
            if (!settings.mCellSelectionMode)
                return;
            const QList<Pair> cells = source.SelectedCells();
            if (cells.size() == 1) {
                const int r = int(cells.front().Left), c = int(cells.front().Right);
                const std::vector<double>& colx = layoutCache.colx;
                if (c < 0 || std::size_t(c) >= colx.size())
                    return;
                d.DraggingRowsImage = Render_RowSeg(r, truncateToInt(colx[std::size_t(c)]),
                    truncateToInt(mColumnWidth(c) * z), truncateToInt(source.CellHeight(r, c) * z), false, c,
                    c, z, true, nullptr, true);
            } else if (cells.size() > 1) {
                const QString text = iSelectionAsText();
                Picture scratch(100, 100);
                Graphics& measure = scratch.Graphics();
                measure.FontSize(kCardFontSize);
                const int w = truncateToInt(measure.TextWidth(text) + 2 * kCardPadding);
                const int h = truncateToInt(measure.TextHeight(text, kCardMaxWidth) + 2 * kCardPadding);
                const double lineHeight = measure.TextHeight();
                d.DraggingRowsImage = BitmapForCaching(
                    std::max(1, std::min(w, kCardMaxWidth)), std::max(1, std::min(h, kCardMaxHeight)));
                Graphics& g = d.DraggingRowsImage->Graphics();
                g.FontSize(kCardFontSize);
                g.DrawingColor(Color(0x33FFFFFFu));
                g.FillRectangle(0, 0, w, h);
                g.DrawingColor(Color(0x000000u));
                g.DrawText(text, kCardPadding, lineHeight, kCardMaxWidth);
            }
        } else {
            // A picture that leaves the grid follows the pointer centred on it; inside the grid it hangs
            // from the pointer, its shadow's margin above included in the offset.
            const bool centred = wide || d.DragIsOut;
            renderLiftedRows(borders, centred ? -1 : d.DragReorderYOffset - kShadowSize / 3);
        }
        if (d.DraggingRowsImage)
            d.DraggingRowsImage = AddShadow(d.DraggingRowsImage, kShadowSize, true, true, wide, wide);
    } catch (...) {
        noteUnfinishedPicture();
    }
}

void tbTabulonInternals::renderLiftedRows(bool borders, double pointerLine)
{
    RowDragState& d = rowDrag;
    tbDataSource& source = requireDataSource();
    const double z = lZoom;
    const int columns = iColumnCount();
    const int lockedColumns = std::min(settings.mLockedColumnCount, columns);
    const qint64 stride = qint64(columns) + 1;
    const double scrollLeft = std::min(0.0, mbounds.left());
    const int limit = liftedPictureHeightLimit(*this);

    // Measuring: the gap is every lifted row's height; the picture holds the rows that begin within
    // the limit, each at its top in content units (a cell taller than its row may reach further), with
    // the cells' grid rectangles at the rows' places in the picture.
    const int n = int(d.DraggingRows.size());
    std::vector<double> tops;
    double rowsHeight = 0;
    for (int i = 0; i < n; ++i) {
        if (rowsHeight * z < limit)
            tops.push_back(rowsHeight);
        rowsHeight += RowHeightBase(d.DraggingRows[i], true);
    }
    d.DraggingRowsImageSpace = truncateToInt(rowsHeight);
    const int shown = int(tops.size());
    const auto zoomedTop = [&](int i) { return truncateToInt(tops[std::size_t(i)] * z); };
    double total = shown < n ? double(limit) / z : rowsHeight;
    GridRectDict scrollingRects, lockedRects;
    for (int i = 0; i < shown; ++i) {
        const int row = d.DraggingRows[i];
        const bool group = iRowIsGroup(row);
        std::optional<DoubleRect> lastRect;
        qint64 lastKey = 0;
        for (int j = 0; j < columns; ++j) {
            total = std::max(total,
                double(truncateToInteger(source.CellHeight(row, j) * WinScale)) + tops[std::size_t(i)]);
            const bool visible = Find_ColumnIsVisible(j);
            if (!borders || !(visible || j < lockedColumns))
                continue;
            // A cell covered by a column span is drawn with its origin.
            int c = j;
            std::optional<DoubleRect> rect = Calculate_GridRect(row, c);
            if (!rect) {
                const auto origin = maps->SpannedCells.find(plainCellKey(row, j));
                if (origin == maps->SpannedCells.end())
                    continue;
                c = columnOfCellKey(origin->second);
                rect = Calculate_GridRect(row, c);
                if (!rect)
                    continue;
            }
            rect->top(zoomedTop(i));
            const qint64 key = stride * row + c;
            // A group row's heading follows the scroll, locked columns or not: lined with the others.
            if (j < lockedColumns && !group)
                lockedRects.try_emplace(key, *rect);
            if (visible) {
                rect->left(rect->left() + scrollLeft);
                scrollingRects.try_emplace(key, *rect);
                lastRect = rect;
                lastKey = key;
            }
        }
        // The stretch right of the last column is lined too.
        const double layerRight = ScrollingLayerWidth() * z;
        if (lastRect && layerRight > lastRect->right()) {
            DoubleRect filler = *lastRect;
            filler.left(lastRect->right());
            filler.width(layerRight - filler.left());
            scrollingRects.try_emplace(lastKey + 1, filler);
        }
    }

    const int segmentWidth = std::min(Width(), truncateToInt(mbounds.width()));
    const int height = std::min(limit, truncateToInt(std::ceil(total * z)));
    std::shared_ptr<Picture> picture = BitmapForCaching(std::max(1, segmentWidth), std::max(1, height));
    d.DraggingRowsImage = picture;
    Graphics& g = picture->Graphics();
    const double pictureHeight = g.Height();

    // Two segments of the view's width cover the view's stretch of each row.
    if (segmentWidth >= 1) {
        const int firstSegment = truncateToInt(std::max(0.0, std::floor(-mbounds.left())) / segmentWidth);
        for (int t = firstSegment; t <= firstSegment + 1; ++t) {
            const int firstColumn = std::max(0,
                Calculate_ColumnFromXY(truncateToInt(double(t) * segmentWidth / Zoom()), 1, true, false) - 1);
            int lastColumn = Calculate_ColumnFromXY(
                truncateToInt(double(t + 1) * segmentWidth / Zoom()), 1, true, false);
            if (lastColumn == -1)
                lastColumn = source.ColumnCount();
            const double x = scrollLeft + double(t) * segmentWidth;
            for (int i = shown - 1; i >= 0; --i) {
                const int row = d.DraggingRows[i];
                const int y = zoomedTop(i);
                // A group row is one picture of the whole row, shown once from the view's left edge.
                const bool group = iRowIsGroup(row);
                if (pictureHeight <= y || (group && t != firstSegment))
                    continue;
                const int rowHeight = truncateToInt(std::ceil(RowHeightBase(row, true) * z));
                if (std::shared_ptr<Picture> segment = Render_AndCache_RowSeg(
                        row, t, segmentWidth, rowHeight, firstColumn, lastColumn, true, false))
                    g.DrawPicture(*segment, group ? 0 : x, y);
            }
        }
    }
    if (borders)
        DrawCellBorders(g, scrollingRects, 0, 0);

    if (lockedColumns > 0) {
        const int lockedWidth = calculate_lockedColumnsWidth();
        for (int i = shown - 1; i >= 0; --i) {
            const int row = d.DraggingRows[i];
            const int y = zoomedTop(i);
            if (pictureHeight <= y)
                continue;
            const int rowHeight = truncateToInt(RowHeightBase(row, true) * z * WinScale);
            g.DrawPicture(*Render_RowSeg(row, 0, lockedWidth, rowHeight, false, 0, lockedColumns - 1, z, true,
                              nullptr, true),
                0, y);
        }
        if (borders)
            DrawCellBorders(g, lockedRects, 0, 0);
    }
    if (shown < n)
        drawLiftedRowsCut(g, n, z, pointerLine < 0 ? pictureHeight / 2 : pointerLine);

    std::shared_ptr<Picture> faded = BitmapForCaching(truncateToInt(g.Width()), truncateToInt(g.Height()));
    faded->Graphics().Transparency(kDraggedTransparency);
    faded->Graphics().DrawPicture(*picture, 0, 0);
    d.DraggingRowsImage = faded;
}
