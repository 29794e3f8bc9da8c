// Cooperative threads as fibers. Each started thread owns a Boost.Context fiber; the scheduler, on the main
// thread's stack, resumes the due threads one after the other ("a round"), and each runs until it yields,
// which resumes the scheduler again. The scheduler runs a round from a timer whenever a thread is due
// (through Timer, so that a FakeClock drives it in tests), and when the main thread yields.
#include "Thread.h"

#include "Application.h"
#include "Exceptions.h"
#include "Guard.h"
#include "System.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <limits>
#include <vector>

namespace ctx = boost::context;

struct Thread::Fiber {
    ctx::fiber context; // the thread, while it is suspended
    ctx::fiber sink; // the scheduler, while the thread runs
};

namespace {
constexpr std::size_t stackSize = 1024 * 1024;
constexpr double mainSliceMicroseconds = 5000;

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

struct ThreadScheduler {
    std::vector<Thread*> threads; // started, in the order they started; null where one ended in a round
    int started = 0;
    bool inRound = false;
    double lastRoundEnd = 0;
    Timer timer;

    ThreadScheduler()
    {
        timer.Action = [this] { runRound(); };
    }

    // Never destroyed: its timer may outlive the application object.
    static ThreadScheduler& instance()
    {
        static ThreadScheduler* scheduler = new ThreadScheduler;
        return *scheduler;
    }

    void add(Thread* thread)
    {
        if (started == 0)
            lastRoundEnd = System::Microseconds();
        threads.push_back(thread);
        ++started;
        rearm();
    }

    void remove(Thread* thread)
    {
        auto it = std::find(threads.begin(), threads.end(), thread);
        if (it == threads.end())
            return;
        *it = nullptr;
        --started;
        if (!inRound)
            threads.erase(std::remove(threads.begin(), threads.end(), nullptr), threads.end());
    }

    void runRound()
    {
        if (inRound || Thread::Current() || !onMainThread())
            return;
        inRound = true;
        const std::size_t count = threads.size();
        for (std::size_t i = 0; i < count; ++i) {
            Thread* thread = threads[i];
            if (!thread)
                continue;
            if (thread->mWakeAt > 0 && System::Microseconds() < thread->mWakeAt)
                continue;
            thread->mWakeAt = 0;
            resume(thread);
        }
        threads.erase(std::remove(threads.begin(), threads.end(), nullptr), threads.end());
        inRound = false;
        lastRoundEnd = System::Microseconds();
        rearm();
    }

    // Runs one turn of a thread, until it yields or ends.
    void resume(Thread* thread)
    {
        platform_detail::setCurrentThread(thread);
        thread->mTurnStart = System::Microseconds();
        thread->mFiber->context = std::move(thread->mFiber->context).resume();
        platform_detail::setCurrentThread(nullptr);
        if (!thread->mFiber->context)
            finish(thread);
        else if (thread->mStopRequested)
            thread->unwind();
    }

    void finish(Thread* thread)
    {
        thread->mFiber.reset();
        remove(thread);
    }

    // Due threads get a turn at the next pass of the event loop (under a FakeClock, every millisecond of its
    // time, so that advancing it cannot spin on threads that keep yielding); sleeping ones when the first
    // wakes.
    void rearm()
    {
        bool due = false;
        double firstWake = std::numeric_limits<double>::infinity();
        for (const Thread* thread : threads) {
            if (!thread)
                continue;
            if (thread->mWakeAt == 0)
                due = true;
            else
                firstWake = std::min(firstWake, thread->mWakeAt);
        }
        if (due) {
            timer.Period(FakeClock::active() ? 1 : 0);
        } else if (firstWake < std::numeric_limits<double>::infinity()) {
            timer.Period(std::max(0.0, (firstWake - System::Microseconds()) / 1000.0));
        } else {
            timer.RunMode(Timer::RunModes::Off);
            return;
        }
        timer.RunMode(Timer::RunModes::Single);
    }
};

Thread::Thread() = default;

Thread::~Thread()
{
    Q_ASSERT(Current() != this);
    if (mFiber)
        unwind();
}

Thread* Thread::Current()
{
    return App()->CurrentThread();
}

Thread::ThreadStates Thread::ThreadState() const
{
    if (!mFiber)
        return ThreadStates::NotRunning;
    return mWakeAt > 0 ? ThreadStates::Sleeping : ThreadStates::Running;
}

void Thread::Priority(int value)
{
    mPriority = std::clamp(value, 1, 10);
}

void Thread::Start()
{
    if (mFiber)
        throw UnsupportedOperationException(QStringLiteral("The thread is already running"));
    mFiber = std::make_unique<Fiber>();
    mStopRequested = false;
    mWakeAt = 0;
    mFiber->context = ctx::fiber(
        std::allocator_arg, ctx::protected_fixedsize_stack(stackSize), [this](ctx::fiber&& sink) {
            mFiber->sink = std::move(sink);
            try {
                Run();
            } catch (const ctx::detail::forced_unwind&) {
                throw;
            } catch (...) {
                reportCurrentException();
            }
            return std::move(mFiber->sink);
        });
    ThreadScheduler::instance().add(this);
}

void Thread::Stop()
{
    if (!mFiber)
        return;
    if (Current() == this) {
        mStopRequested = true;
        suspend(); // the scheduler unwinds the stack from here
        return;
    }
    unwind();
}

void Thread::Sleep(int milliseconds)
{
    if (!mFiber)
        return;
    mWakeAt = System::Microseconds() + std::max(0, milliseconds) * 1000.0;
    if (Current() == this)
        suspend();
    else
        ThreadScheduler::instance().rearm();
}

void Thread::YieldToNext()
{
    if (Thread* current = Current())
        current->suspend();
    else
        ThreadScheduler::instance().runRound();
}

// Back to the scheduler; returns when the thread's next turn begins.
void Thread::suspend()
{
    mFiber->sink = std::move(mFiber->sink).resume();
}

// Destroying a suspended fiber unwinds its stack, running the thread's destructors as its own.
void Thread::unwind()
{
    Thread* previous = Current();
    platform_detail::setCurrentThread(this);
    {
        ctx::fiber doomed = std::move(mFiber->context);
    }
    platform_detail::setCurrentThread(previous);
    ThreadScheduler::instance().finish(this);
}

void yieldAtLoopPoint()
{
    ThreadScheduler& scheduler = ThreadScheduler::instance();
    if (scheduler.started == 0)
        return;
    if (Thread* current = Thread::Current()) {
        if (System::Microseconds() - current->mTurnStart >= current->mPriority * 1000.0)
            current->suspend();
    } else if (onMainThread() && System::Microseconds() - scheduler.lastRoundEnd >= mainSliceMicroseconds) {
        scheduler.runRound();
    }
}
