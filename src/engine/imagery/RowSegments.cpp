// Row segment pictures and their caches.
//
// A row picture holds each cell's background and content; grid lines, borders and the focus rectangle
// are drawn over it by the paint pass. A segment is a horizontal slice of a row: segment s covers the
// zoomed layer from s x w to (s + 1) x w, w being the segment width. Render_RowSeg draws any slice;
// Render_AndCache_RowSeg serves the scrolling part of a row by segment from the cache of the current
// focus state (EngineMaps::RenderedRows).
//
// The cache's order (RowSegCacheList) lists every segment stored in a focus-state cache, oldest first,
// with its bytes. Once it lists more than CacheRowCount + 1 segments, or more bytes than one grid's
// budget, segments go, from every focus-state cache, those of the rows farthest from the view first and
// the oldest among equals, until an eighth of the bound is free or only rows in view are left (those go
// only past the byte budget; rows in view are all equal): choosing reads every listed row's place, which
// the next appends then share. The segments stored never
// outnumber (or outweigh) the listed ones, so scrolling through any number of rows keeps memory
// bounded, and a scroll back finds the rows it left. A row goes from a cache with its last segment, and
// its hit rectangles with its last picture (RowCacheUpkeep.cpp). A segment rendered again into a focus
// state's cache is listed once, as the newest: the rows in view, drawn again as their selection changes,
// would otherwise pile up entries that no eviction may take while they stay in view, and every row
// drawn would read them all again.
//
// A focus state's cache holds the pictures of one look (drawnLook): a state served in another look (the
// focus moved within an inactive window) is emptied first. The refresh pass paints the whole view once
// the look changes, however the change came (a focus event, an activation, or none for a window that is
// not active).
//
// Rows past the end (row ID 0) share two pictures, emptyRowA and emptyRowB, in the two alternating
// colours; they are remade when the segment's pixel width changes, never cached by segment. A caller
// that brings a picture of its own gets it filled instead. A segment evicted or dropped with its row,
// which nothing else holds, waits as a spare for the next segment of its size, which is drawn into it
// (a scroll or a key draws a row or two as others go): its memory is then neither allocated nor
// touched afresh.
//
// Reads: colx, CachedColumnWidths, SpannedCells, the selection, the colours, ParentForDrag, the focus.
// Writes: the focus-state caches, rendered_DraggingRows, RowSegCacheList, emptyRowA and emptyRowB,
// sparePictures, inEventRowWillRender; drops the hit rectangles of evicted rows.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

namespace {
constexpr int maximumPictureSide = 32000;

int clampSide(double points)
{
    return int(std::clamp(points, 1.0, double(maximumPictureSide)));
}

qint64 pictureBytes(const Picture& picture)
{
    return qint64(picture.Width()) * picture.Height() * 4;
}
} // namespace

