// The pointer moving over the grid with no button held: the hovered cell and its enter, move and exit
// events, the hovered heading, the column-edge cursor, tool tips, and the group rows that draw the
// hovered cell differently.
//
// MousingCell is the cell under the pointer as the view's cell finder answers it (row, display column),
// none over no cell; LastMousingCell is what the previous move left. A move that changes the cell raises
// the old cell's CellMouseExit, then the new cell's CellMouseEnter, then CellMouseMove; a move within a
// cell raises CellMouseMove only. Over the headings no cell is hovered: a row that lies beneath them
// (locked rows, rows scrolled under the heading) is not entered. Right of the last column there is no
// cell either. Columns go out in public numbering.
//
// The headings are found where the overlay layer draws them (HeadingBand.cpp): there the heading under
// the pointer becomes HeaderHoverColumn, whose setter shows its help tag, and a column edge that a press
// would resize shows the splitter cursor. Tool tips come from the heading's or the cell's help tag only.
//
// Reads and writes: MousingCell, LastMousingCell, HeaderHoverColumn, the cursor and the tool tip;
// switches HoveringTimer off when the cell changes; reads inPopup, suppressmouseexit, mColumnsResizable.
#include "Convert.h"
#include "DataSource.h"
#include "TimerTVK.h"
#include "editing/CellContainer.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <cmath>

void tbTabulonInternals::Event_MouseMove(int x, int y)
{
    HostCalls(*this).call([&] { MouseMove(x, y); });
}

bool tbTabulonInternals::Event_MouseMoveOverlayLayer(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool tbTabulonInternals::Event_MouseMoveScrollingLayer(double x, double y)
{
    PointerState& p = pointer;
    const Point view = TranslatePointToView(Point(x, y));
    const int vx = truncateToInt(view.X()), vy = truncateToInt(view.Y());
    std::optional<Pair> hovered = Find_CellFromXYDisplay(vx, vy);
    // Right of the last column, above the rows (where the finder may answer a row drawn beneath the
    // heading) and while a cell's popup menu is open, no cell is hovered.
    if (hovered && (hovered->Right < 0 || vy < Calculate_HeadingSpace(true) || editing.inPopup))
        hovered.reset();

    // The cells' events and the containers' run host code: the move goes on while the grid shows its
    // table, the cells named as it found them.
    HostCalls host(*this);
    // Group rows draw the hovered cell: the row entered and the row left are drawn again.
    const int newRow = hovered ? int(hovered->Left) : -1;
    const int oldRow = p.mMousingCell ? int(p.mMousingCell->Left) : -1;
    if (newRow != oldRow) {
        if (iRowIsGroup(newRow))
            iInvalidateRow(newRow);
        if (iRowIsGroup(oldRow)) {
            if (iCellContainer(oldRow, publicColumn(int(p.mMousingCell->Right))))
                AdjustContainers(-100, -100, false, false);
            if (host.ended())
                return false;
            iInvalidateRow(oldRow);
        }
    }
    p.mMousingCell = hovered;

    bool onEdge = false;
    if (isOnHeading(vx, vy, 3)) {
        const int column = locateHeadingColumn(vx);
        if (column >= 0)
            HeaderHoverColumn(std::min(column, iColumnCount() - 1));
        if (settings.mColumnsResizable) {
            const int edge = locateHeadingEdge(vx);
            onEdge = edge >= 0 && iColumnResizable(edge, false) && !iColumnHidden(edge, false);
            if (onEdge)
                setCursor(Qt::SplitHCursor);
            else
                unsetCursor();
        }
    } else {
        HeaderHoverColumn(-1);
        unsetCursor();
    }

    const std::optional<Pair> last = p.LastMousingCell;
    p.LastMousingCell = hovered;
    if (last != hovered) {
        if (last)
            host.call([&] { CellMouseExit(int(last->Left), publicColumn(int(last->Right))); });
        if (host.ended())
            return onEdge;
        if (HeaderHoverColumn() == -1)
            SetHelpTag({});
        if (hovered) {
            // The delayed edit of the cell left is not started.
            timers.HoveringTimer->Mode(0);
            host.call([&] { CellMouseEnter(int(hovered->Left), publicColumn(int(hovered->Right))); });
            if (host.ended())
                return onEdge;
            SetHelpTag(host.table().CellHelpTag(int(hovered->Left), int(hovered->Right)));
        }
    }

    // The host's handlers may have moved the pointer's cell away.
    if (hovered && p.mMousingCell == hovered) {
        const DoubleRect r = Calculate_RectFromCell(int(hovered->Left), int(hovered->Right), false, true);
        host.call([&] {
            CellMouseMove(int(hovered->Left), publicColumn(int(hovered->Right)),
                vx - int(std::floor(r.left())), vy - int(std::floor(r.top())));
        });
    }
    return onEdge;
}

void tbTabulonInternals::Event_MouseEnter()
{
    HostCalls(*this).call([&] { MouseEnter(); });
}

void tbTabulonInternals::Event_MouseExit()
{
    PointerState& p = pointer;
    // A cell container is being moved under the pointer.
    if (p.suppressmouseexit)
        return;
    HostCalls host(*this);
    if (const std::optional<Pair> cell = p.mMousingCell) {
        host.call([&] { CellMouseExit(int(cell->Left), publicColumn(int(cell->Right))); });
        if (host.gridClosed())
            return;
        p.mMousingCell.reset();
        if (!host.tableReplaced())
            iInvalidateCell(int(cell->Left), int(cell->Right));
    }
    host.call([&] { MouseExit(); });
    if (host.gridClosed())
        return;
    unsetCursor();
    HeaderHoverColumn(-1);
    p.mMousingCell.reset();
    p.LastMousingCell.reset();
    SetHelpTag({});
}
