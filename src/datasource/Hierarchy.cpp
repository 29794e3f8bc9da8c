// tbDataSource: folders, groups and child counts, and the row hierarchy: parents, children, depths,
// expansion, SwapRows, SetParent, RemoveFromParent and iHierarchical.
//
// The tree lives beside the flat row order, in maps keyed by row ID (HierarchyMaps): a child's parent
// link (dRowParents) and its entry in the parent's child set (dRowChildren) are two records of one
// relation, written together by SetParent and dropped together by RemoveFromParent. Depths are stored
// numbers, written when a row is linked and never recomputed for its descendants. A folder's
// descendants follow it directly in the row order, which is what DeepChildCount's index arithmetic
// relies on.
//
// Hosts can link rows into parent cycles; every walk here (counting, expanding) stops at a row it is
// already inside, so that it ends.
#include "DataSourceMaps.h"

#include <QScopeGuard>
#include <algorithm>
#include <limits>

// ---- Folder and group marks ----

bool tbDataSource::isFolder(int row)
{
    if (!RowIDs.inRange(row))
        return false;
    const RowSet& folders = mMaps->hierarchy.dFolderRows;
    return !folders.empty() && folders.contains(RowID(row));
}

void tbDataSource::isFolder(int row, bool folder)
{
    if (!RowIDs.inRange(row))
        return;
    HierarchyMaps& h = mMaps->hierarchy;
    const quint32 id = RowID(row);
    const bool changed = folder ? h.dFolderRows.insert(id).second : h.dFolderRows.erase(id) > 0;
    if (changed) {
        ++h.generation;
        // Its disclosure triangle.
        tellRowAltered(row);
    }
}

bool tbDataSource::isGroup(int row)
{
    if (!RowIDs.inRange(row))
        return false;
    const RowSet& groups = mMaps->hierarchy.dGroupRows;
    return !groups.empty() && groups.contains(RowID(row));
}

void tbDataSource::isGroup(int row, bool group)
{
    if (!RowIDs.inRange(row))
        return;
    HierarchyMaps& h = mMaps->hierarchy;
    const quint32 id = RowID(row);
    // A group sorts at its own depth: a grid sorted before sorts again.
    ++mRowsStamp;
    if (!group) {
        // The folder mark, the depth and the cell type stay.
        h.dGroupRows.erase(id);
        tellRowAltered(row);
        return;
    }
    h.dGroupRows.insert(id);
    {
        // Told once, below.
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        isFolder(row, true);
        // Depth -1 puts the group's children at depth 0, not indented.
        mMaps->hierarchy.dRowDepths.insert_or_assign(id, -1);
        CellType(row, 0, Enums::CellTypes::Normal);
    }
    tellRowAltered(row);
}

bool tbDataSource::GroupSuppressShowHideText(int row)
{
    if (!RowIDs.inRange(row))
        return false;
    return mMaps->hierarchy.dShowHideRows.contains(RowID(row));
}

void tbDataSource::GroupSuppressShowHideText(int row, bool suppress)
{
    if (!RowIDs.inRange(row))
        return;
    RowSet& flags = mMaps->hierarchy.dShowHideRows;
    if (suppress)
        flags.insert(RowID(row));
    else
        flags.erase(RowID(row));
    tellRowAltered(row);
}

bool tbDataSource::iHierarchical()
{
    const HierarchyMaps& h = mMaps->hierarchy;
    // More folders than group marks: some folder is no group row.
    if (h.dFolderRows.size() > h.dGroupRows.size())
        return true;
    return std::any_of(
        h.dFolderRows.begin(), h.dFolderRows.end(), [&](quint32 id) { return !h.dGroupRows.contains(id); });
}

void tbDataSource::iHierarchical(bool value)
{
    // Remembered only: the answer always comes from the folder and group marks.
    miHierarchical = value;
}

// ---- Child counts ----

int tbDataSource::ChildCount(int row)
{
    if (!RowIDs.inRange(row) || !isFolder(row))
        return 0;
    const auto& children = mMaps->hierarchy.dRowChildren;
    const auto it = children.find(RowID(row));
    return it == children.end() ? 0 : it->second.size();
}

