// Helpers shared by the test executables.
#pragma once

#include "Guard.h"
#include "ProgressDialog.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

class QImage;

// The bound of every wait for a state that a timer, a thread, another process or the window system
// brings about: far longer than it takes on a machine shared many times over (a test process held to a
// hundred-and-fiftieth of a core by scripts/starved passes), so that only a state that never comes fails
// the wait. A test waits for a state, never for a time.
constexpr int patienceMilliseconds = 120000;

// Lets Qt deliver what is pending (show, expose, paint) until the condition holds.
inline bool processEventsUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && !condition(); ++i)
        QCoreApplication::processEvents();
    return condition();
}

// When TABULON_TEST_IMAGES names a folder, saves a picture that a test rendered there as
// <suite>.<test>-<n>.png (n counting the test's pictures from 1), so that a person can look at what the
// test checked. Answers the picture.
const QImage& keepTestImage(const QImage& image);

// Collects the reports of unhandled exceptions while it lives, instead of letting them reach stderr's
// reader as the only trace.
class ExceptionReports {
public:
    ExceptionReports()
        : mPrevious(setUnhandledExceptionReporter([this](const QString& r) { mReports << r; }))
    {
    }
    ~ExceptionReports() { setUnhandledExceptionReporter(std::move(mPrevious)); }
    const QStringList& reports() const { return mReports; }

private:
    QStringList mReports;
    UnhandledExceptionReporter mPrevious;
};

// While it lives, long work's progress dialog never shows and the work lets the event loop turn at every
// step, so that a test sees each turn.
class ProgressTurnsEveryStep {
public:
    ProgressTurnsEveryStep()
        : mShowAfter(ProgressDialog::setShowAfter(std::numeric_limits<int>::max()))
        , mInterval(ProgressDialog::setStepInterval(0))
    {
    }
    ~ProgressTurnsEveryStep()
    {
        ProgressDialog::setShowAfter(mShowAfter);
        ProgressDialog::setStepInterval(mInterval);
    }
    ProgressTurnsEveryStep(const ProgressTurnsEveryStep&) = delete;
    ProgressTurnsEveryStep& operator=(const ProgressTurnsEveryStep&) = delete;

private:
    int mShowAfter;
    int mInterval;
};
