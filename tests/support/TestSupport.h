// Helpers shared by the test executables.
#pragma once

#include "Guard.h"

#include <QString>
#include <QStringList>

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
