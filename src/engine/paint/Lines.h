// Grid lines, free of the engine: the strokes each border style is drawn with, and a stroke laid on whole
// pixels of a Graphics. The engine's DrawLineNative, DrawGridLine and DrawGridLines (Lines.cpp) and its
// cell borders (CellBorders.cpp) draw through these.
//
// Pixels. Positions are in the Graphics' own units, top-down. A stroke is horizontal when x1 differs
// from x2, otherwise vertical (a single point is vertical); only those two directions are drawn. A
// horizontal stroke of width w covers the columns floor(x1) ... floor(x2), both ends included, and w
// rows centred on the row floor(y1): w 1 is that row, w 2 the row above it as well, so that a thick
// line straddles the edge between two cells. Vertical strokes likewise with x and y exchanged. The ends
// included make the lines of a grid meet at its corners.
//
// Dots. A dotted stroke of width w is dashes 2w long with gaps 2w long, counted from its start point
// towards its end with a phase: the pixel k along the stroke is inked when (k + phase) mod 4w < 2w. An
// anchored stroke takes as its phase its start's distance from the content's origin, so that its dots
// stay on the content while the content scrolls; otherwise the phase is 0 and the pattern starts at the
// start point.
#pragma once

#include "Color.h"
#include "TabulonEnumerations.h"

#include <array>

class Graphics;

namespace LinePaint {

using BorderStyles = TarvoTabulon::TabulonEnumerations::BorderStyles;

// Which axes anchor their dots to the content, and where the content's origin lies in the Graphics'
// units (the canvas's content rectangle's left and top).
struct DashAnchor {
    bool x = false; // horizontal strokes
    bool y = false; // vertical strokes
    double originX = 0;
    double originY = 0;
};

struct LineStroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color;
    double width = 1;
    bool dotted = false;
};

// The strokes of a line in a style, in drawing order: none for Default and None, two for
// DoubleThinSolid (one unit either side across the line) and Raised (white one unit before, grey on the
// line; the colour given is not used), one otherwise. Values above Raised draw as ThinSolid.
struct StyleStrokes {
    std::array<LineStroke, 2> strokes;
    int count = 0;
    const LineStroke* begin() const { return strokes.data(); }
    const LineStroke* end() const { return strokes.data() + count; }
};
StyleStrokes computeStyleStrokes(double x1, double y1, double x2, double y2, BorderStyles style, Color color);

// Draws the stroke with anti-aliasing off (it stays off); the Graphics' drawing colour is kept. A fully
// transparent colour draws nothing.
void drawLineStroke(Graphics& g, const LineStroke& stroke, const DashAnchor& anchor);

} // namespace LinePaint
