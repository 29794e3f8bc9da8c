// The in-place edit, the open popup or date chooser and the live cell container.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Pair.h"
#include "state/HeldCell.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class TarvoDatePicker;
class tbCellEdit;

namespace TarvoTabulon {
class CellContainer;
}

namespace enginestate {

using CellContainer = TarvoTabulon::CellContainer;

// In-place editing, popups and cell containers.
struct EditSession {
    std::optional<Pair> meditingCell; // (row, display column); none: no edit
    // The edited cell by identity: whatever the host does meanwhile, meditingCell is found again from it
    // (followEditedRow), and none once its row, column or table has gone.
    HeldCell editTarget;
    // CellWillEdit, CellDidEdit, CellTextChange or CellAction of the edit is being raised: the code that
    // raised it finds the cell again when the host returns, so nothing else ends the edit meanwhile.
    bool editEventRunning = false;
    // The text the editor showed when it opened: an edit that ends with it untouched stores nothing.
    QString openedText;
    QPointer<tbCellEdit> Edit; // the latest editor (closed once its edit ends)
    bool ignoreEditCellFocus = false; // a key handler is ending the edit: ignore focus loss
    bool inPopup = false; // a popup or date chooser of a cell is open
    std::optional<Pair> dateChooserCell;
    // The chooser this grid opened last: while dateChooserCell is set it takes this grid's keys, though
    // another grid may have opened one since.
    std::weak_ptr<TarvoDatePicker> dateChooser;
    // The chooser's cell by identity: the chosen date goes to that cell wherever it stands by then, and
    // nowhere once it has gone.
    HeldCell dateChooserTarget;
    QPointer<CellContainer> ActiveContainer;
    std::optional<Pair> ActiveContainerCell;
    // A container is being filled for its cell: cell writes and invalidations do not repaint.
    bool PopulatingContainer = false;
    // A live container hands its values back: cell writes raise CellTextChange.
    bool inDepopulate = false;
};

} // namespace enginestate
