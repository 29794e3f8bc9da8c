// Drag and drop on the grid: drags of rows and cells start (the rows picked up as the grid proposes),
// rows being reordered that leave the grid stay where they were, and every drop is left to the grid's
// own handling. Each handler logs its event first.
#include "DemoWindow.h"

bool DemoWindow::Tabulon1_DragRows(
    const std::shared_ptr<DragItem>& item, const QList<int>& rows, bool& takeOut)
{
    Q_UNUSED(item);
    Q_UNUSED(rows);
    Q_UNUSED(takeOut);
    logEvent("DragRows");
    return true;
}

bool DemoWindow::Tabulon1_DragCells(const std::shared_ptr<DragItem>& item, const QList<Pair>& cells)
{
    Q_UNUSED(item);
    Q_UNUSED(cells);
    logEvent("DragCells");
    return true;
}

bool DemoWindow::Tabulon1_DragOut(
    const QList<int>& rows, const std::shared_ptr<DragItem>& item, bool& takeOut)
{
    Q_UNUSED(rows);
    Q_UNUSED(item);
    logEvent("DragOut");
    // The rows show again in place: a drag out of the grid copies them.
    takeOut = false;
    return true;
}

bool DemoWindow::Tabulon1_DragEnter(const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
    logEvent("DragEnter");
    return false;
}

void DemoWindow::Tabulon1_DragExit(const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
    logEvent("DragExit");
}

bool DemoWindow::Tabulon1_CellDropObject(
    int row, int column, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
    logEvent("CellDropObject", "Row", row, "Column", column);
    return false;
}

bool DemoWindow::Tabulon1_DropRows(int& insertionIndex, const std::shared_ptr<DragItem>& item)
{
    Q_UNUSED(item);
    logEvent("DropRows", "insertionIndex", insertionIndex);
    return false;
}

bool DemoWindow::Tabulon1_DropCells(int& row, int& column, const std::shared_ptr<DragItem>& item)
{
    Q_UNUSED(item);
    logEvent("DropCells", "Row", row, "Column", column);
    return false;
}

void DemoWindow::Tabulon1_DropObject(const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(item);
    Q_UNUSED(action);
    logEvent("DropObject");
}

bool DemoWindow::Tabulon1_DragReorderRows(const QList<int>& rows, int insertionIndex)
{
    Q_UNUSED(rows);
    Q_UNUSED(insertionIndex);
    logEvent("DragReorderRows");
    return false;
}
