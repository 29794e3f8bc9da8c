// Upkeep of the row-picture caches: their size and dropping the pictures of changed rows.
#include "DataSource.h"
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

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
