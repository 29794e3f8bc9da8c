// The binding of the window's handlers of the cell menu, the custom painting, the cell-height drag and
// the selection follow-up. PaintScroller is the engine's own event: it reaches the window unforwarded.
#include "DemoWindow.h"

#include "Tabulon.h"

using TarvoTabulon::Tabulon;

// Gives the grid one lambda per event, each capturing the window and passing its arguments on to
// the Tabulon1_ method of the same name. Where a lambda returns a value, it is the handler's
// answer to the grid: the false of Tabulon1_DragOver, for instance, leaves the drag to the grid.
// The lambdas without a return only report. The grid must exist before this runs, and the window
// must still exist whenever an event is raised, because the lambdas hold a bare pointer to it.
void DemoWindow::bindPaintMenuAndDragEvents()
{
    Tabulon& g = *Tabulon1;
    g.CellConstructContextualMenu = [this](const std::shared_ptr<DesktopMenuItem>& base, int row, int column,
                                        int x, int y) {
        return Tabulon1_CellConstructContextualMenu(base, row, column, x, y);
    };
    g.CellContextualMenuAction = [this](const std::shared_ptr<DesktopMenuItem>& hitItem, int row, int column) {
        return Tabulon1_CellContextualMenuAction(hitItem, row, column);
    };

    g.PaintCellBackground
        = [this](Graphics& graphics, int row, int column) { return Tabulon1_PaintCellBackground(graphics, row, column); };
    // x and width stay references through the lambda, so what the handler writes to them reaches
    // the grid. Taken by value here they would be changed in a copy and lost. y is such a copy.
    g.PaintCellText = [this](Graphics& graphics, int row, int column, double& x, int y, double& width) {
        return Tabulon1_PaintCellText(graphics, row, column, x, y, width);
    };
    g.PaintHeaderBackGround = [this](Graphics& graphics, int column, int x, int width) {
        return Tabulon1_PaintHeaderBackGround(graphics, column, x, width);
    };
    g.PaintGridline = [this](Graphics& graphics, int row, int column, const Rect& r) {
        return Tabulon1_PaintGridline(graphics, row, column, r);
    };
    g.ZoomChanged = [this] { Tabulon1_ZoomChanged(); };
    g.PaintOverlayLayer = [this](Graphics& graphics, const Rect& area, double scale, double x, double y) {
        return Tabulon1_PaintOverlayLayer(graphics, area, scale, x, y);
    };
    g.PaintScroller = [this](Graphics& graphics, bool vertical, const Rect& bounds, const Rect& thumb,
                          double maximum, double value, bool hovered, bool dragging) {
        return Tabulon1_PaintScroller(graphics, vertical, bounds, thumb, maximum, value, hovered, dragging);
    };
    // All four geometry values are passed on by reference, so the handler can move or resize the
    // widget's area for the caller; only the row is fixed.
    g.PaintDisclosureWidget = [this](Graphics& graphics, int row, int& x, int& y, int& width, int& height) {
        return Tabulon1_PaintDisclosureWidget(graphics, row, x, y, width, height);
    };
    g.PaintDatePickerIcon = [this](Graphics& graphics, int row, int column, int& x) {
        return Tabulon1_PaintDatePickerIcon(graphics, row, column, x);
    };

    g.CellMouseMove = [this](int row, int column, int x, int y) { Tabulon1_CellMouseMove(row, column, x, y); };
    g.CellPressed = [this](int row, int column, int x, int y) { return Tabulon1_CellPressed(row, column, x, y); };
    g.CellMouseDrag = [this](int row, int column, int x, int y) { Tabulon1_CellMouseDrag(row, column, x, y); };
    g.MouseExit = [this] { Tabulon1_MouseExit(); };

    g.Change = [this] { Tabulon1_Change(); };
    g.DragOver = [this](int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action) {
        return Tabulon1_DragOver(x, y, item, action);
    };
    g.ColumnDrag = [this](int column) { return Tabulon1_ColumnDrag(column); };
    g.ColumnDragTo = [this](int column, int newIndex) { return Tabulon1_ColumnDragTo(column, newIndex); };
}
