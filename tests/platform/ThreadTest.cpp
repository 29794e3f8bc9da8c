/*
 * Checks cooperative threads, whose bodies run only when another thread gives way, through
 * YieldToNext, a sleep, a used-up time slice or a turn of the event loop. Each test starts threads
 * from the main thread, hands out turns one at a time and compares a list the bodies append to
 * with the exact order expected. The list needs no lock because control moves only at those
 * points. It is declared before the threads, so it still exists when a thread's destructor unwinds
 * a stack that writes to it.
 */
#include "Thread.h"

#include "Application.h"
#include "Exceptions.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// Logs its destruction, to show a stack that unwinds.
struct Witness {
    // A reference, so the list must outlive the thread stack on which the witness sits.
    QStringList& log;
    ~Witness() { log << QStringLiteral("unwound"); }
};
} // namespace

TEST(ThreadTest, TwoThreadsTakeTurnsWithTheMainThreadAtTheirYieldPoints)
{
    QStringList log;
    Thread a, b;
    a.Run = [&] {
        for (int i = 1; i <= 3; ++i) {
            log << QStringLiteral("a%1").arg(i);
            Thread::YieldToNext();
        }
    };
    b.Run = [&] {
        for (int i = 1; i <= 2; ++i) {
            log << QStringLiteral("b%1").arg(i);
            Thread::YieldToNext();
        }
    };
    a.Start();
    b.Start();
    EXPECT_TRUE(log.isEmpty()); // nothing runs before the main thread gives way
    EXPECT_EQ(a.ThreadState(), Thread::ThreadStates::Running);
    // A body ends only when it is resumed after its last yield. So b logs b2 in the second turn
    // and returns in the third, and a logs a3 in the third and returns in the fourth, which is why
    // that turn adds only "main".
    for (int turn = 0; turn < 4; ++turn) {
        log << QStringLiteral("main");
        Thread::YieldToNext();
    }
    EXPECT_EQ(log.join(u' '), QStringLiteral("main a1 b1 main a2 b2 main a3 main"));
    EXPECT_EQ(a.ThreadState(), Thread::ThreadStates::NotRunning);
    EXPECT_EQ(b.ThreadState(), Thread::ThreadStates::NotRunning);

    // An ended thread may start again.
    log.clear();
    // The body runs from its beginning again, with a new i. Two turns log b1 and b2, and the third
    // lets it return from its last yield.
    b.Start();
    Thread::YieldToNext();
    Thread::YieldToNext();
    Thread::YieldToNext();
    EXPECT_EQ(log.join(u' '), QStringLiteral("b1 b2"));
}

TEST(ThreadTest, CurrentIsTheRunningThreadAndNilOnTheMainThread)
{
    Thread t;
    // Both variables start with the opposite of what is expected, so a body that never ran fails
    // the test as well.
    Thread* seen = nullptr;
    bool mainInside = true;
    t.Run = [&] {
        seen = Thread::Current();
        mainInside = isMainThread();
    };
    EXPECT_EQ(Thread::Current(), nullptr);
    t.Start();
    Thread::YieldToNext();
    EXPECT_EQ(seen, &t);
    EXPECT_FALSE(mainInside);
    EXPECT_EQ(Thread::Current(), nullptr);
    EXPECT_TRUE(isMainThread());
}

TEST(ThreadTest, StartingARunningThreadIsRefused)
{
    Thread t;
    t.Run = [] { Thread::YieldToNext(); };
    t.Start();
    // The main thread has not yielded yet, so the refusal already holds between Start and the
    // first turn of the body.
    EXPECT_THROW(t.Start(), UnsupportedOperationException);
    t.Stop();
    EXPECT_EQ(t.ThreadState(), Thread::ThreadStates::NotRunning);
}

TEST(ThreadTest, TheEventLoopGivesThreadsTheirTurns)
{
    FakeClock clock;
    QStringList log;
    Thread t;
    t.Run = [&] {
        log << QStringLiteral("first");
        Thread::YieldToNext();
        log << QStringLiteral("second");
    };
    t.Start();
    clock.advance(1); // under a fake clock, a turn every millisecond
    EXPECT_EQ(log, QStringList { QStringLiteral("first") });
    // Resumes after the yield and lets the body return, which is why no timer remains below.
    clock.advance(1);
    EXPECT_EQ(log, QStringList({ QStringLiteral("first"), QStringLiteral("second") }));
    EXPECT_EQ(clock.pendingTimers(), 0); // nothing left to schedule
}

TEST(ThreadTest, WithoutAFakeClockTheEventLoopRunsThem)
{
    QStringList log;
    Thread t;
    t.Run = [&] { log << QStringLiteral("ran"); };
    t.Start();
    // Ends at the first entry, and after ten passes at the latest, so a thread that never gets its
    // turn fails the check instead of hanging the test.
    for (int pass = 0; pass < 10 && log.isEmpty(); ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList { QStringLiteral("ran") });
}

TEST(ThreadTest, ASleepingThreadWaitsForItsTime)
{
    FakeClock clock;
    QStringList log;
    Thread t;
    t.Run = [&] {
        log << QStringLiteral("before");
        // Counted on the fake clock: asleep at 0 ms, still asleep at 9, awake at 10.
        t.Sleep(10);
        log << QStringLiteral("after");
    };
    t.Start();
    Thread::YieldToNext();
    EXPECT_EQ(t.ThreadState(), Thread::ThreadStates::Sleeping);
    // A turn offered while the clock stands still must not wake the sleeper. Only "before" may be
    // in the log afterwards.
    Thread::YieldToNext();
    clock.advance(9);
    EXPECT_EQ(log, QStringList { QStringLiteral("before") });
    clock.advance(1);
    EXPECT_EQ(log, QStringList({ QStringLiteral("before"), QStringLiteral("after") }));
    EXPECT_EQ(t.ThreadState(), Thread::ThreadStates::NotRunning);
}

