// A grid that records the lines its passes ask DrawGridLine for instead of drawing them, so that a test
// reads which edges were drawn, in which style and colour, and in what order.
#pragma once

#include "EngineFixture.h"

#include <ostream>
#include <vector>

struct RecordedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    tbTabulonInternals::BorderStyles style = tbTabulonInternals::BorderStyles::Default;
    Color color;

    bool operator==(const RecordedLine&) const = default;
    bool horizontal() const { return y1 == y2 && x1 != x2; }
};

inline std::ostream& operator<<(std::ostream& out, const RecordedLine& l)
{
    return out << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") style " << int(l.style)
               << " colour " << std::hex << l.color.value() << std::dec;
}

class LineRecordingGrid : public ProbeGrid {
public:
    using ProbeGrid::ProbeGrid;

    std::vector<RecordedLine> lines;

    void DrawGridLine(
        Graphics&, double x1, double y1, double x2, double y2, BorderStyles style, Color color, bool, bool)
        override
    {
        lines.push_back({ x1, y1, x2, y2, style, color });
    }
};
