// The application object: the framework's application with the demonstration's additions: the Opening
// handler that shows the launcher, the handlers of the Windows menu and of Close Window, and the switch
// between light and dark appearance. Start-up makes the one instance (StartUp.h); App::running()
// answers it, as the platform's App() answers it as a DesktopApplication. Because that function shares
// the class's name, code outside the class names the type as `class App` where a type is expected.
#pragma once

#include "Application.h"

#include <QString>

class InspectorWIndow;

class App : public DesktopApplication {
public:
    App();
    ~App() override;

    static App& running();
    // The inspector's one window, made on first use; it lives until the application quits.
    static InspectorWIndow& Inspector();

    // The version data that start-up stores.
    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 17;
    static constexpr int BugVersion = 2;
    static constexpr int NonReleaseVersion = 0;
    static constexpr int StageCode = 3;
    static QString ShortVersion() { return QStringLiteral("1.17.2.0"); }
    static QString LongVersion() { return QStringLiteral("Tabulon 1.17.2.0, by the Tabulon developers"); }
    static QString PackageInfo() { return {}; }

    // Raised once the event loop runs: shows the launcher. Automatic window tabbing has no counterpart
    // here.
    virtual void Event_Opening();

    // The menu handlers, bound by name at start-up (bindMenuHandlers); True: the command was handled.
    virtual bool _WindowsDataBaseDemo_Action();
    virtual bool _FileCloseWindow_Action();
    virtual bool _WindowsColumnResizingDemo_Action();
    virtual bool _WindowsContainerDemo_Action();
    virtual bool _WindowsCPUMemorystats_Action();
    virtual bool _WindowsListBoxComparison_Action();
    virtual bool _WindowsMainDemo_Action();
    virtual bool _windowsStyleTabulon_Action();
    virtual bool _WindowsInspector_Action();
    virtual bool _WindowsFileBrowser_Action();

    // Forces the whole application into the dark (True) or the light (False) appearance.
    virtual void setDarkModeEnabled(bool b);

    // Passes each menu handler to AddMenuHandler under its name.
    void bindMenuHandlers();
};
