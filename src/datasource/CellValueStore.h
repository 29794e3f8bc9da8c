// The cell values (the data source's dCellVals): the value of every cell that has one, by cell key.
//
// Values are grouped by column into pages of 32 consecutive row IDs. A page keeps the values of its
// rows in one compact array in row order, with a bit mask saying which rows have a value; the array
// grows and shrinks by powers of two. Rows receive their IDs in sequence, so a filled table packs its
// pages densely. Nil is a value like any other here: a cell can store nil, which differs from having no
// value.
//
// A value takes 16 bytes in its page's array. A text of more than eight characters that lives in a
// QString's own block is first kept by reference, its characters shared with the QString it came in,
// as a QString copy shares them; once the page holds all its rows, the texts that only the store still
// refers to move into the page's block of characters, and those the host keeps too stay shared, so that a
// table filled from texts the host holds costs no copy of their characters. A page that keeps shared
// texts is listed: each page that fills looks at the next listed page, oldest first, and moves its texts
// if the host has let go of them since (a loader drops its texts a batch at a time; a page the host still
// holds is listed again at the end). So a table filled from texts the host then lets go ends as one
// filled from texts made row by row, but for the texts of the pages filled last. In the block the
// characters of the page's texts lie one after another, one byte a character where every character of
// the text fits in Latin-1 (eight or fewer such characters lie in the value itself); a text replaced or
// removed leaves its characters there until the block is rebuilt, which happens when it runs out of
// room and keeps at most twice what the texts hold. So a table of texts made one row at a time holds
// about a third of what a QVariant holding a QString holds, and a filled page is two blocks. Numbers,
// Booleans, dates, colours and currency amounts are kept in the value itself; any other value in a
// QVariant of its own. A value reads back as the QVariant it was stored as: its type, and for a text
// whether it is null.
//
// A column filled in order from the top (its page before the new one holds its last row) gets a page's
// whole array of values at once.
#pragma once

#include <QVariant>
#include <absl/container/flat_hash_map.h>
#include <array>
#include <deque>
#include <optional>

class CellValueStore {
public:
    CellValueStore() = default;
    ~CellValueStore();
    // Not moved: the page found last would stay with the store it was found in.
    CellValueStore(CellValueStore&&) = delete;
    CellValueStore& operator=(CellValueStore&&) = delete;

    // The value stored under the key, if there is one.
    std::optional<QVariant> find(quint64 key) const;
    // The value stored under the key, or fallback when there is none.
    QVariant value(quint64 key, const QVariant& fallback) const;
    bool contains(quint64 key) const { return slotOf(key).second != nullptr; }
    // Stores value under the key, replacing any earlier one.
    void set(quint64 key, const QVariant& value);
    // The same for a text, without a QVariant around it.
    void setText(quint64 key, const QString& text);
    // Removes the key's value; answers whether there was one.
    bool erase(quint64 key);
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear();
    // Texts kept by reference, their characters shared with a QString.
    std::size_t sharedTexts() const { return mShared; }

private:
    // 32: a full page's arrays stay below the kilobyte from which malloc, asked for a block between the
    // many small ones a host makes its texts with, first sorts every small block freed since.
    static constexpr int kPageRows = 32;

    enum class Kind : quint8 { Nil, InPlace, ShortLatin1, Latin1, Utf16, NullText, Boxed, Shared };

    // One stored value: plain bytes, moved by copying; its page releases what it owns.
    struct Slot {
        // InPlace: the value's bytes; ShortLatin1: its characters; Latin1 and Utf16: where its characters
        // start in the page's text block; Boxed: the QVariant it owns; Shared: the QString data block
        // it holds a reference to.
        quint64 bits = 0;
        // InPlace: the value's type; texts: their length in characters.
        quint32 info = 0;
        Kind kind = Kind::Nil;
    };

    // Plain bytes, moved by copying; the store frees what a page holds.
    struct Page {
        // bit r: the row with ID (first row ID of the page + r) has a value.
        quint64 present = 0;
        // Values held, and the array's length: 0 or a power of two from 4 up to kPageRows.
        int count = 0;
        int capacity = 0;
        // The present rows' values in row order.
        Slot* values = nullptr;
        // The characters of the texts kept in the block, and of those it still holds that were replaced
        // or removed.
        char* text = nullptr;
        quint32 textUsed = 0;
        quint32 textCapacity = 0;
        quint32 textGarbage = 0;
        // Its values that are texts kept by reference; whether its key is in mSharedPages.
        quint16 shared = 0;
        bool listed = false;
    };

