// Cooperative threads as fibers. Each started thread owns a Boost.Context fiber; the scheduler, on the main
// thread's stack, resumes the due threads one after the other ("a round"), and each runs until it yields,
// which resumes the scheduler again. The scheduler runs a round from a timer whenever a thread is due
// (through Timer, so that a FakeClock drives it in tests), and when the main thread yields.
//
// Stop unwinds a thread by resuming it with mStopRequested set: its yield point throws ThreadStopped, which
// only the fiber's entry catches. Every switch of stacks is one of our own resume() calls, announced to
// AddressSanitizer when it is built in: it follows one stack per thread, and otherwise takes a fiber's
// frames for the main stack's and cannot clean up after an exception thrown on a fiber.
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
#include <exception>
#include <limits>
#include <vector>

// GCC says so with __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TABULON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULON_ASAN 1
#endif
#endif
#if defined(TABULON_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace ctx = boost::context;

// A stack as the sanitizer knows it: its lowest address and its size.
struct StackExtent {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

struct Thread::Fiber {
    ctx::fiber context; // the thread, while it is suspended
    ctx::fiber sink; // whoever resumed the thread (the scheduler, or a thread that stops it), while it runs
    StackExtent stack; // the thread's own
    StackExtent sinkStack;
    void* fakeStack = nullptr; // the sanitizer's record of the thread's frames while it is suspended
};

namespace {
constexpr std::size_t stackSize = 1024 * 1024;
constexpr double mainSliceMicroseconds = 5000;

// Thrown at the yield point of a thread being stopped; caught by the fiber's entry alone.
struct ThreadStopped { };

// Announces a switch to another stack; a stack left for good passes no fakeStackSave.
void startStackSwitch([[maybe_unused]] void** fakeStackSave, [[maybe_unused]] const StackExtent& to)
{
#if defined(TABULON_ASAN)
    __sanitizer_start_switch_fiber(fakeStackSave, to.bottom, to.size);
#endif
}

// Completes it on the stack switched to; records the stack that was left, when asked.
void finishStackSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] StackExtent* from)
{
#if defined(TABULON_ASAN)
    __sanitizer_finish_switch_fiber(fakeStack, from ? &from->bottom : nullptr, from ? &from->size : nullptr);
#endif
}

// Protected stacks that tell their fiber where they lie.
class RecordedStack {
public:
    explicit RecordedStack(StackExtent& record)
        : mRecord(&record)
    {
    }
    ctx::stack_context allocate()
    {
        ctx::stack_context stack = mStacks.allocate();
        *mRecord = { static_cast<const char*>(stack.sp) - stack.size, stack.size };
        return stack;
    }
    void deallocate(ctx::stack_context& stack) noexcept { mStacks.deallocate(stack); }

private:
    ctx::protected_fixedsize_stack mStacks { stackSize };
    StackExtent* mRecord;
};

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
        thread->enter();
        platform_detail::setCurrentThread(nullptr);
        if (!thread->mFiber->context)
            finish(thread);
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
    mFiber->context = ctx::fiber(std::allocator_arg, RecordedStack(mFiber->stack), [this](ctx::fiber&& sink) {
        finishStackSwitch(nullptr, &mFiber->sinkStack);
        mFiber->sink = std::move(sink);
        try {
            if (!mStopRequested)
                Run();
        } catch (const ThreadStopped&) {
        } catch (...) {
            reportCurrentException();
        }
        startStackSwitch(nullptr, mFiber->sinkStack);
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
        throw ThreadStopped {};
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

// Runs the thread from where it stopped until it yields or ends.
void Thread::enter()
{
    void* fakeStack = nullptr;
    startStackSwitch(&fakeStack, mFiber->stack);
    mFiber->context = std::move(mFiber->context).resume();
    finishStackSwitch(fakeStack, nullptr);
}

// Back to whoever resumed the thread; returns when the thread's next turn begins, or throws when it is
// being stopped. A thread being stopped yields no more: a yield point reached while its stack unwinds
// (in a destructor) does nothing.
void Thread::suspend()
{
    if (!mStopRequested) {
        startStackSwitch(&mFiber->fakeStack, mFiber->sinkStack);
        mFiber->sink = std::move(mFiber->sink).resume();
        finishStackSwitch(mFiber->fakeStack, &mFiber->sinkStack);
    }
    if (mStopRequested && std::uncaught_exceptions() == 0)
        throw ThreadStopped {};
}

// Resumes the thread to throw at its yield point, so that its stack unwinds, running its destructors as
// its own.
void Thread::unwind()
{
    Thread* previous = Current();
    platform_detail::setCurrentThread(this);
    mStopRequested = true;
    enter();
    Q_ASSERT(!mFiber->context); // a thread being stopped yields no more
    platform_detail::setCurrentThread(previous);
    ThreadScheduler::instance().finish(this);
}

bool yieldAtLoopPoint()
{
    ThreadScheduler& scheduler = ThreadScheduler::instance();
    if (scheduler.started == 0)
        return false;
    if (Thread* current = Thread::Current()) {
        if (System::Microseconds() - current->mTurnStart < current->mPriority * 1000.0)
            return false;
        current->suspend();
        return true;
    }
    if (!onMainThread() || scheduler.inRound
        || System::Microseconds() - scheduler.lastRoundEnd < mainSliceMicroseconds)
        return false;
    scheduler.runRound();
    return true;
}
