// DoubleRect's edges, rotation, conversion and comparisons; DoublePoint's conversion.
#include "Convert.h"
#include "TarvoGeometry.h"

#include <cmath>

namespace TarvoGeometry {

namespace {
constexpr double twoPi = 6.283185307179586;
}

Point DoublePoint::Operator_Convert() const
{
    return { Round(x), Round(y) };
}

// Left and top are stored first because the width and height setters derive the right and bottom
// edges from them.
DoubleRect::DoubleRect(double left, double top, double width, double height, double rotation)
{
    dataStruct.left = left;
    dataStruct.top = top;
    this->width(width);
    this->height(height);
    // Written so that NaN, like 0, leaves the rotation alone.
    if (rotation < 0 || rotation > 0)
        Rotation(rotation);
}

DoubleRect::DoubleRect(const Rect& r)
{
    left(r.Left());
    width(r.Width());
    top(r.Top());
    height(r.Height());
}

// Moves the rectangle: the width is kept and the stored right edge follows. With width 4, setting
// left to 10 puts right at 14.
void DoubleRect::left(double value)
{
    dataStruct.left = value;
    dataStruct.right = value + dataStruct.width;
}

void DoubleRect::top(double value)
{
    dataStruct.top = value;
    dataStruct.bottom = value + dataStruct.height;
}

void DoubleRect::width(double value)
{
    dataStruct.width = value;
    dataStruct.right = dataStruct.left + value;
}

void DoubleRect::height(double value)
{
    dataStruct.height = value;
    dataStruct.bottom = dataStruct.top + value;
}

void DoubleRect::right(double value)
{
    width(value - dataStruct.left);
    // The width setter has just computed right as left plus width, which can miss value by a
    // rounding error, so the edge is assigned exactly.
    dataStruct.right = value;
}

void DoubleRect::bottom(double value)
{
    height(value - dataStruct.top);
    dataStruct.bottom = value;
}

// At most one turn is added or taken off: 7.0 becomes about 0.717 and -1.0 about 5.283, while
// exactly twoPi stays as it is.
void DoubleRect::Rotation(double value)
{
    mRotation = value;
    if (mRotation > twoPi)
        mRotation -= twoPi;
    if (mRotation < 0)
        mRotation += twoPi;
}

void DoubleRect::Center(const DoublePoint& p)
{
    left(p.x - width() / 2);
    top(p.y - height() / 2);
}

// Rounds the edges outward before taking the size: edges 1.5 and 3.5 give left 1 and width 3. The
// rotation is dropped.
Rect DoubleRect::Operator_Convert() const
{
    const double l = std::floor(left()), t = std::floor(top());
    return { l, t, std::ceil(right()) - l, std::ceil(bottom()) - t };
}

int DoubleRect::Operator_Compare(const DoubleRect& r) const
{
    const bool equal = r.left() == left() && r.top() == top() && r.width() == width()
        && r.height() == height() && r.Rotation() == Rotation();
    return equal ? 0 : 1;
}

bool DoubleRect::Intersects(const Rect& r) const
{
    // Containment either way counts as no intersection. Past this test, edges that merely touch do
    // intersect, because the comparisons below are strict.
    if (r.Contains(Operator_Convert()) || Contains(r))
        return false;
    return !(r.Left() > right() || left() > r.Right() || r.Top() > bottom() || top() > r.Bottom());
}

DoubleRect DoubleRect::intersection(double l, double t, double r, double b) const
{
    const double L = MaxD(left(), l), T = MaxD(top(), t);
    const double R = MinD(right(), r), B = MinD(bottom(), b);
    return { L, T, R - L + 1, B - T + 1, Rotation() };
}

DoubleRect DoubleRect::unite(double l, double t, double r, double b) const
{
    const double L = MinD(left(), l), T = MinD(top(), t);
    const double R = MaxD(right(), r), B = MaxD(bottom(), b);
    return { L, T, R - L, B - T };
}

// Scales about the origin, so the position changes too: left 10 and width 4, scaled by 2, give
// left 20 and width 8.
void DoubleRect::Scale(double fx, double fy)
{
    left(left() * fx);
    width(width() * fx);
    top(top() * fy);
    height(height() * fy);
}

DoubleRect DoubleRect::Scaled(double fx, double fy) const
{
    DoubleRect scaled = Clone();
    scaled.Scale(fx, fy);
    return scaled;
}

} // namespace TarvoGeometry
