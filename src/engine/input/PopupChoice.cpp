// A choice in a popup cell's menu applied by its index: the cell's list takes the option, the host may
// take the choice through CellPopupMenuAction, and otherwise the index becomes the cell's value and the
// host hears CellTextChange, a deferred Change and CellAction. The pop-up menu shown over popup cells
// (editing/Popups.cpp) applies a choice itself, through the same events in the same order.
//
// Reads and writes: the cell's option list (a column's list is copied into the cell first, so that a
// choice never changes the column's), the cell's value, LastClickedPopup.
#include "OptionList.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::doRaisePopupMenuAction(int row, int column, int index)
{
    pointer.LastClickedPopup.reset();
    const int shown = publicColumn(column);
    const std::shared_ptr<OptionList> options = iCellOptionList(row, shown);
    if (!options)
        return;
    const qint64 before = options->Index;
    options->Index = index;
    if (index == before)
        return;
    // The handlers may close the grid or give it another table: the choice then goes nowhere.
    HostCalls host(*this);
    if (host.call([&] { return CellPopupMenuAction(options, row, shown); }) || host.ended())
        return;
    iCell(row, shown, true, QVariant::fromValue(qint64(options->Index)));
    iInvalidateCell(row, shown);
    host.call([&] { CellTextChange(row, shown); });
    if (host.ended())
        return;
    doRaiseChangeEvent();
    host.call([&] { CellAction(row, shown); });
}
