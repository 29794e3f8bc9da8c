// Adding, inserting and removing rows, the row count and the locked-row shortcuts.
//
// The data source changes its rows; the engine then brings what it derives from them up to date.
// Nothing is laid out per row: every change arms AddRowCompleteTimer, which is a no-op while the timer
// is armed, so that a burst of additions made in one go is sorted, sized and laid out once by its
// completion (DeferredWork.cpp). Each change also drops the cached row tops from the first row it
// changed (rows appended at the end: from the old count, so that streaming rows in re-sums nothing);
// an insertion drops the cached pictures of the rows from the insertion on, not all of them.
//
// Reads and writes: the rows, AddRowCompleteTimer, the row tops, the row-picture caches, the overlap
// records, gridLineRects, RowBGSequence, LastClickedCell, the focused and the edited cell (which follows
// its row by ID, and ends first when its row is removed).
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "Thread.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {
// Adds rows through add, then completes and drops the row tops from the first new row: from the old end
// for rows appended, from their place for rows added as children of the data source's CurrentParent
// (they end at LastIndex). The data source announces the new rows meanwhile; this grid takes nothing from
// its own announcement.
template <typename Add>
void addRows(tbTabulonInternals& grid, Add add)
{
    grid.beginWrite();
    tbDataSource& source = grid.requireDataSource();
    const int before = source.Count();
    grid.changeTableHere([&] { add(source); });
    grid.completeRowsSoon();
    const int added = source.Count() - before;
    grid.reset_rowtops(added > 0 ? std::clamp(source.LastIndex - added + 1, 0, before) : 0);
    // Children of CurrentParent go in above the rows after it.
    grid.settleEditedRow();
}
} // namespace

void tbTabulonInternals::iAddRow()
{
    addRows(*this, [](tbDataSource& source) { source.AddRow(); });
}

void tbTabulonInternals::iAddRow(const QStringList& texts)
{
    addRows(*this, [&](tbDataSource& source) { source.AddRow(texts); });
}

void tbTabulonInternals::iAddRow(const QString& text)
{
    addRows(*this, [&](tbDataSource& source) { source.AddRow(text); });
}

void tbTabulonInternals::iAddRow(const QVariantList& values)
{
    addRows(*this, [&](tbDataSource& source) { source.AddRow(values); });
}

void tbTabulonInternals::iAddRows(const QStringList& texts, const QVariantList& tags)
{
    addRows(*this, [&](tbDataSource& source) { source.AddRows(texts, tags); });
}

void tbTabulonInternals::iAddRows(const QVariantList& rows, const QVariantList& tags)
{
    addRows(*this, [&](tbDataSource& source) { source.AddRows(rows, tags); });
}

void tbTabulonInternals::iAddChildRow(int parent, const QStringList& texts)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().AddChildRow(parent, texts); });
    childRowAdded(parent);
}

void tbTabulonInternals::iAddChildRow(int parent, const QString& text)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().AddChildRow(parent, QVariant(text)); });
    childRowAdded(parent);
}

void tbTabulonInternals::iAddChildRow(int parent, const QVariantList& values)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().AddChildRow(parent, values); });
    childRowAdded(parent);
}

void tbTabulonInternals::childRowAdded(int parent)
{
    iRowIsFolder(parent, true);
    armRowCompletion();
    reset_rowtops(parent);
    settleEditedRow();
    // The rows below the parent move down a place: their alternating colours change.
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Invalidate();
}

void tbTabulonInternals::iAddFolder(const QStringList& texts)
{
    iAddRow(texts);
    iRowIsFolder(iDataSource->LastIndex, true);
    iHierarchical(true);
}

void tbTabulonInternals::iInsertRow(int row, const QStringList& texts, int depth)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().InsertRow(row, texts, depth); });
    rowsInserted(row);
}

void tbTabulonInternals::iInsertRow(int row, const QString& text, int depth)
{
    iInsertRow(row, QStringList { text }, depth);
}

void tbTabulonInternals::iInsertRow(int row, const QVariantList& values, int depth)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().InsertRow(row, values, depth); });
    rowsInserted(row);
}

void tbTabulonInternals::iInsertRows(int row, const QStringList& texts, const QVariantList& tags)
{
    beginWrite();
    changeTableHere([&] { requireDataSource().InsertRows(row, texts, tags); });
    rowsInserted(row);
}

void tbTabulonInternals::rowsInserted(int row)
{
    completeRowsSoon();
    reset_rowtops(row);
    Clear_CachedRowsAfter(row);
    settleEditedRow();
}

