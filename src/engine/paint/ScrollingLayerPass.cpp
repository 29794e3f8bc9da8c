// The scrolling-layer paint pass: the canvas hands it one dirty area of the layer at a time. The pass
// takes its early exits, sets up its frame (ScrollingLayerFrame.h), lists the rows to paint, places each
// row (with the gap that dragged rows open), has the row steps file the row's pictures, draws the body's
// pictures and then the regions that stay in place over them, and ends with the host's
// PaintScrollingLayer event.
//
// The paint list: the locked rows, the body rows the area touches (one more above and below, and as far
// down as a running folder animation reaches), then the floating group heading, then the footer rows.
// Each row appears once. Group rows go to the front, so that their pictures, drawn last, lie over the
// rows around them. The rows an opening folder's picture stands for are left out of the list, and a row
// that only the animation's reach brought in is painted only where the animation moves it into the
// area: a folder of 10^5 rows opening or closing costs a frame of the rows in view, not a picture of
// every row within its height.
//
// Reads: the layout (row tops, bands, columns), the drag and animation state, the focus. Writes:
// FloatingGroupHeading and FloatingGroupBottom, the rows in view (firstRowInView, lastRowInView), the
// row-picture caches through the row steps, and drains InvalidRows before any row is painted.
//
// The scrolling band: what a scroll moves on screen when nothing else changed since the last pass. Up
// and down, the body between the heading with the locked rows and the footer rows; sideways, all but
// the locked columns and their separator. Whatever else the pass would draw differently after the
// scroll (rows waiting to be painted again, a drag's pictures, the pinned group heading, an animation,
// an editor, the host's own drawing) has the whole view painted. What the band holds that does not move
// with it is painted anew where it was and where it is: the focus rectangle, drawn outside its cell,
// where it crosses the band's edges or stays in a fixed band; sideways, the group rows, which span the
// view, and the border of the free area right of the columns, at the view's right edge.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "Graphics.h"
#include "Guard.h"
#include "HorizontalBarRoom.h"
#include "ScrollingLayerFrame.h"
#include "System.h"
#include "TimerTVK.h"
#include "geometry/ZoomDivisor.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The group heading pinned over the top of the body: the expanded group at the top of the body, or
// the group the row there belongs to; -1 when none.
int locateFloatingGroupHeading(tbTabulonInternals& grid)
{
    tbDataSource& source = *grid.iDataSource;
    const double bodyTop = grid.ScrollPositionY() / grid.Zoom() + grid.Calculate_LockedRowSpace(false);
    const int top = grid.RowFromY(truncateToInteger(bodyTop), false);
    if (top < 0 || top >= source.Count())
        return -1;
    if (source.isGroup(top) && source.RowExpanded(top) && source.ChildCount(top) > 0)
        return top;
    const int parent = source.RowParent(top);
    return parent > -1 && source.isGroup(parent) ? parent : -1;
}
// The canvas passes a whole view pixel divided by the zoom; times the zoom again it may come back a
// hair above the whole pixel (209 / 1.1 * 1.1), which the rows' ceil would turn into a whole pixel down.
double dropRoundingNoise(double offset)
{
    const double whole = std::round(offset);
    return std::abs(offset - whole) < 1e-6 ? whole : offset;
}
} // namespace

