// Drag and drop of rows and cells: starting a drag of the lifted rows or the selected cells, a drag over
// the grid, and the drop on it, from this grid, another grid or another program.
//
// The drag carries the data source's XML text under a private type ("rows": a table document of the
// dragged rows; "cels": the selected cells with their positions) and the selection as plain text. The
// platform's drag runs inside doBeginDragItem (DragItem::Drag, a nested event loop) and the drop
// arrives while it runs, on this grid or another. Rows the host lets go are lifted (hidden) for the
// drag and leave only at its end, when a target took the drop as a move (finishDragOut): a cancelled or
// refused drag, or a copy, leaves them where they were.
//
// A payload is outside input, whoever offered it: a drop reads it whole through the data source's
// strict readers before anything changes, and one that is too large, malformed, or names a cell outside
// the grid is refused (refuseDrop), which tells its source that nothing was dropped. So is every drop that
// ends before what it carried landed, whatever way it ends (DropLanding): a handler that closed the grid or
// gave it another table leaves the rows with their source, never in neither table.
//
// Words: the "drop target" is DropInsertionAfterRow with ParentForDrag and, for a drag this grid did not
// lift itself, a placeholder in DraggingRows and DraggingRowsImage that opens a gap of one row there.
// The "own drag" is a drag this grid started that comes back to it.
//
// Reads and writes the row-drag state (RowDragState), the shared inProgressDragItem, the focused cell,
// the selection (a "cels" drag from elsewhere clears it) and the data source's pick-up and rows.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "Picture.h"
#include "exchange/ExchangePayload.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <limits>

namespace {
// A drop as a move takes the rows out of their source; a copy or a link leaves them.
bool isMove(DragItem::Types action)
{
    return action == DragItem::Types::Default || action == DragItem::Types::Move;
}

// The private payload of the item, or nothing when it has none or it is larger than a drop reads.
std::optional<QByteArray> payloadOf(const DragItem& item, QLatin1String type)
{
    if (!item.RawDataAvailable(type))
        return std::nullopt;
    QByteArray text = item.RawData(type);
    if (text.size() > tbTabulonInternals::kLargestDropPayload)
        return std::nullopt;
    return text;
}

// The rows a drag took, once it ended: they leave their table when a target took the drop as a move, and
// else go back, so that they end in one place.
void settleDraggedRows(enginestate::LiftedRows& rows, bool takesOut, const DragItem& item, DragItem::Types action)
{
    if (rows.held() && takesOut && item.wasDropped() && isMove(action)) {
        rows.table()->RemovePickedUpRows();
        rows.settled();
    } else {
        rows.putBack();
    }
}

// A drop's answer to the drag's source: refused on every way out unless what it carried landed, in a table
// or with a handler that took it, so that a source that moves rows out removes only rows that are
// somewhere else now.
class DropLanding {
public:
    explicit DropLanding(std::function<void()> refuse)
        : refuse(std::move(refuse))
    {
    }
    DropLanding(const DropLanding&) = delete;
    DropLanding& operator=(const DropLanding&) = delete;
    ~DropLanding()
    {
        if (!landed)
            refuse();
    }
    void land() { landed = true; }

private:
    std::function<void()> refuse;
    bool landed = false;
};

bool isOversized(const DragItem& item, QLatin1String type)
{
    return item.RawDataAvailable(type) && item.RawData(type).size() > tbTabulonInternals::kLargestDropPayload;
}

// Links the top rows of a block of count rows inserted from first under the folder at parent (above the
// block), and gives the rows below them the depths that follow; a group row stays at the top level. The
// payload's rows precede their children, as a grid writes them.
void nestDroppedRows(tbDataSource& source, int parent, int first, int count)
{
    for (int row = first; row < first + count; ++row) {
        const int above = source.RowParent(row);
        if (above >= 0)
            source.RowDepth(row, source.RowDepth(above) + 1);
        else if (!source.isGroup(row))
            source.RowParent(row, parent);
    }
}
} // namespace

// ---- Starting a drag ----

