// Lifting rows for dragging, tracking them while they are dragged to a new place, and their drop.
//
// Rows are lifted by the press-and-hold timer (the user held still) or at once by a drag that moved far
// enough (no timer): a group row alone, else the selection with its children. Held still in a grid that
// lets rows be dragged out, they become a drag-and-drop item; otherwise, in a grid that reorders, the
// data source picks them up (hidden, listed in PickedUpRows) and the drag tracks the drop target: the row
// after which they would land (DropInsertionAfterRow: -1 before the first, -2 none) and the folder that
// would take them (ParentForDrag). The release inserts them there, lets the host move them
// (DragReorderRows, DragReorderRowsOut), or puts them back; nothing is lost either way.
//
// Words: the "picture" is DraggingRowsImage, which follows the pointer DragReorderYOffset view pixels
// above it; the "gap" is the space the scrolling layer opens at the target, moving by the gap animation.
// Units: the pointer comes in content coordinates, the offset is view pixels; the drop target is found
// from where the picture's rows are drawn, turned into a row position (content, the heading band off).
//
// A lift whose release never comes (another window takes the mouse, the next press arrives first) ends as
// Escape ends it: the rows go back where they were (cancelRowLift).
//
// The program may scroll or sort while the rows are held: the release finds the drop target again under
// the pointer, and the lifted rows by their IDs (followLiftedRows). The rows keep their sort column until
// they are dropped at a place of their own; rows put back (Escape, a release that drops nothing, a release
// where they were) change nothing, the sort and their folders included. Once none of them is left, the lift
// ends as Escape ends it.
//
// Reads and writes the row-drag state (RowDragState), the gap animation, LastClickedCell,
// DidClickInSelection, ShouldAutoscroll, mSortColumn and the data source's pick-up.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Picture.h"
#include "System.h"
#include "editing/CellContainer.h"
#include "geometry/ZoomDivisor.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <utility>

namespace {
// Within this many content pixels of the left edge rows land at the top level, never in a folder.
constexpr double kTopLevelMargin = 15;
// The picture's shadow margin above its rows, view pixels (DraggedRowsImage.cpp).
constexpr int kPictureMarginAbove = 3;

// Where the lifted rows' top is drawn while the pointer is at content y, as a row position (content
// units, the heading band taken off): the picture hangs DragReorderYOffset view pixels above the pointer.
double locateLiftedRowsTop(tbTabulonInternals& grid, double y)
{
    const double zoom = zoomOr1(grid.lZoom);
    return y - (grid.rowDrag.DragReorderYOffset - kPictureMarginAbove) / zoom
        - grid.Calculate_HeadingSpace(true) / zoom;
}

// The drop target under rows whose top lies at p (a row position): the row after which the rows land,
// lowered by one when p lies in the upper half of that row.
int locateDropTarget(tbTabulonInternals& grid, double p)
{
    tbDataSource& source = *grid.iDataSource;
    int target = std::min(source.Count() - 1, grid.RowFromY(truncateToInteger(p), true));
    if (target >= 0 && grid.RowHeightBase(target, false) / 2.0 > p - double(grid.RowTop(target, true)))
        --target;
    return target;
}

// The row after which rows whose drag is at content (x, y) inside the layer land: never among the lifted
// rows, which stay in the list hidden and selected, and at the top level past the children of the folder
// above.
int locateDropRow(tbTabulonInternals& grid, double x, double y)
{
    tbDataSource& source = *grid.iDataSource;
    int target = std::max(locateDropTarget(grid, locateLiftedRowsTop(grid, y)), -1);
    while (target >= 0 && source.Selected(target) && source.RowHidden(target, false))
        --target;
    if (source.PickedUpGroup || x <= kTopLevelMargin) {
        while (target < grid.iListCount() - 1 && source.RowParent(target + 1) >= 0)
            ++target;
    }
    return target;
}

// Whether the lifted rows (ascending), dropped before row, would stand where they stand: no shown row
// lies between the drop place and them, nor among them, and at the left edge (nest false), where rows
// land at the top level, their top rows stand there already. Such a drop changes nothing: not the order,
// not the folder the place would otherwise give them (after a sub folder's last child it could be
// either), not the sort.
bool landsWhereItWas(tbDataSource& source, const QList<int>& lifted, int row, bool nest)
{
    if (lifted.isEmpty())
        return false;
    // Lifted rows, and their children, are hidden: a row shown in the span is another's.
    for (int r = std::min(row, lifted.first()); r <= std::max(row - 1, lifted.last()); ++r) {
        if (!source.RowHidden(r, false))
            return false;
    }
    return nest || std::all_of(lifted.begin(), lifted.end(), [&](int place) {
        const int parent = source.RowParent(place);
        return parent < 0 || std::binary_search(lifted.begin(), lifted.end(), parent);
    });
}
} // namespace

