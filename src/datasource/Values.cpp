// tbDataSource: cell values and displayed text, with the whole-row, whole-column and whole-table text forms.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

QVariant tbDataSource::CellValue(int, int, const QVariant&)
{
    notBuilt("CellValue");
}

void tbDataSource::CellValueAssign(int, int, const QVariant&)
{
    notBuilt("CellValueAssign");
}

QString tbDataSource::CellText(int, int)
{
    notBuilt("CellText");
}