int tbDataSource::DeepChildCount(int row, bool expandedOnly)
{
    if (!RowIDs.inRange(row) || !isFolder(row))
        return 0;
    if (expandedOnly && !RowExpanded(row))
        return 0;
    const int direct = ChildCount(row);
    if (direct == 0)
        return 0;

    HierarchyMaps& h = mMaps->hierarchy;
    const quint32 id = RowID(row);
    auto& memo = h.deepCountMemo;
    if (memo.id == id && memo.generation == h.generation && memo.rowsVersion == RowIDs.version())
        return memo.count;

    // Each frame counts one folder: its own children were added when it was entered; a child that is
    // a folder with children adds those and is entered in turn. A child that is the folder itself ends
    // that folder's count; a child that is a folder already being counted further up (a parent cycle)
    // adds its own entry only.
    struct Frame {
        int row;
        quint32 id;
        RowChildSet::Iterator at, end;
    };
    const auto& sets = h.dRowChildren;
    const auto enter = [&](std::vector<Frame>& stack, int r, quint32 folderID) {
        const auto set = sets.find(folderID);
        if (set == sets.end())
            return false;
        stack.push_back({ r, folderID, set->second.begin(), set->second.end() });
        return true;
    };
    qint64 count = direct;
    std::vector<Frame> stack;
    enter(stack, row, id);
    RowSet counting { id };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const int child = frame.at == frame.end ? frame.row : RowByID(*frame.at);
        if (child == frame.row) {
            counting.erase(frame.id);
            stack.pop_back();
            continue;
        }
        const quint32 childID = *frame.at;
        ++frame.at;
        if (child < 0 || counting.contains(childID) || !isFolder(child))
            continue;
        const int grandchildren = ChildCount(child);
        if (grandchildren > 0 && enter(stack, child, childID)) {
            count += grandchildren;
            counting.insert(childID);
        }
    }
    const int answer = int(std::min<qint64>(count, std::numeric_limits<int>::max()));
    memo = { id, answer, h.generation, RowIDs.version() };
    return answer;
}

void tbDataSource::CollapseSelectedRows()
{
    const QList<int> rows = SelectedRows(false);
    // From the bottom up, so that removing one folder's children moves none of the folders still to do.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (isFolder(*it) && RowExpanded(*it))
            RowExpanded(*it, false);
    }
}

// ---- Links ----

void tbDataSource::SetParent(qint64 childID, qint64 parentID, int parentRow)
{
    HierarchyMaps& h = mMaps->hierarchy;
    const auto child = quint32(childID);
    if (parentID == -1) {
        // The former parent's child set, the depth and the folder mark stay.
        h.dRowParents.erase(child);
        return;
    }
    const auto parent = quint32(parentID);
    auto& memo = h.deepCountMemo;
    const bool memoCurrent
        = memo.id == parent && memo.generation == h.generation && memo.rowsVersion == RowIDs.version();

    RowChildSet& siblings = h.dRowChildren[parent];
    // A fresh leaf under a folder whose count is remembered adds exactly one to that count. After a
    // roll-over of the IDs a "fresh" ID may still sit in some other child set, so the memo is dropped.
    const bool addsOne = memoCurrent && child != parent && !siblings.contains(child)
        && !h.dFolderRows.contains(child) && h.dFolderRows.contains(parent) && !IDsRolledOver;
    siblings.insert(child);
    h.dFolderRows.insert(parent);
    const auto parentDepth = h.dRowDepths.find(parent);
    h.dRowDepths.insert_or_assign(child, (parentDepth == h.dRowDepths.end() ? 0 : parentDepth->second) + 1);
    const bool parentStored = RowIDs.inRange(parentRow) && RowIDs[parentRow] == parent;
    if (parentStored || RowByID(parent) >= 0)
        h.dRowParents.insert_or_assign(child, parent);
    else
        h.dRowParents.erase(child);
    ++h.generation;
    if (addsOne) {
        ++memo.count;
        memo.generation = h.generation;
    }
}

void tbDataSource::RemoveFromParent(qint64 childID)
{
    HierarchyMaps& h = mMaps->hierarchy;
    const auto child = quint32(childID);
    const auto link = h.dRowParents.find(child);
    if (link == h.dRowParents.end())
        return;
    // The parent's child set stays, even empty, and the parent stays a folder.
    if (const auto set = h.dRowChildren.find(link->second); set != h.dRowChildren.end())
        set->second.erase(child);
    h.dRowParents.erase(link);
    h.dRowDepths.erase(child);
    ++h.generation;
}

int tbDataSource::RowParent(int row)
{
    if (!RowIDs.inRange(row))
        return -1;
    const auto& parents = mMaps->hierarchy.dRowParents;
    const auto it = parents.find(RowID(row));
    return it == parents.end() ? -1 : RowByID(it->second);
}

