// Rows from cached row pictures: the row step of the scrolling-layer pass and the drawing of the body's
// pictures after the loop.
//
// A row's scrolling part comes in at most two segments (s0 and s0 + 1, only those the area touches)
// from the row-segment cache (Render_AndCache_RowSeg); its locked-column part is one picture kept in the
// locked-column cache of the focus state. Each picture is filed in its region's list of the frame; the
// pass draws the body's after its row loop, the region finishing the others, over the body.
//
// A body row taller than the view (a document may ask for rows thousands of pixels high) is drawn only
// where the view shows it, each paint afresh, its locked columns too, without a picture of the whole row.
//
// Time box: with lazy rendering on, once the pass has run 75 ms no new segment is rendered; a segment
// that is not cached then shows as a band of the row's background, and the pass asks for another.
// Locked-column pictures are rendered whatever the time.
//
// Reads and writes: the locked-column caches and CachedLockedColRows (through the segment cache, the
// row-segment caches).
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "Picture.h"
#include "ScrollingLayerFrame.h"
#include "System.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double lazyRenderingBudget = 75000; // microseconds from the start of the pass

int placedTop(tbTabulonInternals& grid, const ScrollingLayerFrame& f, int row)
{
    return int(truncateToInteger(std::ceil(grid.RowTopDisplay(row) + f.yOff)));
}
} // namespace

bool tbTabulonInternals::paintRowPictures(ScrollingLayerFrame& f, PaintedRow& row)
{
    const int r = row.row;
    const bool emptyRow = r >= f.rowCount;
    if (emptyRow && !iPaintEmptyRows())
        return false;
    // Empty rows move with the rows above them; locked and footer rows keep their places.
    if (emptyRow)
        row.y = placedTop(*this, f, r) + f.rowShift;
    else if (f.isFixedRow(r))
        row.y = placedTop(*this, f, r);

    const bool group = !emptyRow && iRowIsGroup(r);
    const bool heading = r == layoutCache.FloatingGroupHeading;
    if (heading)
        row.h = std::min(row.pictureHeight, int(truncateToInteger(RowHeightBase(r, false) * f.scale)));
    row.reach = row.h;
    if (!emptyRow && !group && !heading && RowHasCellHeight(r)) {
        // Down to the view pixel where the tallest cell's rectangle ends, as the hit test finds it.
        const int top = RowTopDisplay(r);
        const double bottom = top + EffectiveRowHeight(r, false, {}, {}, -1) * f.scale;
        row.reach = std::max(row.h, int(truncateToInteger(std::ceil(bottom))) - top);
    }
    // The view's left edge in g; the zoomed layer's x 0 in g.
    // Whole pixels: a picture drawn a hair off the pixel grid comes out blurred.
    const double viewLeft = std::round(ScrollPositionX() - f.originX * f.scale);
    const double layerLeft = std::round(-f.originX * Zoom() * LinuxScale);
    Graphics& g = f.g;
    // A row taller than the view draws what shows of it (sliceTop ... sliceBottom of the row), its
    // scrolling segments and its locked columns alike, into pictures of that part that nothing keeps: a
    // picture of the whole row would cost its height in memory and drawing at every paint.
    const bool tall = !emptyRow && !group && !heading && !f.isFixedRow(r) && lastHeight > 0
        && std::max(row.pictureHeight, row.reach) > lastHeight;
    const int sliceTop = tall ? std::clamp(int(std::floor(f.yOff)) - row.y, 0, row.reach) : 0;
    const int sliceBottom = tall ? std::clamp(int(std::ceil(f.yOff + lastHeight)) - row.y, 0, row.reach) : 0;
    const auto placeSlice
        = [&](std::vector<PlacedPicture>& pictures, double x, int left, int width, int first, int last) {
              if (sliceBottom <= sliceTop)
                  return;
              const int height = row.pictureHeight, top = sliceTop, shown = sliceBottom - sliceTop;
              pictures.push_back({ nullptr,
                  [this, r, left, width, height, top, shown, first, last] {
                      return Render_RowSlice(r, left, width, height, top, shown, first, last);
                  },
                  x, double(row.y + top), double(shown), double(shown) });
          };

    for (int k = 0; k < 2; ++k) {
        // A group row is one picture of the whole row, shown from the view's left edge.
        if (group ? k > 0 : !f.segmentInArea[std::size_t(k)])
            continue;
        const int s = f.s0 + k;
        if (settings.iLazyRendering && System::Microseconds() - f.t0 > lazyRenderingBudget)
            f.lazy = true;
        const int first = std::max(f.lockedColumnCount, f.colB[std::size_t(k)]);
        const int last = f.colB[std::size_t(k) + 1];
        const double x = group ? viewLeft : layerLeft + double(s) * f.segmentWidth;
        if (tall) {
            placeSlice(f.bodyRowPictures, x, s * f.segmentWidth, f.segmentWidth, first, last);
            continue;
        }
        // A time-boxed pass leaves what it drew to the next: its rows keep their pictures.
        if (!emptyRow && !group && !heading && !f.isFixedRow(r) && !settings.iLazyRendering
            && row.reach == row.h) {
            // A row listed beside the area shows nothing in it: kept or not, its pixels on screen stay.
            // Whole: all of the row that the view shows lies in the area.
            const double areaTop = (f.r.top() - f.originY) * f.scale;
            const double areaBottom = (f.r.bottom() - f.originY) * f.scale;
            const double shownTop = std::max(double(row.y), f.yOff);
            const double shownBottom = std::min(double(row.y + row.h), f.yOff + lastHeight);
            const bool wholeRow = shownTop >= areaTop && shownBottom <= areaBottom;
            const bool narrow = f.r.width() * f.scale < f.segmentWidth;
            // A row that a small scroll brings into view stays there while the next scrolls move it on:
            // before the scroll it lay below the view or above the body's top.
            const double before = row.y + f.scrolledY;
            const bool entering
                = f.smallArea && (before >= f.yOff + lastHeight || before + row.h <= f.yOff + f.headingSpace);
            // None of it cut off by the view's edges or hidden under the heading.
            const bool shownWhole = row.y >= f.yOff + f.headingSpace && row.y + row.h <= f.yOff + lastHeight;
            const FirstDraw draw = firstDrawOfRowSeg(r, s, f.segmentWidth, row.pictureHeight, first, last,
                movedIntoArea(f, row), wholeRow, shownWhole, narrow, entering, f.smallArea);
            if (draw.outsideArea)
                continue;
            if (draw.render) {
                f.bodyRowPictures.push_back(
                    { nullptr, draw.render, x, double(row.y), double(row.h), double(row.reach) });
                continue;
            }
        }
        const std::shared_ptr<Picture> pic
            = Render_AndCache_RowSeg(r, s, f.segmentWidth, row.pictureHeight, first, last, false, f.lazy);
        if (!pic) {
            g.DrawingColor(RowBGColor(r));
            g.FillRectangle(x, row.y, f.segmentWidth, row.h);
            continue;
        }
        const bool fixed = group ? heading : f.isFixedRow(r);
        std::vector<PlacedPicture>& filed = !fixed ? f.bodyRowPictures
            : group || !f.isFooterRow(r)           ? f.fixedRowPictures
                                                   : f.footerRowPictures;
        filed.push_back({ pic, {}, x, double(row.y), double(row.h), double(row.reach) });
    }

    if (f.lockedColumnCount > 0 && !group && tall) {
        placeSlice(f.lockedColumnPictures, std::round(-f.originX * lZoom - mbounds.left()), 0,
            f.lockedColumnsWidth, 0, f.lockedColumnCount - 1);
    } else if (f.lockedColumnCount > 0 && !group) {
        const std::shared_ptr<Picture> lp = lockedColumnPicture(f, row);
        if (lp) {
            const PlacedPicture placed { lp, {}, std::round(-f.originX * lZoom - mbounds.left()),
                double(row.y), double(row.h), double(row.reach) };
            (f.isFooterRow(r)         ? f.footerCornerPictures
                    : f.isFixedRow(r) ? f.cornerPictures
                                      : f.lockedColumnPictures)
                .push_back(placed);
        }
    }
    return true;
}

