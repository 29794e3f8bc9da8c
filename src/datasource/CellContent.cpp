// tbDataSource: the per-cell content attributes: what kind of cell it is (type, check state and whether
// the check box can be clicked, option list, container, text-wrap mode) and what it shows besides its
// value (cue text, help tag, format string, picture, tag). One sparse map per attribute, by cell key
// (CellContentMaps); a cell without an entry answers the attribute's default or, for the type, the
// container, the option list and the format string, its column's setting. Setters given the default
// remove the entry; the container is the exception: a nil container is stored, to hide the column's.
//
// The maps hold the caller's objects (option lists, pictures, containers, object tags), not copies.
// The one object made here is the option list a popup cell takes from its column on its first read: a
// clone over the column's options whose chosen index is the cell's own, kept for the cell from then on.
//
// An option list given as the cell's list or as its tag makes the cell a popup (type 5). A cell that
// becomes a check box takes a value that reads as a Boolean as its state (takeValueAsCheck), as a check
// box given such a value does (Values.cpp).
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "VariantValues.h"

namespace {
using CellTypes = Enums::CellTypes;
using CheckboxStates = Enums::CheckboxStates;
} // namespace

bool tbDataSource::CellCheck(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    return key != 0 && mMaps->content.dCellStates.find(key) == CheckboxStates::Checked;
}

void tbDataSource::CellCheck(int row, int column, bool checked)
{
    if (const quint64 key = cellKeyInTable(row, column); key != 0)
        mMaps->content.dCellStates.set(key, checked ? CheckboxStates::Checked : CheckboxStates::Unchecked);
}

bool tbDataSource::CellCheckEnabled(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    return key != 0 && !mMaps->content.dCellChecksEnabled.contains(key);
}

void tbDataSource::CellCheckEnabled(int row, int column, bool enabled)
{
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return;
    if (enabled)
        mMaps->content.dCellChecksEnabled.erase(key);
    else
        mMaps->content.dCellChecksEnabled.insert(key);
}

QPointer<TarvoTabulon::CellContainer> tbDataSource::CellContainer(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return {};
    const auto& containers = mMaps->content.dCellContainers;
    const auto it = containers.find(key);
    return it != containers.end() ? it->second : Columns()[std::size_t(column)]->CellContainer;
}

void tbDataSource::CellContainer(int row, int column, const QPointer<TarvoTabulon::CellContainer>& container)
{
    storeOrRemove(mMaps->content.dCellContainers, cellKeyInTable(row, column), true, container);
}

QString tbDataSource::CellCueText(int row, int column)
{
    return entryOr(mMaps->content.dCellCues, cellKeyInTable(row, column), QString());
}

void tbDataSource::CellCueText(int row, int column, const QString& text)
{
    storeOrRemove(mMaps->content.dCellCues, cellKeyInTable(row, column), !text.isEmpty(), text);
}

QString tbDataSource::CellFormatString(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return {};
    const auto& formats = mMaps->content.dCellFormatStrings;
    const auto it = formats.find(key);
    return it != formats.end() ? it->second : ColumnFormatString(column);
}

void tbDataSource::CellFormatString(int row, int column, const QString& format)
{
    forgetSortedRowsFrom(row);
    storeOrRemove(mMaps->content.dCellFormatStrings, cellKeyInTable(row, column), !format.isEmpty(), format);
}

QString tbDataSource::CellHelpTag(int row, int column)
{
    return entryOr(mMaps->content.dCellHelpTags, cellKeyInTable(row, column), QString());
}

void tbDataSource::CellHelpTag(int row, int column, const QString& text)
{
    storeOrRemove(mMaps->content.dCellHelpTags, cellKeyInTable(row, column), !text.isEmpty(), text);
}

std::shared_ptr<TarvoTabulon::OptionList> tbDataSource::CellOptionList(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return nullptr;
    auto& lists = mMaps->content.dCellOptionLists;
    if (const auto it = lists.find(key); it != lists.end())
        return it->second;
    const auto& columnList = Columns()[std::size_t(column)]->OptionList;
    if (!columnList)
        return nullptr;
    // A popup cell's value is the index of its chosen option; it is not checked against the options
    // (an index outside them reads as no choice). A text chooses the option it names, as the cell's
    // text shows it; another value its whole number.
    const std::optional<QVariant> value = mMaps->dCellVals.find(key);
    auto list = columnList->Clone();
    if (value && valueKind(*value) == ValueKind::String) {
        list->Index = chosenOption(*list, *value);
    } else if (value && value->isValid()) {
        if (const qint64 chosen = integerFromVariant(*value); chosen >= 0)
            list->Index = chosen;
    }
    lists.emplace(key, list);
    // Handed out, it may be changed in place: no rows are merged into a sort by its column from now on.
    forgetSortedColumn(column);
    return list;
}