void tbTabulonInternals::HandleTimer_HoldingMouse(TimerTVK* timer)
{
    if (!iDataSource)
        return;
    PointerState& p = pointer;
    RowDragState& d = rowDrag;
    // Held still: nothing was folded for this lift.
    if (timer)
        d.lift.folded(0);
    // The grid went to another window, or was hidden, under the press: its release comes to no grid.
    if (p.pressWindow != window() || !isVisible()) {
        cancelPress();
        return;
    }
    beginWrite();
    // Held: the host's handlers below may replace the grid's table, which then lets its rows go, or close
    // the grid, which puts them back.
    HostCalls host(*this);
    tbDataSource& source = host.table();
    p.DidClickInSelection = false;
    // The press's row, wherever rows added, removed or sorted since have moved it; none once it has gone.
    if (!followPressedRow())
        return;
    if (d.DraggingRows.isEmpty() && source.SelectionCount() == 0)
        return;
    const int pressed = int(p.LastClickedCell->Left);
    if (pressed < 0 || pressed >= source.Count())
        return;

    const bool group = iRowIsGroup(pressed);
    if (group)
        d.DraggingRows = { pressed };
    else
        d.DraggingRows.append(source.SelectedRows(true));
    std::sort(d.DraggingRows.begin(), d.DraggingRows.end());
    d.DraggingRows.erase(std::unique(d.DraggingRows.begin(), d.DraggingRows.end()), d.DraggingRows.end());
    d.DraggingRowIDs.clear();
    if (!source.RowIDs.empty()) {
        for (const int row : std::as_const(d.DraggingRows))
            d.DraggingRowIDs.push_back(source.RowID(row));
    }

    if (const std::optional<Pair> mousing = MousingCell()) {
        if (CellContainer* container = source.CellContainer(int(mousing->Left), int(mousing->Right))) {
            AdjustContainer(-1, -1, container, true, false);
            InvalidateRowImmediatly(int(mousing->Left));
            Refresh(false);
        }
    }

    // The pointer's place in the picture, view pixels: the lifted rows above the pressed one count.
    const double zoom = zoomOr1(lZoom);
    int above = 0;
    for (const int row : d.DraggingRows) {
        if (row == pressed) {
            const double inRow = p.downy - (double(RowTop(row, true)) + Calculate_HeadingSpace(true) / zoom);
            d.DragReorderYOffset = truncateToInt((above + inRow) * zoom) + kPictureMarginAbove;
            if (d.DragReorderYOffset > 1000)
                d.DragReorderYOffset = 200;
            break;
        }
        above += RowHeightBase(row, false);
    }
    maps->rendered_DraggingRows = {};
    for (const int row : d.DraggingRows)
        Clear_CachedRow(row);

    if (settings.mEnableDrag && (timer || !settings.mEnableDragReorder)) {
        Render_DraggingRows(true);
        if (host.ended())
            return;
        if (p.LastClickedCell) {
            doBeginDragItem(false);
            if (host.gridGone())
                return;
        }
        d.DraggingRowsImage.reset();
        d.DraggingRows.clear();
        d.DragReordering = false;
        p.LastClickedCell.reset();
        return;
    }
    // Cells are never reordered.
    if (settings.mCellSelectionMode) {
        d.DraggingRows.clear();
        return;
    }

    d.lasttopofdrag
        = truncateToInt(double(RowTop(d.DraggingRows.first(), true)) + Calculate_HeadingSpace(true) / zoom);
    changeTableHere([&] {
        if (group)
            source.pickUpGroup(pressed);
        else
            source.pickUpSelectedRows();
    });
    // Owed back to this table from now on, whatever ends the lift.
    d.lift.hold(host.heldTable());
    if (const int parent = source.RowParent(pressed); parent >= 0)
        Calculate_CheckState(parent, 0);
    if (source.hasRowHeights() || source.hasHiddenRows()) {
        maps->gridLineRects = {};
        reset_rowtops(0);
    }
    // In the grid: the picture hangs from the pointer (an earlier drag may have left it out).
    d.DragIsOut = false;
    Render_DraggingRows(false);
    // RenderDraggedRows's handler may have replaced the table or closed the grid, which ends the lift, or
    // moved or removed the rows.
    if (host.ended() || d.DraggingRows.isEmpty())
        return;
    if (!followLiftedRows()) {
        cancelRowLift();
        return;
    }
    // The gap is as tall as the lifted rows, whatever part of them the picture shows.
    d.lastheightofdrag = d.DraggingRowsImage ? d.DraggingRowsImageSpace : 0;
    d.DragReordering = true;
    FindAllSpannedCells();

    int target = locateDropTarget(*this, locateLiftedRowsTop(*this, p.DragY));
    // Never among the lifted rows, which stay in the list hidden and selected.
    while (target >= 0 && source.Selected(target))
        --target;
    d.DropInsertionAfterRow = target;
    AdjustScrollingLayerSize();
    Invalidate();
}

