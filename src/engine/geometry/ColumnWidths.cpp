// Column widths from their width expressions, the reduction of an overflow, the width settings.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — compute the widths by the resizing mode and refresh the cache.
std::vector<int> tbTabulonInternals::Calculate_ColumnWidths()
{
    return layoutCache.CachedColumnWidths;
}
