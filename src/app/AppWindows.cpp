/*
 * Keeps the list of openable windows behind table(); the other functions here read or change that
 * one list. Windows are reached by name, ignoring case, or by position, where the first ten
 * entries are taken as the launcher's demonstrations. The order in builtInWindows therefore
 * matters: an entry inserted among the first ten would shift what the launcher's rows open.
 */
#include "AppWindows.h"

#include "App.h"
#include "PropertyWindow.h"
#include "StatsDisplay.h"

namespace {
std::vector<AppWindow> builtInWindows()
{
    // The demonstrations' entries start without show: installDemoWindows (src/demos) fills them.
    return {
        { QStringLiteral("DemoWindow"), nullptr },
        { QStringLiteral("StyledTabulonTest"), nullptr },
        { QStringLiteral("ContainerDemoWindow"), nullptr },
        { QStringLiteral("ColumnTesting"), nullptr },
        { QStringLiteral("DataBaseWindow"), nullptr },
        { QStringLiteral("ComparisonWindow"), nullptr },
        { QStringLiteral("ContactsView"), nullptr },
        { QStringLiteral("DragNDrop"), nullptr },
        { QStringLiteral("FileBrowserWindow"), nullptr },
        { QStringLiteral("FilteredTextField_Demo"), nullptr },
        // Its figures come with the first sample, a second after it opens.
        { QStringLiteral("StatsDisplay"), showSharedWindow<StatsDisplay>,
            [](DesktopWindow& stats) { return !static_cast<StatsDisplay&>(stats).memtext.isEmpty(); } },
        { QStringLiteral("InspectorWIndow"),
            [] {
                // Takes the instance from App::Inspector, not from sharedWindow, so this entry and
                // other callers of Inspector() get the same window.
                InspectorWIndow& inspector = App::Inspector();
                inspector.isOpen(true);
                return &inspector;
            } },
    };
}

std::vector<AppWindow>& table()
{
    static std::vector<AppWindow> windows = builtInWindows();
    return windows;
}
} // namespace

const std::vector<AppWindow>& appWindows() { return table(); }

std::vector<AppWindow> replaceAppWindows(std::vector<AppWindow> windows)
{
    // After the swap the parameter holds the old entries, which the caller can pass back later to
    // restore them.
    std::swap(table(), windows);
    return windows;
}

void setAppWindow(
    const QString& name, std::function<DesktopWindow*()> show, std::function<bool(DesktopWindow&)> ready)
{
    for (AppWindow& window : table()) {
        if (window.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Both members are replaced together: a call without ready clears the one the entry
            // had.
            window.show = std::move(show);
            window.ready = std::move(ready);
            return;
        }
    }
    table().push_back({ name, std::move(show), std::move(ready) });
}

DesktopWindow* showAppWindow(const QString& name)
{
    for (const AppWindow& window : table()) {
        if (window.name.compare(name, Qt::CaseInsensitive) == 0)
            return window.show ? window.show() : nullptr;
    }
    return nullptr;
}

DesktopWindow* showDemonstration(int k)
{
    // The last test counts after replaceAppWindows: with a table of 3 entries, k = 5 is below
    // demonstrationCount but past the end.
    if (k < 0 || k >= demonstrationCount || k >= int(table().size()))
        return nullptr;
    // A copy: showing a window may replace the table.
    const AppWindow window = table()[k];
    return window.show ? window.show() : nullptr;
}
