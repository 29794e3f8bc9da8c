// Cell containers moved over their cells, filled, activated and parked, and measured for a fitted row.
//
// At most one live container stands over a cell at a time. A live container remembers the cell it was
// filled from by identity (its table, row ID and column ID: servedCell): whatever happened meanwhile (a
// sort, a removal, the columns moved, the table replaced, the host's handlers of its own events), it
// hands its values back to that cell, or to none when the cell is gone, never to the cell that now has
// the old position, and each refresh pass lays it over that cell where it stands now, out of sight
// while the heading, the locked rows or columns or the footer rows cover it, as the editor is
// (placeLiveContainers). A parked container stands outside the grid, disabled, serving no cell.
//
// Reads and writes: CellContainerClones, ActiveContainer, ActiveContainerCell, PopulatingContainer,
// inDepopulate, suppressmouseexit.
#include "CellContainer.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "TarvoScrollerClass.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace {
using TarvoTabulon::CellContainer;

constexpr double kIndentPerLevel = 15;

EngineMaps::ContainerClone* pairOfLive(tbTabulonInternals& grid, const CellContainer* container)
{
    for (EngineMaps::ContainerClone& pair : grid.maps->CellContainerClones) {
        if (pair.container == container)
            return &pair;
    }
    return nullptr;
}

// Where a container that does not fill its cell along one axis stands in it.
void alignIn(tbTabulonInternals::Alignments alignment, double& start, double& extent, double size)
{
    switch (alignment) {
    case tbTabulonInternals::Alignments::Left: // also Top
        break;
    case tbTabulonInternals::Alignments::Center: // also Middle
        start += (extent - size) / 2;
        break;
    case tbTabulonInternals::Alignments::Right: // also Bottom
        start += extent - size;
        break;
    default:
        return;
    }
    extent = size;
}
} // namespace

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::liveContainerOf(CellContainer* container)
{
    if (!container)
        return {};
    for (const EngineMaps::ContainerClone& pair : maps->CellContainerClones) {
        if (pair.container == container || pair.assigned == container)
            return pair.container;
    }
    return {};
}

bool tbTabulonInternals::containerServes(CellContainer* container, int row, int column)
{
    if (container->Row != row || container->Column != column)
        return false;
    const EngineMaps::ContainerClone* pair = pairOfLive(*this, container);
    if (!pair || !pair->servedCell)
        return true;
    Pair at { row, column };
    return findHeldCell(*pair->servedCell, at) && at == Pair { row, column };
}

Rect tbTabulonInternals::containerPlacement(int row, int column, const CellContainer& container)
{
    tbDataSource& source = requireDataSource();
    const DoubleRect cell = cellRectShown(row, column);
    double left = std::floor(cell.left()), top = std::floor(cell.top());
    double width = std::ceil(cell.left() + cell.width()) - left;
    double height = std::ceil(cell.top() + cell.height()) - top;
    const double zoom = Zoom();
    // The hierarchy column, as the cell's picture indents it.
    const bool indexFirst = source.ColumnCount() > 0 && source.Column(0)->Type == CellTypes::Index;
    if (column == (indexFirst ? 1 : 0)) {
        if (iRowIsGroup(row)) {
            left = Width() - layoutCache.GroupHideShowWidth - container.Width() - 2 * settings.miCellPadding;
            width = container.Width();
        } else {
            double indent = std::trunc(source.RowDepth(row) * kIndentPerLevel * zoom);
            if (iHierarchical())
                indent = std::trunc(indent + kIndentPerLevel * zoom);
            left += indent;
            width -= indent;
        }
    }
    const int shown = publicColumn(column);
    if (!container.FillCellWidth)
        alignIn(iCellAlignment(row, shown), left, width, container.Width());
    if (!container.FillCellHeight)
        alignIn(iCellVerticalAlignment(row, shown), top, height, container.Height());
    return Rect(std::trunc(left), std::trunc(top), std::trunc(width), std::trunc(height));
}

