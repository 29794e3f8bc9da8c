// RowIDList: the counted B+ tree of row IDs and its directory.
//
// Tree invariants: the leaves hold the IDs in order, at most kLeafCapacity each; a branch holds at most
// kFanout children, each knowing its parent and its slot there, and ends[k] is the number of IDs in
// its children 0 ... k. Removals keep every node but the root at its minimum or above (merging with or
// borrowing from a neighbour), except a node that is its parent's only child, which only rightward
// appends make; appends split a full node by starting a new one, so that a table filled from the top
// packs its nodes full. The root is a leaf, or a branch of two children or more.
//
// Directory invariant: every ID in the tree other than 0 and the marker is filed under the number of
// the leaf that holds it, and nothing else is filed; the offset filed with it may be stale.
#include "RowIDList.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kLeafCapacity = 256;
constexpr int kLeafMinimum = kLeafCapacity / 4;
constexpr int kFanout = 64;
constexpr int kBranchMinimum = kFanout / 4;
constexpr quint32 kNoLeaf = 0xFFFFFFFFu;
// Inserting or assigning more IDs than this share of the list rebuilds the tree in one pass.
constexpr int kRebuildShare = 8;

bool isIndexed(quint32 id)
{
    return id != 0 && id != RowIDList::kRemovalMarker;
}

OutOfBoundsException outside(int position)
{
    return OutOfBoundsException(QStringLiteral("Row index %1 is outside the rows").arg(position));
}
} // namespace

struct RowIDList::Node {
    explicit Node(bool leaf)
        : isLeaf(leaf)
    {
    }
    Branch* parent = nullptr;
    // The position among the parent's children.
    int slot = 0;
    // IDs in a leaf, children in a branch.
    int count = 0;
    const bool isLeaf;
};

struct RowIDList::Leaf : Node {
    Leaf()
        : Node(true)
    {
    }
    // The number the directory files this leaf's IDs under.
    quint32 number = 0;
    // Slots holding 0.
    int zeros = 0;
    // Slots past count hold stale values, never an ID that a look-up could take for a stored one.
    quint32 ids[kLeafCapacity] {};

    // The offset of id, -1 when the leaf does not hold it. Compares 16 slots at a time, which the
    // compiler turns into a few vector compares.
    int offsetOf(quint32 id) const
    {
        for (int base = 0; base < count; base += 16) {
            int hit = 0;
            for (int k = 0; k < 16; ++k)
                hit |= ids[base + k] == id;
            if (hit) {
                const int offset = int(std::find(ids + base, ids + base + 16, id) - ids);
                return offset < count ? offset : -1;
            }
        }
        return -1;
    }
};

struct RowIDList::Branch : Node {
    Branch()
        : Node(false)
    {
    }
    int ends[kFanout] {};
    Node* children[kFanout] {};
};

// ID -> the number of its leaf and its offset there when it was last filed or found, in pages of
// consecutive IDs: rows get their IDs in sequence, so a filled table costs 8 bytes per ID and a look-up
// is three array reads. The offset is a hint: an insertion in a leaf moves the IDs behind it, whose
// next look-up scans the leaf and files the offset again.
class RowIDList::Directory {
public:
    struct Entry {
        quint32 leaf = kNoLeaf;
        quint32 offset = 0;
    };

    // The ID's entry; null or an entry without a leaf when the ID is not filed.
    Entry* find(quint32 id)
    {
        const std::size_t group = id >> kGroupShift;
        if (group >= mGroups.size() || !mGroups[group])
            return nullptr;
        Page* page = mGroups[group]->pages[(id >> kPageBits) & kGroupMask].get();
        return page ? &page->entries[id & kPageMask] : nullptr;
    }

    void file(quint32 id, quint32 leaf, int offset)
    {
        const std::size_t group = id >> kGroupShift;
        if (group >= mGroups.size())
            mGroups.resize(group + 1);
        if (!mGroups[group])
            mGroups[group] = std::make_unique<Group>();
        auto& page = mGroups[group]->pages[(id >> kPageBits) & kGroupMask];
        if (!page) {
            page = std::make_unique<Page>();
            ++mGroups[group]->used;
        }
        Entry& entry = page->entries[id & kPageMask];
        page->used += entry.leaf == kNoLeaf;
        entry = { leaf, quint32(offset) };
    }

