#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>

// The longest stretch the event loop went without a turn while the probe lives, as a timer that fires on
// every turn sees it: in wall time, and in the main thread's CPU time, which the scheduling of a busy
// machine does not lengthen and which the responsiveness tests therefore assert on. An event a test sends
// itself is a turn of its own when the test calls turn() before and after it.
class StallProbe {
public:
    StallProbe()
    {
        mTimer.setInterval(1);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { turn(); });
        restart();
        mTimer.start();
    }
    void restart()
    {
        mWall.start();
        mLastWall = 0;
        mLastCpu = cpuMilliseconds();
        longestWall = longestCpu = 0;
    }
    void turn()
    {
        const double wall = double(mWall.nsecsElapsed()) / 1e6, cpu = cpuMilliseconds();
        longestWall = std::max(longestWall, wall - mLastWall);
        longestCpu = std::max(longestCpu, cpu - mLastCpu);
        mLastWall = wall;
        mLastCpu = cpu;
    }
    // The longest stall in the main thread's CPU time, up to now.
    double longestMilliseconds()
    {
        turn();
        return longestCpu;
    }
    double longestWall = 0, longestCpu = 0;

    // The longest stall the responsiveness tests allow: 200 ms, and three times that where the code is
    // built with the address sanitizer, which makes work that copies or draws much three to four times
    // slower. (GCC names that build __SANITIZE_ADDRESS__, clang only answers __has_feature.)
#if defined(__SANITIZE_ADDRESS__)
    static constexpr double allowed = 600;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr double allowed = 600;
#else
    static constexpr double allowed = 200;
#endif
#else
    static constexpr double allowed = 200;
#endif

private:
    static double cpuMilliseconds()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }

    QTimer mTimer;
    QElapsedTimer mWall;
    double mLastWall = 0, mLastCpu = 0;
};
