// The system's double-precision geometry: DoubleRect, a rectangle of Doubles with an optional
// rotation about its centre; DoublePoint; and the min/max helpers. Coordinates grow to the right and
// downward; angles are radians.
//
// A DoubleRect keeps six edges, right = left + width and bottom = top + height, except that assigning
// right or bottom stores the given value itself. Widths and heights may be zero or negative; nothing
// reorders the edges, and every comparison with NaN is false. Both classes are values: every
// operation answers a new rectangle or point, and only the property setters, the in-place Scale and
// SplitHorizontal/SplitVertical change a rectangle. The region operators (+, -, /, % by a rectangle)
// answer up to nine pieces, which never overlap one another with positive area.
#pragma once

#include "Geometry.h"

#include <QVarLengthArray>
#include <QtGlobal>
#include <optional>

namespace TarvoGeometry {

// A comparison with NaN is false, so MaxD and MinD answer b whenever either argument is NaN.
constexpr double MaxD(double a, double b)
{
    return a > b ? a : b;
}
constexpr double MinD(double a, double b)
{
    return a < b ? a : b;
}
constexpr qint64 MaxInt(qint64 a, qint64 b)
{
    return b < a ? a : b;
}
constexpr qint64 MinInt(qint64 a, qint64 b)
{
    return a < b ? a : b;
}

class DoublePoint {
public:
    constexpr DoublePoint() = default;
    constexpr DoublePoint(double x, double y)
        : x(x)
        , y(y)
    {
    }

    // Each coordinate rounded to the nearest whole number, halves away from zero.
    Point Operator_Convert() const;
    explicit operator Point() const { return Operator_Convert(); }
    constexpr DoublePoint operator_multiply(double f) const { return { x * f, y * f }; }
    constexpr DoublePoint operator_divide(double f) const { return { x / f, y / f }; }

    double x = 0;
    double y = 0;
};

constexpr DoublePoint operator*(const DoublePoint& p, double f)
{
    return p.operator_multiply(f);
}
constexpr DoublePoint operator/(const DoublePoint& p, double f)
{
    return p.operator_divide(f);
}

struct DoubleRectStruct {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right = 0;
    double bottom = 0;
};

class DoubleRect;
// The pieces a region operator answers: at most nine, kept inline.
using DoubleRectArray = QVarLengthArray<DoubleRect, 9>;

class DoubleRect {
public:
    constexpr DoubleRect() = default;
    // A rotation of 0 or NaN leaves the rectangle unrotated.
    DoubleRect(double left, double top, double width, double height, double rotation = 0);
    explicit DoubleRect(const Rect& r);
    static DoubleRect fromRect(const Rect& r) { return DoubleRect(r); }
    // The same edges, the rotation assigned again through Rotation.
    DoubleRect Clone() const { return { left(), top(), width(), height(), Rotation() }; }

    double left() const { return dataStruct.left; }
    void left(double value);
    double top() const { return dataStruct.top; }
    void top(double value);
    double width() const { return dataStruct.width; }
    void width(double value);
    double height() const { return dataStruct.height; }
    void height(double value);
    double right() const { return dataStruct.right; }
    void right(double value);
    double bottom() const { return dataStruct.bottom; }
    void bottom(double value);
    // Assigning moves a value in (-2π, 4π] into [0, 2π] by at most one step of 2π.
    double Rotation() const { return mRotation; }
    void Rotation(double value);
    DoublePoint Center() const { return { HorizontalCenter(), VerticalCenter() }; }
    // Moves the rectangle; its size and rotation stay.
    void Center(const DoublePoint& p);
    double HorizontalCenter() const { return left() + width() / 2; }
    double VerticalCenter() const { return top() + height() / 2; }

    // The smallest rectangle with whole-number edges that covers this one; the rotation plays no part.
    Rect Operator_Convert() const;
    explicit operator Rect() const { return Operator_Convert(); }
    DoubleRect Normalized() const { return DoubleRect(Operator_Convert()); }

    // 0 when the edges and rotations are equal (exactly), 1 otherwise, -1 against none.
    int Operator_Compare(const DoubleRect& r) const;
    int Operator_Compare(const std::optional<DoubleRect>& r) const { return r ? Operator_Compare(*r) : -1; }
    bool operator==(const DoubleRect& r) const { return Operator_Compare(r) == 0; }

    // Strict: a rectangle sharing an edge line with this one, or a point on an edge, is not inside.
    bool Contains(const DoubleRect& r) const
    {
        return left() < r.left() && top() < r.top() && r.right() < right() && r.bottom() < bottom();
    }
    bool Contains(const Rect& r) const
    {
        return left() < r.Left() && top() < r.Top() && r.Right() < right() && r.Bottom() < bottom();
    }
    bool Contains(const DoublePoint& p) const { return containsPoint(p.x, p.y); }
    bool Contains(const Point& p) const { return containsPoint(p.X(), p.Y()); }

