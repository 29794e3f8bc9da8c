/*
 * Tests the menu commands, the shape of the shared menu bar and the dark mode switch against the
 * one running App. Commands are sent by item name through runMenuCommand, and their effect is read
 * back from the App's window list, where index 0 is the frontmost window. Two of the tests use
 * InjectedWindows to record which windows were made and shown. Since the App is shared, the close
 * test clears its windows after each case.
 */
#include "App.h"
#include "AppTestSupport.h"
#include "DemoMenuWindow.h"
#include "DesktopMenuBar.h"
#include "DesktopMenuItem.h"
#include "MainMenuBar.h"
#include "SharedWindow.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace {
// Lists titles front to back, hidden windows included, which is why the third case below still
// expects "hidden" at the front.
QStringList openTitles()
{
    QStringList titles;
    for (int i = 0; i < App::running().WindowCount(); ++i)
        titles << App::running().WindowAt(i)->Title();
    return titles;
}

// Close Window takes the frontmost window in sight that is not the launcher, at most one, and always
// answers that it handled the command.
TEST(App, CloseWindowClosesTheFrontmostWindowInSightThatIsNotTheLauncher)
{
    // In the second case the order is launcher, b, a: the launcher is passed over, b closes and a
    // stays. In the third the hidden window is skipped and a closes.
    struct Case {
        const char* what;
        QStringList opened; // back to front; "launcher" is the launcher, "-x" a window shown, then hidden
        QStringList left; // front to back
    } cases[] = {
        { "only the launcher", { "launcher" }, { "Tabulon Demo (This is a Tabulon too)" } },
        { "launcher in front of two", { "a", "b", "launcher" }, { "Tabulon Demo (This is a Tabulon too)", "a" } },
        { "a hidden window in front", { "launcher", "a", "-hidden" }, { "hidden", "Tabulon Demo (This is a Tabulon too)" } },
    };
    for (const Case& c : cases) {
        for (const QString& name : c.opened) {
            DesktopWindow* window = nullptr;
            if (name == QLatin1String("launcher")) {
                window = &sharedWindow<DemoMenuWindow>();
            } else {
                window = new DesktopWindow;
                // The test keeps no owner for these windows; each deletes itself once closed.
                window->setAttribute(Qt::WA_DeleteOnClose);
                window->Title(QString(name).remove(QLatin1Char('-')));
            }
            window->Show();
            // The window is shown before it is hidden, so it takes its place at the front of the
            // list and then drops out of sight.
            if (name.startsWith(QLatin1Char('-')))
                window->Hide();
        }
        // The command is given the front window, which is never the one expected to close: it is
        // the launcher in the first two cases and the hidden window in the third. The answer must
        // be true even when nothing closes.
        EXPECT_TRUE(runMenuCommand(QStringLiteral("FileCloseWindow"), App::running().WindowAt(0))) << c.what;
        EXPECT_EQ(openTitles(), c.left) << c.what;
        // Windows left over here would show up in the next case's titles.
        closeAllWindows();
    }
}

