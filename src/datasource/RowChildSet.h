// A folder's child set: the row IDs of its direct children, in the order they were linked. A small set
// is a plain vector; past kIndexedSize it also keeps a hash index, so that linking and unlinking stay
// constant-time under a folder of very many children. Unlinked entries leave a gap (the removal
// marker, never a row ID) that iteration skips and that is squeezed out once gaps outnumber children.
#pragma once

#include <QList>
#include <QtGlobal>
#include <absl/container/flat_hash_map.h>
#include <memory>
#include <vector>

class RowChildSet {
public:
    class Iterator {
    public:
        Iterator(const quint32* at, const quint32* end)
            : mAt(at)
            , mEnd(end)
        {
            skipGaps();
        }
        quint32 operator*() const { return *mAt; }
        Iterator& operator++()
        {
            ++mAt;
            skipGaps();
            return *this;
        }
        bool operator==(const Iterator& other) const { return mAt == other.mAt; }

    private:
        void skipGaps();

        const quint32* mAt;
        const quint32* mEnd;
    };

    RowChildSet() = default;
    RowChildSet(const RowChildSet& other);
    RowChildSet& operator=(const RowChildSet& other);
    RowChildSet(RowChildSet&&) noexcept = default;
    RowChildSet& operator=(RowChildSet&&) noexcept = default;

    bool contains(quint32 id) const { return find(id) >= 0; }
    // Adds id at the end; nothing when it is there already.
    void insert(quint32 id);
    // Removes id when it is there.
    void erase(quint32 id);
    int size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    Iterator begin() const { return { mIDs.data(), mIDs.data() + mIDs.size() }; }
    Iterator end() const { return { mIDs.data() + mIDs.size(), mIDs.data() + mIDs.size() }; }
    QList<quint32> ids() const;

private:
    static constexpr std::size_t kIndexedSize = 16;

    int find(quint32 id) const;
    void compact();
    void buildIndex();

    std::vector<quint32> mIDs;
    int mCount = 0;
    // id -> its slot in mIDs, only for sets past kIndexedSize.
    std::unique_ptr<absl::flat_hash_map<quint32, quint32>> mIndex;
};
