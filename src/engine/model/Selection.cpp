// The selection as the engine passes it on: the receivers added through listSelectionNotifier and the
// SelectionChanged event. The selection itself lives in the data source, shared by every engine bound
// to it.
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>

void tbTabulonInternals::raise_selectionChanged()
{
    // A copy: a receiver may add or remove receivers while it is told.
    const auto receivers = SelectionNotificationReceivers;
    for (const auto& receiver : receivers) {
        if (receiver)
            receiver->SelectionChanging();
    }
    SelectionChanged();
}

void tbTabulonInternals::RemoveListSelectionNotificationReceiver(
    const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
{
    std::erase(SelectionNotificationReceivers, receiver);
}

// FIXME(engine): model — as the selection family builds it.
void tbTabulonInternals::iClearSelections(bool notify)
{
    QList<int> rows;
    if (settings.mCellSelectionMode) {
        for (const Pair& cell : iDataSource->SelectedCells())
            rows.append(int(cell.Left));
    } else {
        rows = iDataSource->SelectedRows(false);
    }
    iDataSource->ClearSelections(notify);
    for (int row : rows)
        Clear_CachedRow(row);
    Refresh(false);
}
