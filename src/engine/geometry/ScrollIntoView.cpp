// Visibility of cells and rows, scrolling them into view, and snapping to row tops while scrolling.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — scroll the cell into view.
void tbTabulonInternals::ScrollCellIntoView(int row, int column, double duration)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(duration);
}

// FIXME(engine): geometry — tool tip, snapping to row tops.
void tbTabulonInternals::Event_Scrolled(int deltaX, int deltaY)
{
    Scrolled(deltaX, deltaY);
}
