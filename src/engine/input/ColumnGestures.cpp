// The gestures of the column headings: a press in the header band (a column edge starts a resize, a
// check-all box toggles, a heading is pressed), a click on a heading (HeaderPressed, else a sort by that
// column, its direction reversed when it already is the sort column), a heading dragged to a new place
// (ColumnDrag and ColumnDragTo may refuse; the neighbours slide aside; the release moves the column to
// the target under it, in the columns as they are then, among the locked columns or the others as the
// pointer is over their headings, and raises ColumnReorder), a column edge dragged
// (Calculate_ColumnWidthsDrag), and the end of either gesture without its release (Escape, the focus
// leaving).
//
// Numbers: the engine's columns are data-source positions, left to right as shown; events carry public
// columns (mapColumnGet). The sort column is kept by position, so a column move finds it again by ID.
// The press, the drag and the release find headings and edges in view pixels where they are drawn
// (HeadingBand.cpp), as the hover does; a heading drag starts only past the platform's drag distance,
// short of which the press stays a click.
//
// Reads and writes the column-drag state (ColumnDragState), LastClickedCell, PreventDoubleClick,
// inDoubleClick, ShouldAutoscroll, mSortColumn and the columns' SortDirection and WidthExpression.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "Picture.h"
#include "geometry/ZoomDivisor.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <cmath>

using TarvoTabulon::ListColumn;

// ---------------------------------------------------------------------------------------------
// The press

bool tbTabulonInternals::pressHeaderBand(const Point& view)
{
    AdjustContainers(-1000, -1000, false, false);
    const int x = truncateToInt(view.X());
    const int count = iColumnCount();

    // Where the hover shows the resize cursor, at any zoom and scroll.
    if (const int column = settings.mColumnsResizable ? locateHeadingEdge(x) : -1; column >= 0) {
        const std::shared_ptr<ListColumn> col = iDataSource->Column(column);
        // The edge of a column that may not be resized swallows the press.
        if (!col->UserResizable || col->Hidden)
            return true;
        ColumnResizingIndex(column);
        // A locked column's edge stays put while the others scroll: the drag measures it there.
        pointer.DragInLockedCol = column < settings.mLockedColumnCount && mbounds.left() < 0;
        pointer.PreventDoubleClick = true;
        // The drag works on pixel widths; the release gives each column its own kind back.
        QStringList& origins = columnDrag.DragResizeColumnOrigins;
        origins.clear();
        for (int k = 0; k < count; ++k) {
            ListColumn& c = *iDataSource->Column(k);
            origins << c.WidthExpression;
            c.WidthExpression = QString::number(mColumnWidth(k));
        }
        columnDrag.ColumnResizeLastAcceptedX = -1;
        return true;
    }

    const int column = locateHeadingColumn(x);
    iInvalidateHeader();
    Refresh(false);
    if (column < 0 || column >= count)
        return true;

    HostCalls host(*this);
    if (iDataSource->ColumnType(column) == CellTypes::CheckBox && iDataSource->Column(column)->HasCheckAllCheckBox) {
        // Where the band draws the box, at every zoom and scroll; any height within the band counts.
        if (const std::optional<Rect> box = Calculate_CheckAllBoxViewRect(column);
            box && box->Left() < view.X() && view.X() < box->Left() + box->Width()) {
            handle_checkAllCheckbox(column);
            if (!host.gridGone())
                pointer.PreventDoubleClick = true;
            return false;
        }
    }

    editingCell(std::nullopt);
    // The edit's end may close the grid or give it another table: the press on its heading ends with it.
    if (host.ended())
        return true;
    pointer.LastClickedCell.reset();
    pointer.PreventDoubleClick = true;
    pointer.inDoubleClick = false;
    columnDrag.LastHeadingColumnMouseDown = column;
    columnDrag.ColumnDraggingOffset = truncateToInt((view.X() - locateHeadingLeft(column)) / zoomOr1(lZoom));
    return true;
}

// ---------------------------------------------------------------------------------------------
// The drag

