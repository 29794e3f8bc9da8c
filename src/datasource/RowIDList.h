// The stored rows' IDs in display order (the data source's RowIDs), with an index from ID to position
// so that finding a row by its ID is not a scan.
//
// A row's index is its position here. The value 0 marks a slot whose row has no ID yet; the removal
// marker (kRemovalMarker) marks slots that are about to be removed; every other ID stands at most once
// (the mutators do not check it: the data source keeps it so).
//
// The index is built at the first look-up and kept from then on by the mutators: a write, an append or
// an insertion records the new ID's position at once; an insertion or removal in the middle also logs
// the shift of the positions behind it, which a look-up applies to older entries; a wholesale
// replacement (a sort) or a long log leaves the index to be rebuilt at the next look-up. A look-up
// always checks the answer against the list, so a stale entry can only ever miss, never mislead.
#pragma once

#include <QtGlobal>
#include <memory>
#include <span>
#include <vector>

class RowIDList {
public:
    // Marks slots to be removed; never a row's ID.
    static constexpr quint32 kRemovalMarker = 0xFFFFFFFFu;

    RowIDList();
    RowIDList(const RowIDList& other);
    RowIDList& operator=(const RowIDList& other);
    ~RowIDList();

    int size() const { return int(mIDs.size()); }
    // The position lies inside the list: a stored row's index.
    bool inRange(int position) const { return position >= 0 && position < size(); }
    bool empty() const { return mIDs.empty(); }
    // position must lie inside the list.
    quint32 operator[](int position) const { return mIDs[std::size_t(position)]; }
    // Throws OutOfBoundsException outside the list.
    quint32 at(int position) const;
    const std::vector<quint32>& ids() const { return mIDs; }
    // Changes with every change of the list, so that a cache can tell that the list moved under it.
    quint64 version() const { return mVersion; }
    auto begin() const { return mIDs.begin(); }
    auto end() const { return mIDs.end(); }

    // The first position holding id, -1 when none does. For 0, the first slot without an ID.
    int indexOf(quint32 id) const;
    bool contains(quint32 id) const { return indexOf(id) >= 0; }

    // The mutators throw OutOfBoundsException for a position outside the list (insert: outside
    // 0 ... size) and change nothing then.
    void set(int position, quint32 id);
    void append(quint32 id);
    void insert(int position, quint32 id);
    void insert(int position, std::span<const quint32> ids);
    void remove(int position, int count = 1);
    // Grows with slots holding 0, or cuts from the end.
    void resize(int count);
    void clear();
    void assign(std::vector<quint32> ids);

private:
    struct Index;

    void adjustCounts(quint32 id, int delta);
    void noteZeroAt(int position);
    void noteInsertion(int position, int count);
    void noteRemoval(int position, int count);

    std::vector<quint32> mIDs;
    quint64 mVersion = 0;
    // How many slots hold 0 and the removal marker, which the index leaves out.
    int mZeroCount = 0;
    int mMarkerCount = 0;
    // No slot before this position holds 0.
    mutable int mFirstZeroHint = 0;
    mutable std::unique_ptr<Index> mIndex;
};
