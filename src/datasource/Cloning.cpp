// tbDataSource: copying a range of rows with their marks and cells into another data source
// (CloneToDataSource).
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

void tbDataSource::CloneToDataSource(const std::shared_ptr<tbDataSource>&, int, int)
{
    notBuilt("CloneToDataSource");
}