bool tbTabulonInternals::Event_PaintScrollingLayer(
    Graphics& g, const DoubleRect& area, double scale, double x, double y)
{
    // A failure ends the pass as if it had painted nothing.
    return guarded(
        [&] {
            if (!iDataSource)
                return true;
            ScrollingLayerFrame frame(g, area, scale, x, y);
            frame.t0 = System::Microseconds();
            g.AntiAliased(true);
            frame.xOff = dropRoundingNoise(-x * Zoom() - mbounds.left());
            frame.yOff = dropRoundingNoise(-y * Zoom() - mbounds.top());
            AdjustVibrantHeader();

            // While a column is dragged or resized the overlay shows the columns from pictures and the
            // layer keeps what it showed.
            if (columnDrag.ColumnDragImage) {
                if (System::MouseDown())
                    return true;
                finishUnseenColumnDragRelease();
            }
            if (columnResizeShown())
                return true;
            if (windowState.mIsLiveResizing && settings.iCacheColumnsDuringResize)
                return true;

            // Columns and rows waiting for their completion are laid out before any row is placed, as the
            // hit test lays the rows out before it looks: not halfway through, when a cell is first measured.
            finishPendingRowsForPass(area, scale);
            if (!maps->InvalidRows.empty())
                HandleTimer_InvalidateRows(nullptr);

            if (!setUpScrollingLayerFrame(frame))
                return true;

            for (const int entry : frame.paintList) {
                PaintedRow row;
                row.row = entry;
                row.baseHeight = RowHeightBase(entry, false);
                // A row of no height takes no room.
                if (entry < 0 || iDataSource->RowHidden(entry, false) || row.baseHeight <= 0)
                    continue;
                row.y = int(truncateToInteger(std::ceil(RowTopDisplay(entry) + frame.yOff)));
                row.pictureHeight = int(truncateToInteger(std::ceil(row.baseHeight * scale)));
                row.h = measureDrawnHeight(frame, row);
                if (row.h == 0)
                    continue;
                openDragGap(frame, row);
                if (!paintFolderAnimationRow(frame, row))
                    continue;
                if (entry > frame.areaLastRow && !movedIntoArea(frame, row))
                    continue;
                if (!paintRowPictures(frame, row))
                    continue;
                collectRowGridGeometry(frame, row);
            }
            collectColumnLineXs(frame);
            drawFiledPictures(g, frame.bodyRowPictures);
            finishScrollingLayerRegions(frame);

            g.DrawingColor(iTextColor());
            PaintScrollingLayer(g, area, scale, frame.xOff, frame.yOff);
            // The rows the time box left out are painted by a later pass.
            if (frame.lazy)
                Invalidate();
            return false;
        },
        true);
}

void tbTabulonInternals::finishPendingRowsForPass(const DoubleRect& area, double scale)
{
    // What the table changed since the grid last looked may arm the completions.
    lookAtTable();
    // A key's frame is painted once its rows are: a share waiting comes in at a turn after this pass.
    const auto keysFramePainted = qScopeGuard([this] { sorting.orderHeldForKeysFrameUntil = 0; });
    if (timers.AddRowCompleteTimer->Mode() == 0 && timers.AddColumnCompleteTimer->Mode() == 0)
        return;
    const DoubleRect view(area.left() * scale + mbounds.left(), area.top() * scale + mbounds.top(),
        area.width() * scale, area.height() * scale);
    const bool wholeView
        = view.left() <= 0 && view.top() <= 0 && view.right() >= lastWidth && view.bottom() >= lastHeight;
    const DoubleRect boundsBefore = mbounds.Clone();
    RepaintRequests requestsBefore = repaintRequests();
    // In the order their timers would run them. A window's first paint, which can come before the
    // columns' timer, then shows the columns complete instead of being painted again after it.
    finishPendingRows();
    finishPendingColumns();
    // Each completion asks for the whole view, which this pass, running after it, paints: a window shown
    // right after it was filled would otherwise draw every row a second time.
    if (!wholeView || !(mbounds == boundsBefore) || !InvalidRegionsScrolling.empty()
        || !InvalidRegionsDrag.empty() || !InvalidRegionsStatic.empty())
        return;
    restoreRepaintRequests(std::move(requestsBefore));
}

