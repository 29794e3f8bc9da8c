// Dragging the lower edge of a cell taller than its row (a cell with a height of its own, or one that
// spans rows) makes it taller or shorter. Hovering shows the north-south splitter over the lowest four
// points of such a cell, a press there is claimed, and each drag of a claimed press gives the cell the
// height that puts its lower edge 3 points below the pointer.
//
// Units: heights are points. The grid passes a press in points but a hover and a drag in view pixels;
// both are turned into points here, so that hover, claim and dragged height agree at every zoom.
#include "DemoWindow.h"

#include "System.h"
#include "Tabulon.h"

using TarvoTabulon::Tabulon;

namespace {
// How far above a tall cell's lower edge it can be grabbed, and how far below the pointer a dragged edge
// lies, in points.
constexpr int grabZone = 5;
constexpr int dragOffset = 3;
} // namespace

int DemoWindow::viewToPoints(int viewOffset) const
{
    const double zoom = Tabulon1->Zoom();
    return zoom > 0 ? int(viewOffset / zoom) : viewOffset;
}

bool DemoWindow::grabsCellEdge(int row, int column, int y)
{
    Tabulon& g = *Tabulon1;
    return g.RowHeightAt(row) < g.CellHeightAt(row, column) && g.CellHeightAt(row, column) - grabZone < y;
}

void DemoWindow::Tabulon1_CellMouseMove(int row, int column, int x, int y)
{
    logEvent("CellMouseMove", "Row", row, "Column", column, "x", x, "y", y);
    if (grabsCellEdge(row, column, viewToPoints(y)))
        Tabulon1->MouseCursor(System::Cursors::SplitterNorthSouth);
    else
        Tabulon1->MouseCursor(std::nullopt);
}

bool DemoWindow::Tabulon1_CellPressed(int row, int column, int x, int y)
{
    logEvent("CellPressed", "Row", row, "Column", column, "x", x, "y", y);
    return grabsCellEdge(row, column, y);
}

void DemoWindow::Tabulon1_CellMouseDrag(int row, int column, int x, int y)
{
    logEvent("CellMouseDrag", "Row", row, "Column", column, "x", x, "y", y);
    // A height not above the row's gives the cell its row's height back.
    Tabulon1->CellHeightAt(row, column, false, viewToPoints(y) + dragOffset);
}

void DemoWindow::Tabulon1_MouseExit()
{
    logEvent("MouseExit");
    Tabulon1->MouseCursor(std::nullopt);
}
