/*
 * Keeps row IDs in insertion order, with insert and erase both looking the ID up through find.
 * That uses the hash index when there is one and scans the vector otherwise. Slots stay put until
 * compact closes the gaps, so indexed slots hold until then.
 */
#include "RowChildSet.h"

#include "RowIDList.h"

#include <algorithm>

namespace {
constexpr quint32 kGap = RowIDList::kRemovalMarker;
}

void RowChildSet::Iterator::skipGaps()
{
    while (mAt != mEnd && *mAt == kGap)
        ++mAt;
}

RowChildSet::RowChildSet(const RowChildSet& other)
    : mIDs(other.mIDs)
    , mCount(other.mCount)
{
    if (other.mIndex)
        mIndex = std::make_unique<absl::flat_hash_map<quint32, quint32>>(*other.mIndex);
}

RowChildSet& RowChildSet::operator=(const RowChildSet& other)
{
    // The temporary selects the move assignment, so this does not recurse.
    if (this != &other)
        *this = RowChildSet(other);
    return *this;
}

int RowChildSet::find(quint32 id) const
{
    // Otherwise the scan could match a gap, and erase would lower mCount again.
    if (id == kGap)
        return -1;
    if (mIndex) {
        const auto it = mIndex->find(id);
        return it == mIndex->end() ? -1 : int(it->second);
    }
    const auto it = std::find(mIDs.begin(), mIDs.end(), id);
    return it == mIDs.end() ? -1 : int(it - mIDs.begin());
}

void RowChildSet::insert(quint32 id)
{
    if (id == kGap || contains(id))
        return;
    mIDs.push_back(id);
    ++mCount;
    if (mIndex)
        mIndex->emplace(id, quint32(mIDs.size() - 1));
    else if (mIDs.size() > kIndexedSize)
        buildIndex();
}

void RowChildSet::erase(quint32 id)
{
    const int slot = find(id);
    if (slot < 0)
        return;
    mIDs[std::size_t(slot)] = kGap;
    --mCount;
    if (mIndex)
        mIndex->erase(id);
    // With 10 slots, 3 children left keep the gaps (10 > 10 fails); 2 left compact (10 > 8).
    if (mIDs.size() > 2 * std::size_t(mCount) + 4)
        compact();
}

QList<quint32> RowChildSet::ids() const
{
    QList<quint32> ids;
    ids.reserve(mCount);
    for (quint32 id : *this)
        ids << id;
    return ids;
}

void RowChildSet::compact()
{
    std::erase(mIDs, kGap);
    // The slots have shifted; 16 IDs or fewer go back to scanning.
    mIndex.reset();
    if (mIDs.size() > kIndexedSize)
        buildIndex();
}

void RowChildSet::buildIndex()
{
    mIndex = std::make_unique<absl::flat_hash_map<quint32, quint32>>();
    mIndex->reserve(mIDs.size());
    for (std::size_t i = 0; i < mIDs.size(); ++i) {
        if (mIDs[i] != kGap)
            mIndex->emplace(mIDs[i], quint32(i));
    }
}