std::shared_ptr<Picture> tbTabulonInternals::Render_RowSeg(int row,
    int x,
    int width,
    int height,
    bool opaque,
    int firstColumn,
    int lastColumn,
    double zoom,
    bool backgrounds,
    std::shared_ptr<Picture> target,
    bool unselected)
{
    Q_UNUSED(opaque);
    // Lifted rows are drawn unselected, whoever asks for them.
    const QScopedValueRollback drawing(
        renderCache.drawRowsUnselected, renderCache.drawRowsUnselected || unselected);
    // The drawing's events (RowWillRender, a cell's text, its background) may give the grid another table:
    // the one it started on stays, held by the door, while the row is drawn.
    const HostCalls host(*this);
    {
        // The handler may change the row; its changes must not queue the row again.
        QScopedValueRollback<int> guard(renderCache.inEventRowWillRender, row);
        host.call([&] { RowWillRender(row); });
    }
    tbDataSource& source = requireDataSource();
    const int count = source.ColumnCount();
    if (int(layoutCache.CachedColumnWidths.size()) < count)
        Calculate_ColumnWidths();
    if (cacheKeyOfRow(row) == 0) {
        if (!target)
            return emptyRowPicture(row, width, height);
        // A picture of the caller's own shows what the shared ones would.
        Graphics& g = target->Graphics();
        g.DrawingColor(!iPaintEmptyRows() ? BackgroundColor()
                : RowBGIsOdd(row)         ? iListBackgroundColorA()
                                          : iListBackgroundColorB());
        g.ClearRectangle(0, 0, g.Width(), g.Height());
        g.FillRectangle(0, 0, g.Width(), g.Height());
        return target;
    }

    std::shared_ptr<Picture> picture = target;
    if (picture) {
        Graphics& g = picture->Graphics();
        g.ClearRectangle(0, 0, g.Width(), g.Height());
    } else {
        // A row whose cells have heights of their own is as tall as its tallest cell, without the extra
        // point the others get for the line below them.
        double h = height + 1.0;
        if (RowHasCellHeight(row))
            h = std::ceil(EffectiveRowHeight(row, false, {}, {}, -1) * zoom);
        picture = rowSegmentPicture(clampSide(width), clampSide(h));
    }
    drawRowSegCells(picture->Graphics(), row, x, width, height, firstColumn, lastColumn, zoom, backgrounds);
    return picture;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_RowSlice(
    int row, int x, int width, int height, int top, int sliceHeight, int firstColumn, int lastColumn)
{
    const HostCalls host(*this);
    {
        QScopedValueRollback<int> guard(renderCache.inEventRowWillRender, row);
        host.call([&] { RowWillRender(row); });
    }
    if (int(layoutCache.CachedColumnWidths.size()) < requireDataSource().ColumnCount())
        Calculate_ColumnWidths();
    std::shared_ptr<Picture> picture = BitmapForCaching(clampSide(width), clampSide(sliceHeight));
    // Drawn as the whole row would be, moved up by top: the picture holds that band of it.
    Graphics shifted = picture->Graphics().Clip(0, -top, width, height + 1.0);
    drawRowSegCells(shifted, row, x, width, height, firstColumn, lastColumn, lZoom, true);
    return picture;
}

void tbTabulonInternals::drawRowSegCells(
    Graphics& g, int row, int x, int width, int height, int firstColumn, int lastColumn, double zoom, bool backgrounds)
{
    tbDataSource& source = requireDataSource();
    const int count = source.ColumnCount();
    const bool group = iRowIsGroup(row);
    const std::vector<double>& colx = layoutCache.colx;
    const double right = double(x) + width;
    const Color highlight = (isActive() || FocusIsChild()) && isEnabled() ? iListHighlightColor()
                                                                          : iListDisabledHighlightColor();
    const bool dropParent = row == ParentForDrag();
    const auto& spans = maps->SpannedCells;

    for (int c = std::max(firstColumn, 0); c <= lastColumn; ++c) {
        int d = c;
        if (!spans.empty()) {
            if (const auto owner = spans.find(plainCellKey(row, c)); owner != spans.end()) {
                // A segment that starts under a span draws the merged cell whole from its owner's edge.
                if (c != firstColumn)
                    continue;
                d = columnOfCellKey(owner->second);
            }
        }
        if (d < 0 || d >= int(colx.size()) || colx[std::size_t(d)] >= right)
            break;
        const bool filler = d == count;
        if (d > count || (!filler && source.Column(d)->Hidden))
            continue;
        const int cellHeight = int(std::ceil(source.CellHeight(row, d) * zoom));
        int cellWidth;
        if (d == count - 1) {
            // This grid's width of it: another grid that shows the table writes its own into the column.
            const std::vector<double>& scaled = layoutCache.ScaledColumnWidths;
            const qint64 own = std::size_t(d) < scaled.size() ? truncateToInteger(scaled[std::size_t(d)])
                                                              : source.Column(d)->WidthScaled;
            cellWidth = int(std::ceil(double(own))) + 1;
        } else if (filler) {
            if (count == 0)
                continue;
            cellWidth = width - int(std::ceil(colx[std::size_t(d)] - x));
        } else {
            const std::size_t e = std::min(colx.size() - 1, std::size_t(d) + std::size_t(std::max(1, source.ColumnSpan(row, d))));
            cellWidth = int(std::ceil(colx[e]) - std::ceil(colx[std::size_t(d)]));
        }
        if (cellWidth < 1)
            continue;

        const bool selected = isCellDrawnSelected(row, d);
        Color color = highlight;
        if (!selected) {
            int publicColumn = d;
            mapColumnGet(publicColumn);
            color = iCellBackgroundColor(row, publicColumn);
        }
        const bool disclosure = !group && d == 0 && iRowIsFolder(row);

        if (group && row < source.Count()) {
            // A group row is one heading across the whole picture, drawn by column 0 only.
            if (d != 0)
                continue;
            if (backgrounds)
                Render_CellBG(g, 0, 0, row, 0, int(g.Width()), cellHeight, height, color, false);
            if (count > 0)
                Render_CellText(g, int(std::ceil(colx[0] - x)), 0, row, 0, int(g.Width()), cellHeight, zoom, color,
                    dropParent, true, disclosure, false, color.Alpha() == 0, 0, 0, false);
            continue;
        }

        // A cell covers the pixels from the first whose left edge lies in it, as the hit test finds them.
        // The filler reaches from the last column's right edge to the picture's right edge: not a pixel
        // further left, where the last column's cell still shows.
        const double left = filler ? double(width - cellWidth) : colx[std::size_t(d)] - x;
        if (dropParent)
            color = iListHighlightColor();
        // A background reaches a pixel into the next cell, which covers it; below the row only a cell
        // taller than the row is drawn, so there it keeps to its own width.
        const int backgroundWidth = cellHeight > height ? cellWidth : cellWidth + 1;
        if (backgrounds)
            Render_CellBG(g, int(std::ceil(left)), 0, row, d, backgroundWidth, cellHeight, height, color, false);
        if (!filler)
            Render_CellText(g, int(std::ceil(left)), 0, row, d, cellWidth, cellHeight, zoom, color, false, group,
                disclosure, false, color.Alpha() == 0, 0, 0, false);
    }
}

std::shared_ptr<Picture> tbTabulonInternals::Render_Row(int row, int x)
{
    if (!isOpen)
        return std::make_shared<Picture>(1, 1);
    tbDataSource& source = requireDataSource();
    return Render_RowSeg(row, x, Width(), int(source.RowHeight(row) * lZoom), false, 0, source.ColumnCount() - 1,
        lZoom, true, nullptr);
}

void tbTabulonInternals::spareRowPicture(std::shared_ptr<Picture>& picture)
{
    std::vector<std::shared_ptr<Picture>>& spares = renderCache.sparePictures;
    if (picture && picture.use_count() == 1 && spares.size() < RenderCache::kSparePictures)
        spares.push_back(std::move(picture));
}

std::shared_ptr<Picture> tbTabulonInternals::rowSegmentPicture(int width, int height)
{
    // The spares were made here at the backing scale of now (a new scale drops them with the caches).
    const double scale = BackingScale();
    const int pixelWidth = truncateToInt(width * scale), pixelHeight = truncateToInt(height * scale);
    std::vector<std::shared_ptr<Picture>>& spares = renderCache.sparePictures;
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        if ((*spare)->Width() == pixelWidth && (*spare)->Height() == pixelHeight) {
            std::shared_ptr<Picture> picture = std::move(*spare);
            spares.erase(spare);
            picture->erase();
            return picture;
        }
    }
    return BitmapForCaching(width, height);
}

