// tbDataSource: adding and inserting rows: AddRow, AddRows, AddChildRow, InsertRow, InsertRows.
//
// Every new row takes a fresh ID, a slot in RowIDs and the default height in the running total, and
// becomes LastIndex. Each single-row family has one worker taking the values as an array (element i is
// column i's value; values past the last column are dropped); the other forms convert and call it
// through the virtual table. While CurrentParent names a row, AddRow and AddRows add children of it,
// placed after its last descendant. A data source of this very class, which nothing overrides, stores
// a top-level row of texts directly (addRowOfTexts), as the worker would through CellValueAssign.
//
// Under a virtual count (mcount 0 or more) no row is stored, so there is nowhere to put a new row's
// values, states or links: the adding operations change nothing there.
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "Thread.h"
#include "Variant.h"
#include "VariantValues.h"

#include <QSequentialIterable>
#include <algorithm>
#include <typeinfo>

namespace {
using CellTypes = Enums::CellTypes;
using CheckboxStates = Enums::CheckboxStates;

// A value that holds an array gives its elements; texts and byte arrays are single values.
bool toValueArray(const QVariant& value, QVariantList& elements)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        elements = value.toList();
        return true;
    case QMetaType::QStringList:
        for (const QString& text : value.toStringList())
            elements << text;
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return false;
    default:
        break;
    }
    if (!value.canConvert<QSequentialIterable>())
        return false;
    for (const QVariant& element : value.value<QSequentialIterable>())
        elements << element;
    return true;
}

QVariantList toValues(const QStringList& texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values << text;
    return values;
}

// A new row's value stored directly, as the forms that do not go through CellValueAssign store them;
// like it, the first value a column receives fixes the column's kind, by which the column sorts, and a
// check-box column takes a Boolean (or the text True or False) as the check state.
void storeNewValue(DataSourceMaps& m, TarvoTabulon::ListColumn& column, quint64 key, const QVariant& value)
{
    if (column.VarType <= 0 && !isNil(value))
        column.VarType = qint64(valueKind(value));
    if (column.Type == CellTypes::CheckBox) {
        if (const std::optional<bool> checked = checkFromVariant(value)) {
            m.content.dCellStates.set(key, *checked ? CheckboxStates::Checked : CheckboxStates::Unchecked);
            return;
        }
    }
    m.dCellVals.set(key, value);
}

// Lets go of a share of the identifiers of rows deleted all at once, for the rows added: about what adding
// a row costs, so that the turns that add rows let them go a share at a time.
void releaseRetired(DataSourceMaps& m, std::size_t rows)
{
    constexpr std::size_t kReleasedPerRow = 16;
    if (!m.retiredIdentifiers.empty())
        m.retiredIdentifiers.release(rows * kReleasedPerRow);
}

OutOfBoundsException rowOutOfBounds(const char* operation, int row)
{
    return OutOfBoundsException(
        QStringLiteral("%1: row %2 is outside the rows").arg(QLatin1String(operation)).arg(row));
}

// Places new rows' IDs in the row order. They are in no child set and no folder yet, so a remembered
// DeepChildCount stays true; it is carried past the change of the order.
void storeNewIDs(
    RowIDList& rowIDs, HierarchyMaps& h, bool idsRolledOver, int position, std::span<const quint32> ids)
{
    const quint64 before = rowIDs.version();
    rowIDs.insert(position, ids);
    if (h.deepCountMemo.rowsVersion == before && !idsRolledOver)
        h.deepCountMemo.rowsVersion = rowIDs.version();
}

// Some check-box column has a check-all box in a definite state.
bool hasCheckAllStates(tbDataSource& ds)
{
    const int columns = ds.ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const auto column = ds.Column(c);
        if (column->Type == CellTypes::CheckBox && column->HasCheckAllCheckBox
            && column->CheckAllCheckBoxState != CheckboxStates::Mixed)
            return true;
    }
    return false;
}