    void erase(quint32 id)
    {
        Entry* entry = find(id);
        if (!entry || entry->leaf == kNoLeaf)
            return;
        entry->leaf = kNoLeaf;
        Group& group = *mGroups[id >> kGroupShift];
        auto& page = group.pages[(id >> kPageBits) & kGroupMask];
        if (--page->used > 0)
            return;
        page.reset();
        if (--group.used == 0)
            mGroups[id >> kGroupShift].reset();
    }

    void clear() { mGroups.clear(); }

    // Refiling everything: unfileAll empties every entry but keeps the pages, fileAfresh files each ID
    // (once) without reading its entry first, a write the processor need not wait for, and
    // dropEmptyPages frees the pages that no entry uses.
    void unfileAll()
    {
        for (const auto& group : mGroups) {
            for (int k = 0; group && k < (1 << kGroupBits); ++k) {
                if (Page* page = group->pages[k].get()) {
                    std::fill(std::begin(page->entries), std::end(page->entries), Entry {});
                    page->used = 0;
                }
            }
        }
    }

    void fileAfresh(quint32 id, quint32 leaf, int offset)
    {
        const std::size_t group = id >> kGroupShift;
        Page* page = group < mGroups.size() && mGroups[group]
            ? mGroups[group]->pages[(id >> kPageBits) & kGroupMask].get()
            : nullptr;
        if (!page) {
            file(id, leaf, offset);
            return;
        }
        page->entries[id & kPageMask] = { leaf, quint32(offset) };
        ++page->used;
    }

    void dropEmptyPages()
    {
        for (auto& group : mGroups) {
            for (int k = 0; group && k < (1 << kGroupBits); ++k) {
                auto& page = group->pages[k];
                if (page && page->used == 0) {
                    page.reset();
                    if (--group->used == 0)
                        group.reset();
                }
            }
        }
    }

private:
    static constexpr int kPageBits = 10;
    static constexpr quint32 kPageMask = (1u << kPageBits) - 1;
    static constexpr int kGroupBits = 11;
    static constexpr quint32 kGroupMask = (1u << kGroupBits) - 1;
    static constexpr int kGroupShift = kPageBits + kGroupBits;

    struct Page {
        int used = 0;
        Entry entries[1 << kPageBits];
    };
    struct Group {
        int used = 0;
        std::unique_ptr<Page> pages[1 << kGroupBits];
    };

    // At most 2^11 groups of 2^11 pages of 2^10 IDs, made as IDs need them.
    std::vector<std::unique_ptr<Group>> mGroups;
};

RowIDList::RowIDList()
    : mDirectory(std::make_unique<Directory>())
{
    mRoot = newLeaf();
}

RowIDList::RowIDList(const RowIDList& other)
    : RowIDList()
{
    build(other.ids());
}

RowIDList& RowIDList::operator=(const RowIDList& other)
{
    if (this != &other) {
        noteChangeAt(0);
        build(other.ids());
    }
    return *this;
}

RowIDList::~RowIDList()
{
    freeTree(mRoot);
}

// ---- Reading ----

quint32 RowIDList::at(int position) const
{
    if (!inRange(position))
        throw outside(position);
    return (*this)[position];
}

quint32 RowIDList::readAt(int position) const
{
    int offset = position;
    Leaf* leaf = leafAt(offset);
    rememberRead(leaf, position - offset);
    return leaf->ids[offset];
}

void RowIDList::rememberRead(Leaf* leaf, int first) const
{
    mReadLeaf = leaf;
    mReadIDs = leaf->ids;
    mReadFirst = first;
    mReadCount = leaf->count;
}

