// The demonstration windows that are built, put into the application's table of windows (AppWindows.h),
// which the Windows menu, the launcher and --render read. The executable runs it before start-up.
#pragma once

#include <QSize>

class QImage;

// Once: a second call changes nothing.
void installDemoWindows();

// The launcher's picture of demonstration k (0 ... 8; DemoMenuWindow::kScreenshots): its window as the
// launcher opens it (the comparison filled by its Populate buttons, the file browser over a folder of
// pictures with their thumbnails), rendered as --render does (WindowRender.h: the fixed sample state,
// settled for settleMilliseconds at least and until its content is in, such as the database window's
// rows), scaled to fit size and centred on a transparent ground. The window is closed again. A null
// picture where the demonstration has no window.
QImage demonstrationPicture(int k, QSize size, int settleMilliseconds = 1000);
// Its two steps: the window's own picture, and that picture fitted into size.
QImage demonstrationWindowPicture(int k, int settleMilliseconds = 1000);
QImage fitDemonstrationPicture(const QImage& window, QSize size);
