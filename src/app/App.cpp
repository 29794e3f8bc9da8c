#include "App.h"

#include "AppWindows.h"
#include "DemoMenuWindow.h"
#include "PropertyWindow.h"
#include "NativeAppearance.h"
#include "SharedWindow.h"

#include <QPointer>

App::App() = default;
App::~App() = default;

class App& App::running()
{
    auto* app = dynamic_cast<class App*>(::App());
    Q_ASSERT(app);
    return *app;
}

void App::Event_Opening()
{
    sharedWindow<DemoMenuWindow>().Show();
}

void App::bindMenuHandlers()
{
    // The order of binding is start-up's; each name reaches the items of that name, case ignored.
    static const std::pair<const char*, bool (App::*)()> handlers[] = {
        { "WindowsDataBaseDemo", &App::_WindowsDataBaseDemo_Action },
        { "FileCloseWindow", &App::_FileCloseWindow_Action },
        { "WindowsColumnResizingDemo", &App::_WindowsColumnResizingDemo_Action },
        { "WindowsContainerDemo", &App::_WindowsContainerDemo_Action },
        { "WindowsCPUMemorystats", &App::_WindowsCPUMemorystats_Action },
        { "WindowsListBoxComparison", &App::_WindowsListBoxComparison_Action },
        { "WindowsMainDemo", &App::_WindowsMainDemo_Action },
        { "windowsStyleTabulon", &App::_windowsStyleTabulon_Action },
        { "WindowsInspector", &App::_WindowsInspector_Action },
        { "WindowsFileBrowser", &App::_WindowsFileBrowser_Action },
    };
    for (const auto& [name, handler] : handlers)
        AddMenuHandler(QLatin1String(name), [this, handler = handler] { return (this->*handler)(); });
}

// The frontmost window that the user sees and that is not the launcher. A hidden window (a parked
// inspector, an event log hidden again) is passed over: asking it to close would close nothing in
// sight, and the command would seem to do nothing.
bool App::_FileCloseWindow_Action()
{
    for (int i = 0; i <= WindowCount() - 1; ++i) {
        DesktopWindow* window = WindowAt(i);
        if (qobject_cast<DemoMenuWindow*>(window) || !window->isVisible())
            continue;
        window->Close();
        break;
    }
    return true;
}

bool App::_WindowsDataBaseDemo_Action()
{
    showAppWindow(QStringLiteral("DataBaseWindow"));
    return true;
}

bool App::_WindowsColumnResizingDemo_Action()
{
    showAppWindow(QStringLiteral("ColumnTesting"));
    return true;
}

bool App::_WindowsContainerDemo_Action()
{
    showAppWindow(QStringLiteral("ContainerDemoWindow"));
    return true;
}

bool App::_WindowsCPUMemorystats_Action()
{
    showAppWindow(QStringLiteral("StatsDisplay"));
    return true;
}

bool App::_WindowsListBoxComparison_Action()
{
    showAppWindow(QStringLiteral("ComparisonWindow"));
    return true;
}

bool App::_WindowsMainDemo_Action()
{
    showAppWindow(QStringLiteral("DemoWindow"));
    return true;
}

bool App::_windowsStyleTabulon_Action()
{
    showAppWindow(QStringLiteral("StyledTabulonTest"));
    return true;
}

InspectorWIndow& App::Inspector()
{
    static QPointer<InspectorWIndow> inspector;
    if (!inspector)
        inspector = new InspectorWIndow;
    return *inspector;
}

bool App::_WindowsInspector_Action()
{
    showAppWindow(QStringLiteral("InspectorWIndow"));
    return true;
}

bool App::_WindowsFileBrowser_Action()
{
    showAppWindow(QStringLiteral("FileBrowserWindow"));
    return true;
}

void App::setDarkModeEnabled(bool b)
{
    NativeAppearance::setApplicationAppearance(b ? NativeAppearance::Name::Dark : NativeAppearance::Name::Light);
}
