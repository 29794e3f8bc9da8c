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

// FIXME(engine): geometry — the cell's overlap records.
void tbTabulonInternals::FindOverlapsForCell(int row, int column, bool clearFirst)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(clearFirst);
}

// FIXME(engine): geometry — the cells the cell's column span covers.
void tbTabulonInternals::FindSpannedCellsForCell(int row, int column, bool clearFirst)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(clearFirst);
}

// FIXME(engine): geometry — drop the cell's overlap records.
void tbTabulonInternals::Clear_OverlapsForCell(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}
