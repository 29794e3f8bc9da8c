/*
 * Builds the menu bar from small tables of names, captions and shortcuts: each Untitled method
 * adds one top-level menu and then fills it through makeItem. The item names are the link to
 * behaviour, as handlers are found by them, and routeEditMenu ties four of the Edit names to a
 * grid's own commands.
 */
#include "MainMenuBar.h"

#include "DesktopMenuItem.h"
#include "Tabulon.h"

#include <initializer_list>

namespace {
struct ItemSpec {
    const char* name;
    const char* caption; // "-": a separator, which gets no shortcut
    const char* shortcut;
};

// Turns one table line into a menu item. The caption is set before the shortcut because the
// separator test below reads it back.
std::shared_ptr<DesktopMenuItem> makeItem(const ItemSpec& spec)
{
    auto item = std::make_shared<DesktopMenuItem>();
    item->Name(QLatin1String(spec.name));
    item->AutoEnabled(true);
    item->Text(QString::fromUtf8(spec.caption));
    item->Visible(true);
    if (item->Text() != DesktopMenuItem::TextSeparator)
        item->Shortcut(QLatin1String(spec.shortcut));
    return item;
}
} // namespace

std::shared_ptr<MainMenuBar> MainMenuBar::shared()
{
    // Created at the first call and held by this static pointer, so the bar stays alive when
    // callers drop theirs.
    static const std::shared_ptr<MainMenuBar> bar = std::make_shared<MainMenuBar>();
    return bar;
}

MainMenuBar::MainMenuBar()
{
    // The order of these calls is the order of the menus in the bar.
    Untitled0();
    Untitled1();
    Untitled2();
}

void MainMenuBar::Untitled0()
{
    // The menu must be added before the loop, which finds it again by this name through Child.
    AddMenu(makeItem({ "FileMenu", "&File", "" }));
    for (const ItemSpec& spec : std::initializer_list<ItemSpec> {
             { "FileCloseWindow", "Close Window", "Cmd+w" },
             { "FileQuit", "&Quit", "Cmd+Q" },
         })
        Child(QStringLiteral("FileMenu"))->AddMenu(makeItem(spec));
}

void MainMenuBar::Untitled1()
{
    AddMenu(makeItem({ "EditMenu", "&Edit", "" }));
    for (const ItemSpec& spec : std::initializer_list<ItemSpec> {
             { "EditUndo", "&Undo", "Cmd+Z" },
             { "EditSeparator1", "-", "" },
             { "EditCut", "Cu&t", "Cmd+X" },
             { "EditCopy", "&Copy", "Cmd+C" },
             { "EditPaste", "&Paste", "Cmd+V" },
             { "EditClear", "&Delete", "" },
             { "EditSeparator2", "-", "" },
             { "EditSelectAll", "Select &All", "Cmd+A" },
         })
        Child(QStringLiteral("EditMenu"))->AddMenu(makeItem(spec));
}

void MainMenuBar::Untitled2()
{
    AddMenu(makeItem({ "WindowsMenu", "Windows", "" }));
    for (const ItemSpec& spec : std::initializer_list<ItemSpec> {
             { "WindowsMainDemo", "Main Demo", "" },
             { "WindowsStyleTabulon", "Styled Tabulon", "" },
             { "WindowsContainerDemo", "Container Demo", "" },
             { "WindowsFileBrowser", "File Browser", "" },
             { "WindowsColumnResizingDemo", "Column Resizing Demo", "" },
             { "WindowsDataBaseDemo", "DataBase Demo", "" },
             { "WindowsListBoxComparison", "ListBox Comparison", "" },
             { "UntitledSeparator", "-", "" },
             { "WindowsCPUMemorystats", "CPU/Memory stats", "" },
             { "WindowsInspector", "Inspector", "" },
         })
        Child(QStringLiteral("WindowsMenu"))->AddMenu(makeItem(spec));
}

void routeEditMenu(TarvoTabulon::Tabulon& grid)
{
    // The handlers copy this plain pointer, so they must not be called after the grid is gone. The
    // names have to equal those given in Untitled1, or the item would not reach the grid.
    TarvoTabulon::Tabulon* g = &grid;
    g->AddMenuHandler(QStringLiteral("EditCopy"), [g] { return g->_EditCopy_Action(); });
    g->AddMenuHandler(QStringLiteral("EditCut"), [g] { return g->_EditCut_Action(); });
    g->AddMenuHandler(QStringLiteral("EditPaste"), [g] { return g->_EditPaste_Action(); });
    g->AddMenuHandler(QStringLiteral("EditSelectAll"), [g] { return g->_EditSelectAll_Action(); });
}