// Gives the row each check-all box's state, from column firstColumn on; a mixed box gives nothing.
void applyCheckAllStates(tbDataSource& ds, int row, int firstColumn)
{
    const int columns = ds.ColumnCount();
    for (int c = firstColumn; c < columns; ++c) {
        const auto column = ds.Column(c);
        if (column->Type == CellTypes::CheckBox && column->HasCheckAllCheckBox
            && column->CheckAllCheckBoxState != CheckboxStates::Mixed)
            ds.CellState(row, c, column->CheckAllCheckBoxState);
    }
}
} // namespace

// ---- AddRow ----

void tbDataSource::AddRow()
{
    AddRow(QVariant());
}

void tbDataSource::AddRow(const QVariant& value)
{
    QVariantList values;
    if (!toValueArray(value, values))
        values = { value };
    AddRow(values);
}

void tbDataSource::AddRow(const QString& text)
{
    if (text.isEmpty())
        AddRow(QVariantList());
    else
        AddRow(QStringList { text });
}

void tbDataSource::AddRow(const QStringList& texts)
{
    if (texts.size() == 1 && texts.front().isEmpty())
        AddRow(QVariantList());
    else if (typeid(*this) == typeid(tbDataSource) && CurrentParent < 0)
        addRowOfTexts(texts);
    else
        AddRow(toValues(texts));
}

// What the worker does with the texts as values through CellValueAssign, for a data source of this very
// class: no subclass can have overridden either, so the texts go to the store without being converted.
void tbDataSource::addRowOfTexts(const QStringList& texts)
{
    if (mcount != -1)
        return;
    releaseRetired(*mMaps, 1);
    const quint32 id = GetUniqueRowID();
    const QScopedValueRollback<quint32> fresh(mRowBeingAdded, id);
    mTotalRowsHeight += mDefaultRowHeight;
    storeNewIDs(RowIDs.list(), mMaps->hierarchy, IDsRolledOver, RowIDs.size(), { &id, 1 });
    LastIndex = RowIDs.size() - 1;
    const std::vector<std::shared_ptr<TarvoTabulon::ListColumn>>& columns = Columns();
    const int count = std::min<int>(texts.size(), int(columns.size()));
    CellValueStore& values = mMaps->dCellVals;
    for (int column = 0; column < count; ++column) {
        TarvoTabulon::ListColumn& stored = *columns[std::size_t(column)];
        // A text is never nil, and never a check state.
        if (stored.VarType <= 0)
            stored.VarType = qint64(ValueKind::String);
        // Make_cellKey's key.
        values.setText(quint64(id) | (quint64(stored.ID) << 32), texts[column]);
    }
    if (iHierarchical() && hasCheckAllStates(*this))
        applyCheckAllStates(*this, LastIndex, RowDepth(LastIndex) >= 1 ? 1 : 0);
    tellCountChanged(LastIndex);
}

void tbDataSource::AddRow(const QVariantList& values)
{
    if (mcount != -1)
        return;
    const int parent = CurrentParent;
    if (parent >= RowIDs.size())
        throw rowOutOfBounds("AddRow under CurrentParent", parent);
    releaseRetired(*mMaps, 1);
    const quint32 id = GetUniqueRowID();
    const QScopedValueRollback<quint32> fresh(mRowBeingAdded, id);
    mTotalRowsHeight += mDefaultRowHeight;
    if (parent >= 0) {
        SetParent(id, RowID(parent), parent);
        // Right after the parent's last descendant; the count includes the new child. A child set
        // that lists rows no longer stored counts them too, so the position is kept within the rows.
        const int position = std::clamp(parent + DeepChildCount(parent, false), parent + 1, RowIDs.size());
        storeNewIDs(RowIDs.list(), mMaps->hierarchy, IDsRolledOver, position, { &id, 1 });
        LastIndex = position;
        if (ColumnCount() > 0 && ColumnType(0) == CellTypes::CheckBox) {
            const CheckboxStates state = CellState(parent, 0);
            if (state != CheckboxStates::Mixed)
                CellState(LastIndex, 0, state);
        }
    } else {
        storeNewIDs(RowIDs.list(), mMaps->hierarchy, IDsRolledOver, RowIDs.size(), { &id, 1 });
        LastIndex = RowIDs.size() - 1;
    }
    const int columns = std::min<int>(values.size(), ColumnCount());
    {
        // The new row is told with the count.
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        for (int column = 0; column < columns; ++column) {
            if (!isNil(values[column]))
                CellValueAssign(LastIndex, column, values[column]);
        }
    }
    // In a table without folders a new row takes no check-all state; a child keeps column 0's state
    // from its parent.
    if (iHierarchical() && hasCheckAllStates(*this))
        applyCheckAllStates(*this, LastIndex, RowDepth(LastIndex) >= 1 ? 1 : 0);
    tellCountChanged(LastIndex);
}

