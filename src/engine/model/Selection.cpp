// The selection as the engine passes it on: the receivers added through listSelectionNotifier and the
// SelectionChanged event. The selection itself lives in the data source, shared by every engine bound
// to it.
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
