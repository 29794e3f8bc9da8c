// The sparse maps of tbDataSource, shared by the files that define its operations; included only by
// src/datasource (and the data source's tests), never by the data source's users.
//
// Every map holds entries only for rows or cells that have a value of their own. Cell maps are keyed
// by the cell key (row ID in the low 32 bits, the column's ID in the high 32 bits), row maps by the
// row ID, so entries follow their rows and columns through every reordering. Maps that only ever hold
// one value (Boolean marks that are only ever True, or only ever False) are sets: membership is the mark.
//
// The maps are grouped by concern; ClearAllDicts replaces every group but the row identifiers.
#pragma once

#include "CellStateStore.h"
#include "CellValueStore.h"
#include "Color.h"
#include "DataSource.h"
#include "Exceptions.h"
#include "FormatDictionary.h"
#include "RowChildSet.h"
#include "RowIDBits.h"
#include "SortedKeys.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using Enums = TarvoTabulon::TabulonEnumerations;
template <typename Value> using CellMap = absl::flat_hash_map<quint64, Value>;
template <typename Value> using RowMap = absl::flat_hash_map<quint32, Value>;
using CellSet = absl::flat_hash_set<quint64>;
using RowSet = absl::flat_hash_set<quint32>;

// Identifiers as keys of the reverse look-up: texts compare ignoring case, numbers by value (an
// Integer 5 and a Double 5.0 are one key), other values by their type's equality; a text never
// equals a number.
struct IdentifierKeyHash {
    std::size_t operator()(const QVariant& key) const;
};
struct IdentifierKeyEqual {
    bool operator()(const QVariant& a, const QVariant& b) const;
};

// The rows' identifiers by row ID, spread over shards by ID: a table of 10^6 identified rows grows by
// rehashing a shard at a time, where one table copied them all in a single insertion (hundreds of
// milliseconds in one turn of a loader). The shards take unequal shares (shardIndex), so that they do not
// all grow at once.
class RowIdentifierMap {
public:
    using key_type = quint32;
    const QVariant* find(quint32 id) const
    {
        const auto& shard = shardOf(id);
        const auto it = shard.find(id);
        return it == shard.end() ? nullptr : &it->second;
    }
    bool contains(quint32 id) const { return shardOf(id).contains(id); }
    QVariant& operator[](quint32 id) { return shardOf(id)[id]; }
    void insert_or_assign(quint32 id, const QVariant& value) { shardOf(id).insert_or_assign(id, value); }
    void erase(quint32 id) { shardOf(id).erase(id); }
    bool empty() const
    {
        return std::all_of(mShards.begin(), mShards.end(), [](const auto& shard) { return shard.empty(); });
    }
    // Hands over every shard that holds identifiers, and holds none after; answers how many it handed over.
    std::size_t retireInto(std::deque<absl::flat_hash_map<quint32, QVariant>>& retired)
    {
        std::size_t count = 0;
        for (auto& shard : mShards) {
            if (!shard.empty()) {
                count += shard.size();
                retired.push_back(std::exchange(shard, {}));
            }
        }
        return count;
    }
    template <typename Visit> void forEach(Visit visit) const
    {
        for (const auto& shard : mShards) {
            for (const auto& [id, value] : shard)
                visit(id, value);
        }
    }

private:
    static constexpr std::size_t kShards = 64;
    static std::size_t shardIndex(quint32 id);
    std::array<absl::flat_hash_map<quint32, QVariant>, kShards> mShards;
    absl::flat_hash_map<quint32, QVariant>& shardOf(quint32 id) { return mShards[shardIndex(id)]; }
    const absl::flat_hash_map<quint32, QVariant>& shardOf(quint32 id) const
    {
        return mShards[shardIndex(id)];
    }
};

// The identifiers of rows deleted all at once (DeleteAllRows), let go of a share at a time (RowIdentity.cpp):
// freeing 10^6 of them, each its own block, took the turn that deleted them hundreds of milliseconds. The
// event loop's turns let go of kReleasedPerTurn each until none is left (a timer of the thread's own, where
// it has an event loop), and rows added let go of a few each, so that a host that fills the table without
// turning the event loop does not hold them all.
class RetiredIdentifiers {
public:
    static constexpr std::size_t kReleasedPerTurn = 16384;

