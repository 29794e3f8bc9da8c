// The engine's two native objects, made at opening and released at closing (Lifecycle.cpp). Each
// watches the control's window, is entered in the canvas's cocoaRefs, and its callbacks find their
// engine there (NativeHooks.cpp).
//
// TarvoThemeNotificationReceiver hears that the platform's colours changed: Qt tells the window of a
// change of the platform theme (its colour scheme, its accent colour) by a ThemeChange event. A change
// of the palette alone reaches the canvas as a change of appearance instead.
//
// TarvoTabulonView stands for the hit-tracking view, which learns of the window's live resizing. Qt
// does not tell a user's resize from any other, so the window's resizes are taken in bursts: the first
// resize starts a live resize, and one followed by no other for 100 ms ends it.
#pragma once

#include "TimerTVK.h"

#include <QObject>
#include <QPointer>

class tbTabulonInternals;

class EngineWindowObserver : public QObject {
public:
    EngineWindowObserver(QWidget* window, tbTabulonInternals* engine);
    // Leaves cocoaRefs and stops watching at once, so that no callback reaches the engine; the object
    // itself goes once the event loop is back.
    virtual void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void windowEvent(const QEvent& event) = 0;

private:
    QPointer<QWidget> mWindow;
};

class TarvoThemeNotificationReceiver : public EngineWindowObserver {
public:
    using EngineWindowObserver::EngineWindowObserver;
    void themenotify();

protected:
    void windowEvent(const QEvent& event) override;
};

class TarvoTabulonView : public EngineWindowObserver {
public:
    static constexpr double kResizeQuietMilliseconds = 100;

    TarvoTabulonView(QWidget* window, tbTabulonInternals* engine);
    void release() override;
    void viewWillStartLiveResize();
    void viewDidEndLiveResize();

protected:
    void windowEvent(const QEvent& event) override;

private:
    TimerTVK mBurstEnd;
};
