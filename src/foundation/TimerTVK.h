// The timer on which all deferred and repeated work runs. An owner sets Period (milliseconds), attaches
// Action, and sets Mode to 1 (fire once) or 2 (fire every period) whenever work is due; 0 cancels, and
// any other mode is stored and runs nothing.
//
// Setting Mode to the value it holds changes nothing: an armed timer keeps its fire time, so a burst
// of requests yields one Action, one period after the first. Assigning Period restarts a running
// timer from now, also with the same value. A single shot is back at mode 0 before its Action runs,
// so the handler may arm it again. A released timer never fires.
//
// Each armed timer runs on one framework Timer (its handle). The handle's callback does not know its
// TimerTVK: it finds it in a table shared by all instances, keyed by the handle. The table does not
// own its objects; a timer takes its entry out whenever it disarms, which its destructor does.
#pragma once

#include "Event.h"
#include "Timer.h"

#include <QtGlobal>

class TimerTVK {
public:
    TimerTVK();
    ~TimerTVK();
    TimerTVK(const TimerTVK&) = delete;
    TimerTVK& operator=(const TimerTVK&) = delete;

    qint64 Mode() const { return mMode; }
    void Mode(qint64 value);
    double Period() const { return mPeriod; }
    void Period(double milliseconds);
    // Assigns Mode its own value, which leaves an armed timer's fire time alone.
    void Reset() { Mode(mMode); }
    // The framework closing the control (with its window): raises Closing, then disarms.
    void Close();
    // Nothing to service on this platform.
    static void Poll() { }

    Event<void(TimerTVK& sender)> Action;
    Event<void()> Closing;

private:
    static void MAC_callback(const Timer* handle);
    void doActionMac();
    void disarm();

    qint64 mMode = 0;
    double mPeriod = 0;
    Timer mTimer;
    // mTimer while it is armed for this object, else null; the key of this object's table entry.
    const Timer* mHandle = nullptr;
};
