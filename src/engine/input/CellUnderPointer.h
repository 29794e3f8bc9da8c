// The cell under a point of the view, as the press and the release find it (input/MousePress.cpp).
#pragma once

#include "Pair.h"
#include "tbTabulonInternals.h"

#include <optional>

struct CellUnderPointer {
    int row = 0;
    int column = 0; // data-source column
    int publicColumn = 0;
    tbTabulonInternals::CellTypes type = tbTabulonInternals::CellTypes::Default;
    Point view; // the point, view pixels
    // The point relative to the cell's top-left corner, divided by the zoom: what the painted hit
    // rectangles of check boxes and triangles are kept in.
    Point inCell;
    Pair cell() const { return Pair { row, column }; }
};

// The cell painted under the view point (Find_CellFromXYDisplay), or none.
std::optional<CellUnderPointer> locateCellUnderPointer(tbTabulonInternals& grid, const Point& view);
