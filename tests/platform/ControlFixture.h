// A shown, active window for the standard controls' tests, and input sent the way Qt delivers it: mouse
// clicks through the window to the widget under the pointer, keys to the widget that has the focus.
#pragma once

#include "DesktopWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = new DesktopWindow;
        window->resize(400, 300);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, patienceMilliseconds));
        QApplication::setActiveWindow(window);
    }
    void TearDown() override { delete window.data(); }

    // Lets the controls made since the window was shown open.
    static void settle() { QCoreApplication::processEvents(); }

    // A click at a point of w (its middle by default).
    static void click(QWidget* w, QPoint at = QPoint(-1, -1))
    {
        if (at == QPoint(-1, -1))
            at = w->rect().center();
        QWidget* top = w->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
    }

    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    QPointer<DesktopWindow> window;
    QStringList log;
};
