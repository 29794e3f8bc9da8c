/*
 * Works out the overlap and the bounding box of two rectangles from their edges, then turns the
 * edges back into width and height.
 */
#include "Geometry.h"

#include <algorithm>

std::optional<Rect> Rect::Intersection(const Rect& r) const
{
    if (!Intersects(r))
        return std::nullopt;
    const double left = std::max(mLeft, r.mLeft), top = std::max(mTop, r.mTop);
    const double right = std::min(Right(), r.Right()), bottom = std::min(Bottom(), r.Bottom());
    return Rect(left, top, right - left, bottom - top);
}

Rect Rect::Union(const Rect& r) const
{
    // An empty Rect counts too: a default one stretches the result to the point 0, 0.
    const double left = std::min(mLeft, r.mLeft), top = std::min(mTop, r.mTop);
    const double right = std::max(Right(), r.Right()), bottom = std::max(Bottom(), r.Bottom());
    return Rect(left, top, right - left, bottom - top);
}
