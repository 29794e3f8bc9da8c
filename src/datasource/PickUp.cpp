// tbDataSource: lifting rows for a drag and dropping them elsewhere.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

void tbDataSource::CancelRowPickup(bool)
{
    notBuilt("CancelRowPickup");
}

int tbDataSource::InsertPickedUpRowsAt(int, bool)
{
    notBuilt("InsertPickedUpRowsAt");
}

int tbDataSource::ParentForDropAtRow(int)
{
    notBuilt("ParentForDropAtRow");
}

void tbDataSource::pickUpGroup(int)
{
    notBuilt("pickUpGroup");
}

void tbDataSource::pickUpRow(int)
{
    notBuilt("pickUpRow");
}

void tbDataSource::pickUpSelectedRows()
{
    notBuilt("pickUpSelectedRows");
}
