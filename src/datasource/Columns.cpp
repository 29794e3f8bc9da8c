// tbDataSource: the column list and the column map.
//
// A column has three numbers. Its position is its place in Columns(), the display order, and is the
// column argument of every operation but ColumnByID. Its ID (ListColumn::ID) is its identity, the high
// half of its cells' keys: handed out once from the store's counter and never again, so cell data
// follow the column through moves and die with it. Its Index is its insertion number: an appended
// column gets the number of columns it joins, a column inserted at k gets k and pushes every Index at
// k or above up by one, a removal closes the gap; moves never change it. ColumnMap() inverts Index:
// ColumnMap()[Index] = position, kept so by rebuildColumnMap after every change of order.
//
// The operations work on the stored list itself: loops that grow or shrink it test the list's size
// rather than the overridable ColumnCount, so that a subclass answering its own count cannot make them
// run forever. Every change of the columns or of a setting they are drawn by moves their stamp and tells
// the views (columnsChanged; AddColumn and RemoveColumn as a column added, a reorder as a data change).
#include "Convert.h"
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "OptionList.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {
using ColumnList = std::vector<std::shared_ptr<TarvoTabulon::ListColumn>>;

OutOfBoundsException columnOutOfBounds(int position)
{
    return OutOfBoundsException(QStringLiteral("Column %1 is outside the columns").arg(position));
}

// The stored column at position, or null outside the list.
const TarvoTabulon::ListColumn* columnOrNull(const ColumnList& columns, int position)
{
    return position >= 0 && position < int(columns.size()) ? columns[std::size_t(position)].get() : nullptr;
}

// The stored column at position; outside the list the setters fail before they change anything.
TarvoTabulon::ListColumn& storedColumn(const ColumnList& columns, int position)
{
    if (position < 0 || position >= int(columns.size()))
        throw columnOutOfBounds(position);
    return *columns[std::size_t(position)];
}
} // namespace

bool holdsOptionList(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<std::shared_ptr<TarvoTabulon::OptionList>>();
}

void tbDataSource::shareColumnsOf(tbDataSource& source)
{
    if (source.mColumns == mColumns)
        return;
    ColumnStore& shared = *source.mColumns;
    quint32 next = std::max(shared.NextColumnID, mColumns->NextColumnID);
    for (const auto& column : shared.columns)
        next = std::max(next, column->ID + 1);
    shared.NextColumnID = next;
    std::erase(mColumns->tables, this);
    mColumns = source.mColumns;
    mColumns->tables.push_back(this);
    columnsChanged();
}

void tbDataSource::rebuildColumnMap()
{
    auto& columns = Columns();
    const int n = int(columns.size());
    std::vector<int> map(std::size_t(n), -1);
    bool permutation = true;
    for (int p = 0; p < n && permutation; ++p) {
        const qint64 k = columns[std::size_t(p)]->Index;
        permutation = k >= 0 && k < n && map[std::size_t(k)] < 0;
        if (permutation)
            map[std::size_t(k)] = p;
    }
    if (!permutation) {
        // Index values set from outside lost their numbering: number them again in their own order.
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
            [&](int a, int b) { return columns[std::size_t(a)]->Index < columns[std::size_t(b)]->Index; });
        for (int k = 0; k < n; ++k) {
            columns[std::size_t(order[std::size_t(k)])]->Index = k;
            map[std::size_t(k)] = order[std::size_t(k)];
        }
    }
    ColumnMap() = std::move(map);
}

void tbDataSource::AddColumn(const std::shared_ptr<ListColumn>& column, int position)
{
    if (!column)
        throw NilObjectException(QStringLiteral("AddColumn was given no column"));
    auto& columns = Columns();
    if (position < -1 || position > int(columns.size()))
        throw columnOutOfBounds(position);
    auto copy = column->Clone();
    copy->ID = mColumns->NextColumnID++;
    copy->owner(mColumns.get());
    if (position == -1) {
        copy->Index = qint64(columns.size());
        columns.push_back(std::move(copy));
        // The new column has the last Index and its map entry comes last: nothing else moves, so
        // filling a table column by column stays linear.
        auto& map = ColumnMap();
        if (map.size() + 1 == columns.size())
            map.push_back(int(columns.size()) - 1);
        else
            rebuildColumnMap();
    } else {
        for (const auto& c : columns) {
            if (c->Index >= position)
                ++c->Index;
        }
        copy->Index = position;
        columns.insert(columns.begin() + position, std::move(copy));
        rebuildColumnMap();
    }
    RaiseColumnAdded(position);
}