// ---- AddChildRow ----

void tbDataSource::AddChildRow(int parentRow, const QStringList& texts)
{
    if (texts.size() == 1 && texts.front().isEmpty())
        AddChildRow(parentRow, QVariantList());
    else
        AddChildRow(parentRow, toValues(texts));
}

void tbDataSource::AddChildRow(int parentRow, const QVariant& value)
{
    // Not unpacked: an array becomes column 0's value.
    AddChildRow(parentRow, QVariantList { value });
}

void tbDataSource::AddChildRow(int parentRow, const QVariantList& values)
{
    if (mcount != -1)
        return;
    if (!RowIDs.inRange(parentRow))
        throw rowOutOfBounds("AddChildRow", parentRow);
    const quint32 id = GetUniqueRowID();
    const QScopedValueRollback<quint32> fresh(mRowBeingAdded, id);
    mTotalRowsHeight += mDefaultRowHeight;
    const int columns = std::min<int>(values.size(), ColumnCount());
    for (int column = 0; column < columns; ++column) {
        if (!isNil(values[column]))
            storeNewValue(*mMaps, *Column(column), Make_cellKey(id, quint32(column)), values[column]);
    }
    SetParent(id, RowID(parentRow), parentRow);
    const int position
        = std::clamp(parentRow + DeepChildCount(parentRow, false), parentRow + 1, RowIDs.size());
    storeNewIDs(RowIDs.list(), mMaps->hierarchy, IDsRolledOver, position, { &id, 1 });
    LastIndex = position;
    if (ColumnType(0) == CellTypes::CheckBox)
        CellState(LastIndex, 0, CellState(parentRow, 0));
    // Under a collapsed parent whose children persist, the child is hidden as its siblings are.
    if (ChildrenPersist) {
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        RowHiddenAssign(LastIndex, !RowExpanded(parentRow));
    }
    tellCountChanged(LastIndex);
}

// ---- InsertRow ----

void tbDataSource::InsertRow(int row, const QString& text, int unused)
{
    InsertRow(row, QStringList { text }, unused);
}

void tbDataSource::InsertRow(int row, const QStringList& texts, int unused)
{
    // Empty texts are stored as values here, unlike AddRow's. Other threads may take a turn while the
    // texts are converted, before the row is made.
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts) {
        values << text;
        yieldAtLoopPoint();
    }
    InsertRow(row, values, unused);
}

void tbDataSource::InsertRow(int row, const QVariantList& values, int)
{
    if (row > RowIDs.size()) {
        AddRow(values);
        return;
    }
    if (mcount != -1)
        return;
    if (row < 0)
        throw rowOutOfBounds("InsertRow", row);
    const quint32 id = GetUniqueRowID();
    const QScopedValueRollback<quint32> fresh(mRowBeingAdded, id);
    mTotalRowsHeight += mDefaultRowHeight;
    const int columns = std::min<int>(values.size(), ColumnCount());
    for (int column = 0; column < columns; ++column)
        storeNewValue(*mMaps, *Column(column), Make_cellKey(id, quint32(column)), values[column]);
    storeNewIDs(RowIDs.list(), mMaps->hierarchy, IDsRolledOver, row, { &id, 1 });
    LastIndex = row;
    // An inserted row is a top-level row, and takes every check-all box's state, column 0's too.
    applyCheckAllStates(*this, row, 0);
    tellCountChanged(row);
}

// ---- InsertRows ----

QList<quint32> tbDataSource::InsertRows(int row, const QStringList& texts, const QVariantList& tags)
{
    // A text is never an array, so each fills column 0, empty or not.
    return tbDataSource::InsertRows(row, toValues(texts), tags);
}

