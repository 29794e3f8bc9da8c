// Column positions: the columns' left edges, the column at a horizontal position, whether a column is
// in view, and where the columns slide while a column heading is dragged to a new place.
//
// The left edges are the running sums of the column widths, kept in layoutCache.columnLefts and renewed
// by the width calculation with the widths themselves; a position is found by bisection over them, so
// that neither a rectangle nor a hit test walks the columns. Layer coordinates put the first column's
// left edge at the inset, as they put row 0's top (RowTops.cpp): the column at a layer x is the one whose
// cell rectangles (CellRects.cpp) hold x, and a view position reaches it through the canvas's
// translation.
//
// Reads: the column widths, the inset, the layer width, the zoom and the scroll position. Writes the
// column-drag slide arrays and ColDragAnimating.
#include "Convert.h"
#include "System.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <numeric>

namespace {
// Moves the entry at from to position to; the entries between close up.
template <typename T> void moveEntry(std::vector<T>& list, int from, int to)
{
    const auto at = [&](int i) { return list.begin() + i; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}
} // namespace

const std::vector<qint64>& tbTabulonInternals::columnLefts()
{
    const std::size_t count = std::size_t(std::max(iColumnCount(), 0));
    const std::vector<int>& widths = layoutCache.CachedColumnWidths;
    if (widths.size() != count)
        Calculate_ColumnWidths();
    std::vector<qint64>& lefts = layoutCache.columnLefts;
    if (widths.size() != count) {
        // A control without width lays nothing out: its columns have no width yet.
        lefts.assign(count + 1, 0);
    } else if (lefts.size() != count + 1) {
        lefts.assign(1, 0);
        for (const int width : widths)
            lefts.push_back(lefts.back() + width);
    }
    return lefts;
}

int tbTabulonInternals::Calculate_ColumnFromXY(int x, int y, bool clampToEnds, bool allowPastEnd)
{
    Q_UNUSED(y);
    const int count = iColumnCount();
    const qint64 fromFirstColumn = qint64(x) - iInset();
    if (fromFirstColumn < 0)
        return clampToEnds ? 0 : -1;
    const int pastEnd = clampToEnds ? count - 1 : allowPastEnd ? count : -1;
    if (x > ScrollingLayerWidth())
        return pastEnd;
    // The last left edge at or before x; a column of width 0 shares it with the next and is passed.
    const std::vector<qint64>& lefts = columnLefts();
    const auto column = std::upper_bound(lefts.begin(), lefts.end(), fromFirstColumn) - lefts.begin() - 1;
    return column < count ? int(column) : pastEnd;
}

int tbTabulonInternals::iColumnFromXY(int x, int y, bool fromView)
{
    if (fromView) {
        const Point layer = TranslatePointFromView(Point(x, y));
        x = int(truncateToInteger(layer.X()));
        y = int(truncateToInteger(layer.Y()));
    }
    int column = Calculate_ColumnFromXY(x, y, false, true);
    mapColumnGet(column);
    return column;
}

bool tbTabulonInternals::Find_ColumnIsVisible(int column)
{
    if (column < 0)
        return false;
    const std::vector<qint64>& lefts = columnLefts();
    const int last = int(lefts.size()) - 1;
    if (column > last)
        return false;
    const double inset = iInset();
    const double scroll = ScrollPositionX();
    // An edge on the view's right border still shows the column; one on its left border does not.
    if ((inset + double(lefts[std::size_t(column)])) * lZoom > scroll + Width())
        return false;
    return column == last || (inset + double(lefts[std::size_t(column) + 1])) * lZoom > scroll;
}

void tbTabulonInternals::Calculate_ColumnDragNewPos()
{
    ColumnDragState& drag = columnDrag;
    const int count = iColumnCount();
    const int from = drag.ColumnDraggingIndex;
    const int to = drag.mColumnDragNewIndex;
    // Only a drag in progress asks; indexes outside the columns move nothing.
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    // A copy in the order the drop would make; the width cache keeps the shown order.
    std::vector<int> widths = Calculate_ColumnWidths();
    widths.resize(std::size_t(count), 0);
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    moveEntry(widths, from, to);
    moveEntry(order, from, to);

    drag.ColumnDragNewPositions.resize(std::size_t(count), 0);
    drag.ColumnDragStartTimes.resize(std::size_t(count), 0);
    drag.ColumnDragCurrentPositions.resize(std::size_t(count), 0);
    drag.ColumnDragDisplayPositions.resize(std::size_t(count), 0);
    const double now = System::Microseconds();
    qint64 left = 0;
    for (std::size_t j = 0; j < std::size_t(count); ++j) {
        const std::size_t c = std::size_t(order[j]);
        // A column whose target moved slides anew from where it was drawn last; the others slide on.
        if (drag.ColumnDragNewPositions[c] != left) {
            drag.ColumnDragStartTimes[c] = now;
            drag.ColumnDragCurrentPositions[c] = drag.ColumnDragDisplayPositions[c];
        }
        drag.ColumnDragNewPositions[c] = int(left);
        left += widths[j];
    }
}

void tbTabulonInternals::ColumnDragNewIndex(int index)
{
    columnDrag.mColumnDragNewIndex = index;
    columnDrag.ColDragAnimating = true;
}
