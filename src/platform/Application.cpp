#include "Application.h"

#include <QCoreApplication>
#include <QThread>

namespace {
DesktopApplication* gApplication = nullptr;
Thread* gCurrentThread = nullptr;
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

bool DesktopApplication::handleMenuItem(const QString&)
{
    return false;
}

DesktopApplication* App()
{
    if (!gApplication) {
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
