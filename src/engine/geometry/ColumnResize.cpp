// User column resizing: the drag of a heading's right edge, the temporary data source of a resize, and
// the widening of a column that fits its cells.
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <algorithm>

// FIXME(engine): geometry — as the user column resizing family builds it.
void tbTabulonInternals::adjustColumnForCellWidth(int row, int column)
{
    if (column < 0 || column >= requireDataSource().ColumnCount())
        return;
    const std::shared_ptr<ListColumn> col = iDataSource->Column(column);
    if (!col->AutoExpandWidth)
        return;
    int publicColumn = column;
    mapColumnGet(publicColumn);
    const int needed = iCellTextWidth(row, publicColumn);
    const qint64 cap = col->MaxWidthActual < 1 ? 100000 : col->MaxWidthActual;
    if (std::min<qint64>(needed, cap) <= col->WidthActual)
        return;
    col->WidthExpression = QString::number(needed);
    iRerender();
}
