// The application's one menu bar: File, Edit and Windows. Start-up makes it the application's menu bar
// and binds its File and Windows items to App's handlers by name (App.h); every document window shows it
// (the launcher and the main demonstration name it as their own). The Edit items have no handler of the
// application's: the control that has the focus serves them (a grid its own Edit commands, a text field
// the platform's standard editing). Shortcuts are the framework's texts, "Cmd" standing for Ctrl.
#pragma once

#include "DesktopMenuBar.h"

#include <memory>

namespace TarvoTabulon {
class Tabulon;
}

class MainMenuBar : public DesktopMenuBar {
public:
    // The one instance, made (with its three menus) on the first call.
    static std::shared_ptr<MainMenuBar> shared();

    // Builds the File, Edit and Windows menus in this order.
    MainMenuBar();

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
};

// Routes the Edit items a grid serves (Copy, Cut, Paste, Select All) to it while it has the focus; Undo and
// Clear stay unhandled.
void routeEditMenu(TarvoTabulon::Tabulon& grid);
