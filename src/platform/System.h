// The framework's System module: the monotonic microsecond clock, the mouse button and the cursors. Tests
// replace the clock with a FakeClock (Timer.h), which also drives the timers, and the button with a FakeInput
// (Input.h).
#pragma once

#include <Qt>

namespace System {
// Microseconds since an arbitrary start, from one monotonic clock.
double Microseconds();
// True while a mouse button is held (Input.h says where the state comes from).
bool MouseDown();

// The framework's standard pointer shapes (DesktopUIControl::MouseCursor).
namespace Cursors {
inline constexpr Qt::CursorShape StandardPointer = Qt::ArrowCursor;
inline constexpr Qt::CursorShape SplitterNorthSouth = Qt::SplitVCursor;
inline constexpr Qt::CursorShape SplitterEastWest = Qt::SplitHCursor;
} // namespace Cursors
} // namespace System
