// tbDataSource: the XML table format: toXML, fromXML, CellToXML, CellFromXML, VarTypeString, VarFromXml.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

#include <QDomDocument>

void tbDataSource::CellFromXML(const QDomElement&, int, int)
{
    notBuilt("CellFromXML");
}

QDomElement tbDataSource::CellToXML(QDomDocument&, int, int, bool)
{
    notBuilt("CellToXML");
}

void tbDataSource::fromXML(const QDomDocument&, int)
{
    notBuilt("fromXML");
}

void tbDataSource::fromXML(const QDomNode&, int)
{
    notBuilt("fromXML");
}

QDomDocument tbDataSource::toXML(const QList<int>&, bool, bool, bool, bool)
{
    notBuilt("toXML");
}

QDomDocument tbDataSource::toXML(const QList<Pair>&)
{
    notBuilt("toXML");
}