void tbTabulonInternals::AdjustContainer(int row, int column, CellContainer* container, bool populate, bool force)
{
    if (!isOpen || !container || !iDataSource)
        return;
    const bool toCell = row >= 0 && column >= 0;
    if (toCell && !force && containerServes(container, row, column)) {
        container->UpdateAppearance();
        InvalidateRowImmediatly(row);
        return;
    }
    if (!container->WantsEvents) {
        if (toCell)
            InvalidateRowImmediatly(row);
        return;
    }
    if (toCell && !force && editing.ActiveContainerCell == Pair { row, column })
        return;
    // The cell it goes to, by identity: the handlers of the events on the way may move it or take it away.
    const HeldCell goal = holdCell(row, column);
    Pair to { row, column };

    const QPointer<CellContainer> alive(container);
    // The container's and the cells' events run host code, after which it goes on while the grid is there.
    const HostCalls host(*this);
    // The flags go back down only on a grid that is still there: the host's handlers may close it.
    const auto flag = [this, &host](bool EditSession::*member) {
        const bool before = std::exchange(editing.*member, true);
        return qScopeGuard([this, &host, member, before] {
            if (!host.gridGone())
                editing.*member = before;
        });
    };
    const auto suppressed
        = qScopeGuard([this, &host, before = std::exchange(pointer.suppressmouseexit, true)] {
              if (!host.gridGone())
                  pointer.suppressmouseexit = before;
          });
    // Parked from a cell it no longer serves: nothing goes back to that cell.
    const auto parkUnserved = [this, container] {
        if (EngineMaps::ContainerClone* own = pairOfLive(*this, container))
            own->servedCell.reset();
        container->Row = -1;
        container->Column = -1;
        AdjustContainer(-1, -1, container, false, false);
    };
    editing.ActiveContainerCell = Pair { row, column };
    // Only a container over a cell makes the grid look active; a parked one does not.
    editing.ActiveContainer = toCell ? container : nullptr;
    EngineMaps::ContainerClone* pair = pairOfLive(*this, container);

    // It leaves its cell: its values go back to the cell it was filled from, wherever that is now.
    int previousRow = -1;
    if (container->Row >= 0 && container->Column >= 0) {
        const std::optional<HeldCell> served
            = pair ? std::exchange(pair->servedCell, std::nullopt) : std::nullopt;
        Pair at { container->Row, container->Column };
        // In the grid's table, where the cell stands now; one not found gets nothing back.
        const auto find = [&] { return !served || findHeldCell(*served, at); };
        if (find()) {
            previousRow = int(at.Left);
            container->Row = previousRow;
            container->Column = int(at.Right);
            const auto depopulating = flag(&EditSession::inDepopulate);
            host.call([&] { DepopulateCell(container); });
            if (alive && !host.gridGone() && find()) {
                container->Row = int(at.Left);
                container->Column = int(at.Right);
                container->Depopulate();
            }
        }
        if (!alive || host.gridGone())
            return;
        container->isActiveCell = false;
        container->Refresh(false);
        // The handlers may have moved the cell it goes to, or taken it away: it is parked then.
        if (toCell && !findHeldCell(goal, to)) {
            parkUnserved();
            return;
        }
        row = int(to.Left);
        column = int(to.Right);
        if (toCell)
            editing.ActiveContainerCell = to;
        pair = pairOfLive(*this, container);
    }

    tbDataSource& source = requireDataSource();
    const bool selected = toCell && (source.Selected(row) || source.Selected(row, column));
    const QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = focus && (focus == container || container->isAncestorOf(focus));
    container->Row = row;
    container->Column = column;
    container->View = this;
    container->Enabled(false);
    // The keys a parked container held go back to the grid.
    if (hadFocus && !toCell)
        SetFocus();
    container->setSelected(selected);
    container->UpdateAppearance();
    if (!alive || host.gridGone())
        return;

    if (!toCell) {
        container->move(Width() + 500, Height() + 500);
    } else {
        // Its scroll areas choose their bars for this cell as its picture's did (cells/CellContainers.cpp).
        switchContainerBarsOff(*container);
        const Rect place = containerPlacement(row, column, *container);
        container->setGeometry(int(place.Left()), int(place.Top()), std::max(0, int(place.Width())),
            std::max(0, int(place.Height())));
        if (pair)
            pair->servedCell = goal;
        if (populate) {
            const auto populating = flag(&EditSession::PopulatingContainer);
            container->isActiveCell = true;
            container->Populate();
            if (!alive || host.gridGone())
                return;
            host.call([&] { PopulateCell(container); });
            if (!alive || host.gridGone())
                return;
            // The handlers may have parked it meanwhile (a sort parks every container), moved its cell,
            // or taken the cell away: it is parked then, handing nothing back.
            if (container->Row < 0)
                return;
            if (!findHeldCell(goal, to)) {
                parkUnserved();
                return;
            }
            if (editing.ActiveContainerCell == Pair { row, column })
                editing.ActiveContainerCell = to;
            container->Row = row = int(to.Left);
            container->Column = column = int(to.Right);
            container->Visible(true);
            container->Enabled(true);
            container->raise();
            container->Refresh(false);
        }
        letContainerBarsBack(*container);
        container->UpdateAppearance();
        InvalidateRowImmediatly(row);
        container->Refresh(false);
    }
    if (previousRow >= 0 && previousRow != row)
        InvalidateRowImmediatly(previousRow);
}

