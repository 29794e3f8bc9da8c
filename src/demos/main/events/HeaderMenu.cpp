// The column header: a contextual click offers thirteen column commands, always the same ones in the
// same order; the chosen item acts on the clicked column's live settings record by its tag and the grid
// is redrawn; a plain press selects the pressed column in the options panel's column list and leaves
// the press to the grid, which sorts by the column.
//
// The three sort items store the direction their text names (+1 ascending, 0 none, -1 descending), so
// "Set Sort to Ascending" sorts ascending.
#include "DemoWindow.h"
#include "DesktopMenuItem.h"
#include "DesktopPopupMenu.h"
#include "ListColumn.h"
#include "OptionScroller.h"
#include "Tabulon.h"

#include <array>

using TarvoTabulon::ListColumn;
using TarvoTabulon::Tabulon;

namespace {
struct HeaderCommand {
    const char* text;
    int tag;
};

constexpr std::array<HeaderCommand, 13> headerCommands { {
    { "Remove Column", 11 },
    { "Hide Column", 12 },
    { "Align Default", 0 },
    { "Align Left", 1 },
    { "Align Center", 2 },
    { "Align Right", 3 },
    { "Set Sort to Ascending", 4 },
    { "Set Sort to None", 5 },
    { "Set Sort to Descending", 6 },
    { "Select Column BGColor", 7 },
    { "Select HeadingBGColor", 8 },
    { "Select HeadingTextColor", 9 },
    { "HeadingBold", 10 },
} };
} // namespace

bool DemoWindow::Tabulon1_HeaderConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int column, int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    logEvent("HeaderConstructContextualMenu", "Column", column);
    for (const HeaderCommand& command : headerCommands)
        base->AddMenu(std::make_shared<DesktopMenuItem>(QString::fromLatin1(command.text), command.tag));
    return true;
}

bool DemoWindow::Tabulon1_HeaderContextualMenuAction(
    const std::shared_ptr<DesktopMenuItem>& hitItem, int column)
{
    logEvent("HeaderContextualMenuAction", "Column", column, "HitItem", hitItem->Text());
    Tabulon& g = *Tabulon1;
    // A column the menu's own event loop has taken away in the meantime is left alone.
    const auto attributes = [&g, column] {
        const std::shared_ptr<ListColumn> record = g.ColumnAttributesAt(column);
        return record ? record : std::make_shared<ListColumn>();
    };
    const int tag = hitItem->Tag().toInt();
    if (tag < 4) {
        attributes()->HeadingAlignment = Tabulon::Alignments(tag);
    } else if (tag < 7) {
        attributes()->SortDirection = Tabulon::SortDirections(5 - tag);
        g.SortingColumn(column);
        g.Sort();
    } else if (tag == 10) {
        attributes()->HeadingTextBold = true;
    } else if (tag == 11) {
        g.RemoveColumnAt(column);
    } else if (tag == 12) {
        attributes()->Hidden = true;
    } else {
        Color chosen = Colors::Black;
        if (Color::SelectedFromDialog(chosen, QString(), false)) {
            if (tag == 7)
                attributes()->BGColor(chosen);
            else if (tag == 8)
                attributes()->HeadingBGColor(chosen);
            else if (tag == 9)
                attributes()->HeadingTextColor(chosen);
        }
    }
    g.Redraw();
    return false;
}

bool DemoWindow::Tabulon1_HeaderPressed(int column)
{
    logEvent("HeaderPressed", "Column", column);
    // The list names only the first columns: a column it does not list leaves it without a selection.
    DesktopPopupMenu* list = OptionWindow->OptionPane1()->colSelect;
    list->SelectedRowIndex(column >= 0 && column < list->RowCount() ? column : -1);
    return false;
}
