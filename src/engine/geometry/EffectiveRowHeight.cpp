// The height a row really needs: its stored height raised to its cells' own heights, or, when fitting
// its content for printing, the height its text and containers need at given column widths.
//
// A fitted row leaves out the cells that a tall cell above covers (they print under it, as on screen),
// and a tall cell itself (a row span or a height of its own) needs of its row only what the rows it
// covers do not give: those rows are taken at the height of their other cells.
//
// Reads: the data source's heights and flags, the cells' types, spans, containers and texts, the
// overlap maps. A container is measured through containerPrintHeight, which gives it its own cell and
// width back.
#include "DataSource.h"
#include "EngineMaps.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <numeric>

namespace {
// Progress and popup cells are not measured; they need this much.
constexpr int kControlCellHeight = 15;

// What a fitted row measures: data-source columns with their widths (a missing width is 0).
struct FittedColumns {
    const std::vector<int>& columns;
    const std::vector<int>& widths;
    int widthAt(std::size_t k) const { return k < widths.size() ? widths[k] : 0; }
};

// The fitted height of row. With spreadTallCells, a tall cell needs what the rows it covers, taken
// without their own tall cells, leave; without, tall cells are left out.
int measureFittedRow(tbTabulonInternals& e, int row, const FittedColumns& f, bool spreadTallCells)
{
    using CellTypes = tbTabulonInternals::CellTypes;
    tbDataSource& source = e.requireDataSource();
    const EngineMaps& maps = *e.maps;
    // The row's own height is no floor: a printed row is as tall as its content.
    int result = source.DefaultRowHeight();
    for (std::size_t k = 0; k < f.columns.size(); ++k) {
        const int c = f.columns[k];
        const quint64 key = plainCellKey(row, c);
        if (maps.OverlappedCells.contains(key))
            continue;
        const auto tall = maps.OverlappingCells.find(key);
        if (tall != maps.OverlappingCells.end() && !spreadTallCells)
            continue;
        const CellTypes type = e.EffectiveCellType(row, c);
        if (type == CellTypes::Progress || type == CellTypes::PopupMenu) {
            result = std::max(result, kControlCellHeight);
            continue;
        }
        // The cell operations below take public columns.
        int publicColumn = c;
        e.mapColumnGet(publicColumn);
        int cellWidth = f.widthAt(k);
        const int span = e.iColumnSpan(row, publicColumn);
        for (std::size_t j = k + 1; j < k + std::size_t(std::max(span, 1)); ++j)
            cellWidth += f.widthAt(j);
        int need = 0;
        if (const QPointer<TarvoTabulon::CellContainer> container = e.iCellContainer(row, publicColumn);
            !container.isNull()) {
            // A container without a print height adds nothing, and its cell's text is not measured.
            const std::optional<int> height = e.containerPrintHeight(container, row, c, cellWidth, result);
            if (!height)
                continue;
            need = *height;
        } else {
            // As the cell prints, inside its room on paper: margins of points at the page's scale.
            const double inset = enginestate::textInset(e.settings.miCellPadding) / e.output.paperScale;
            const int textWidth = std::max(0, truncateToInt(cellWidth - 2 * inset));
            need = e.iCellTextHeight(row, publicColumn, textWidth);
        }
        if (tall != maps.OverlappingCells.end()) {
            // Each covered row once, in the order the cell reaches them.
            int last = row;
            for (const quint64 reached : tall->second) {
                const int covered = rowOfCellKey(reached);
                if (covered == last)
                    continue;
                last = covered;
                need -= measureFittedRow(e, covered, f, false);
            }
        }
        result = std::max(result, need);
    }
    return result;
}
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

    // The printing passes ask for every row with their columns and widths: those are not copied.
    std::vector<int> allColumns;
    if (columns.empty()) {
        allColumns.resize(std::size_t(source.ColumnCount()));
        std::iota(allColumns.begin(), allColumns.end(), 0);
    }
    const std::vector<int>& measured = columns.empty() ? allColumns : columns;
    if (width == -1)
        width = Width();
    std::vector<int> split;
    if (widths.empty())
        split = Calculate_ColumnWidths(measured, width);
    return measureFittedRow(*this, row, FittedColumns { measured, widths.empty() ? split : widths }, true);
}
