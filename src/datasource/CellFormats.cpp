// tbDataSource: the cell format dictionaries and the eight format attributes with their fall-backs.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

std::shared_ptr<FormatDictionary> tbDataSource::CellFormat(int, int, bool)
{
    notBuilt("CellFormat");
}

void tbDataSource::CellFormat(int, int, std::shared_ptr<FormatDictionary>)
{
    notBuilt("CellFormat");
}

Enums::Alignments tbDataSource::CellAlignment(int, int)
{
    notBuilt("CellAlignment");
}

void tbDataSource::CellAlignment(int, int, Enums::Alignments)
{
    notBuilt("CellAlignment");
}

Color tbDataSource::CellBackgroundColor(int, int)
{
    notBuilt("CellBackgroundColor");
}

void tbDataSource::CellBackgroundColor(int, int, Color)
{
    notBuilt("CellBackgroundColor");
}

bool tbDataSource::CellBold(int, int)
{
    notBuilt("CellBold");
}

void tbDataSource::CellBold(int, int, bool)
{
    notBuilt("CellBold");
}

QString tbDataSource::CellFont(int, int)
{
    notBuilt("CellFont");
}

void tbDataSource::CellFont(int, int, const QString&)
{
    notBuilt("CellFont");
}

int tbDataSource::CellFontSize(int, int)
{
    notBuilt("CellFontSize");
}

void tbDataSource::CellFontSize(int, int, int)
{
    notBuilt("CellFontSize");
}

bool tbDataSource::CellHasBackgroundColor(int, int)
{
    notBuilt("CellHasBackgroundColor");
}

bool tbDataSource::CellItalic(int, int)
{
    notBuilt("CellItalic");
}

void tbDataSource::CellItalic(int, int, bool)
{
    notBuilt("CellItalic");
}

Color tbDataSource::CellTextColor(int, int)
{
    notBuilt("CellTextColor");
}

void tbDataSource::CellTextColor(int, int, Color)
{
    notBuilt("CellTextColor");
}

Enums::Alignments tbDataSource::CellVerticalAlignment(int, int)
{
    notBuilt("CellVerticalAlignment");
}

void tbDataSource::CellVerticalAlignment(int, int, Enums::Alignments)
{
    notBuilt("CellVerticalAlignment");
}

bool tbDataSource::HasCellFormats()
{
    notBuilt("HasCellFormats");
}
