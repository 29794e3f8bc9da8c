// The framework's Point, Size and Rect: Doubles, top-down. A rectangle's Right is Left + Width (no -1),
// and its containment counts shared edges as inside.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// Getter and setter share one name and differ by the argument. Equality is exact, without a
// tolerance for rounding.
class Point {
public:
    constexpr Point() = default;
    constexpr Point(double x, double y)
        : mX(x)
        , mY(y)
    {
    }

    constexpr double X() const { return mX; }
    constexpr void X(double value) { mX = value; }
    constexpr double Y() const { return mY; }
    constexpr void Y(double value) { mY = value; }

    QPointF toQPointF() const { return { mX, mY }; }
    constexpr bool operator==(const Point&) const = default;

private:
    double mX = 0;
    double mY = 0;
};

class Size {
public:
    constexpr Size() = default;
    constexpr Size(double width, double height)
        : mWidth(width)
        , mHeight(height)
    {
    }

    constexpr double Width() const { return mWidth; }
    constexpr void Width(double value) { mWidth = value; }
    constexpr double Height() const { return mHeight; }
    constexpr void Height(double value) { mHeight = value; }

    QSizeF toQSizeF() const { return { mWidth, mHeight }; }
    constexpr bool operator==(const Size&) const = default;

private:
    double mWidth = 0;
    double mHeight = 0;
};

// Holds the left and top edges with a width and height; Right and Bottom are computed from them on
// each call. No setter or constructor refuses or reorders a negative width or height.
class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(double left, double top, double width, double height)
        : mLeft(left)
        , mTop(top)
        , mWidth(width)
        , mHeight(height)
    {
    }
    // The class is written ::Size because the member function Size hides its name inside Rect.
    constexpr Rect(const Point& origin, const ::Size& size)
        : Rect(origin.X(), origin.Y(), size.Width(), size.Height())
    {
    }
    static Rect fromQRectF(const QRectF& r) { return { r.x(), r.y(), r.width(), r.height() }; }

    constexpr double Left() const { return mLeft; }
    // Moves the whole rectangle, as the width stays: with Left 10 and Width 20, Left(15) takes
    // Right from 30 to 35. To move the left edge alone, set the width too.
    constexpr void Left(double value) { mLeft = value; }
    constexpr double Top() const { return mTop; }
    constexpr void Top(double value) { mTop = value; }
    constexpr double Width() const { return mWidth; }
    constexpr void Width(double value) { mWidth = value; }
    constexpr double Height() const { return mHeight; }
    constexpr void Height(double value) { mHeight = value; }
    // Moving the right or bottom edge changes the width or height.
    constexpr double Right() const { return mLeft + mWidth; }
    // The left edge stays put, so a value below it makes the width negative: with Left 10,
    // Right(4) gives -6. Set Left before Right when changing both.
    constexpr void Right(double value) { mWidth = value - mLeft; }
    constexpr double Bottom() const { return mTop + mHeight; }
    constexpr void Bottom(double value) { mHeight = value - mTop; }

    constexpr double HorizontalCenter() const { return mLeft + mWidth / 2; }
    constexpr double VerticalCenter() const { return mTop + mHeight / 2; }
    constexpr Point Center() const { return { HorizontalCenter(), VerticalCenter() }; }
    constexpr Point Origin() const { return { mLeft, mTop }; }
    constexpr ::Size Size() const { return { mWidth, mHeight }; }

    constexpr bool Contains(const Point& p) const
    {
        // With shared edges inside, a point on the border between two neighbours is in both, so a
        // hit test over adjoining rectangles can match twice.
        return p.X() >= mLeft && p.X() <= Right() && p.Y() >= mTop && p.Y() <= Bottom();
    }
    constexpr bool Contains(const Rect& r) const
    {
        // A rectangle contains itself.
        return r.mLeft >= mLeft && r.mTop >= mTop && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    // True when the two share some area.
    constexpr bool Intersects(const Rect& r) const
    {
        // Strict comparisons, unlike Contains: rectangles spanning 0 to 10 and 10 to 20 do not
        // intersect, though both contain a point at 10.
        return r.mLeft < Right() && mLeft < r.Right() && r.mTop < Bottom() && mTop < r.Bottom();
    }
    // The common area (larger left and top, smaller right and bottom), or none when they do not overlap.
    std::optional<Rect> Intersection(const Rect& r) const;
    // The smallest rectangle around both, including any gap between them.
    Rect Union(const Rect& r) const;
    constexpr void Offset(double dx, double dy)
    {
        // Right and Bottom follow by themselves, being derived from these two.
        mLeft += dx;
        mTop += dy;
    }

    QRectF toQRectF() const { return { mLeft, mTop, mWidth, mHeight }; }
    // Compares the four stored values exactly, so edges reached by different sums may differ: 0.1
    // + 0.2 is not 0.3.
    constexpr bool operator==(const Rect&) const = default;

private:
    double mLeft = 0;
    double mTop = 0;
    double mWidth = 0;
    double mHeight = 0;
};
