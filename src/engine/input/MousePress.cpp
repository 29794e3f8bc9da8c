// A mouse press on the grid: the three layers' handlers, the fixed order in which the scrolling layer's
// press decides what gesture begins, the controls inside cells (disclosure triangle, check box, group
// link, popup and date cells, group rows) and the selection by press; and the routing of mouse buttons
// through the grid view's hit test, which hands a press on a live cell container to it.
//
// Order of the scrolling-layer press (each step may end it; see Event_MouseDownScrollingLayer):
//   timers and the popup, the cell under the press, the double-click guard, the cell being edited, the
//   focus, the header band (where the headings are drawn), CellClick, a press outside every cell, the
//   cell's controls, the selection, then the closing step that arms the press-and-hold timer. A press
//   that comes while rows are lifted ends their drag first: its release never came.
//
// Words: the "view point" is the press in view pixels; the "cell point" is the view point relative to
// the pressed cell's top-left corner, divided by the zoom: what the painted hit rectangles of check
// boxes and triangles are kept in. The hold area (ClickAndHoldRect) is in content coordinates, the
// frame the drag and the release test positions in.
//
// The selection anchor (model/Selection.cpp) is set by a plain press and by a Command press that selects,
// kept by a Shift press, which extends the selection from it, and forgotten by a heading press and a
// press outside every cell. A press with no modifier key that reaches the selection records its cell
// (plainPressCell) until the pointer leaves that cell: only such a press released on its cell is a click
// that opens an editable cell (MouseRelease.cpp). After CellClick the press goes on only while its row
// is the one pressed (GestureRow); after the events the selection and the focus raise, from its cell
// wherever that stands now, while its row and table remain (findHeldCell).
//
// Reads and writes the press state of PointerState (downx ... plainPressCell), the popup state of
// EditSession, HoldingTimer and HoveringTimer, the data source's selection, the selection anchor and the
// focused cell, and orderHeldUntil (the double-click interval in which the rows keep their order).
#include "Convert.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "EngineMaps.h"
#include "Guard.h"
#include "Input.h"
#include "System.h"
#include "TimerTVK.h"
#include "editing/tbCellEdit.h"
#include "geometry/ZoomDivisor.h"
#include "input/CellUnderPointer.h"
#include "lifecycle/NativeHooks.h"
#include "tbTabulonInternals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

// What the steps after the cell look-up know of a press on a cell.
struct CellPress : CellUnderPointer {
    bool command = false; // the Command (Ctrl) key, read only in multiple selection
    bool shift = false;
    std::optional<Pair> previousPopup; // the popup or date cell armed or open when the press came
};

// The hold area around a press: 9 view pixels square, in content coordinates.
Rect holdSquare(double x, double y, double zoom)
{
    return Rect(x - 4 / zoom, y - 4 / zoom, 9 / zoom, 9 / zoom);
}

