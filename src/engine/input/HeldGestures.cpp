// Gestures held while the program changes the grid: each keeps its own cell. A gesture that stores a
// value (the edit, the date chooser, the popup menu, a live container) holds its cell by identity from
// its start to its store: the table, the row's ID and the column's ID (HeldCell). Every return from host
// code during the gesture (each event it raises) is a point where the cell is found again from them
// before its position is used (findHeldCell): the value goes to its own cell wherever that stands now,
// and nowhere once its row, its column or its table has gone. Once per refresh pass the editor and the
// live containers are laid over their cells where those stand now, the date chooser points at its own
// and lifted rows are found again (followHeldCells); what the host took away meanwhile, without a word to
// the grid (rows removed on the table itself), ends soon after. A table emptied on the table itself tells
// its grids (the count changed): the edit ends at once, the rest at the frame that follows.
//
// The table replaced ends every gesture held on it as losing the focus ends it, while it is still bound
// (endHeldGestures): the edit and the live containers store into their own cells, the date chooser
// closes, a heading or an edge goes back, lifted rows go back to their places, a drag selection selects
// no more. A gesture whose own event replaced it is ended by the code that raised the event: a value
// goes into its own cell of its own table while both still exist, with no event (the grid no longer
// shows that table), and the editor closes.
//
// The pressed row is kept by its ID (pressedRowID); every state that names a column by its position
// is moved here, in one place, to where its column stands now (followColumns). A gesture whose column
// has gone ends and stores nothing, as Escape ends it; one on rows alone (rows selected or lifted by a
// drag) goes on.
//
// Words: "seen" is the column order the states were last moved to (columnIDsSeen).
//
// Reads and writes: columnIDsSeen, pressedRowID, LastClickedCell and the other cells of PointerState,
// the edited, date chooser's and active container's cells and their targets, the live containers'
// cells and places, the heading drag's, hover's and resize's columns and the resize's width expressions.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Guard.h"
#include "ListColumn.h"
#include "editing/CellContainer.h"
#include "editing/TarvoDatePicker.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QTimer>
#include <absl/container/flat_hash_map.h>
#include <algorithm>

namespace {
using Columns = std::vector<std::shared_ptr<TarvoTabulon::ListColumn>>;

// The table the grid shows: the real one while a column resize runs on its stand-in.
const std::shared_ptr<tbDataSource>& boundTable(const tbTabulonInternals& grid)
{
    const std::shared_ptr<tbDataSource>& real = grid.columnDrag.DataSourceTempStorageForResizing;
    return real ? real : grid.iDataSource;
}

std::vector<quint32> idsOf(const Columns& columns)
{
    std::vector<quint32> ids;
    ids.reserve(columns.size());
    for (const auto& column : columns)
        ids.push_back(column->ID);
    return ids;
}

// A position seen and where its column stands now: -1 once it has gone. Cheap for the changes made
// one at a time at the end (a table filled or emptied column by column); a look-up table otherwise.
class ColumnMoves {
public:
    ColumnMoves(const std::vector<quint32>& seen, const Columns& now)
        : seen(seen)
    {
        const std::size_t n = now.size();
        if (n + 1 == seen.size() && (n == 0 || now[n - 1]->ID == seen[n - 1])) {
            kept = int(n);
            return;
        }
        for (std::size_t p = 0; p < n; ++p)
            positions.emplace(now[p]->ID, int(p));
    }
    // Only the last column seen has gone.
    bool lastRemoved() const { return kept >= 0; }
    int operator()(qint64 position) const
    {
        // Past the columns seen (a data source serving columns of its own) nothing is known to move.
        if (position < 0 || position >= qint64(seen.size()))
            return int(position);
        if (kept >= 0)
            return position < kept ? int(position) : -1;
        const auto at = positions.find(seen[std::size_t(position)]);
        return at == positions.end() ? -1 : at->second;
    }

private:
    const std::vector<quint32>& seen;
    int kept = -1; // the first kept positions stay, the last has gone
    absl::flat_hash_map<quint32, int> positions;
};
} // namespace

void tbTabulonInternals::seeColumnsAsTheyAre()
{
    pointer.columnIDsSeen = iDataSource ? idsOf(iDataSource->Columns()) : std::vector<quint32>();
}