std::shared_ptr<Picture> tbTabulonInternals::emptyRowPicture(int row, int width, int height)
{
    std::shared_ptr<Picture>& a = renderCache.emptyRowA;
    std::shared_ptr<Picture>& b = renderCache.emptyRowB;
    if (!a || !b || a->Width() != int(std::ceil(width * BackingScale()))) {
        a = BitmapForCaching(clampSide(width), clampSide(height));
        b = BitmapForCaching(clampSide(width), clampSide(height));
        Graphics& ga = a->Graphics();
        ga.DrawingColor(iPaintEmptyRows() ? iListBackgroundColorA() : BackgroundColor());
        ga.FillRectangle(0, 0, ga.Width(), ga.Height());
        Graphics& gb = b->Graphics();
        gb.DrawingColor(iListBackgroundColorB());
        gb.FillRectangle(0, 0, gb.Width(), gb.Height());
    }
    return !iPaintEmptyRows() || RowBGIsOdd(row) ? a : b;
}

tbTabulonInternals::FirstDraw tbTabulonInternals::firstDrawOfRowSeg(int row,
    int segment,
    int width,
    int height,
    int firstColumn,
    int lastColumn,
    bool meetsArea,
    bool wholeRow,
    bool shownWhole,
    bool narrowArea,
    bool entering,
    bool smallArea)
{
    const quint32 id = cacheKeyOfRow(row);
    if (id == 0 || segment < 0 || segment >= RenderCache::kFirstDrawSegments || iRowIsGroup(row)
        || RowHasCellHeight(row))
        return {};
    const int state = RowCacheFocusState();
    EngineMaps::RowSegmentCache& cache = maps->RenderedRows(state);
    const int pixels = int(std::ceil(BackingScale() * width));
    if (const auto rowEntry = cache.find(id); rowEntry != cache.end()) {
        const auto found = rowEntry->second.find(segment);
        if (found != rowEntry->second.end() && found->second && found->second->Width() == pixels)
            return {};
    }
    if (!meetsArea)
        return { {}, true };
    RenderCache& rc = renderCache;
    const quint64 key = RenderCache::firstDrawKey(id, segment, state);
    const RenderCache::FirstDrawn now { paintsBegun, RowTopDisplay(row), int(ScrollPositionX()), shownWhole };
    bool recurs = false;
    if (entering) {
        // Kept from its first draw, as the next small scrolls move it on through the view.
        if (const auto drawn = rc.drawnOnce.find(key); drawn != rc.drawnOnce.end()) {
            keepFirstDrawInCache(key, id, segment, state, width, height);
            rc.drawnOnce.erase(drawn);
        }
        return {};
    }
    if (const auto drawn = rc.drawnOnce.find(key); drawn != rc.drawnOnce.end()) {
        // Its second draw whole and as it is, in a later paint, after a scroll moved it, the view showing
        // all of it then and now: the cache keeps the picture from now on (what a row shows decides, not
        // where it stands: a window repainted whole after each scroll draws its rows from their pictures).
        // A row cut by the view's edge once (the row two pages share, at the bottom of one and the top of
        // the next) is rather drawn again. Where it stood, the first later paint draws it through a
        // first-draw picture again, whether it meets the row whole (an expose, a theme change: a picture
        // would cost new memory, whose page faults take longer than the draw) or only its edge (the rows
        // beside a changed row, whose repaint reaches a few pixels past it: the Down arrow meets each row
        // so once; the rows at the edge of a page scroll's strip); the next later paint there keeps it.
        // Another area of the same paint draws it through the first-draw picture again. An area narrower
        // than the row (an overlay bar's thumb, which moves with each scroll while it shows and meets the
        // rows scrolled under it) keeps it wherever it is.
        RenderCache::FirstDrawn& was = drawn->second;
        const bool samePlace = was.top == now.top && was.scrollX == now.scrollX;
        const bool later = was.paint != now.paint;
        if (later && (narrowArea || (samePlace ? was.drawnAgain : wholeRow && shownWhole && was.shownWhole))) {
            keepFirstDrawInCache(key, id, segment, state, width, height);
            rc.drawnOnce.erase(drawn);
            return {};
        }
        recurs = samePlace && later;
        const bool drawnAgain = samePlace && (was.drawnAgain || later);
        const quint64 stamp = was.stamp;
        was = now;
        was.drawnAgain = drawnAgain;
        was.stamp = stamp;
    } else {
        // Bounded like the cache's order: marks forgotten cost a picture at most, made at a later draw.
        if (qint64(rc.drawnOnce.size()) >= 2 * qint64(rc.CacheRowCount) + 64)
            rc.forgetFirstDraws();
        rc.drawnOnce.emplace(key, now);
    }
    rc.drawnOnceSegments = std::max(rc.drawnOnceSegments, segment + 1);
    if (RenderCache::FirstDrawPicture* kept = rc.keptFirstDraw(key))
        kept->pinnedPaint = paintsBegun;
    return { [this, key, row, segment, width, height, firstColumn, lastColumn, recurs, smallArea] {
        const QScopedValueRollback keepShaping(renderCache.keepTextShaping, recurs);
        return firstDrawPicture(key, row, segment, width, height, firstColumn, lastColumn, smallArea);
    } };
}

