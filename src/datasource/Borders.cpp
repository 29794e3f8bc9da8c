// tbDataSource: cell borders. A cell may carry a line style and a colour for each side and a colour for
// a frame around the whole cell, nine sparse maps by cell key (BorderMaps). A side's style 0 (Default)
// means the side has no border of its own and the grid lines apply; the frame colour is drawn apart
// from the sides. The maps hold no defaults: style 0 and the unset colour remove the entry. Styles
// are stored as given, also outside the enumeration. Each setter tells the views of the cell's row.
//
// The grid asks HasCellBorders before it reads any side, so it answers from the four style maps' sizes.
#include "DataSourceMaps.h"

namespace {
using Style = Enums::BorderStyles;

template <typename Map, typename Value>
void storeBorder(tbDataSource& ds, Map& map, quint64 key, int row, bool store, Value value)
{
    storeOrRemove(map, key, store, value);
    if (key != 0)
        ds.tellRowAltered(row);
}
} // namespace

Style tbDataSource::CellBorderBottom(int row, int column)
{
    return entryOr(mMaps->borders.dCellBordersBottom, cellKeyInTable(row, column), Style::Default);
}

void tbDataSource::CellBorderBottom(int row, int column, Style style)
{
    storeBorder(*this, mMaps->borders.dCellBordersBottom, cellKeyInTable(row, column), row,
        style != Style::Default, style);
}

Style tbDataSource::CellBorderLeft(int row, int column)
{
    return entryOr(mMaps->borders.dCellBordersLeft, cellKeyInTable(row, column), Style::Default);
}

void tbDataSource::CellBorderLeft(int row, int column, Style style)
{
    storeBorder(*this, mMaps->borders.dCellBordersLeft, cellKeyInTable(row, column), row,
        style != Style::Default, style);
}

Style tbDataSource::CellBorderRight(int row, int column)
{
    return entryOr(mMaps->borders.dCellBordersRight, cellKeyInTable(row, column), Style::Default);
}

void tbDataSource::CellBorderRight(int row, int column, Style style)
{
    storeBorder(*this, mMaps->borders.dCellBordersRight, cellKeyInTable(row, column), row,
        style != Style::Default, style);
}

Style tbDataSource::CellBorderTop(int row, int column)
{
    return entryOr(mMaps->borders.dCellBordersTop, cellKeyInTable(row, column), Style::Default);
}

void tbDataSource::CellBorderTop(int row, int column, Style style)
{
    storeBorder(*this, mMaps->borders.dCellBordersTop, cellKeyInTable(row, column), row,
        style != Style::Default, style);
}

Color tbDataSource::CellBorderColorAt(int row, int column, Color defaultColor)
{
    return entryOr(mMaps->borders.dCellBorderColors, cellKeyInTable(row, column), defaultColor);
}

void tbDataSource::CellBorderColorAtAssign(int row, int column, Color color)
{
    storeBorder(*this, mMaps->borders.dCellBorderColors, cellKeyInTable(row, column), row,
        color != Colors::Unset, color);
}

Color tbDataSource::CellBorderColorBottom(int row, int column, Color defaultColor)
{
    return entryOr(mMaps->borders.dCellBorderColorsBottom, cellKeyInTable(row, column), defaultColor);
}

void tbDataSource::CellBorderColorBottomAssign(int row, int column, Color color)
{
    storeBorder(*this, mMaps->borders.dCellBorderColorsBottom, cellKeyInTable(row, column), row,
        color != Colors::Unset, color);
}

Color tbDataSource::CellBorderColorLeft(int row, int column, Color defaultColor)
{
    return entryOr(mMaps->borders.dCellBorderColorsLeft, cellKeyInTable(row, column), defaultColor);
}

void tbDataSource::CellBorderColorLeftAssign(int row, int column, Color color)
{
    storeBorder(*this, mMaps->borders.dCellBorderColorsLeft, cellKeyInTable(row, column), row,
        color != Colors::Unset, color);
}

Color tbDataSource::CellBorderColorRight(int row, int column, Color defaultColor)
{
    return entryOr(mMaps->borders.dCellBorderColorsRight, cellKeyInTable(row, column), defaultColor);
}

void tbDataSource::CellBorderColorRightAssign(int row, int column, Color color)
{
    storeBorder(*this, mMaps->borders.dCellBorderColorsRight, cellKeyInTable(row, column), row,
        color != Colors::Unset, color);
}

Color tbDataSource::CellBorderColorTop(int row, int column, Color defaultColor)
{
    return entryOr(mMaps->borders.dCellBorderColorsTop, cellKeyInTable(row, column), defaultColor);
}

void tbDataSource::CellBorderColorTopAssign(int row, int column, Color color)
{
    storeBorder(*this, mMaps->borders.dCellBorderColorsTop, cellKeyInTable(row, column), row,
        color != Colors::Unset, color);
}

void tbDataSource::ClearBorders()
{
    mMaps->borders = {};
    tellEveryRowAltered();
}

bool tbDataSource::HasCellBorders()
{
    const BorderMaps& b = mMaps->borders;
    return !b.dCellBordersLeft.empty() || !b.dCellBordersRight.empty() || !b.dCellBordersTop.empty()
        || !b.dCellBordersBottom.empty();
}