// The cell's view rectangle in the content coordinates a pointer over it has: where a locked, footer or
// scrolled cell is painted, not where the rows' flow puts it.
Rect contentRectOfPaintedCell(tbTabulonInternals& grid, int row, int column)
{
    const TarvoGeometry::DoubleRect v = grid.Calculate_RectFromCell(row, column, false, true);
    const double zoom = zoomOr1(grid.lZoom);
    return Rect((v.left() + grid.ScrollPositionX()) / zoom, (v.top() + grid.ScrollPositionY()) / zoom,
        v.width() / zoom, v.height() / zoom);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The three layers

bool tbTabulonInternals::Event_MouseDown(int x, int y)
{
    timers.HoldingTimer->Mode(0);
    pointer.pressWindow = window();
    // A resize or a row drag still running missed its release; a contextual click while rows are
    // dragged leaves them (no menu shows).
    endColumnResize();
    if (!IsContextualClick())
        cancelRowLift();
    HostCalls host(*this);
    return host.call([&] { return MouseDown(x, y); });
}

bool tbTabulonInternals::Event_MouseDownOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

Point tbTabulonInternals::viewPointOfContent(double x, double y)
{
    return Point(Round(x * lZoom - ScrollPositionX()), Round(y * lZoom - ScrollPositionY()));
}

bool anyModifierKeyHeld()
{
    return Keyboard::AsyncShiftKey() || Keyboard::AsyncOptionKey() || Keyboard::AsyncCommandKey()
        || Keyboard::AsyncControlKey();
}

GestureRow::GestureRow(tbTabulonInternals& grid, int row)
    : door(grid)
    , row(row)
    , id(row >= 0 && row < grid.iDataSource->Count() ? grid.iDataSource->RowID(row) : 0)
{
}

bool GestureRow::holds() const
{
    if (door.ended() || id == 0)
        return false;
    // No row came, went or moved: it is where it was.
    return !door.rowsChanged() || door.table().RowByID(id) == row;
}

std::optional<CellUnderPointer> locateCellUnderPointer(tbTabulonInternals& grid, const Point& view)
{
    const std::optional<Pair> cell = grid.Find_CellFromXYDisplay(int(view.X()), int(view.Y()));
    if (!cell)
        return std::nullopt;
    CellUnderPointer found;
    found.row = int(cell->Left);
    found.column = int(cell->Right);
    found.publicColumn = found.column;
    grid.mapColumnGet(found.publicColumn);
    found.type = grid.iDataSource->CellType(found.row, found.column);
    found.view = view;
    const Rect r = grid.Calculate_RectFromCell(found.row, found.column, false, true).Operator_Convert();
    const double zoom = zoomOr1(grid.Zoom());
    found.inCell
        = Point(truncateToInt((view.X() - r.Left()) / zoom), truncateToInt((view.Y() - r.Top()) / zoom));
    return found;
}

namespace {
// The controls of the pressed cell, popup and date cells, group rows. An answer ends the press with
// it; none lets the selection go on.
std::optional<bool> pressCellControls(tbTabulonInternals& grid, const CellPress& press);
// The selection by the press. False ends the press with False (a Command press that deselects, or one whose
// events closed the grid or gave it another table).
bool selectByPress(tbTabulonInternals& grid, const CellPress& press, const HostCalls& host);
} // namespace

bool tbTabulonInternals::Event_MouseDownScrollingLayer(double x, double y)
{
    PointerState& p = pointer;
    if (timers.HoveringTimer)
        timers.HoveringTimer->Mode(0);
    p.downx = truncateToInt(x);
    p.downy = truncateToInt(y);

    // An open or armed popup or date chooser closes, whatever the press.
    std::optional<Pair> previousPopup;
    if (editing.dateChooserCell || p.LastClickedPopup) {
        previousPopup = p.LastClickedPopup ? p.LastClickedPopup : editing.dateChooserCell;
        closeDateChooser();
        p.LastClickedCell.reset();
        p.LastClickedPopup.reset();
        editing.dateChooserCell.reset();
        editing.inPopup = false;
    }
    const Point view = viewPointOfContent(x, y);
    p.DragY = truncateToInt(y);
    editing.inPopup = false;
    columnDrag.LastHeadingColumnMouseDown = -1;
    p.DragInLockedCol = false;
    rowDrag.CurrentDragItem.reset();
    // A new gesture: only a drag that asks for it scrolls the view at its edge.
    p.ShouldAutoscroll = false;

    p.DragCell.reset();

    const std::optional<CellUnderPointer> found = locateCellUnderPointer(*this, view);
    p.pressedRowID = found && iDataSource->rowInTable(found->row) ? iDataSource->RowID(found->row) : 0;
    // A second press within the double-click interval, however late in it, finds the row this one found.
    if (found)
        sorting.orderHeldUntil
            = System::Microseconds() + 1000.0 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    CellPress press;
    if (found)
        static_cast<CellUnderPointer&>(press) = *found;
    press.previousPopup = previousPopup;

    // The second press of a handled double click does nothing more.
    if (p.inDoubleClick) {
        p.inDoubleClick = false;
        return false;
    }
    p.PreventDoubleClick = false;
    p.LastMouseDownInEdit = false;
    p.DidClickInSelection = false;
    p.LastDragCell.reset();
    p.plainPressCell.reset();
    // The controls an earlier press armed belong to that press: left set, they would keep this press
    // from dragging and its release from collapsing the selection.
    p.LastClickedCheckbox.reset();
    p.LastClickedDisclosure.reset();
    ColumnResizingIndex(-1);

    // A press on the cell being edited stays with the editor.
    if (!editing.Edit.isNull() && editingCell() && found && found->cell() == *editingCell()) {
        ScrollCellIntoView(int(editingCell()->Left), SourceColumn(int(editingCell()->Right)), -1);
        if (editing.Edit)
            editing.Edit->Editor()->SetFocus();
        return false;
    }
    if (DesktopWindow* window = Window(); window && window->Focus() != this)
        SetFocus();
    // An editor losing the focus ends its edit; an edit without an editor has nothing that could.
    if (editing.Edit.isNull() && editingCell())
        editingCell(std::nullopt);
    // An editor that kept the focus (text its column refuses) keeps the press too, on a heading as on a
    // cell: a sort or a resize would move or hide what is being typed.
    if (editingCell())
        return false;

    // The headings where they are drawn, as the release and the hover find them.
    if (view.X() >= 0 && liesInHeadingBand(truncateToInt(view.Y()))) {
        const bool claimed = pressHeaderBand(view);
        // A heading pressed starts the next Shift press on a cell afresh.
        if (columnDrag.LastHeadingColumnMouseDown >= 0)
            selectionAnchor(std::nullopt);
        return claimed;
    }

    const GestureRow pressedRow(*this, found ? press.row : -1);
    HostCalls host(*this);
    if (found && CellClick.isImplemented()) {
        const bool taken = host.call([&] {
            return CellClick(press.row, press.publicColumn, int(press.inCell.X()), int(press.inCell.Y()));
        });
        if (host.gridClosed())
            return taken;
        if (taken) {
            p.DragCell = press.cell();
            return true;
        }
    }

    const bool multiple = settings.mSelectionType == RowSelectionTypes::Multiple;
    press.command = multiple && Keyboard::AsyncCommandKey();
    press.shift = multiple && Keyboard::AsyncShiftKey();

    // The host's CellClick may have removed or moved the row: the press then lies on no cell of its own.
    if (!found || press.row < 0 || press.column < 0 || !pressedRow.holds()) {
        editingCell(std::nullopt);
        if (host.gridClosed())
            return false;
        p.LastClickedCell.reset();
        selectionAnchor(std::nullopt);
        if (!settings.IRequiresSelection) {
            iClearSelections(true);
            if (!host.gridClosed())
                FocusedCell(std::nullopt);
        }
        if (!host.gridClosed())
            doRaiseChangeEvent();
        return false;
    }

    editing.dateChooserCell.reset();
    p.ClickAndHoldRect = holdSquare(x, y, zoomOr1(lZoom));

    if (const std::optional<bool> ended = pressCellControls(*this, press))
        return *ended;
    const HeldCell pressedCell = holdCell(press.row, press.column);
    if (!selectByPress(*this, press, host))
        return false;
    // The selection's and the focus's events may have moved the cell, or taken it away, closed the grid or
    // given it another table.
    Pair at = press.cell();
    if (host.ended() || !findHeldCell(pressedCell, at))
        return false;
    press.row = int(at.Left);
    press.column = int(at.Right);

    // Closing step: the press may become a drag of the rows.
    rowDrag.DraggingRows.clear();
    p.ClickAndHoldRect = holdSquare(x, y, zoomOr1(lZoom));
    editingCell(std::nullopt);
    p.LastClickedCell = press.cell();
    if (!anyModifierKeyHeld())
        p.plainPressCell = press.cell();
    if (settings.mEnableDrag && !multiple)
        p.LastMouseDownSystemY = truncateToInt(currentInputState().globalPosition.y());
    const bool mayLiftRows
        = settings.mEnableDragReorder || (settings.mEnableDrag && (settings.mCellSelectionMode || multiple));
    timers.HoldingTimer->Mode(0);
    if (mayLiftRows)
        timers.HoldingTimer->Mode(1);
    else
        rowDrag.DraggingRows.clear();
    return true;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Controls inside cells, popup and date cells, group rows

std::optional<bool> pressCellControls(tbTabulonInternals& grid, const CellPress& press)
{
    tbTabulonInternals::PointerState& p = grid.pointer;
    const int x = int(press.inCell.X()), y = int(press.inCell.Y());
    // A cell that stopped being a check box keeps the rectangle its last picture recorded: the type
    // decides first.
    const bool hit = grid.hitTest_Disclosure(press.cell(), x, y)
        || (press.type == CellTypes::CheckBox && grid.hitTest_Checkbox(press.cell(), x, y))
        || grid.hitTest_Group(press.cell(), int(press.view.X()), int(press.view.Y()));
    if (hit) {
        // The release acts; the selection and the focus stay.
        p.PreventDoubleClick = true;
        p.LastClickedCell = press.cell();
        p.DidClickInSelection = grid.isCellSelected(press.row, press.column);
        return true;
    }

    if (press.type == CellTypes::PopupMenu || press.type == CellTypes::DateChooser) {
        p.PreventDoubleClick = true;
        // A press on the cell whose popup was open closed it and goes on as an ordinary press.
        if (!press.previousPopup || *press.previousPopup != press.cell()) {
            p.ClickAndHoldRect = contentRectOfPaintedCell(grid, press.row, press.column);
            p.LastClickedCell = press.cell();
            p.LastClickedPopup = press.cell();
            p.DidClickInSelection = grid.isCellSelected(press.row, press.column);
            return true;
        }
    }

    if (grid.iRowIsGroup(press.row)) {
        p.LastClickedCell = press.cell();
        grid.FocusedCell(std::nullopt);
        return true;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Selection by press

// Rows from..to (either order) join the selection; nothing is deselected. The views hear of it once,
// and one Change follows.
void selectRowRange(tbTabulonInternals& grid, int from, int to)
{
    grid.changeTableHere([&] { grid.iDataSource->SelectRows(from, to); });
    grid.invalidateRowRange(std::min(from, to), std::max(from, to));
    grid.doRaiseChangeEvent();
}

// The selection's events (SelectionChanged, the focus's, the containers') run host code: after each the press
// goes on only while the grid shows the table it was made on.
// The press draws the rows it selects itself: its writes are the grid's own changes of the table.
bool selectCellsByPress(tbTabulonInternals& grid, const CellPress& press, const HostCalls& host)
{
    tbTabulonInternals::PointerState& p = grid.pointer;
    tbDataSource& source = host.table();
    const int r = press.row, c = press.column;
    if (press.command) {
        const bool focusRect = grid.isFocusRectDrawn();
        grid.changeTableHere([&] { source.Selected(r, c, !source.Selected(r, c)); });
        if (host.ended())
            return false;
        p.PreventDoubleClick = true;
        grid.AdjustContainers(int(press.view.X()), int(press.view.Y()), true, false);
        if (host.ended())
            return false;
        grid.iInvalidateRow(r);
        grid.redrawFocusRectIfToggled(focusRect);
        grid.doRaiseChangeEvent();
        // A cell added to the selection is where the next Shift press extends from.
        if (source.Selected(r, c))
            grid.selectionAnchor(press.cell());
        return source.Selected(r, c);
    }
    // Shift without an anchor is a plain press, which sets it; a Shift press keeps it.
    const std::optional<Pair> anchor = press.shift ? grid.selectionAnchor() : std::nullopt;
    const bool range = anchor.has_value();
    if (!source.Selected(r, c) && !range) {
        grid.iClearSelections(false);
    } else if (range) {
        const int lowRow = std::min(int(anchor->Left), r), highRow = std::max(int(anchor->Left), r);
        const int lowColumn = std::min(int(anchor->Right), c), highColumn = std::max(int(anchor->Right), c);
        for (int row = lowRow; row <= highRow && !host.ended(); ++row) {
            for (int column = lowColumn; column <= highColumn && !host.ended(); ++column)
                grid.changeTableHere([&] { source.Selected(row, column, true); });
            grid.iInvalidateRow(row);
        }
    } else if (source.Selected(r, c)) {
        p.DidClickInSelection = true;
    }
    if (host.ended())
        return false;
    grid.changeTableHere([&] { source.Selected(r, c, true); });
    if (host.ended())
        return false;
    if (!range)
        grid.selectionAnchor(press.cell());
    grid.AdjustContainers(int(press.view.X()), int(press.view.Y()), true, false);
    if (host.ended())
        return false;
    grid.iInvalidateRow(r);
    grid.FocusedCell(press.cell());
    if (host.ended())
        return false;
    grid.doRaiseChangeEvent();
    return true;
}

bool selectRowsByPress(tbTabulonInternals& grid, const CellPress& press, const HostCalls& host)
{
    tbTabulonInternals::PointerState& p = grid.pointer;
    tbDataSource& source = host.table();
    const int r = press.row;
    if (press.command) {
        const bool focusRect = grid.isFocusRectDrawn();
        const bool selected = !source.Selected(r);
        grid.changeTableHere([&] { source.Selected(r, selected); });
        if (host.ended())
            return false;
        grid.AdjustContainers(int(press.view.X()), int(press.view.Y()), true, false);
        if (host.ended())
            return false;
        grid.iInvalidateRow(r);
        grid.redrawFocusRectIfToggled(focusRect);
        grid.doRaiseChangeEvent();
        if (source.Selected(r))
            grid.selectionAnchor(press.cell());
        return source.Selected(r);
    }
    const std::optional<Pair> anchor = press.shift ? grid.selectionAnchor() : std::nullopt;
    if (anchor) {
        selectRowRange(grid, int(anchor->Left), r);
    } else {
        if (!source.Selected(r))
            grid.iClearSelections(false);
        grid.selectionAnchor(press.cell());
    }
    if (host.ended())
        return false;
    // In single selection every row press counts as inside the selection, so that it may drag the row.
    p.DidClickInSelection
        = source.Selected(r) || grid.settings.mSelectionType == tbTabulonInternals::RowSelectionTypes::Single;
    grid.changeTableHere([&] { source.Selected(r, true); });
    if (host.ended())
        return false;
    grid.FocusedCell(press.cell());
    if (host.ended())
        return false;
    grid.AdjustContainers(int(press.view.X()), int(press.view.Y()), true, false);
    if (host.ended())
        return false;
    grid.InvalidateRowImmediatly(r);
    grid.doRaiseChangeEvent();
    return true;
}

bool selectByPress(tbTabulonInternals& grid, const CellPress& press, const HostCalls& host)
{
    grid.beginWrite();
    return grid.settings.mCellSelectionMode ? selectCellsByPress(grid, press, host)
                                            : selectRowsByPress(grid, press, host);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Mouse buttons through the grid view's hit test

namespace {
// An event of the user's hand: the rows keep their order while the grid handles it.
bool isGesture(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

bool tbTabulonInternals::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Every event the grid takes is an operation of its own, the canvas's events that reach the host
    // straight (a pinch's Magnify, Scrolled ...) too: nothing of the grid is freed while it runs.
    std::optional<HostCalls> door;
    if (type != QEvent::DeferredDelete)
        door.emplace(*this);
    // Whatever the event reads of the rows, and whatever it does to them, it finds them as the screen
    // showed them: rows waiting to be merged or sorted into place move at the completion's turn after.
    std::optional<RowOrderHold> held;
    if (isGesture(type))
        held.emplace(*this);
    const bool button = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::MouseButtonRelease;
    // Moved to another window: the press's release goes to the old one, and what the press lifted goes
    // back as Escape puts it.
    if (type == QEvent::ParentChange && isOpen)
        guarded([&] { cancelPress(); });
    if (type == QEvent::StyleChange) {
        const bool result = TarvoScrollingCanvas::event(event);
        // The controls the grid draws take the new style's look, as its theme receiver hears of it.
        guarded([&] { gtk3_theme_callback(this, windowState.myThemeNotificationReceiver.data()); });
        return result;
    }
    if (!button && type != QEvent::MouseMove)
        return TarvoScrollingCanvas::event(event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A double click marks its press and release to do nothing more; a press no layer of the grid took
    // gets no release there (a press on the cell being edited, one the host took), so the mark goes with
    // the button here, before it could swallow the next click.
    if (type == QEvent::MouseButtonRelease && !routingState.MouseDownScrolling)
        pointer.inDoubleClick = false;
    if (type == QEvent::MouseMove && mouse->buttons() != Qt::NoButton && pointer.plainPressCell) {
        // A press dragged off its cell, whatever the drag then does, is no click on that cell.
        const QPointF at = mouse->position();
        guarded([&] {
            if (Find_CellFromXYDisplay(int(std::floor(at.x())), int(std::floor(at.y())))
                != pointer.plainPressCell)
                pointer.plainPressCell.reset();
        });
    }
    QPointer<QWidget>& receiver = pointer.pressReceiver;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // One serial per button event, however often the hit test is asked about it.
        static quint64 serial = 0;
        // A hit test that fails leaves the event to the grid.
        const GridViewHit hit = guarded(
            [&] {
                return HitTest64(
                    type, mouse->button(), mouse->position().x(), mouse->position().y(), ++serial);
            },
            GridViewHit { GridViewHit::Receiver::Grid, this });
        const bool elsewhere = (hit.receiver == GridViewHit::Receiver::Container
                                   || hit.receiver == GridViewHit::Receiver::Control)
            && hit.widget && hit.widget != this;
        receiver = elsewhere ? hit.widget : nullptr;
        if (hit.receiver == GridViewHit::Receiver::Nothing)
            return true;
    }
    if (!receiver || (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton))
        return TarvoScrollingCanvas::event(event);
    // The receiver hears the event at its own position, as if it had been pressed directly.
    QPointer<QWidget> target = receiver;
    if (type == QEvent::MouseButtonRelease)
        receiver = nullptr;
    const QPointF at = target->mapFromGlobal(mouse->globalPosition());
    QMouseEvent forwarded(type, at, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
        mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    return true;
}