void tbTabulonInternals::keepFirstDrawInCache(
    quint64 key, quint32 id, int segment, int state, int width, int height)
{
    // A first-draw picture that still holds the segment is what rendering it for the cache would give.
    RenderCache::FirstDrawPicture* kept = renderCache.keptFirstDraw(key);
    const double scale = BackingScale();
    if (!kept || kept->picture->Width() != int(std::ceil(scale * width))
        || kept->picture->Height() != truncateToInt((height + 1) * scale))
        return;
    std::shared_ptr<Picture> picture = std::move(kept->picture);
    *kept = {};
    const qint64 bytes = pictureBytes(*picture);
    maps->RenderedRows(state)[id][segment] = std::move(picture);
    renderCache.RowSegCacheList.relist({ id, segment, bytes, state });
    evictRowSegments();
}

std::shared_ptr<Picture> tbTabulonInternals::firstDrawPicture(
    quint64 key, int row, int segment, int width, int height, int firstColumn, int lastColumn, bool smallArea)
{
    RenderCache& rc = renderCache;
    const double scale = BackingScale();
    const int pixelWidth = truncateToInt(width * scale), pixelHeight = truncateToInt((height + 1) * scale);
    const auto fits = [&](const RenderCache::FirstDrawPicture& p) {
        return p.picture && p.picture->Width() == pixelWidth && p.picture->Height() == pixelHeight;
    };
    if (RenderCache::FirstDrawPicture* kept = rc.keptFirstDraw(key); kept && fits(*kept)) {
        kept->used = ++rc.firstDrawStamps;
        return kept->picture;
    }
    // Lower goes first: holding nothing marked any more, then unpinned, each the longest unused first. A
    // paint of most of the view makes no picture while it has one of the segment's size, and makes one
    // for each other size it meets rather than one for each row (rows of two heights took turns).
    RenderCache::FirstDrawPicture* chosen = nullptr;
    std::pair<int, quint64> chosenRank;
    for (RenderCache::FirstDrawPicture& p : rc.firstDrawPictures) {
        const bool holds = p.picture && rc.keptFirstDraw(p.key) == &p;
        const bool pinned = holds && p.pinnedPaint == paintsBegun;
        int order = int(holds) + int(pinned);
        if (!smallArea && !fits(p))
            order = p.picture ? 4 + order : 3;
        const std::pair rank(order, p.used);
        if (!chosen || rank < chosenRank) {
            chosen = &p;
            chosenRank = rank;
        }
    }
    if (!fits(*chosen))
        chosen->picture = BitmapForCaching(clampSide(width), clampSide(height + 1.0));
    std::shared_ptr<Picture> drawn = Render_RowSeg(row, segment * width, width, height, false, firstColumn,
        lastColumn, lZoom, true, chosen->picture, false);
    // The picture holds what was drawn: the one answered (into the one given, as a rule).
    *chosen = {};
    if (!drawn)
        return drawn;
    chosen->picture = drawn;
    chosen->stamp = chosen->used = ++rc.firstDrawStamps;
    chosen->key = key;
    if (const auto mark = rc.drawnOnce.find(key); mark != rc.drawnOnce.end())
        mark->second.stamp = chosen->stamp;
    return drawn;
}