TEST(MainMenuBar, MenusAndItemsInOrder)
{
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // The order of this table is part of the test, as menus and items are compared by index. A
    // caption of "-" stands for a separator, and an empty shortcut means that the item must have
    // none.
    const std::vector<std::pair<Item, std::vector<Item>>> expected = {
        { { "FileMenu", "&File", "" }, { { "FileCloseWindow", "Close Window", "Cmd+w" }, { "FileQuit", "&Quit", "Cmd+Q" } } },
        { { "EditMenu", "&Edit", "" },
            { { "EditUndo", "&Undo", "Cmd+Z" }, { "EditSeparator1", "-", "" }, { "EditCut", "Cu&t", "Cmd+X" },
                { "EditCopy", "&Copy", "Cmd+C" }, { "EditPaste", "&Paste", "Cmd+V" }, { "EditClear", "&Delete", "" },
                { "EditSeparator2", "-", "" }, { "EditSelectAll", "Select &All", "Cmd+A" } } },
        { { "WindowsMenu", "Windows", "" },
            { { "WindowsMainDemo", "Main Demo", "" }, { "WindowsStyleTabulon", "Styled Tabulon", "" },
                { "WindowsContainerDemo", "Container Demo", "" }, { "WindowsFileBrowser", "File Browser", "" },
                { "WindowsColumnResizingDemo", "Column Resizing Demo", "" },
                { "WindowsDataBaseDemo", "DataBase Demo", "" }, { "WindowsListBoxComparison", "ListBox Comparison", "" },
                { "UntitledSeparator", "-", "" }, { "WindowsCPUMemorystats", "CPU/Memory stats", "" },
                { "WindowsInspector", "Inspector", "" } } },
    };
    const std::shared_ptr<MainMenuBar> bar = MainMenuBar::shared();
    EXPECT_EQ(bar, MainMenuBar::shared()) << "one bar";
    EXPECT_EQ(App::running().MenuBar(), bar);
    // An assertion rather than an expectation: with a different count the loop would index past
    // the end of the expected table. The same holds for the item count of each menu below.
    ASSERT_EQ(bar->Count(), int(expected.size()));
    for (int m = 0; m < bar->Count(); ++m) {
        const std::shared_ptr<DesktopMenuItem> menu = bar->MenuAt(m);
        EXPECT_EQ(menu->Name(), QLatin1String(expected[m].first.name));
        EXPECT_EQ(menu->Text(), QLatin1String(expected[m].first.caption));
        EXPECT_TRUE(menu->Shortcut().isEmpty());
        const std::vector<Item>& items = expected[m].second;
        ASSERT_EQ(menu->Count(), int(items.size())) << menu->Name().toStdString();
        for (int i = 0; i < menu->Count(); ++i) {
            const std::shared_ptr<DesktopMenuItem> item = menu->MenuAt(i);
            EXPECT_EQ(item->Name(), QLatin1String(items[i].name));
            EXPECT_EQ(item->Text(), QString::fromUtf8(items[i].caption));
            EXPECT_EQ(item->Shortcut(), QLatin1String(items[i].shortcut)) << items[i].name;
            EXPECT_TRUE(item->AutoEnabled() && item->Visible()) << items[i].name;
        }
    }
}

// Each Windows item shows its window through the table, bound by name without regard to case; a second
// choice brings the same window to the front.
TEST(MainMenuBar, WindowsItemsShowTheirWindowsOnce)
{
    InjectedWindows injected;
    const std::pair<const char*, const char*> cases[] = {
        { "WindowsMainDemo", "DemoWindow" },
        { "WindowsStyleTabulon", "StyledTabulonTest" },
        { "WindowsContainerDemo", "ContainerDemoWindow" },
        { "WindowsFileBrowser", "FileBrowserWindow" },
        { "WindowsColumnResizingDemo", "ColumnTesting" },
        { "WindowsDataBaseDemo", "DataBaseWindow" },
        { "WindowsListBoxComparison", "ComparisonWindow" },
        { "WindowsCPUMemorystats", "StatsDisplay" },
        { "WindowsInspector", "InspectorWIndow" },
    };
    for (const auto& [item, window] : cases) {
        // Emptied for each item, so that the list compared below holds just the two showings of
        // this item.
        injected.shown.clear();
        EXPECT_TRUE(runMenuCommand(QLatin1String(item), nullptr)) << item;
        EXPECT_TRUE(runMenuCommand(QLatin1String(item), nullptr)) << item;
        EXPECT_EQ(injected.shown, QStringList({ window, window })) << item;
        EXPECT_EQ(App::running().WindowAt(0)->Title(), QLatin1String(window)) << item;
    }
    // Eighteen commands ran for nine items, so a count of nine shows that every second choice
    // reused its window.
    EXPECT_EQ(injected.made, int(std::size(cases)));
}

// Ctrl+W in a window that shows the menu bar closes it.
TEST(MainMenuBar, ShortcutsWorkInEveryWindowThatShowsTheBar)
{
    InjectedWindows injected;
    showAppWindow(QStringLiteral("DataBaseWindow"));
    // A QPointer turns null when its window is destroyed, so the last check can ask whether the
    // window is gone without touching freed memory.
    QPointer<DesktopWindow> window = injected.windows[QStringLiteral("DataBaseWindow")];
    // Qt matches shortcuts against the active window, so the key press has to wait for activation;
    // if that never comes, the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, patienceMilliseconds));
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    // Either outcome counts as closed: the window was deleted, or it still exists and reports
    // itself closed.
    EXPECT_TRUE(!window || window->closed());
}

TEST(App, DarkModeForcesTheAppearanceEitherWay)
{
    // Reads the palette afresh at each call, since each switch is expected to change it. Lightness
    // runs from 0 to 255, so 128 divides dark from light. Forcing dark and then light means at
    // least one step must differ from the desktop's own setting.
    const auto lightness = [] { return QApplication::palette().color(QPalette::Window).lightness(); };
    App::running().setDarkModeEnabled(true);
    EXPECT_LT(lightness(), 128);
    App::running().setDarkModeEnabled(false);
    EXPECT_GT(lightness(), 128);
}
} // namespace
