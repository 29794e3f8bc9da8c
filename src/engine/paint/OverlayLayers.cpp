// The overlay, drag and scroller layers, and the pre-render step that runs the animation frames.
//
// The overlay layer, fixed to the view, carries the heading band, the host's own drawing under it and
// the picture of rows dragged to a new place, which follows the pointer at the view's left edge. While
// a column is dragged or resized it shows the columns from their pictures instead, and nothing else
// (the scrolling layer keeps what it showed meanwhile). The drag layer stays empty; the canvas draws the
// scroll bars unless the host's PaintScroller does.
//
// Reads the drag and resize state, the heading settings and the pointer; writes nothing but what the
// dragged rows' picture stores. The synthetic drag that keeps a column drag following the pointer is
// routed after the paint, from the event loop: a drag handler must not change what is being painted.
#include "tbTabulonInternals.h"

#include "Convert.h"
#include "Graphics.h"
#include "Guard.h"
#include "Picture.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

bool tbTabulonInternals::Event_PaintOverlayLayer(
    Graphics& g, const Rect& area, double scale, double x, double y)
{
    return guarded(
        [&] {
            if (!iDataSource)
                return true;
            g.AntiAliased(false);
            const bool dragging = columnDrag.ColumnDragImage != nullptr;
            if (dragging || columnResizeShown()
                || (IsLiveResizing() && settings.iCacheColumnsDuringResize)) {
                const double scrollX = -mbounds.left() / lZoom;
                if (dragging)
                    Draw_DraggingColumns(g, scrollX, 0);
                else
                    Draw_ResizingColumns(g, scrollX, 0);
                g.AntiAliased(true);
                QTimer::singleShot(0, this, [grid = QPointer<tbTabulonInternals>(this)] {
                    if (grid)
                        guarded([&] { grid->FakeMouseDrag(); });
                });
                return true;
            }

            PaintOverlayLayer(g, area, scale, x, y);
            const int headingSpace = Calculate_HeadingSpace(true);
            if (rowDrag.DragReordering && rowDrag.DropInsertionAfterRow > -2) {
                if (!rowDrag.DraggingRowsImage)
                    Render_DraggingRows(false);
                if (!rowDrag.DraggingRowsImage)
                    return false;
                const int left = std::max(0, truncateToInt(mbounds.left()));
                g.DrawPicture(*rowDrag.DraggingRowsImage, left,
                    RelativeMouseY() - rowDrag.DragReorderYOffset * LinuxScale);
            }
            if (iHasHeading() && area.Top() <= headingSpace) {
                Draw_StaticHeader(g, false);
                if (HasBorder() && header.miHeaderOffset > 0) {
                    g.DrawingColor(BorderColor());
                    g.DrawLine(0, header.miHeaderOffset, Width(), header.miHeaderOffset);
                }
            }
            g.AntiAliased(true);
            return true;
        },
        true);
}

bool tbTabulonInternals::Event_PaintDragLayer(
    Graphics& g, const DoubleRect& area, double scale, double x, double y)
{
    Q_UNUSED(g);
    Q_UNUSED(area);
    Q_UNUSED(scale);
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

bool tbTabulonInternals::Event_PaintScroller(Graphics& g,
    bool vertical,
    const Rect& bounds,
    const Rect& thumb,
    double maximum,
    double value,
    bool hovered,
    bool dragging)
{
    return PaintScroller(g, vertical, bounds, thumb, maximum, value, hovered, dragging);
}

bool tbTabulonInternals::Event_PaintScrollers(Graphics& g)
{
    Q_UNUSED(g);
    return false;
}

bool tbTabulonInternals::Event_doPreRender()
{
    // The completion's turn: rows waiting to be merged or sorted move into place now, and the frame
    // shows them where a click then finds them.
    finishPendingRows();
    presentChangedLook();
    // The editor and the live containers follow their cells through scrolling, zooming and whatever
    // the host changed.
    followHeldCells();
    // Each flag is read at its step: an animation that ends in its frame no longer asks for the next.
    if (animation.CellHeightAnimationTimer)
        HandleTimer_CellHeightAnimation();
    if (animation.DragRowAnimationTimer)
        HandleTimer_DragRowAnimation();
    if (animation.FolderAnimationTimer)
        HandleTimer_FolderAnimation();
    return animation.CellHeightAnimationTimer || animation.DragRowAnimationTimer
        || animation.FolderAnimationTimer || columnDrag.ColDragAnimating;
}