void tbTabulonInternals::adjustContainersInRow(int row)
{
    // A snapshot: placing a container may add pairs.
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        if (pair.container && pair.container->Row == row && pair.container->Row >= 0)
            AdjustContainer(row, pair.container->Column, pair.container, false, false);
    }
}

void tbTabulonInternals::parkContainers()
{
    const HostCalls host(*this);
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        CellContainer* container = pair.container;
        if (!container || container->Row < 0)
            continue;
        editing.ActiveContainerCell.reset();
        editing.ActiveContainer = nullptr;
        InvalidateRowImmediatly(container->Row);
        AdjustContainer(-1, -1, container, false, false);
        // A handler of the container's may have deleted the grid.
        if (host.gridGone())
            return;
    }
}

void tbTabulonInternals::placeLiveContainers()
{
    if (maps->CellContainerClones.empty() || !isOpen || !iDataSource)
        return;
    bool gone = false;
    // A snapshot: moving a container runs its own handlers.
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        CellContainer* container = pair.container;
        if (!container || container->Row < 0 || container->Column < 0 || !pair.servedCell)
            continue;
        const Pair was { container->Row, container->Column };
        Pair at = was;
        if (!findHeldCell(*pair.servedCell, at)) {
            container->move(Width() + 500, Height() + 500);
            gone = true;
            continue;
        }
        if (at != was) {
            container->Row = int(at.Left);
            container->Column = int(at.Right);
            if (editing.ActiveContainerCell == was)
                editing.ActiveContainerCell = at;
            InvalidateRowImmediatly(int(was.Left));
            InvalidateRowImmediatly(int(at.Left));
        }
        const int row = int(at.Left), column = int(at.Right);
        QRect place(QPoint(Width() + 500, Height() + 500), container->size());
        if (!cellCoveredInView(row, column, cellRectShown(row, column))) {
            const Rect cell = containerPlacement(row, column, *container);
            place = QRect(int(cell.Left()), int(cell.Top()), std::max(0, int(cell.Width())),
                std::max(0, int(cell.Height())));
        }
        if (container->geometry() != place)
            container->setGeometry(place);
    }
    if (gone)
        settleHeldGesturesSoon();
}

