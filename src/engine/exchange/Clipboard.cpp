// The selection as text, copy, cut and paste.
#include "Pair.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <climits>

// FIXME(engine): exchange — until the clipboard family lands: the bounding box of the selected cells,
// or the selected rows across every column, as shown.
QString tbTabulonInternals::iSelectionAsText()
{
    const QString delimiter
        = settings.mCopyDelimiter.isEmpty() ? QStringLiteral("\t") : settings.mCopyDelimiter;
    const QString lineBreak
        = settings.mCopyLineBreak.isEmpty() ? QStringLiteral("\n") : settings.mCopyLineBreak;
    QList<int> rows;
    int firstColumn = 0, lastColumn = iColumnCount() - 1;
    if (settings.mCellSelectionMode) {
        const QList<Pair> cells = iSelectedCells();
        if (cells.isEmpty())
            return {};
        int top = INT_MAX, bottom = INT_MIN;
        firstColumn = INT_MAX;
        lastColumn = INT_MIN;
        for (const Pair& cell : cells) {
            top = std::min(top, int(cell.Left));
            bottom = std::max(bottom, int(cell.Left));
            firstColumn = std::min(firstColumn, int(cell.Right));
            lastColumn = std::max(lastColumn, int(cell.Right));
        }
        for (int row = top; row <= bottom; ++row)
            rows << row;
    } else {
        rows = iSelectedRows();
    }
    QStringList lines;
    for (const int row : rows) {
        QStringList texts;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            int shown = column;
            mapColumnGet(shown);
            texts << iCell(row, shown);
        }
        lines << texts.join(delimiter);
    }
    return lines.join(lineBreak);
}
