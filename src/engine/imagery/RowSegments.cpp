// Row segment pictures and their caches. A row's scrolling part is cut into segments as wide as the
// view; each segment picture is cached by row ID and segment number in the cache of the focus state,
// and the order of storing (RowSegCacheList) evicts the oldest once more than CacheRowCount are kept.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

// FIXME(engine): imagery — the row's cells: backgrounds, contents, spans, RowWillRender; until then the
// row's background.
std::shared_ptr<Picture> tbTabulonInternals::Render_RowSeg(int row,
    int x,
    int width,
    int height,
    bool opaque,
    int firstColumn,
    int lastColumn,
    double zoom,
    bool backgrounds,
    std::shared_ptr<Picture> target)
{
    Q_UNUSED(x);
    Q_UNUSED(opaque);
    Q_UNUSED(firstColumn);
    Q_UNUSED(lastColumn);
    Q_UNUSED(zoom);
    Q_UNUSED(backgrounds);
    std::shared_ptr<Picture> picture
        = target ? target : BitmapForCaching(std::max(1, width), std::max(1, height));
    Graphics& g = picture->Graphics();
    g.DrawingColor(RowBGColor(row));
    g.FillRectangle(0, 0, g.Width(), g.Height());
    return picture;
}

// FIXME(engine): imagery — the empty-row pictures shared in emptyRowA and emptyRowB.
std::shared_ptr<Picture> tbTabulonInternals::Render_AndCache_RowSeg(int row,
    int segment,
    int width,
    int height,
    int firstColumn,
    int lastColumn,
    bool draggedRows,
    bool onlyCached)
{
    const quint32 id = iDataSource->RowID(row);
    if (id == 0) {
        auto empty = BitmapForCaching(std::max(1, width), std::max(1, height));
        Graphics& g = empty->Graphics();
        g.DrawingColor(settings.mPaintEmptyRows ? RowBGColor(row) : BackgroundColor());
        g.FillRectangle(0, 0, g.Width(), g.Height());
        return empty;
    }
    // A group row is one picture from its left edge.
    if (iDataSource->isGroup(row)) {
        segment = 0;
        firstColumn = 0;
    }
    EngineMaps& m = *maps;
    EngineMaps::RowSegmentCache& cache
        = draggedRows ? m.rendered_DraggingRows : m.RenderedRows(RowCacheFocusState());
    const int pixels = int(std::ceil(BackingScale() * width));
    if (const auto rowEntry = cache.find(id); rowEntry != cache.end()) {
        const auto found = rowEntry->second.find(segment);
        if (found != rowEntry->second.end() && found->second && found->second->Width() == pixels)
            return found->second;
    }
    if (onlyCached)
        return nullptr;
    std::shared_ptr<Picture> picture = Render_RowSeg(
        row, segment * width, width, height, false, firstColumn, lastColumn, lZoom, true, nullptr);
    cache[id][segment] = picture;
    if (draggedRows)
        return picture;

    // The oldest segments go from every focus state's cache, so that the three together stay within
    // the bound; a row whose last segment goes leaves no entry behind.
    std::vector<Pair>& order = renderCache.RowSegCacheList;
    order.push_back({ id, segment });
    const auto excess = qint64(order.size()) - 1 - renderCache.CacheRowCount;
    if (excess > 0) {
        for (auto entry = order.begin(); entry != order.begin() + excess; ++entry) {
            for (EngineMaps::RowSegmentCache* states :
                { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive }) {
                const auto rowEntry = states->find(quint32(entry->Left));
                if (rowEntry == states->end())
                    continue;
                rowEntry->second.erase(int(entry->Right));
                if (rowEntry->second.empty())
                    states->erase(rowEntry);
            }
        }
        order.erase(order.begin(), order.begin() + excess);
    }
    return picture;
}

int tbTabulonInternals::RowCacheFocusState()
{
    if (!isActive())
        return 2;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus)) ? 0 : 1;
}
