// Public and data-source column numbers, the column count, the inset and the locked columns.
#include "DataSource.h"
#include "tbTabulonInternals.h"

int tbTabulonInternals::iColumnCount()
{
    return iDataSource ? iDataSource->ColumnCount() : 0;
}
