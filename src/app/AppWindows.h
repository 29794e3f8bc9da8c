// The windows that the Windows menu and the launcher open, in one table: the ten demonstrations in the
// launcher's order, then the statistics window and the inspector. Each entry names the window's class,
// the name that --render knows it by, and shows the window's one instance in front (the open one, or a
// new one made on first use), answering it. An entry without show (a demonstration's, until
// installDemoWindows fills it) shows nothing when asked for. A window whose content comes after it shows
// (from a thread or a timer) tells through ready when all of it is in, so that its picture waits for it.
//
// The demonstrations live above the application (src/demos links it): installDemoWindows
// (src/demos/DemoWindows.h), which the programs (src/programs) run before start-up, fills their
// entries, each with showSharedWindow<ItsClass>.
#pragma once

#include "SharedWindow.h"

#include <QString>
#include <functional>
#include <vector>

struct AppWindow {
    QString name;
    std::function<DesktopWindow*()> show;
    // Whether the shown window has all it waits for; empty: all of it comes as it shows.
    std::function<bool(DesktopWindow&)> ready = {};
};

// The table in use.
const std::vector<AppWindow>& appWindows();
// Replaces the table (tests put windows of their own in); answers the table it replaced.
std::vector<AppWindow> replaceAppWindows(std::vector<AppWindow> windows);

// Fills the entry of that name (case ignored); a name the table does not hold is added at its end.
void setAppWindow(const QString& name,
    std::function<DesktopWindow*()> show,
    std::function<bool(DesktopWindow&)> ready = {});

// The window class's one instance, shown in front.
template <typename W> DesktopWindow* showSharedWindow()
{
    W& window = sharedWindow<W>();
    window.Show();
    return &window;
}

// Shows the window of that name (case ignored) through its entry; Nil when there is no such entry or
// the entry has no show.
DesktopWindow* showAppWindow(const QString& name);
// Shows demonstration k (0 ... 9) of the launcher; Nil outside them.
DesktopWindow* showDemonstration(int k);
constexpr int demonstrationCount = 10;
