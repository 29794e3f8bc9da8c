// tbDataSource: row formats, pictures and tags.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

Color tbDataSource::RowBackgroundColor(int)
{
    notBuilt("RowBackgroundColor");
}

void tbDataSource::RowBackgroundColor(int, Color)
{
    notBuilt("RowBackgroundColor");
}

bool tbDataSource::RowBold(int)
{
    notBuilt("RowBold");
}

void tbDataSource::RowBold(int, bool)
{
    notBuilt("RowBold");
}

QString tbDataSource::RowFont(int)
{
    notBuilt("RowFont");
}

void tbDataSource::RowFont(int, const QString&)
{
    notBuilt("RowFont");
}

int tbDataSource::RowFontSize(int)
{
    notBuilt("RowFontSize");
}

void tbDataSource::RowFontSize(int, int)
{
    notBuilt("RowFontSize");
}

std::shared_ptr<FormatDictionary> tbDataSource::RowFormat(int, bool)
{
    notBuilt("RowFormat");
}

void tbDataSource::RowFormat(int, std::shared_ptr<FormatDictionary>)
{
    notBuilt("RowFormat");
}

bool tbDataSource::RowItalic(int)
{
    notBuilt("RowItalic");
}

void tbDataSource::RowItalic(int, bool)
{
    notBuilt("RowItalic");
}

std::shared_ptr<Picture> tbDataSource::RowPicture(int)
{
    notBuilt("RowPicture");
}

void tbDataSource::RowPicture(int, std::shared_ptr<Picture>)
{
    notBuilt("RowPicture");
}

QVariant tbDataSource::RowTag(int)
{
    notBuilt("RowTag");
}

void tbDataSource::RowTag(int, const QVariant&)
{
    notBuilt("RowTag");
}

Color tbDataSource::RowTextColor(int)
{
    notBuilt("RowTextColor");
}

void tbDataSource::RowTextColor(int, Color)
{
    notBuilt("RowTextColor");
}