bool tbTabulonInternals::doBeginDragItem(bool out)
{
    RowDragState& d = rowDrag;
    if (d.CurrentDragItem || !d.DraggingRowsImage || !iDataSource)
        return false;
    // The rows are this table's from the lift on: they leave it, or come back to it, whatever table the
    // handlers below bind to the grid meanwhile.
    HostCalls host(*this);
    const std::shared_ptr<tbDataSource> table = host.heldTable();
    tbDataSource& source = *table;
    const bool cells = settings.mCellSelectionMode;
    bool takeOut = true;

    // The picture at the pointer: centred on it, in row mode with its left edge at the grid's.
    const Picture& picture = *d.DraggingRowsImage;
    const double scale = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    const int left = cells ? truncateToInt(getMouseX() - trueLeft() - picture.pointWidth() / 2) : 0;
    const int top = truncateToInt(GetMouseY() - trueTop() - picture.pointHeight() / 2);
    auto item = std::make_shared<DragItem>(
        this, left, top, truncateToInt(picture.Width() / scale), truncateToInt(picture.Height() / scale));
    item->DragPicture(d.DraggingRowsImage);
    d.CurrentDragItem = item;
    const QList<Pair> selectedCells = cells ? source.SelectedCells() : QList<Pair>();
    if (cells)
        item->PrivateRawData(kCellsPayloadType, cellsPayload(selectedCells));
    else
        item->PrivateRawData(kRowsPayloadType, rowsPayload(d.DraggingRows));
    item->Text(iSelectionAsText());

    // A reorder's lift (a group with its children, or the selection) is the drag item's while the handlers
    // below are offered it: another table bound meanwhile leaves the rows lifted, in their own table.
    const auto taken = std::make_shared<enginestate::LiftedRows>();
    taken->takeOver(d.lift);
    d.dragLift = taken;
    bool started = false;
    if (out) {
        started = host.call([&] { return DragOut(d.DraggingRows, item, takeOut); });
    } else if (!cells) {
        started = DragRows.isImplemented()
            && host.call([&] { return DragRows(item, source.SelectedRows(false), takeOut); });
    } else {
        started = host.call([&] { return DragCells(item, selectedCells); });
        takeOut = false;
    }
    // Deleted by its handler: the rows go back as the drag item's hold ends. Its callers return at once.
    if (host.gridGone())
        return true;
    // Closed, hidden or moved to another window by its handler, or no drag begun: the rows are the press's
    // again, and go back unless a reorder goes on.
    const bool stopped = host.gridClosed() || pointer.pressWindow != window() || !isVisible();
    if (stopped || !started) {
        d.CurrentDragItem.reset();
        d.dragLift.reset();
        d.lift.takeOver(*taken);
        // Another table bound by the handler ended the lift: the rest of the press drags nothing.
        if (stopped || host.tableReplaced()) {
            cancelRowLift();
            return true;
        }
        reset_rowtops(0);
        return false;
    }

    d.DraggingRows.clear();
    d.DraggingRowsImage.reset();
    d.DragReordering = false;
    // Rows that go stay lifted, hidden, until the drop has succeeded; a drag held without a reorder lifts
    // the selection now.
    const bool takesOut = takeOut && !cells;
    if (takesOut && !taken->held() && !out) {
        source.pickUpSelectedRows();
        taken->hold(table);
    } else if (!takesOut) {
        changeTableHere([&] { taken->putBack(); });
    }
    d.dragLift = taken;
    d.dragTakesRowsOut = takesOut;
    d.dragRowsTable = table;
    reset_rowtops(0);
    d.DropInsertionAfterRow = std::min(iDataSource->Count() - 1,
        RowFromY(qint64(pointer.DragY) - iHeadingHeight() - header.miHeaderOffset, true));
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Refresh(false);
    inProgressDragItem = item;
    d.inProgressDragSource = this;

    const DragItem::Types action = host.call([&] { return item->Drag(); });
    if (!host.gridGone())
        finishDragOut(*item, action);
    else
        settleDraggedRows(*taken, takesOut, *item, action);
    return true;
}