void tbDataSource::RowParent(int row, int parentRow)
{
    if (!RowIDs.inRange(row))
        return;
    const quint32 id = RowID(row);
    // Re-parenting moves the row: left in its former parent's child set, it would be counted as that
    // folder's descendant too, and the index arithmetic over descendants would reach foreign rows.
    RemoveFromParent(id);
    // No parent row (-1, or an index outside the rows) makes it a top-level row; it never links the
    // row under an ID that no row has.
    if (RowIDs.inRange(parentRow)) {
        SetParent(id, RowID(parentRow), parentRow);
        // The parent's disclosure triangle.
        tellRowAltered(parentRow);
    }
    // Its depth.
    tellRowAltered(row);
}

QList<int> tbDataSource::RowChildren(int row)
{
    QList<int> rows;
    if (!RowIDs.inRange(row))
        return rows;
    const auto& children = mMaps->hierarchy.dRowChildren;
    const auto it = children.find(RowID(row));
    if (it == children.end())
        return rows;
    const QList<quint32> ids = it->second.ids();
    rows.reserve(ids.size());
    for (quint32 id : ids)
        rows << RowByID(id);
    return rows;
}

int tbDataSource::RowDepth(int row)
{
    if (!RowIDs.inRange(row))
        return 0;
    const auto& depths = mMaps->hierarchy.dRowDepths;
    const auto it = depths.find(RowID(row));
    return it == depths.end() ? 0 : it->second;
}

void tbDataSource::RowDepth(int row, int depth)
{
    if (!RowIDs.inRange(row))
        return;
    // Stored whatever its value (0 too); the descendants keep theirs. Rows sort depth by depth: a grid
    // sorted before sorts again.
    mMaps->hierarchy.dRowDepths.insert_or_assign(RowID(row), depth);
    ++mRowsStamp;
    tellRowAltered(row);
}

// ---- Expansion ----

bool tbDataSource::RowExpanded(int row)
{
    if (!RowIDs.inRange(row))
        return false;
    const auto& expanded = mMaps->hierarchy.dRowsExpanded;
    const auto it = expanded.find(RowID(row));
    return it != expanded.end() && it->second;
}

void tbDataSource::RowExpanded(int row, bool expanded)
{
    if (!RowIDs.inRange(row))
        return;
    const quint32 id = RowID(row);
    std::vector<quint32> children;
    {
        const auto& sets = mMaps->hierarchy.dRowChildren;
        if (const auto it = sets.find(id); it != sets.end())
            for (quint32 child : it->second)
                children.push_back(child);
    }
    std::sort(children.begin(), children.end());
    if (!children.empty() && !ChildrenPersist) {
        // Expanding and collapsing both drop the children: the host adds them again on expansion. Each
        // goes through RemoveRow, the highest ID first; their slots are cut together at the end.
        runRemoval([&] {
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (const int child = RowByID(*it); child >= 0 && *it != id)
                    RemoveRow(child);
            }
        });
    } else if (!children.empty()) {
        // The views hear of the folder once, below.
        const QScopedValueRollback<int> quiet(mQuietRows, mQuietRows + 1);
        auto& path = mMaps->expansionPath;
        path.push_back(id);
        const auto leave = qScopeGuard([&] { path.pop_back(); });
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const int child = RowByID(*it);
            if (child < 0)
                continue;
            if (!expanded) {
                RowHiddenAssign(child, true);
                continue;
            }
            RowHiddenAssign(child, false);
            // The child folder's own state decides whether its children show. A folder whose expansion
            // is being applied further out (a parent cycle) is not applied again.
            if (isFolder(child) && std::find(path.begin(), path.end(), *it) == path.end())
                RowExpanded(child, RowExpanded(child));
        }
    }
    mMaps->hierarchy.dRowsExpanded.insert_or_assign(id, expanded);
    // Its disclosure triangle and the rows below it.
    tellRowAltered(row);
    tellHeightsChanged(row);
}

// ---- Moving rows ----

void tbDataSource::SwapRows(int row1, int row2)
{
    if (!RowIDs.inRange(row1) || !RowIDs.inRange(row2))
        throw OutOfBoundsException(
            QStringLiteral("Cannot swap rows %1 and %2: a row is outside the rows").arg(row1).arg(row2));
    const quint32 a = RowID(row1);
    const quint32 b = RowID(row2);
    RowIDs.list().set(row1, b);
    RowIDs.list().set(row2, a);
    tellDataChanged();
}