RowIDList::Leaf* RowIDList::leafAt(int& position) const
{
    Node* node = mRoot;
    while (!node->isLeaf) {
        const auto* branch = static_cast<const Branch*>(node);
        // The first child ending past the position; the last child also takes the end of the list, and
        // is found at once (a table grows at its end).
        int k = 0;
        if (branch->count >= 2 && branch->ends[branch->count - 2] <= position) {
            k = branch->count - 1;
        } else {
            for (int j = 0; j + 1 < branch->count; ++j)
                k += branch->ends[j] <= position;
        }
        if (k > 0)
            position -= branch->ends[k - 1];
        node = branch->children[k];
    }
    return static_cast<Leaf*>(node);
}

int RowIDList::firstPositionOf(const Node* node)
{
    int position = 0;
    for (; node->parent; node = node->parent) {
        if (node->slot > 0)
            position += node->parent->ends[node->slot - 1];
    }
    return position;
}

int RowIDList::sizeOf(const Node* node)
{
    if (node->isLeaf || node->count == 0)
        return node->isLeaf ? node->count : 0;
    return static_cast<const Branch*>(node)->ends[node->count - 1];
}

std::vector<quint32> RowIDList::ids() const
{
    std::vector<quint32> all;
    all.reserve(std::size_t(mSize));
    const auto collect = [&](const auto& self, const Node* node) -> void {
        if (node->isLeaf) {
            const auto* leaf = static_cast<const Leaf*>(node);
            all.insert(all.end(), leaf->ids, leaf->ids + leaf->count);
            return;
        }
        const auto* branch = static_cast<const Branch*>(node);
        for (int k = 0; k < branch->count; ++k)
            self(self, branch->children[k]);
    };
    collect(collect, mRoot);
    return all;
}

int RowIDList::indexOf(quint32 id) const
{
    if (id == 0)
        return firstZero();
    if (id == kRemovalMarker) {
        if (mMarkerCount == 0)
            return -1;
        const std::vector<quint32> all = ids();
        return int(std::find(all.begin(), all.end(), id) - all.begin());
    }
    Directory::Entry* entry = mDirectory->find(id);
    if (!entry || entry->leaf == kNoLeaf)
        return -1;
    Leaf* leaf = mLeaves[entry->leaf];
    int offset = int(entry->offset);
    if (offset >= leaf->count || leaf->ids[offset] != id) {
        offset = leaf->offsetOf(id);
        Q_ASSERT(offset >= 0);
        if (offset < 0)
            return -1;
        entry->offset = quint32(offset);
    }
    const int first = firstPositionOf(leaf);
    rememberRead(leaf, first);
    return first + offset;
}

int RowIDList::firstZero() const
{
    if (mZeroCount == 0)
        return -1;
    // The leaves in order, skipping those without a slot holding 0.
    int position = 0;
    int found = -1;
    const auto search = [&](const auto& self, const Node* node) -> bool {
        if (node->isLeaf) {
            const auto* leaf = static_cast<const Leaf*>(node);
            if (leaf->zeros > 0) {
                found = position + int(std::find(leaf->ids, leaf->ids + leaf->count, 0u) - leaf->ids);
                return true;
            }
            position += leaf->count;
            return false;
        }
        const auto* branch = static_cast<const Branch*>(node);
        for (int k = 0; k < branch->count; ++k) {
            if (self(self, branch->children[k]))
                return true;
        }
        return false;
    };
    search(search, mRoot);
    return found;
}

// ---- Writing in place ----

void RowIDList::set(int position, quint32 id)
{
    if (!inRange(position))
        throw outside(position);
    ++mVersion;
    noteChangeAt(position);
    // Writing in place keeps the leaf read last, which is most often the leaf written.
    int offset = position - mReadFirst;
    Leaf* leaf = mReadLeaf;
    if (unsigned(offset) >= unsigned(mReadCount)) {
        offset = position;
        leaf = leafAt(offset);
    }
    noteLeaving(leaf, offset, true);
    leaf->ids[offset] = id;
    noteStored(leaf, offset);
}

void RowIDList::noteStored(Leaf* leaf, int offset)
{
    const quint32 id = leaf->ids[offset];
    if (id == 0) {
        ++mZeroCount;
        ++leaf->zeros;
    } else if (id == kRemovalMarker) {
        ++mMarkerCount;
    } else {
        mDirectory->file(id, leaf->number, offset);
    }
}