void tbDataSource::AddColumn(int position, const QString& heading)
{
    auto column = NewListColumn();
    column->Heading = heading;
    AddColumn(column, position);
}

void tbDataSource::AddColumn(const QString& heading)
{
    AddColumn(-1, heading);
}

std::shared_ptr<tbDataSource::ListColumn> tbDataSource::NewListColumn()
{
    auto column = ListColumn::defaults();
    column->ID = 0;
    return column;
}

std::shared_ptr<tbDataSource::ListColumn> tbDataSource::Column(int position)
{
    const auto& columns = Columns();
    if (position < 0 || position >= int(columns.size()))
        return ListColumn::defaults();
    return columns[std::size_t(position)];
}

void tbDataSource::Column(int position, const std::shared_ptr<ListColumn>& column)
{
    if (!column)
        throw NilObjectException(QStringLiteral("A column cannot be replaced by nothing"));
    if (position < 0)
        throw columnOutOfBounds(position);
    auto& columns = Columns();
    while (int(columns.size()) <= position) {
        const auto before = columns.size();
        AddColumn(QString());
        if (columns.size() == before)
            throw columnOutOfBounds(position);
    }
    const auto& replaced = columns[std::size_t(position)];
    if (column == replaced)
        return;
    // An object that already stands at another position cannot stand here too: two columns would
    // share one ID and so one set of cells. This position takes a copy of it.
    const bool storedElsewhere = std::find(columns.begin(), columns.end(), column) != columns.end();
    const std::shared_ptr<ListColumn> stored = storedElsewhere ? column->Clone() : column;
    stored->ID = replaced->ID;
    // Keeping the replaced column's Index keeps ColumnMap in step.
    stored->Index = replaced->Index;
    if (replaced->owner() == mColumns.get())
        replaced->owner(nullptr);
    stored->owner(mColumns.get());
    columns[std::size_t(position)] = stored;
    columnsChanged();
}

Enums::Alignments tbDataSource::ColumnAlignment(int position)
{
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->Alignment : Enums::Alignments::Default;
}

void tbDataSource::ColumnAlignment(int position, Enums::Alignments alignment)
{
    storedColumn(Columns(), position).Alignment = alignment;
    columnsChanged();
}

qint64 tbDataSource::ColumnAlignmentOffset(int position)
{
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->AlignmentOffset.get() : 0;
}

void tbDataSource::ColumnAlignmentOffset(int position, qint64 offset)
{
    storedColumn(Columns(), position).AlignmentOffset = offset;
    columnsChanged();
}

int tbDataSource::ColumnByFieldName(const QString& name)
{
    const auto& columns = Columns();
    for (std::size_t p = 0; p < columns.size(); ++p) {
        if (textEquals(columns[p]->FieldName, name))
            return int(p);
    }
    return -1;
}

int tbDataSource::ColumnByID(qint64 id)
{
    const auto& columns = Columns();
    for (std::size_t p = 0; p < columns.size(); ++p) {
        if (qint64(columns[p]->ID) == id)
            return int(p);
    }
    return 0;
}

int tbDataSource::ColumnByTitle(const QString& title)
{
    const auto& columns = Columns();
    for (std::size_t p = 0; p < columns.size(); ++p) {
        if (textEquals(columns[p]->Heading, title))
            return int(p);
    }
    return -1;
}

int tbDataSource::ColumnCount()
{
    return int(Columns().size());
}

void tbDataSource::ColumnCount(int count)
{
    auto& columns = Columns();
    while (int(columns.size()) < count) {
        const auto before = columns.size();
        AddColumn(QString());
        if (columns.size() == before)
            break;
    }
    while (int(columns.size()) > std::max(count, 0)) {
        const auto before = columns.size();
        RemoveColumn(int(before) - 1);
        if (columns.size() == before)
            break;
    }
    if (count < 0)
        throw columnOutOfBounds(-1);
}

QVariantList tbDataSource::ColumnData(int position)
{
    const int rows = Count();
    QVariantList values;
    values.reserve(rows);
    for (int row = 0; row < rows; ++row)
        values << CellValue(row, position, QVariant());
    return values;
}

void tbDataSource::ColumnData(int position, const QVariantList& values)
{
    const int rows = Count();
    for (int row = 0; row < rows; ++row)
        CellValueAssign(row, position, row < values.size() ? values[row] : QVariant());
}

Enums::DateFormatStyles tbDataSource::ColumnDateFormat(int position)
{
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->DateFormat : Enums::DateFormatStyles(0);
}

