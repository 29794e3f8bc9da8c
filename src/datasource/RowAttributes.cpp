// tbDataSource: row formats, pictures and tags, each in a sparse map keyed by row ID (dRowFormats,
// dRowPictures, dRowTags), so they stay with their row through insertions, moves, sorts and hiding.
//
// A row's six display attributes (background colour, bold, font, font size, italic, text colour) share
// one FormatDictionary, reached only through RowFormat and its assignment, so that a subclass that
// overrides those two moves where all six live. The dictionary is shared, never copied: one assigned to
// two rows formats both. The cell getters fall back to these attributes for every painted cell, so
// while no row has a dictionary the getters answer the default without looking the row up.
//
// Unlike the cell setters, the row setters store what they are given, the default included, and keep
// the dictionary: only RowBold removes its key for False, and the dictionary when that empties it.
#include "DataSourceMaps.h"
#include "VariantValues.h"

namespace {
// The row's own value under key; nothing outside the table or while no row has formats (formats is the
// map, passed in to test that).
std::optional<QVariant> ownFormat(
    tbDataSource& ds, const RowMap<std::shared_ptr<FormatDictionary>>& formats, int row, const QString& key)
{
    if (!ds.rowInTable(row) || formats.empty())
        return std::nullopt;
    const auto format = ds.RowFormat(row, false);
    return format ? format->entry(key) : std::nullopt;
}

void storeFormat(tbDataSource& ds, int row, const QString& key, const QVariant& value)
{
    if (const auto format = ds.RowFormat(row, true)) {
        format->Value(key, value);
        ds.tellRowAltered(row);
    }
}
} // namespace

Color tbDataSource::RowBackgroundColor(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::BackgroundColor);
    return own ? colorFromVariant(*own) : Colors::Unset;
}

void tbDataSource::RowBackgroundColor(int row, Color color)
{
    if (rowInTable(row))
        storeFormat(*this, row, FormatKeys::BackgroundColor, QVariant::fromValue(color));
}

bool tbDataSource::RowBold(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::Bold);
    return own && booleanFromVariant(*own);
}

void tbDataSource::RowBold(int row, bool bold)
{
    if (!rowInTable(row))
        return;
    const auto format = RowFormat(row, true);
    if (!format)
        return;
    if (bold)
        format->Value(FormatKeys::Bold, true);
    else
        format->Remove(FormatKeys::Bold);
    if (format->KeyCount() == 0)
        RowFormat(row, nullptr);
    tellRowAltered(row);
}

QString tbDataSource::RowFont(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::Font);
    return own ? own->toString() : QString();
}

void tbDataSource::RowFont(int row, const QString& font)
{
    if (rowInTable(row))
        storeFormat(*this, row, FormatKeys::Font, font);
}

int tbDataSource::RowFontSize(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::FontSize);
    return own ? intFromVariant(*own) : 0;
}

void tbDataSource::RowFontSize(int row, int size)
{
    if (rowInTable(row))
        storeFormat(*this, row, FormatKeys::FontSize, size);
}

std::shared_ptr<FormatDictionary> tbDataSource::RowFormat(int row, bool create)
{
    return rowInTable(row) ? formatDictionaryIn(mMaps->rowAttributes.dRowFormats, RowID(row), create)
                           : nullptr;
}

void tbDataSource::RowFormat(int row, std::shared_ptr<FormatDictionary> format)
{
    if (rowInTable(row)) {
        const bool store = format != nullptr;
        storeOrRemove(mMaps->rowAttributes.dRowFormats, RowID(row), store, std::move(format));
        tellRowAltered(row);
    }
}

bool tbDataSource::RowItalic(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::Italic);
    return own && booleanFromVariant(*own);
}

void tbDataSource::RowItalic(int row, bool italic)
{
    if (rowInTable(row))
        storeFormat(*this, row, FormatKeys::Italic, italic);
}

std::shared_ptr<Picture> tbDataSource::RowPicture(int row)
{
    return rowInTable(row) ? entryOr(mMaps->rowAttributes.dRowPictures, RowID(row), nullptr) : nullptr;
}

void tbDataSource::RowPicture(int row, std::shared_ptr<Picture> picture)
{
    if (rowInTable(row)) {
        const bool store = picture != nullptr;
        storeOrRemove(mMaps->rowAttributes.dRowPictures, RowID(row), store, std::move(picture));
        tellRowAltered(row);
    }
}

QVariant tbDataSource::RowTag(int row)
{
    return rowInTable(row) ? entryOr(mMaps->rowAttributes.dRowTags, RowID(row), QVariant()) : QVariant();
}

void tbDataSource::RowTag(int row, const QVariant& tag)
{
    if (rowInTable(row))
        storeOrRemove(mMaps->rowAttributes.dRowTags, RowID(row), tag.isValid(), tag);
}

Color tbDataSource::RowTextColor(int row)
{
    const auto own = ownFormat(*this, mMaps->rowAttributes.dRowFormats, row, FormatKeys::TextColor);
    return own ? colorFromVariant(*own) : Colors::Unset;
}

void tbDataSource::RowTextColor(int row, Color color)
{
    if (rowInTable(row))
        storeFormat(*this, row, FormatKeys::TextColor, QVariant::fromValue(color));
}