void RowIDList::noteLeaving(Leaf* leaf, int offset, bool mayStandTwice)
{
    const quint32 id = leaf->ids[offset];
    if (id == 0) {
        --mZeroCount;
        --leaf->zeros;
    } else if (id == kRemovalMarker) {
        --mMarkerCount;
    } else if (const Directory::Entry* entry = mDirectory->find(id); entry && entry->leaf == leaf->number) {
        // In the middle of a swap the ID stands twice, maybe in this leaf: the other slot keeps the entry.
        const auto begin = leaf->ids, end = leaf->ids + leaf->count;
        const bool elsewhere = mayStandTwice
            && (std::find(begin, begin + offset, id) != begin + offset
                || std::find(begin + offset + 1, end, id) != end);
        if (!elsewhere)
            mDirectory->erase(id);
    }
}

// ---- Inserting ----

void RowIDList::append(quint32 id)
{
    insert(mSize, id);
}

void RowIDList::insert(int position, quint32 id)
{
    insert(position, std::span<const quint32>(&id, 1));
}

void RowIDList::insert(int position, std::span<const quint32> ids)
{
    if (position < 0 || position > mSize)
        throw outside(position);
    if (ids.empty())
        return;
    ++mVersion;
    noteChangeAt(position);
    forgetRead();
    if (ids.size() > std::size_t(std::max(kLeafCapacity, mSize / kRebuildShare))) {
        std::vector<quint32> all = this->ids();
        all.insert(all.begin() + position, ids.begin(), ids.end());
        build(std::move(all));
        return;
    }
    for (std::size_t k = 0; k < ids.size(); ++k)
        insertOne(position + int(k), ids[k]);
}

void RowIDList::insertOne(int position, quint32 id)
{
    int offset = position;
    Leaf* leaf = leafAt(offset);
    if (leaf->count == kLeafCapacity) {
        // Appending starts a new leaf, so that the leaves of a table filled from the top stay full.
        const bool appending = position == mSize;
        Leaf* right = splitLeaf(leaf, appending ? kLeafCapacity : kLeafCapacity / 2, appending);
        if (offset > leaf->count || appending) {
            offset -= leaf->count;
            leaf = right;
        }
    }
    std::memmove(
        leaf->ids + offset + 1, leaf->ids + offset, sizeof(quint32) * std::size_t(leaf->count - offset));
    leaf->ids[offset] = id;
    ++leaf->count;
    ++mSize;
    addToEnds(leaf, +1);
    noteStored(leaf, offset);
    // The row just added is read next, as a rule (its values are stored by its position).
    rememberRead(leaf, position - offset);
}

RowIDList::Leaf* RowIDList::splitLeaf(Leaf* leaf, int keep, bool appending)
{
    Leaf* right = newLeaf();
    insertChildAfter(leaf, right, appending);
    moveIDs(leaf, keep, leaf->count - keep, right, 0);
    return right;
}

RowIDList::Branch* RowIDList::splitBranch(Branch* branch, int keep, bool appending)
{
    auto* right = new Branch;
    insertChildAfter(branch, right, appending);
    moveChildren(branch, keep, branch->count - keep, right, 0);
    return right;
}

// Puts right, which holds no ID, into the tree directly after left, splitting the parent when it is full
// (a new root when left is the root).
void RowIDList::insertChildAfter(Node* left, Node* right, bool appending)
{
    Branch* parent = left->parent;
    if (!parent) {
        parent = new Branch;
        parent->children[0] = left;
        parent->ends[0] = sizeOf(left);
        parent->count = 1;
        left->parent = parent;
        left->slot = 0;
        mRoot = parent;
    }
    int at = left->slot + 1;
    if (parent->count == kFanout) {
        Branch* sibling = splitBranch(parent, appending ? kFanout : kFanout / 2, appending);
        if (at > parent->count || appending) {
            at -= parent->count;
            parent = sibling;
        }
    }
    for (int k = parent->count; k > at; --k) {
        parent->children[k] = parent->children[k - 1];
        parent->children[k]->slot = k;
    }
    parent->children[at] = right;
    right->parent = parent;
    right->slot = at;
    ++parent->count;
    recomputeEnds(parent);
}

