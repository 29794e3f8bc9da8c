// Upkeep of the row-picture caches: their size, dropping the pictures of changed rows, and the hit
// rectangles that go with a row's pictures.
//
// CacheRowCount bounds the row segments kept over the three focus states. A frame needs the rows in view;
// a one-row scroll then draws only the row that enters. So the count is, by default, one screen of rows
// (iRowPictureScreens: the rows one view shows, one more, times the segments a row meets across the
// view, two only while a wider layer is scrolled sideways, which counts again): a page scroll draws every
// row it brings anyway, and each screen kept beyond the view costs as much memory as the window's own
// backing store. It is never more than (the view's rows) x 5,000,000 / its width nor than a byte budget
// holds at the view's width, default row height, zoom and backing scale, and never fewer than the
// segments of the rows a frame paints (the view's, one more each way). With no screens set the count is
// the view's rows x 5,000,000 / its width, at least 50. Eviction (RowSegments.cpp) drops the rows
// farthest from the view first and keeps the rows in view, which the next frame draws again, even where
// rows shorter than the default fill the view with more rows than the count. Scrolling through millions
// of rows thus holds a screen of pictures, and a hidden grid holds none.
//
// The check-box and moved-triangle rectangles that painting records for hit tests describe a row as it
// was drawn. A row's rectangles stay while one of its pictures is cached or it is in view (the screen
// shows it until it is painted again, and a visible row whose picture went is rendered, and so recorded
// afresh, before it shows anything new); they go when its last picture goes otherwise: evicted,
// dropped by Clear_CachedRow or dropped whole. So they are bounded as the caches are.
//
// Every cache is keyed by cacheKeyOfRow: a stored row's ID, or, for a row a data source only counts (it
// serves its rows itself and stores none), a key counted down from kCountedRowKeys by the row's index.
// Nothing moves a counted row, so its index names it until the count changes, which drops every counted
// row's pictures (DataSourceBinding.cpp). Row IDs count up from 1: a source that stores some rows and
// counts more would have to hand out some four billion IDs before one met a counted row's key.
#include "DataSource.h"
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int minimumCachedSegments = 50;
// The first counted row's key; RowIDList's removal marker lies above it.
constexpr quint32 kCountedRowKeys = 0xFFFFFFFEu;
} // namespace

quint32 tbTabulonInternals::cacheKeyOfRow(int row)
{
    tbDataSource& source = *iDataSource;
    if (source.rowInTable(row))
        return source.RowID(row);
    if (row < 0 || row >= source.Count())
        return 0;
    return kCountedRowKeys - quint32(row);
}

int tbTabulonInternals::rowOfCacheKey(quint32 key)
{
    if (key == 0)
        return -1;
    tbDataSource& source = *iDataSource;
    if (const int stored = source.RowByID(key); stored >= 0)
        return stored;
    if (key > kCountedRowKeys)
        return -1;
    const quint32 index = kCountedRowKeys - key;
    if (index >= quint32(source.Count()) || source.rowInTable(int(index)))
        return -1;
    return int(index);
}

void tbTabulonInternals::Clear_CachedRow(int row)
{
    if (!isOpen)
        return;
    // The eviction lists keep the row's entries; eviction skips keys that are no longer cached.
    const quint32 id = cacheKeyOfRow(row);
    EngineMaps& m = *maps;
    for (EngineMaps::RowSegmentCache* cache :
        { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive }) {
        const auto found = cache->find(id);
        if (found == cache->end())
            continue;
        // The row is drawn again next, as a rule: into the memory of its old pictures.
        for (auto& [segment, picture] : found->second)
            spareRowPicture(picture);
        cache->erase(found);
    }
    m.mRenderedLockedColumnRows.erase(id);
    m.mRenderedLockedColumnRowsInactive.erase(id);
    m.mRenderedLockedColumnRowsUnfocus.erase(id);
    // Its next draw is the first of what it now shows.
    renderCache.forgetFirstDrawsOf(id);
    forgetHitRectsOfUncachedRow(id);
}

void tbTabulonInternals::Clear_CachedRowsAfter(int row)
{
    if (!isOpen)
        return;
    // The caches hold a few hundred rows while the table may hold millions: walk the caches.
    const int first = std::max(row, 0);
    const auto stale = [&](quint32 id) { return rowOfCacheKey(id) >= first; };
    EngineMaps& m = *maps;
    for (auto* cache : { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive })
        absl::erase_if(*cache, [&](const auto& entry) { return stale(entry.first); });
    for (auto* cache : { &m.mRenderedLockedColumnRows, &m.mRenderedLockedColumnRowsInactive,
             &m.mRenderedLockedColumnRowsUnfocus })
        absl::erase_if(*cache, [&](const auto& entry) { return stale(entry.first); });
    absl::erase_if(
        renderCache.drawnOnce, [&](const auto& entry) { return stale(quint32(entry.first >> 32)); });
    forgetHitRectsOfUncachedRows();
}