std::optional<Rect> tbTabulonInternals::scrollingBand(double dx, double dy, std::vector<Rect>& paintAnew)
{
    if (!iDataSource || !isOpen)
        return std::nullopt;
    const bool pending = !maps->InvalidRows.empty() || timers.RowInvalidateTimer->Mode() != 0;
    const bool dragging = columnDrag.ColumnDragImage || columnDrag.mColumnResizingIndex >= 0
        || columnDrag.ColDragAnimating || !columnDrag.DraggingColumnImages.empty() || IsLiveResizing()
        || rowDrag.DragReordering || rowDrag.DraggingRowsImage || !rowDrag.DraggingRows.isEmpty()
        || rowDrag.DropInsertionAfterRow > -2;
    const bool animating = animation.CellHeightAnimationTimer || animation.DragRowAnimationTimer
        || animation.FolderAnimationTimer;
    const bool hostDraws = PaintOverlayLayer.isImplemented() || PaintScrollingLayer.isImplemented();
    if (pending || dragging || animating || hostDraws || editingCell() || editing.inPopup)
        return std::nullopt;
    // The pinned group heading changes with the rows under it, before and after.
    if (settings.iFloatGroupRows
        && (layoutCache.FloatingGroupHeading >= 0 || locateFloatingGroupHeading(*this) >= 0))
        return std::nullopt;

    const int width = Width(), height = Height();
    const int barRoom = ::horizontalBarRoom(*this);
    if (dy != 0) {
        int top = Calculate_HeadingSpace(true) + Calculate_LockedRowSpace(true);
        int bottom = height - barRoom;
        if (footerRowsInUse() > 0)
            bottom -= int(truncateToInteger(iInset() * Zoom())) + Calculate_FooterRowSpace(true);
        // The line under the heading or the locked rows, and the one over the footers, lie on the
        // body's edge pixels: those are painted anew, as is what lies below the footers (the inset and
        // the scroll bar's room).
        if (top > 0) {
            paintAnew.push_back(Rect(0, top, width, 1));
            ++top;
        }
        if (bottom < height) {
            paintAnew.push_back(Rect(0, bottom - 1, width, height - bottom + 1));
            --bottom;
        }
        if (top >= bottom)
            return std::nullopt;
        const Rect band(0, top, width, bottom - top);
        repaintFocusRectAcrossBand(dx, dy, band, paintAnew);
        return band;
    }
    // The separator right of the locked columns shows only while the view is scrolled sideways.
    const double after = ScrollPositionX(), before = after + dx;
    const int locked = calculate_lockedColumnsWidth();
    if (locked > 0 && (after <= 0 || before <= 0))
        return std::nullopt;
    // The separator and its shadow lie about the locked columns' edge: painted anew.
    const int left = locked > 0 ? locked + 3 : 0;
    if (locked > 0)
        paintAnew.push_back(Rect(locked - 1, 0, 4, height));
    paintAnew.push_back(Rect(0, height - barRoom, width, barRoom));
    // The free area right of the columns reaches the view's right edge, not the content's: its border
    // lies on the last pixels of the view or just past them, whatever the scroll, and where it lay
    // before the scroll may be anywhere in the area now (a zoom rounds its place). The area, empty, is
    // painted anew whole, from the last column's edge.
    const double columnsRight = (iInset() + double(columnLefts().back())) * Zoom() - after;
    if (columnsRight < width) {
        const int from = std::clamp(int(std::floor(columnsRight)) - 1, 0, width - 3);
        paintAnew.push_back(Rect(from, 0, width - from, height - barRoom));
    }
    repaintGroupRowsInView(width, paintAnew);
    if (left >= width)
        return std::nullopt;
    const Rect band(left, 0, width - left, height - barRoom);
    repaintFocusRectAcrossBand(dx, dy, band, paintAnew);
    return band;
}

void tbTabulonInternals::repaintGroupRowsInView(int width, std::vector<Rect>& paintAnew)
{
    tbDataSource& source = *iDataSource;
    const int count = source.Count();
    const double scale = zoomOr1(lZoom);
    const double viewTop = ScrollPositionY() / scale - Calculate_HeadingSpace(false);
    const int first = std::max(0, RowFromY(truncateToInteger(viewTop), false) - 1);
    const int last = std::min(count - 1, RowFromY(truncateToInteger(viewTop + Height() / scale), false) + 1);
    const auto repaint = [&](int row) {
        if (!source.isGroup(row) || source.RowHidden(row, false))
            return;
        const DoubleRect cell = Calculate_RectFromCell(row, 0, false, true);
        paintAnew.push_back(Rect(0, std::floor(cell.top()) - 1, width, std::ceil(cell.height()) + 3));
    };
    for (int row = 0; row < std::min(lockedRowsInUse(), count); ++row)
        repaint(row);
    for (int row = std::max(first, lockedRowsInUse()); row <= last; ++row)
        repaint(row);
    for (int row = std::max(last + 1, count - footerRowsInUse()); row < count; ++row)
        repaint(row);
}

