// The length of the long random and exhaustive sequences.
#pragma once

#include <QtGlobal>
#include <algorithm>

// How many of a long sequence's steps to run: all of them, or a part when TABULON_SEQUENCE_DIVISOR divides
// them. The sanitizer tree's tests, many times slower, run a part, where a fault shows in the first steps
// anyway; the default tree runs every step.
inline int sequenceSteps(int steps)
{
    bool ok = false;
    const int divisor = qEnvironmentVariableIntValue("TABULON_SEQUENCE_DIVISOR", &ok);
    return ok && divisor > 1 ? std::max(1, steps / divisor) : steps;
}
