// The cell values (the data source's dCellVals): the value of every cell that has one, by cell key.
//
// Values are grouped by column into pages of 64 consecutive row IDs. A page keeps the values of its
// rows in one compact array in row order, with a bit mask saying which rows have a value; the array
// grows and shrinks by powers of two. Rows receive their IDs in sequence, so a filled table packs its
// pages densely and costs little more than its QVariants; a lone value costs a one-slot array. Nil is
// a value like any other here: a cell can store nil, which differs from having no value.
#pragma once

#include <QVariant>
#include <absl/container/flat_hash_map.h>
#include <memory>

class CellValueStore {
public:
    CellValueStore() = default;
    // Not moved: the page found last would stay with the store it was found in.
    CellValueStore(CellValueStore&&) = delete;
    CellValueStore& operator=(CellValueStore&&) = delete;

    // The value stored under the key, or null when there is none; valid until the store changes.
    const QVariant* find(quint64 key) const;
    bool contains(quint64 key) const { return find(key) != nullptr; }
    // Stores value under the key, replacing any earlier one.
    void set(quint64 key, QVariant value);
    // Removes the key's value; answers whether there was one.
    bool erase(quint64 key);
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear();

private:
    static constexpr int kPageRows = 64;

    struct Page {
        // bit r: the row with ID (first row ID of the page + r) has a value.
        quint64 present = 0;
        // Length of values: 0 or a power of two up to kPageRows.
        int capacity = 0;
        // The present rows' values in row order.
        std::unique_ptr<QVariant[]> values;
    };

    static quint64 pageKey(quint64 cellKey)
    {
        return (cellKey & ~quint64(0xFFFFFFFFu)) | ((cellKey & 0xFFFFFFFFu) / kPageRows);
    }
    static quint64 rowBit(quint64 cellKey) { return quint64(1) << (cellKey % kPageRows); }
    static void reallocate(Page& page, int capacity, int count);
    void forgetFound() const
    {
        mFound = nullptr;
        mFoundKey = ~quint64(0);
    }

    absl::flat_hash_map<quint64, Page> mPages;
    std::size_t mSize = 0;
    // The page found last: reading along a column's rows stays in one page for 64 rows. Dropped whenever
    // a page is added or removed, which may move the others.
    mutable quint64 mFoundKey = ~quint64(0);
    mutable const Page* mFound = nullptr;
};
