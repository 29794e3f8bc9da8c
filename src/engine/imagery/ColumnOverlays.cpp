// The column drag and resize overlays: while the user drags a heading or resizes columns, the overlay
// layer shows the columns from column pictures (ColumnPicture.cpp) instead of the scrolling layer's rows.
//
//   Draw_DraggingColumns   the columns that show, each sliding from where it was drawn to its place in
//                          the new order over the animation duration (quartic ease, by the clock, not
//                          by frames), the stretch after the last column, the dragged column's picture
//                          at the pointer less the grab offset
//   Draw_ResizingColumns   the columns in view at their current widths, the stretch after the last
//                          column while it is in view, and, scrolled sideways, the locked columns over
//                          the left edge with their separator
//
// DraggingColumnImages keeps the pictures by display index for the length of the gesture: the drag
// fills an empty slot once and keeps it; the resize renders a slot again once its picture no longer
// fits the column's zoomed width or is shorter than the view. Others empty it (the end of the gesture,
// a live resize starting or ending, a full redraw, a heading height change). The stretch is drawn
// afresh on every frame.
//
// Reads the column widths and the slide state (ColumnDrag...Positions, ColumnDragStartTimes, dragx,
// ColumnDraggingOffset, ColumnDragImage). Writes ColumnDragDisplayPositions, ColDragAnimating and
// DraggingColumnImages; a running slide asks for the next frame.
#include "Convert.h"
#include "DataSource.h"
#include "Graphics.h"
#include "Picture.h"
#include "System.h"
#include "UnfinishedPicture.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// The separator at the right edge of the locked columns: a faint grey line and a fainter black one.
constexpr quint32 kLockedSeparatorInner = 0x44666666u;
constexpr quint32 kLockedSeparatorOuter = 0xEE000000u;
} // namespace

void tbTabulonInternals::finishUnseenColumnDragRelease()
{
    QTimer::singleShot(0, this, [grid = QPointer<tbTabulonInternals>(this)] {
        if (grid && grid->columnDrag.ColumnDragImage)
            guarded([&] { grid->dragTimerRun(nullptr); });
    });
}

void tbTabulonInternals::Draw_DraggingColumns(Graphics& g, double scrollX, double y)
{
    ColumnDragState& d = columnDrag;
    d.ColDragAnimating = false;
    if (!System::MouseDown()) {
        finishUnseenColumnDragRelease();
        return;
    }
    const int n = iColumnCount();
    if (n == 0)
        return;
    const double z = lZoom;
    const double viewLeft = ScrollPositionX() / z;
    const double viewRight = viewLeft + Width() / z;

    // Slide state the drag start did not size counts as resting at 0.
    for (std::vector<int>* positions :
        { &d.ColumnDragNewPositions, &d.ColumnDragCurrentPositions, &d.ColumnDragDisplayPositions })
        positions->resize(std::max(positions->size(), std::size_t(n)), 0);
    d.ColumnDragStartTimes.resize(std::max(d.ColumnDragStartTimes.size(), std::size_t(n)), 0);

    const double now = System::Microseconds();
    const double duration = 1000000 * settings.manimationDuration;
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        if (d.ColumnDragStartTimes[i] > 0) {
            const double t = now - d.ColumnDragStartTimes[i];
            if (t > duration) {
                d.ColumnDragDisplayPositions[i] = d.ColumnDragCurrentPositions[i]
                    = d.ColumnDragNewPositions[i];
                d.ColumnDragStartTimes[i] = 0;
            } else {
                const double from = d.ColumnDragCurrentPositions[i];
                d.ColumnDragDisplayPositions[i] = truncateToInt(
                    (d.ColumnDragNewPositions[i] - from) * Calculate_EaseInOut(t, duration) + from);
                d.ColDragAnimating = true;
            }
        } else {
            d.ColumnDragDisplayPositions[i] = d.ColumnDragCurrentPositions[i];
        }
    }

    // Every column that shows where it is drawn in this frame, also one sliding in from outside the view.
    // The positions count from the first column's left edge, which lies at the inset.
    if (d.DraggingColumnImages.size() < std::size_t(n) + 1)
        d.DraggingColumnImages.resize(std::size_t(n) + 1);
    for (int j = 0; j < n; ++j) {
        const double left = iInset() + d.ColumnDragDisplayPositions[std::size_t(j)];
        if (j == d.ColumnDraggingIndex || left > viewRight || left + mColumnWidth(j) <= viewLeft)
            continue;
        std::shared_ptr<Picture>& slot = d.DraggingColumnImages[std::size_t(j)];
        if (!slot)
            slot = render_Column(j, false, -1);
        g.DrawPicture(*slot, (left - scrollX) * z, -y);
    }

    const double layerRight = ScrollingLayerWidth() * z;
    const double columnsRight = layoutCache.colx.empty() ? 0 : layoutCache.colx.back();
    if (layerRight > columnsRight) {
        const int fillerWidth = truncateToInt(layerRight - columnsRight + ScrollbarSpace());
        g.DrawPicture(*render_Column(n, false, fillerWidth), columnsRight - scrollX * z, -y);
    }

    if (d.ColumnDragImage)
        g.DrawPicture(*d.ColumnDragImage, (d.dragx - scrollX - d.ColumnDraggingOffset) * z, -y);
    if (d.ColDragAnimating)
        Invalidate();
}