void tbDataSource::CellOptionList(int row, int column, std::shared_ptr<OptionList> list)
{
    forgetSortedRowsFrom(row);
    forgetSortedColumn(column);
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return;
    const bool store = list != nullptr;
    storeOrRemove(mMaps->content.dCellOptionLists, key, store, std::move(list));
    // Without a list of its own the popup cell takes a fresh clone of its column's on its next read.
    mMaps->content.dCellTypes.insert_or_assign(key, CellTypes::PopupMenu);
}

std::shared_ptr<Picture> tbDataSource::CellPicture(int row, int column)
{
    return entryOr(mMaps->content.dCellPictures, cellKeyInTable(row, column), nullptr);
}

void tbDataSource::CellPicture(int row, int column, std::shared_ptr<Picture> picture)
{
    const bool store = picture != nullptr;
    storeOrRemove(mMaps->content.dCellPictures, cellKeyInTable(row, column), store, std::move(picture));
}

Enums::CheckboxStates tbDataSource::CellState(int row, int column)
{
    const quint64 key = cellKeyInTable(row, column);
    return key == 0 ? CheckboxStates::Unchecked : mMaps->content.dCellStates.find(key);
}

void tbDataSource::CellState(int row, int column, Enums::CheckboxStates state)
{
    if (const quint64 key = cellKeyInTable(row, column); key != 0)
        mMaps->content.dCellStates.set(key, state);
}

QVariant tbDataSource::CellTag(int row, int column)
{
    return entryOr(mMaps->content.dCellTags, cellKeyInTable(row, column), QVariant());
}

void tbDataSource::CellTag(int row, int column, const QVariant& tag)
{
    const quint64 key = cellKeyInTable(row, column);
    if (key == 0)
        return;
    storeOrRemove(mMaps->content.dCellTags, key, tag.isValid(), tag);
    if (holdsOptionList(tag)) {
        // The cell shows an option now.
        forgetSortedRowsFrom(row);
        mMaps->content.dCellTypes.insert_or_assign(key, CellTypes::PopupMenu);
    }
}

Enums::TextWrapModes tbDataSource::CellTextWrapMode(int row, int column)
{
    return entryOr(
        mMaps->content.dCellTextWrapModes, cellKeyInTable(row, column), Enums::TextWrapModes::Default);
}

void tbDataSource::CellTextWrapMode(int row, int column, Enums::TextWrapModes mode)
{
    storeOrRemove(mMaps->content.dCellTextWrapModes, cellKeyInTable(row, column), qint64(mode) >= 0, mode);
}

Enums::CellTypes tbDataSource::CellType(int row, int column)
{
    if (column < 0 || column >= int(Columns().size()))
        return CellTypes::Default;
    const CellTypes columnType = Columns()[std::size_t(column)]->Type;
    // Under a virtual count, and while no cell has a type of its own, every cell has its column's.
    if (mcount >= 0 || !rowInTable(row) || mMaps->content.dCellTypes.empty())
        return columnType;
    return entryOr(mMaps->content.dCellTypes, cellKeyInTable(row, column), columnType);
}

void tbDataSource::CellType(int row, int column, Enums::CellTypes type)
{
    forgetSortedRowsFrom(row);
    const quint64 key = cellKeyInTable(row, column);
    const bool becomesCheckBox = key != 0 && type == CellTypes::CheckBox && CellType(row, column) != type;
    storeOrRemove(mMaps->content.dCellTypes, key, type != CellTypes::Default, type);
    if (becomesCheckBox)
        takeValueAsCheck(key);
}

void tbDataSource::takeValueAsCheck(quint64 key)
{
    const std::optional<QVariant> value = mMaps->dCellVals.find(key);
    if (!value)
        return;
    if (const std::optional<bool> checked = checkFromVariant(*value)) {
        mMaps->content.dCellStates.set(key, *checked ? CheckboxStates::Checked : CheckboxStates::Unchecked);
        mMaps->dCellVals.erase(key);
    }
}