bool tbTabulonInternals::dragHeading(double x, double y)
{
    ColumnDragState& d = columnDrag;
    int publicColumn = d.LastHeadingColumnMouseDown;
    mapColumnGet(publicColumn);
    if (d.ColumnDraggingIndex == -1 && d.LastHeadingColumnMouseDown >= 0) {
        // A hand's tremor is no drag: short of the platform's drag distance the press stays a click.
        const double zoom = zoomOr1(lZoom);
        const double moved = (std::abs(x - pointer.downx) + std::abs(y - pointer.downy)) * zoom;
        if (moved < QApplication::startDragDistance())
            return true;
        // Refused, the host is asked again at the next movement.
        HostCalls host(*this);
        if (host.call([&] { return ColumnDrag(publicColumn); }))
            return false;
        // The handler may have ended the press (its table replaced, its column removed, the grid closed).
        if (host.ended() || d.LastHeadingColumnMouseDown < 0)
            return true;
        const int column = d.LastHeadingColumnMouseDown;
        d.ColumnDraggingIndex = column;
        ColumnDragNewIndex(column);
        d.ColumnDragImage = AddShadow(render_Column(column, true, -1), 10, false, false, true, true);
        pointer.ShouldAutoscroll = true;
        // Nothing slides at the start: every column rests where it is shown.
        restColumnDragSlides();
        AdjustVibrantHeader();
        Refresh(false);
        return true;
    }
    if (d.ColumnDraggingIndex < 0)
        return false;

    // The target: the first column whose middle lies at or right of the dragged picture's left edge,
    // the dragged column counted at its old place, each where the view shows it: locked columns at their
    // fixed places, the others scrolled, and none that lies wholly under the locked ones; one partly under
    // them has the middle of the part that shows. A column of no width (a hidden one) has no middle to aim
    // at: taken as the target it would keep a drop onto the column after it from moving anything.
    const double zoom = zoomOr1(lZoom);
    const double left = (truncateToInt(x) - d.ColumnDraggingOffset) * zoom + mbounds.left();
    const bool scrolled = mbounds.left() < 0;
    const int lockedWidth = calculate_lockedColumnsWidth();
    const int count = iColumnCount();
    int target = count - 1;
    for (int j = 0; j < count; ++j) {
        const double width = mColumnWidth(j) * zoom;
        double shownLeft = locateHeadingLeft(j);
        const double shownRight = shownLeft + width;
        if (scrolled && j >= settings.mLockedColumnCount)
            shownLeft = std::max<double>(shownLeft, lockedWidth);
        if (width <= 0 || shownRight <= shownLeft)
            continue;
        if ((shownLeft + shownRight) / 2 >= left) {
            target = j;
            break;
        }
    }
    // The picture's left edge lies a grab's width left of the pointer, and may reach over the locked
    // headings while the pointer aims at one that scrolls, or the other way round: the column lands among
    // the columns whose headings the pointer is over.
    if (const int locked = std::min(settings.mLockedColumnCount, count); locked > 0) {
        const double pointer = x * zoom + mbounds.left();
        target = pointer < lockedWidth ? std::min(target, locked - 1) : std::max(target, locked);
    }
    if (target >= 0 && target != ColumnDragNewIndex()) {
        HostCalls host(*this);
        const bool refused = host.call([&] { return ColumnDragTo(publicColumn, target); });
        if (host.ended())
            return true;
        // The host's handler may have ended the drag or changed the columns.
        if (!refused && d.ColumnDraggingIndex >= 0 && target < iColumnCount()) {
            ColumnDragNewIndex(target);
            Calculate_ColumnDragNewPos();
            d.ColDragAnimating = true;
        }
    }
    Refresh(false);
    return true;
}

void tbTabulonInternals::restColumnDragSlides()
{
    ColumnDragState& d = columnDrag;
    d.ColumnDragNewPositions.clear();
    d.ColumnDragCurrentPositions.clear();
    d.ColumnDragDisplayPositions.clear();
    d.ColumnDragStartTimes.clear();
    Calculate_ColumnDragNewPos();
    d.ColumnDragCurrentPositions = d.ColumnDragNewPositions;
    d.ColumnDragDisplayPositions = d.ColumnDragNewPositions;
    d.ColumnDragStartTimes.assign(d.ColumnDragNewPositions.size(), 0);
}

