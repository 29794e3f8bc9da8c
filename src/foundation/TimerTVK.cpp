#include "TimerTVK.h"

#include <QHash>

namespace {
// IDRef: each armed handle to the TimerTVK it serves.
QHash<const Timer*, TimerTVK*>& IDRef()
{
    static QHash<const Timer*, TimerTVK*> table;
    return table;
}
} // namespace

TimerTVK::TimerTVK()
{
    mTimer.Action = [handle = &mTimer] { MAC_callback(handle); };
}

TimerTVK::~TimerTVK()
{
    Mode(0);
}

void TimerTVK::Mode(qint64 value)
{
    if (value == mMode)
        return;
    disarm();
    if (value == 1 || value == 2) {
        mTimer.Period(mPeriod);
        mTimer.RunMode(value == 2 ? Timer::RunModes::Multiple : Timer::RunModes::Single);
        mHandle = &mTimer;
        IDRef().insert(mHandle, this);
    }
    mMode = value;
}

void TimerTVK::Period(double milliseconds)
{
    const qint64 mode = mMode;
    mPeriod = milliseconds;
    Mode(0);
    Mode(mode);
}

void TimerTVK::Close()
{
    Closing();
    Mode(0);
}

void TimerTVK::disarm()
{
    if (!mHandle)
        return;
    mTimer.RunMode(Timer::RunModes::Off);
    IDRef().remove(mHandle);
    mHandle = nullptr;
}

void TimerTVK::MAC_callback(const Timer* handle)
{
    const auto found = IDRef().constFind(handle);
    if (found != IDRef().constEnd())
        found.value()->doActionMac();
}

void TimerTVK::doActionMac()
{
    if (mMode == 1) {
        // The handle has already stopped itself; the handler sees mode 0 and may arm again.
        IDRef().remove(mHandle);
        mHandle = nullptr;
        mMode = 0;
    }
    // The handler may release this timer: nothing here touches it afterwards.
    Action(*this);
}