    RetiredIdentifiers();
    ~RetiredIdentifiers();
    RetiredIdentifiers(const RetiredIdentifiers&) = delete;
    RetiredIdentifiers& operator=(const RetiredIdentifiers&) = delete;

    void take(RowIdentifierMap& identifiers);
    // Lets go of `most` of them at most, the oldest first.
    void release(std::size_t most);
    bool empty() const { return mShards.empty(); }
    // How many are held.
    std::size_t size() const { return mHeld; }

private:
    // A deque: the shard let go of stays where it is while others join.
    std::deque<absl::flat_hash_map<quint32, QVariant>> mShards;
    absl::flat_hash_map<quint32, QVariant>::iterator mNext;
    bool mStarted = false;
    std::size_t mHeld = 0;
    std::unique_ptr<QTimer> mTimer;
};

// Per-cell content (CellContent.cpp) and the cell format dictionaries (CellFormats.cpp).
struct CellContentMaps {
    CellStateStore dCellStates;
    CellSet dCellChecksEnabled; // the cell's check box cannot be clicked
    CellMap<QPointer<TarvoTabulon::CellContainer>>
        dCellContainers; // null entries stay: they hide the column's
    CellMap<QString> dCellCues; // never empty
    CellMap<QString> dCellFormatStrings; // never empty
    CellMap<QString> dCellHelpTags; // never empty
    CellMap<std::shared_ptr<TarvoTabulon::OptionList>> dCellOptionLists; // never null
    CellMap<std::shared_ptr<Picture>> dCellPictures; // never null
    CellMap<QVariant> dCellTags; // never nil
    CellMap<Enums::TextWrapModes> dCellTextWrapModes; // 0 or more
    CellMap<Enums::CellTypes> dCellTypes; // never Default
    CellMap<std::shared_ptr<FormatDictionary>> dCellFormats; // shared with whoever holds them
};

// Cell borders (Borders.cpp): a style and a colour per side, and a frame colour.
struct BorderMaps {
    CellMap<Color> dCellBorderColors; // never Unset, as all colours here
    CellMap<Color> dCellBorderColorsBottom;
    CellMap<Color> dCellBorderColorsLeft;
    CellMap<Color> dCellBorderColorsRight;
    CellMap<Color> dCellBorderColorsTop;
    CellMap<Enums::BorderStyles> dCellBordersBottom; // never Default, as all styles here
    CellMap<Enums::BorderStyles> dCellBordersLeft;
    CellMap<Enums::BorderStyles> dCellBordersRight;
    CellMap<Enums::BorderStyles> dCellBordersTop;
};

// Spans and cell heights (Spans.cpp), hidden rows and row heights (Heights.cpp).
struct HeightMaps {
    CellMap<int> dColumnSpans; // above 1
    CellMap<int> dRowSpans; // above 1
    CellMap<int> dCellHeights; // taller than the row when stored
    RowSet dRowsWithCellHeight; // some cell of the row has a height or a row span (may be stale)
    RowMap<int> dRowHeights; // the row's own height
    RowSet dRowsHidden;
};

// The hierarchy (Hierarchy.cpp). dFolderRows and dRowChildren are written only through isFolder,
// SetParent, RemoveFromParent and the row removal, which bump `generation`: a DeepChildCount remembered
// from an older generation is stale.
struct HierarchyMaps {
    RowSet dFolderRows;
    RowSet dGroupRows;
    RowSet dShowHideRows; // the group row's show/hide text is suppressed
    RowMap<RowChildSet> dRowChildren; // parent ID -> child IDs; may stay empty
    RowMap<int> dRowDepths; // no entry: depth 0; group rows -1
    RowMap<quint32> dRowParents; // child ID -> parent ID
    RowMap<bool> dRowsExpanded;

    quint64 generation = 0;
    // The last whole-folder DeepChildCount, kept while neither the hierarchy (generation) nor the row
    // order (RowIDList::version) changes. Linking a new leaf under that folder, and storing the leaf,
    // carry it forward, so that filling a folder child by child counts its descendants once.
    struct DeepCountMemo {
        quint32 id = 0; // 0: none
        int count = 0;
        quint64 generation = 0;
        quint64 rowsVersion = 0;
    } deepCountMemo;
};