void tbTabulonInternals::Draw_ResizingColumns(Graphics& g, double scrollX, double y)
{
    const int n = requireDataSource().ColumnCount();
    if (n == 0)
        return;
    const double z = lZoom;
    const double viewLeft = ScrollPositionX() / z;
    const int first
        = std::min(n - 1, std::max(0, Calculate_ColumnFromXY(truncateToInt(viewLeft), 0, true, false)));
    int pastView = Calculate_ColumnFromXY(truncateToInt(viewLeft + Width() / z), 0, false, true);
    if (pastView == -1)
        pastView = n - 1;
    const int last = std::max(0, std::min(pastView, n - 1));

    std::vector<std::shared_ptr<Picture>>& pictures = columnDrag.DraggingColumnImages;
    if (pictures.size() != std::size_t(n) + 1)
        pictures.resize(std::size_t(n) + 1);
    // A column's picture raises the host's paint events, whose handlers may close the grid, change its
    // table or end the resize, which lets the pictures go: nothing more is drawn then.
    const HostCalls host(*this);
    const auto drawn = [&](int column, int width) {
        std::shared_ptr<Picture> picture = render_Column(column, false, width);
        return host.ended() || pictures.size() != std::size_t(n) + 1 ? nullptr : picture;
    };
    const std::vector<int> w = ColumnWidths();
    const auto widthOf = [&](int column) { return column < int(w.size()) ? w[std::size_t(column)] : 0; };
    // The columns' pictures are as tall as the view (column pictures are in view points).
    const int viewHeight = Height();

    // X: the left edge of the column being placed, zoomed content pixels, as colx counts it.
    double X = settings.miInset * z;
    for (int l = 0; l < first; ++l)
        X = truncateToInt(widthOf(l) * z + X);
    std::vector<double> places(std::size_t(last - first + 1));
    for (int k = first; k <= last; ++k) {
        const int cw = truncateToInt(std::ceil(widthOf(k) * z));
        try {
            const std::shared_ptr<Picture>& slot = pictures[std::size_t(k)];
            // A column of no width shows nothing.
            if (cw < 1) {
                pictures[std::size_t(k)].reset();
            } else if (!slot || truncateToInt(slot->pointWidth()) != cw || slot->pointHeight() < viewHeight) {
                std::shared_ptr<Picture> picture = drawn(k, cw);
                if (!picture)
                    return;
                pictures[std::size_t(k)] = std::move(picture);
            }
        } catch (...) {
            // This column keeps what it had; the others are drawn.
            noteUnfinishedPicture();
        }
        places[std::size_t(k - first)] = X - scrollX * z;
        X = truncateToInt(widthOf(k) * z + X);
    }

    const double layerRight = ScrollingLayerWidth() * z;
    if (layerRight > X && last == iColumnCount() - 1) {
        const std::shared_ptr<Picture> stretch = drawn(n, std::max(1, truncateToInt(layerRight - X)));
        if (!stretch)
            return;
        g.DrawPicture(*stretch, X - scrollX * z, -y);
    }
    for (int k = last; k >= first; --k) {
        if (const std::shared_ptr<Picture>& picture = pictures[std::size_t(k)])
            g.DrawPicture(*picture, places[std::size_t(k - first)], -y);
    }

    // Scrolled sideways, the locked columns stand over the left edge as the view shows them.
    if (mbounds.left() >= 0)
        return;
    int right = 0;
    for (int j = 0; j < std::min(settings.mLockedColumnCount, n); ++j) {
        std::shared_ptr<Picture> slot = pictures[std::size_t(j)];
        if (slot && truncateToInt(slot->pointWidth()) != truncateToInt(std::ceil(widthOf(j) * Zoom())))
            slot.reset();
        if (!slot) {
            slot = drawn(j, -1);
            if (!slot)
                return;
            pictures[std::size_t(j)] = slot;
        }
        g.DrawPicture(*slot, right, -y);
        right = truncateToInt(widthOf(j) * Zoom() + right);
    }
    if (right > 0) {
        g.DrawingColor(Color(kLockedSeparatorInner));
        g.DrawLine(right - 1, 0, right - 1, g.Height());
        g.DrawingColor(Color(kLockedSeparatorOuter));
        g.DrawLine(right, 0, right, g.Height());
    }
}