    static quint64 pageKey(quint64 cellKey)
    {
        return (cellKey & ~quint64(0xFFFFFFFFu)) | ((cellKey & 0xFFFFFFFFu) / kPageRows);
    }
    static quint64 rowBit(quint64 cellKey) { return quint64(1) << (cellKey % kPageRows); }

    // inOrder: the value's row follows the page's present rows, which start at its first row.
    Slot makeSlot(Page& page, const QVariant& value, bool inOrder);
    // A text's slot; boxed, when given, is the QVariant that holds it (else one is made for a text too
    // long for a page).
    Slot makeTextSlot(Page& page, const QString& text, bool inOrder, const QVariant* boxed);
    // Stores the slot that make(page, inOrder) answers under the key.
    template <typename Make> void place(quint64 key, Make make);
    // The page of the key, made when there is none.
    Page& pageFor(quint64 pageAt);
    // A new page of a column filled in order: room for every row.
    void sizeAfterPageBefore(Page& page, quint64 pageAt);
    // Moves the page's shared texts that only the store refers to into its text block.
    void takeOverTexts(Page& page);
    // Looks at the next listed page: takes over its let-go texts, or lists it again at the end while the
    // host still holds them.
    void takeOverListed();
    static QVariant toVariant(const Page& page, const Slot& slot);
    void release(Page& page, Slot& slot);
    static quint32 textBytes(const Slot& slot)
    {
        if (slot.kind == Kind::Latin1)
            return slot.info;
        return slot.kind == Kind::Utf16 ? slot.info * quint32(sizeof(char16_t)) : 0;
    }
    // The bytes the page's texts take in a block made anew.
    static quint64 liveTextBytes(const Page& page);
    // Room for bytes more characters at the end of the page's text block, aligned to `align`; answers
    // where they go. inOrder as for makeSlot.
    quint32 reserveText(Page& page, quint32 bytes, quint32 align, bool inOrder);
    // The page's text block made anew, `capacity` bytes (liveTextBytes at least), without what no value
    // holds.
    void rebuildText(Page& page, quint64 capacity);
    void resizeSlots(Page& page, int capacity);
    // Frees the page's arrays and the values it keeps in QVariants of their own.
    void freePage(Page& page);
    void freePages();

    std::pair<const Page*, const Slot*> slotOf(quint64 key) const;
    void forgetFound() const { mFound.fill(Found()); }

    // The pages, spread over shards by page number: a table grows by rehashing one shard at a time, each
    // a 64th of the store, where one table of every page copied them all in a single insertion (at 10^6
    // rows, one AddRow of milliseconds). A column's pages fall into the shards in turn.
    static constexpr int kShards = 64;
    using Pages = absl::flat_hash_map<quint64, Page>;
    std::array<Pages, kShards> mPages;
    Pages& pagesOf(quint64 pageAt) { return mPages[pageAt % kShards]; }
    const Pages& pagesOf(quint64 pageAt) const { return mPages[pageAt % kShards]; }
    std::size_t mSize = 0;
    // Values kept in a QVariant of their own, and texts kept by reference.
    std::size_t mBoxed = 0;
    std::size_t mShared = 0;
    // The keys of the pages that kept shared texts when last looked at, the longest listed first.
    std::deque<quint64> mSharedPages;
    // The page found last in each of a few columns (by the column ID's low bits): reading along a
    // column's rows stays in one page for 32 rows, and a row is filled column by column. Dropped whenever
    // a page is added or removed, which may move the others.
    struct Found {
        quint64 key = ~quint64(0);
        Page* page = nullptr;
    };
    static constexpr int kFoundColumns = 8;
    static Found& foundOf(std::array<Found, kFoundColumns>& found, quint64 pageAt)
    {
        return found[(pageAt >> 32) % kFoundColumns];
    }
    mutable std::array<Found, kFoundColumns> mFound;
};
