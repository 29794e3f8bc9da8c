// The view settings and the tool windows: the lock menus (locked columns, locked rows, footer rows), the
// column count, zoom and selected-row-height sliders, the custom scrollers, the window's row comparison,
// and the event log, statistics and inspector windows.
//
// A lock menu offers "0" up to a bound taken when the pointer enters it; it passes a count to the grid
// only when one is chosen and it differs from the grid's, so neither -1 (no selection) nor a row it no
// longer has reaches the grid.
#include "App.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopSlider.h"
#include "EventLog.h"
#include "PropertyWindow.h"
#include "ListColumn.h"
#include "OptionPane.h"
#include "SharedWindow.h"
#include "StatsDisplay.h"
#include "Tabulon.h"

#include <algorithm>

using TarvoTabulon::Tabulon;

namespace {
// Rebuilds the menu's items "0" ... min(4, bound), keeping its selection where it still has that row.
void rebuildLockMenu(DesktopPopupMenu& menu, int bound)
{
    const int selected = menu.SelectedRowIndex();
    menu.RemoveAllRows();
    for (int i = 0; i <= std::min(4, bound); ++i)
        menu.AddRow(QString::number(i));
    menu.SelectedRowIndex(selected < menu.RowCount() ? selected : -1);
}

// The count chosen in the menu when it is one to apply: a row is chosen and it differs from current.
std::optional<int> chosenCount(const DesktopPopupMenu& menu, int current)
{
    const int chosen = menu.SelectedRowIndex();
    if (chosen < 0 || chosen == current)
        return std::nullopt;
    return chosen;
}
} // namespace

void OptionPane::LockMenu_MouseEnter()
{
    rebuildLockMenu(*LockMenu, TheView().ColumnCount() - 1);
}

void OptionPane::LockMenu_SelectionChanged()
{
    Tabulon& g = TheView();
    if (const std::optional<int> count = chosenCount(*LockMenu, g.LockedColumnCount()))
        g.LockColumns(*count);
}

void OptionPane::LockMenu1_MouseEnter()
{
    rebuildLockMenu(*LockMenu1, TheView().RowCount());
}

void OptionPane::LockMenu1_SelectionChanged()
{
    Tabulon& g = TheView();
    if (const std::optional<int> count = chosenCount(*LockMenu1, g.LockedRowCount()))
        g.LockRows(*count);
}

void OptionPane::LockMenu2_MouseEnter()
{
    rebuildLockMenu(*LockMenu2, TheView().RowCount());
}

void OptionPane::LockMenu2_SelectionChanged()
{
    Tabulon& g = TheView();
    if (const std::optional<int> count = chosenCount(*LockMenu2, g.FooterRowCount()))
        g.FooterRowCount(*count);
}

void OptionPane::CompareRows_ValueChanged()
{
    // The window's comparison reads the box: sorting again shows the change.
    TheView().Sort();
}

void OptionPane::ColumnCountMenu_ValueChanged()
{
    Label25->Text(QStringLiteral("ColumnCount: ") + QString::number(ColumnCountMenu->Value()));
    Tabulon& g = TheView();
    if (g.ColumnCount() == ColumnCountMenu->Value())
        return;
    g.ColumnCount(ColumnCountMenu->Value());
    for (int i = 0; i < ColumnCountMenu->Value() && i < g.ColumnCount(); ++i) {
        g.ColumnAttributesAt(i)->WidthExpression = QStringLiteral("150");
        if (g.HeaderAt(i).isEmpty())
            g.HeaderAt(i, QStringLiteral("Col") + QString::number(i));
    }
}

void OptionPane::ZoomSlider_ValueChanged()
{
    Label3->Text(QString::number(ZoomSlider->Value()) + QLatin1Char('%'));
    TheView().Zoom(ZoomSlider->Value() / 100.0);
}

void OptionPane::SelectedRowsHeight_ValueChanged()
{
    Label26->Text(QStringLiteral("Selected Rows Height: ") + QString::number(SelectedRowsHeight->Value()));
    Tabulon& g = TheView();
    const QList<int> rows = g.SelectedRows();
    for (const int row : rows)
        g.RowHeightAt(row, SelectedRowsHeight->Value());
}

void OptionPane::customScrollersCheck_ValueChanged()
{
    Tabulon& g = TheView();
    if (customScrollersCheck->Value()) {
        // In this order: switching to the grid's own scrollers sets a size of its own, which 13 replaces.
        g.UseNativeScrollers(false);
        g.ScrollBarSize(13);
    }
    g.Redraw();
}

void OptionPane::PushButton25_Pressed()
{
    auto* window = qobject_cast<DemoWindow*>(TheView().Window());
    if (!window)
        return;
    auto* log = new EventLog;
    // A log window lives until it is closed; the demo window holds it only weakly.
    log->setAttribute(Qt::WA_DeleteOnClose);
    window->myEventLog(log);
    window->myEventLog()->Show();
}

void OptionPane::PushButton26_Pressed()
{
    sharedWindow<StatsDisplay>().Show();
}

void OptionPane::PushButton27_Pressed()
{
    InspectorWIndow& inspector = App::Inspector();
    inspector.isOpen(true);
    inspector.Show();
    TheView().SetFocus();
}