void tbTabulonInternals::finishDragOut(const DragItem& item, DragItem::Types action)
{
    RowDragState& d = rowDrag;
    // The rows leave, or come back to, the table they were lifted from, even one the host has since
    // replaced: another table's rows are not this drag's.
    const std::shared_ptr<enginestate::LiftedRows> taken = std::exchange(d.dragLift, nullptr);
    bool removed = false;
    if (taken) {
        const bool landed = taken->held() && d.dragTakesRowsOut && item.wasDropped() && isMove(action);
        removed = landed && taken->table() == iDataSource.get();
        changeTableHere([&] { settleDraggedRows(*taken, d.dragTakesRowsOut, item, action); });
    }
    d.dragTakesRowsOut = false;
    d.dragRowsTable.reset();
    if (const std::shared_ptr<DragItem> marked = inProgressDragItem.lock(); marked.get() == &item)
        inProgressDragItem.reset();
    d.inProgressDragSource = nullptr;
    pointer.LastClickedCell.reset();
    clearDropTarget();
    maps->gridLineRects = {};
    reset_rowtops(0);
    if (removed) {
        settleEditedRow();
        FindAllCellOverlaps();
        FindAllSpannedCells();
    }
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    AdjustScrollingLayerSize();
    iRedraw();
}

bool tbTabulonInternals::doRaiseDragAccepted(
    const std::shared_ptr<DragItem>& obj, tbTabulonInternals* target, DragItem::Types action)
{
    bool takeOut = isMove(action);
    HostCalls host(*this);
    const bool handled = host.call([&] { return DragAccepted(obj, target, action, takeOut); });
    if (host.gridGone())
        return handled;
    // The rows leave when the drag ends (finishDragOut), once: those that the drag lifted, else the
    // selection it carried, of the table the drag started from, bound or not by now.
    const std::shared_ptr<tbDataSource> source = rowDrag.dragRowsTable.lock();
    if (takeOut && !settings.mCellSelectionMode && source && rowDrag.dragLift) {
        if (!rowDrag.dragLift->held()) {
            source->pickUpSelectedRows();
            rowDrag.dragLift->hold(source);
        }
        rowDrag.dragTakesRowsOut = true;
    } else {
        rowDrag.dragTakesRowsOut = false;
    }
    return handled;
}

// ---- Drag over the grid ----

bool tbTabulonInternals::Event_DragOver(
    int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
    AdjustContainers(x, y, false, false);
    return true;
}

bool tbTabulonInternals::Event_DragOverOverlayLayer(
    int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(item);
    Q_UNUSED(action);
    return true;
}

bool tbTabulonInternals::Event_DragOverScrollingLayer(
    double x, double y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    if (!item || !iDataSource)
        return true;
    RowDragState& d = rowDrag;
    HostCalls host(*this);
    tbDataSource& source = host.table();
    const Point view = TranslatePointToView(Point(x, y));
    const std::optional<Pair> cell = Find_CellFromXYDisplay(truncateToInt(view.X()), truncateToInt(view.Y()));
    d.LastDragOverCell = cell ? *cell : Pair { -1, -1 };
    const int row = int(d.LastDragOverCell->Left);
    const int column = int(d.LastDragOverCell->Right);
    // A payload too large to read is refused here already, before any gap opens for it.
    const bool refused = isOversized(*item, kRowsPayloadType) || isOversized(*item, kCellsPayloadType)
        || host.call([&] { return DragOver(row, column >= 0 ? publicColumn(column) : -1, item, action); });
    // Closed, or given another table, by the handler: the place under the pointer is the next move's.
    if (host.ended())
        return true;
    if (refused) {
        ParentForDrag(-1);
        FocusedCell(std::nullopt);
        return true;
    }

    if (item->RawDataAvailable(kRowsPayloadType)) {
        // Before the row under the pointer; past the last row, after it; over no cell, nowhere.
        d.DropInsertionAfterRow = std::min(source.Count() - 1, row - 1);
        ParentForDrag(source.ParentForDropAtRow(d.DropInsertionAfterRow + 1));
        if (!d.DraggingRowsImage) {
            // A drag this grid did not lift: a placeholder one row tall opens the gap.
            const int height = std::max(1, truncateToInt(iDefaultRowHeight()));
            d.DraggingRowsImage = BitmapForCaching(1, height);
            d.DraggingRowsImageSpace = height;
            d.DraggingRows.append(0);
        }
        if (ParentForDrag() >= 0)
            InvalidateRowImmediatly(ParentForDrag());
        Refresh(false);
        return false;
    }
    if (item->RawDataAvailable(kCellsPayloadType)) {
        // Cells from elsewhere replace the selection as the focus follows the pointer; cells dragged
        // over their own grid keep it, since they are that selection.
        const bool own = d.inProgressDragSource == this && inProgressDragItem.lock()
            && inProgressDragItem.lock()->sameDrag(*item);
        if (!own)
            iClearSelections(false);
        if (host.ended())
            return true;
        FocusedCell(row >= 0 && column >= 0 ? d.LastDragOverCell : std::nullopt);
        return false;
    }
    // Files, pictures, text: the host's, on drop.
    return false;
}

