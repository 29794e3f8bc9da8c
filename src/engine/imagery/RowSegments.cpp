// Row segment pictures and their caches. A row's scrolling part is cut into segments as wide as the
// view; each segment picture is cached by row ID and segment number in the cache of the focus state,
// and the order of storing (RowSegCacheList) evicts the oldest once more than CacheRowCount are kept.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

// FIXME(engine): imagery — RowWillRender, spans, group rows, rows past the end, the filler, cells of
// their own height, the selection colours; until then the row's background and the ordinary cells of
// the columns asked for.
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
    Q_UNUSED(opaque);
    const int count = requireDataSource().ColumnCount();
    if (int(layoutCache.CachedColumnWidths.size()) < count)
        Calculate_ColumnWidths();
    std::shared_ptr<Picture> picture
        = target ? target : BitmapForCaching(std::max(1, width), std::max(1, height));
    Graphics& g = picture->Graphics();
    g.DrawingColor(RowBGColor(row));
    g.FillRectangle(0, 0, g.Width(), g.Height());
    const std::vector<double>& colx = layoutCache.colx;
    for (int c = std::max(firstColumn, 0); c <= lastColumn && c < count && c + 1 < int(colx.size()); ++c) {
        if (colx[std::size_t(c)] >= x + width)
            break;
        const int cellWidth = int(std::floor(colx[std::size_t(c) + 1]) - std::floor(colx[std::size_t(c)]));
        if (iDataSource->Column(c)->Hidden || cellWidth < 1)
            continue;
        int publicColumn = c;
        mapColumnGet(publicColumn);
        const Color color = isCellSelected(row, c) ? iListHighlightColor() : iCellBackgroundColor(row, publicColumn);
        const double left = colx[std::size_t(c)] - x;
        if (backgrounds)
            Render_CellBG(g, int(std::floor(left)), 0, row, c, cellWidth + 1, height, height, color, false);
        Render_CellText(g, int(std::ceil(left)), 0, row, c, cellWidth, height, zoom, color, false, false, false,
            false, color.Alpha() == 0, 0, 0, false);
    }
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
        g.DrawingColor(iPaintEmptyRows() ? RowBGColor(row) : BackgroundColor());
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

// FIXME(engine): imagery — the line-pass predicates as the row imagery states them.
bool tbTabulonInternals::is_CellBorderPaintRequired()
{
    if (settings.mGridlinePaintEnabled)
        return true;
    const auto styled = [](BorderStyles s) { return qint64(s) > qint64(BorderStyles::None); };
    const EngineMaps& m = *maps;
    const bool special = !m.OverlappedCells.empty() || !m.SpannedCells.empty() || rowDrag.DragReordering
        || !columnDrag.DraggingColumnImages.empty() || animation.ChildRowsImage
        || !rowDrag.DraggingRows.isEmpty() || columnDrag.ColumnDraggingIndex >= 0;
    if (special && (styled(settings.miGridLinesHorizontal) || styled(settings.miGridLinesVertical)))
        return true;
    if (iDataSource && iDataSource->HasCellBorders())
        return true;
    if (!settings.mPaintEmptyRows || !iDataSource)
        return false;
    for (int c = 0; c < iDataSource->ColumnCount(); ++c) {
        if (iDataSource->Column(c)->DefaultColumnSpan > 1)
            return true;
    }
    return false;
}

bool tbTabulonInternals::is_GridlinePaintRequired()
{
    const auto styled = [](BorderStyles s) { return qint64(s) > qint64(BorderStyles::None); };
    return !is_CellBorderPaintRequired()
        && (styled(settings.miGridLinesHorizontal) || styled(settings.miGridLinesVertical));
}
