#include "CellValueStore.h"

#include <bit>
#include <utility>

namespace {
// The position in a page's array of the row with bit `bit`: the number of present rows before it.
int rankOf(quint64 present, quint64 bit)
{
    return std::popcount(present & (bit - 1));
}
} // namespace

const QVariant* CellValueStore::find(quint64 key) const
{
    const quint64 pageAt = pageKey(key);
    if (pageAt != mFoundKey) {
        const auto it = mPages.find(pageAt);
        if (it == mPages.end())
            return nullptr;
        mFoundKey = pageAt;
        mFound = &it->second;
    }
    const Page& page = *mFound;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return nullptr;
    return &page.values[std::size_t(rankOf(page.present, bit))];
}

void CellValueStore::set(quint64 key, QVariant value)
{
    const auto [it, added] = mPages.try_emplace(pageKey(key));
    if (added)
        forgetFound();
    Page& page = it->second;
    const quint64 bit = rowBit(key);
    const int rank = rankOf(page.present, bit);
    if (page.present & bit) {
        page.values[std::size_t(rank)] = std::move(value);
        return;
    }
    const int count = std::popcount(page.present);
    if (count == page.capacity)
        reallocate(page, page.capacity == 0 ? 1 : 2 * page.capacity, count);
    for (int i = count; i > rank; --i)
        page.values[std::size_t(i)] = std::move(page.values[std::size_t(i - 1)]);
    page.values[std::size_t(rank)] = std::move(value);
    page.present |= bit;
    ++mSize;
}

bool CellValueStore::erase(quint64 key)
{
    const auto it = mPages.find(pageKey(key));
    if (it == mPages.end())
        return false;
    Page& page = it->second;
    const quint64 bit = rowBit(key);
    if (!(page.present & bit))
        return false;
    const int rank = rankOf(page.present, bit);
    const int count = std::popcount(page.present) - 1;
    for (int i = rank; i < count; ++i)
        page.values[std::size_t(i)] = std::move(page.values[std::size_t(i + 1)]);
    page.values[std::size_t(count)] = QVariant();
    page.present &= ~bit;
    --mSize;
    if (count == 0) {
        mPages.erase(it);
        forgetFound();
    } else if (page.capacity >= 4 && count <= page.capacity / 4)
        reallocate(page, page.capacity / 2, count);
    return true;
}

void CellValueStore::clear()
{
    mPages = {};
    mSize = 0;
    forgetFound();
}

void CellValueStore::reallocate(Page& page, int capacity, int count)
{
    auto values = std::make_unique<QVariant[]>(std::size_t(capacity));
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = std::move(page.values[std::size_t(i)]);
    page.values = std::move(values);
    page.capacity = capacity;
}
