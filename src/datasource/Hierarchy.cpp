// tbDataSource: folders, groups and child counts, and the row hierarchy: parents, children, depths,
// expansion, SwapRows, SetParent, RemoveFromParent and iHierarchical.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

int tbDataSource::ChildCount(int)
{
    notBuilt("ChildCount");
}

void tbDataSource::CollapseSelectedRows()
{
    notBuilt("CollapseSelectedRows");
}

int tbDataSource::DeepChildCount(int, bool)
{
    notBuilt("DeepChildCount");
}

bool tbDataSource::GroupSuppressShowHideText(int)
{
    notBuilt("GroupSuppressShowHideText");
}

void tbDataSource::GroupSuppressShowHideText(int, bool)
{
    notBuilt("GroupSuppressShowHideText");
}

bool tbDataSource::isFolder(int)
{
    notBuilt("isFolder");
}

void tbDataSource::isFolder(int, bool)
{
    notBuilt("isFolder");
}

bool tbDataSource::isGroup(int)
{
    notBuilt("isGroup");
}

void tbDataSource::isGroup(int, bool)
{
    notBuilt("isGroup");
}

QList<int> tbDataSource::RowChildren(int)
{
    notBuilt("RowChildren");
}

int tbDataSource::RowDepth(int)
{
    notBuilt("RowDepth");
}

void tbDataSource::RowDepth(int, int)
{
    notBuilt("RowDepth");
}

bool tbDataSource::RowExpanded(int)
{
    notBuilt("RowExpanded");
}

void tbDataSource::RowExpanded(int, bool)
{
    notBuilt("RowExpanded");
}

int tbDataSource::RowParent(int)
{
    notBuilt("RowParent");
}

void tbDataSource::RowParent(int, int)
{
    notBuilt("RowParent");
}

void tbDataSource::SwapRows(int, int)
{
    notBuilt("SwapRows");
}
