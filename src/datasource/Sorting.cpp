// tbDataSource: sorting by a column (SortByColumn, SubSort) and regrouping children under their parents.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

void tbDataSource::SortByColumn(int, bool)
{
    notBuilt("SortByColumn");
}

void tbDataSource::SortChildRows()
{
    notBuilt("SortChildRows");
}
