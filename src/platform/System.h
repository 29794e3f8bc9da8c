// The framework's System module: the monotonic microsecond clock. Tests replace the clock with a
// FakeClock (Timer.h), which also drives the timers.
#pragma once

namespace System {
// Microseconds since an arbitrary start, from one monotonic clock.
double Microseconds();
} // namespace System