// The container is measured for the cell and then serves the cell it served before at its own width: one
// that a column shares among its cells must not be left on the measured cell, also when a handler
// throws. A live container over a cell is not filled at all. The grid is not redrawn while it is filled
// for measuring.
std::optional<int> tbTabulonInternals::containerPrintHeight(
    const QPointer<CellContainer>& given, int row, int column, int width, int height)
{
    if (!given || !given->HasPrintHeight)
        return std::nullopt;
    // A live container holds what the user does in its cell until it leaves (a nested table, a text
    // being typed): filled for another cell, it would hand that cell's values back to its own. The
    // instance that draws its class's cells is measured instead.
    QPointer<CellContainer> container = given;
    if (given->isActiveCell) {
        if (const EngineMaps::ContainerClone* pair = pairOfLive(*this, given); pair && pair->clone)
            container = pair->clone;
    }
    const QScopedValueRollback<bool> populating(editing.PopulatingContainer, true);
    const auto restore = qScopeGuard(
        [&container, oldRow = container->Row, oldColumn = container->Column, oldWidth = container->Width()] {
            if (!container)
                return;
            container->Row = oldRow;
            container->Column = oldColumn;
            container->Width(oldWidth);
        });
    container->Row = row;
    container->Column = column;
    PopulateCell(container.data());
    // The host's handlers may close the container.
    if (container)
        container->Populate();
    if (!container)
        return std::nullopt;
    container->Width(width);
    int needed = height;
    container->getPrintHeight(needed, width);
    return std::max(height, needed);
}

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::AdjustContainers(
    int x, int y, bool populate, bool force)
{
    if (maps->CellContainerClones.empty() || !iDataSource)
        return {};
    const HostCalls host(*this);
    std::optional<Pair> cell;
    if (x > 0 && y > 0)
        cell = Find_CellFromXYDisplay(x, y);
    QPointer<CellContainer> candidate;
    if (cell && cell->Left >= 0 && cell->Right >= 0 && y >= Calculate_HeadingSpace(true))
        candidate = liveContainerOf(iDataSource->CellContainer(int(cell->Left), int(cell->Right)));
    if (candidate && BuiltInScrollers && !UseNativeScrollers()) {
        for (TarvoScrollerClass* scroller : { ScrollH.get(), ScrollV.get() }) {
            if (scroller && scroller->Visible() && scroller->Bounds().Contains(Point(x, y)))
                candidate = nullptr;
        }
    }

    bool moved = false;
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        CellContainer* container = pair.container;
        if (!container || container == candidate || container->Row < 0)
            continue;
        editing.ActiveContainerCell.reset();
        editing.ActiveContainer = nullptr;
        InvalidateRowImmediatly(container->Row);
        AdjustContainer(-1, -1, container, false, false);
        moved = true;
        if (host.gridGone())
            return {};
    }

    if (candidate && rowDrag.DraggingRows.isEmpty()) {
        const int row = int(cell->Left), column = int(cell->Right);
        if (!containerServes(candidate, row, column) || (populate && !force)) {
            if (candidate->Row >= 0)
                InvalidateRowImmediatly(candidate->Row);
            AdjustContainer(row, column, candidate, true, populate);
            if (host.gridGone())
                return {};
            InvalidateRowImmediatly(row);
            moved = true;
        }
        UpdateContainers();
        if (isOpen && moved)
            Refresh(false);
        return candidate;
    }
    if (isOpen && moved) {
        Refresh(false);
        UpdateContainers();
        if (QWidget* w = window(); w && w->focusWidget() != this && FocusIsChild())
            SetFocus();
    }
    return {};
}

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::placedContainerOfClass(
    const QPointer<CellContainer>& container)
{
    if (!container)
        return container;
    const CellContainer* given = container.data();
    for (const EngineMaps::ContainerClone& pair : maps->CellContainerClones) {
        CellContainer* kept = pair.container;
        if (!kept || typeid(*kept) != typeid(*given))
            continue;
        if (kept == container.data() || pair.assigned == container.data())
            return kept;
        // One placed container per class: the given one goes out of sight, closed.
        container->EmbedWithin(this, -1000, -1000, -1, -1);
        container->Enabled(false);
        container->Close();
        container->hide();
        return kept;
    }
    return container;
}

QPointer<tbTabulonInternals::CellContainer> tbTabulonInternals::iActivateCell(int row, int column, bool keepFocus)
{
    const HostCalls host(*this);
    bool moved = false;
    const std::vector<EngineMaps::ContainerClone> pairs = maps->CellContainerClones;
    for (const EngineMaps::ContainerClone& pair : pairs) {
        CellContainer* container = pair.container;
        if (!container || container->Row < 0)
            continue;
        InvalidateRowImmediatly(container->Row);
        AdjustContainer(-1, -1, container, false, false);
        moved = true;
        if (host.gridGone())
            return {};
    }
    if (!iDataSource || row < 0 || row >= iDataSource->Count() || column < 0 || column >= iDataSource->ColumnCount())
        return {};
    const QPointer<CellContainer> own = iDataSource->CellContainer(row, column);
    // A cell reached by the keyboard may be the first of its container's class the grid shows.
    QPointer<CellContainer> container = preparedLiveContainer(own);
    if (container && container->WantsEvents) {
        AdjustContainer(row, column, container, true, true);
        if (host.gridGone())
            return {};
        if (container) {
            container->KeepFocus = keepFocus;
            container->SetFocus();
            if (container)
                container->KeepFocus = false;
        }
        moved = true;
    }
    if (!host.gridGone() && moved)
        Refresh(false);
    return container ? container : own;
}
