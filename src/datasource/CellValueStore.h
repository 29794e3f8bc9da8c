// The cell values (the data source's dCellVals): the value of every cell that has one, by cell key.
//
// Values are grouped by column into pages of 64 consecutive row IDs. A page keeps the values of its
// rows in one compact array in row order, with a bit mask saying which rows have a value; the array
// grows and shrinks by powers of two. Rows receive their IDs in sequence, so a filled table packs its
// pages densely. Nil is a value like any other here: a cell can store nil, which differs from having no
// value.
//
// Each value takes 16 bytes in its page. Texts keep their characters in a block of their own, one byte a
// character where every character fits in Latin-1 (eight or fewer such characters need no block), so a
// table of texts holds about half of what a QVariant holding a QString holds. Numbers, Booleans, dates,
// colours and currency amounts are kept in place; other values in a QVariant of their own. A value reads
// back as the QVariant it was stored as (its type, and for a text whether it is null).
#pragma once

#include <QVariant>
#include <absl/container/flat_hash_map.h>
#include <memory>
#include <optional>

class CellValueStore {
public:
    CellValueStore() = default;
    // Not moved: the page found last would stay with the store it was found in.
    CellValueStore(CellValueStore&&) = delete;
    CellValueStore& operator=(CellValueStore&&) = delete;

    // The value stored under the key, if there is one.
    std::optional<QVariant> find(quint64 key) const;
    // The value stored under the key, or fallback when there is none.
    QVariant value(quint64 key, const QVariant& fallback) const;
    bool contains(quint64 key) const { return slotOf(key) != nullptr; }
    // Stores value under the key, replacing any earlier one.
    void set(quint64 key, const QVariant& value);
    // Removes the key's value; answers whether there was one.
    bool erase(quint64 key);
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear();

private:
    static constexpr int kPageRows = 64;

    // One stored value, owning what it points to.
    class Slot {
    public:
        Slot() = default;
        explicit Slot(const QVariant& value);
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { release(); }
        QVariant toVariant() const;

    private:
        enum class Kind : quint8 { Nil, InPlace, ShortLatin1, Latin1, Utf16, NullText, Boxed };
        void release() noexcept;

        union {
            quint64 mBits = 0; // InPlace: the value's bytes; ShortLatin1: its characters
            char* mLatin1;
            char16_t* mUtf16;
            QVariant* mBoxed;
        };
        // InPlace: the value's type; texts: their length.
        quint32 mInfo = 0;
        Kind mKind = Kind::Nil;
    };

    struct Page {
        // bit r: the row with ID (first row ID of the page + r) has a value.
        quint64 present = 0;
        // Length of values: 0 or a power of two up to kPageRows.
        int capacity = 0;
        // The present rows' values in row order.
        std::unique_ptr<Slot[]> values;
    };

    static quint64 pageKey(quint64 cellKey)
    {
        return (cellKey & ~quint64(0xFFFFFFFFu)) | ((cellKey & 0xFFFFFFFFu) / kPageRows);
    }
    static quint64 rowBit(quint64 cellKey) { return quint64(1) << (cellKey % kPageRows); }
    static void reallocate(Page& page, int capacity, int count);
    const Slot* slotOf(quint64 key) const;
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
