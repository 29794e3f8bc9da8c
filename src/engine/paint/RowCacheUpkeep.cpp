// Upkeep of the row-picture caches: their size and dropping the pictures of changed rows.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <limits>

void tbTabulonInternals::Clear_CachedRow(int row)
{
    if (!isOpen)
        return;
    // The eviction lists keep the row's entries; eviction skips keys that are no longer cached.
    const quint32 id = iDataSource->RowID(row);
    EngineMaps& m = *maps;
    m.mRenderedRows.erase(id);
    m.mRenderedRowsUnfocus.erase(id);
    m.mRenderedRowsInactive.erase(id);
    m.mRenderedLockedColumnRows.erase(id);
    m.mRenderedLockedColumnRowsInactive.erase(id);
    m.mRenderedLockedColumnRowsUnfocus.erase(id);
}

void tbTabulonInternals::Clear_CachedRowsAfter(int row)
{
    if (!isOpen)
        return;
    // The caches hold a few hundred rows while the table may hold millions: walk the caches.
    const int first = std::max(row, 0);
    tbDataSource& source = *iDataSource;
    const auto stale = [&](quint32 id) { return source.RowByID(id) >= first; };
    EngineMaps& m = *maps;
    for (auto* cache : { &m.mRenderedRows, &m.mRenderedRowsUnfocus, &m.mRenderedRowsInactive })
        absl::erase_if(*cache, [&](const auto& entry) { return stale(entry.first); });
    for (auto* cache : { &m.mRenderedLockedColumnRows, &m.mRenderedLockedColumnRowsInactive,
             &m.mRenderedLockedColumnRowsUnfocus })
        absl::erase_if(*cache, [&](const auto& entry) { return stale(entry.first); });
}

// FIXME(engine): paint — the cache upkeep's family owns this; the layer's new width needs it now.
void tbTabulonInternals::Calculate_cacheRowCount()
{
    const double rowsInView = double(Height()) / std::max(1, iDataSource->DefaultRowHeight());
    const double segmentsPerRow = 5000000.0 / std::max(1, Width());
    const qint64 count = truncateToInteger(rowsInView * segmentsPerRow);
    renderCache.CacheRowCount = int(std::clamp<qint64>(count, 50, std::numeric_limits<int>::max()));
}