void RowIDList::addToEnds(Node* node, int delta)
{
    for (Branch* branch = node->parent; branch; node = branch, branch = branch->parent) {
        for (int k = node->slot; k < branch->count; ++k)
            branch->ends[k] += delta;
    }
}

void RowIDList::recomputeEnds(Branch* branch)
{
    int end = 0;
    for (int k = 0; k < branch->count; ++k) {
        end += sizeOf(branch->children[k]);
        branch->ends[k] = end;
    }
}

// Moves count IDs from position first of one leaf to position at of another, refiling them, and
// corrects the counts of every branch above both.
void RowIDList::moveIDs(Leaf* from, int first, int count, Leaf* to, int at)
{
    if (count <= 0)
        return;
    std::memmove(to->ids + at + count, to->ids + at, sizeof(quint32) * std::size_t(to->count - at));
    std::memcpy(to->ids + at, from->ids + first, sizeof(quint32) * std::size_t(count));
    std::memmove(from->ids + first, from->ids + first + count,
        sizeof(quint32) * std::size_t(from->count - first - count));
    from->count -= count;
    to->count += count;
    for (int k = at; k < at + count; ++k) {
        const quint32 id = to->ids[k];
        if (id == 0) {
            --from->zeros;
            ++to->zeros;
        } else if (isIndexed(id)) {
            mDirectory->file(id, to->number, k);
        }
    }
    addToEnds(from, -count);
    addToEnds(to, +count);
}

void RowIDList::moveChildren(Branch* from, int first, int count, Branch* to, int at)
{
    if (count <= 0)
        return;
    const int fromSize = sizeOf(from);
    const int toSize = sizeOf(to);
    std::memmove(to->children + at + count, to->children + at, sizeof(Node*) * std::size_t(to->count - at));
    std::memcpy(to->children + at, from->children + first, sizeof(Node*) * std::size_t(count));
    std::memmove(from->children + first, from->children + first + count,
        sizeof(Node*) * std::size_t(from->count - first - count));
    from->count -= count;
    to->count += count;
    for (int k = 0; k < from->count; ++k)
        from->children[k]->slot = k;
    for (int k = 0; k < to->count; ++k) {
        to->children[k]->parent = to;
        to->children[k]->slot = k;
    }
    // Each branch's own ends follow its children; the branches above see the sizes change.
    recomputeEnds(from);
    recomputeEnds(to);
    addToEnds(from, sizeOf(from) - fromSize);
    addToEnds(to, sizeOf(to) - toSize);
}

// ---- Removing ----

void RowIDList::remove(int position, int count)
{
    if (count <= 0)
        return;
    if (position < 0 || position > mSize - count)
        throw outside(position);
    ++mVersion;
    noteChangeAt(position);
    forgetRead();
    while (count > 0) {
        int offset = position;
        Leaf* leaf = leafAt(offset);
        const int taken = std::min(count, leaf->count - offset);
        for (int k = offset; k < offset + taken; ++k)
            noteLeaving(leaf, k, false);
        std::memmove(leaf->ids + offset, leaf->ids + offset + taken,
            sizeof(quint32) * std::size_t(leaf->count - offset - taken));
        leaf->count -= taken;
        mSize -= taken;
        count -= taken;
        addToEnds(leaf, -taken);
        rebalance(leaf);
    }
}

void RowIDList::removePositions(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.empty())
        return;
    if (positions.front() >= mSize || positions.back() < 0)
        throw outside(positions.front() >= mSize ? positions.front() : positions.back());
    noteChangeAt(positions.back());
    std::vector<std::pair<int, int>> runs; // (first position, length), the bottom run first
    for (int position : positions) {
        if (!runs.empty() && runs.back().first == position + 1) {
            --runs.back().first;
            ++runs.back().second;
        } else {
            runs.emplace_back(position, 1);
        }
    }
    // A few runs are cut one by one from the bottom; very many scattered ones in one rebuild.
    if (runs.size() <= std::size_t(std::max(16, mSize / 64))) {
        for (const auto& [first, length] : runs)
            remove(first, length);
        return;
    }
    const std::vector<quint32> all = ids();
    std::vector<quint32> kept;
    kept.reserve(all.size() - positions.size());
    auto cut = positions.rbegin();
    for (int position = 0; position < mSize; ++position) {
        if (cut != positions.rend() && *cut == position)
            ++cut;
        else
            kept.push_back(all[std::size_t(position)]);
    }
    build(std::move(kept));
}

