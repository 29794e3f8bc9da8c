// The engine's cell key, cells covered by column spans, and cells overlapped by taller cells above.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — rebuild the overlap maps from the cells with heights and row spans.
void tbTabulonInternals::FindAllCellOverlaps()
{
}

// FIXME(engine): geometry — rebuild SpannedCells from the cells with column spans.
void tbTabulonInternals::FindAllSpannedCells()
{
}
