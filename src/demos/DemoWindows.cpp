#include "DemoWindows.h"

#include "AppWindows.h"
#include "ComparisonWindow.h"
#include "DataBaseWindow.h"
#include "DemoWindow.h"
#include "DragNDrop.h"
#include "FileBrowserWindow.h"
#include "FilteredTextField_Demo.h"
#include "StyledTabulonTest.h"

void installDemoWindows()
{
    setAppWindow(QStringLiteral("DemoWindow"), showSharedWindow<DemoWindow>);
    setAppWindow(QStringLiteral("FileBrowserWindow"), showSharedWindow<FileBrowserWindow>);
    setAppWindow(QStringLiteral("FilteredTextField_Demo"), showSharedWindow<FilteredTextField_Demo>);
    setAppWindow(QStringLiteral("ComparisonWindow"), showSharedWindow<ComparisonWindow>);
    setAppWindow(QStringLiteral("StyledTabulonTest"), showSharedWindow<StyledTabulonTest>);
    setAppWindow(QStringLiteral("DataBaseWindow"), showSharedWindow<DataBaseWindow>);
    setAppWindow(QStringLiteral("DragNDrop"), showSharedWindow<DragNDrop>);
}