void tbTabulonInternals::followColumns()
{
    if (!iDataSource)
        return;
    const Columns& columns = iDataSource->Columns();
    std::vector<quint32>& seen = pointer.columnIDsSeen;
    // A column appended leaves every position where it was.
    const std::size_t n = columns.size();
    if (n == seen.size() + 1 && (seen.empty() || columns[n - 2]->ID == seen.back())) {
        seen.push_back(columns.back()->ID);
        return;
    }
    if (n == seen.size()) {
        std::size_t p = 0;
        while (p < n && columns[p]->ID == seen[p])
            ++p;
        if (p == n)
            return;
    }
    const ColumnMoves moved(seen, columns);

    // A cell whose column has gone is none; its gesture ends below, once every state is in place.
    const auto follow = [&moved](std::optional<Pair>& cell) {
        if (!cell || cell->Right < 0)
            return;
        if (const int now = moved(cell->Right); now >= 0)
            cell->Right = now;
        else
            cell.reset();
    };
    const auto followIndex = [&moved](int& column) {
        if (column < 0)
            return true;
        column = moved(column);
        return column >= 0;
    };

    PointerState& p = pointer;
    for (std::optional<Pair>* cell : { &p.LastClickedCheckbox, &p.LastClickedDisclosure, &p.LastClickedPopup,
             &p.DragCell, &p.LastDragCell, &p.plainPressCell, &p.mMousingCell, &p.LastMousingCell,
             &rowDrag.LastDragOverCell, &editing.ActiveContainerCell })
        follow(*cell);
    // A press that selects or lifts rows is its row's: it goes on without its column (-1).
    if (std::optional<Pair>& clicked = p.LastClickedCell; clicked && clicked->Right >= 0) {
        clicked->Right = moved(clicked->Right);
        if (clicked->Right < 0 && settings.mCellSelectionMode)
            clicked.reset();
    }
    // The edit and the date chooser keep their cells until they end below, their column none.
    const auto followToEnd = [&moved](std::optional<Pair>& cell) {
        if (!cell || cell->Right < 0)
            return true;
        cell->Right = moved(cell->Right);
        return cell->Right >= 0;
    };
    const bool dateChooserKept = followToEnd(editing.dateChooserCell);
    const bool editKept = followToEnd(editing.meditingCell);

    ColumnDragState& d = columnDrag;
    followIndex(d.mHeaderHoverColumn);
    const bool dragging = d.ColumnDraggingIndex >= 0;
    const bool headingKept = followIndex(d.LastHeadingColumnMouseDown);
    bool pressKept = followIndex(d.ColumnDraggingIndex) && headingKept;
    if (dragging && pressKept) {
        // A target whose column has gone is the dragged column's own place: a drop there moves nothing.
        if (!followIndex(d.mColumnDragNewIndex))
            d.mColumnDragNewIndex = d.ColumnDraggingIndex;
        d.DraggingColumnImages.clear();
        layoutCache.CachedColumnWidths.clear();
        restColumnDragSlides();
    }
    const bool resizing = d.mColumnResizingIndex >= 0;
    if (resizing) {
        pressKept = followIndex(d.mColumnResizingIndex) && pressKept;
        // Every column keeps the expression it had at the press; one added since keeps its own.
        QStringList origins;
        for (std::size_t c = 0; c < n; ++c)
            origins << columns[c]->WidthExpression;
        for (int k = 0; k < d.DragResizeColumnOrigins.size(); ++k) {
            if (const int now = moved(k); now >= 0)
                origins[now] = d.DragResizeColumnOrigins[k];
        }
        d.DragResizeColumnOrigins = origins;
        d.DraggingColumnImages.clear();
    }

    // Live containers serve their cells where those stand; one whose column has gone hands nothing back.
    std::vector<QPointer<CellContainer>> orphans;
    for (const EngineMaps::ContainerClone& pair : maps->CellContainerClones) {
        CellContainer* container = pair.container;
        if (!container || container->Row < 0 || container->Column < 0)
            continue;
        container->Column = moved(container->Column);
        if (container->Column < 0) {
            container->Row = -1;
            orphans.push_back(container);
        }
    }
    if (moved.lastRemoved())
        seen.pop_back();
    else
        seen = idsOf(columns);

    // The gestures whose column has gone end, each as it ends storing nothing.
    const HostCalls host(*this);
    if (!pressKept)
        cancelPress();
    if (!dateChooserKept && !host.gridGone())
        endDateChooser();
    if (!editKept && !host.gridGone())
        editingCell(std::nullopt);
    for (const QPointer<CellContainer>& container : orphans) {
        if (!host.gridGone() && container)
            AdjustContainer(-1, -1, container, false, false);
    }
}

