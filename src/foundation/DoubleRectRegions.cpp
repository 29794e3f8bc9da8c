// The operations of DoubleRect that cut rectangles into pieces (split and the region operators built
// on it, SplitHorizontal, SplitVertical) and the bounding box of a rotated rectangle.
#include "TarvoGeometry.h"

#include <cmath>

namespace TarvoGeometry {

namespace {
constexpr double pi = 3.141592653589793;

// Ascending; well defined (if meaningless) when a value is NaN, unlike std::sort.
void sortFour(double (&v)[4])
{
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && v[j] < v[j - 1]; --j)
            std::swap(v[j], v[j - 1]);
}

template <typename Keep> DoubleRectArray keepCells(const DoubleRectArray& cells, Keep keep)
{
    DoubleRectArray kept;
    for (const DoubleRect& c : cells) {
        if (keep(c))
            kept.append(c);
    }
    return kept;
}
} // namespace

DoubleRectArray DoubleRect::split(const DoubleRect& r) const
{
    double xs[4] = { left(), r.left(), right(), r.right() };
    double ys[4] = { top(), r.top(), bottom(), r.bottom() };
    sortFour(xs);
    sortFour(ys);
    DoubleRectArray cells;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] == 0 || ys[j + 1] - ys[j] == 0)
                continue;
            // The far edges are assigned, not summed: left + width can miss the edge line by a rounding
            // error, and the filters would then take a cell for one that crosses it.
            DoubleRect cell(xs[i], ys[j], 0, 0);
            cell.right(xs[i + 1]);
            cell.bottom(ys[j + 1]);
            cells.append(cell);
        }
    }
    return cells;
}

DoubleRectArray DoubleRect::Operator_Add(const DoubleRect& r) const
{
    if (!Intersects(r) && !r.Contains(*this))
        return { Clone() };
    return keepCells(split(r), [&](const DoubleRect& c) { return Intersects(c) || r.Intersects(c); });
}

DoubleRectArray DoubleRect::Operator_Subtract(const DoubleRect& r) const
{
    if (!Intersects(r) && !Contains(r) && !r.Contains(*this))
        return { Clone() };
    return keepCells(split(r),
        [&](const DoubleRect& c) { return c.Intersects(*this) && !c.Intersects(r) && !r.Contains(c); });
}

DoubleRectArray DoubleRect::operator_divide(const DoubleRect& r) const
{
    if (!Intersects(r) && !Contains(r))
        return { Clone() };
    return keepCells(split(r), [&](const DoubleRect& c) { return Intersects(c) || Contains(c); });
}

DoubleRectArray DoubleRect::Operator_Modulo(const DoubleRect& r) const
{
    if (!Intersects(r))
        return { Clone() };
    return keepCells(split(r), [&](const DoubleRect& c) { return !Intersects(c) && !r.Intersects(c); });
}

std::optional<DoubleRect> DoubleRect::SplitHorizontal(double x)
{
    if (x <= left() || x >= right())
        return std::nullopt;
    DoubleRect piece(x, top(), right() - x, height());
    right(x);
    return piece;
}

std::optional<DoubleRect> DoubleRect::SplitVertical(double y)
{
    if (y <= top() || y >= bottom())
        return std::nullopt;
    DoubleRect piece(left(), y, width(), bottom() - y);
    bottom(y);
    return piece;
}

DoubleRect DoubleRect::RotatedRect() const
{
    if (Rotation() == 0)
        return *this;
    const double diag = std::sqrt(height() * height() + width() * width());
    const double a = std::atan2(height(), width());
    // The angle in [0, π/2] whose bounding box equals that of the rotation.
    double d = Rotation();
    if (d > pi)
        d -= pi;
    if (d > pi / 2)
        d = pi - d;
    const double H = std::sin(a + d) * diag, W = std::cos(d - a) * diag;
    return { HorizontalCenter() - W / 2, VerticalCenter() - H / 2, W + 1, H + 1 };
}

} // namespace TarvoGeometry