void tbTabulonInternals::dragLeftView()
{
    // A reorder drag has its own target, which only its release ends.
    if (!rowDrag.DragReordering)
        clearDropTarget();
}

void tbTabulonInternals::clearDropTarget()
{
    RowDragState& d = rowDrag;
    if (d.DraggingRows.isEmpty() && !d.DraggingRowsImage && d.DropInsertionAfterRow == -2
        && ParentForDrag() == -1)
        return;
    d.DraggingRows.clear();
    d.DraggingRowsImage.reset();
    d.DraggingRowsImageSpace = 0;
    d.DropInsertionAfterRow = -2;
    ParentForDrag(-1);
    if (iDataSource) {
        AdjustScrollingLayerSize();
        Invalidate();
    }
}

// ---- Drop on the grid ----

void tbTabulonInternals::Event_DropObject(const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
}

void tbTabulonInternals::Event_DropObjectOverlayLayer(
    const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
}

void tbTabulonInternals::Event_DropObjectScrollingLayer(
    const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    if (!item || !iDataSource) {
        refuseDrop();
        return;
    }
    RowDragState& d = rowDrag;
    // Each of the drop's events may close the grid or give it another table: the drop then lands nowhere
    // (the rows it carried stay with their source).
    HostCalls host(*this);
    DropLanding landing([this, &host] {
        if (!host.gridGone())
            refuseDrop();
    });
    FocusedCell(std::nullopt);
    if (host.ended())
        return;
    if (!d.LastDragOverCell)
        d.LastDragOverCell = Pair { -1, -1 };
    const Pair target = *d.LastDragOverCell;

    // This grid's own drag, come back to it.
    const std::shared_ptr<DragItem> inProgress = inProgressDragItem.lock();
    const bool own = d.inProgressDragSource == this && inProgress && inProgress->sameDrag(*item);
    if (own) {
        const bool handled = doRaiseDragAccepted(inProgress, this, action);
        if (handled)
            landing.land();
        if (host.ended())
            return;
        if (handled) {
            inProgressDragItem.reset();
            d.inProgressDragSource = nullptr;
            return;
        }
    }
    inProgressDragItem.reset();
    d.inProgressDragSource = nullptr;

    const int row = int(target.Left);
    const int column = int(target.Right);
    if (host.call(
            [&] { return CellDropObject(row, column >= 0 ? publicColumn(column) : -1, item, action); })) {
        landing.land();
        return;
    }
    if (host.ended())
        return;

    tbDataSource& source = host.table();
    if (item->RawDataAvailable(kRowsPayloadType)) {
        int insertionIndex = row;
        d.DraggingRows.clear();
        d.DraggingRowsImage.reset();
        d.DraggingRowsImageSpace = 0;
        const bool handled = host.call([&] { return DropRows(insertionIndex, item); });
        if (handled)
            landing.land();
        if (host.ended())
            return;
        if (!handled) {
            // Past the rows, or before none: at the end.
            if (insertionIndex < 0 || insertionIndex > source.Count())
                insertionIndex = -1;
            const std::optional<QByteArray> text = payloadOf(*item, kRowsPayloadType);
            // Rows appended go under CurrentParent; rows inserted join the folder of their place, as
            // rows moved within the grid do.
            const int parent
                = insertionIndex >= 0 ? source.ParentForDropAtRow(insertionIndex) : ParentForDrag();
            const auto parentBack = qScopeGuard([&source] { source.CurrentParent = -1; });
            try {
                if (!text)
                    throw XmlException(QStringLiteral("The rows payload is too large"));
                if (parent >= 0 && parent < source.Count())
                    source.CurrentParent = parent;
                const int before = source.Count();
                // Read whole before the table changes: a payload that does not read leaves it as it was.
                changeTableHere([&] { source.fromXMLTextRowsOnly(*text, insertionIndex); });
                landing.land();
                if (insertionIndex >= 0 && parent >= 0 && parent < std::min(insertionIndex, before))
                    nestDroppedRows(
                        source, parent, std::min(insertionIndex, before), source.Count() - before);
            } catch (const RuntimeException&) {
            }
            // The insertion yields at loop points, where the grid may have gone: the rows are in the table.
            if (host.ended())
                return;
            settleEditedRow();
            if (iUsesAlternatingRowColors())
                InvalidateAllCells();
            reset_rowtops(std::max(insertionIndex, 0));
            Refresh(false);
        }
        d.DropInsertionAfterRow = -2;
        ParentForDrag(-1);
        AdjustScrollingLayerSize();
        return;
    }

    if (item->RawDataAvailable(kCellsPayloadType)) {
        int r = row;
        int c = column >= 0 ? publicColumn(column) : -1;
        const bool handled = host.call([&] { return DropCells(r, c, item); });
        if (handled)
            landing.land();
        if (host.ended())
            return;
        if (handled) {
            AdjustScrollingLayerSize();
            return;
        }
        // The handlers moved rows since the pointer found its cell: the drop lands nowhere.
        if (host.rowsChanged())
            return;
        mapColumn(c);
        if (r < 0 || r >= source.Count() || c < 0 || c >= source.ColumnCount())
            return;
        const std::optional<QByteArray> text = payloadOf(*item, kCellsPayloadType);
        CellsPayload payload;
        try {
            if (!text)
                throw XmlException(QStringLiteral("The cells payload is too large"));
            // Positions count only in this grid's own drag, where the dragged cell takes the content
            // of the cell it lands on; they must then lie in this grid.
            const int lastRow = own ? source.Count() - 1 : std::numeric_limits<int>::max();
            const int lastColumn = own ? source.ColumnCount() - 1 : std::numeric_limits<int>::max();
            payload = readCellsPayload(*text, lastRow, lastColumn);
        } catch (const RuntimeException&) {
            return;
        }
        if (payload.cells.isEmpty())
            return;
        // Only the first dragged cell moves.
        const PayloadCell& dropped = payload.cells.first();
        try {
            // CellFromXML reads the whole cell before it writes: a cell that does not read changes
            // nothing.
            if (own) {
                QDomDocument scratch;
                const QDomElement former = source.CellToXML(scratch, r, c, false);
                source.CellFromXML(dropped.element, r, c);
                if (dropped.row != r || dropped.column != c)
                    source.CellFromXML(former, dropped.row, dropped.column);
                InvalidateRowImmediatly(dropped.row);
            } else {
                // From another grid the cell under the pointer alone changes: the positions are the
                // other grid's.
                source.CellFromXML(dropped.element, r, c);
            }
        } catch (const RuntimeException&) {
            return;
        }
        landing.land();
        if (host.ended())
            return;
        InvalidateRowImmediatly(r);
        if (iUsesAlternatingRowColors())
            InvalidateAllCells();
        Refresh(false);
        AdjustScrollingLayerSize();
        return;
    }

    host.call([&] { DropObject(item, action); });
    // Files, pictures and text are the host's to take.
    landing.land();
    if (!host.ended())
        AdjustScrollingLayerSize();
}