// Brings a node that lost entries back to its minimum, by merging it with a neighbour under the same
// parent or borrowing from one, and so on up while parents lose children; then lowers the root while it
// is a branch of a single child.
void RowIDList::rebalance(Node* node)
{
    while (node != mRoot) {
        Branch* parent = node->parent;
        if (node->count >= (node->isLeaf ? kLeafMinimum : kBranchMinimum))
            break;
        if (parent->count == 1) {
            // No neighbour to take from: an empty node goes, a small one waits for its parent's fix.
            if (node->count == 0) {
                removeChild(node);
                freeNode(node);
            }
            node = parent;
            continue;
        }
        Node* left = node->slot + 1 < parent->count ? node : parent->children[node->slot - 1];
        Node* right = parent->children[left->slot + 1];
        const int capacity = node->isLeaf ? kLeafCapacity : kFanout;
        if (left->count + right->count <= capacity) {
            if (node->isLeaf)
                mergeLeaves(static_cast<Leaf*>(left), static_cast<Leaf*>(right));
            else
                mergeBranches(static_cast<Branch*>(left), static_cast<Branch*>(right));
            node = parent;
            continue;
        }
        if (node->isLeaf)
            balanceLeaves(static_cast<Leaf*>(left), static_cast<Leaf*>(right));
        else
            balanceBranches(static_cast<Branch*>(left), static_cast<Branch*>(right));
        break;
    }
    while (!mRoot->isLeaf && mRoot->count <= 1) {
        Node* old = mRoot;
        if (old->count == 1) {
            mRoot = static_cast<Branch*>(old)->children[0];
            mRoot->parent = nullptr;
            mRoot->slot = 0;
        } else {
            mRoot = newLeaf();
        }
        static_cast<Branch*>(old)->count = 0;
        freeNode(old);
    }
}

void RowIDList::mergeLeaves(Leaf* left, Leaf* right)
{
    moveIDs(right, 0, right->count, left, left->count);
    removeChild(right);
    freeNode(right);
}

void RowIDList::mergeBranches(Branch* left, Branch* right)
{
    moveChildren(right, 0, right->count, left, left->count);
    removeChild(right);
    freeNode(right);
}

void RowIDList::balanceLeaves(Leaf* left, Leaf* right)
{
    const int target = (left->count + right->count) / 2;
    if (left->count < target)
        moveIDs(right, 0, target - left->count, left, left->count);
    else
        moveIDs(left, target, left->count - target, right, 0);
}

void RowIDList::balanceBranches(Branch* left, Branch* right)
{
    const int target = (left->count + right->count) / 2;
    if (left->count < target)
        moveChildren(right, 0, target - left->count, left, left->count);
    else
        moveChildren(left, target, left->count - target, right, 0);
}

// Takes a child that holds no ID out of its parent.
void RowIDList::removeChild(Node* child)
{
    Q_ASSERT(sizeOf(child) == 0);
    Branch* parent = child->parent;
    for (int k = child->slot; k + 1 < parent->count; ++k) {
        parent->children[k] = parent->children[k + 1];
        parent->children[k]->slot = k;
    }
    --parent->count;
    recomputeEnds(parent);
    child->parent = nullptr;
}

// ---- Wholesale changes ----

void RowIDList::resize(int count)
{
    count = std::max(count, 0);
    if (count < mSize)
        remove(count, mSize - count);
    else if (count > mSize)
        insert(mSize, std::vector<quint32>(std::size_t(count - mSize), 0));
}

void RowIDList::clear()
{
    noteChangeAt(0);
    build({});
}

