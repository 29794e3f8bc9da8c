/*
 * Checks when timers fire, how they are rearmed and what their actions may do. All tests but the
 * last move a fake clock by hand, so the firing times are exact and nothing waits. Assigning a run
 * mode other than Off starts the countdown, which is why the tests set it after the period and the
 * action.
 */
#include "Exceptions.h"
#include "System.h"
#include "TestSupport.h"
#include "Timer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Takes over the timer's Action and notes the clock at each firing. The action holds this, so the
// recorder has to stay in place for as long as the timer can fire.
struct Recorder {
    explicit Recorder(Timer& t)
    {
        t.Action = [this] { times.push_back(System::Microseconds()); };
    }
    std::vector<double> times;
};
} // namespace

TEST(Timer, SingleFiresOnceAndTurnsOffFirst)
{
    FakeClock clock;
    Timer t;
    t.Period(10);
    // Starts as something other than Off, so the value checked below can only come from the
    // action.
    Timer::RunModes modeInAction = Timer::RunModes::Multiple;
    int fired = 0;
    t.Action = [&] {
        ++fired;
        modeInAction = t.RunMode();
    };
    t.RunMode(Timer::RunModes::Single);
    clock.advance(9.9);
    EXPECT_EQ(fired, 0);
    clock.advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(modeInAction, Timer::RunModes::Off);
    clock.advance(100);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleRepeatsUntilTurnedOff)
{
    FakeClock clock;
    const double start = System::Microseconds();
    Timer t;
    Recorder r(t);
    t.Period(5);
    t.RunMode(Timer::RunModes::Multiple);
    // One advance crosses four periods, at 5, 10, 15 and 20 ms. Each action sees the clock at its
    // own due time, not at 22.
    clock.advance(22);
    ASSERT_EQ(r.times.size(), 4u);
    EXPECT_DOUBLE_EQ(r.times[0] - start, 5000);
    EXPECT_DOUBLE_EQ(r.times[3] - start, 20000);
    t.RunMode(Timer::RunModes::Off);
    clock.advance(50);
    EXPECT_EQ(r.times.size(), 4u);
    EXPECT_DOUBLE_EQ(System::Microseconds() - start, 72000);
}

TEST(Timer, AssigningModeOrPeriodRestartsTheCountdown)
{
    FakeClock clock;
    Timer t;
    Recorder r(t);
    t.Period(10);
    t.RunMode(Timer::RunModes::Single);
    clock.advance(6);
    // Moves the due time from 10 to 16 ms. The period assigned at 12 ms moves it again, to 22, so
    // nothing has fired at 21.
    t.RunMode(Timer::RunModes::Single);
    clock.advance(6);
    EXPECT_TRUE(r.times.empty());
    t.Period(10);
    clock.advance(9);
    EXPECT_TRUE(r.times.empty());
    clock.advance(1);
    EXPECT_EQ(r.times.size(), 1u);
    // An idle timer only stores its period.
    t.Period(3);
    clock.advance(10);
    EXPECT_EQ(r.times.size(), 1u);
}

TEST(Timer, RearmingInsideActionAndDestroyingInsideAction)
{
    FakeClock clock;
    Timer t;
    int fired = 0;
    t.Period(1);
    t.Action = [&] {
        // Rearms after the first and second firing, so the timer fires at 1, 2 and 3 ms and then
        // stays off.
        if (++fired < 3)
            t.RunMode(Timer::RunModes::Single);
    };
    t.RunMode(Timer::RunModes::Single);
    clock.advance(10);
    EXPECT_EQ(fired, 3);

    auto owned = std::make_unique<Timer>();
    owned->Period(1);
    // Destroys the timer together with the action that is running, so nothing may touch either
    // afterwards, although the mode is Multiple.
    owned->Action = [&] { owned.reset(); };
    owned->RunMode(Timer::RunModes::Multiple);
    clock.advance(5);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(Timer, AnExceptionInActionIsReportedNotThrown)
{
    ExceptionReports reports;
    FakeClock clock;
    Timer t;
    t.Period(1);
    t.Action = [] { throw OutOfBoundsException(); };
    t.RunMode(Timer::RunModes::Multiple);
    // Three periods give three reports: an exception does not turn a repeating timer off.
    clock.advance(3);
    EXPECT_EQ(reports.reports().size(), 3);
}

TEST(Timer, ASecondFakeClockIsRefusedAndTheFirstKeepsItsTimers)
{
    FakeClock clock;
    Timer t;
    Recorder r(t);
    t.Period(5);
    t.RunMode(Timer::RunModes::Single);
    EXPECT_THROW(FakeClock second, UnsupportedOperationException);
    EXPECT_EQ(FakeClock::active(), &clock);
    clock.advance(5);
    EXPECT_EQ(r.times.size(), 1u);
}

TEST(Timer, RealTimerFiresThroughTheEventLoop)
{
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.Period(0);
    t.RunMode(Timer::RunModes::Single);
    // At most 100 passes of up to 10 ms each, so a timer that never fires fails the test instead
    // of hanging it.
    for (int i = 0; i < 100 && !fired; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(fired, 1);
}
