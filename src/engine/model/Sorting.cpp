// Sorting the rows by the sort column.
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>

// FIXME(engine): model — the SortColumn event, the CompareRows probe, the repair steps and the scroll
// to the focused row.
void tbTabulonInternals::doSort(bool scrollToFocus)
{
    Q_UNUSED(scrollToFocus);
    const int column = sorting.mSortColumn;
    if (sorting.isSorting || column < 0 || column >= iDataSource->ColumnCount())
        return;
    const QScopedValueRollback<bool> sortingNow(sorting.isSorting, true);
    const bool descending = iDataSource->Column(column)->SortDirection == SortDirections::Descending;
    iDataSource->SortByColumn(column, descending);
}
