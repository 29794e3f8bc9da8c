// The framework's progress dialog for long work done on the GUI thread: a bar and a Cancel button in a
// dialog modal to one window, shown only once the work has run for a while, so that short work shows
// nothing. The work calls Step(done) between its steps; many times a second Step lets the event loop run,
// so that every window keeps answering while the work's own window waits behind the dialog. Before the
// dialog shows, the loop runs all but the user's input, which waits for it: windows paint and timers run,
// and nothing the user does reaches the work's window meanwhile. Once the user cancels, Step answers false
// and the work stops at its next step.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class ProgressDialog {
public:
    // over: a widget of the window the dialog is modal to; total: the steps' count (done goes from 0 to it).
    ProgressDialog(QWidget* over, const QString& label, qint64 total);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // False once the user cancelled.
    bool Step(qint64 done);
    // While the loop turns for the work, widget keeps the picture it shows on screen: its updates are off,
    // its children's too (work that changes how it draws, such as printing, leaves it so meanwhile).
    void holdPictureOf(QWidget* widget);
    bool Canceled() const { return mCanceled; }

    // How long work runs before its dialog shows, in milliseconds (500 to begin with); answers the previous.
    static int setShowAfter(int milliseconds);
    // How long Step lets the work run between two turns of the event loop at least, in milliseconds (40 to
    // begin with); answers the previous.
    static int setStepInterval(int milliseconds);

private:
    QPointer<QWidget> mOver;
    QString mLabel;
    qint64 mTotal;
    QElapsedTimer mRunning;
    qint64 mLastStep = 0;
    QPointer<QProgressDialog> mDialog;
    QPointer<QWidget> mHeld;
    bool mCanceled = false;
};
