// After the grid's deferred Change the toolbar's "RemoveSelected" follows whether a row is selected and
// the options panel's column list follows the grid's headings; drags over the grid and of its columns
// are only logged, and left to the grid.
#include "DemoWindow.h"

#include "DesktopButton.h"
#include "OptionScroller.h"
#include "Tabulon.h"

void DemoWindow::Tabulon1_Change()
{
    PushButton9->Enabled(Tabulon1->SelectedRowCount() > 0);
    OptionWindow->OptionPane1()->UpdateColumnList();
    logEvent("Change");
}

bool DemoWindow::Tabulon1_DragOver(int x, int y, const std::shared_ptr<DragItem>& item, DragItem::Types action)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(item);
    Q_UNUSED(action);
    logEvent("DragOver");
    return false;
}

bool DemoWindow::Tabulon1_ColumnDrag(int column)
{
    logEvent("ColumnDrag", "Column", column);
    return false;
}

bool DemoWindow::Tabulon1_ColumnDragTo(int column, int newIndex)
{
    logEvent("ColumnDragTo", "Column", column, "NewIndex", newIndex);
    return false;
}
