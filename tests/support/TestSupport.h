// Helpers shared by the test executables.
#pragma once

#include "Guard.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

// Lets Qt deliver what is pending (show, expose, paint) until the condition holds.
inline bool processEventsUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && !condition(); ++i)
        QCoreApplication::processEvents();
    return condition();
}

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