std::shared_ptr<Picture> tbTabulonInternals::Render_AndCache_RowSeg(int row,
    int segment,
    int width,
    int height,
    int firstColumn,
    int lastColumn,
    bool draggedRows,
    bool onlyCached)
{
    requireDataSource();
    const quint32 id = cacheKeyOfRow(row);
    if (id == 0)
        return emptyRowPicture(row, width, height);
    // Every segment of a group row is the one picture of the whole row from its left edge.
    if (iRowIsGroup(row)) {
        segment = 0;
        firstColumn = 0;
    }
    EngineMaps& m = *maps;
    const int focusState = draggedRows ? -1 : RowCacheFocusState();
    EngineMaps::RowSegmentCache& cache = draggedRows ? m.rendered_DraggingRows : m.RenderedRows(focusState);
    const int pixels = int(std::ceil(BackingScale() * width));
    if (const auto rowEntry = cache.find(id); rowEntry != cache.end()) {
        const auto found = rowEntry->second.find(segment);
        if (found != rowEntry->second.end() && found->second && found->second->Width() == pixels)
            return found->second;
    }
    if (onlyCached)
        return nullptr;
    std::shared_ptr<Picture> picture = Render_RowSeg(
        row, segment * width, width, height, false, firstColumn, lastColumn, lZoom, true, nullptr, draggedRows);
    cache[id][segment] = picture;
    if (!draggedRows) {
        RenderCache::RowSegmentOrder& order = renderCache.RowSegCacheList;
        order.relist({ id, segment, pictureBytes(*picture), focusState });
        evictRowSegments();
    }
    return picture;
}

