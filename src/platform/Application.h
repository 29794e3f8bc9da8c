// The framework's application object, as far as the control asks it anything: which cooperative
// thread runs now (none on the main thread).
#pragma once

class QString;
class Thread;

class DesktopApplication {
public:
    DesktopApplication();
    virtual ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    // The cooperative thread whose body is running now; nullptr on the main thread.
    Thread* CurrentThread() const;
    // The application's handler of the menu item named name, asked after every control and the window
    // (DesktopUIControl::dispatchMenuItem). True: handled. None by default.
    virtual bool handleMenuItem(const QString& name);
};

// The running application object. One is made on first use unless the application made its own.
DesktopApplication* App();

// True when the caller runs on the main thread, outside every cooperative thread.
bool isMainThread();

namespace platform_detail {
// Written by the cooperative thread scheduler as it switches in and out of thread bodies.
void setCurrentThread(Thread* thread);
} // namespace platform_detail
