// The framework's cooperative Thread: a fiber on the main thread (Boost.Context), never run at the same time
// as the main thread nor preempted. A thread switches out only at its yield points (Sleep, YieldToNext,
// yieldAtLoopPoint); the main thread lets the threads take a turn from the event loop, and at its own yield
// points (YieldToNext, yieldAtLoopPoint). So code run by a thread may use every object of the application,
// as the main thread's code does, without locks.
//
//   Run                the event whose handler is the thread's body
//   Start              runs Run from the next turn on; a thread that is running cannot start again
//                      (UnsupportedOperationException), one that ended may
//   Stop               ends the thread: its stack unwinds from its yield point (destructors run, and a yield
//                      point they reach does not yield); on itself it does not return
//   Sleep(ms)          the thread takes no turn for that long (called on the running thread, it yields)
//   YieldToNext        from a thread: gives the turn back; from the main thread: every thread that is due
//                      takes one turn, in the order they started, before this returns
//   Priority           1 (lowest) .. 10; 5 normal. A thread's time slice at loop points is its priority in ms
//   ThreadState        Running (started and not asleep), Sleeping, NotRunning
//   Current            the thread whose body runs now; Nil on the main thread
//
// Under a FakeClock (Timer.h) the event loop's turns come once per millisecond of its time.
// A turn ends only where the thread yields. Code that catches every exception (catch (...)) around a yield
// point must rethrow, or Stop cannot unwind the thread. A thread must not delete itself.
#pragma once

#include "Event.h"

#include <memory>

class Thread {
public:
    enum class ThreadStates { Running = 0, Sleeping = 3, NotRunning = 4 };

    Thread();
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start();
    void Stop();
    void Sleep(int milliseconds);
    static void YieldToNext();
    int Priority() const { return mPriority; }
    void Priority(int value);
    ThreadStates ThreadState() const;
    static Thread* Current();

    Event<void()> Run;

private:
    friend struct ThreadScheduler;
    friend bool yieldAtLoopPoint();
    struct Fiber;
    void enter();
    void suspend();
    void unwind();

    std::unique_ptr<Fiber> mFiber; // while started
    int mPriority = 5;
    double mWakeAt = 0; // microseconds; 0 when awake
    double mTurnStart = 0;
    bool mStopRequested = false;
};

// A loop point: where a long loop lets others run. On a thread it yields once the thread's time slice is
// used up; on the main thread it lets the threads take a turn once the main thread has run for 5 ms since
// their last turn. Without started threads it costs a comparison. True when others ran meanwhile: what
// the loop holds may have changed or gone.
bool yieldAtLoopPoint();