    // Closed: rectangles that touch along an edge or at a corner overlap.
    bool Overlaps(const DoubleRect& r) const
    {
        return !(r.left() > right() || left() > r.right() || r.top() > bottom() || top() > r.bottom());
    }
    bool Overlaps(const Rect& r) const
    {
        return !(r.Left() > right() || left() > r.Right() || r.Top() > bottom() || top() > r.Bottom());
    }

    // An overlap of positive extent on both axes where neither lies strictly inside the other.
    bool Intersects(const DoubleRect& r) const
    {
        if (r.Contains(*this) || Contains(r))
            return false;
        return !(r.left() >= right() || left() >= r.right() || r.top() >= bottom() || top() >= r.bottom());
    }
    // Here touching counts, and a Rect that covers this rectangle's conversion does not intersect it.
    bool Intersects(const Rect& r) const;

    // The overlap grown by one unit in width and height, with this rectangle's rotation. Nothing
    // checks that the two overlap: disjoint rectangles give a width or height of 0 or less.
    DoubleRect Intersection(const DoubleRect& r) const
    {
        return intersection(r.left(), r.top(), r.right(), r.bottom());
    }
    DoubleRect Intersection(const Rect& r) const
    {
        return intersection(r.Left(), r.Top(), r.Right(), r.Bottom());
    }
    // The bounding box, unrotated.
    DoubleRect Union(const DoubleRect& r) const { return unite(r.left(), r.top(), r.right(), r.bottom()); }
    DoubleRect Union(const Rect& r) const { return unite(r.Left(), r.Top(), r.Right(), r.Bottom()); }

    // Scaled about the origin, unrotated.
    DoubleRect operator_multiply(double f) const
    {
        return { left() * f, top() * f, width() * f, height() * f };
    }
    DoubleRect operator_divide(double f) const
    {
        return { left() / f, top() / f, width() / f, height() / f };
    }
    // In place, about the origin; the rotation stays.
    void Scale(double f) { Scale(f, f); }
    void Scale(double fx, double fy);
    // A clone scaled about the origin, with this rectangle's rotation.
    DoubleRect Scaled(double f) const { return Scaled(f, f); }
    DoubleRect Scaled(double fx, double fy) const;

    // The grid of up to nine cells that the edges of both rectangles cut, row by row from the top,
    // without the cells of zero width or height. Each cell's four edges are edge lines themselves.
    DoubleRectArray split(const DoubleRect& r) const;
    // Region operators. Each answers pieces of split(r), or a clone of this rectangle alone when
    // the two do not intersect in the way the operator needs.
    // The pieces that cover this rectangle and r.
    DoubleRectArray Operator_Add(const DoubleRect& r) const;
    // The pieces of this rectangle outside r.
    DoubleRectArray Operator_Subtract(const DoubleRect& r) const;
    // This rectangle cut along r's edges.
    DoubleRectArray operator_divide(const DoubleRect& r) const;
    // The pieces of the common bounding box that lie in neither rectangle.
    DoubleRectArray Operator_Modulo(const DoubleRect& r) const;

    // Cuts at x: keeps the part left of x and answers the part right of it, or none when x does not
    // lie strictly inside.
    std::optional<DoubleRect> SplitHorizontal(double x);
    // Cuts at y: keeps the part above y and answers the part below it, or none.
    std::optional<DoubleRect> SplitVertical(double y);

    // The box around the rotated rectangle, centred on it and one unit wider and taller; this
    // rectangle itself when it is not rotated.
    DoubleRect RotatedRect() const;
    // The bounding box of both rotated rectangles.
    DoubleRect UnionWithRotation(const DoubleRect& r) const { return RotatedRect().Union(r.RotatedRect()); }

    DoubleRectStruct dataStruct;

private:
    bool containsPoint(double x, double y) const
    {
        return left() < x && x < right() && top() < y && y < bottom();
    }
    DoubleRect intersection(double l, double t, double r, double b) const;
    DoubleRect unite(double l, double t, double r, double b) const;

    double mRotation = 0;
};

inline DoubleRect operator*(const DoubleRect& r, double f)
{
    return r.operator_multiply(f);
}
inline DoubleRect operator/(const DoubleRect& r, double f)
{
    return r.operator_divide(f);
}
inline DoubleRectArray operator/(const DoubleRect& a, const DoubleRect& b)
{
    return a.operator_divide(b);
}
inline DoubleRectArray operator+(const DoubleRect& a, const DoubleRect& b)
{
    return a.Operator_Add(b);
}
inline DoubleRectArray operator-(const DoubleRect& a, const DoubleRect& b)
{
    return a.Operator_Subtract(b);
}
inline DoubleRectArray operator%(const DoubleRect& a, const DoubleRect& b)
{
    return a.Operator_Modulo(b);
}

} // namespace TarvoGeometry
