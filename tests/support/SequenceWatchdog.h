// Tells a hang from slowness in a long random sequence.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// Made for one seed's sequence, which ticks it at every step. When no tick comes for a long while (two
// minutes by default, far longer than any step takes on a machine shared many times over), it prints the
// test, the seed and the last step begun, and aborts the executable: a hang is told where it stuck, well
// before ctest's time limit would end it saying nothing, while a slow machine only lengthens the steps.
// Ticked from the test's thread; it watches from its own.
class SequenceWatchdog {
public:
    explicit SequenceWatchdog(std::uint64_t seed, std::chrono::milliseconds limit = std::chrono::minutes(2));
    ~SequenceWatchdog();
    SequenceWatchdog(const SequenceWatchdog&) = delete;
    SequenceWatchdog& operator=(const SequenceWatchdog&) = delete;

    // Step `step` begins.
    void tick(int step);

private:
    void watch();

    const std::chrono::milliseconds mLimit;
    const std::string mTest;
    const std::uint64_t mSeed;
    std::mutex mMutex;
    std::condition_variable mEnd;
    std::chrono::steady_clock::time_point mLastTick;
    int mStep = -1;
    bool mEnded = false;
    std::thread mThread;
};
