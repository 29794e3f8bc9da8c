/*
 * Checks when a timer runs its Action and which mode it shows at that moment. Mode 0 is off, 1
 * fires once and 2 repeats. Time comes from a FakeClock that each test creates before its timers
 * and moves with advance(), so the expected firing times are exact. Firings attaches itself to a
 * timer and notes each run, which lets a test compare whole sequences of times and modes.
 */
#include "TimerTVK.h"

#include "System.h"
#include "TestSupport.h"
#include "Timer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Records when each Action ran, in milliseconds since the recorder was made, and the mode it saw.
struct Firings {
    // Takes over the timer's Action with a lambda that holds this recorder and the timer by
    // reference. The recorder must therefore stay where it is, and the clock may advance only
    // while both are alive.
    explicit Firings(TimerTVK& timer)
        : start(System::Microseconds())
    {
        timer.Action = [this, &timer](TimerTVK& sender) {
            EXPECT_EQ(&sender, &timer);
            // Whole microseconds: the fake clock starts at an arbitrary, fractional time.
            at.push_back(double(std::llround(System::Microseconds() - start)) / 1000.0);
            modes.push_back(sender.Mode());
            // Runs after the firing is recorded, so a test's handler already finds the current one
            // counted in at.
            if (onAction)
                onAction(sender);
        };
    }
    double start;
    std::vector<double> at;
    std::vector<qint64> modes;
    std::function<void(TimerTVK&)> onAction;
};
} // namespace