void RowIDList::assign(std::vector<quint32> ids)
{
    noteChangeAt(0);
    build(std::move(ids));
}

// Replaces the tree by one holding ids: full leaves, then full branches level by level. The old leaves
// are used again and the directory keeps its pages, so that a sort of a large table allocates little
// (fresh memory is slow to touch); what is left over goes at the end.
void RowIDList::build(std::vector<quint32> ids)
{
    ++mVersion;
    forgetRead();
    std::vector<Leaf*> spare;
    takeApart(mRoot, spare);
    mDirectory->unfileAll();
    mSize = int(ids.size());
    mZeroCount = 0;
    mMarkerCount = 0;

    std::vector<Node*> level;
    for (std::size_t first = 0; first < ids.size() || level.empty(); first += kLeafCapacity) {
        Leaf* leaf = spare.empty() ? newLeaf() : spare.back();
        if (!spare.empty())
            spare.pop_back();
        leaf->parent = nullptr;
        leaf->slot = 0;
        leaf->zeros = 0;
        leaf->count = int(std::min<std::size_t>(kLeafCapacity, ids.size() - first));
        std::copy_n(ids.begin() + std::ptrdiff_t(first), leaf->count, leaf->ids);
        for (int k = 0; k < leaf->count; ++k) {
            const quint32 id = leaf->ids[k];
            if (isIndexed(id))
                mDirectory->fileAfresh(id, leaf->number, k);
            else if (id == 0)
                ++leaf->zeros;
            else
                ++mMarkerCount;
        }
        mZeroCount += leaf->zeros;
        level.push_back(leaf);
    }
    while (level.size() > 1) {
        std::vector<Node*> above;
        for (std::size_t first = 0; first < level.size(); first += kFanout) {
            auto* branch = new Branch;
            branch->count = int(std::min<std::size_t>(kFanout, level.size() - first));
            for (int k = 0; k < branch->count; ++k) {
                Node* child = level[first + std::size_t(k)];
                branch->children[k] = child;
                child->parent = branch;
                child->slot = k;
            }
            recomputeEnds(branch);
            above.push_back(branch);
        }
        level = std::move(above);
    }
    mRoot = level.front();
    for (Leaf* leaf : spare) {
        leaf->count = 0;
        freeNode(leaf);
    }
    mDirectory->dropEmptyPages();
}

// ---- Nodes ----

RowIDList::Leaf* RowIDList::newLeaf()
{
    auto* leaf = new Leaf;
    if (mFreeLeafNumbers.empty()) {
        leaf->number = quint32(mLeaves.size());
        mLeaves.push_back(leaf);
    } else {
        leaf->number = mFreeLeafNumbers.back();
        mFreeLeafNumbers.pop_back();
        mLeaves[leaf->number] = leaf;
    }
    return leaf;
}

void RowIDList::freeNode(Node* node)
{
    if (node->isLeaf) {
        auto* leaf = static_cast<Leaf*>(node);
        Q_ASSERT(leaf->count == 0);
        mLeaves[leaf->number] = nullptr;
        mFreeLeafNumbers.push_back(leaf->number);
        delete leaf;
    } else {
        delete static_cast<Branch*>(node);
    }
}

// Deletes the branches of a subtree and gathers its leaves, which keep their numbers.
void RowIDList::takeApart(Node* node, std::vector<Leaf*>& leaves)
{
    if (node->isLeaf) {
        leaves.push_back(static_cast<Leaf*>(node));
        return;
    }
    auto* branch = static_cast<Branch*>(node);
    for (int k = 0; k < branch->count; ++k)
        takeApart(branch->children[k], leaves);
    delete branch;
}

// Deletes a whole subtree; the directory and the leaf numbers are the caller's to reset.
void RowIDList::freeTree(Node* node)
{
    if (!node)
        return;
    if (node->isLeaf) {
        delete static_cast<Leaf*>(node);
        return;
    }
    auto* branch = static_cast<Branch*>(node);
    for (int k = 0; k < branch->count; ++k)
        freeTree(branch->children[k]);
    delete branch;
}
