// Alternating row background colours: which of the two colours a row takes.
//
// A flat list without hidden rows alternates by the row index. Otherwise (some row hidden, or folders)
// the turns are kept in RowBGSequence, one entry per row from row 0, True where the row takes colour B:
// hidden rows take no turn (they store the turn of the next shown row), a group row restarts the turns
// so that the row after it takes colour B. The sequence is extended from where it stopped, always to the
// end of the list, and cut back from a row by reset_rowtops. Rows past the end continue the turns of the
// last shown row above the footer rows.
//
// Reads: the alternation setting, the two colours, the data source's count, hidden rows and group rows.
// Writes: RowBGSequence.
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>

bool tbTabulonInternals::RowBGIsOdd(int row)
{
    if (!iUsesAlternatingRowColors() || !iDataSource || row < 0)
        return true;
    tbDataSource& source = *iDataSource;
    const int n = source.Count();
    if (row < n && !source.hasHiddenRows() && !iHierarchical())
        return row % 2 == 0;

    std::vector<bool>& sequence = renderCache.RowBGSequence;
    if (row < int(sequence.size()))
        return !sequence[std::size_t(row)];

    if (row >= n) {
        // Past the end: the empty rows go on from the last shown row above the footer rows.
        const int footers = footerRowsInUse();
        const int base = std::max(0, find_nextVisibleRow(n - footers, -1));
        const int k = row - std::max(0, n - 1);
        const bool b = n == 0 || RowBGIsOdd(base);
        return k % 2 == 0 ? b : !b;
    }

    // Extend from the old last entry, which is recomputed from its own value, to the end of the list.
    const std::size_t start = sequence.empty() ? 0 : sequence.size() - 1;
    sequence.resize(std::size_t(n), false);
    if (sequence.empty())
        return true;
    bool turn = sequence[start];
    for (std::size_t i = start; i < sequence.size(); ++i) {
        if (iRowIsGroup(int(i))) {
            turn = true;
            continue;
        }
        sequence[i] = turn;
        if (!iRowHidden(int(i)))
            turn = !turn;
    }
    return !sequence[std::size_t(row)];
}

Color tbTabulonInternals::RowBGColor(int row)
{
    return RowBGIsOdd(row) ? iListBackgroundColorA() : iListBackgroundColorB();
}