void tbTabulonInternals::evictRowSegments()
{
    RenderCache::RowSegmentOrder& order = renderCache.RowSegCacheList;
    const qint64 bound = renderCache.CacheRowCount;
    const qint64 budget = RenderCache::rowSegmentByteBudget;
    if (order.empty() || (qint64(order.size()) - 1 <= bound && (order.size() == 1 || order.bytes <= budget)))
        return;
    const qint64 keep = std::max<qint64>(1, bound + 1 - bound / 8);
    // How far each listed row lies from the view, in rows; a row no longer there farthest of all.
    requireDataSource();
    const int first = renderCache.firstRowInView;
    const int last = renderCache.lastRowInView;
    const std::size_t n = order.size();
    std::vector<qint64> distance(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int row = rowOfCacheKey(order.entries[i].rowID);
        if (row < 0)
            distance[i] = std::numeric_limits<qint64>::max();
        else if (rowInView(row))
            distance[i] = 0;
        else
            distance[i] = row < first ? qint64(first) - row : qint64(row) - last;
    }
    std::vector<std::size_t> byDistance(n);
    std::iota(byDistance.begin(), byDistance.end(), std::size_t(0));
    std::stable_sort(byDistance.begin(), byDistance.end(),
        [&](std::size_t a, std::size_t b) { return distance[a] > distance[b]; });
    std::vector<bool> evicted(n, false);
    qint64 listed = qint64(n);
    qint64 bytes = order.bytes;
    EngineMaps& m = *maps;
    for (const std::size_t i : byDistance) {
        if (listed <= 1 || (listed <= keep && bytes <= budget))
            break;
        // The rows in view come last: the next frame would only draw them again.
        if (distance[i] == 0 && bytes <= budget)
            break;
        const RenderCache::RowSegmentEntry& entry = order.entries[i];
        for (EngineMaps::RowSegmentCache* states : { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive }) {
            const auto rowEntry = states->find(entry.rowID);
            if (rowEntry == states->end())
                continue;
            if (const auto found = rowEntry->second.find(entry.segment); found != rowEntry->second.end()) {
                spareRowPicture(found->second);
                rowEntry->second.erase(found);
            }
            if (rowEntry->second.empty())
                states->erase(rowEntry);
        }
        evicted[i] = true;
        --listed;
        bytes -= entry.bytes;
    }
    RenderCache::RowSegmentOrder kept;
    std::vector<quint32> gone;
    for (std::size_t i = 0; i < n; ++i) {
        if (evicted[i])
            gone.push_back(order.entries[i].rowID);
        else
            kept.push_back(order.entries[i]);
    }
    order = std::move(kept);
    for (const quint32 id : gone)
        forgetHitRectsOfUncachedRow(id);
}

