// Pointer and drag state: the press, its drag and release, hover, contextual menus, column drags and
// resizes, and rows lifted for dragging.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Geometry.h"
#include "LiftedRows.h"
#include "Pair.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class DragItem;
class Picture;
class QWidget;
class tbDataSource;
class tbTabulonInternals;
struct ColumnResizeStandIn;

namespace enginestate {

// Column drag and column resize by the user.
struct ColumnDragState {
    int ColumnDraggingIndex = -1; // display index of the dragged column; -1: none
    int mColumnDragNewIndex = 0;
    int ColumnDraggingOffset = 0; // from the column's left edge to where it was grabbed
    int dragx = 0; // the last pointer x handled, content coordinates
    bool ColDragAnimating = false; // neighbouring columns are still sliding
    std::shared_ptr<Picture> ColumnDragImage; // set exactly while a heading is dragged
    // Per display column: target left, slide start, slide origin and drawn left.
    std::vector<int> ColumnDragNewPositions;
    std::vector<double> ColumnDragStartTimes; // microseconds; 0: not sliding
    std::vector<int> ColumnDragCurrentPositions;
    std::vector<int> ColumnDragDisplayPositions;
    // Column pictures by display index while columns are dragged or resized; slots may be null.
    std::vector<std::shared_ptr<Picture>> DraggingColumnImages;
    int mColumnResizingIndex = -1; // display index of the column being resized; -1: none
    // The resized edge has been dragged since its press: the columns are drawn from their pictures.
    bool ResizeEdgeDragged = false;
    int ColumnResizeLastAcceptedX = -1;
    QStringList DragResizeColumnOrigins; // width expressions at the press
    // While a resize runs on a temporary data source: the one bound before it.
    std::shared_ptr<tbDataSource> DataSourceTempStorageForResizing;
    // The temporary data source itself, kept until the resize ends (geometry/ColumnResize.cpp).
    std::shared_ptr<ColumnResizeStandIn> resizeStandIn;
    // While it is bound: the first row whose top is to be summed again once it goes.
    int rowTopsStaleFrom = -1;
    int LastHeadingColumnMouseDown = -1;
    int mHeaderHoverColumn = -1;
};

// The press, its drag and its release; hover; double clicks; contextual menus. The engine value-initialises
// it (zeroing every byte first), which a constructor of its own would stop.
struct PointerState {
    int downx = 0; // the press, content coordinates
    int downy = 0;
    int DragY = 0; // the last pointer y handled, content coordinates
    bool DragInLockedCol = false;
    int LastMouseDownSystemY = 0;
    std::optional<Pair> LastClickedCell; // (row, column) of the last press on a cell
    // The ID of the row pressed last (0: none): a drag selection or a lift runs from that row wherever
    // rows inserted, removed or sorted meanwhile have moved it (followPressedRow).
    quint32 pressedRowID = 0;
    std::optional<Pair> LastClickedCheckbox;
    std::optional<Pair> LastClickedDisclosure;
    std::optional<Pair> LastClickedPopup;
    std::optional<Pair> DragCell; // a press the host consumed through CellClick
    std::optional<Pair> LastDragCell;
    // The selection anchor of Shift clicks and Shift arrows, as (row ID, column ID): selectionAnchor().
    std::optional<Pair> ShiftKeyDownCell;
    // A press on this cell with no modifier key went to the selection, and the pointer has stayed on
    // the cell since: its release there is a click that opens an editable cell.
    std::optional<Pair> plainPressCell;
    std::optional<Rect> ClickAndHoldRect; // content coordinates
    bool DidClickInSelection = false;
    bool PreventDoubleClick = false;
    bool inDoubleClick = false;
    bool LastMouseDownInEdit = false;
    bool ShouldAutoscroll = false; // a drag wants edge scrolling
    std::optional<Pair> mMousingCell; // the cell under the pointer
    std::optional<Pair> LastMousingCell;
    bool suppressmouseexit = false; // a container is being moved: mouse exits are ignored
    std::optional<Pair> CMCell; // the cell of the last scrolling-layer contextual menu
    // A live container, or a control of it, took the last press (the grid view's hit test): the
    // press's drags and release go there too.
    QPointer<QWidget> pressReceiver;
    // The window the last press began in: a grid moved to another one, or hidden, hears no release and
    // lifts no rows for that press.
    QPointer<QWidget> pressWindow;
    Pair CMCellIDs; // that cell as (row ID, column ID): the menu runs an event loop of its own
    bool ContextualMenuInHeader = false;
    // The columns' IDs left to right as every state that names a column by its position last saw them:
    // a change of the columns moves those states to where their columns are now (followColumns).
    std::vector<quint32> columnIDsSeen;
};

// Rows lifted for dragging, dragged over or dropped.
struct RowDragState {
    QList<int> DraggingRows; // lifted rows, ascending
    // Their IDs (none in a table that only counts its rows): the rows are found again at the drop, the
    // program having moved or removed rows meanwhile (followLiftedRows).
    std::vector<quint32> DraggingRowIDs;
    // The table's pick-up of them for a reorder, owed back until they land.
    LiftedRows lift;
    std::shared_ptr<Picture> DraggingRowsImage;
    int DraggingRowsImageSpace = 0; // the gap the paint leaves, content units
    bool DragReordering = false;
    int DragReorderYOffset = 0; // pointer to the top of the lifted rows' picture, view pixels
    bool DragIsOut = false;
    int DropInsertionAfterRow = -2; // -1: before the first row; -2: no drop target
    int mParentForDrag = -1; // the folder row that receives a drop; -1: none
    bool ExpandGroupOnDrop = false;
    int lasttopofdrag = 0; // the band of the scrolling layer the gap covers, content pixels
    int lastheightofdrag = 0;
    std::shared_ptr<DragItem> CurrentDragItem; // a drag this grid started, until the next press
    QPointer<tbTabulonInternals> inProgressDragSource; // this grid, while its drag is in progress
    // The rows this grid's drag took (the reorder's lift from the moment its item is offered to the
    // handlers, or the selection lifted as it began): they leave their table once a target takes the drop
    // as a move while dragTakesRowsOut holds, and else go back. The drag's operation holds them too, and
    // settles them after the drag even for a grid gone by then.
    std::shared_ptr<LiftedRows> dragLift;
    bool dragTakesRowsOut = false;
    // The table the drag started from: its rows leave or come back there, whatever the grid is bound
    // to by then.
    std::weak_ptr<tbDataSource> dragRowsTable;
    std::optional<Pair> LastDragOverCell;
};

} // namespace enginestate
