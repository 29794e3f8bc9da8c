// RowIDList: the row-ID vector and its lazily kept ID-to-position index.
//
// Index invariant, while `complete` is true: every ID in the list other than 0 and the marker has an
// entry; an entry's position, moved by the logged shifts from its epoch on, is either the ID's
// position or a position that no longer holds the ID (an entry of a removed or overwritten ID).
// While `complete` is false the entries are ignored and the mutators skip them; the next look-up
// rebuilds them from the list.
#include "RowIDList.h"

#include "Exceptions.h"

#include <absl/container/flat_hash_map.h>
#include <algorithm>

namespace {
// More logged shifts than this make a look-up rebuild the index instead of walking the log.
constexpr std::size_t kMaxShifts = 32;

bool isIndexed(quint32 id)
{
    return id != 0 && id != RowIDList::kRemovalMarker;
}
} // namespace

struct RowIDList::Index {
    struct Entry {
        qint32 position;
        // The log entries from this one on moved the row after the entry was written.
        quint32 epoch;
    };
    // Positions from `from` on moved by `delta`; a removal (delta < 0) drops [from, from - delta).
    struct Shift {
        qint32 from;
        qint32 delta;
    };

    quint32 epoch() const { return quint32(log.size()); }

    void put(quint32 id, int position) { entries.insert_or_assign(id, Entry { position, epoch() }); }

    void logShift(int from, int delta)
    {
        if (!complete)
            return;
        if (log.size() == kMaxShifts) {
            complete = false;
            return;
        }
        log.push_back({ from, delta });
    }

    // The entry's position brought up to date, or -1 when its row was removed since.
    static int resolve(const Entry& entry, const std::vector<Shift>& log)
    {
        int position = entry.position;
        for (std::size_t k = entry.epoch; k < log.size(); ++k) {
            const Shift& s = log[k];
            if (position < s.from)
                continue;
            if (s.delta > 0) {
                position += s.delta;
            } else if (position < s.from - s.delta) {
                return -1;
            } else {
                position += s.delta;
            }
        }
        return position;
    }

    void rebuild(const std::vector<quint32>& ids)
    {
        entries.clear();
        entries.reserve(ids.size());
        log.clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (isIndexed(ids[i]))
                entries.try_emplace(ids[i], Entry { qint32(i), 0 });
        }
        complete = true;
    }

    absl::flat_hash_map<quint32, Entry> entries;
    std::vector<Shift> log;
    bool complete = false;
};

RowIDList::RowIDList() = default;

RowIDList::RowIDList(const RowIDList& other)
    : mIDs(other.mIDs)
    , mZeroCount(other.mZeroCount)
    , mMarkerCount(other.mMarkerCount)
    , mFirstZeroHint(other.mFirstZeroHint)
{
}

RowIDList& RowIDList::operator=(const RowIDList& other)
{
    if (this != &other) {
        mIDs = other.mIDs;
        mZeroCount = other.mZeroCount;
        mMarkerCount = other.mMarkerCount;
        mFirstZeroHint = other.mFirstZeroHint;
        ++mVersion;
        mIndex.reset();
    }
    return *this;
}

RowIDList::~RowIDList() = default;

quint32 RowIDList::at(int position) const
{
    if (position < 0 || position >= size())
        throw OutOfBoundsException(QStringLiteral("Row index %1 is outside the rows").arg(position));
    return mIDs[std::size_t(position)];
}

int RowIDList::indexOf(quint32 id) const
{
    if (id == 0) {
        if (mZeroCount == 0)
            return -1;
        auto first = std::find(mIDs.begin() + std::min(mFirstZeroHint, size()), mIDs.end(), 0u);
        if (first == mIDs.end()) {
            Q_ASSERT(false);
            first = std::find(mIDs.begin(), mIDs.end(), 0u);
        }
        mFirstZeroHint = int(first - mIDs.begin());
        return mFirstZeroHint;
    }
    if (id == kRemovalMarker) {
        if (mMarkerCount == 0)
            return -1;
        return int(std::find(mIDs.begin(), mIDs.end(), id) - mIDs.begin());
    }
    if (!mIndex)
        mIndex = std::make_unique<Index>();
    if (!mIndex->complete)
        mIndex->rebuild(mIDs);
    const auto it = mIndex->entries.find(id);
    if (it == mIndex->entries.end())
        return -1;
    const int position = Index::resolve(it->second, mIndex->log);
    if (position < 0 || position >= size() || mIDs[std::size_t(position)] != id) {
        mIndex->entries.erase(it);
        return -1;
    }
    it->second = { position, mIndex->epoch() };
    return position;
}

