// tbDataSource: cell spans and cell heights.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

int tbDataSource::CellHeight(int, int)
{
    notBuilt("CellHeight");
}

void tbDataSource::CellHeight(int, int, int)
{
    notBuilt("CellHeight");
}

bool tbDataSource::CellHasHeight(int, int)
{
    notBuilt("CellHasHeight");
}

QList<Pair> tbDataSource::CellsWithColumnSpan()
{
    notBuilt("CellsWithColumnSpan");
}

QList<Pair> tbDataSource::CellsWithHeights()
{
    notBuilt("CellsWithHeights");
}

int tbDataSource::ColumnSpan(int, int)
{
    notBuilt("ColumnSpan");
}

void tbDataSource::ColumnSpan(int, int, int)
{
    notBuilt("ColumnSpan");
}

bool tbDataSource::hasCellHeights()
{
    notBuilt("hasCellHeights");
}

bool tbDataSource::RowHasCellHeight(int)
{
    notBuilt("RowHasCellHeight");
}

int tbDataSource::RowSpan(int, int)
{
    notBuilt("RowSpan");
}

void tbDataSource::RowSpan(int, int, int)
{
    notBuilt("RowSpan");
}
