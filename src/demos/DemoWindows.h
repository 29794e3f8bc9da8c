// The demonstration windows that are built, put into the application's table of windows (AppWindows.h),
// which the Windows menu, the launcher and --render read. The executable runs it before start-up.
#pragma once

void installDemoWindows();