void tbTabulonInternals::repaintFocusRectAcrossBand(
    double dx, double dy, const Rect& band, std::vector<Rect>& paintAnew)
{
    if (!isFocusRectDrawn())
        return;
    const std::optional<Pair> focused = FocusedCell();
    if (!focused || focused->Left < 0 || focused->Right < 0)
        return;
    const int row = int(focused->Left), column = int(focused->Right);
    // Two pixels outside the cell, with the pen (as wide as the zoom, at least 2) and a pixel of
    // antialiasing about that.
    const int margin = 3 + int(std::ceil(std::max(2.0, lZoom)));
    const QRect now = Calculate_RectFromCell(row, column, false, true)
                          .Operator_Convert()
                          .toQRectF()
                          .toAlignedRect()
                          .adjusted(-margin, -margin, margin, margin);
    const int rowCount = iDataSource->Count();
    const bool scrollingRow
        = row >= lockedRowsInUse() && (row < rowCount - footerRowsInUse() || row >= rowCount);
    const bool moves = dy != 0 ? scrollingRow : column >= lockedColumnsInUse();
    const QPoint shift(int(std::lround(dx)), int(std::lround(dy)));
    const QRect before = moves ? now.translated(-shift) : now;
    const QRect moving = band.toQRectF().toAlignedRect();
    if (moves && moving.contains(now) && moving.contains(before))
        return;
    for (const QRect& r : { now, before, before.translated(shift) })
        paintAnew.push_back(Rect::fromQRectF(r));
}

bool tbTabulonInternals::setUpScrollingLayerFrame(ScrollingLayerFrame& f)
{
    tbDataSource& source = *iDataSource;
    f.drawFocus = isFocusRectDrawn();
    f.cellBordersRequired = is_CellBorderPaintRequired();
    f.gridLinesRequired = is_GridlinePaintRequired();

    // The columns are laid out before the content's width is read.
    columnLefts();
    // Segments are as wide as the view, whatever the area, so that every area finds them cached.
    const int viewWidth = lastWidth > 0 ? lastWidth : Width();
    f.segmentWidth = std::max(1, std::min(viewWidth, int(truncateToInteger(mbounds.width()))));
    const double scrollX = std::max(0.0, std::floor(-mbounds.left()));
    f.s0 = int(scrollX / f.segmentWidth);
    f.r = f.area.Normalized();
    // The area in the zoomed layer decides which of the two segments in view it needs.
    const double areaLeft = f.r.left() * f.scale, areaRight = f.r.right() * f.scale;
    for (int k = 0; k < 2; ++k) {
        const double left = double(f.s0 + k) * f.segmentWidth;
        f.segmentInArea[std::size_t(k)] = left < areaRight && left + f.segmentWidth > areaLeft;
    }
    // The second segment only shows while the layer is scrolled sideways.
    if (mbounds.left() >= 0)
        f.segmentInArea[1] = false;

    f.columnCount = source.ColumnCount();
    f.rowCount = source.Count();
    f.lockedRowCount = lockedRowsInUse();
    f.footerRowCount = footerRowsInUse();
    f.lockedColumnCount = lockedColumnsInUse();
    f.headingSpace = Calculate_HeadingSpace(true);
    f.lockedColumnsWidth = calculate_lockedColumnsWidth();

    const auto columnAt = [&](double zoomedX, bool clamp) {
        return Calculate_ColumnFromXY(int(truncateToInteger(zoomedX / f.scale)), 0, clamp, !clamp);
    };
    f.firstVisibleColumn = columnAt(ScrollPositionX(), true);
    f.lastVisibleColumn = columnAt(ScrollPositionX() + viewWidth, false);
    if (f.lastVisibleColumn < 0)
        f.lastVisibleColumn = f.columnCount - 1;
    for (std::size_t j = 0; j < f.colB.size(); ++j) {
        // Left of the first column (the inset) the segment starts with column 0.
        f.colB[j] = std::max(0, columnAt(double(f.s0 + int(j)) * f.segmentWidth, false));
    }
    f.g.Bold(true);

    // The pinned heading of the last pass would answer for the top of the body.
    layoutCache.FloatingGroupHeading = -1;
    const double heading = Calculate_HeadingSpace(false);
    const double animationReach = animation.FolderAnimationMax / std::max(f.scale, 1e-9);
    f.firstRow = std::max(0, RowFromY(truncateToInteger(f.r.top() - heading), false) - 1);
    if (const auto span = maps->OverlappedRows.find(f.firstRow); span != maps->OverlappedRows.end())
        f.firstRow = int(span->second);
    f.areaLastRow = RowFromY(truncateToInteger(f.r.bottom() - heading), false) + 1;
    f.lastRow = RowFromY(truncateToInteger(f.r.bottom() - heading + animationReach), false) + 1;
    f.firstRow = std::max(f.firstRow, f.lockedRowCount);
    // The rows the whole view shows, whatever the area: their hit rectangles outlive their pictures.
    const double viewTop = ScrollPositionY() / f.scale - heading;
    const double viewBottom = viewTop + (lastHeight > 0 ? lastHeight : Height()) / f.scale;
    const int firstInView = RowFromY(truncateToInteger(viewTop), false) - 1;
    const int lastInView = RowFromY(truncateToInteger(viewBottom), false) + 1;
    if (renderCache.scrollYTakenAt != paintsBegun) {
        renderCache.scrollYTakenAt = paintsBegun;
        renderCache.scrollYBefore = std::exchange(renderCache.scrollYOfPaint, ScrollPositionY());
    }
    f.scrolledY = ScrollPositionY() - renderCache.scrollYBefore;
    f.smallArea = f.r.height() * f.scale < lastHeight / 2.0;
    if (firstInView != renderCache.firstRowInView || lastInView != renderCache.lastRowInView) {
        renderCache.firstRowInView = firstInView;
        renderCache.lastRowInView = lastInView;
        // A row drawn without a picture keeps its hit rectangles while in view, as one whose picture went;
        // a first-draw picture then no longer stands for the row, whose next draw records them again.
        if (!maps->CheckBoxHitRects.empty() || !maps->DisclosureHitRects.empty()) {
            forgetHitRectsOfUncachedRows();
            renderCache.firstDrawPictures = {};
        }
    }
    if (f.columnCount == 0)
        return false;

    buildPaintList(f);
    return true;
}

