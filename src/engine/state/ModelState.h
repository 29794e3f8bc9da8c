// What the model families keep between calls: the sort column and the check-box propagation.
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
};

// Check-box bookkeeping.
struct CheckBoxState {
    // An automatic propagation runs: the assignments nested in it leave the walk up to the top
    // and the check-all box to the outermost one.
    bool propagating = false;
};

} // namespace enginestate