// Row formats, pictures and tags (RowAttributes.cpp).
struct RowAttributeMaps {
    RowMap<std::shared_ptr<FormatDictionary>> dRowFormats; // shared with whoever holds them
    RowMap<std::shared_ptr<Picture>> dRowPictures;
    RowMap<QVariant> dRowTags;
};

// Selection (Selection.cpp, ClearSelections).
struct SelectionMaps {
    CellSet dSelectableCells; // the cell cannot be selected
    RowSet dSelectableRows; // the row cannot be selected
    CellSet dSelectedCells;
    RowIDBits dSelectedRows;
};

struct DataSourceMaps {
    CellContentMaps content;
    BorderMaps borders;
    HeightMaps heights;
    HierarchyMaps hierarchy;
    RowAttributeMaps rowAttributes;
    SelectionMaps selection;
    CellValueStore dCellVals;
    // The reverse look-up is a cache rebuilt on a miss; ClearAllDicts empties it.
    absl::flat_hash_map<QVariant, quint32, IdentifierKeyHash, IdentifierKeyEqual> dRowIdentifierReverseLookup;
    // Kept by ClearAllDicts and DeleteAllRows.
    RowIdentifierMap dRowIdentifiers;
    RetiredIdentifiers retiredIdentifiers;
    // What the last sort by a column left in order (Sorting.cpp): the rows from first to end, by the column
    // of that ID, in that direction, read as the column's settings then made them (its type, kind, date
    // format, format string and option list: its options and choice as they were, since a host may change
    // them in place). The rows appended after end since are merged into place (mergeAppendedRows); any
    // other change to the row order above end, or to a value there, lets it go.
    struct SortedRows {
        quint32 columnID = 0;
        bool descending = false;
        int first = 0;
        int end = 0;
        int type = 0;
        qint64 varType = 0;
        int dateFormat = 0;
        QString formatString;
        std::shared_ptr<const TarvoTabulon::OptionList> optionList;
        qint64 optionIndex = -1;
        QVariantList options;
        // The keys of the rows from first to end, in their order.
        RememberedSortKeys rowKeys;
        // How many keys the merges into these rows have made: one for each row merged.
        quint64 keysMade = 0;
    };
    std::optional<SortedRows> sortedRows;
    // The folders whose expansion is being applied, outermost first: a parent cycle must not expand
    // them again from inside (Hierarchy.cpp).
    std::vector<quint32> expansionPath;
};

// A columns' stamp (tbDataSource::ColumnStore::stamp) that no column store has had.
quint64 nextColumnStamp();

// The value holds an OptionList (as std::shared_ptr<OptionList>), which makes a cell or column a popup.
bool holdsOptionList(const QVariant& value);

// The option a popup cell's value chooses: an integer is the index itself, a text the first option
// equal to it (-1 when none is); any other value leaves the list's choice. A cell's own list takes it when
// the list is made from its column's and whenever the value is written (Values.cpp, CellContent.cpp).
qint64 chosenOption(const TarvoTabulon::OptionList& list, const QVariant& value);

// The entry of a cell or row map under key, or fallback when there is none. Key 0 (no cell, no row,
// as cellKeyInTable answers outside the table) is not looked up.
template <typename Map>
typename Map::mapped_type entryOr(const Map& map, quint64 key, typename Map::mapped_type fallback)
{
    if (key == 0)
        return fallback;
    const auto it = map.find(typename Map::key_type(key));
    return it == map.end() ? fallback : it->second;
}

// The format dictionary (a cell's or a row's) filed under key; with create, a new empty one is filed
// when there is none.
template <typename Map>
std::shared_ptr<FormatDictionary> formatDictionaryIn(Map& map, typename Map::key_type key, bool create)
{
    if (const auto it = map.find(key); it != map.end())
        return it->second;
    if (!create)
        return nullptr;
    auto format = std::make_shared<FormatDictionary>();
    map.emplace(key, format);
    return format;
}

// With store, files value under key, replacing any entry; without, removes the key's entry, which
// keeps the maps sparse. Key 0 is ignored.
template <typename Map, typename Value> void storeOrRemove(Map& map, quint64 key, bool store, Value&& value)
{
    if (key == 0)
        return;
    if (store)
        map.insert_or_assign(typename Map::key_type(key), std::forward<Value>(value));
    else
        map.erase(typename Map::key_type(key));
}

