// The stored rows' IDs in display order (the data source's RowIDs), kept so that every operation on a
// row costs O(log n) wherever the row stands: reading the ID at a position, finding the position of an
// ID, writing, inserting and removing.
//
// A row's index is its position here. The value 0 marks a slot whose row has no ID yet; the removal
// marker (kRemovalMarker) is never a row's ID; every other ID stands at most once (the mutators do not
// check it: the data source keeps it so, the moment between the two writes of a swap aside).
//
// The IDs lie in the leaves of a counted B+ tree, in order. Each branch keeps, for each of its children,
// the number of IDs up to the end of that child, so that a position is found by descending from the
// root and a leaf's first position by climbing to it. A directory names, for every ID other than 0 and
// the marker, the leaf that holds it and where it stood there; finding an ID's position is a look-up
// there, a check of that slot (a scan of the leaf when the ID moved inside it) and a climb. Reads of
// neighbouring positions, as painting and sorting make them, stay in the leaf read last without
// descending again.
#pragma once

#include <QtGlobal>
#include <algorithm>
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

    int size() const { return mSize; }
    // The position lies inside the list: a stored row's index.
    bool inRange(int position) const { return position >= 0 && position < mSize; }
    bool empty() const { return mSize == 0; }
    // position must lie inside the list.
    quint32 operator[](int position) const
    {
        const unsigned offset = unsigned(position - mReadFirst);
        return offset < unsigned(mReadCount) ? mReadIDs[offset] : readAt(position);
    }
    // Throws OutOfBoundsException outside the list.
    quint32 at(int position) const;
    // Every ID, in order.
    std::vector<quint32> ids() const;
    // Changes with every change of the list, so that a cache can tell that the list moved under it.
    quint64 version() const { return mVersion; }
    // The lowest position whose slot was written, or moved by an insertion or removal, since
    // markUnchanged: the slots above it are as they were then (a sort that only rows appended after it
    // have left sorted).
    int changedFrom() const { return mChangedFrom; }
    void markUnchanged() { mChangedFrom = kUnchanged; }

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
    // Removes the slots at these positions (in any order, repeats allowed); the others keep their order.
    void removePositions(std::vector<int> positions);
    // Grows with slots holding 0, or cuts from the end.
    void resize(int count);
    void clear();
    void assign(std::vector<quint32> ids);

private:
    struct Node;
    struct Leaf;
    struct Branch;
    class Directory;

    quint32 readAt(int position) const;
    // The leaf that holds position (the last leaf for position == size()); position becomes the offset
    // in it.
    Leaf* leafAt(int& position) const;
    static int firstPositionOf(const Node* node);
    static int sizeOf(const Node* node);
    static void addToEnds(Node* node, int delta);
    static void recomputeEnds(Branch* branch);
    int firstZero() const;
    void rememberRead(Leaf* leaf, int first) const;
    void forgetRead() const { mReadCount = 0; }

    void insertOne(int position, quint32 id);
    Leaf* splitLeaf(Leaf* leaf, int keep, bool appending);
    Branch* splitBranch(Branch* branch, int keep, bool appending);
    void insertChildAfter(Node* left, Node* right, bool appending);
    void removeChild(Node* child);
    void rebalance(Node* node);
    void mergeLeaves(Leaf* left, Leaf* right);
    void mergeBranches(Branch* left, Branch* right);
    void balanceLeaves(Leaf* left, Leaf* right);
    void balanceBranches(Branch* left, Branch* right);
    void moveIDs(Leaf* from, int first, int count, Leaf* to, int at);
    void moveChildren(Branch* from, int first, int count, Branch* to, int at);
    // Counts or files the ID at the offset.
    void noteStored(Leaf* leaf, int offset);
    // mayStandTwice: the ID may also stand in another slot (a write in the middle of a swap).
    void noteLeaving(Leaf* leaf, int offset, bool mayStandTwice);
    void build(std::vector<quint32> ids);

    Leaf* newLeaf();
    void freeNode(Node* node);
    void freeTree(Node* node);
    void takeApart(Node* node, std::vector<Leaf*>& leaves);

    Node* mRoot = nullptr;
    int mSize = 0;
    // How many slots hold 0 and the removal marker, which the directory leaves out.
    int mZeroCount = 0;
    int mMarkerCount = 0;
    quint64 mVersion = 0;
    static constexpr int kUnchanged = 0x7FFFFFFF;
    int mChangedFrom = 0;
    void noteChangeAt(int position) { mChangedFrom = std::min(mChangedFrom, position); }
    // Leaves by number, as the directory names them; freed numbers are handed out again.
    std::vector<Leaf*> mLeaves;
    std::vector<quint32> mFreeLeafNumbers;
    std::unique_ptr<Directory> mDirectory;
    // The leaf read last: the leaf, its IDs and its first position; mReadCount 0 when none is remembered.
    mutable Leaf* mReadLeaf = nullptr;
    mutable const quint32* mReadIDs = nullptr;
    mutable int mReadFirst = 0;
    mutable int mReadCount = 0;
};
