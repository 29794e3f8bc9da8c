// The application from the process's start to the end of its event loop, in a fixed order: the Qt
// application (high-resolution drawing is always on in Qt 6, and the appearance follows the system's
// until the launcher's check box forces one), the file types, the application object with its version
// data and the menu bar, the menu handlers bound by name, then App's Opening (the launcher) and the event
// loop, which runs until the application quits. An exception that escapes a step is reported as the
// framework reports an unhandled exception, and the process ends with status 1.
//
// Command line: --render NAME FILE and --render-all DIR (WindowRender.h) show their windows instead of
// the launcher and exit when the pictures are saved; --help prints the usage and every window name
// --render takes, without a display.
#pragma once

#include <memory>

class App;

// Everything after the Qt application exists and before the event loop; tests run it as well.
std::unique_ptr<class App> startApplication();

int runApplication(int argc, char** argv);