void RowIDList::set(int position, quint32 id)
{
    if (position < 0 || position >= size())
        throw OutOfBoundsException(QStringLiteral("Row index %1 is outside the rows").arg(position));
    ++mVersion;
    quint32& slot = mIDs[std::size_t(position)];
    adjustCounts(slot, -1);
    slot = id;
    adjustCounts(id, +1);
    if (id == 0)
        noteZeroAt(position);
    if (mIndex && mIndex->complete && isIndexed(id))
        mIndex->put(id, position);
}

void RowIDList::append(quint32 id)
{
    insert(size(), id);
}

void RowIDList::insert(int position, quint32 id)
{
    insert(position, std::span<const quint32>(&id, 1));
}

void RowIDList::insert(int position, std::span<const quint32> ids)
{
    if (position < 0 || position > size())
        throw OutOfBoundsException(QStringLiteral("Row index %1 is outside the rows").arg(position));
    if (ids.empty())
        return;
    ++mVersion;
    noteInsertion(position, int(ids.size()));
    mIDs.insert(mIDs.begin() + position, ids.begin(), ids.end());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        adjustCounts(ids[k], +1);
        if (ids[k] == 0)
            noteZeroAt(position + int(k));
        if (mIndex && mIndex->complete && isIndexed(ids[k]))
            mIndex->put(ids[k], position + int(k));
    }
}

void RowIDList::remove(int position, int count)
{
    if (count <= 0)
        return;
    if (position < 0 || position > size() - count)
        throw OutOfBoundsException(QStringLiteral("Row index %1 is outside the rows").arg(position));
    ++mVersion;
    const auto first = mIDs.begin() + position;
    for (auto it = first; it != first + count; ++it)
        adjustCounts(*it, -1);
    noteRemoval(position, count);
    mIDs.erase(first, first + count);
}

void RowIDList::resize(int count)
{
    count = std::max(count, 0);
    if (count < size()) {
        remove(count, size() - count);
        return;
    }
    if (count > size()) {
        ++mVersion;
        noteZeroAt(size());
        mZeroCount += count - size();
        mIDs.resize(std::size_t(count), 0);
    }
}

void RowIDList::clear()
{
    ++mVersion;
    mIDs.clear();
    mZeroCount = 0;
    mMarkerCount = 0;
    mFirstZeroHint = 0;
    mIndex.reset();
}

void RowIDList::assign(std::vector<quint32> ids)
{
    ++mVersion;
    mIDs = std::move(ids);
    mZeroCount = int(std::count(mIDs.begin(), mIDs.end(), 0u));
    mMarkerCount = int(std::count(mIDs.begin(), mIDs.end(), kRemovalMarker));
    mFirstZeroHint = 0;
    if (mIndex)
        mIndex->complete = false;
}

void RowIDList::adjustCounts(quint32 id, int delta)
{
    if (id == 0)
        mZeroCount += delta;
    else if (id == kRemovalMarker)
        mMarkerCount += delta;
}

void RowIDList::noteZeroAt(int position)
{
    mFirstZeroHint = std::min(mFirstZeroHint, position);
}

void RowIDList::noteInsertion(int position, int count)
{
    if (position < mFirstZeroHint)
        mFirstZeroHint += count;
    // Appending moves nobody.
    if (mIndex && position < size())
        mIndex->logShift(position, count);
}

void RowIDList::noteRemoval(int position, int count)
{
    if (position < mFirstZeroHint)
        mFirstZeroHint = std::max(position, mFirstZeroHint - count);
    // Cutting the tail moves nobody: entries past the end fail the look-up's check.
    if (mIndex && position + count < size())
        mIndex->logShift(position, -count);
}
