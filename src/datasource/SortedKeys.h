// The keys of the rows that a sort by a column left in order (Sorting.cpp, the remembered sort), kept for
// the merges of the rows appended after it: an appended row's key is made once and its place found by
// comparing it with these, so that a share of appended rows costs its own rows, never another row's key
// made again. Included only by src/datasource.
//
// The keys stand in the rows' order in blocks of at most kMostInBlock keys, with each block's start (the
// position of its first key among all) and first key beside the blocks, so that a key's place is a binary
// search of the first keys and then of one block. A share goes in key by key, each moving the keys after
// it in its own block alone; then the blocks that took keys have their sizes and first keys made again,
// those grown too long are cut in blocks of kFilled keys, and the starts are summed again from the first
// block that took keys: a pass over the blocks' sizes (about 20,000 at 10^6 rows), not over the keys. A
// number key is kept as it is; a text key (the cell's text in upper case) as its UTF-16 units, one byte each
// while every unit of its block is Latin-1.
#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// A text key kept in a block: its units, each in a byte (Latin-1) or in two (UTF-16). It points into its
// block, so it holds while the keys do not change.
struct TextKey {
    const void* data = nullptr;
    qsizetype size = 0;
    bool wide = false;
};

// How a text key compares with one kept, unit by unit as QString's comparison orders them.
inline int compareTextKeys(QStringView a, TextKey b)
{
    return b.wide ? a.compare(QStringView(static_cast<const char16_t*>(b.data), b.size))
                  : a.compare(QLatin1StringView(static_cast<const char*>(b.data), b.size));
}

// Room for extra more items, a quarter more than asked: a block grows a few keys at a time.
template <typename T> void makeRoom(std::vector<T>& items, std::size_t extra)
{
    if (items.size() + extra > items.capacity())
        items.reserve(items.size() + extra + items.size() / 4);
}

// A text that a block keeps: every text a cell shows (its units' count is far below what a block's ends
// count).
inline bool keptAsKey(QStringView text)
{
    return text.size() < (qsizetype(1) << 30);
}

template <typename Number> class NumberKeyBlock {
public:
    int size() const { return int(mKeys.size()); }
    Number at(int index) const { return mKeys[std::size_t(index)]; }
    qsizetype units() const { return 0; }
    void reserve(int keys, qsizetype) { mKeys.reserve(std::size_t(keys)); }
    void insert(int index, Number key)
    {
        makeRoom(mKeys, 1);
        mKeys.insert(mKeys.begin() + index, key);
    }
    void append(Number key) { mKeys.push_back(key); }
    // The keys from index on, taken out into a block of their own.
    NumberKeyBlock splitOff(int index)
    {
        NumberKeyBlock rest;
        rest.mKeys.assign(mKeys.begin() + index, mKeys.end());
        mKeys.resize(std::size_t(index));
        return rest;
    }
    // Lets go of the room of keys split off.
    void shrink() { mKeys.shrink_to_fit(); }

private:
    std::vector<Number> mKeys;
};

class TextKeyBlock {
public:
    int size() const { return int(mEnds.size()); }
    TextKey at(int index) const
    {
        const quint32 start = startOf(index);
        const qsizetype size = qsizetype(mEnds[std::size_t(index)] - start);
        return mWide ? TextKey { mUnits.data() + start, size, true }
                     : TextKey { mBytes.data() + start, size, false };
    }
    qsizetype units() const { return qsizetype(mWide ? mUnits.size() : mBytes.size()); }
    void reserve(int keys, qsizetype units)
    {
        mEnds.reserve(std::size_t(keys));
        mBytes.reserve(std::size_t(units));
    }
    void insert(int index, QStringView key)
    {
        const quint32 start = startOf(index);
        const std::size_t size = std::size_t(key.size());
        const char16_t* units = key.utf16();
        makeRoom(mEnds, 1);
        if (!mWide) {
            // Each unit in a byte, unless one of them is no Latin-1.
            makeRoom(mBytes, size);
            const std::size_t before = mBytes.size();
            mBytes.resize(before + size);
            // An empty block of empty keys has no bytes at all: nothing is moved where nothing follows.
            char* bytes = mBytes.data();
            if (before > start)
                std::memmove(bytes + start + size, bytes + start, before - start);
            if (narrowed(units, bytes + start, size) >= 0x100) {
                if (before > start)
                    std::memmove(bytes + start, bytes + start + size, before - start);
                mBytes.resize(before);
                widen();
            }
        }
        if (mWide) {
            makeRoom(mUnits, size);
            mUnits.insert(mUnits.begin() + start, units, units + size);
        }
        if (index == int(mEnds.size())) {
            mEnds.push_back(start + quint32(size));
            return;
        }
        mEnds.insert(mEnds.begin() + index, start);
        for (auto end = mEnds.begin() + index; end != mEnds.end(); ++end)
            *end += quint32(size);
    }
    // Puts key after the keys kept (no key moves).
    void append(QStringView key)
    {
        const std::size_t size = std::size_t(key.size());
        const char16_t* units = key.utf16();
        if (!mWide) {
            const std::size_t before = mBytes.size();
            makeRoom(mBytes, size);
            mBytes.resize(before + size);
            if (narrowed(units, mBytes.data() + before, size) >= 0x100) {
                mBytes.resize(before);
                widen();
            }
        }
        if (mWide) {
            makeRoom(mUnits, size);
            mUnits.insert(mUnits.end(), units, units + size);
        }
        mEnds.push_back(quint32(this->units()));
    }
    TextKeyBlock splitOff(int index)
    {
        TextKeyBlock rest;
        const quint32 start = startOf(index);
        rest.mWide = mWide;
        if (mWide) {
            rest.mUnits.assign(mUnits.begin() + start, mUnits.end());
            mUnits.resize(start);
        } else {
            rest.mBytes.assign(mBytes.begin() + start, mBytes.end());
            mBytes.resize(start);
        }
        rest.mEnds.reserve(mEnds.size() - std::size_t(index));
        for (auto end = mEnds.begin() + index; end != mEnds.end(); ++end)
            rest.mEnds.push_back(*end - start);
        mEnds.resize(std::size_t(index));
        return rest;
    }
    void shrink()
    {
        mBytes.shrink_to_fit();
        mUnits.shrink_to_fit();
        mEnds.shrink_to_fit();
    }

private:
    quint32 startOf(int index) const { return index == 0 ? 0 : mEnds[std::size_t(index) - 1]; }
    // Writes each unit's low byte; answers all the units' bits together (0x100 or more: not all Latin-1).
    static char16_t narrowed(const char16_t* __restrict units, char* __restrict bytes, std::size_t size)
    {
        char16_t all = 0;
        for (std::size_t i = 0; i < size; ++i) {
            all |= units[i];
            bytes[i] = char(units[i]);
        }
        return all;
    }
    void widen()
    {
        mUnits.resize(mBytes.size());
        std::transform(
            mBytes.begin(), mBytes.end(), mUnits.begin(), [](char c) { return char16_t(uchar(c)); });
        mBytes = {};
        mWide = true;
    }

