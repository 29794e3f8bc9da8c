// Selection and the Change event. The selection lives in the data source (selected rows by row ID,
// selected cells by cell key), which every grid bound to it shows and which tells each of them when it
// changes; the engine adds what only a view does: single or multiple selection, row or cell selection,
// the pictures of the rows that change, the last clicked cell, the focused cell, and the two events.
//
// Which event when:
//   SelectionChanged  at once, in every bound grid, each time the data source notifies: it stores a
//                     newly selected row or cell, deselects a row (even one that was not selected) or a
//                     cell that was, or ClearSelections(True) empties a selection that was not empty.
//   Change            once per burst: the assignments here (and the grid's input) arm ChangeTimer, which
//                     raises it 10 ms after the first; setting iListIndex raises it at once, and only
//                     when the lowest selected row changes.
//
// The selection anchor is where Shift gestures of the mouse and the keyboard extend the selection from
// (input/MousePress.cpp, input/Keyboard.cpp); a selection made here moves it, as a plain click does.
//
// Reads and writes: the data source's selection, LastClickedCell, ShiftKeyDownCell, ChangeTimer, the
// focused cell and the row pictures; reads mSelectionType and mCellSelectionMode.
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <algorithm>

bool tbTabulonInternals::iSelected(int row)
{
    return requireDataSource().Selected(row);
}

void tbTabulonInternals::iSelected(int row, bool selected)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (source.Selected(row) == selected)
        return;
    const bool focusRect = isOpen && isFocusRectDrawn();
    if (settings.mSelectionType == RowSelectionTypes::Single)
        iClearSelections(false);
    source.Selected(row, selected);
    iInvalidateRow(row);
    redrawFocusRectIfToggled(focusRect);
    pointer.LastClickedCell = Pair { row, 0 };
    if (selected)
        selectionAnchor(pointer.LastClickedCell);
    doRaiseChangeEvent();
}

bool tbTabulonInternals::iSelected(int row, int column)
{
    const int c = dataColumn(column);
    if (row < 0 || row > iListCount() - 1 || c < 0)
        return false;
    return iDataSource->Selected(row, c);
}

void tbTabulonInternals::iSelected(int row, int column, bool selected)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    if (source.Selected(row, c) == selected)
        return;
    const bool focusRect = isOpen && isFocusRectDrawn();
    if (settings.mSelectionType == RowSelectionTypes::Single)
        iClearSelections(false);
    source.Selected(row, c, selected);
    UpdateContainers();
    iInvalidateCell(row, c);
    redrawFocusRectIfToggled(focusRect);
    pointer.LastClickedCell = Pair { row, c };
    if (selected)
        selectionAnchor(pointer.LastClickedCell);
    doRaiseChangeEvent();
}

void tbTabulonInternals::redrawFocusRectIfToggled(bool drawnBefore)
{
    if (!isOpen || isFocusRectDrawn() == drawnBefore)
        return;
    if (const std::optional<Pair> focused = FocusedCell())
        iInvalidateRow(int(focused->Left));
}

bool tbTabulonInternals::isCellSelected(int row, int column)
{
    tbDataSource& source = requireDataSource();
    return settings.mCellSelectionMode ? source.Selected(row, column) : source.Selected(row);
}

bool tbTabulonInternals::RowHasSelection(int row)
{
    tbDataSource& source = requireDataSource();
    if (!settings.mCellSelectionMode)
        return source.Selected(row);
    for (int column = 0, n = iColumnCount(); column < n; ++column) {
        if (source.Selected(row, column))
            return true;
    }
    return false;
}

bool tbTabulonInternals::iSelectable(int row)
{
    return requireDataSource().Selectable(row);
}

void tbTabulonInternals::iSelectable(int row, bool selectable)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    if (source.Selectable(row) != selectable)
        source.Selectable(row, selectable);
}

bool tbTabulonInternals::iSelectable(int row, int column)
{
    const int c = dataColumn(column);
    if (row < 0 || row > iListCount() - 1 || c < 0)
        return false;
    return iDataSource->Selectable(row, c);
}

void tbTabulonInternals::iSelectable(int row, int column, bool selectable)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    if (source.Selectable(row, c) != selectable)
        source.Selectable(row, c, selectable);
}

void tbTabulonInternals::iSelectAll()
{
    beginWrite();
    if (settings.mSelectionType == RowSelectionTypes::Single)
        return;
    if (!settings.mCellSelectionMode) {
        // One range call leaves hidden, unselectable and group rows as they are, as the assignment row by
        // row would, and tells the views once. The last row it selects is the last clicked cell.
        tbDataSource& source = requireDataSource();
        const int last = RowCount() - 1;
        int lastSelected = last;
        while (lastSelected >= 0
            && (source.Selected(lastSelected) || !source.Selectable(lastSelected) || iRowIsGroup(lastSelected)))
            --lastSelected;
        if (lastSelected < 0)
            return;
        source.SelectRows(0, last);
        invalidateRowRange(0, last);
        pointer.LastClickedCell = Pair { lastSelected, 0 };
        selectionAnchor(pointer.LastClickedCell);
        doRaiseChangeEvent();
        return;
    }
    // The counts are read again at every step: the events raised meanwhile may change the table, or close
    // the grid or give it another, which ends the selection there.
    const HostCalls host(*this);
    for (int row = 0; row <= RowCount() - 1 && !host.ended(); ++row) {
        const bool shown = !iRowHidden(row);
        for (int column = 0; column < iColumnCount() && !host.ended(); ++column) {
            const std::shared_ptr<ListColumn> object = shown ? iColumn(column) : nullptr;
            iSelected(row, column, shown && object && !object->Hidden);
        }
        iInvalidateRow(row);
    }
}