TEST(ThreadTest, StoppingUnwindsTheThreadsStack)
{
    QStringList log;
    Thread t;
    t.Run = [&] {
        Witness witness { log };
        // The loop has no exit of its own, so only Stop can destroy the witness.
        for (;;)
            Thread::YieldToNext();
    };
    t.Start();
    Thread::YieldToNext();
    EXPECT_TRUE(log.isEmpty());
    // The log is checked with no yield in between, so the unwinding has to be complete when Stop
    // returns.
    t.Stop();
    EXPECT_EQ(log, QStringList { QStringLiteral("unwound") });
    EXPECT_EQ(t.ThreadState(), Thread::ThreadStates::NotRunning);

    // Stopped from inside, the rest of its body does not run.
    log.clear();
    Thread self;
    self.Run = [&] {
        Witness witness { log };
        // Does not return to the body: the witness is destroyed and the line below is never
        // reached.
        self.Stop();
        log << QStringLiteral("after stop");
    };
    self.Start();
    Thread::YieldToNext();
    EXPECT_EQ(log, QStringList { QStringLiteral("unwound") });

    // Destroyed while running, a thread unwinds too.
    log.clear();
    {
        // Leaves its scope while suspended at its yield, with the witness still on its stack, so
        // the destructor has to do the unwinding.
        Thread doomed;
        doomed.Run = [&] {
            Witness witness { log };
            Thread::YieldToNext();
        };
        doomed.Start();
        Thread::YieldToNext();
    }
    EXPECT_EQ(log, QStringList { QStringLiteral("unwound") });
    Thread::YieldToNext(); // the scheduler has forgotten it
}

TEST(ThreadTest, AThreadStopsAnotherOrOneThatNeverRan)
{
    QStringList log;
    Thread sleeper, stopper;
    sleeper.Run = [&] {
        Witness witness { log };
        sleeper.Sleep(1000);
        log << QStringLiteral("woke");
    };
    stopper.Run = [&] {
        sleeper.Stop();
        log << QStringLiteral("stopped it");
        // Its own stack is intact after the other's unwound.
        Thread::YieldToNext();
        log << QStringLiteral("stopper ends");
    };
    sleeper.Start();
    // Gives the sleeper its first turn before the stopper starts, so that it is asleep with a
    // witness on its stack when it is stopped. The next turn logs "unwound" and "stopped it", the
    // one after that "stopper ends".
    Thread::YieldToNext();
    stopper.Start();
    Thread::YieldToNext();
    Thread::YieldToNext();
    EXPECT_EQ(log.join(u','), QStringLiteral("unwound,stopped it,stopper ends"));
    EXPECT_EQ(sleeper.ThreadState(), Thread::ThreadStates::NotRunning);
    EXPECT_EQ(stopper.ThreadState(), Thread::ThreadStates::NotRunning);

    // Stopped before its first turn, the body never runs; a yield point in a destructor while the stack
    // unwinds does not yield.
    log.clear();
    Thread never;
    never.Run = [&] { log << QStringLiteral("ran"); };
    never.Start();
    never.Stop();
    struct YieldsWhenDestroyed {
        QStringList& log;
        ~YieldsWhenDestroyed()
        {
            // Both calls have to return at once. If either switched away, "destroyed" would not be
            // in the log when Stop returns.
            yieldAtLoopPoint();
            Thread::YieldToNext();
            log << QStringLiteral("destroyed");
        }
    };
    Thread yielding;
    yielding.Run = [&] {
        YieldsWhenDestroyed guard { log };
        for (;;)
            Thread::YieldToNext();
    };
    yielding.Start();
    Thread::YieldToNext();
    yielding.Stop();
    // A single entry also shows that the body of the thread stopped before its first turn logged
    // nothing.
    EXPECT_EQ(log, QStringList { QStringLiteral("destroyed") });
    Thread::YieldToNext();
}

TEST(ThreadTest, AnExceptionEndsTheThreadAndIsReported)
{
    ExceptionReports reports;
    Thread t;
    t.Run = [] { throw OutOfBoundsException(QStringLiteral("row 12")); };
    t.Start();
    // The exception ends on the thread's own stack: this call returns normally and the main thread
    // goes on.
    Thread::YieldToNext();
    EXPECT_EQ(t.ThreadState(), Thread::ThreadStates::NotRunning);
    // An assertion that ends the test, because first() below needs a list that is not empty.
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports().first().contains(QStringLiteral("row 12")));
}

TEST(ThreadTest, ALoopPointYieldsOnceTheTimeSliceIsUsed)
{
    FakeClock clock;
    QStringList log;
    Thread t;
    t.Priority(5); // a 5 ms slice
    t.Run = [&] {
        log << QStringLiteral("a");
        yieldAtLoopPoint(); // early in the slice: goes on
        log << QStringLiteral("b");
        // 5000 microseconds are the whole 5 ms slice, so the next loop point gives way and "main"
        // comes before "c".
        clock.advanceMicroseconds(5000);
        yieldAtLoopPoint(); // the slice is used up
        log << QStringLiteral("c");
    };
    t.Start();
    Thread::YieldToNext();
    log << QStringLiteral("main");
    Thread::YieldToNext();
    EXPECT_EQ(log.join(u' '), QStringLiteral("a b main c"));
}
