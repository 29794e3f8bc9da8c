// The framework's application object: which cooperative thread runs now (none on the main thread), the
// menu handlers of the application (DesktopMenuBar.h), and quitting.
//
//   MenuBar                         the application's menu bar: every document window that names none
//                                   of its own shows it (DesktopWindow.h)
//   AddMenuHandler(name, handler)   handler serves the menu item of that name (case ignored) when no
//                                   control or window does; True: the command was handled
//   Quit()                          closes every window, each asked CancelClosing(True) first; when none
//                                   refuses, the event loop ends
//   WindowCount, WindowAt(index)    the open windows, index 0 the frontmost: a DesktopWindow joins them
//                                   when it is first shown and leaves when it closes; showing or
//                                   activating one brings it to the front. A hidden window stays open
#pragma once

#include "MenuHandlers.h"

#include <memory>

class DesktopMenuBar;
class QString;
class DesktopWindow;
class Thread;

class DesktopApplication {
public:
    DesktopApplication();
    virtual ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    // The cooperative thread whose body is running now; nullptr on the main thread.
    Thread* CurrentThread() const;

    const std::shared_ptr<DesktopMenuBar>& MenuBar() const { return mMenuBar; }
    void MenuBar(std::shared_ptr<DesktopMenuBar> bar) { mMenuBar = std::move(bar); }
    void AddMenuHandler(const QString& name, std::function<bool()> handler)
    {
        mMenuHandlers.add(name, std::move(handler));
    }
    const std::function<bool()>* menuHandler(const QString& name) const { return mMenuHandlers.find(name); }
    // The application's answer to the menu item named name, asked after every control and the window
    // (DesktopUIControl::dispatchMenuItem): the handler added for it. True: handled.
    virtual bool handleMenuItem(const QString& name);

    int WindowCount() const;
    // Nil outside 0 ... WindowCount - 1.
    DesktopWindow* WindowAt(int index) const;

    void Quit();
    // True while Quit closes the windows.
    bool quitting() const { return mQuitting; }

private:
    std::shared_ptr<DesktopMenuBar> mMenuBar;
    MenuHandlers mMenuHandlers;
    bool mQuitting = false;
};

// The running application object. One is made on first use unless the application made its own.
DesktopApplication* App();

// True when the caller runs on the main thread, outside every cooperative thread.
bool isMainThread();

namespace platform_detail {
// Written by the cooperative thread scheduler as it switches in and out of thread bodies.
void setCurrentThread(Thread* thread);
// Kept by DesktopWindow: a window shown or activated comes to the front of the open windows; a closed
// one leaves them.
void windowToFront(DesktopWindow* window);
void windowClosed(DesktopWindow* window);
} // namespace platform_detail
