// The demonstration windows that are built, put into the application's table of windows (AppWindows.h),
// which the Windows menu, the launcher and --render read. The executable runs it before start-up.
#pragma once

#include <QSize>

class QImage;

// Once: a second call changes nothing.
void installDemoWindows();

// The launcher's picture of demonstration k (0 ... 8; DemoMenuWindow::kScreenshots): its window as the
// launcher opens it (the comparison filled by its Populate buttons), settled for settleMilliseconds,
// scaled to fit size and centred on a transparent ground. The window is closed again. A null picture
// where the demonstration has no window.
QImage demonstrationPicture(int k, QSize size, int settleMilliseconds = 1000);
