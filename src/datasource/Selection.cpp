// tbDataSource: selectability and selection of rows and cells (ClearSelections is in Hosts.cpp).
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

bool tbDataSource::Selectable(int)
{
    notBuilt("Selectable");
}

void tbDataSource::Selectable(int, bool)
{
    notBuilt("Selectable");
}

bool tbDataSource::Selectable(int, int)
{
    notBuilt("Selectable");
}

void tbDataSource::Selectable(int, int, bool)
{
    notBuilt("Selectable");
}

bool tbDataSource::Selected(int)
{
    notBuilt("Selected");
}

void tbDataSource::Selected(int, bool)
{
    notBuilt("Selected");
}

bool tbDataSource::Selected(int, int)
{
    notBuilt("Selected");
}

void tbDataSource::Selected(int, int, bool)
{
    notBuilt("Selected");
}

QList<Pair> tbDataSource::SelectedCells()
{
    notBuilt("SelectedCells");
}

QList<int> tbDataSource::SelectedRows(bool)
{
    notBuilt("SelectedRows");
}

int tbDataSource::SelectionCount()
{
    notBuilt("SelectionCount");
}
