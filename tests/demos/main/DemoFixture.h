// Shared by the main demonstration's tests: the window, shown and opened, with time driven by a FakeClock
// and its random source seeded.
#pragma once

#include "DemoWindow.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using TarvoTabulon::Tabulon;

struct DemoTest : ::testing::Test {
    DemoTest()
    {
        window = new DemoWindow;
        window->randomEngine().seed(7);
        window->show();
        processEventsUntil([this] { return grid().isOpen; });
        pass(200);
    }
    ~DemoTest() override { delete window.data(); }

    // Runs the timers due within milliseconds and delivers what they asked for.
    void pass(double milliseconds = 20)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }
    // Presses the button as a user does.
    void click(DesktopButton* button)
    {
        QTest::mouseClick(button->findChild<QAbstractButton*>(), Qt::LeftButton);
        pass();
    }
    Tabulon& grid() { return *window->Tabulon1; }
    int rows() { return grid().RowCount(); }
    // The texts of column 0 of rows first ... last.
    QStringList texts(int first, int last)
    {
        QStringList result;
        for (int row = first; row <= last; ++row)
            result << grid().CellTextAt(row, 0);
        return result;
    }

    FakeClock clock;
    QPointer<DemoWindow> window;
};
