// tbDataSource: adding and inserting rows: AddRow, AddRows, AddChildRow, InsertRow, InsertRows.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

void tbDataSource::AddChildRow(int, const QStringList&)
{
    notBuilt("AddChildRow");
}

void tbDataSource::AddChildRow(int, const QVariant&)
{
    notBuilt("AddChildRow");
}

void tbDataSource::AddChildRow(int, const QVariantList&)
{
    notBuilt("AddChildRow");
}

void tbDataSource::AddRow()
{
    notBuilt("AddRow");
}

void tbDataSource::AddRow(const QStringList&)
{
    notBuilt("AddRow");
}

void tbDataSource::AddRow(const QString&)
{
    notBuilt("AddRow");
}

void tbDataSource::AddRow(const QVariantList&)
{
    notBuilt("AddRow");
}

void tbDataSource::AddRow(const QVariant&)
{
    notBuilt("AddRow");
}

void tbDataSource::AddRows(const QStringList&, const QVariantList&)
{
    notBuilt("AddRows");
}

void tbDataSource::AddRows(const QVariantList&, const QVariantList&)
{
    notBuilt("AddRows");
}

void tbDataSource::InsertRow(int, const QString&, int)
{
    notBuilt("InsertRow");
}

void tbDataSource::InsertRow(int, const QStringList&, int)
{
    notBuilt("InsertRow");
}

void tbDataSource::InsertRow(int, const QVariantList&, int)
{
    notBuilt("InsertRow");
}

QList<quint32> tbDataSource::InsertRows(int, const QStringList&, const QVariantList&)
{
    notBuilt("InsertRows");
}

QList<quint32> tbDataSource::InsertRows(int, const QVariantList&, const QVariantList&)
{
    notBuilt("InsertRows");
}
