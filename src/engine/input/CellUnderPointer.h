// The cell under a point of the view, as the press and the release find it, and the row a gesture acts
// on across the host events it raises (input/MousePress.cpp).
#pragma once

#include "Pair.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <optional>
#include <utility>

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

// Whether Shift, Option (Alt), Command (Ctrl) or Control (Meta) is held now.
bool anyModifierKeyHeld();

// The row a gesture began on, behind the gesture's door (lifecycle/HostCalls.h). A host event the gesture
// raises may remove, move or replace rows, bind another data source or close the grid: after each, the
// gesture goes on only while this holds.
class GestureRow {
public:
    GestureRow(tbTabulonInternals& grid, int row);
    // The grid still exists.
    bool alive() const { return !door.gridGone(); }
    // The grid is still open, with the same data source, and the row is still at its index.
    bool holds() const;
    // The gesture's calls into host code go through its door.
    template <class Call> decltype(auto) call(Call&& hostCode) const
    {
        return door.call(std::forward<Call>(hostCode));
    }

private:
    HostCalls door;
    int row;
    quint32 id;
};
