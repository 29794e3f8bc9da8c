// The toolbar's row actions on Tabulon1: reset, add, insert, remove, hide and show rows, add groups and
// folders with children, expand and collapse every folder, and the generators with their row count.
// Loops that change rows while walking them walk from the last row to the first, so that the rows not
// yet visited keep their indexes. While the options panel's "onDemand" box is on, rows exist only as a
// count: adding one raises the count.
#include "Convert.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "Thread.h"

using TarvoTabulon::Tabulon;

namespace {
bool onDemand(OptionScroller& options)
{
    return options.OptionPane1()->onDemandCheckbox->Value();
}
} // namespace

void DemoWindow::PushButton4_Pressed()
{
    Tabulon1->RemoveAllRows();
}

void DemoWindow::PushButton1_Pressed()
{
    Tabulon& g = *Tabulon1;
    if (onDemand(*OptionWindow)) {
        g.RowCount(g.RowCount() + 1);
        g.Invalidate();
    } else {
        AddRows(1, withDataCheckbox->Value());
    }
    g.ScrollRowIntoView(g.LastAddedRowIndex());
}

void DemoWindow::PushButton20_Pressed()
{
    Tabulon& g = *Tabulon1;
    if (onDemand(*OptionWindow)) {
        g.RowCount(g.RowCount() + 1);
        g.Invalidate();
        return;
    }
    const int selected = g.SelectedRowIndex();
    const int count = g.RowCount();
    g.AddRowAt(selected + 1, QString::number(count), -1);
    for (int i = 1; i < g.ColumnCount(); ++i)
        g.Cell(g.LastAddedRowIndex(), i, rnd() * 10000);
}

void DemoWindow::PushButton9_Pressed()
{
    Tabulon& g = *Tabulon1;
    const int count = g.RowCount();
    for (int row = count - 1; row >= 0; --row) {
        if (g.RowSelected(row))
            g.RemoveRowAt(row);
    }
}

void DemoWindow::Button01_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int row = g.RowCount() - 1; row >= 0; --row) {
        if (rnd() > 0.5)
            g.RowHiddenAt(row, true);
    }
}

void DemoWindow::PushButton23_Pressed()
{
    Tabulon1->UnhideAllRows();
}

void DemoWindow::addSubrows(int parent)
{
    for (int i = 0; !(i > rnd() * 10 + 5); ++i)
        Tabulon1->AddChildRow(parent, QStringLiteral("Subrow %1").arg(i));
}

void DemoWindow::PushButton17_Pressed()
{
    Tabulon& g = *Tabulon1;
    const QString heading = QString::number(g.RowCount()) + QStringLiteral(" Group Heading");
    if (g.ChildrenPersist()) {
        g.AddGroup(heading, false, QVariant(), false);
        addSubrows(g.LastAddedRowIndex());
    } else {
        // The grid's RowExpanded, handled by this window, gives the group its children.
        g.AddGroup(heading, true, QVariant(), false);
    }
}

void DemoWindow::PushButton5_Pressed()
{
    Tabulon& g = *Tabulon1;
    g.AddExpandableRow(QString::number(g.RowCount()));
    if (g.ChildrenPersist())
        addSubrows(g.LastAddedRowIndex());
}

void DemoWindow::PushButton25_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int row = g.RowCount() - 1; row >= 0; --row) {
        if (g.RowExpandableAt(row))
            g.RowExpandedAt(row, true);
    }
}

void DemoWindow::PushButton26_Pressed()
{
    Tabulon& g = *Tabulon1;
    for (int row = g.RowCount() - 1; row >= 0; --row)
        g.RowExpandedAt(row, false);
}

void DemoWindow::RowCountPopup_SelectionChanged()
{
    mCount = int(truncateToInteger(Val(RowCountPopup->SelectedRowValue())));
}

void DemoWindow::withDataCheckbox_ValueChanged()
{
    mWithData = withDataCheckbox->Value();
}

void DemoWindow::PushButton2_Pressed()
{
    if (fromThreadCheckbox1->Value()) {
        // A running thread goes on with its batch; it is not started a second time.
        if (Thread1->ThreadState() == Thread::ThreadStates::NotRunning)
            Thread1->Start();
    } else if (asArraysCheckbox->Value()) {
        AddRowsArray(mCount, withDataCheckbox->Value());
    } else {
        AddRows(mCount, withDataCheckbox->Value());
    }
}
