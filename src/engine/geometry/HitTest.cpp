// Cell hit testing: the cell under a point of the layer or of the view, and whether a point inside a
// cell hits its check box, its disclosure triangle or its group row's show/hide link.
//
// The finders invert the cell rectangles (CellRects.cpp) through the same geometry that places them:
// the row by RowFromY under the heading band for a layer point, by locateRowAtViewY band by band for a
// view point; the column by bisection over the column lefts (ColumnPositions.cpp), for a view point
// against the zoomed edges exactly as the rectangles and the row pictures compute them, the scrolling
// columns through the horizontal scroll. So a pixel painted as part of a cell
// finds that cell. A cell covered by a taller cell above it or by a column span resolves to the origin
// that covers it, when the point lies inside the origin's rectangle.
//
// Answers. Nil is no cell at all. A pair may still carry a sentinel; callers test row < 0:
//   row -1     Find_CellFromXY: the point lies below the last row (the column is still the one under x)
//   row -2     Find_CellFromXY: a covered cell resolved to an origin past the last row
//   column -1  either finder: the point lies right of the scrolling layer
//   column     Find_CellFromXY: iColumnCount() right of the last column, -1 within the left inset
// Find_CellFromXYDisplay answers nil where Find_CellFromXY answers row -1 or -2 and for columns outside
// the table.
//
// Reads: the row tops and bands, the column lefts, the heading space, the zoom and the scroll position,
// SpannedCells, OverlappedCells, CheckBoxHitRects, DisclosureHitRects, the group link last drawn. Writes LastClickedCheckbox and
// LastClickedDisclosure.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "TarvoScrollerClass.h"
#include "ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
// Indent of the disclosure triangle per depth level, and the width of its fallback hit area.
constexpr int kDisclosureIndentPerLevel = 15;
constexpr int kDisclosureHitWidth = 10;
// Follows the cell (row, column) to what covers it. A taller cell above takes the row when reaches
// says the point lies above its bottom; a chain of records is followed to its end (origins lie above
// what they cover, so it ends). Then a column span takes the column to its origin's.
template <typename Reaches>
void resolveCoveredCell(tbTabulonInternals& grid, int& row, int& column, const Reaches& reaches)
{
    const EngineMaps& m = *grid.maps;
    quint64 key = plainCellKey(row, column);
    for (auto found = m.OverlappedCells.find(key); found != m.OverlappedCells.end();
         found = m.OverlappedCells.find(key)) {
        key = found->second;
        const int originRow = rowOfCellKey(key);
        if (!grid.iDataSource->RowHidden(originRow, false) && reaches(originRow, columnOfCellKey(key)))
            row = originRow;
    }
    key = plainCellKey(row, column);
    bool spanned = false;
    for (auto found = m.SpannedCells.find(key); found != m.SpannedCells.end();
         found = m.SpannedCells.find(key)) {
        key = found->second;
        spanned = true;
    }
    if (spanned)
        column = columnOfCellKey(key);
}
// The column whose view rectangle holds the view x: the last whose left edge, worked out as the cell
// rectangles (CellRects.cpp) and the row pictures work it out, lies at or before x. -1 left of the first
// column, the column count right of the last. scrollX: the horizontal scroll the column moves with.
int locateColumnAtViewX(tbTabulonInternals& grid, double x, double scrollX)
{
    const std::vector<qint64>& lefts = grid.columnLefts();
    const double inset = grid.iInset();
    const double zoom = zoomOr1(grid.Zoom());
    const auto viewLeft = [&](qint64 unzoomed) {
        double left = inset + double(unzoomed);
        left *= zoom;
        return left - scrollX;
    };
    const auto after = std::upper_bound(
        lefts.begin(), lefts.end(), x, [&](double at, qint64 left) { return at < viewLeft(left); });
    return int(after - lefts.begin()) - 1;
}
} // namespace

std::optional<Pair> tbTabulonInternals::Find_CellFromXY(int x, int y)
{
    // Rows added a moment ago are spanned and laid out before a look-up, where they stand: none moves.
    layOutPendingRows();
    tbDataSource& ds = *iDataSource;
    if (ds.ColumnCount() < 1 || x < 0 || x > ScrollingLayerWidth())
        return std::nullopt;
    // Lays the columns out when stale, which may change the layer's width.
    columnLefts();
    // The rows begin where the cell rectangles put them: under the heading band as the layer shows it.
    const double flowY = y - Calculate_HeadingSpace(true) / zoomOr1(lZoom);
    int row = RowFromY(qint64(std::floor(flowY)), false);
    const int count = iListCount();
    if (row > count - 1)
        row = -1;
    if (x > ScrollingLayerWidth())
        return Pair { row, -1 };
    int column = row >= 0 && ds.isGroup(row) ? 0 : Calculate_ColumnFromXY(x, y, false, true);
    if (row == -1)
        return Pair { -1, column };
    resolveCoveredCell(*this, row, column, [&](int originRow, int originColumn) {
        return flowY < double(RowTop(originRow, true)) + ds.CellHeight(originRow, originColumn);
    });
    if (row > count - 1)
        row = -2;
    return Pair { row, column };
}

