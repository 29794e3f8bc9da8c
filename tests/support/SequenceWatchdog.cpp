/*
 * A second thread sleeps until a deadline that ticks push back, and aborts the process when one
 * passes without a tick. The state shared by the two threads is guarded by mMutex, which watch()
 * gives up only while it waits.
 */
#include "SequenceWatchdog.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
std::string currentTestName()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : "a sequence";
}
} // namespace

// mThread is declared last, so the members watch() reads exist before it starts.
SequenceWatchdog::SequenceWatchdog(std::uint64_t seed, std::chrono::milliseconds limit)
    : mLimit(limit)
    , mTest(currentTestName())
    , mSeed(seed)
    , mLastTick(std::chrono::steady_clock::now())
    , mThread([this] { watch(); })
{
}

SequenceWatchdog::~SequenceWatchdog()
{
    {
        std::lock_guard lock(mMutex);
        mEnded = true;
    }
    mEnd.notify_one();
    mThread.join();
}

void SequenceWatchdog::tick(int step)
{
    std::lock_guard lock(mMutex);
    // Wakes nobody: with a limit of 120 s and a tick at 50 s, watch() wakes at 120 s, sees the
    // newer tick and waits until 170 s.
    mLastTick = std::chrono::steady_clock::now();
    mStep = step;
}

void SequenceWatchdog::watch()
{
    std::unique_lock lock(mMutex);
    while (!mEnded) {
        // A tick moves the deadline on; the wait then starts over from the new one.
        const auto last = mLastTick;
        if (mEnd.wait_until(lock, last + mLimit, [&] { return mEnded || mLastTick != last; }))
            continue;
        const double seconds = std::chrono::duration<double>(mLimit).count();
        const unsigned long long seed = mSeed;
        if (mStep < 0)
            std::fprintf(stderr, "%s: hung at seed %llu before its first step, for %g s\n", mTest.c_str(),
                seed, seconds);
        else
            std::fprintf(stderr, "%s: hung at seed %llu, step %d: no step since for %g s\n", mTest.c_str(),
                seed, mStep, seconds);
        std::fflush(stderr);
        std::abort();
    }
}