bool tbTabulonInternals::followPressedRow()
{
    PointerState& p = pointer;
    if (!p.LastClickedCell || p.pressedRowID == 0 || !iDataSource)
        return p.LastClickedCell.has_value();
    tbDataSource& source = *iDataSource;
    const int row = int(p.LastClickedCell->Left);
    if (source.rowInTable(row) && source.RowID(row) == p.pressedRowID)
        return true;
    const int now = source.RowByID(p.pressedRowID);
    if (now < 0) {
        p.LastClickedCell.reset();
        return false;
    }
    p.LastClickedCell->Left = now;
    // The rows the drag reached last moved with it, or went: the next step selects anew.
    p.LastDragCell.reset();
    return true;
}

tbTabulonInternals::HeldCell tbTabulonInternals::holdCell(int row, int column)
{
    HeldCell held;
    const std::shared_ptr<tbDataSource>& table = boundTable(*this);
    if (!table)
        return held;
    held.table = table;
    held.rowID = table->RowID(row);
    const Columns& columns = table->Columns();
    if (column >= 0 && std::size_t(column) < columns.size() && columns[std::size_t(column)])
        held.columnID = columns[std::size_t(column)]->ID;
    return held;
}

std::shared_ptr<tbDataSource> tbTabulonInternals::locateHeldCell(const HeldCell& held, Pair& cell)
{
    std::shared_ptr<tbDataSource> table = held.table.lock();
    if (!table)
        return nullptr;
    tbDataSource& source = *table;
    int row = int(cell.Left);
    if (held.rowID == 0) {
        if (row < 0 || row >= source.Count())
            return nullptr;
    } else if (!source.rowInTable(row) || source.RowID(row) != held.rowID) {
        row = source.RowByID(held.rowID);
        if (row < 0)
            return nullptr;
    }
    int column = int(cell.Right);
    if (held.columnID != 0) {
        const Columns& columns = source.Columns();
        const auto own = [&held](const std::shared_ptr<TarvoTabulon::ListColumn>& c) {
            return c && c->ID == held.columnID;
        };
        if (column < 0 || std::size_t(column) >= columns.size() || !own(columns[std::size_t(column)])) {
            const auto at = std::find_if(columns.begin(), columns.end(), own);
            if (at == columns.end())
                return nullptr;
            column = int(at - columns.begin());
        }
    } else if (column < 0) {
        return nullptr;
    }
    cell = Pair { row, column };
    return table;
}

bool tbTabulonInternals::findHeldCell(const HeldCell& held, Pair& cell)
{
    Pair at = cell;
    const std::shared_ptr<tbDataSource> table = locateHeldCell(held, at);
    if (!table || table != boundTable(*this))
        return false;
    cell = at;
    return true;
}

void tbTabulonInternals::endHeldGestures()
{
    const HostCalls host(*this);
    // The release completes nothing, and the rest of the press drags nothing.
    cancelPress();
    pointer.LastClickedCell.reset();
    pointer.pressedRowID = 0;
    // Nothing was chosen yet: the chooser stores nothing.
    endDateChooser();
    if (editing.meditingCell && !editing.editEventRunning)
        endRunningEdit();
    if (host.gridGone())
        return;
    // A container being filled or emptied meanwhile finds its table gone when the host returns.
    if (!editing.PopulatingContainer && !editing.inDepopulate)
        parkContainers();
}

void tbTabulonInternals::followHeldCells()
{
    // Lifted rows are found again by their IDs, which the picture of them names; once none is left the
    // lift ends as Escape ends it.
    if (rowDrag.DragReordering && !followLiftedRows())
        cancelRowLift();
    Adjust_EditCell();
    if (editing.dateChooserCell) {
        Pair at = *editing.dateChooserCell;
        // Nowhere to store its date: it closes.
        if (findHeldCell(editing.dateChooserTarget, at)) {
            editing.dateChooserCell = at;
            if (const std::shared_ptr<TarvoDatePicker> picker = editing.dateChooser.lock()) {
                const QPoint spot = dateChooserSpot(at);
                picker->PointAt(spot.x(), spot.y(), 1);
            }
        } else {
            endDateChooser();
        }
    }
    placeLiveContainers();
}

void tbTabulonInternals::settleHeldGesturesSoon()
{
    QTimer::singleShot(0, this, [grid = QPointer<tbTabulonInternals>(this)] {
        if (grid)
            guarded([&] { grid->settleHeldGestures(); });
    });
}

void tbTabulonInternals::settleHeldGestures()
{
    const HostCalls host(*this);
    settleEditedRow();
    if (host.gridGone())
        return;
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        CellContainer* container = pair.container;
        if (!container || container->Row < 0 || container->Column < 0 || !pair.servedCell)
            continue;
        Pair at { container->Row, container->Column };
        if (findHeldCell(*pair.servedCell, at))
            continue;
        // Its cell has gone: it hands nothing back.
        AdjustContainer(-1, -1, container, false, false);
        if (host.gridGone())
            return;
    }
}
