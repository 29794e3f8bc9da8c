// Contextual menus of the whole grid, of its headings and of its cells. The grid builds no items: the
// host fills the base menu in ConstructContextualMenu (the whole control, asked first),
// HeadingConstructContextualMenu (a heading) or CellConstructContextualMenu (a cell, or row and column
// -1 over no cell), and hears the chosen item in the action event of the menu it built. No menu is
// built while rows are lifted or a heading is dragged. A contextual click changes neither the
// selection nor the focus. Positions: the whole control's and the heading's menus get the click (view
// pixels and layer coordinates), the cell's menu the cell's top-left corner in view pixels. The menu asked
// for with the Menu key is the focused cell's (the focused row's, in row selection): it opens over that
// cell, scrolled into view first; with no focused cell, where the framework put it.
//
// The canvas shows the menu, through the platform's presenter, in an event loop of its own: by the time
// an item is chosen the rows may have moved or gone. The cell is kept by row and column ID as well, and
// the action reports it where it stands then; a cell whose row or column is gone hears of no choice.
//
// Reads and writes: CMCell, CMCellIDs, ContextualMenuInHeader; reads DraggingRows, ColumnDraggingIndex.
#include "DataSource.h"
#include "Input.h"
#include "ListColumn.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <cmath>

namespace {
bool isDragging(const tbTabulonInternals& grid)
{
    return !grid.rowDrag.DraggingRows.isEmpty() || grid.columnDrag.ColumnDraggingIndex >= 0;
}

// The focused cell while it lies in the table.
std::optional<Pair> focusedCell(tbTabulonInternals& grid, tbDataSource& ds)
{
    const std::optional<Pair> focused = grid.FocusedCell();
    if (!focused || focused->Left < 0 || focused->Left >= ds.Count() || focused->Right < 0
        || focused->Right >= ds.ColumnCount())
        return std::nullopt;
    return focused;
}
} // namespace

QPoint tbTabulonInternals::contextualMenuPlaceForKeys(QPoint asked)
{
    if (!iDataSource || isDragging(*this))
        return asked;
    // The scroll's frame shows the rows the menu is built over.
    const RowOrderHold held(*this);
    const HostCalls host(*this);
    tbDataSource& ds = host.table();
    const std::optional<Pair> focused = focusedCell(*this, ds);
    if (!focused)
        return asked;
    const int column = int(focused->Right);
    const quint32 id = ds.RowID(int(focused->Left));
    ScrollCellIntoView(int(focused->Left), SourceColumn(column), 0);
    const int row = host.ended() ? -1 : ds.RowByID(id);
    if (row < 0)
        return asked;
    const DoubleRect cell = Calculate_RectFromCell(row, column, false, true);
    const QRectF shown = QRectF(cell.left(), cell.top(), cell.width(), cell.height()) & QRectF(rect());
    return shown.isEmpty() ? asked : shown.center().toPoint();
}

bool tbTabulonInternals::Event_ConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    if (isDragging(*this))
        return false;
    return HostCalls(*this).call([&] { return ConstructContextualMenu(base, x, y); });
}

bool tbTabulonInternals::Event_ConstructContextualMenuOverlayLayer(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    Q_UNUSED(base);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool tbTabulonInternals::Event_ConstructContextualMenuScrollingLayer(
    const std::shared_ptr<DesktopMenuItem>& base, int x, int y)
{
    if (isDragging(*this))
        return false;
    PointerState& p = pointer;
    const Point view = TranslatePointToView(Point(x, y));
    const int vx = int(view.X()), vy = int(view.Y());
    const std::optional<Pair> focused
        = IsContextualMenuKey() ? focusedCell(*this, requireDataSource()) : std::nullopt;
    std::optional<Pair> cell = focused ? focused : Find_CellFromXYDisplay(vx, vy);
    if (!cell || cell->Left < 0 || cell->Right < 0)
        cell = Pair { -1, -1 };

    if (!focused && isOnHeading(vx, vy, 3)) {
        // The heading drawn under the click, whatever row lies beneath it.
        int column = locateHeadingColumn(vx);
        if (column >= iColumnCount())
            column = -1;
        p.CMCell = Pair { -1, column };
        p.ContextualMenuInHeader = true;
    } else {
        p.CMCell = cell;
        p.ContextualMenuInHeader = false;
    }
    tbDataSource& ds = requireDataSource();
    const int row = int(p.CMCell->Left), column = int(p.CMCell->Right);
    p.CMCellIDs = Pair { row >= 0 ? ds.RowID(row) : 0, column >= 0 ? ds.Column(column)->ID : 0 };
    // The menu built shows in an event loop of its own once this returns (DesktopUIControl): nothing of the
    // grid is touched after the host's handler.
    const HostCalls host(*this);
    if (p.ContextualMenuInHeader)
        return host.call([&] { return HeadingConstructContextualMenu(base, publicColumn(column), x, y); });
    // The cell's top-left corner, the same wherever in the cell the click fell; over no cell the click.
    Point corner(vx, vy);
    if (row >= 0) {
        const DoubleRect r = Calculate_RectFromCell(row, column, false, true);
        corner = Point(std::floor(r.left()), std::floor(r.top()));
    }
    return host.call([&] {
        return CellConstructContextualMenu(base, row, publicColumn(column), int(corner.X()), int(corner.Y()));
    });
}

bool tbTabulonInternals::Event_ContextualMenuItemSelected(const std::shared_ptr<DesktopMenuItem>& item)
{
    return HostCalls(*this).call([&] { return ContextualMenuItemSelected(item); });
}

bool tbTabulonInternals::Event_ContextualMenuActionOverlayLayer(const std::shared_ptr<DesktopMenuItem>& item)
{
    Q_UNUSED(item);
    return false;
}

bool tbTabulonInternals::Event_ContextualMenuActionScrollingLayer(
    const std::shared_ptr<DesktopMenuItem>& item)
{
    PointerState& p = pointer;
    if (!p.CMCell)
        return false;
    // Where the menu's cell stands now.
    tbDataSource& ds = requireDataSource();
    int row = int(p.CMCell->Left), column = int(p.CMCell->Right);
    if (row >= 0) {
        row = ds.RowByID(quint32(p.CMCellIDs.Left));
        if (row < 0)
            return false;
    }
    if (column >= 0) {
        column = ds.ColumnByID(quint32(p.CMCellIDs.Right));
        if (column < 0 || column >= ds.ColumnCount() || ds.Column(column)->ID != quint32(p.CMCellIDs.Right))
            return false;
    }
    p.CMCell = Pair { row, column };
    const HostCalls host(*this);
    if (p.ContextualMenuInHeader)
        return host.call([&] { return HeadingContextualMenuAction(item, publicColumn(column)); });
    return host.call([&] { return CellContextualMenuAction(item, row, publicColumn(column)); });
}