bool tbTabulonInternals::isFocusRectDrawn()
{
    if (!settings.iDrawsCellRect)
        return false;
    const std::optional<Pair> cell = FocusedCell();
    if (!cell)
        return false;
    const int row = int(cell->Left);
    if (iDataSource->RowHidden(row, false) || rowDrag.DraggingRowsImage || iDataSource->SelectionCount() > 1
        || editing.inPopup)
        return false;
    // Not while a folder animation slides the focused row.
    const Animations& a = animation;
    return a.FolderAnimationpercent == 1 || row <= a.FolderAnimationRow || row >= a.FolderAnimationEndRow;
}

void tbTabulonInternals::buildPaintList(ScrollingLayerFrame& f)
{
    std::vector<int>& list = f.paintList;
    const int firstFooter = f.rowCount - f.footerRowCount;
    list.reserve(
        std::size_t(f.lockedRowCount + std::max(0, f.lastRow - f.firstRow + 1) + f.footerRowCount + 1));
    for (int row = 0; row < f.lockedRowCount; ++row)
        list.push_back(row);
    // The rows an opening folder's picture stands for, but the first, which draws it.
    const Animations& a = animation;
    const bool opening
        = a.FolderAnimationExpanding && a.FolderAnimationEndRow > -1 && a.FolderAnimationpercent < 1.0;
    const int firstLeftOut = opening ? a.FolderAnimationStartRow + 2 : 0;
    const int lastLeftOut = opening ? a.FolderAnimationEndRow : -1;
    // The footer rows follow at the end, at their own places.
    for (int row = f.firstRow; row <= f.lastRow; ++row) {
        if (row >= firstLeftOut && row <= lastLeftOut) {
            row = lastLeftOut;
            continue;
        }
        if (row < firstFooter || row >= f.rowCount)
            list.push_back(row);
    }
    tbDataSource& source = *iDataSource;
    const auto isGroupRow = [&](int row) { return row < f.rowCount && iRowIsGroup(row); };
    std::stable_partition(list.begin(), list.end(), isGroupRow);

    if (settings.iFloatGroupRows && !rowDrag.DraggingRowsImage && columnDrag.DraggingColumnImages.empty()) {
        const int heading = locateFloatingGroupHeading(*this);
        if (heading >= 0) {
            layoutCache.FloatingGroupHeading = heading;
            layoutCache.FloatingGroupBottom = int(truncateToInteger(source.RowHeight(heading) * lZoom));
            if (std::find(list.begin(), list.end(), heading) == list.end())
                list.insert(list.begin() + std::min<std::size_t>(std::size_t(f.lockedRowCount), list.size()),
                    heading);
        }
    }
    for (int row = firstFooter; row < f.rowCount; ++row)
        list.push_back(row);
}

