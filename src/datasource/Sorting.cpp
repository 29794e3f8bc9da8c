// tbDataSource: sorting by a column (SortByColumn), sorting by a caller's row comparison
// (sortRowsByComparison) and regrouping children under their parents (SortChildRows).
//
// Sorting only reorders RowIDs: every other record is keyed by row ID and follows its row. A sort by a
// column reads one (key, row ID) pair per row into a flat array and sorts it with the standard stable
// sort (the keys are a strict weak order); a sort by a caller's comparison sorts positions with the merge
// sort of StableSort.h, sound under any comparison. Either writes the new order into RowIDs in one
// assignment. A sort by a column that rows appended later can be merged into keeps its keys in their order
// (SortedKeys.h), and the merge finds each appended row's place among them.
//
// A key is what a row sorts by: by the sort column's VarType a 64-bit integer, a double or the cell's
// displayed text in upper case. Rows of equal keys keep the order they were shown in, in either
// direction (a descending sort is no reversed ascending one), so that sorting by one column and then by
// another orders by both.
#include "Convert.h"
#include "DataSourceMaps.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "SortedKeys.h"
#include "StableSort.h"
#include "Variant.h"
#include "VariantValues.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <numeric>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace {
enum class KeyKind { Integer, Double, Date, DateTime, Color, Text };

KeyKind keyKindOf(qint64 varType)
{
    switch (ValueKind(varType)) {
    case ValueKind::Integer:
    case ValueKind::Int64:
        return KeyKind::Integer;
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
        return KeyKind::Double;
    case ValueKind::Date:
        return KeyKind::Date;
    case ValueKind::DateTime:
        return KeyKind::DateTime;
    case ValueKind::Color:
        return KeyKind::Color;
    default:
        return KeyKind::Text;
    }
}

// The conversions of a stored value to a number; a value that does not convert is 0. The kinds a
// numeric column holds almost always are read straight, without Qt's general conversion.
qint64 integerKey(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(value.constData());
    if (value.typeId() == QMetaType::Int)
        return *static_cast<const int*>(value.constData());
    if (valueKind(value) == ValueKind::Currency)
        return truncateToInteger(value.value<Currency>().toDouble());
    return integerFromVariant(value);
}

double doubleKey(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double)
        return *static_cast<const double*>(value.constData());
    switch (valueKind(value)) {
    case ValueKind::String:
        return Val(value.toString());
    case ValueKind::Currency:
        return value.value<Currency>().toDouble();
    case ValueKind::Color:
        return double(colorFromVariant(value).value());
    case ValueKind::Integer:
    case ValueKind::Int64:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Boolean: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? number : 0;
    }
    default:
        return 0;
    }
}

double dateKey(const QVariant& value)
{
    return valueKind(value) == ValueKind::Date ? double(value.toDate().startOfDay().toSecsSinceEpoch()) : 0;
}

double dateTimeKey(const QVariant& value)
{
    return valueKind(value) == ValueKind::DateTime ? double(value.toDateTime().toMSecsSinceEpoch()) / 1000
                                                   : 0;
}

// Hue weighs most, then value, then saturation; every colour's key is above an empty cell's 0.
qint64 colorKey(const QVariant& value)
{
    if (valueKind(value) != ValueKind::Color)
        return 0;
    const Color color = colorFromVariant(value);
    return qint64((1 + color.Hue()) * 4096 + (1 + color.Value()) * 1024 + (1 + color.Saturation()) * 256);
}

// NaN sorts before every number, so that the keys are a strict weak order.
bool keyLess(double a, double b)
{
    return a < b || (std::isnan(a) && !std::isnan(b));
}
bool keyLess(qint64 a, qint64 b)
{
    return a < b;
}
bool keyLess(QStringView a, QStringView b)
{
    return a < b;
}
bool keyLess(const QString& a, const QString& b)
{
    return a < b;
}
bool keyLess(QStringView a, TextKey b)
{
    return compareTextKeys(a, b) < 0;
}
bool keyLess(TextKey a, QStringView b)
{
    return compareTextKeys(b, a) > 0;
}

// What of a column its rows' keys are read by, as it is now.
DataSourceMaps::SortedRows keysOf(const TarvoTabulon::ListColumn& column)
{
    DataSourceMaps::SortedRows keys;
    keys.columnID = column.ID;
    keys.type = int(column.Type);
    keys.varType = column.VarType;
    keys.dateFormat = int(column.DateFormat);
    keys.formatString = column.FormatString;
    keys.optionList = column.OptionList;
    if (column.OptionList) {
        keys.optionIndex = column.OptionList->Index;
        if (column.OptionList->Options)
            keys.options = *column.OptionList->Options;
    }
    return keys;
}

