// What the model families keep between calls: the sort column, the check-box propagation and whether the
// grid is changing its table itself.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "ColumnNumbers.h"

#include <QtGlobal>
#include <optional>

namespace enginestate {

// Sorting.
struct SortState {
    SourceColumn mSortColumn { -1 }; // -1: none
    // The ID of the column at mSortColumn when it became the sort column: when the columns change, the
    // sort column follows that column, or there is none once it is gone (assignSortColumn,
    // followSortColumn). None while unknown: then only a position past the columns is dropped.
    std::optional<quint32> sortColumnID;
    bool isSorting = false; // a sort run is in progress
    // The table's rowsStamp and orderStamp right after this grid's last sort run: while the first reads
    // the same the rows stand in this grid's order and no completion sorts them again; once the second
    // moves another sorted or moved them (orderLost): the heading shows no sort mark and no completion
    // sorts, until this grid sorts again.
    std::optional<quint64> sortedAt;
    quint64 orderSortedAt = 0;
    bool orderLost = false;
    // Holds on the rows' order (RowOrderHold): while one runs, or a press on the grid is held, the row
    // completion lays the rows out where they stand and leaves their move into the sort's order (a share
    // merged, a whole sort) for a turn of its own after.
    int orderHolds = 0;
    // The rows are laid out as they stand and only that move waits: the geometry's readers need not run
    // the completion. Any change that arms it anew clears it (armRowCompletion).
    bool orderWaits = false;
};

// Check-box bookkeeping.
struct CheckBoxState {
    // An automatic propagation runs: the assignments nested in it leave the walk up to the top
    // and the check-all box to the outermost one.
    bool propagating = false;
};

// Changes the grid makes to its table itself.
struct TableChangeState {
    // An operation of this grid is changing its table (rows, columns, cells, heights) and brings the
    // grid up to date itself once it has: the table's notifications of that change ask nothing more of
    // this grid (every other grid that shows the table hears them).
    bool changingHere = false;
};

} // namespace enginestate