std::shared_ptr<Picture> tbTabulonInternals::lockedColumnPicture(
    const ScrollingLayerFrame& f, const PaintedRow& row)
{
    const quint32 id = cacheKeyOfRow(row.row);
    EngineMaps& m = *maps;
    EngineMaps::LockedColumnCache& cache = m.RenderedLockedColumnRows(RowCacheFocusState());
    std::shared_ptr<Picture> picture;
    if (id > 0) {
        if (const auto found = cache.find(id); found != cache.end())
            picture = found->second;
    }
    if (!picture) {
        picture = Render_RowSeg(row.row, 0, f.lockedColumnsWidth, row.pictureHeight, false, 0,
            f.lockedColumnCount - 1, lZoom, true, nullptr, false);
        // A row past the last has no ID: it is drawn afresh every time.
        if (id > 0 && picture) {
            cache[id] = picture;
            renderCache.CachedLockedColRows.push_back(id);
        }
    }
    // The rows of as many views as the row pictures keep screens, two at least (five with no screens set),
    // are kept over every focus state together, the oldest going first: one eviction per row painted.
    const double perRow = iDataSource->DefaultRowHeight() * lZoom;
    const int screens = settings.mRowPictureScreens;
    const double views = screens > 0 ? std::max(screens, 2) : 5;
    std::vector<quint32>& order = renderCache.CachedLockedColRows;
    if (perRow > 0 && double(order.size()) - 1 > Height() * views / perRow) {
        const quint32 oldest = order.front();
        order.erase(order.begin());
        m.mRenderedLockedColumnRows.erase(oldest);
        m.mRenderedLockedColumnRowsUnfocus.erase(oldest);
        m.mRenderedLockedColumnRowsInactive.erase(oldest);
        forgetHitRectsOfUncachedRow(oldest);
    }
    return picture;
}

void drawFiledPictures(Graphics& g, const std::vector<PlacedPicture>& pictures, std::optional<Color> erase)
{
    for (auto entry = pictures.rbegin(); entry != pictures.rend(); ++entry) {
        const std::shared_ptr<Picture> rendered = entry->picture ? entry->picture : entry->render();
        const Picture& picture = *rendered;
        const double height = picture.pointHeight();
        if (erase) {
            // One unit short of the picture's right and bottom edges.
            const double drawn = entry->height > 0 ? std::min(entry->height, height) : height;
            g.ClearRectangle(entry->x, entry->y, picture.pointWidth() - 1, drawn - 1);
            g.DrawingColor(*erase);
            g.FillRectangle(entry->x, entry->y, picture.pointWidth() - 1, drawn - 1);
        }
        const double shown = std::max(entry->height, entry->reach);
        if (entry->height <= 0 || shown >= height) {
            g.DrawPicture(picture, entry->x, entry->y);
            continue;
        }
        const double pixelsPerPoint = picture.Height() / height;
        g.DrawPicture(picture, entry->x, entry->y, picture.pointWidth(), shown, 0, 0, picture.Width(),
            shown * pixelsPerPoint);
    }
}
