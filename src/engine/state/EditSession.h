// The in-place edit, the open popup or date chooser and the live cell container.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include "Pair.h"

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
    // The edited row's ID (0: none, or a virtual table): rows inserted or removed around the edit move
    // meditingCell to the index that row has now.
    quint32 editedRowID = 0;
    // The text the editor showed when it opened: an edit that ends with it untouched stores nothing.
    QString openedText;
    QPointer<tbCellEdit> Edit; // the latest editor (closed once its edit ends)
    bool ignoreEditCellFocus = false; // a key handler is ending the edit: ignore focus loss
    bool inPopup = false; // a popup or date chooser of a cell is open
    std::optional<Pair> dateChooserCell;
    // The chooser this grid opened last: while dateChooserCell is set it takes this grid's keys, though
    // another grid may have opened one since.
    std::weak_ptr<TarvoDatePicker> dateChooser;
    // The ID of the row the date chooser was opened on (0: a virtual table): the chosen date goes to
    // that row wherever it stands by then, and nowhere once it has gone.
    quint32 dateChooserRowID = 0;
    // The cell of the popup menu open over it: the menu runs an event loop of its own, while which the
    // columns may change (none once the cell's column has gone).
    std::optional<Pair> popupCell;
    QPointer<CellContainer> ActiveContainer;
    std::optional<Pair> ActiveContainerCell;
    // A container is being filled for its cell: cell writes and invalidations do not repaint.
    bool PopulatingContainer = false;
    // A live container hands its values back: cell writes raise CellTextChange.
    bool inDepopulate = false;
};

} // namespace enginestate
