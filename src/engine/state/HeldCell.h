// The cell a gesture works on, held by identity from the gesture's start to its store: the table, the
// row's ID and the column's ID. Positions go stale whenever host code runs (a sort, a row inserted, the
// columns moved, the table replaced or emptied); the identity does not. The engine finds the cell again
// from it after every return from host code (findHeldCell, input/HeldGestures.cpp).
#pragma once

#include <QtGlobal>
#include <memory>

class tbDataSource;

namespace enginestate {

struct HeldCell {
    // The table, weakly: a gesture does not keep a table the grid has let go.
    std::weak_ptr<tbDataSource> table;
    quint32 rowID = 0; // 0: a row of a table that only counts its rows, known by its index alone
    quint32 columnID = 0; // 0: a column the table serves past its list, known by its index alone
};

} // namespace enginestate
