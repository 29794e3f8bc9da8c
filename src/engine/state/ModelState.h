// What the model families keep between calls: the sort column, the check-box propagation and the table's
// stamps the grid has taken in.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "ColumnNumbers.h"
#include "Pair.h"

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
    // Holds that end by themselves, after which the completion's turns move the rows again: until this
    // time (System::Microseconds) a click on the grid may still become a double click, whose second press
    // must find the row the first one found; and a page's scroll (pageUnderWay, while a scroll target
    // runs) lands on the rows it aimed at when it began.
    double orderHeldUntil = 0;
    bool pageUnderWay = false;
    // And the frame a key asked for, until it is painted (the scrolling layer's pass clears it) or, where
    // no paint comes, until this time: that frame shows the rows in the order the key acted on.
    double orderHeldForKeysFrameUntil = 0;
    // The rows are laid out as they stand and only that move waits: the geometry's readers need not run
    // the completion. Any change that arms it anew clears it (armRowCompletion).
    bool orderWaits = false;
    // The row the last sort's scroll went to follow: while that scroll runs, the view follows the row
    // through the shares after, though it does not show yet.
    quint32 followedRowID = 0;
};

// Check-box bookkeeping.
struct CheckBoxState {
    // An automatic propagation runs: the assignments nested in it leave the walk up to the top
    // and the check-all box to the outermost one.
    bool propagating = false;
};

// What the grid keeps of its table was made from the table as it stood at these stamps and fields
// (tbTabulonInternals::lookAtTable compares them with the table's where the grid uses what it keeps).
struct TableSeen {
    // The table's stamps (tbDataSource::TableStamps) the grid has taken in: every change up to the
    // serial change, the spans and the columns as their stamps stood.
    quint64 change = 0;
    quint64 spans = 0;
    quint64 columns = 0;
    // The table's generation (tbDataSource::generation) with the stamps and fields above: the same one
    // read again, the table has nothing new.
    quint64 generation = 0;
    // The shared fields the bands and the focus ring are drawn from.
    int lockedRows = 0;
    int footerRows = 0;
    std::optional<Pair> focusedCell;
    // More than one row or cell selected: the focus ring is not drawn then.
    bool manySelected = false;
    // lookAtTable is taking the changes in: what it runs does not take them in again.
    bool looking = false;
};

} // namespace enginestate