void tbTabulonInternals::forgetHitRectsOfUncachedRow(quint32 rowID)
{
    EngineMaps& m = *maps;
    const bool recorded = m.CheckBoxHitRects.contains(rowID) || m.DisclosureHitRects.contains(rowID);
    if (!recorded || m.rowPictureCached(rowID) || !iDataSource || rowInView(rowOfCacheKey(rowID)))
        return;
    m.forgetHitRects(rowID);
}

void tbTabulonInternals::forgetHitRectsOfUncachedRows()
{
    EngineMaps& m = *maps;
    if (!iDataSource) {
        m.CheckBoxHitRects = {};
        m.DisclosureHitRects = {};
        return;
    }
    const auto stale = [&](const auto& entry) {
        return !m.rowPictureCached(entry.first) && !rowInView(rowOfCacheKey(entry.first));
    };
    absl::erase_if(m.CheckBoxHitRects, stale);
    absl::erase_if(m.DisclosureHitRects, stale);
}

bool tbTabulonInternals::rowInView(int row)
{
    const int count = RowCount();
    if (row < 0 || row >= count)
        return false;
    return row < iLockedRowCount() || row >= count - iFooterRowCount()
        || row == layoutCache.FloatingGroupHeading
        || (row >= renderCache.firstRowInView && row <= renderCache.lastRowInView);
}

void tbTabulonInternals::Calculate_cacheRowCount()
{
    const int width = Width();
    const int rowHeight = iDataSource->DefaultRowHeight();
    if (width <= 0 || rowHeight <= 0) {
        renderCache.CacheRowCount = minimumCachedSegments;
        return;
    }
    const double rowsInView = double(Height()) / rowHeight;
    const double count = rowsInView * (5000000.0 / width);
    const double scale = BackingScale();
    const double segmentBytes = double(width) * std::max(1.0, rowHeight * lZoom) * 4 * scale * scale;
    const double affordable = double(RenderCache::rowSegmentByteBudget) / segmentBytes;
    const double rowsPerScreen = std::ceil(rowsInView / std::max(lZoom, 1e-9)) + 1;
    double bound = std::min(std::trunc(count), std::trunc(affordable));
    double floor = std::max<double>(minimumCachedSegments, 2 * rowsPerScreen);
    renderCache.countedSideways = ScrollPositionX() > 0;
    if (settings.mRowPictureScreens > 0) {
        // Segments are as wide as the view: a row meets two of them once the layer is wider and scrolled
        // sideways (at its left edge the view shows the first segment alone).
        const bool wider = double(ScrollingLayerWidth()) * lZoom > width;
        const double across = wider && renderCache.countedSideways ? 2 : 1;
        bound = std::min(bound, settings.mRowPictureScreens * rowsPerScreen * across);
        // A frame paints a row more each way than the view shows.
        floor = across * (rowsPerScreen + 2);
    }
    const double capped = std::max(floor, bound);
    renderCache.CacheRowCount = int(std::min<double>(capped, std::numeric_limits<int>::max()));
}

void tbTabulonInternals::iRowPictureScreens(int screens)
{
    settings.mRowPictureScreens = std::max(0, screens);
    if (!isOpen)
        return;
    Calculate_cacheRowCount();
    evictRowSegments();
}

void tbTabulonInternals::releaseRowPictures()
{
    EngineMaps& m = *maps;
    m.mRenderedRows = {};
    m.mRenderedRowsUnfocus = {};
    m.mRenderedRowsInactive = {};
    m.mRenderedLockedColumnRows = {};
    m.mRenderedLockedColumnRowsInactive = {};
    m.mRenderedLockedColumnRowsUnfocus = {};
    renderCache.sparePictures.clear();
    renderCache.forgetFirstDraws();
    renderCache.firstDrawPictures = {};
    renderCache.emptyRowA.reset();
    renderCache.emptyRowB.reset();
    renderCache.RowSegCacheList.clear();
    renderCache.CachedLockedColRows.clear();
    forgetHitRectsOfUncachedRows();
}

void tbTabulonInternals::hideEvent(QHideEvent* event)
{
    TarvoScrollingCanvas::hideEvent(event);
    if (!isOpen)
        return;
    // What shows the grid again paints it whole, from pictures made afresh.
    releaseRowPictures();
    // A hidden grid hears no release: a press held on it ends, and the rows it lifted go back.
    cancelPress();
}
