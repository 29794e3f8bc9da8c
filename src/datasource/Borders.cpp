// tbDataSource: cell borders: a style and a colour per side and a frame colour.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

Enums::BorderStyles tbDataSource::CellBorderBottom(int, int)
{
    notBuilt("CellBorderBottom");
}

void tbDataSource::CellBorderBottom(int, int, Enums::BorderStyles)
{
    notBuilt("CellBorderBottom");
}

Enums::BorderStyles tbDataSource::CellBorderLeft(int, int)
{
    notBuilt("CellBorderLeft");
}

void tbDataSource::CellBorderLeft(int, int, Enums::BorderStyles)
{
    notBuilt("CellBorderLeft");
}

Enums::BorderStyles tbDataSource::CellBorderRight(int, int)
{
    notBuilt("CellBorderRight");
}

void tbDataSource::CellBorderRight(int, int, Enums::BorderStyles)
{
    notBuilt("CellBorderRight");
}

Enums::BorderStyles tbDataSource::CellBorderTop(int, int)
{
    notBuilt("CellBorderTop");
}

void tbDataSource::CellBorderTop(int, int, Enums::BorderStyles)
{
    notBuilt("CellBorderTop");
}

Color tbDataSource::CellBorderColorAt(int, int, Color)
{
    notBuilt("CellBorderColorAt");
}

void tbDataSource::CellBorderColorAtAssign(int, int, Color)
{
    notBuilt("CellBorderColorAtAssign");
}

Color tbDataSource::CellBorderColorBottom(int, int, Color)
{
    notBuilt("CellBorderColorBottom");
}

void tbDataSource::CellBorderColorBottomAssign(int, int, Color)
{
    notBuilt("CellBorderColorBottomAssign");
}

Color tbDataSource::CellBorderColorLeft(int, int, Color)
{
    notBuilt("CellBorderColorLeft");
}

void tbDataSource::CellBorderColorLeftAssign(int, int, Color)
{
    notBuilt("CellBorderColorLeftAssign");
}

Color tbDataSource::CellBorderColorRight(int, int, Color)
{
    notBuilt("CellBorderColorRight");
}

void tbDataSource::CellBorderColorRightAssign(int, int, Color)
{
    notBuilt("CellBorderColorRightAssign");
}

Color tbDataSource::CellBorderColorTop(int, int, Color)
{
    notBuilt("CellBorderColorTop");
}

void tbDataSource::CellBorderColorTopAssign(int, int, Color)
{
    notBuilt("CellBorderColorTopAssign");
}

void tbDataSource::ClearBorders()
{
    notBuilt("ClearBorders");
}

bool tbDataSource::HasCellBorders()
{
    notBuilt("HasCellBorders");
}