int tbTabulonInternals::measureDrawnHeight(const ScrollingLayerFrame& f, const PaintedRow& row)
{
    // Down to where the next row of the band begins, so that each view pixel shows the row the geometry
    // finds there (at a fractional zoom the rounded-up picture would reach one pixel into the next row).
    // The last scrolling row ends where the empty rows begin (RowTopDisplay of the row count), the
    // footer rows lying elsewhere.
    const int r = row.row;
    const int firstFooter = f.rowCount - f.footerRowCount;
    const bool scrolling = r >= f.lockedRowCount && (r < firstFooter || r >= f.rowCount);
    int nextRow = -1;
    if (r + 1 < f.lockedRowCount || (r >= firstFooter && r + 1 < f.rowCount))
        nextRow = r + 1;
    else if (scrolling)
        nextRow = r + 1 == firstFooter ? f.rowCount : r + 1;
    int next = -1;
    const bool lastLocked = r == f.lockedRowCount - 1;
    if (lastLocked)
        next = f.headingSpace + Calculate_LockedRowSpace(true);
    else if (nextRow >= 0 && nextRow != layoutCache.FloatingGroupHeading)
        next = RowTopDisplay(nextRow);
    const int top = RowTopDisplay(r);
    // Zoomed so far out that rows are thinner than a pixel, a row whose next in its band starts on the same
    // pixel shows nothing: the next covers it, and the geometry finds the next there. It takes no room. The
    // last locked row ends where the band does, which may be on the pixel it begins on. (The last scrolling
    // row keeps a pixel over where the empty rows begin, where the geometry finds it too.)
    const bool covered = lastLocked
        ? next <= top
        : next == top && nextRow >= 0 && nextRow < f.rowCount && !iRowIsGroup(nextRow);
    if (covered && rowDrag.DraggingRows.isEmpty() && animation.FolderAnimationpercent == 1 && !iRowIsGroup(r)
        && !RowHasCellHeight(r))
        return 0;
    return next > top ? std::min(next - top, row.pictureHeight) : row.pictureHeight;
}

bool tbTabulonInternals::movedIntoArea(const ScrollingLayerFrame& f, const PaintedRow& row)
{
    // Fixed rows keep their places; a row whose cells reach below it may reach into the area.
    if (f.isFixedRow(row.row) || (row.row < f.rowCount && RowHasCellHeight(row.row)))
        return true;
    const double top = (f.r.top() - f.originY) * f.scale;
    const double bottom = (f.r.bottom() - f.originY) * f.scale;
    return row.y < bottom && row.y + std::max(row.h, row.pictureHeight) > top;
}

void tbTabulonInternals::openDragGap(ScrollingLayerFrame& f, PaintedRow& row)
{
    const RowDragState& drag = rowDrag;
    if (drag.DraggingRows.isEmpty() || drag.DropInsertionAfterRow <= -2)
        return;
    const double gap = drag.DraggingRowsImageSpace * f.scale;
    const double p = animation.DragRowAnimationPercent;
    if (drag.DropInsertionAfterRow < row.row) {
        row.y += int(truncateToInteger(gap));
        f.rowShift = int(truncateToInteger(gap));
    }
    // The gap opens (direction -1) or closes (1) over the animation.
    if (animation.DragRowAnimationOffset == -1 && row.row == drag.DropInsertionAfterRow + 1)
        row.y = int(truncateToInteger(row.y + p * gap - gap));
    else if (animation.DragRowAnimationOffset == 1 && row.row == drag.DropInsertionAfterRow)
        row.y = int(truncateToInteger(row.y - p * gap + gap));
}
