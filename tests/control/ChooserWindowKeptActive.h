// Keeps a window the active one while a date chooser shows: on the offscreen platform the chooser's own
// window takes the activation once events run, and a grid closes its chooser when its window goes
// inactive.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

struct ChooserWindowKeptActive : QObject {
    explicit ChooserWindowKeptActive(QWidget* window)
        : window(window)
    {
        qApp->installEventFilter(this);
    }
    ~ChooserWindowKeptActive() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return event->type() == QEvent::ApplicationDeactivate
            || (event->type() == QEvent::WindowDeactivate && widget && widget->window() == window);
    }
    QWidget* window;
};
