// tbDataSource: the cell format dictionaries and the eight format attributes with their fall-backs.
//
// A cell's formats live in one FormatDictionary (dCellFormats, by cell key), made with the cell's first
// attribute and dropped with its last, so an unformatted table holds nothing. The dictionary is shared:
// CellFormat hands out the stored object and its assignment stores the object it is given, and every
// getter reads through CellFormat, so a subclass that overrides it moves where all eight live.
//
// A getter answers the cell's effective value. The cell's own entry wins whatever it holds; without
// one, background colour, text colour, font and font size fall back to the row (RowBackgroundColor ...)
// and then the column; bold and italic take the column's True, else the row's; the alignments do not
// fall back. What is still unset then (0, "", the unset colour, False) the grid resolves against its
// own settings.
//
// The setters store a value only when it is not the attribute's unset value, and remove the key (and
// the dictionary with its last key) for the unset value. CellTextColor is the exception: it stores
// every colour, the unset one too, which makes the cell ignore its row's and column's text colour.
//
// The five text attributes are read for every painted or measured cell: while no cell has formats they
// go straight to the fall-back, without forming a key.
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "VariantValues.h"

#include <algorithm>
#include <limits>

namespace {
std::optional<QVariant> ownFormat(tbDataSource& ds, int row, int column, const QString& key)
{
    const auto format = ds.CellFormat(row, column, false);
    return format ? format->entry(key) : std::nullopt;
}

// With store, files value under key in the cell's dictionary, made when the cell has none; without,
// removes the key and, through the assignment of CellFormat, the dictionary when no key is left.
void setFormat(tbDataSource& ds, int row, int column, const QString& key, bool store, const QVariant& value)
{
    if (store) {
        if (const auto format = ds.CellFormat(row, column, true)) {
            format->Value(key, value);
            ds.tellRowAltered(row);
        }
        return;
    }
    if (const auto format = ds.CellFormat(row, column, false)) {
        format->Remove(key);
        ds.CellFormat(row, column, format);
    }
}
} // namespace

std::shared_ptr<FormatDictionary> tbDataSource::CellFormat(int row, int column, bool create)
{
    const quint64 key = cellKeyInTable(row, column);
    return key != 0 ? formatDictionaryIn(mMaps->content.dCellFormats, key, create) : nullptr;
}

void tbDataSource::CellFormat(int row, int column, std::shared_ptr<FormatDictionary> format)
{
    const bool keep = format && format->KeyCount() > 0;
    const quint64 key = cellKeyInTable(row, column);
    storeOrRemove(mMaps->content.dCellFormats, key, keep, std::move(format));
    if (key != 0)
        tellRowAltered(row);
}

Enums::Alignments tbDataSource::CellAlignment(int row, int column)
{
    if (!cellInTable(row, column))
        return Enums::Alignments::Default;
    const auto own = ownFormat(*this, row, column, FormatKeys::Alignment);
    return own ? Enums::Alignments(integerFromVariant(*own)) : Enums::Alignments::Default;
}

void tbDataSource::CellAlignment(int row, int column, Enums::Alignments alignment)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::Alignment, alignment != Enums::Alignments::Default,
            int(alignment));
}

Color tbDataSource::CellBackgroundColor(int row, int column)
{
    if (!rowInTable(row))
        return Colors::Unset;
    if (!cellInTable(row, column))
        return RowBackgroundColor(row);
    if (const auto own = ownFormat(*this, row, column, FormatKeys::BackgroundColor))
        return colorFromVariant(*own);
    const Color rowColor = RowBackgroundColor(row);
    return rowColor != Colors::Unset ? rowColor : Columns()[std::size_t(column)]->BGColor();
}

void tbDataSource::CellBackgroundColor(int row, int column, Color color)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::BackgroundColor, color != Colors::Unset,
            QVariant::fromValue(color));
}

bool tbDataSource::CellBold(int row, int column)
{
    if (!cellInTable(row, column))
        return false;
    if (!mMaps->content.dCellFormats.empty()) {
        if (const auto own = ownFormat(*this, row, column, FormatKeys::Bold))
            return booleanFromVariant(*own);
    }
    return Columns()[std::size_t(column)]->TextBold || RowBold(row);
}

void tbDataSource::CellBold(int row, int column, bool bold)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::Bold, bold, true);
}

QString tbDataSource::CellFont(int row, int column)
{
    if (!cellInTable(row, column))
        return {};
    if (!mMaps->content.dCellFormats.empty()) {
        if (const auto own = ownFormat(*this, row, column, FormatKeys::Font))
            return own->toString();
    }
    QString rowFont = RowFont(row);
    return !rowFont.isEmpty() ? rowFont : Columns()[std::size_t(column)]->TextFont;
}

void tbDataSource::CellFont(int row, int column, const QString& font)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::Font, !font.isEmpty(), font);
}

int tbDataSource::CellFontSize(int row, int column)
{
    if (!cellInTable(row, column))
        return 0;
    if (!mMaps->content.dCellFormats.empty()) {
        if (const auto own = ownFormat(*this, row, column, FormatKeys::FontSize))
            return intFromVariant(*own);
    }
    const int rowSize = RowFontSize(row);
    if (rowSize > 0)
        return rowSize;
    const qint64 columnSize = Columns()[std::size_t(column)]->FontSize;
    return int(
        std::clamp<qint64>(columnSize, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void tbDataSource::CellFontSize(int row, int column, int size)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::FontSize, size > 0, size);
}

bool tbDataSource::CellHasBackgroundColor(int row, int column)
{
    return cellInTable(row, column) && ownFormat(*this, row, column, FormatKeys::BackgroundColor);
}

bool tbDataSource::CellItalic(int row, int column)
{
    if (!cellInTable(row, column))
        return false;
    if (!mMaps->content.dCellFormats.empty()) {
        if (const auto own = ownFormat(*this, row, column, FormatKeys::Italic))
            return booleanFromVariant(*own);
    }
    return Columns()[std::size_t(column)]->TextItalic || RowItalic(row);
}

void tbDataSource::CellItalic(int row, int column, bool italic)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::Italic, italic, true);
}

Color tbDataSource::CellTextColor(int row, int column)
{
    // Outside the table the colour is unset, as every colour attribute is there, so that the grid
    // draws such cells (all of them under a virtual count) in its own text colour, not in black.
    if (!cellInTable(row, column))
        return Colors::Unset;
    if (!mMaps->content.dCellFormats.empty()) {
        if (const auto own = ownFormat(*this, row, column, FormatKeys::TextColor))
            return colorFromVariant(*own);
    }
    const Color rowColor = RowTextColor(row);
    return rowColor != Colors::Unset ? rowColor : Columns()[std::size_t(column)]->TextColor();
}

void tbDataSource::CellTextColor(int row, int column, Color color)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::TextColor, true, QVariant::fromValue(color));
}

Enums::Alignments tbDataSource::CellVerticalAlignment(int row, int column)
{
    if (!cellInTable(row, column))
        return Enums::Alignments::Default;
    const auto own = ownFormat(*this, row, column, FormatKeys::VerticalAlignment);
    return own ? Enums::Alignments(integerFromVariant(*own)) : Enums::Alignments::Default;
}

void tbDataSource::CellVerticalAlignment(int row, int column, Enums::Alignments alignment)
{
    if (cellInTable(row, column))
        setFormat(*this, row, column, FormatKeys::VerticalAlignment, alignment != Enums::Alignments::Default,
            int(alignment));
}

bool tbDataSource::HasCellFormats()
{
    return !mMaps->content.dCellFormats.empty();
}