void tbTabulonInternals::trackLiftedRows(double x, double y)
{
    RowDragState& d = rowDrag;
    tbDataSource& source = requireDataSource();
    int previous = d.DropInsertionAfterRow;
    const double zoom = zoomOr1(lZoom);
    int target = -2;
    if (x >= 0 && y >= 0 && x <= ScrollingLayerWidth() && y <= ScrollingLayerHeight()) {
        if (d.DragIsOut) {
            // Back in the grid: the gap shows at once.
            Invalidate();
            d.DragIsOut = false;
            previous = -1;
        }
        target = locateDropRow(*this, x, y);
    } else {
        d.DragIsOut = true;
        ParentForDrag(-2);
        Render_DraggingRows(false);
        AdjustScrollingLayerSize();
        // The rest of the drag runs as the platform's; it ended when this returns.
        if (settings.mEnableDrag && doBeginDragItem(true))
            return;
    }
    const bool nearLeftEdge = x <= kTopLevelMargin;
    d.DropInsertionAfterRow = target;

    Animations& a = animation;
    if (previous < 0) {
        a.DragRowAnimationPercent = 1;
        a.DragRowAnimationOffset = 0;
    } else if (previous != target) {
        a.DragRowAnimationStartTime = System::Microseconds();
        a.DragRowAnimationOffset = previous < target ? 1.0 : -1.0;
        a.DragRowAnimationPercent = 0;
        a.DragRowAnimationTimer = true;
    }
    pointer.ShouldAutoscroll = true;
    // The strip the gap covers, which the end of its animation repaints; before the first row, from
    // the top.
    if (target >= -1) {
        const int row = std::max(target, 0);
        d.lasttopofdrag = truncateToInt(double(RowTop(row, true)) + Calculate_HeadingSpace(true) / zoom);
        d.lastheightofdrag = d.DraggingRowsImage ? truncateToInt(RowHeightBase(row, false)
                                 + d.DraggingRowsImageSpace + EffectiveRowHeight(row + 1, false, {}, {}, -1))
                                                 : 0;
    }
    if (!nearLeftEdge && !source.PickedUpGroup && target >= -1)
        ParentForDrag(source.ParentForDropAtRow(target + 1));
    Refresh(false);
}

