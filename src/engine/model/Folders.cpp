// Folder expansion and collapse, whether collapsing keeps the children, and showing every row.
//
// The data source keeps the hierarchy and each folder's expanded state; expanding shows the kept
// children, or (ChildrenPersist off) starts the folder empty so that the host's ExpandRow adds them
// anew, as children of the folder because the data source's CurrentParent names it meanwhile. Around
// the change the engine keeps what it holds by row index on the right rows: the data source's
// CurrentParent, the focused cell (the data source keeps it by row ID; reassigning it tells the host
// and repaints), the edited and the last clicked cell.
//
// Reads and writes: CurrentParent, ChildrenPersist, the rows' expanded and hidden states,
// AddRowCompleteTimer, ChildRowsImage, gridLineRects, the focused, edited and last clicked cells.
#include "DataSource.h"
#include "EngineMaps.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

void tbTabulonInternals::doExpandRow(int row)
{
    beginWrite();
    requireDataSource();
    // Held for the run: the host's ExpandRow may close the grid or bind another data source meanwhile,
    // which leaves the folder open in its own table and ends the run.
    HostCalls host(*this);
    const std::shared_ptr<tbDataSource> source = host.heldTable();
    const TrackedRows tracked = rememberTrackedRows();
    // Children dropped by the expansion (ChildrenPersist off, the folder open already) take an edit
    // among them along; it ends while its row is still there.
    if (const std::optional<Pair> edited = editingCell();
        edited && !source->ChildrenPersist && isDescendantOf(int(edited->Left), row))
        endRunningEdit();
    if (host.ended())
        return;
    {
        const int parent = source->CurrentParent;
        const quint32 parentID = parent >= 0 ? source->RowID(parent) : 0;
        // Put back on every way out: left on the folder, every later addition would land in it.
        const auto restoreParent = qScopeGuard([&] {
            source->CurrentParent = parentID != 0 ? source->RowByID(parentID) : -1;
        });
        source->CurrentParent = row;
        // The children dropped and added again are laid out below, once.
        changeTableHere([&] {
            source->RowExpanded(row, true);
            host.call([&] { ExpandRow(row); });
        });
        if (host.ended())
            return;
        // The completion the host's additions armed runs below, once.
        timers.AddRowCompleteTimer->Mode(0);
        doSort(false);
    }
    if (host.ended())
        return;
    Render_ChildRows(row);
    maps->gridLineRects = {};
    reset_rowtops(row);
    restoreTrackedRows(tracked);
    if (const std::optional<Pair> focused = FocusedCell())
        FocusedCell(focused);
    if (host.ended())
        return;
    {
        // The rows are sorted already: the completion's own sort would run again and, without a
        // picture of the children, scroll.
        const QScopedValueRollback<bool> sorted(sorting.isSorting, true);
        HandleTimer_AddRowComplete(timers.AddRowCompleteTimer.get());
    }
    animation.ChildRowsImage.reset();
    // The row's own picture shows its state: a group's "Hide" link in place of "Show".
    iInvalidateRow(row);
}

void tbTabulonInternals::iCollapseRow(int row)
{
    beginWrite();
    requireDataSource();
    // The focus's, the edit's and the host's CollapseRow may close the grid or bind another table: the
    // fold is then done, or left undone, in its own table, and the run ends.
    HostCalls host(*this);
    tbDataSource& source = host.table();
    if (const std::optional<Pair> focused = FocusedCell(); focused && isDescendantOf(int(focused->Left), row))
        FocusedCell(std::nullopt);
    // An edit inside the folder ends while its row is still where it was; a row that is kept hidden keeps
    // refused text as it was typed.
    if (const std::optional<Pair> edited = editingCell(); edited && isDescendantOf(int(edited->Left), row))
        endRunningEdit(source.ChildrenPersist ? OpenEditor::StoreText : OpenEditor::Close);
    if (host.ended())
        return;
    const TrackedRows tracked = rememberTrackedRows();
    Render_ChildRows(row);
    changeTableHere([&] { source.RowExpanded(row, false); });
    // A focused row outside the folder that is hidden after all leaves the focus on the folder row.
    if (const std::optional<Pair> focused = FocusedCell();
        focused && focused->Left >= 0 && source.RowHidden(int(focused->Left), false))
        FocusedCell(Pair { row, focused->Right });
    if (host.ended())
        return;
    host.call([&] { CollapseRow(row); });
    if (host.ended())
        return;
    reset_rowtops(row);
    restoreTrackedRows(tracked);
    if (const std::optional<Pair> focused = FocusedCell())
        FocusedCell(focused);
    if (host.ended())
        return;
    iInvalidateRow(row);
    // The rows below moved up, whoever folded the row (CollapseRowAt comes straight here): the scroll
    // range and the view follow at once.
    AdjustScrollingLayerSize();
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Invalidate();
}

bool tbTabulonInternals::iChildrenPersist()
{
    return requireDataSource().ChildrenPersist;
}

void tbTabulonInternals::iChildrenPersist(bool persist)
{
    beginWrite();
    requireDataSource().ChildrenPersist = persist;
}

void tbTabulonInternals::iUnhideAllRows()
{
    beginWrite();
    requireDataSource().UnhideAllRows();
    completeRowsSoon();
    reset_rowtops(0);
}

bool tbTabulonInternals::isDescendantOf(int row, int folder)
{
    tbDataSource& source = requireDataSource();
    if (row < 0 || folder < 0 || row == folder)
        return false;
    // Bounded by the row count: a cycle of parents never holds the walk.
    for (int parent = source.RowParent(row), steps = source.Count(); parent >= 0 && steps > 0;
         parent = source.RowParent(parent), --steps) {
        if (parent == folder)
            return true;
    }
    return false;
}