    bool mWide = false;
    std::vector<char> mBytes; // while every unit is Latin-1
    std::vector<char16_t> mUnits;
    std::vector<quint32> mEnds; // the end of each key in the units
};

template <typename Block> class SortedKeys {
public:
    // What at() answers: the key as kept.
    using Kept = decltype(std::declval<const Block&>().at(0));
    static constexpr int kMostInBlock = 64;
    static constexpr int kFilled = 48;
    static constexpr qsizetype kMostUnits = qsizetype(1) << 30;
    static constexpr std::size_t kReadAhead = 8;

    int size() const { return mSize; }

    // The keys of the items, in order: key(item) for each. False, and no key kept, when one of them is a
    // text that is not kept (keptAsKey).
    template <typename Items, typename Key> bool assign(const Items& items, Key key)
    {
        mBlocks.clear();
        const std::size_t count = std::size(items);
        qsizetype units = 0;
        if constexpr (!std::is_arithmetic_v<Kept>) {
            for (const auto& item : items) {
                if (!keptAsKey(key(item))) {
                    index();
                    return false;
                }
                units += key(item).size();
            }
        }
        mBlocks.reserve(count / kFilled + 1);
        const auto first = std::begin(items);
        for (std::size_t k = 0; k < count; ++k) {
            if (mBlocks.empty() || mBlocks.back().size() == kFilled || mBlocks.back().units() >= kMostUnits) {
                const std::size_t keys = std::min<std::size_t>(count - k, kFilled);
                mBlocks.emplace_back().reserve(
                    int(keys), count > 0 ? qsizetype(double(units) * double(keys) / double(count)) : 0);
            }
            // Texts in their sorted order lie anywhere in memory: those a few keys on are asked for early.
            if constexpr (!std::is_arithmetic_v<Kept>) {
                if (k + kReadAhead < count)
                    __builtin_prefetch(key(first[std::ptrdiff_t(k + kReadAhead)]).data());
            }
            mBlocks.back().append(key(first[std::ptrdiff_t(k)]));
        }
        index();
        return true;
    }

    // How many of the keys go before key, where before(key, kept) tells whether key goes before a kept one:
    // its place after the keys it ties with. The search begins at the block fromBlock and answers the block
    // the place is in, so that keys in order are looked for each from where the one before was found.
    template <typename Key, typename Before> int placeOf(const Key& key, Before before, int& fromBlock) const
    {
        // The last block whose first key does not go after key, looked for in steps that double from
        // fromBlock on, then by bisection.
        const int blocks = int(mFirsts.size());
        const auto after = [&](int block) { return before(key, mFirsts[std::size_t(block)]); };
        int from = fromBlock, step = 1;
        while (from + step < blocks && !after(from + step)) {
            from += step;
            step *= 2;
        }
        const auto firsts = mFirsts.begin();
        const int block = int(std::partition_point(firsts + from, firsts + std::min(from + step, blocks),
                                  [&](const Kept& first) { return !before(key, first); })
                              - firsts)
            - 1;
        if (block < 0)
            return 0;
        fromBlock = block;
        const Block& keys = mBlocks[std::size_t(block)];
        int low = 1, high = keys.size();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (before(key, keys.at(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return mStarts[std::size_t(block)] + low;
    }

    // Puts keys[k] at places[k] + k: places (placeOf, before any of them goes in) rise with k, so that each
    // goes after the kept keys before its place and after the keys before it here.
    template <typename Key> void insert(std::span<const Key> keys, std::span<const int> places)
    {
        Q_ASSERT(keys.size() == places.size());
        if (keys.empty())
            return;
        if (mBlocks.empty()) {
            mBlocks.emplace_back();
            mSizes.push_back(0);
            mStarts.push_back(0);
            mFirsts.emplace_back();
        }
        // Each into the block its place is in (a place at a block's end: the next block's start), moved on
        // by the keys put into that block before it.
        std::vector<std::size_t> took;
        std::size_t b = 0;
        int put = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            while (b + 1 < mBlocks.size() && mStarts[b + 1] <= places[k])
                ++b;
            if (took.empty() || took.back() != b) {
                took.push_back(b);
                put = 0;
            }
            mBlocks[b].insert(places[k] - mStarts[b] + put, keys[k]);
            ++put;
        }
        // The blocks that took keys: their sizes and first keys (their keys may have moved), and the blocks
        // grown too long cut in blocks of kFilled.
        bool cut = false;
        for (const std::size_t at : took) {
            const Block& block = mBlocks[at];
            mSizes[at] = block.size();
            mFirsts[at] = block.at(0);
            cut = cut || tooLong(block);
        }
        if (cut)
            cutLongBlocks(took);
        // The starts from the first block that took keys on.
        for (std::size_t at = took.front() + 1; at < mBlocks.size(); ++at)
            mStarts[at] = mStarts[at - 1] + mSizes[at - 1];
        mSize = mStarts.back() + mSizes.back();
    }

private:
    static bool tooLong(const Block& block)
    {
        return block.size() > kMostInBlock || (block.size() > 1 && block.units() >= kMostUnits);
    }

    // Cuts the blocks grown too long, among those that took keys, in blocks of kFilled: the pieces go in
    // after their blocks, the blocks after them moved up once, from the last.
    void cutLongBlocks(const std::vector<std::size_t>& took)
    {
        // Of each block cut, its pieces in their order.
        std::vector<std::pair<std::size_t, std::vector<Block>>> cuts;
        std::size_t extra = 0;
        for (const std::size_t at : took) {
            Block& block = mBlocks[at];
            if (!tooLong(block))
                continue;
            std::vector<Block> pieces;
            while (tooLong(block)) {
                const int from = block.size() > kMostInBlock ? block.size() - kFilled : block.size() / 2;
                pieces.push_back(block.splitOff(from));
            }
            std::reverse(pieces.begin(), pieces.end());
            block.shrink();
            mSizes[at] = block.size();
            mFirsts[at] = block.at(0);
            extra += pieces.size();
            cuts.emplace_back(at, std::move(pieces));
        }
        const std::size_t count = mBlocks.size();
        mBlocks.resize(count + extra);
        mSizes.resize(count + extra);
        mFirsts.resize(count + extra);
        mStarts.resize(count + extra);
        std::size_t end = count, shift = extra;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            const std::size_t at = cut->first;
            const auto moveUp = [&](auto& items) {
                std::move_backward(items.begin() + std::ptrdiff_t(at + 1),
                    items.begin() + std::ptrdiff_t(end), items.begin() + std::ptrdiff_t(end + shift));
            };
            moveUp(mBlocks);
            moveUp(mSizes);
            moveUp(mFirsts);
            shift -= cut->second.size();
            std::size_t to = at + 1 + shift;
            for (Block& piece : cut->second) {
                mSizes[to] = piece.size();
                mFirsts[to] = piece.at(0);
                mBlocks[to++] = std::move(piece);
            }
            end = at + 1;
        }
    }

    // The sizes, starts and first keys of every block.
    void index()
    {
        const std::size_t count = mBlocks.size();
        mSizes.resize(count);
        mStarts.resize(count);
        mFirsts.resize(count);
        int start = 0;
        for (std::size_t b = 0; b < count; ++b) {
            mSizes[b] = mBlocks[b].size();
            mStarts[b] = start;
            mFirsts[b] = mBlocks[b].at(0);
            start += mSizes[b];
        }
        mSize = start;
    }

    std::vector<Block> mBlocks; // none empty; a block's keys stay where they are as it moves
    std::vector<int> mSizes;
    std::vector<int> mStarts;
    std::vector<Kept> mFirsts;
    int mSize = 0;
};

// The keys kept of keys of that type (qint64, double, a text).
template <typename Key>
using SortedKeysOf
    = SortedKeys<std::conditional_t<std::is_arithmetic_v<Key>, NumberKeyBlock<Key>, TextKeyBlock>>;

// The keys a remembered sort keeps, of the kind its column sorts by (none while no sort is remembered).
using RememberedSortKeys = std::variant<std::monostate,
    SortedKeys<NumberKeyBlock<qint64>>,
    SortedKeys<NumberKeyBlock<double>>,
    SortedKeys<TextKeyBlock>>;
