/*
 * Keeps one depth count for the whole process, raised and lowered by Fixed objects, which decides
 * whether chance and time are real or repeatable.
 */
#include "SampleState.h"

#include "System.h"

#include <QRandomGenerator>
#include <memory>

namespace {
// A count and not a flag: when an inner Fixed ends, 2 drops to 1 and the state stays fixed.
int gFixedDepth = 0;
// 15 June 2024, 12:00 UTC.
constexpr qint64 kFixedNowSeconds = 1718452800;
} // namespace

namespace SampleState {
bool isFixed()
{
    return gFixedDepth > 0;
}

Fixed::Fixed()
{
    ++gFixedDepth;
}

Fixed::~Fixed()
{
    --gFixedDepth;
}

quint64 seed(quint32 stream)
{
    return isFixed() ? 0x9E3779B97F4A7C15ull ^ stream : QRandomGenerator::global()->generate64();
}

std::function<double()> uniformSource(quint32 stream)
{
    if (!isFixed())
        return [] { return QRandomGenerator::global()->generateDouble(); };
    auto generator = std::make_shared<QRandomGenerator64>(seed(stream));
    // Copies of the function share this generator and continue one sequence, even after the fixed
    // state ends.
    return [generator] { return generator->generateDouble(); };
}

QDateTime now()
{
    return isFixed() ? QDateTime::fromSecsSinceEpoch(kFixedNowSeconds, Qt::UTC).toLocalTime()
                     : QDateTime::currentDateTime();
}

double measured(double value)
{
    return isFixed() ? 0.0 : value;
}

double stopwatchMicroseconds()
{
    return isFixed() ? 0.0 : System::Microseconds();
}
} // namespace SampleState
