// The framework's progress dialog for long work done on the GUI thread: a bar and a Cancel button in a
// dialog over one window, shown only once the work has run for a while, so that short work shows
// nothing. The work calls Step(done) between its steps; many times a second Step lets the event loop run,
// so that every window keeps answering while the work's own window waits behind the dialog. Before the
// dialog shows, the loop runs all but the user's input, which waits for it: windows paint and timers run,
// and nothing the user does reaches the work's window meanwhile. Once the user cancels (Cancel, Escape, the
// dialog closed), Step answers false and the work stops at its next step.
//
// The work's window waits for the work until it ends, the dialog shown or not, cancelled or not:
// - no input reaches it (keys, clicks, the wheel, drops, its shortcuts): what comes right behind a Cancel,
//   while the work still runs to its next step, is dropped as the dialog would have dropped it;
// - a close asked of it (File > Close Window, its close button, the application's end) ends the work first,
//   as Cancel does, then closes it, or quits again, once the work has returned; the dialog is not modal,
//   since a window blocked by a modal one never hears of its close button;
// - a widget held (holdPictureOf) keeps on screen the picture it showed when it was given;
// - what the window runs by itself may wait for the work (runsOver, afterWorkOver).
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class ProgressDialog {
public:
    // over: a widget of the window the dialog shows over; total: the steps' count (done goes from 0 to it).
    ProgressDialog(QWidget* over, const QString& label, qint64 total);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // False once the user cancelled or asked to close the work's window.
    bool Step(qint64 done);
    // While the work runs, widget (of the work's window, shown) keeps on screen the picture it shows now,
    // its children's too: work that changes how it draws, such as printing, leaves it so meanwhile. Its
    // own drawing and its updates go on, unseen.
    void holdPictureOf(QWidget* widget);
    bool Canceled() const { return mCanceled; }

    // How long work runs before its dialog shows, in milliseconds (500 to begin with); answers the previous.
    static int setShowAfter(int milliseconds);
    // How long Step lets the work run between two turns of the event loop at least, in milliseconds (40 to
    // begin with); answers the previous.
    static int setStepInterval(int milliseconds);

    // Whether long work runs over widget's window now.
    static bool runsOver(const QWidget* widget);
    // Runs then from the event loop once no long work runs over widget's window (soon, when none does);
    // not once widget has gone.
    static void afterWorkOver(QWidget* widget, std::function<void()> then);

private:
    class WindowWatch;
    class HeldPicture;

    QPointer<QWidget> mOver;
    QString mLabel;
    qint64 mTotal;
    QElapsedTimer mRunning;
    qint64 mLastStep = 0;
    QPointer<QProgressDialog> mDialog;
    std::unique_ptr<WindowWatch> mWatch;
    QPointer<HeldPicture> mHeld;
    bool mCanceled = false;
};
