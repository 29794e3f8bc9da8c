// Popup menus over cells and the column check-all box.
//
// A popup cell's menu lists its options with a check mark on the current one and opens with that option
// under the cell's vertical middle. The menu runs an event loop of its own, and the host's handlers of
// the choice may change the grid: after each the cell is found again by its identity (HeldCell), and a
// choice whose row or column has gone is dropped. A choice sets the list's Index before the host hears
// of it; unless the host takes it through CellPopupMenuAction, the index is stored as the cell's value.
// A cell taken out of the grid's table (the table replaced meanwhile) gets it in its own table while
// that still holds it, with no event.
//
// A click on a column's check-all box toggles it (mixed becomes unchecked); with automatic check boxes
// every enabled box of the column follows, disabled ones keep their state, and the folders take the
// state of their children as they do when a child is clicked.
//
// Reads and writes: the cell's option list and value, the column's check-all state, the rows' boxes.
#include "Convert.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "NativePopupMenu.h"
#include "OptionList.h"
#include "Variant.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::iShowPopupMenu(int row, int column)
{
    int c = column;
    mapColumn(c);
    if (!iDataSource || row < 0 || row >= iDataSource->Count()
        || iDataSource->CellType(row, c) != CellTypes::PopupMenu)
        return;
    const DoubleRect rect = Calculate_RectFromCell(row, c, false, true);
    const std::shared_ptr<OptionList> options = iDataSource->CellOptionList(row, c);
    if (!options)
        return;

    PopupMenuRequest request;
    request.title = options->StringValue();
    // The view rectangle is zoomed already.
    request.minimumWidth = truncateToInt(rect.width() - 3);
    request.view = this;
    request.location = QPoint(truncateToInt(rect.left() + 2), truncateToInt(rect.top() + rect.height() / 2));
    if (options->Options) {
        for (const QVariant& option : std::as_const(*options->Options))
            request.items << valueText(option);
    }
    request.checked = int(options->Index);
    const HeldCell target = holdCell(row, c);
    Pair cell { row, c };

    HostCalls host(*this);
    const int chosen = host.call([&] { return showPopupMenu(request); });
    if (host.gridGone() || chosen < 0)
        return;
    // Anything may have happened while the menu was open.
    std::shared_ptr<tbDataSource> table = locateHeldCell(target, cell);
    if (!table)
        return;
    options->Index = chosen;
    const auto inGrid = [&] { return findHeldCell(target, cell); };
    if (inGrid()) {
        iInvalidateCell(int(cell.Left), publicColumn(int(cell.Right)));
        if (host.call(
                [&] { return CellPopupMenuAction(options, int(cell.Left), publicColumn(int(cell.Right))); })
            || host.gridGone())
            return;
        table = locateHeldCell(target, cell);
        if (!table)
            return;
    }
    const QVariant index = QVariant::fromValue(qint64(options->Index));
    if (!inGrid()) {
        table->CellValueAssign(int(cell.Left), int(cell.Right), index);
        return;
    }
    beginWrite();
    iDataSource->CellValueAssign(int(cell.Left), int(cell.Right), index);
    host.call([&] { CellTextChange(int(cell.Left), publicColumn(int(cell.Right))); });
    if (host.gridGone())
        return;
    doRaiseChangeEvent();
    if (inGrid())
        host.call([&] { CellAction(int(cell.Left), publicColumn(int(cell.Right))); });
}

void tbTabulonInternals::handle_checkAllCheckbox(int column)
{
    const int shown = publicColumn(column);
    CheckboxStates state
        = iColumnCheckAllState(shown) == CheckboxStates::Unchecked ? CheckboxStates::Checked : CheckboxStates::Unchecked;
    HostCalls host(*this);
    if (host.call([&] { return CheckAllChecked(shown, state); }) || host.ended())
        return;
    // The data source is taken after the gate: during a resize it is the real one, not the stand-in.
    beginWrite();
    tbDataSource& source = requireDataSource();
    // The host's handler may have taken the column away.
    if (column >= source.ColumnCount())
        return;
    if (!source.AutomaticCheckboxes || state == CheckboxStates::Mixed) {
        iColumnCheckAllState(shown, state);
        return;
    }
    bool keptDisabled = false;
    for (int row = 0, n = iListCount(); row < n; ++row) {
        if (!source.CellCheckEnabled(row, column)) {
            keptDisabled = true;
            continue;
        }
        if (source.CellState(row, column) != state) {
            source.CellState(row, column, state);
            iInvalidateRow(row);
        }
    }
    // A folder over a box that kept its state shows what its children hold; children follow their
    // folders in the rows, so the deepest folders are worked out first.
    if (keptDisabled) {
        for (int row = iListCount() - 1; row >= 0; --row) {
            if (source.isFolder(row) && source.CellCheckEnabled(row, column))
                Calculate_CheckState(row, shown);
        }
    }
    source.Column(column)->CheckAllCheckBoxState = state;
    iInvalidateHeader();
    Refresh(false);
}
