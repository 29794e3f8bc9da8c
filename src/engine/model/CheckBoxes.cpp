// Check-box states of cells, folders and check-all boxes.
//
// The states live in the data source (per cell) and on the columns (the check-all box); the engine
// keeps no copy. With the data source's AutomaticCheckboxes on, a state assigned in the first data
// column goes down a folder's subtree when asked, every folder on the way up takes the state its
// direct children sum to (all checked, none checked, or mixed), and a column's check-all box follows
// its cells. Assigned in a nested way, each folder would walk up to the top and recount the whole
// column once per descendant; the outermost assignment does both once instead, which leaves the same
// states.
//
// Reads and writes: the cells' CellState and CellCheckEnabled, the columns' HasCheckAllCheckBox and
// CheckAllCheckBoxState, propagating.
#include "DataSource.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>

namespace {
using CheckboxStates = tbTabulonInternals::CheckboxStates;

// What a box adds to a tally: 1 checked, -1 unchecked, 0 mixed.
int tally(CheckboxStates state)
{
    return state == CheckboxStates::Checked ? 1 : state == CheckboxStates::Unchecked ? -1 : 0;
}

// The state of count boxes whose tally is sum: checked when all are, unchecked when none is (also for
// no boxes at all), else mixed.
CheckboxStates stateOfTally(int sum, int count)
{
    if (count > 0 && sum == count)
        return CheckboxStates::Checked;
    return sum == -count ? CheckboxStates::Unchecked : CheckboxStates::Mixed;
}
} // namespace

bool tbTabulonInternals::iCellCheck(int row, int column)
{
    return iCellState(row, column) == CheckboxStates::Checked;
}

void tbTabulonInternals::iCellCheck(int row, int column, bool checked)
{
    beginWrite();
    const int c = dataColumn(column);
    changeTableHere([&] {
        requireDataSource().CellState(row, c, checked ? CheckboxStates::Checked : CheckboxStates::Unchecked);
    });
    iInvalidateCell(row, column);
}

bool tbTabulonInternals::iCellCheckEnabled(int row, int column)
{
    const int c = dataColumn(column);
    return requireDataSource().CellCheckEnabled(row, c);
}

void tbTabulonInternals::iCellCheckEnabled(int row, int column, bool enabled)
{
    beginWrite();
    const int c = dataColumn(column);
    if (requireDataSource().CellCheckEnabled(row, c) == enabled)
        return;
    changeTableHere([&] { iDataSource->CellCheckEnabled(row, c, enabled); });
    iInvalidateCell(row, column);
}

tbTabulonInternals::CheckboxStates tbTabulonInternals::iCellState(int row, int column)
{
    const int c = dataColumn(column);
    return requireDataSource().CellState(row, c);
}

void tbTabulonInternals::iCellState(int row, int column, bool down, CheckboxStates state)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    changeTableHere([&] { source.CellState(row, c, state); });
    if (!source.AutomaticCheckboxes) {
        iInvalidateCell(row, column);
        return;
    }
    const bool outermost = !checkBoxes.propagating;
    {
        const QScopedValueRollback<bool> nested(checkBoxes.propagating, true);
        if (c == 0 && down) {
            for (const int child : source.RowChildren(row)) {
                if (child < 0)
                    continue;
                iCellState(child, column, true, state);
                Calculate_CheckState(child, column);
            }
            Calculate_CheckState(row, column);
        }
        if (outermost) {
            // Each folder on the way up from its children, bounded by the row count against a cycle.
            if (c == 0) {
                for (int parent = source.RowParent(row), steps = source.Count(); parent >= 0 && steps > 0;
                     parent = source.RowParent(parent), --steps)
                    Calculate_CheckState(parent, column);
            }
            // A column that does not exist has no check-all box.
            if (const std::shared_ptr<ListColumn> object = iColumn(column); object && object->HasCheckAllCheckBox)
                calculate_columnCheckAllState(column);
        }
    }
    iInvalidateCell(row, column);
}

bool tbTabulonInternals::iColumnCheckAll(int column)
{
    const int c = dataColumn(column);
    return requireDataSource().Column(c)->HasCheckAllCheckBox;
}

void tbTabulonInternals::iColumnCheckAll(int column, bool shown)
{
    beginWrite();
    const int c = dataColumn(column);
    writeColumnsHere([&] { requireDataSource().Column(c)->HasCheckAllCheckBox = shown; });
    iInvalidateHeader();
    Refresh(false);
}

tbTabulonInternals::CheckboxStates tbTabulonInternals::iColumnCheckAllState(int column)
{
    const int c = dataColumn(column);
    return requireDataSource().Column(c)->CheckAllCheckBoxState;
}

void tbTabulonInternals::iColumnCheckAllState(int column, CheckboxStates state)
{
    beginWrite();
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    writeColumnsHere([&] { source.Column(c)->CheckAllCheckBoxState = state; });
    if (source.AutomaticCheckboxes && (state == CheckboxStates::Unchecked || state == CheckboxStates::Checked)) {
        // Every cell takes the same state, so nothing needs working out again.
        changeTableHere([&] {
            for (int row = 0, n = iListCount(); row < n; ++row) {
                const CheckboxStates old = source.CellState(row, c);
                source.CellState(row, c, state);
                if (old != state)
                    iInvalidateRow(row);
            }
        });
    }
    iInvalidateHeader();
    Refresh(false);
}

void tbTabulonInternals::Calculate_CheckState(int row, int column)
{
    beginWrite();
    int children = 0;
    int sum = 0;
    for (const int child : requireDataSource().RowChildren(row)) {
        // A child that is no longer stored has no state to count.
        if (child < 0)
            continue;
        ++children;
        sum += tally(iCellState(child, column));
    }
    if (children > 0)
        iCellState(row, column, false, stateOfTally(sum, children));
}

void tbTabulonInternals::calculate_columnCheckAllState(int column)
{
    const int c = dataColumn(column);
    tbDataSource& source = requireDataSource();
    const int rows = iListCount();
    int sum = 0;
    for (int row = 0; row < rows; ++row)
        sum += tally(source.CellState(row, c));
    const CheckboxStates target = stateOfTally(sum, rows);
    if (iColumnCheckAllState(column) == target)
        return;
    iColumnCheckAllState(column, target);
    iInvalidateHeader();
}
