// The child rows image of the folder animation: a folder's descendants drawn once into one picture,
// which the scrolling-layer pass slides into or out of the gap under the folder row.
//
// The picture is in view points at the moment of rendering: x 0 is the view's left edge, y 0 the top of
// the first shown descendant; at most 5000 x 5000 points. A descendant is shown when it is not hidden
// and its top lies above the view's bottom edge. FolderAnimationMax is the zoomed height of every
// descendant, shown or not: how far the rows below the folder move.
//
// Each shown row steps down by its own zoomed height, in the scrolling part and in the locked part
// alike, so that the two parts stay level also for rows with cells of their own height, whose pictures
// have no extra point below.
//
// Reads: the row tops and heights, lZoom, mbounds, the locked columns, the spans. Writes: ChildRowsImage,
// FolderAnimationMax.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int maximumImageSide = 5000;

struct ChildSegment {
    int row;
    double step; // the row's zoomed height
    std::shared_ptr<Picture> picture;
};

// Draws the segments from the bottom up on the control's background, each at the sum of the steps
// above it, so that where a picture is taller than its step the upper row covers the top of the next.
void drawSegments(Graphics& g, const std::vector<ChildSegment>& segments, Color background)
{
    double y = 0;
    for (const ChildSegment& s : segments)
        y += s.step;
    for (auto s = segments.rbegin(); s != segments.rend(); ++s) {
        y -= s->step;
        Graphics& own = s->picture->Graphics();
        g.ClearRectangle(0, y, own.Width(), own.Height());
        g.DrawingColor(background);
        g.FillRectangle(0, y, own.Width(), own.Height());
        g.DrawPicture(*s->picture, 0, y);
    }
}
} // namespace

void tbTabulonInternals::Render_ChildRows(int row)
{
    animation.ChildRowsImage.reset();
    // Nothing is drawn before the control opens, nor for a control in no window.
    if (!isOpen)
        return;
    tbDataSource& source = requireDataSource();
    const int n = source.DeepChildCount(row, false);
    const int imageWidth = std::max(1, std::min(maximumImageSide, Width()));
    if (n <= 0) {
        animation.ChildRowsImage = BitmapForCaching(imageWidth, 1);
        return;
    }
    const double z = lZoom;
    const int lockedWidth = calculate_lockedColumnsWidth();
    const bool borders = is_CellBorderPaintRequired();
    const int last = std::min(row + n, iListCount() - 1);

    // The descendants shown: rows past the view's bottom edge, or past what the picture can hold, are
    // only counted. Tops grow down the list, so the first shown row below the edge ends the walk.
    std::vector<int> shown;
    double shownHeight = 0;
    for (int r = row + 1; r <= last && shownHeight < maximumImageSide; ++r) {
        if (iRowHidden(r))
            continue;
        if (mbounds.top() + RowTop(r, true) * z >= Height())
            break;
        shown.push_back(r);
        shownHeight += RowHeightBase(r, false) * z;
    }
    const double total = last > row ? double(rowFlowTop(last + 1) - rowFlowTop(row + 1)) * z : 0.0;
    animation.FolderAnimationMax = int(std::trunc(total));

    auto image = BitmapForCaching(imageWidth, std::max(1, std::min(maximumImageSide, int(std::trunc(shownHeight)))));
    animation.ChildRowsImage = image;
    Graphics& g = image->Graphics();
    const Color background = BackgroundColor();
    const int scrollX = int(std::trunc(-mbounds.left()));

    std::vector<ChildSegment> segments;
    segments.reserve(shown.size());
    for (const int r : shown) {
        segments.push_back({ r, RowHeightBase(r, false) * z,
            Render_RowSeg(r, scrollX, Width(), int(std::trunc(source.RowHeight(r) * z)), false, 0,
                source.ColumnCount(), z, true, nullptr) });
    }

    // Cell rectangles in picture coordinates, a spanned or tall cell once under its origin's key.
    const int locked = settings.mLockedColumnCount;
    GridRectDict scrollingRects, lockedRects;
    if (borders) {
        const int columns = iColumnCount();
        const auto& m = *maps;
        double y = 0;
        for (std::size_t j = 0; j < segments.size(); ++j) {
            const int r = segments[j].row;
            for (int c = 0; c < columns; ++c) {
                const bool visible = Find_ColumnIsVisible(c);
                const bool isLocked = c < locked;
                if (!visible && !isLocked)
                    continue;
                quint64 origin = plainCellKey(r, c);
                if (const auto span = m.SpannedCells.find(origin); span != m.SpannedCells.end())
                    origin = span->second;
                else if (const auto tall = m.OverlappedCells.find(origin); tall != m.OverlappedCells.end())
                    origin = tall->second;
                const int rr = rowOfCellKey(origin), cc = columnOfCellKey(origin);
                std::optional<DoubleRect> rect = Calculate_GridRect(rr, cc);
                if (!rect)
                    continue;
                rect->top(y);
                if (j == 0) {
                    rect->top(y - 1);
                    rect->height(rect->height() + 1);
                }
                const qint64 key = (qint64(columns) + 1) * rr + cc;
                if (isLocked)
                    lockedRects.try_emplace(key, *rect);
                if (visible && !scrollingRects.contains(key)) {
                    rect->left(rect->left() + mbounds.left());
                    scrollingRects.emplace(key, *rect);
                }
            }
            y += segments[j].step;
        }
    }

    drawSegments(g, segments, background);
    if (borders)
        DrawCellBorders(g, scrollingRects, 0, 0);

    // Scrolled sideways, the locked columns are not in place in the scrolling segments: draw them over.
    if (locked > 0 && mbounds.left() < 0) {
        for (ChildSegment& s : segments) {
            s.picture = Render_RowSeg(s.row, 0, lockedWidth, int(std::trunc(s.step)), false, 0, locked - 1, z, true,
                nullptr);
        }
        drawSegments(g, segments, background);
        if (borders)
            DrawCellBorders(g, lockedRects, 0, 0);
        g.DrawingColor(Color(0x44666666u));
        g.DrawLine(lockedWidth - 1, 0, lockedWidth - 1, g.Height());
        g.DrawingColor(Color(0xEE000000u));
        g.DrawLine(lockedWidth, 0, lockedWidth, g.Height());
    }
}
