// Gestures held while the program changes the grid: each keeps its own cell. A row is kept by its ID
// (the edit, the date chooser, the popup menu, the pressed row); a column by its position, which every
// change of the columns moves here, in one place, to where the column stands now (followColumns). A
// gesture whose column has gone ends and stores nothing, as Escape ends it; one on rows alone (rows
// selected or lifted by a drag) goes on.
//
// Words: "seen" is the column order the states were last moved to (columnIDsSeen).
//
// Reads and writes: columnIDsSeen, pressedRowID, LastClickedCell and the other cells of PointerState,
// the edited, date chooser's, popup's and active container's cells, the live containers' columns, the
// heading drag's, hover's and resize's columns and the resize's width expressions.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <absl/container/flat_hash_map.h>

namespace {
using Columns = std::vector<std::shared_ptr<TarvoTabulon::ListColumn>>;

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
    // The popup menu's choice goes nowhere once its column has gone: it reads none after its loop.
    follow(editing.popupCell);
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
    const QPointer<tbTabulonInternals> alive(this);
    if (!pressKept)
        cancelPress();
    if (!dateChooserKept && alive)
        endDateChooser();
    if (!editKept && alive)
        editingCell(std::nullopt);
    for (const QPointer<CellContainer>& container : orphans) {
        if (alive && container)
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
