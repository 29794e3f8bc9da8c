// The height a row really needs: its stored height raised to its cells' own heights, or, when fitting
// its content for printing, the height its text and containers need at given column widths.
//
// Reads: the data source's heights and flags, the cells' types, spans, containers and texts. A
// container is measured through containerPrintHeight, which gives it its own cell and width back.
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <numeric>

namespace {
// Progress and popup cells are not measured; they need this much.
constexpr int kControlCellHeight = 15;
} // namespace

int tbTabulonInternals::EffectiveRowHeight(
    int row, bool fit, const std::vector<int>& columns, const std::vector<int>& widths, int width)
{
    tbDataSource& source = requireDataSource();
    const int defaultHeight = source.DefaultRowHeight();
    if (!fit) {
        // The paint pass asks for every row: the data source's flags answer most of them.
        if (!source.hasCellHeights() && !source.hasRowHeights() && !source.hasHiddenRows())
            return defaultHeight;
        const int height = iRowHeight(row);
        if (!source.hasCellHeights() || !source.RowHasCellHeight(row))
            return height;
        int tallest = height;
        const int count = iColumnCount();
        for (int c = 0; c < count; ++c)
            tallest = std::max(tallest, source.CellHeight(row, c));
        return tallest;
    }

    std::vector<int> measured = columns;
    if (measured.empty()) {
        measured.resize(std::size_t(source.ColumnCount()));
        std::iota(measured.begin(), measured.end(), 0);
    }
    if (width == -1)
        width = Width();
    const std::vector<int> split = widths.empty() ? Calculate_ColumnWidths(measured, width) : widths;
    const auto widthAt = [&](std::size_t k) { return k < split.size() ? split[k] : 0; };

    // The row's own height is no floor: a printed row is as tall as its content.
    int result = defaultHeight;
    for (std::size_t k = 0; k < measured.size(); ++k) {
        const int c = measured[k];
        const CellTypes type = EffectiveCellType(row, c);
        if (type == CellTypes::Progress || type == CellTypes::PopupMenu) {
            result = std::max(result, kControlCellHeight);
            continue;
        }
        // The cell operations below take public columns.
        int publicColumn = c;
        mapColumnGet(publicColumn);
        int cellWidth = widthAt(k);
        const int span = iColumnSpan(row, publicColumn);
        for (std::size_t j = k + 1; j < k + std::size_t(std::max(span, 1)); ++j)
            cellWidth += widthAt(j);
        if (const QPointer<CellContainer> container = iCellContainer(row, publicColumn);
            !container.isNull()) {
            // A container without a print height adds nothing, and its cell's text is not measured.
            if (const std::optional<int> height = containerPrintHeight(container, row, c, cellWidth, result))
                result = std::max(result, *height);
            continue;
        }
        const int textWidth = std::max(0, cellWidth - 2 * settings.miCellPadding);
        result = std::max(result, iCellTextHeight(row, publicColumn, textWidth));
    }
    return result;
}
