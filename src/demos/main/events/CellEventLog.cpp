// The grid's events about one cell or one row: each handler logs the event with its cell, key or text
// and answers neutrally, touching no by-reference argument, so that the grid behaves as if the event
// had no handler. The two next-cell numbers of a keyboard move are logged as their decimal text.
#include "DemoWindow.h"

#include <QDateTime>

void DemoWindow::Tabulon1_CellAction(int row, int column)
{
    logEvent("CellAction", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_CellTextChanged(int row, int column)
{
    logEvent("CellTextChanged", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_CellFocusReceived(int row, int column)
{
    logEvent("CellFocusReceived", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_CellFocusLost(int row, int column)
{
    logEvent("CellFocusLost", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_CellMouseEnter(int row, int column)
{
    logEvent("CellMouseEnter", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_CellMouseExit(int row, int column)
{
    logEvent("CellMouseExit", "Row", row, "Column", column);
}

bool DemoWindow::Tabulon1_CellDoubleClick(int row, int column)
{
    logEvent("CellDoubleClick", "Row", row, "Column", column);
    return false;
}

bool DemoWindow::Tabulon1_CellKeyDown(int row, int column, const QString& key, DesktopTextControl* editor)
{
    Q_UNUSED(editor);
    logEvent("CellKeyDown", "Row", row, "Column", column, "Key", key);
    return false;
}

bool DemoWindow::Tabulon1_CellWillEdit(int row, int column, const QVariant& value, QString& text)
{
    Q_UNUSED(value);
    logEvent("CellWillEdit", "Row", row, "Column", column, "edittext", text);
    return false;
}

bool DemoWindow::Tabulon1_CellDidEdit(int row,
    int column,
    TarvoTabulon::TabulonEnumerations::EditorActions action,
    const QString& text,
    QVariant& value,
    bool& endEdit,
    bool& focusGrid)
{
    Q_UNUSED(action);
    Q_UNUSED(value);
    Q_UNUSED(endEdit);
    Q_UNUSED(focusGrid);
    // The edited text argument, not the value the grid is about to store.
    logEvent("CellDidEdit", "Row", row, "Column", column, "editvalue", text);
    return false;
}

bool DemoWindow::Tabulon1_CellPopupMenuAction(
    const std::shared_ptr<TarvoTabulon::OptionList>& options, int row, int column)
{
    Q_UNUSED(options);
    logEvent("CellPopupMenuAction", "Row", row, "Column", column);
    return false;
}

void DemoWindow::Tabulon1_PrepareDatePicker(
    int row, int column, QDateTime& minimum, QDateTime& maximum, bool& flag)
{
    Q_UNUSED(minimum);
    Q_UNUSED(maximum);
    Q_UNUSED(flag);
    logEvent("PrepareDatePicker", "Row", row, "Column", column);
}

void DemoWindow::Tabulon1_WillNavigateToCell(
    int row, int column, int columnStep, int rowStep, int& nextRow, int& nextColumn)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    Q_UNUSED(columnStep);
    Q_UNUSED(rowStep);
    if (myEventLog())
        logEvent("WillNavigateToCell", "NextRow", QString::number(nextRow), "NextColumn",
            QString::number(nextColumn));
}

void DemoWindow::Tabulon1_RowCollapsed(int row)
{
    logEvent("RowCollapsed", "Row", row);
}

void DemoWindow::Tabulon1_RowWillRender(int row)
{
    logEvent("RowWillRender", "index", row);
}
