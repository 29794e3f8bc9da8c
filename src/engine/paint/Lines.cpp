// Line primitives and border styles: the strokes of each style and their pixels (Lines.h), and the
// engine's DrawLineNative, DrawGridLine and DrawGridLines over them. DrawGridLines is the fast path of
// the grid lines: whole rows and columns of lines from two position lists, when no cell of the grid asks
// for lines of its own.
//
// Reads: the content rectangle mbounds (dash anchors), the grid-line styles and their stored colours
// through invertcolor, and what forbids the fast path (OverlappedCells, ChildRowsImage,
// DraggingRowsImage, the data source's HasCellBorders). Writes nothing of the engine; the Graphics is
// left with anti-aliasing off.
#include "Lines.h"

#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace LinePaint {

namespace {
constexpr Color kRaisedLight { 0x00FFFFFFu };
constexpr Color kRaisedShadow { 0x008F8F8Fu };

} // namespace

StyleStrokes computeStyleStrokes(double x1, double y1, double x2, double y2, BorderStyles style, Color color)
{
    StyleStrokes out;
    if (qint64(style) <= qint64(BorderStyles::None))
        return out;
    const bool horizontal = x1 != x2;
    // offset: across the line.
    auto add = [&](double offset, Color c, double width, bool dotted) {
        const double dx = horizontal ? 0 : offset, dy = horizontal ? offset : 0;
        out.strokes[std::size_t(out.count++)] = { x1 + dx, y1 + dy, x2 + dx, y2 + dy, c, width, dotted };
    };
    switch (style) {
    case BorderStyles::ThinDotted:
        add(0, color, 1, true);
        break;
    case BorderStyles::ThickSolid:
        add(0, color, 2, false);
        break;
    case BorderStyles::DoubleThinSolid:
        add(-1, color, 1, false);
        add(1, color, 1, false);
        break;
    case BorderStyles::Raised:
        add(-1, kRaisedLight, 1, false);
        add(0, kRaisedShadow, 1, false);
        break;
    default:
        add(0, color, 1, false);
        break;
    }
    return out;
}

void drawLineStroke(Graphics& g, const LineStroke& stroke, const DashAnchor& anchor)
{
    g.AntiAliased(false);
    if (stroke.color.Alpha() == 0xFF)
        return;
    const bool horizontal = stroke.x1 != stroke.x2;
    const double thickness = std::max(1.0, std::round(stroke.width));
    // Pixels along the stroke from its start a to its end b; the band across it starts at `across`.
    const double a = std::floor(horizontal ? stroke.x1 : stroke.y1);
    const double b = std::floor(horizontal ? stroke.x2 : stroke.y2);
    const double across = std::floor(horizontal ? stroke.y1 : stroke.x1) - std::floor(thickness / 2);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(across))
        return;
    const double alongExtent = horizontal ? g.Width() : g.Height();
    const double acrossExtent = horizontal ? g.Height() : g.Width();
    if (across + thickness < 0 || across > acrossExtent)
        return;
    // Only the pixels within the Graphics are walked, so that a far-reaching dotted line costs its
    // visible dashes alone. k counts pixels from the start towards the end.
    const double direction = b >= a ? 1 : -1;
    const double firstVisible = direction > 0 ? -1 - a : a - alongExtent - 1;
    const double lastVisible = direction > 0 ? alongExtent + 1 - a : a + 1;
    const double kFirst = std::max(0.0, firstVisible);
    const double kLast = std::min(std::abs(b - a), lastVisible);
    if (kFirst > kLast)
        return;

    const Color kept = g.DrawingColor();
    g.DrawingColor(stroke.color);
    auto fill = [&](double k0, double k1) {
        const double p0 = a + direction * k0, p1 = a + direction * k1;
        const double from = std::min(p0, p1), count = std::abs(p1 - p0) + 1;
        if (horizontal)
            g.FillRectangle(from, across, count, thickness);
        else
            g.FillRectangle(across, from, thickness, count);
    };
    if (!stroke.dotted) {
        fill(kFirst, kLast);
    } else {
        const bool anchored = horizontal ? anchor.x : anchor.y;
        const double phase = !anchored ? 0
            : horizontal               ? std::trunc(stroke.x1 - anchor.originX)
                                       : std::trunc(stroke.y1 - anchor.originY);
        const qint64 dash = 2 * qint64(thickness), period = 2 * dash;
        // Pixel kFirst + j lies (j + start) mod period into the pattern.
        const double startInPattern
            = std::fmod(std::fmod(kFirst + phase, double(period)) + period, double(period));
        const qint64 start = std::isfinite(startInPattern) ? qint64(startInPattern) : 0;
        const qint64 last = qint64(kLast - kFirst);
        for (qint64 j = 0; j <= last;) {
            const qint64 m = (j + start) % period;
            if (m >= dash) {
                j += period - m;
                continue;
            }
            const qint64 runEnd = std::min(last, j + dash - m - 1);
            fill(kFirst + double(j), kFirst + double(runEnd));
            j = runEnd + 1;
        }
    }
    g.DrawingColor(kept);
}

} // namespace LinePaint

void tbTabulonInternals::DrawLineNative(Graphics& g,
    double x1,
    double y1,
    double x2,
    double y2,
    Color color,
    double width,
    bool dotted,
    bool anchorX,
    bool anchorY)
{
    LinePaint::drawLineStroke(
        g, { x1, y1, x2, y2, color, width, dotted }, { anchorX, anchorY, mbounds.left(), mbounds.top() });
}

void tbTabulonInternals::DrawGridLine(Graphics& g,
    double x1,
    double y1,
    double x2,
    double y2,
    BorderStyles style,
    Color color,
    bool anchorX,
    bool anchorY)
{
    for (const LinePaint::LineStroke& s : LinePaint::computeStyleStrokes(x1, y1, x2, y2, style, color))
        DrawLineNative(g, s.x1, s.y1, s.x2, s.y2, s.color, s.width, s.dotted, anchorX, anchorY);
}

void tbTabulonInternals::DrawGridLines(Graphics& g,
    std::vector<int>& xs,
    std::vector<int>& ys,
    int xOffset,
    int yOffset,
    bool anchorX,
    bool anchorY)
{
    if (xs.empty() || ys.empty())
        return;
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Spanned or tall cells, moving pictures and borders of cells break the straight lines: the per-cell
    // pass draws them instead.
    if (!maps->OverlappedCells.empty() || animation.ChildRowsImage || rowDrag.DraggingRowsImage
        || (iDataSource && iDataSource->HasCellBorders()))
        return;
    g.AntiAliased(false);
    const double left = double(xs.front()) - xOffset, right = double(xs.back()) - xOffset;
    const double top = double(ys.front()) - yOffset, bottom = double(ys.back()) - yOffset;
    const BorderStyles horizontal = settings.miGridLinesHorizontal;
    const BorderStyles vertical = settings.miGridLinesVertical;
    if (qint64(horizontal) > qint64(BorderStyles::None)) {
        const Color color = invertcolor(colours.miGridLinesHorizontalColor);
        for (int y : ys)
            DrawGridLine(g, left, double(y) - yOffset, right, double(y) - yOffset, horizontal, color, anchorX,
                anchorY);
    }
    if (qint64(vertical) > qint64(BorderStyles::None)) {
        const Color color = invertcolor(colours.miGridLinesVerticalColor);
        for (int x : xs)
            DrawGridLine(
                g, double(x) - xOffset, top, double(x) - xOffset, bottom, vertical, color, anchorX, anchorY);
    }
}
