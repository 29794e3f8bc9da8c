#include "DemoWindows.h"

#include "AppWindows.h"
#include "DemoWindow.h"
#include "FileBrowserWindow.h"

void installDemoWindows()
{
    setAppWindow(QStringLiteral("DemoWindow"), showSharedWindow<DemoWindow>);
    setAppWindow(QStringLiteral("FileBrowserWindow"), showSharedWindow<FileBrowserWindow>);
}
