// A double click on the grid.
#include "tbTabulonInternals.h"

// FIXME(engine): input — CellDoubleClick and editing.
void tbTabulonInternals::Event_DoublePressed(int x, int y)
{
    DoublePressed(x, y);
}
