// Grid-wide settings with an accessor: each assignment stores the value and asks for the redraw the
// change needs.
#include "tbTabulonInternals.h"

void tbTabulonInternals::ParentForDrag(int row)
{
    if (!isOpen || row == rowDrag.mParentForDrag)
        return;
    const int old = rowDrag.mParentForDrag;
    rowDrag.mParentForDrag = row;
    if (row >= 0)
        iInvalidateRow(row);
    if (old >= 0)
        iInvalidateRow(old);
}
