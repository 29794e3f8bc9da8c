// tbDataSource: hidden rows, row heights and UnhideAllRows (TotalRowsHeight itself is in Model.cpp).
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

bool tbDataSource::RowHidden(int, bool)
{
    notBuilt("RowHidden");
}

void tbDataSource::RowHiddenAssign(int, bool)
{
    notBuilt("RowHiddenAssign");
}

int tbDataSource::RowHeight(int)
{
    notBuilt("RowHeight");
}

void tbDataSource::RowHeight(int, int)
{
    notBuilt("RowHeight");
}

void tbDataSource::UnhideAllRows()
{
    notBuilt("UnhideAllRows");
}