void tbTabulonInternals::iInsertFolder(int row, const QString& text, int depth)
{
    iInsertRow(row, text, depth);
    // The insertion dropped the pictures from the row on already: the data source's own mark will do.
    iDataSource->isFolder(iDataSource->LastIndex, true);
    iHierarchical(true);
    reset_rowtops(row);
}

void tbTabulonInternals::iRemoveRow(int row)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    AdjustContainers(-1, -1, false, false);
    if (row < 0)
        return;
    // Check states depend on the row when the table has a check-box column: its parent's, or, for a
    // top-level row, the check-all boxes'.
    bool hasCheckBoxColumn = false;
    int parent = -1;
    for (int column = 0, n = source.ColumnCount(); column < n; ++column) {
        if (iColumnType(column) == CellTypes::CheckBox) {
            hasCheckBoxColumn = true;
            parent = source.RowDepth(row) > 0 ? source.RowParent(row) : -1;
            break;
        }
    }
    // The focus goes with its row, or with a child row that leaves along with it: the ID of a row that
    // is gone belongs to no row of the table.
    if (const std::optional<Pair> focused = FocusedCell();
        focused && (focused->Left == row || isDescendantOf(int(focused->Left), row)))
        FocusedCell(std::nullopt);
    // An edit in the row or among the children it takes along ends while its row is still there; one
    // elsewhere follows its row.
    settleEditedRow();
    if (const std::optional<Pair> edited = editingCell();
        edited && row < source.Count() && (edited->Left == row || isDescendantOf(int(edited->Left), row)))
        endRunningEdit();
    changeTableHere([&] { source.RemoveRow(row); });
    settleEditedRow();
    completeRowsSoon();
    reset_rowtops(row);
    // The completion rebuilds every overlap record; those of the cells at this index go now.
    for (int column = 0, n = iColumnCount(); column < n; ++column)
        Clear_OverlapsForCell(row, column);
    if (hasCheckBoxColumn) {
        for (int column = 0; column < source.ColumnCount(); ++column) {
            const std::shared_ptr<ListColumn> object = iColumn(column);
            if (!object || object->Type != CellTypes::CheckBox)
                continue;
            if (parent >= 0)
                Calculate_CheckState(parent, column);
            else
                calculate_columnCheckAllState(column);
        }
    }
    maps->gridLineRects = {};
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Invalidate();
}

void tbTabulonInternals::iDeleteAllRows()
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    // A cooperative thread leaves the containers, which are widgets, alone.
    if (!Thread::Current())
        AdjustContainers(-1000, -1000, false, false);
    endRunningEdit();
    changeTableHere([&] { source.DeleteAllRows(); });
    InvalidateAllCells();
    pointer.LastClickedCell.reset();
    FocusedCell(std::nullopt);
    maps->OverlappedCells = {};
    maps->OverlappingCells = {};
    maps->OverlappedRows = {};
    iHierarchical(false);
    reset_rowtops(0);
    AdjustScrollingLayerSize();
    renderCache.RowBGSequence = { false };
    // The count is read on every pass: a handler may add or remove columns.
    for (int column = 0; column < source.ColumnCount(); ++column) {
        const std::shared_ptr<ListColumn> object = iColumn(column);
        if (object && object->HasCheckAllCheckBox)
            calculate_columnCheckAllState(column);
    }
}

int tbTabulonInternals::iListCount()
{
    return requireDataSource().Count();
}

void tbTabulonInternals::iListCount(int count)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    settleEditedRow();
    // An edit in a row that is cut ends while its row is still there.
    if (const std::optional<Pair> edited = editingCell(); edited && count >= 0 && edited->Left >= count)
        endRunningEdit();
    {
        // Its announcement drops the row tops from the first row cut or appended.
        const QScopedValueRollback<int> own(layoutCache.countChangedFrom, std::min(source.Count(), count));
        source.Count(true, count);
    }
    completeRowsSoon();
}

int tbTabulonInternals::iLastIndex()
{
    return requireDataSource().LastIndex;
}

void tbTabulonInternals::iLockRows(int count)
{
    iLockedRowCount(count);
}

void tbTabulonInternals::iLockColumns(int count)
{
    iLockedColumnCount(count);
}

void tbTabulonInternals::iLockFooter(int count)
{
    iFooterRowCount(count);
}

std::shared_ptr<tbDataSource> tbTabulonInternals::MakeNewDataSource()
{
    return std::make_shared<tbDataSource>();
}
