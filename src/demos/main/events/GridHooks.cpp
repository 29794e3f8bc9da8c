// Where the grid asks the window for a decision or tells it of a change: a comparison of two rows of
// its own while the options panel's "CompareRows" is ticked, a paste of several cells while a cell is
// edited turned into a paste into the grid, the row heights refitted while a column is resized (with
// "Fit CellTextHeights" ticked), and a log entry for every scroll.
#include "Clipboard.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "Variant.h"

using TarvoTabulon::Tabulon;

bool DemoWindow::Tabulon1_RowComparison(int row1, int row2, int column, int& result)
{
    if (!OptionWindow->OptionPane1()->CompareRows->Value())
        return false;
    Tabulon& g = *Tabulon1;
    // Always ascending: the grid applies the column's direction. VariantCompare is a strict weak order
    // over values of every kind, so the grid's sort stays well defined whatever the cells hold.
    result = VariantCompare(g.CellValueAt(row1, column, QVariant()), g.CellValueAt(row2, column, QVariant()));
    return true;
}

bool DemoWindow::Tabulon1_EditCellPaste()
{
    logEvent("EditCellPaste");
    const Clipboard clipboard;
    if (!clipboard.TextAvailable())
        return false;
    const QString text = clipboard.Text();
    // One word goes into the editor; cells (tabs) or rows (line feeds) go to the grid, from the focused
    // cell on, by the grid's own paste, which bounds what it takes.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')))
        return false;
    Tabulon1->SetFocus();
    Tabulon1->Paste();
    return true;
}

void DemoWindow::Tabulon1_ColumnResize(int column)
{
    logEvent("ColumnResize", "DraggingColumn", column);
    if (fitcelltextcheckbox->Value())
        FitCellTextHeights();
}

void DemoWindow::Tabulon1_Scrolled(int byX, int byY)
{
    logEvent("Scrolled", "byX:", byX, "byY", byY, "ScrollPositionX:", Tabulon1->ScrollPositionX(),
        "ScrollPositionY:", Tabulon1->ScrollPositionY());
}
