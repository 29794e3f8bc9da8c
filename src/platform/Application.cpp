/*
 * Keeps the process-wide state behind the application object: the registered instance, the running
 * cooperative thread and the front-to-back window list. Windows enter and leave that list through
 * the platform_detail functions, and WindowCount and WindowAt filter it afresh on every call, so
 * an index holds only until the list changes. A DesktopApplication constructed while none is
 * registered becomes the one App() returns.
 */
#include "Application.h"

#include "DesktopMenuBar.h"
#include "DesktopWindow.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>

namespace {
DesktopApplication* gApplication = nullptr;
Thread* gCurrentThread = nullptr;
// Front to back; a deleted window leaves a null that the readers skip. Held as widgets: a window being
// destroyed is no longer a DesktopWindow but stays in the list until QObject's destructor clears it, and
// a window closed meanwhile walks the list.
std::vector<QPointer<QWidget>> gWindowOrder;

std::vector<DesktopWindow*> openWindows()
{
    std::vector<DesktopWindow*> windows;
    for (const QPointer<QWidget>& widget : gWindowOrder) {
        auto* window = qobject_cast<DesktopWindow*>(widget.data());
        if (window && window->isWindow() && !window->closed())
            windows.push_back(window);
    }
    return windows;
}
} // namespace

DesktopApplication::DesktopApplication()
{
    if (!gApplication)
        gApplication = this;
}

DesktopApplication::~DesktopApplication()
{
    if (gApplication == this)
        gApplication = nullptr;
}

Thread* DesktopApplication::CurrentThread() const { return gCurrentThread; }

bool DesktopApplication::handleMenuItem(const QString& name)
{
    const auto* handler = menuHandler(name);
    if (!handler)
        return false;
    // A copy is run, so the function outlives any change its own call makes to the handler table.
    const std::function<bool()> run = *handler;
    return run();
}

int DesktopApplication::WindowCount() const { return int(openWindows().size()); }

DesktopWindow* DesktopApplication::WindowAt(int index) const
{
    const std::vector<DesktopWindow*> windows = openWindows();
    return index >= 0 && index < int(windows.size()) ? windows[index] : nullptr;
}

void DesktopApplication::Quit()
{
    QScopedValueRollback<bool> quitting(mQuitting, true);
    if (QApplication::instance() && !qobject_cast<QApplication*>(QApplication::instance()))
        return QCoreApplication::quit();
    // Closing one window may delete others, so the list is taken beforehand and holds guarded
    // pointers that turn null.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() || qobject_cast<DesktopWindow*>(window))
            windows << window;
    }
    for (const QPointer<QWidget>& window : windows) {
        // A refusal ends the quit here: windows already closed stay closed, and the rollback
        // restores mQuitting.
        if (window && !window->close())
            return;
    }
    QCoreApplication::quit();
}

DesktopApplication* App()
{
    if (!gApplication) {
        // Its constructor registers it in gApplication, so an application object made later does
        // not take its place.
        static DesktopApplication fallback;
        return &fallback;
    }
    return gApplication;
}

bool isMainThread()
{
    const QCoreApplication* qt = QCoreApplication::instance();
    const bool onQtMainThread = !qt || QThread::currentThread() == qt->thread();
    return onQtMainThread && App()->CurrentThread() == nullptr;
}

void platform_detail::setCurrentThread(Thread* thread) { gCurrentThread = thread; }

void platform_detail::windowClosed(DesktopWindow* window)
{
    std::erase_if(gWindowOrder, [window](const QPointer<QWidget>& w) { return !w || w.data() == static_cast<QWidget*>(window); });
}

void platform_detail::windowToFront(DesktopWindow* window)
{
    // Removing it first keeps the window in the list only once: A, B, C with C activated becomes
    // C, A, B.
    windowClosed(window);
    gWindowOrder.insert(gWindowOrder.begin(), window);
}
