// The binding of the window's handlers of the grid's events that are defined in this folder. Events the
// public control re-raises are bound by their public names; the few that reach the window from the layers
// below it (the engine's Activated, BackingScaleChanged, ScrollabilityChanged and Scrolled, the canvas's
// DragExit, Magnify, ScrollPastX and ScrollPastY, the framework canvas's DragEnter and ScaleFactorChanged) by
// theirs.
#include "DemoWindow.h"
#include "Tabulon.h"

using TarvoTabulon::Tabulon;

// Gives each event a lambda that passes its arguments on to the member handler. The lambdas
// capture the window's plain pointer and not the local g, so the window must outlive every call
// the grid can make, and Tabulon1 must exist before this runs. An assignment replaces whatever the
// event held before.
void DemoWindow::bindLoggedEvents()
{
    Tabulon& g = *Tabulon1;
    // The control-level events.
    g.Activated = [this] { Tabulon1_Activated(); };
    // The parameter has to stay a reference in the lambda too: taken by value, a change made by
    // the handler would end in a copy and not reach the grid. The same goes for the other
    // by-reference arguments below.
    g.AdjustScrollerBounds = [this](Rect& bounds) { Tabulon1_AdjustScrollerBounds(bounds); };
    g.BackingScaleChanged = [this](double scale) { Tabulon1_BackingScaleChanged(scale); };
    // The handler declares the state through TabulonEnumerations. Both spellings must name the
    // same type, since a non-const reference does not bind to a converted value.
    g.CheckAllChecked = [this](int column, Tabulon::CheckboxStates& state) {
        return Tabulon1_CheckAllChecked(column, state);
    };
    g.ColumnReorder = [this](int oldIndex, int newIndex) { Tabulon1_ColumnReorder(oldIndex, newIndex); };
    g.ColumnSorted = [this](int column) { return Tabulon1_ColumnSorted(column); };
    g.ConstructContextualMenu = [this](const std::shared_ptr<DesktopMenuItem>& base, int x, int y) {
        return Tabulon1_ConstructContextualMenu(base, x, y);
    };
    // The handler returns nothing, so the lambda itself supplies the answer, false, as the handler
    // of MouseDown does.
    g.DoublePressed = [this](int x, int y) {
        Tabulon1_DoublePressed(x, y);
        return false;
    };
    g.FocusReceived = [this] { Tabulon1_FocusReceived(); };
    // The lambda's return type is deduced from the handler, a shared pointer to tbDataSource,
    // which is null on every call.
    g.getDataSource = [this] { return Tabulon1_getDataSource(); };
    g.KeyDown = [this](const QString& key) { return Tabulon1_KeyDown(key); };
    g.Magnify
        = [this](double magnification, double x, double y) { return Tabulon1_Magnify(magnification, x, y); };
    g.MouseDown = [this](int x, int y) { return Tabulon1_MouseDown(x, y); };
    g.MouseDrag = [this](int x, int y) { Tabulon1_MouseDrag(x, y); };
    g.MouseEnter = [this] { Tabulon1_MouseEnter(); };
    g.MouseUp = [this](int x, int y) { Tabulon1_MouseUp(x, y); };
    // Both deltas pass through by reference, and the handler leaves them as they are and answers
    // false.
    g.MouseWheel = [this](int x, int y, double& deltaX, double& deltaY) {
        return Tabulon1_MouseWheel(x, y, deltaX, deltaY);
    };
    // The four paging members end in Event, while the handlers and the logged names do not.
    g.PageDownEvent = [this](Rect& target) { return Tabulon1_PageDown(target); };
    g.PageLeftEvent = [this](Rect& target) { return Tabulon1_PageLeft(target); };
    g.PageRightEvent = [this](Rect& target) { return Tabulon1_PageRight(target); };
    g.PageUpEvent = [this](Rect& target) { return Tabulon1_PageUp(target); };
    // In this function g is the grid, so the drawing surface, which the handler calls g, goes by
    // graphics here.
    g.PaintSortIndicator = [this](Graphics& graphics, Rect& bounds, int column, bool& ascending) {
        return Tabulon1_PaintSortIndicator(graphics, bounds, column, ascending);
    };
    g.Resizing = [this] { Tabulon1_Resizing(); };
    g.ScaleFactorChanged = [this] { Tabulon1_ScaleFactorChanged(); };
    g.ScrollabilityChanged
        = [this](bool vertical, bool horizontal) { Tabulon1_ScrollabilityChanged(vertical, horizontal); };
    g.ScrollingLayerSizeChanged = [this] { Tabulon1_ScrollingLayerSizeChanged(); };
    g.ScrollPastX = [this](bool leftBound) { Tabulon1_ScrollPastX(leftBound); };
    g.ScrollPastY = [this](bool topBound) { Tabulon1_ScrollPastY(topBound); };
    g.SelectionChanged = [this] { Tabulon1_SelectionChanged(); };
    g.ThemeChanged = [this] { Tabulon1_ThemeChanged(); };

    // The cell and row events.
    g.CellAction = [this](int row, int column) { Tabulon1_CellAction(row, column); };
    g.CellTextChanged = [this](int row, int column) { Tabulon1_CellTextChanged(row, column); };
    g.CellFocusReceived = [this](int row, int column) { Tabulon1_CellFocusReceived(row, column); };
    g.CellFocusLost = [this](int row, int column) { Tabulon1_CellFocusLost(row, column); };
    g.CellMouseEnter = [this](int row, int column) { Tabulon1_CellMouseEnter(row, column); };
    g.CellMouseExit = [this](int row, int column) { Tabulon1_CellMouseExit(row, column); };
    g.CellDoubleClick = [this](int row, int column) { return Tabulon1_CellDoubleClick(row, column); };
    // The editor is passed on as a plain pointer; the lambda neither keeps nor owns it.
    g.CellKeyDown = [this](int row, int column, const QString& key, DesktopTextControl* editor) {
        return Tabulon1_CellKeyDown(row, column, key, editor);
    };
    // The handler can change the text but not the value, which is const here. In CellDidEdit below
    // it is the other way round: the text is const and the value can be changed.
    g.CellWillEdit = [this](int row, int column, const QVariant& value, QString& text) {
        return Tabulon1_CellWillEdit(row, column, value, text);
    };
    // Besides the returned answer, three arguments can carry something back: value, endEdit and
    // focusGrid.
    g.CellDidEdit = [this](int row, int column, Tabulon::EditorActions action, const QString& text,
                        QVariant& value, bool& endEdit, bool& focusGrid) {
        return Tabulon1_CellDidEdit(row, column, action, text, value, endEdit, focusGrid);
    };
    g.CellPopupMenuAction = [this](const std::shared_ptr<TarvoTabulon::OptionList>& options, int row,
                                int column) { return Tabulon1_CellPopupMenuAction(options, row, column); };
    // Nothing is returned, so the two limits and the flag can be answered only through their
    // references.
    g.PrepareDatePicker = [this](int row, int column, QDateTime& minimum, QDateTime& maximum, bool& flag) {
        Tabulon1_PrepareDatePicker(row, column, minimum, maximum, flag);
    };
    // Mind the order: the column step comes before the row step, while row precedes column in the
    // other pairs. All of these are int, so a swap would compile and go unnoticed.
    g.WillNavigateToCell
        = [this](int row, int column, int columnStep, int rowStep, int& nextRow, int& nextColumn) {
              Tabulon1_WillNavigateToCell(row, column, columnStep, rowStep, nextRow, nextColumn);
          };
    g.RowCollapsed = [this](int row) { Tabulon1_RowCollapsed(row); };
    g.RowWillRender = [this](int row) { Tabulon1_RowWillRender(row); };

    // The header.
    g.HeaderConstructContextualMenu
        = [this](const std::shared_ptr<DesktopMenuItem>& base, int column, int x, int y) {
              return Tabulon1_HeaderConstructContextualMenu(base, column, x, y);
          };
    g.HeaderContextualMenuAction = [this](const std::shared_ptr<DesktopMenuItem>& hitItem, int column) {
        return Tabulon1_HeaderContextualMenuAction(hitItem, column);
    };
    g.HeaderPressed = [this](int column) { return Tabulon1_HeaderPressed(column); };

    // Sorting, paste, resize and scrolls.
    g.RowComparison = [this](int row1, int row2, int column, int& result) {
        // The outcome of the comparison travels in result, apart from the returned answer, so both
        // must be passed on.
        return Tabulon1_RowComparison(row1, row2, column, result);
    };
    g.EditCellPaste = [this] { return Tabulon1_EditCellPaste(); };
    g.ColumnResize = [this](int column) { Tabulon1_ColumnResize(column); };
    g.Scrolled = [this](int byX, int byY) { Tabulon1_Scrolled(byX, byY); };

    // Drag and drop.
    g.DragRows = [this](const std::shared_ptr<DragItem>& item, const QList<int>& rows, bool& takeOut) {
        return Tabulon1_DragRows(item, rows, takeOut);
    };
    g.DragCells = [this](const std::shared_ptr<DragItem>& item, const QList<Pair>& cells) {
        return Tabulon1_DragCells(item, cells);
    };
    // The reference to takeOut matters here, as the handler sets it to false; with a copy the grid
    // would never see that. Rows come before the item, the reverse of DragRows.
    g.DragOut = [this](const QList<int>& rows, const std::shared_ptr<DragItem>& item, bool& takeOut) {
        return Tabulon1_DragOut(rows, item, takeOut);
    };
    g.DragEnter = [this](const std::shared_ptr<DragItem>& item, DragItem::Types action) {
        return Tabulon1_DragEnter(item, action);
    };
    g.DragExit = [this](const std::shared_ptr<DragItem>& item, DragItem::Types action) {
        Tabulon1_DragExit(item, action);
    };
    g.CellDropObject
        = [this](int row, int column, const std::shared_ptr<DragItem>& item, DragItem::Types action) {
              return Tabulon1_CellDropObject(row, column, item, action);
          };
    // The insertion index could be moved through its reference, as could row and column in
    // DropCells; the handlers only log them and answer false.
    g.DropRows = [this](int& insertionIndex, const std::shared_ptr<DragItem>& item) {
        return Tabulon1_DropRows(insertionIndex, item);
    };
    g.DropCells = [this](int& row, int& column, const std::shared_ptr<DragItem>& item) {
        return Tabulon1_DropCells(row, column, item);
    };
    g.DropObject = [this](const std::shared_ptr<DragItem>& item, DragItem::Types action) {
        Tabulon1_DropObject(item, action);
    };
    // Unlike in DropRows, the insertion index comes by value, so the handler can answer but not
    // move the target.
    g.DragReorderRows = [this](const QList<int>& rows, int insertionIndex) {
        return Tabulon1_DragReorderRows(rows, insertionIndex);
    };
}
