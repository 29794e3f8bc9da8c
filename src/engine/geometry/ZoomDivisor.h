// The zoom that the geometry divides lengths by.
#pragma once

#include <cmath>

// A zoom of 0 or less (a canvas not zoomed yet), or one that is not finite, is taken as 1, so that no
// length divided by it becomes infinite or NaN.
inline double zoomOr1(double zoom)
{
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1;
}
