// The framework's Timer, on QTimer: RunMode off / single / multiple, Period in milliseconds and an
// Action event raised on the main thread. Assigning RunMode (other than Off) or Period starts the
// countdown afresh.
//
// FakeClock replaces the monotonic clock while it lives; timers armed meanwhile wait for advance(),
// which moves the clock and fires every due timer in order, without sleeping. One clock at a time: making
// a second while one lives throws UnsupportedOperationException.
#pragma once

#include "Event.h"

#include <memory>

class QTimer;

class Timer {
public:
    enum class RunModes { Off = 0, Single = 1, Multiple = 2 };

    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    RunModes RunMode() const { return mRunMode; }
    void RunMode(RunModes mode);
    double Period() const { return mPeriod; }
    void Period(double milliseconds);
    // Starts the countdown again from now.
    void Reset();

    Event<void()> Action;

private:
    friend class FakeClock;
    void arm();
    void disarm();
    void fire();

    RunModes mRunMode = RunModes::Off;
    double mPeriod = 0;
    std::unique_ptr<QTimer> mQTimer;
    bool mArmedOnFakeClock = false;
    bool* mDestroyedFlag = nullptr; // set while Action runs
};

class FakeClock {
public:
    FakeClock();
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Moves time forward, firing due timers in the order of their due times (then of arming).
    void advance(double milliseconds);
    void advanceMicroseconds(double microseconds);
    double microseconds() const;
    // How many timers wait on this clock.
    int pendingTimers() const;

    static FakeClock* active();

private:
    friend class Timer;
    struct Entry;
    void schedule(Timer* timer, double dueMicroseconds);
    void unschedule(Timer* timer);

    double mNow;
    std::unique_ptr<struct FakeClockQueue> mQueue;
};
