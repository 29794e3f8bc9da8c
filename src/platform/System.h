// The framework's System module: the monotonic microsecond clock and the mouse button. Tests replace the
// clock with a FakeClock (Timer.h), which also drives the timers, and the button with a FakeInput (Input.h).
#pragma once

namespace System {
// Microseconds since an arbitrary start, from one monotonic clock.
double Microseconds();
// True while a mouse button is held (Input.h says where the state comes from).
bool MouseDown();
} // namespace System
