// What the demonstrations' sample data draw on: chance and the clock. A person gets new rows and today's
// dates each time a window opens; a picture of a window (WindowRender.h, the launcher's pictures) is made
// in the fixed state, where each window draws its own fixed sequence and the day and the stopwatch stand
// still, so that two pictures of the same code agree.
#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <functional>

namespace SampleState {
bool isFixed();

// Holds the fixed state on while it lives; scopes nest.
class Fixed {
public:
    Fixed();
    ~Fixed();
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
};

// A seed for a window's own generator: in the fixed state one of its own per stream (each window names
// its own), otherwise the system's chance.
quint64 seed(quint32 stream);
// Uniform numbers in [0, 1) from a generator seeded with seed(stream), taken when this is called.
std::function<double()> uniformSource(quint32 stream);
// The time now; in the fixed state a fixed noon (UTC), the same date in every time zone within 11 hours.
QDateTime now();
// A figure measured on this machine (a duration, a rate); 0 in the fixed state.
double measured(double value);
// A monotonic stopwatch in microseconds; in the fixed state it stands still, so every span measures 0.
double stopwatchMicroseconds();
} // namespace SampleState
