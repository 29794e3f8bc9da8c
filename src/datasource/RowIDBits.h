// A set of row IDs kept as bits, for the selected rows.
//
// The IDs are split into pages of 4096 consecutive IDs; a page is 64 words of bits with the count of its
// set bits, made when its first ID is inserted and dropped with its last. Rows take their IDs one after
// another, so the rows of a range (a Shift-click over a million rows) fill whole words of a few hundred
// pages in order, where a hash set would scatter a million keys over a table larger than the processor's
// caches. The page of the last insertion is kept at hand for the next one.
//
// The interface is the part of a set that the data source uses; iteration visits the IDs page by page,
// in no particular order of pages.
#pragma once

#include <QtGlobal>
#include <absl/container/flat_hash_map.h>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

class RowIDBits {
public:
    using key_type = quint32;

    RowIDBits() = default;
    RowIDBits(const RowIDBits& other) { *this = other; }
    RowIDBits& operator=(const RowIDBits& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (const auto& [index, page] : other.mPages)
            mPages.emplace(index, std::make_unique<Page>(*page));
        mSize = other.mSize;
        return *this;
    }
    RowIDBits(RowIDBits&& other) noexcept { *this = std::move(other); }
    RowIDBits& operator=(RowIDBits&& other) noexcept
    {
        mPages = std::move(other.mPages);
        mSize = std::exchange(other.mSize, 0);
        other.mPages.clear();
        mLastIndex = kNoPage;
        mLastPage = nullptr;
        other.mLastIndex = kNoPage;
        other.mLastPage = nullptr;
        return *this;
    }

    bool empty() const { return mSize == 0; }
    std::size_t size() const { return mSize; }
    bool contains(quint32 id) const
    {
        const auto found = mPages.find(id >> kPageBits);
        return found != mPages.end() && found->second->test(id & kBitMask);
    }
    // The second member tells whether the ID was not in the set before.
    std::pair<quint32, bool> insert(quint32 id)
    {
        Page& page = pageFor(id >> kPageBits);
        const bool added = page.set(id & kBitMask);
        mSize += added ? 1 : 0;
        return { id, added };
    }
    std::size_t erase(quint32 id)
    {
        const quint32 index = id >> kPageBits;
        const auto found = mPages.find(index);
        if (found == mPages.end() || !found->second->reset(id & kBitMask))
            return 0;
        --mSize;
        if (found->second->count == 0) {
            if (index == mLastIndex) {
                mLastIndex = kNoPage;
                mLastPage = nullptr;
            }
            mPages.erase(found);
        }
        return 1;
    }
    void clear()
    {
        mPages.clear();
        mSize = 0;
        mLastIndex = kNoPage;
        mLastPage = nullptr;
    }

    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    static constexpr int kPageBits = 12;
    static constexpr quint32 kBitMask = (1u << kPageBits) - 1;
    static constexpr quint32 kNoPage = 0xFFFFFFFFu;

    struct Page {
        std::array<quint64, (1u << kPageBits) / 64> words {};
        int count = 0;
        bool test(quint32 bit) const { return words[bit >> 6] >> (bit & 63) & 1; }
        bool set(quint32 bit)
        {
            quint64& word = words[bit >> 6];
            const quint64 mask = quint64(1) << (bit & 63);
            if (word & mask)
                return false;
            word |= mask;
            ++count;
            return true;
        }
        bool reset(quint32 bit)
        {
            quint64& word = words[bit >> 6];
            const quint64 mask = quint64(1) << (bit & 63);
            if (!(word & mask))
                return false;
            word &= ~mask;
            --count;
            return true;
        }
    };
    using Pages = absl::flat_hash_map<quint32, std::unique_ptr<Page>>;

    Page& pageFor(quint32 index)
    {
        if (index != mLastIndex || !mLastPage) {
            std::unique_ptr<Page>& page = mPages[index];
            if (!page)
                page = std::make_unique<Page>();
            mLastIndex = index;
            mLastPage = page.get();
        }
        return *mLastPage;
    }

    Pages mPages;
    std::size_t mSize = 0;
    quint32 mLastIndex = kNoPage;
    Page* mLastPage = nullptr;
};

// Visits the set bits of each page in turn.
class RowIDBits::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = quint32;
    using difference_type = std::ptrdiff_t;
    using pointer = const quint32*;
    using reference = quint32;

    const_iterator() = default;
    const_iterator(Pages::const_iterator page, Pages::const_iterator end)
        : mPage(page)
        , mEnd(end)
    {
        seek(0);
    }
    quint32 operator*() const { return mPage->first << kPageBits | mBit; }
    const_iterator& operator++()
    {
        seek(mBit + 1);
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const const_iterator& other) const
    {
        return mPage == other.mPage && (mPage == mEnd || mBit == other.mBit);
    }

private:
    // The first set bit from bit on, on this page or the next ones.
    void seek(quint32 bit)
    {
        for (; mPage != mEnd; ++mPage, bit = 0) {
            const auto& words = mPage->second->words;
            for (quint32 w = bit >> 6; w < words.size(); ++w) {
                const quint64 left = w == bit >> 6 ? words[w] & (~quint64(0) << (bit & 63)) : words[w];
                if (left) {
                    mBit = w << 6 | quint32(std::countr_zero(left));
                    return;
                }
            }
        }
        mBit = 0;
    }

    Pages::const_iterator mPage;
    Pages::const_iterator mEnd;
    quint32 mBit = 0;
};

inline RowIDBits::const_iterator RowIDBits::begin() const
{
    return const_iterator(mPages.begin(), mPages.end());
}

inline RowIDBits::const_iterator RowIDBits::end() const
{
    return const_iterator(mPages.end(), mPages.end());
}