void tbDataSource::ColumnDateFormat(int position, Enums::DateFormatStyles format)
{
    storedColumn(Columns(), position).DateFormat = format;
    forgetSortedColumn(position);
    columnsChanged();
}

QString tbDataSource::ColumnFormatString(int position)
{
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->FormatString : QString();
}

void tbDataSource::ColumnFormatString(int position, const QString& format)
{
    storedColumn(Columns(), position).FormatString = format;
    forgetSortedColumn(position);
    columnsChanged();
}

QString tbDataSource::ColumnHeading(int position)
{
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->Heading : QString();
}

void tbDataSource::ColumnHeading(int position, const QString& heading)
{
    storedColumn(Columns(), position).Heading = heading;
    columnsChanged();
}

QString tbDataSource::ColumnIndexes()
{
    QStringList indexes;
    for (const auto& column : Columns())
        indexes << QString::number(column->Index);
    return indexes.join(QLatin1Char(','));
}

void tbDataSource::ColumnIndexes(const QString& indexes)
{
    auto& columns = Columns();
    const QStringList pieces = indexes.split(QLatin1Char(','));
    if (pieces.size() != int(columns.size()))
        return;
    std::vector<qint64> wanted;
    wanted.reserve(columns.size());
    for (const QString& piece : pieces)
        wanted.push_back(truncateToInteger(Val(piece)));
    // Only a permutation of the Index values reorders; any other list changes nothing.
    std::vector<std::shared_ptr<ListColumn>> reordered(columns.size());
    for (const auto& column : columns) {
        const auto at = std::find(wanted.begin(), wanted.end(), column->Index);
        if (at == wanted.end() || reordered[std::size_t(at - wanted.begin())])
            return;
        reordered[std::size_t(at - wanted.begin())] = column;
    }
    columns = std::move(reordered);
    rebuildColumnMap();
    tellDataChanged(false);
}

std::shared_ptr<tbDataSource::OptionList> tbDataSource::ColumnOptionList(int position)
{
    if (position < 0)
        throw columnOutOfBounds(position);
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->OptionList : nullptr;
}

void tbDataSource::ColumnOptionList(int position, const std::shared_ptr<OptionList>& list)
{
    ListColumn& column = storedColumn(Columns(), position);
    if (list) {
        column.Type = Enums::CellTypes::PopupMenu;
        column.OptionList = list->Clone();
    } else {
        column.OptionList = nullptr;
    }
    forgetSortedColumn(position);
    columnsChanged();
}

QVariant tbDataSource::ColumnTag(int position)
{
    if (position < 0)
        throw columnOutOfBounds(position);
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->Tag : QVariant();
}

void tbDataSource::ColumnTag(int position, const QVariant& tag)
{
    ListColumn& column = storedColumn(Columns(), position);
    const bool popup = holdsOptionList(tag);
    if (popup) {
        column.Type = Enums::CellTypes::PopupMenu;
        forgetSortedColumn(position);
    }
    column.Tag = tag;
    if (popup)
        columnsChanged();
}

Enums::CellTypes tbDataSource::ColumnType(int position)
{
    if (position < 0)
        throw columnOutOfBounds(position);
    const auto* column = columnOrNull(Columns(), position);
    return column ? column->Type : Enums::CellTypes::Default;
}

void tbDataSource::ColumnType(int position, Enums::CellTypes type)
{
    ListColumn& column = storedColumn(Columns(), position);
    const bool becomesCheckBox = type == Enums::CellTypes::CheckBox && column.Type != type;
    column.Type = type;
    // Values that read as Booleans become the boxes' states, as they would had the type come first.
    if (becomesCheckBox && mcount == -1) {
        const quint64 high = quint64(column.ID) << 32;
        for (int row = 0; row < RowIDs.size(); ++row) {
            if (const quint32 id = RowIDs[row]; id != 0)
                takeValueAsCheck(high | id);
        }
    }
    forgetSortedColumn(position);
    columnsChanged();
}

void tbDataSource::MoveColumn(int from, int to)
{
    if (from == -1 || to == -1)
        return;
    auto& columns = Columns();
    const int n = int(columns.size());
    // Checked before the column is taken out, so that a failed move loses nothing.
    if (from < 0 || from >= n)
        throw columnOutOfBounds(from);
    if (to < 0 || to >= n)
        throw columnOutOfBounds(to);
    auto column = std::move(columns[std::size_t(from)]);
    columns.erase(columns.begin() + from);
    columns.insert(columns.begin() + to, std::move(column));
    rebuildColumnMap();
    tellDataChanged(false);
}
