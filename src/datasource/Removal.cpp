// tbDataSource: removing rows (RemoveRow, RemoveRowByID, RemovePickedUpRows) and columns (RemoveColumn).
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

void tbDataSource::RemoveColumn(int)
{
    notBuilt("RemoveColumn");
}

void tbDataSource::RemovePickedUpRows()
{
    notBuilt("RemovePickedUpRows");
}

void tbDataSource::RemoveRow(int)
{
    notBuilt("RemoveRow");
}
