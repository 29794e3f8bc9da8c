// Which lines the cells of a painted area draw, free of the engine: the claims that let an edge shared by
// two cells be drawn once. The engine's DrawCellBorders (CellBorders.cpp) visits the cells row by row,
// left to right, asks EdgeClaims for each cell's lines and draws them.
//
// A side of a cell is claimed once something was drawn on it or once it was decided that nothing may be;
// a claimed side is never drawn again. A cell first draws its own borders (top, left, bottom, right) on
// its sides not yet claimed, then the horizontal grid lines (top, bottom) and the vertical ones (left,
// right) on its sides still free. Its bottom line claims the top of every cell along it below, its right
// line the left of every cell along it to the right; a border claims its own side too, keeping the grid
// line away. So on an edge between a cell A above (or to the left) and B:
//   - A's own border wins, then the grid line, then B's own border;
//   - a style None draws nothing but claims all the same: A's None border, or grid lines of style None,
//     keep B's border off the edge;
//   - a cell spanning rows or columns, or a tall one, is one cell whose edges run around the whole area.
// A style of Default takes no part.
#pragma once

#include "Color.h"
#include "TabulonEnumerations.h"

#include <absl/container/flat_hash_set.h>
#include <array>
#include <vector>

namespace CellBorderClaims {

using BorderStyles = TarvoTabulon::TabulonEnumerations::BorderStyles;

enum class Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };

// One cell of the area. Rows and columns are display positions; the column may be the filler one past
// the last. Spans below 1 count as 1.
struct BorderCell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // Where its edges are drawn, in the Graphics' units.
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The cells' own borders, asked only for sides not yet claimed, the colour only for a style other than
// Default.
class OwnBorders {
public:
    virtual BorderStyles style(Side side, int row, int column) = 0;
    virtual Color color(Side side, int row, int column) = 0;

protected:
    ~OwnBorders() = default;
};

struct GridLineLook {
    BorderStyles horizontal = BorderStyles::Default;
    BorderStyles vertical = BorderStyles::Default;
    Color horizontalColor;
    Color verticalColor;
};

struct EdgeLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BorderStyles style = BorderStyles::Default;
    Color color;
    bool operator==(const EdgeLine&) const = default;
};

// The claims of one pass over an area whose cells lie in rows up to lastRow and in columns up to
// lastColumn: claims beyond them are not kept, as no cell there is visited.
class EdgeClaims {
public:
    EdgeClaims(int lastRow, int lastColumn);

    bool claimed(Side side, int row, int column) const;
    // Appends the lines the cell draws, in drawing order, and makes its claims. own null: no cell of the
    // grid has borders of its own.
    void computeCellEdges(
        const BorderCell& cell, const GridLineLook& look, OwnBorders* own, std::vector<EdgeLine>& out);
    // For a cell whose lines the host drew: the cells below and to the right draw nothing on its edges.
    void claimHostDrawnCell(const BorderCell& cell);

private:
    void claim(Side side, int row, int column);
    void claimBelow(const BorderCell& cell);
    void claimRightOf(const BorderCell& cell);

    int mLastRow;
    int mLastColumn;
    std::array<absl::flat_hash_set<quint64>, 4> mClaims; // by Side, of (row, column)
};

} // namespace CellBorderClaims