TEST(TimerTVK, ArmingAnArmedTimerDoesNotPostponeIt)
{
    FakeClock clock;
    TimerTVK timer;
    Firings fired(timer);
    timer.Period(10);
    timer.Mode(1);
    clock.advance(4);
    // Arming again at 4 and 8 ms, and Reset at 4 ms, all leave the first deadline of 10 ms in
    // place. A restart at 8 would have fired at 18.
    timer.Mode(1);
    timer.Reset();
    clock.advance(4);
    timer.Mode(1);
    clock.advance(10);
    EXPECT_EQ(fired.at, std::vector<double> { 10 });
    // A single shot is switched off before its Action runs, so the handler already sees mode 0.
    EXPECT_EQ(fired.modes, std::vector<qint64> { 0 });
    EXPECT_EQ(timer.Mode(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(TimerTVK, AssigningThePeriodRestartsARunningTimerOnly)
{
    FakeClock clock;
    TimerTVK timer;
    Firings fired(timer);
    // Setting a period on a timer that is off must not start it, hence no firing in the next 50
    // ms.
    timer.Period(10);
    clock.advance(50);
    EXPECT_TRUE(fired.at.empty());

    timer.Mode(2);
    clock.advance(6);
    // At 56 ms even an unchanged period restarts the wait: the next firings are 56 + 10 = 66 and
    // 76, not 60 and 70.
    timer.Period(10);
    clock.advance(25);
    EXPECT_EQ(fired.at, (std::vector<double> { 66, 76 }));
    // The clock stands at 81 ms, so a period of 4 gives 85 and 89.
    timer.Period(4);
    EXPECT_EQ(timer.Mode(), 2);
    clock.advance(9);
    EXPECT_EQ(fired.at, (std::vector<double> { 66, 76, 85, 89 }));
}

TEST(TimerTVK, SwitchingBetweenSingleAndRepeatingRestartsFromTheSwitch)
{
    FakeClock clock;
    TimerTVK timer;
    Firings fired(timer);
    timer.Period(10);
    timer.Mode(1);
    clock.advance(7);
    // The switch at 7 ms starts a full new period, giving 17 and 27. The switch back at 32 ms
    // gives one last firing at 42.
    timer.Mode(2);
    clock.advance(25);
    timer.Mode(1);
    clock.advance(30);
    EXPECT_EQ(fired.at, (std::vector<double> { 17, 27, 42 }));
    EXPECT_EQ(fired.modes, (std::vector<qint64> { 2, 2, 0 }));
}

TEST(TimerTVK, HandlersCanRearmAndStopTheirTimer)
{
    FakeClock clock;
    TimerTVK single, repeating;
    Firings once(single), again(repeating);
    single.Period(5);
    once.onAction = [](TimerTVK& t) {
        // The mode is already 0 here, so setting 1 is a fresh arming rather than one that gets
        // ignored; the timer fires 5 ms after each run.
        if (t.Mode() == 0)
            t.Mode(1);
    };
    repeating.Period(3);
    again.onAction = [&](TimerTVK& t) {
        // True at the second firing, at 6 ms. Turning the mode off inside the handler must cancel
        // the next one at 9 ms.
        if (again.at.size() == 2)
            t.Mode(0);
    };
    single.Mode(1);
    repeating.Mode(2);
    clock.advance(16);
    EXPECT_EQ(once.at, (std::vector<double> { 5, 10, 15 }));
    EXPECT_EQ(again.at, (std::vector<double> { 3, 6 }));
    EXPECT_EQ(repeating.Mode(), 0);
    EXPECT_EQ(single.Mode(), 1);
}

TEST(TimerTVK, OtherModesAreStoredAndRunNothing)
{
    FakeClock clock;
    TimerTVK timer;
    Firings fired(timer);
    timer.Period(1);
    for (qint64 mode : { 3, -1 }) {
        timer.Mode(mode);
        EXPECT_EQ(timer.Mode(), mode);
        EXPECT_EQ(clock.pendingTimers(), 0);
    }
    timer.Mode(2);
    // Going from a running mode to one without a meaning must also cancel the timer that was
    // pending.
    timer.Mode(3);
    EXPECT_EQ(clock.pendingTimers(), 0);
    timer.Mode(0);
    clock.advance(10);
    EXPECT_TRUE(fired.at.empty());
}

TEST(TimerTVK, AZeroPeriodSingleShotFiresAtTheNextService)
{
    FakeClock clock;
    TimerTVK timer;
    Firings fired(timer);
    timer.Mode(1);
    EXPECT_TRUE(fired.at.empty());
    // Mode(1) never calls Action directly, even with no wait. It takes a pass of the clock, here
    // one that moves time by nothing.
    clock.advance(0);
    EXPECT_EQ(fired.at, std::vector<double> { 0 });
}

TEST(TimerTVK, AReleasedOrClosedTimerNeverFires)
{
    FakeClock clock;
    int actions = 0;
    auto released = std::make_shared<TimerTVK>();
    released->Action = [&](TimerTVK&) { ++actions; };
    released->Period(5);
    released->Mode(2);
    // Drops the only reference while the timer is running; destruction has to cancel the pending
    // firing.
    released.reset();

    TimerTVK closed;
    std::vector<qint64> modeWhenClosing;
    closed.Action = [&](TimerTVK&) { ++actions; };
    // Closing runs while the old mode is still readable; Close sets it to 0 by the time it
    // returns.
    closed.Closing = [&] { modeWhenClosing.push_back(closed.Mode()); };
    closed.Period(5);
    closed.Mode(1);
    closed.Close();
    EXPECT_EQ(modeWhenClosing, std::vector<qint64> { 1 });
    EXPECT_EQ(closed.Mode(), 0);

    // A timer released by its own handler stops there.
    auto selfReleasing = std::make_shared<TimerTVK>();
    // Captures the pointer by reference. A copy held by the timer's own Action would keep the
    // timer alive for good, and reset() would not destroy it.
    selfReleasing->Action = [&](TimerTVK&) {
        ++actions;
        selfReleasing.reset();
    };
    selfReleasing->Period(5);
    selfReleasing->Mode(2);

    clock.advance(30);
    // Only the self-releasing timer ran, once at 5 ms; left alone it would have run six times in
    // these 30 ms.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(TimerTVK, AFailingHandlerIsReportedAndTheSingleShotStaysOff)
{
    FakeClock clock;
    ExceptionReports reports;
    TimerTVK timer;
    timer.Action = [](TimerTVK&) { throw OutOfBoundsException(QStringLiteral("handler failed")); };
    timer.Period(2);
    timer.Mode(1);
    // The handler's exception does not come out of advance(); it ends up in the collected reports.
    clock.advance(2);
    EXPECT_EQ(reports.reports().size(), 1);
    EXPECT_EQ(timer.Mode(), 0);
    // The failure leaves the timer usable: it can be armed again and its handler runs and reports
    // a second time.
    timer.Mode(1);
    clock.advance(2);
    EXPECT_EQ(reports.reports().size(), 2);
}
