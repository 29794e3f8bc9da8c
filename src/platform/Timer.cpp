/*
 * Fires a timer's Action after its period, from a QTimer or, while a FakeClock exists, from that
 * clock's queue as its time is advanced. The route is chosen when the timer is armed, and both end
 * in fire(). Changing the mode or period, or resetting, disarms and arms again, so the wait starts
 * over. System::Microseconds() reads the fake time while there is one.
 */
#include "Timer.h"

#include "Exceptions.h"
#include "Guard.h"
#include "System.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
FakeClock* gFakeClock = nullptr;

double realMicroseconds()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1000.0;
}
} // namespace

double System::Microseconds()
{
    return gFakeClock ? gFakeClock->microseconds() : realMicroseconds();
}

// ---------------------------------------------------------------------------------------------
// Timer

Timer::Timer() = default;

// Disarming first takes the timer out of the fake clock's queue, which holds plain pointers.
Timer::~Timer()
{
    disarm();
    if (mDestroyedFlag) {
        *mDestroyedFlag = true;
        // Destroyed from its own Action: the QTimer that is emitting must outlive the emission.
        if (mQTimer)
            mQTimer.release()->deleteLater();
    }
}

void Timer::RunMode(RunModes mode)
{
    disarm();
    mRunMode = mode;
    arm();
}

void Timer::Period(double milliseconds)
{
    mPeriod = milliseconds;
    disarm();
    arm();
}

void Timer::Reset()
{
    disarm();
    arm();
}

void Timer::arm()
{
    if (mRunMode == RunModes::Off)
        return;
    // A NaN or negative period counts as 0.
    const double period = std::max(0.0, std::isnan(mPeriod) ? 0.0 : mPeriod);
    if (gFakeClock) {
        gFakeClock->schedule(this, gFakeClock->microseconds() + period * 1000.0);
        mArmedOnFakeClock = true;
        return;
    }
    if (!mQTimer) {
        mQTimer = std::make_unique<QTimer>();
        mQTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(mQTimer.get(), &QTimer::timeout, mQTimer.get(), [this] { guarded([this] { fire(); }); });
    }
    mQTimer->setSingleShot(mRunMode == RunModes::Single);
    // Rounds to whole milliseconds, 2.5 to 3; the cap keeps the conversion within int.
    mQTimer->start(int(std::min(period, 2147483647.0) + 0.5));
}

// Clears both routes, since a FakeClock may have come or gone since the timer was armed.
void Timer::disarm()
{
    if (mArmedOnFakeClock) {
        if (gFakeClock)
            gFakeClock->unschedule(this);
        mArmedOnFakeClock = false;
    }
    if (mQTimer)
        mQTimer->stop();
}

void Timer::fire()
{
    // Switched off before the Action runs, so that the handler can start the timer again by
    // setting its mode. On a fake clock this also removes the entry, which advancing would
    // otherwise find due again.
    if (mRunMode == RunModes::Single) {
        mRunMode = RunModes::Off;
        disarm();
    }
    // The handler may destroy this timer: the destructor reports it through this flag.
    bool destroyed = false;
    // Calls nest when an Action advances the clock and the same timer fires again. The inner call
    // passes a destruction on to the outer flag, so that no level touches a deleted timer.
    bool* outer = std::exchange(mDestroyedFlag, &destroyed);
    struct Restore {
        Timer* timer;
        bool& destroyed;
        bool* outer;
        ~Restore()
        {
            if (destroyed) {
                if (outer)
                    *outer = true;
            } else {
                timer->mDestroyedFlag = outer;
            }
        }
    } restore { this, destroyed, outer };
    Action();
}

// ---------------------------------------------------------------------------------------------
// FakeClock

struct FakeClockQueue {
    // A timer has at most one entry; those due at the same time fire in the order of their
    // sequence.
    struct Entry {
        Timer* timer;
        double due;
        quint64 sequence;
    };
    std::vector<Entry> entries;
    quint64 nextSequence = 0;
};

// Starts on a whole microsecond, so that whole-millisecond steps stay exact in a double.
FakeClock::FakeClock()
    : mNow(std::floor(realMicroseconds()))
    , mQueue(std::make_unique<FakeClockQueue>())
{
    // A second clock would strand the timers armed on the first, which keeps pointers to them.
    if (gFakeClock)
        throw UnsupportedOperationException(QStringLiteral("Another FakeClock is already active"));
    gFakeClock = this;
}

FakeClock::~FakeClock()
{
    // Timers still waiting are not moved to a QTimer: they stay idle until armed again.
    for (const auto& e : mQueue->entries)
        e.timer->mArmedOnFakeClock = false;
    gFakeClock = nullptr;
}

FakeClock* FakeClock::active() { return gFakeClock; }

double FakeClock::microseconds() const { return mNow; }

int FakeClock::pendingTimers() const { return int(mQueue->entries.size()); }

void FakeClock::schedule(Timer* timer, double dueMicroseconds)
{
    unschedule(timer);
    mQueue->entries.push_back({ timer, dueMicroseconds, mQueue->nextSequence++ });
}

void FakeClock::unschedule(Timer* timer)
{
    auto& v = mQueue->entries;
    v.erase(std::remove_if(v.begin(), v.end(), [timer](const auto& e) { return e.timer == timer; }), v.end());
}

void FakeClock::advance(double milliseconds) { advanceMicroseconds(milliseconds * 1000.0); }

void FakeClock::advanceMicroseconds(double microseconds)
{
    const double target = mNow + std::max(0.0, microseconds);
    // Searches afresh each time, because an Action may add or remove entries. A repeating timer of
    // 10 ms armed at 0 and advanced by 25 fires at 10 and 20, then waits for 30.
    for (;;) {
        auto& v = mQueue->entries;
        auto next = std::min_element(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        if (next == v.end() || next->due > target)
            break;
        Timer* timer = next->timer;
        // Set before firing, so that the Action reads the time its timer was due, not the target.
        mNow = std::max(mNow, next->due);
        if (timer->mRunMode == Timer::RunModes::Multiple) {
            // A repeating timer of period 0 would never let time move; step it by 1 ms.
            next->due += std::max(timer->mPeriod, 1.0) * 1000.0;
            next->sequence = mQueue->nextSequence++;
        }
        guarded([timer] { timer->fire(); });
    }
    mNow = target;
}