int tbTabulonInternals::RowCacheFocusState()
{
    int state = 1;
    if (!isActive()) {
        state = 2;
    } else {
        const QWidget* focus = QApplication::focusWidget();
        state = focus && (focus == this || isAncestorOf(focus)) ? 0 : 1;
    }
    // A state's pictures hold one look: in an inactive window the focus may still move into the grid or
    // out of it (a click, the host), and the selection's colour with it.
    int& drawnIn = renderCache.lookOfFocusState[state];
    const int look = drawnLook();
    if (drawnIn != look) {
        if (drawnIn != -1) {
            maps->RenderedRows(state) = {};
            maps->RenderedLockedColumnRows(state) = {};
            renderCache.forgetFirstDraws();
            forgetHitRectsOfUncachedRows();
        }
        drawnIn = look;
    }
    return state;
}

int tbTabulonInternals::drawnLook()
{
    return int(isActive()) | int(FocusIsChild()) << 1 | int(isEnabled()) << 2 | int(isActiveWindow()) << 3;
}

void tbTabulonInternals::presentChangedLook()
{
    const int look = drawnLook();
    if (look == renderCache.presentedLook)
        return;
    // The first pass paints the whole view anyway.
    if (renderCache.presentedLook != -1)
        Invalidate();
    renderCache.presentedLook = look;
}

bool tbTabulonInternals::isCellDrawnSelected(int row, int column)
{
    return !renderCache.drawRowsUnselected && isCellSelected(row, column);
}

bool tbTabulonInternals::is_CellBorderPaintRequired()
{
    if (settings.mGridlinePaintEnabled)
        return true;
    const EngineMaps& m = *maps;
    const bool special = !m.OverlappedCells.empty() || !m.SpannedCells.empty() || rowDrag.DragReordering
        || !columnDrag.DraggingColumnImages.empty() || animation.ChildRowsImage || !rowDrag.DraggingRows.empty()
        || columnDrag.ColumnDraggingIndex >= 0;
    if (special
        && (settings.miGridLinesHorizontal > BorderStyles::None || settings.miGridLinesVertical > BorderStyles::None))
        return true;
    if (!iDataSource)
        return false;
    tbDataSource& source = *iDataSource;
    if (source.HasCellBorders())
        return true;
    if (iPaintEmptyRows()) {
        const int count = source.ColumnCount();
        for (int c = 0; c < count; ++c) {
            if (source.Column(c)->DefaultColumnSpan > 1)
                return true;
        }
    }
    return false;
}

bool tbTabulonInternals::is_GridlinePaintRequired()
{
    return !is_CellBorderPaintRequired()
        && (settings.miGridLinesVertical > BorderStyles::None || settings.miGridLinesHorizontal > BorderStyles::None);
}