QList<quint32> tbDataSource::InsertRows(int row, const QVariantList& rows, const QVariantList& tags)
{
    if (mcount != -1)
        return {};
    if (row < 0 || row > RowIDs.size())
        throw rowOutOfBounds("InsertRows", row);
    DataSourceMaps& m = *mMaps;
    const int columns = ColumnCount();
    std::vector<std::shared_ptr<ListColumn>> stored;
    stored.reserve(std::size_t(columns));
    for (int column = 0; column < columns; ++column)
        stored.push_back(Column(column));
    std::vector<quint32> ids;
    ids.reserve(std::size_t(rows.size()));
    for (const QVariant& element : rows) {
        const quint32 id = GetUniqueRowID();
        ids.push_back(id);
        mTotalRowsHeight += mDefaultRowHeight;
        QVariantList cells;
        if (!toValueArray(element, cells))
            cells = { element };
        const int filled = std::min<int>(cells.size(), columns);
        for (int column = 0; column < filled; ++column)
            storeNewValue(m, *stored[std::size_t(column)], Make_cellKey(id, quint32(column)), cells[column]);
    }
    // The rows behind the insertion point move once for the whole batch.
    storeNewIDs(RowIDs.list(), m.hierarchy, IDsRolledOver, row, ids);
    // A tag array of another length gives no tags at all.
    if (tags.size() == rows.size()) {
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (!isNil(tags[qsizetype(k)]))
                m.rowAttributes.dRowTags.insert_or_assign(ids[k], tags[qsizetype(k)]);
        }
    }
    LastIndex = row + int(rows.size()) - 1;
    if (!ids.empty())
        tellCountChanged(row);
    return QList<quint32>(ids.begin(), ids.end());
}

// ---- AddRows ----

void tbDataSource::adoptInsertedRows(int parentRow, const QList<quint32>& ids)
{
    const quint32 parentID = RowID(parentRow);
    const bool checkBox = ColumnType(0) == CellTypes::CheckBox;
    for (quint32 id : ids) {
        SetParent(id, parentID, parentRow);
        LastIndex = RowByID(id);
        if (checkBox)
            CellState(LastIndex, 0, CellState(parentRow, 0));
    }
}

void tbDataSource::AddRows(const QStringList& texts, const QVariantList& tags)
{
    if (mcount != -1)
        return;
    const int parent = CurrentParent;
    if (parent < 0) {
        // Each text as AddRow's, so an empty text gives a row without a value; the rows told as one.
        holdNotices([&] {
            for (qsizetype i = 0; i < texts.size(); ++i) {
                AddRow(texts[i]);
                if (i < tags.size())
                    RowTag(LastIndex, tags[i]);
            }
        });
        return;
    }
    if (parent >= RowIDs.size())
        throw rowOutOfBounds("AddRows under CurrentParent", parent);
    const int position = std::min(parent + DeepChildCount(parent, false) + 1, RowIDs.size());
    adoptInsertedRows(parent, InsertRows(position, texts, tags));
}

void tbDataSource::AddRows(const QVariantList& rows, const QVariantList& tags)
{
    if (mcount != -1)
        return;
    const int parent = CurrentParent;
    if (parent >= RowIDs.size())
        throw rowOutOfBounds("AddRows under CurrentParent", parent);
    if (parent >= 0) {
        const int position = std::min(parent + DeepChildCount(parent, false) + 1, RowIDs.size());
        adoptInsertedRows(parent, InsertRows(position, rows, tags));
        return;
    }
    releaseRetired(*mMaps, std::size_t(rows.size()));
    // The rows arrive in one step, without IDs until they are first asked for (here, by the values).
    const int first = Count();
    Count(true, first + int(rows.size()));
    const int columns = ColumnCount();
    // The new rows are told with the count.
    const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = first + int(i);
        QVariantList cells;
        if (!toValueArray(rows[i], cells))
            cells = { rows[i] };
        const int stored = std::min<int>(cells.size(), columns);
        for (int column = 0; column < stored; ++column) {
            // Nil would remove nothing from a new row.
            if (!isNil(cells[column]))
                CellValueAssign(row, column, cells[column]);
        }
        if (i < tags.size())
            RowTag(row, tags[i]);
    }
    if (!rows.isEmpty())
        LastIndex = first + int(rows.size()) - 1;
}