void tbTabulonInternals::completeRowReorder(double x, double y)
{
    RowDragState& d = rowDrag;
    // The program may have moved the lifted rows meanwhile, or removed them: none left, none drops.
    if (!followLiftedRows()) {
        cancelRowLift();
        return;
    }
    // Held: the host's handlers below may replace the grid's table, which then lets its rows go.
    requireDataSource();
    HostCalls host(*this);
    tbDataSource& source = host.table();
    d.DragReordering = false;
    const bool outside = x < 0 || y < 0 || x > ScrollingLayerWidth() || y > ScrollingLayerHeight();
    // The program may have scrolled or sorted under a pointer held still since its last movement: the
    // rows land where the release is.
    if (!outside && d.DropInsertionAfterRow != -2)
        d.DropInsertionAfterRow = locateDropRow(*this, x, y);
    bool inserted = false;
    // The rows took a place of their own: a sort made meanwhile holds no more.
    bool reordered = false;
    const bool asChild = x > kTopLevelMargin && !source.PickedUpGroup;
    if (outside) {
        bool removeThem = false;
        if (DragReorderRowsOut.isImplemented())
            host.call([&] { DragReorderRowsOut(d.DraggingRows, removeThem); });
        // A table replaced meanwhile took the lift back with it (endHeldGestures), and so did a close.
        if (host.ended())
            return;
        if (removeThem) {
            changeTableHere([&] { source.RemovePickedUpRows(); });
            d.lift.settled();
            inserted = true;
        }
    } else if (d.DropInsertionAfterRow != -2
        && landsWhereItWas(source, d.DraggingRows, d.DropInsertionAfterRow + 1, asChild)) {
        // Let go where they were: they go back as a release that drops nothing puts them.
    } else if (DragReorderRows.isImplemented()
        && host.call([&] { return DragReorderRows(d.DraggingRows, d.DropInsertionAfterRow + 1); })) {
        if (host.ended())
            return;
        reordered = true;
        iClearSelections(true);
    } else if (!host.ended() && pointer.LastClickedCell && d.DropInsertionAfterRow != -2) {
        const int newRow = changeTableHere(
            [&] { return source.InsertPickedUpRowsAt(d.DropInsertionAfterRow + 1, asChild); });
        if (newRow >= 0) {
            d.lift.settled();
            inserted = true;
            reordered = true;
            if (iColumnType(0) == CellTypes::CheckBox) {
                if (const int parent = source.RowParent(newRow); parent >= 0)
                    Calculate_CheckState(parent, 0);
            }
            if (iRowIsGroup(newRow))
                iRowExpanded(newRow, d.ExpandGroupOnDrop);
        }
    }
    // A handler that refused the reorder may have closed the grid or given it another table, which put
    // the rows back.
    if (host.ended())
        return;
    // Rows that went nowhere come back where they were: nothing is lost.
    if (!inserted)
        putLiftedRowsBack();
    if (reordered)
        assignSortColumn(SourceColumn(-1));
    d.DraggingRows.clear();
    d.DraggingRowIDs.clear();
    reset_rowtops(0);
    d.DraggingRowsImage.reset();
    d.DraggingRowsImageSpace = 0;
    pointer.LastClickedCell.reset();
    d.DropInsertionAfterRow = -2;
    ParentForDrag(-1);
    FindAllCellOverlaps();
    FindAllSpannedCells();
    if (Change.isImplemented())
        host.call([&] { Change(); });
    if (host.ended())
        return;
    maps->gridLineRects = {};
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    AdjustScrollingLayerSize();
    iRedraw();
}

void tbTabulonInternals::cancelRowLift()
{
    RowDragState& d = rowDrag;
    // Rows a drag item took are its own until it ends (dragLift).
    if (d.dragLift || (d.DraggingRows.isEmpty() && !d.DragReordering && !d.lift.held()))
        return;
    putLiftedRowsBack();
    d.DraggingRows.clear();
    d.DraggingRowIDs.clear();
    d.DraggingRowsImage.reset();
    d.DraggingRowsImageSpace = 0;
    d.DragReordering = false;
    d.DropInsertionAfterRow = -2;
    animation.DragRowAnimationTimer = false;
    pointer.ShouldAutoscroll = false;
    // The rest of the press drags nothing: its movements select no rows either.
    pointer.LastClickedCell.reset();
    ParentForDrag(-1);
    reset_rowtops(0);
    // The rows after the lifted ones take their alternating colours back.
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    AdjustScrollingLayerSize();
    Refresh(false);
}

void tbTabulonInternals::putLiftedRowsBack()
{
    RowDragState& d = rowDrag;
    // To the table they were lifted from, bound or not by now. A pick-up this lift does not hold is a
    // drag's, or another grid's on a shared table.
    if (d.lift.held())
        changeTableHere([&] { d.lift.putBack(); });
}

void enginestate::LiftedRows::putBack()
{
    const quint32 group = std::exchange(mFolded, 0);
    const std::shared_ptr<tbDataSource> table = std::exchange(mTable, nullptr);
    if (!table)
        return;
    table->CancelRowPickup(true);
    // Kept children show again as they stood; others only the host's expansion adds.
    if (const int row = group != 0 ? table->RowByID(group) : -1;
        row >= 0 && table->ChildrenPersist && !table->RowExpanded(row))
        table->RowExpanded(row, true);
}

bool tbTabulonInternals::followLiftedRows()
{
    RowDragState& d = rowDrag;
    if (d.DraggingRowIDs.empty() || !iDataSource)
        return true;
    QList<int> rows;
    for (const quint32 id : d.DraggingRowIDs) {
        if (const int row = iDataSource->RowByID(id); row >= 0)
            rows.append(row);
    }
    if (rows.isEmpty())
        return false;
    std::sort(rows.begin(), rows.end());
    d.DraggingRows = rows;
    return true;
}
