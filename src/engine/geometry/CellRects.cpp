// Cell rectangles in content, zoomed and view coordinates, and the grid-rectangle cache.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — the cell's own rectangle; until then the whole view, which covers it.
tbTabulonInternals::DoubleRect tbTabulonInternals::Calculate_RectFromCell(
    int row, int column, bool scaled, bool view)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(scaled);
    Q_UNUSED(view);
    return DoubleRect(0, 0, lastWidth, lastHeight);
}