std::optional<Pair> tbTabulonInternals::Find_CellFromXYDisplay(int x, int y)
{
    layOutPendingRows();
    tbDataSource& ds = *iDataSource;
    if (ds.ColumnCount() < 1 || x < 0 || x > Width())
        return std::nullopt;
    columnLefts();
    const double zoom = zoomOr1(Zoom());
    int row = -1;
    const int locked = iLockedRowCount();
    if (locked > 0 && y < Calculate_HeadingSpace(true)) {
        // The heading band over the locked rows belongs to the first of them that shows.
        const int first = find_nextVisibleRow(-1, 1);
        row = first < locked ? first : locateRowAtViewY(y);
    } else {
        row = locateRowAtViewY(y);
    }
    // Past the rows (the empty rows, where the footer rows lie in the flow) is no cell.
    const int count = iListCount();
    if (row < 0 || row > count - 1)
        return std::nullopt;
    const double scrollX = ScrollPositionX();
    if ((x + scrollX) / zoom > ScrollingLayerWidth())
        return Pair { row, -1 };

    int column = 0;
    if (!ds.isGroup(row)) {
        // Locked columns stay put over the scrolling ones, their inset too.
        column = locateColumnAtViewX(*this, x, 0);
        if (column < 0 && iLockedColumnCount() > 0)
            return std::nullopt;
        if (column < 0 || column >= iLockedColumnCount())
            column = locateColumnAtViewX(*this, x, scrollX);
    }
    if (column < 0 || column >= iColumnCount())
        return std::nullopt;
    resolveCoveredCell(*this, row, column, [&](int originRow, int originColumn) {
        return y < RowTopDisplay(originRow) + ds.CellHeight(originRow, originColumn) * zoom;
    });
    if (row > count - 1)
        return std::nullopt;
    return Pair { row, column };
}

bool tbTabulonInternals::hitTest_Checkbox(const Pair& cell, int x, int y)
{
    // Sentinel rows have no ID to look up.
    if (cell.Left < 0 || cell.Left > RowCount() - 1)
        return false;
    const int row = int(cell.Left), column = int(cell.Right);
    const quint32 id = cacheKeyOfRow(row);
    const Rect* box = maps->checkBoxHitRect(id, column);
    // A row scrolled back into view after its pictures (and so its rectangles) went may be pressed before
    // it is painted again: its cell is drawn aside, which files the box's rectangle.
    const std::vector<double>& colx = layoutCache.colx;
    if (!box && isOpen && column >= 0 && std::size_t(column) + 1 < colx.size()) {
        const int left = int(std::floor(colx[std::size_t(column)]));
        const int width = std::max(1, int(std::ceil(colx[std::size_t(column) + 1])) - left);
        Render_RowSeg(row, left, width, std::max(1, int(iDataSource->RowHeight(row) * lZoom)), false, column,
            column, lZoom, true, nullptr);
        box = maps->checkBoxHitRect(id, column);
    }
    if (!box)
        return false;
    const bool hit = box->Contains(Point(x, y));
    pointer.LastClickedCheckbox = hit ? std::optional<Pair>(cell) : std::nullopt;
    return hit;
}

bool tbTabulonInternals::hitTest_Disclosure(const Pair& cell, int x, int y)
{
    tbDataSource& ds = *iDataSource;
    const int row = int(cell.Left);
    if (!iHierarchical() || row < 0 || row > RowCount() - 1)
        return false;
    int indent = ds.RowDepth(row) * kDisclosureIndentPerLevel;
    if (!AllowAutoHideScrollbars() && ScrollV && ScrollV->Visible() && ScrollerOnLeft())
        indent += ScrollbarSpace();
    const bool qualifies = ds.isFolder(row)
        && (cell.Right == 0 || (cell.Right == 1 && ds.ColumnCount() > 0 && ds.Column(0)->Type == CellTypes::Index));
    if (!qualifies)
        return false;
    const auto& rects = maps->DisclosureHitRects;
    const auto found = rects.find(cacheKeyOfRow(row));
    const Rect area = found != rects.end()
        ? found->second
        : Rect(indent + settings.miCellPadding, 0, kDisclosureHitWidth, iRowHeight(row));
    const bool hit = area.Contains(Point(x, y));
    pointer.LastClickedDisclosure = hit ? std::optional<Pair>(cell) : std::nullopt;
    return hit;
}

bool tbTabulonInternals::hitTest_Group(const Pair& cell, int x, int y)
{
    const int row = int(cell.Left);
    if (row < 0 || row > RowCount() - 1 || !iDataSource->isGroup(row))
        return false;
    // The link where the row's heading drew it, measured from the heading's left edge; the rest of the
    // row is no link. A row that shows no link is folded by a click anywhere on it.
    const LayoutCache& link = layoutCache;
    bool hit = false;
    if (iGroupSuppressShowHideText(row)) {
        hit = Calculate_RectFromCell(row, int(cell.Right), false, true)
                  .Operator_Convert()
                  .Contains(Point(x, y));
    } else if (link.GroupHideShowWidth > 0 && link.GroupHideShowRowID == cacheKeyOfRow(row)) {
        const Rect rect = Calculate_RectFromCell(row, int(cell.Right), false, true).Operator_Convert();
        const double along = (x - rect.Left()) / zoomOr1(Zoom());
        hit = rect.Contains(Point(x, y)) && along >= link.GroupHideShowLeft
            && along < link.GroupHideShowLeft + link.GroupHideShowWidth;
    }
    pointer.LastClickedDisclosure = hit ? std::optional<Pair>(cell) : std::nullopt;
    return hit;
}

std::optional<Rect> tbTabulonInternals::iCellCheckboxBoundsAt(int row, int column)
{
    if (row < 0 || row > RowCount() - 1)
        return std::nullopt;
    const Rect* box = maps->checkBoxHitRect(cacheKeyOfRow(row), column);
    if (!box)
        return std::nullopt;
    return *box;
}