// Whether a cell of the column has an option list of its own: its host may change it in place, and the
// table never hears of it.
bool cellsHaveOwnOptionLists(const DataSourceMaps& maps, quint32 columnID)
{
    for (const auto& entry : maps.content.dCellOptionLists) {
        if (quint32(entry.first >> 32) == columnID)
            return true;
    }
    return false;
}

// The column reads its rows' keys as it did when they were sorted. The options compare at once while
// they are the very ones copied then.
bool readsKeysAsSorted(const TarvoTabulon::ListColumn& column, const DataSourceMaps::SortedRows& sorted)
{
    const TarvoTabulon::OptionList* list = column.OptionList.get();
    return column.ID == sorted.columnID && int(column.Type) == sorted.type && column.VarType == sorted.varType
        && int(column.DateFormat) == sorted.dateFormat && column.FormatString == sorted.formatString
        && list == sorted.optionList.get()
        && (!list
            || (list->Index == sorted.optionIndex
                && (list->Options ? *list->Options == sorted.options : sorted.options.isEmpty())));
}
} // namespace

void tbDataSource::SortByColumn(int column, bool descending)
{
    // Any failure ends the sort quietly, with the rows in their old order.
    std::optional<std::vector<quint32>> replaced;
    const int lastIndexBefore = LastIndex;
    try {
        std::optional<quint32> remembered;
        if (LastIndex >= 0 && LastIndex < RowIDs.size())
            remembered = RowID(LastIndex);
        if (column < 0 || column >= int(Columns().size()) || mcount >= 0)
            return;
        const int stored = RowIDs.size();
        const int first = LockedRowCount;
        if (first < 0 || first > stored)
            return;
        // At most as many footer rows stay in place as there are rows between them and the locked rows.
        const qint64 between = qint64(Count()) - first - FooterRowCount;
        const int footer
            = int(std::clamp<qint64>(std::min<qint64>(between, FooterRowCount), 0, stored - first));
        const int end = stored - footer;
        const std::size_t count = std::size_t(end - first);

        // One (key, row ID) pair per row. The keys are read through the virtual CellValue and CellText,
        // but for a plain data source, which overrides neither and reads its stored values in place; a key
        // that cannot be made is its kind's empty key. A row's ID is read after its key, which may have
        // handed it out.
        const KeyKind kind = keyKindOf(Column(column)->VarType);
        const bool plain = typeid(*this) == typeid(tbDataSource);
        const auto readKeys = [&]<typename Key>(std::vector<std::pair<Key, quint32>>& rows, auto makeKey) {
            rows.resize(count);
            for (int row = first; row < end; ++row) {
                auto& [key, id] = rows[std::size_t(row - first)];
                try {
                    key = makeKey(row);
                } catch (...) {
                    key = Key {};
                }
                id = plain ? RowIDs[row] : 0;
                if (id == 0)
                    id = RowID(row);
            }
        };
        const quint64 columnKey = Make_cellKey(0, quint32(column));
        const QVariant zero(0);
        const auto keyOfValue = [&](int row, auto key) {
            if (!plain)
                return key(CellValue(row, column, zero));
            const quint32 id = RowIDs[row];
            return key(mMaps->dCellVals.value(columnKey | (id != 0 ? id : RowID(row)), zero));
        };

        // The keys are a strict weak order (NaN before every number), so the standard stable sort is
        // sound here. Then the new order: the locked rows and the sorted ones. A sort that rows appended
        // later can be merged into keeps the keys in their order.
        std::vector<quint32> order;
        const bool remembers = plain && footer == 0 && !iHierarchical();
        RememberedSortKeys rowKeys;
        const auto sortByKeys = [&]<typename Key>(std::vector<std::pair<Key, quint32>>& rows) {
            if (descending)
                std::stable_sort(rows.begin(), rows.end(),
                    [](const auto& a, const auto& b) { return keyLess(b.first, a.first); });
            else
                std::stable_sort(rows.begin(), rows.end(),
                    [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
            if (remembers && !rowKeys.emplace<SortedKeysOf<Key>>().assign(rows, [](const auto& row) {
                    return row.first;
                }))
                rowKeys = std::monostate();
            replaced = RowIDs.ids();
            // Reading the keys must have left the rows where they were.
            if (int(replaced->size()) != stored)
                return false;
            order.reserve(std::size_t(end));
            order.assign(replaced->begin(), replaced->begin() + first);
            for (const auto& row : rows)
                order.push_back(row.second);
            return true;
        };

        bool sorted = false;
        switch (kind) {
        case KeyKind::Integer:
        case KeyKind::Color: {
            std::vector<std::pair<qint64, quint32>> rows;
            if (kind == KeyKind::Integer)
                readKeys(rows, [&](int row) { return keyOfValue(row, integerKey); });
            else
                readKeys(rows, [&](int row) { return keyOfValue(row, colorKey); });
            sorted = sortByKeys(rows);
            break;
        }
        case KeyKind::Double:
        case KeyKind::Date:
        case KeyKind::DateTime: {
            std::vector<std::pair<double, quint32>> rows;
            if (kind == KeyKind::Double)
                readKeys(rows, [&](int row) { return keyOfValue(row, doubleKey); });
            else if (kind == KeyKind::Date)
                readKeys(rows, [&](int row) { return keyOfValue(row, dateKey); });
            else
                readKeys(rows, [&](int row) { return keyOfValue(row, dateTimeKey); });
            sorted = sortByKeys(rows);
            break;
        }
        case KeyKind::Text: {
            // The texts live here; the keys view them.
            std::vector<QString> texts(count);
            std::vector<std::pair<QStringView, quint32>> rows;
            readKeys(rows, [&](int row) {
                QString& text = texts[std::size_t(row - first)];
                text = CellText(row, column).toUpper();
                return QStringView(text);
            });
            sorted = sortByKeys(rows);
            break;
        }
        }
        if (!sorted) {
            replaced.reset();
            return;
        }

        RowIDs.list().assign(std::move(order));
        SortChildRows();
        // The footer rows take no part in the regrouping.
        RowIDs.list().insert(RowIDs.size(), std::span<const quint32>(*replaced).subspan(std::size_t(end)));
        if (remembered)
            LastIndex = RowByID(*remembered);
        // Rows appended from here on can be merged into this order.
        mMaps->sortedRows.reset();
        if (plain && footer == 0 && !iHierarchical()
            && !cellsHaveOwnOptionLists(*mMaps, Column(column)->ID)) {
            DataSourceMaps::SortedRows& remembered = mMaps->sortedRows.emplace(keysOf(*Column(column)));
            remembered.descending = descending;
            remembered.first = first;
            remembered.end = RowIDs.size();
            remembered.rowKeys = std::move(rowKeys);
            RowIDs.list().markUnchanged();
        }
    } catch (...) {
        if (replaced)
            RowIDs.list().assign(std::move(*replaced));
        LastIndex = lastIndexBefore;
        return;
    }
    tellDataChanged();
}

void tbDataSource::forgetSortedRowsFrom(int row)
{
    // What a row sorts by changed: a grid sorted before sorts again.
    ++mRowsStamp;
    if (mMaps->sortedRows && row < mMaps->sortedRows->end)
        mMaps->sortedRows.reset();
}

void tbDataSource::forgetSortedColumn(int column)
{
    ++mRowsStamp;
    const std::optional<DataSourceMaps::SortedRows>& sorted = mMaps->sortedRows;
    if (sorted && column >= 0 && column < int(Columns().size())
        && Columns()[std::size_t(column)]->ID == sorted->columnID)
        mMaps->sortedRows.reset();
}

int tbDataSource::appendedRowsToMerge()
{
    std::optional<DataSourceMaps::SortedRows>& sorted = mMaps->sortedRows;
    if (!sorted)
        return 0;
    if (RowIDs.changedFrom() >= sorted->end && RowIDs.size() >= sorted->end && LockedRowCount == sorted->first
        && FooterRowCount == 0) {
        for (const auto& column : mColumns->columns) {
            if (column->ID == sorted->columnID && readsKeysAsSorted(*column, *sorted))
                return RowIDs.size() - sorted->end;
        }
    }
    // The sort holds no more, though nothing told: the rows waiting would stay where they came.
    sorted.reset();
    ++mRowsStamp;
    return 0;
}

int tbDataSource::mergeAppendedRows(int column, bool descending, int most)
{
    std::optional<DataSourceMaps::SortedRows>& sorted = mMaps->sortedRows;
    if (!sorted || mcount >= 0 || typeid(*this) != typeid(tbDataSource) || column < 0
        || column >= int(Columns().size()) || RowIDs.changedFrom() < sorted->end || RowIDs.size() < sorted->end
        || LockedRowCount != sorted->first || FooterRowCount != 0 || iHierarchical()) {
        sorted.reset();
        return -1;
    }
    const ListColumn& by = *Column(column);
    if (descending != sorted->descending || !readsKeysAsSorted(by, *sorted))
        return -1;
    const int first = sorted->first;
    const int count = std::min(RowIDs.size() - sorted->end, std::max(most, 0));
    if (count == 0)
        return 0;
    std::optional<quint32> remembered;
    if (LastIndex >= 0 && LastIndex < RowIDs.size())
        remembered = RowID(LastIndex);

    // As SortByColumn reads and orders the keys: rows of equal keys keep their order, so that each appended
    // row goes after the sorted rows of its key, and after the appended rows of its key before it. Each
    // appended row's key is made once; the sorted rows' keys are those kept since their sort.
    const quint64 columnKey = Make_cellKey(0, quint32(column));
    const QVariant zero(0);
    const auto merge = [&]<typename Key>(auto makeKey) {
        using View = std::conditional_t<std::is_arithmetic_v<Key>, Key, QStringView>;
        auto* kept = std::get_if<SortedKeysOf<Key>>(&sorted->rowKeys);
        if (!kept || kept->size() != sorted->end - first)
            return false;
        const auto before = [descending](const auto& a, const auto& b) {
            return descending ? keyLess(b, a) : keyLess(a, b);
        };
        // A key that cannot be made is its kind's empty key.
        const auto keyOf = [&](int row, quint32 id) {
            ++sorted->keysMade;
            try {
                return Key(makeKey(row, id));
            } catch (...) {
                return Key {};
            }
        };
        const int end = sorted->end;
        std::vector<std::pair<Key, quint32>> added;
        added.resize(std::size_t(count));
        for (int k = 0; k < count; ++k) {
            const quint32 id = RowID(end + k);
            added[std::size_t(k)] = { keyOf(end + k, id), id };
        }
        std::stable_sort(added.begin(), added.end(),
            [&](const auto& a, const auto& b) { return before(a.first, b.first); });
        // Each after the last sorted row whose key is not after its own.
        std::vector<View> keys(added.size());
        std::vector<int> places(added.size());
        int block = 0;
        for (std::size_t k = 0; k < added.size(); ++k) {
            keys[k] = View(added[k].first);
            if constexpr (!std::is_arithmetic_v<Key>) {
                if (!keptAsKey(keys[k]))
                    return false;
            }
            places[k] = kept->placeOf(keys[k], before, block);
        }
        // The rows go in run by run: the appended rows of one place together.
        std::vector<quint32> ids(added.size());
        std::transform(added.begin(), added.end(), ids.begin(), [](const auto& row) { return row.second; });
        RowIDs.list().remove(end, count);
        for (std::size_t k = 0; k < ids.size();) {
            const std::size_t from = k;
            while (k < ids.size() && places[k] == places[from])
                ++k;
            RowIDs.list().insert(
                first + places[from] + int(from), std::span<const quint32>(ids).subspan(from, k - from));
        }
        kept->insert(std::span<const View>(keys), std::span<const int>(places));
        return true;
    };
    const auto valueKey = [&](auto key) {
        return [&, key](int, quint32 id) { return key(mMaps->dCellVals.value(columnKey | id, zero)); };
    };
    bool merged = false;
    switch (keyKindOf(by.VarType)) {
    case KeyKind::Integer:
        merged = merge.template operator()<qint64>(valueKey(integerKey));
        break;
    case KeyKind::Color:
        merged = merge.template operator()<qint64>(valueKey(colorKey));
        break;
    case KeyKind::Double:
        merged = merge.template operator()<double>(valueKey(doubleKey));
        break;
    case KeyKind::Date:
        merged = merge.template operator()<double>(valueKey(dateKey));
        break;
    case KeyKind::DateTime:
        merged = merge.template operator()<double>(valueKey(dateTimeKey));
        break;
    case KeyKind::Text:
        merged = merge.template operator()<QString>(
            [&](int row, quint32) { return CellText(row, column).toUpper(); });
        break;
    }
    if (!merged) {
        sorted.reset();
        return -1;
    }
    sorted->end += count;
    RowIDs.list().markUnchanged();
    if (remembered)
        LastIndex = RowByID(*remembered);
    tellDataChanged();
    return count;
}

void tbDataSource::sortRowsByComparison(const std::function<int(int, int)>& compare)
{
    if (mcount >= 0)
        return;
    const int stored = RowIDs.size();
    const int first = std::clamp(LockedRowCount.get(), 0, stored);
    std::optional<quint32> remembered;
    if (LastIndex >= 0 && LastIndex < stored)
        remembered = RowID(LastIndex);
    // Every row gets its ID now, so that a comparison reading the rows leaves RowIDs as it is.
    for (int row = first; row < stored; ++row)
        RowID(row);
    const std::vector<quint32> before = RowIDs.ids();
    const quint64 version = RowIDs.version();

    // The comparisons see the rows at their old indexes.
    std::vector<int> order(std::size_t(stored - first));
    std::iota(order.begin(), order.end(), first);
    stableMergeSort(order, [&](int a, int b) { return compare(a, b) < 0; });
    // A comparison that changed the rows leaves them as it left them: its order no longer applies.
    if (RowIDs.version() != version)
        return;

    std::vector<quint32> ids = before;
    for (std::size_t i = 0; i < order.size(); ++i)
        ids[std::size_t(first) + i] = before[std::size_t(order[i])];
    RowIDs.list().assign(std::move(ids));
    SortChildRows();
    if (remembered)
        LastIndex = RowByID(*remembered);
    tellDataChanged();
}

void tbDataSource::SortChildRows()
{
    if (!iHierarchical() || mcount != -1)
        return;
    const int n = RowIDs.size();
    if (n < 2)
        return;
    // The depths first: reading them hands out the IDs that rows still lack.
    std::vector<int> depths(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        depths[std::size_t(row)] = RowDepth(row);
    const std::vector<quint32> ids = RowIDs.ids();

    // Depth by depth, the rows of that depth are taken out and put back, from the bottom up, at the top
    // (no parent) or directly after their parent. The rows of one depth have not moved before their
    // turn, so they come in their present order; the regrouping runs on a linked list of positions and
    // writes RowIDs once. A run of depths from 0 needs a row per depth, so deeper ones are never reached.
    std::vector<int> depthStart(std::size_t(n) + 2, 0);
    for (int d : depths)
        if (d >= 0 && d <= n)
            ++depthStart[std::size_t(d) + 1];
    std::partial_sum(depthStart.begin(), depthStart.end(), depthStart.begin());
    std::vector<int> byDepth(std::size_t(depthStart.back()));
    {
        std::vector<int> fill(depthStart.begin(), depthStart.end() - 1);
        for (int row = 0; row < n; ++row) {
            const int d = depths[std::size_t(row)];
            if (d >= 0 && d <= n)
                byDepth[std::size_t(fill[std::size_t(d)]++)] = row;
        }
    }

    // Positions 0 ... n - 1 in order; n is the head of the list.
    const int head = n;
    std::vector<int> next(std::size_t(n) + 1), prev(std::size_t(n) + 1);
    for (int p = 0; p <= n; ++p) {
        next[std::size_t(p)] = p == n ? 0 : p + 1;
        prev[std::size_t(p)] = p == 0 ? head : p - 1;
    }
    const auto unlink = [&](int p) {
        next[std::size_t(prev[std::size_t(p)])] = next[std::size_t(p)];
        prev[std::size_t(next[std::size_t(p)])] = prev[std::size_t(p)];
    };
    const auto linkAfter = [&](int p, int at) {
        next[std::size_t(p)] = next[std::size_t(at)];
        prev[std::size_t(p)] = at;
        prev[std::size_t(next[std::size_t(at)])] = p;
        next[std::size_t(at)] = p;
    };
    std::vector<char> listed(std::size_t(n), 1);
    const auto& parents = mMaps->hierarchy.dRowParents;
    std::vector<int> orphans;
    for (int d = 0; d <= n; ++d) {
        const auto first = byDepth.begin() + depthStart[std::size_t(d)];
        const auto last = byDepth.begin() + depthStart[std::size_t(d) + 1];
        if (first == last)
            break;
        for (auto it = first; it != last; ++it) {
            unlink(*it);
            listed[std::size_t(*it)] = 0;
        }
        orphans.clear();
        for (auto it = last; it != first;) {
            const int p = *--it;
            const auto link = parents.find(ids[std::size_t(p)]);
            int at = head;
            if (link != parents.end()) {
                at = RowIDs.indexOf(link->second);
                if (at < 0 || !listed[std::size_t(at)]) {
                    orphans.push_back(p);
                    continue;
                }
            }
            linkAfter(p, at);
            listed[std::size_t(p)] = 1;
        }
        // A row whose parent is not among the rows in place goes to the end, in its order.
        for (auto it = orphans.rbegin(); it != orphans.rend(); ++it) {
            linkAfter(*it, prev[std::size_t(head)]);
            listed[std::size_t(*it)] = 1;
        }
    }

    std::vector<quint32> order;
    order.reserve(std::size_t(n));
    for (int p = next[std::size_t(head)]; p != head; p = next[std::size_t(p)])
        order.push_back(ids[std::size_t(p)]);
    RowIDs.list().assign(std::move(order));
}