void tbTabulonInternals::dragColumnEdge(double x, double y)
{
    Q_UNUSED(y);
    pointer.ShouldAutoscroll = false;
    columnDrag.ResizeEdgeDragged = true;
    // Locked columns stay in the unscrolled frame.
    if (pointer.DragInLockedCol)
        x += mbounds.left() / zoomOr1(Zoom());
    Calculate_ColumnWidthsDrag(ColumnResizingIndex(), truncateToInt(x - iInset()));
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
    AdjustBounds(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The release

void tbTabulonInternals::completeColumnDrag(double x, double y)
{
    ColumnDragState& d = columnDrag;
    // The program may have changed the columns under a pointer held still since its last movement: the
    // column lands where the release is, aimed there as a movement would aim it.
    HostCalls host(*this);
    dragHeading(x, y);
    if (host.ended() || d.ColumnDraggingIndex < 0)
        return;
    const int from = d.ColumnDraggingIndex;
    const int to = ColumnDragNewIndex();
    beginWrite();
    tbDataSource& source = host.table();
    // Cleared first: the host's ColumnReorder may run an event loop that paints.
    d.ColumnDragImage.reset();
    d.ColumnDraggingIndex = -1;
    d.ColDragAnimating = false;
    pointer.ShouldAutoscroll = false;
    d.LastHeadingColumnMouseDown = -1;
    d.DraggingColumnImages.clear();

    // A drop where the column was is no move.
    const bool moved = from != to && from >= 0 && to >= 0 && from < source.ColumnCount() && to < source.ColumnCount();
    if (moved) {
        // The sort column moves with its column.
        assignSortColumn(sorting.mSortColumn);
        changeTableHere([&] { source.MoveColumn(from, to); });
        followSortColumn();
        // Before the host hears of it: what its handler names is in the new order already.
        followColumns();
    }
    if (moved)
        host.call([&] { ColumnReorder(from, to); });
    if (host.ended())
        return;
    columnsRearranged();
}

void tbTabulonInternals::completeHeadingClick(const Point& view)
{
    ColumnDragState& d = columnDrag;
    d.ColumnDraggingIndex = -1;
    d.ColumnDragImage.reset();
    // The heading drawn under the release, as the press found it.
    const int column = locateHeadingColumn(truncateToInt(view.X()));
    if (column < 0)
        return;
    if (column != d.LastHeadingColumnMouseDown) {
        d.LastHeadingColumnMouseDown = -1;
        maps->RenderedHeading.reset();
        Refresh(false);
        return;
    }
    d.LastHeadingColumnMouseDown = -1;
    int publicColumn = column;
    mapColumnGet(publicColumn);
    HostCalls host(*this);
    if (host.call([&] { return HeaderPressed(publicColumn); })) {
        if (!host.gridClosed()) {
            iInvalidateHeader();
            Refresh(false);
        }
        return;
    }
    // Closed, or given another table, by the handler: the heading clicked is none of this table's.
    if (host.ended())
        return;
    // The heading drawn pressed is drawn anew, sorted or not.
    iInvalidateHeader();
    sortByHeadingClick(SourceColumn(column));
}

void tbTabulonInternals::sortByHeadingClick(SourceColumn column)
{
    if (column.value < 0 || column.value >= iColumnCount())
        return;
    ListColumn& col = *iDataSource->Column(column.value);
    if (col.HeadingType == SortTypes::NotSortable)
        return;
    if (column == sorting.mSortColumn) {
        col.SortDirection = col.SortDirection == SortDirections::Descending ? SortDirections::Ascending
                                                                          : SortDirections::Descending;
    } else {
        assignSortColumn(column);
        if (col.SortDirection == SortDirections::None)
            mSortDesending(false);
    }
    HostCalls host(*this);
    doSort(true);
    if (host.gridClosed())
        return;
    iInvalidateHeader();
    Refresh(false);
}

// ---------------------------------------------------------------------------------------------
// A gesture that loses its release

void tbTabulonInternals::cancelColumnGestures()
{
    ColumnDragState& d = columnDrag;
    const bool dragging = d.ColumnDraggingIndex >= 0 || d.ColumnDragImage;
    const bool resizing = d.mColumnResizingIndex >= 0 || !d.DragResizeColumnOrigins.isEmpty();
    // The heading goes back to where it was.
    d.ColumnDragImage.reset();
    d.ColumnDraggingIndex = -1;
    d.DraggingColumnImages.clear();
    d.ColDragAnimating = false;
    d.LastHeadingColumnMouseDown = -1;
    if (dragging || resizing)
        pointer.ShouldAutoscroll = false;
    endColumnResize();
    if (dragging || resizing) {
        iInvalidateHeader();
        Invalidate();
        Refresh(false);
    }
}