void tbTabulonInternals::iClearSelections(bool notify)
{
    beginWrite();
    tbDataSource& source = requireDataSource();
    // The rows to draw again are those that show the selection: the cached rows and the rows in view
    // (a few hundred, where the selection may hold millions), and the focused row, whose focus rectangle
    // shows once at most one row is left selected. Only their bands are painted again.
    std::vector<quint32> shown;
    if (source.SelectionCount() > 0) {
        const auto note = [&](int row) {
            if (row >= 0 && RowHasSelection(row))
                shown.push_back(cacheKeyOfRow(row));
        };
        maps->visitCachedRowIDs([&](quint32 id) { note(rowOfCacheKey(id)); });
        const int count = RowCount();
        for (int row = std::max(renderCache.firstRowInView, 0);
             row <= std::min(renderCache.lastRowInView, count - 1); ++row)
            note(row);
        for (int row = 0; row < std::min(iLockedRowCount(), count); ++row)
            note(row);
        for (int row = std::max(count - iFooterRowCount(), 0); row < count; ++row)
            note(row);
        note(layoutCache.FloatingGroupHeading);
        if (const std::optional<Pair> focused = FocusedCell())
            shown.push_back(cacheKeyOfRow(int(focused->Left)));
    }
    source.ClearSelections(notify);
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (const quint32 id : shown)
        InvalidateRowImmediatly(rowOfCacheKey(id));
}

std::optional<Pair> tbTabulonInternals::selectionAnchor()
{
    const std::optional<Pair>& stored = pointer.ShiftKeyDownCell;
    if (!stored || !iDataSource)
        return std::nullopt;
    tbDataSource& source = *iDataSource;
    const int row = stored->Left == 0 ? -1 : source.RowByID(quint32(stored->Left));
    if (row < 0)
        return std::nullopt;
    return Pair { row, source.ColumnByID(stored->Right) };
}

void tbTabulonInternals::selectionAnchor(const std::optional<Pair>& cell)
{
    tbDataSource& source = requireDataSource();
    if (!cell || cell->Left < 0 || cell->Left >= source.Count() || cell->Right < 0
        || cell->Right >= source.ColumnCount()) {
        pointer.ShiftKeyDownCell.reset();
        return;
    }
    pointer.ShiftKeyDownCell = Pair { source.RowID(int(cell->Left)), source.Column(int(cell->Right))->ID };
}

int tbTabulonInternals::iSelCount()
{
    return requireDataSource().SelectionCount();
}

QList<int> tbTabulonInternals::iSelectedRows()
{
    return requireDataSource().SelectedRows(false);
}

QList<Pair> tbTabulonInternals::iSelectedCells()
{
    return requireDataSource().SelectedCells();
}

int tbTabulonInternals::iListIndex()
{
    tbDataSource& source = requireDataSource();
    const int selected = source.SelectionCount();
    if (selected == 0)
        return -1;
    // A selection that begins near the top (select-all, a click) is met walking down from row 0; the
    // walk stops after as many rows as are selected, before the sorted list of them costs more.
    for (int row = 0, n = std::min(source.Count(), selected); row < n; ++row) {
        if (source.Selected(row))
            return row;
    }
    // Ascending already.
    const QList<int> rows = source.SelectedRows(false);
    return rows.isEmpty() ? -1 : rows.first();
}

void tbTabulonInternals::iListIndex(int row)
{
    beginWrite();
    requireDataSource();
    HostCalls host(*this);
    tbDataSource& source = host.table();
    const int old = iListIndex();
    // Only clearing to no row at all tells the views: otherwise the selection of the new row does.
    iClearSelections(row == -1);
    const bool inRows = row >= 0 && row < iListCount();
    if (inRows && !host.ended())
        source.Selected(row, true);
    // The selection's events may close the grid or give it another table: the index was this one's.
    if (host.ended())
        return;
    if (pointer.LastClickedCell)
        pointer.LastClickedCell = Pair { row, pointer.LastClickedCell->Right };
    selectionAnchor(inRows ? std::optional<Pair>(Pair { row, 0 }) : std::nullopt);
    const std::optional<Pair> focused = iFocusedCell();
    if (!inRows)
        iFocusedCell(std::nullopt);
    else if (!focused)
        iFocusedCell(Pair { row, 0 });
    else if (focused->Left != row)
        iFocusedCell(Pair { row, focused->Right });
    if (host.ended())
        return;
    iInvalidateRow(row);
    if (iListIndex() != old)
        host.call([&] { Change(); });
}

void tbTabulonInternals::doRaiseChangeEvent()
{
    timers.ChangeTimer->Mode(1);
}

void tbTabulonInternals::raise_selectionChanged()
{
    // By index, the count read again at every step: a receiver may add or remove receivers while it is
    // told. The element is held while it runs.
    HostCalls host(*this);
    for (std::size_t i = 0; i < SelectionNotificationReceivers.size(); ++i) {
        if (const auto receiver = SelectionNotificationReceivers[i])
            host.call([&] { receiver->SelectionChanging(); });
        if (host.gridGone())
            return;
    }
    host.call([&] { SelectionChanged(); });
}

void tbTabulonInternals::RemoveListSelectionNotificationReceiver(
    const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
{
    const auto found
        = std::find(SelectionNotificationReceivers.begin(), SelectionNotificationReceivers.end(), receiver);
    if (found != SelectionNotificationReceivers.end())
        SelectionNotificationReceivers.erase(found);
}
