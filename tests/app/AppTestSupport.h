// The application's tests run with the application object that start-up makes (once, before the first
// test), and put windows of their own into the table of windows (AppWindows.h).
#pragma once

#include "AppWindows.h"
#include "DesktopWindow.h"
#include "TestSupport.h"

#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

// While it lives, every entry of the table shows a plain window titled with the entry's name: one per
// name, made on first use and anew after it closed, as the real windows are.
class InjectedWindows {
public:
    InjectedWindows();
    ~InjectedWindows();

    // The names of the entries asked to show, in order.
    QStringList shown;
    std::map<QString, QPointer<DesktopWindow>> windows;
    int made = 0;

private:
    std::vector<AppWindow> mPrevious;
};

// Closes and deletes every top-level window that a test left.
void closeAllWindows();

namespace TarvoTabulon {
class Tabulon;
}
// The pointer as the platform moves it, to the middle of a cell of a shown grid (as it shows, scrolled),
// with no button held; and a click there.
void hoverCell(TarvoTabulon::Tabulon& grid, int row, int column);
void clickCell(TarvoTabulon::Tabulon& grid, int row, int column);
