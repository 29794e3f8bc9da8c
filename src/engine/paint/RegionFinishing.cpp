// Region finishing of the scrolling layer: after the body's pictures (drawn by the pass), each region in
// turn draws its filed pictures, its lines (cell borders or plain grid lines) and the focus rectangle
// when the focused cell lies in it: the body, the fixed rows, the locked columns, the corner. What stays
// in place thus covers what scrolls under it. The corner adds the strip along the horizontal scroll bar
// and the separator right of the locked columns, drawn while the grid is scrolled sideways.
//
// Offsets: the frame's grid rectangles and column line positions are in zoomed layer units and its row
// line positions and rectangle tops in g, so the lines take only a horizontal offset: the layer's x 0 in
// g for the scrolling columns, and for the locked columns, which stay at the view's left edge, that
// less the scroll.
//
// Reads the frame, the focused cell, the grid-line and separator settings. Writes only into g.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

#include "Convert.h"
#include "Graphics.h"
#include "HorizontalBarRoom.h"

#include <algorithm>
#include <limits>

void tbTabulonInternals::finishScrollingLayerRegions(ScrollingLayerFrame& f)
{
    Graphics& g = f.g;
    const int scrollingX = int(truncateToInteger(f.originX * Zoom()));
    const int fixedX = int(truncateToInteger(f.originX * Zoom() + mbounds.left()));
    const bool lines = f.gridLinesRequired;
    const bool borders = f.cellBordersRequired;
    const std::optional<Color> erase
        = iEraseBackground() ? std::optional<Color>(BackgroundColor()) : std::nullopt;

    // The focused cell by region, read as the pass reaches each region.
    const auto focusIn = [&](bool fixedRow, bool lockedColumn) {
        if (!f.drawFocus)
            return false;
        const std::optional<Pair> focused = FocusedCell();
        if (!focused)
            return false;
        const int row = int(focused->Left);
        const bool locked = int(focused->Right) < f.lockedColumnCount;
        const bool bodyRow = row >= f.lockedRowCount && row < f.rowCount - f.footerRowCount;
        return locked == lockedColumn && (fixedRow ? row < f.lockedRowCount : bodyRow);
    };
    const auto drawFocus = [&](double shift) { Draw_CellRect(g, f.xOff, f.yOff, shift, f.scale); };

    // The body, its pictures drawn already.
    if (borders)
        DrawCellBorders(g, f.bodyGridRects, scrollingX, 0);
    if (lines)
        DrawGridLines(g, f.columnLineXs, f.bodyRowLineYs, scrollingX, 0, true, true);
    if (focusIn(false, false))
        drawFocus(f.rowShift);

    // The insets of the bands that stay in place cover what scrolls under them, as the bar's strip does.
    const double inset = std::ceil(iInset() * Zoom());
    const auto fillMargin = [&](double x, double y, double width, double height) {
        const Color shown = iBackgroundColor();
        g.DrawingColor(shown == Colors::Unset ? TarvoScrollingCanvas::iBackgroundColor() : shown);
        g.FillRectangle(x, y, width, height);
    };

    // The same bands the hit test finds the rows in.
    const FixedBandsInView bands = measureFixedBands();

    // The fixed rows: locked rows, footer rows and the floating group heading. Their bands are cleared
    // first, as the layer is under the body: the rows that scroll under them must not show through rows
    // of translucent colours.
    if (f.lockedRowCount > 0)
        g.ClearRectangle(f.xOff, bands.lockedTop + f.yOff, Width(), bands.lockedBottom - bands.lockedTop);
    if (f.footerRowCount > 0) {
        const int height = Height() - ::horizontalBarRoom(*this) - bands.footerRowsTop;
        g.ClearRectangle(f.xOff, bands.footerRowsTop + f.yOff, Width(), std::max(0, height));
    }
    drawFiledPictures(g, f.footerRowPictures, erase);
    drawFiledPictures(g, f.fixedRowPictures, erase);
    if (borders)
        DrawCellBorders(g, f.footerRowGridRects, scrollingX, 0);
    if (lines && f.footerRowCount > 0)
        DrawGridLines(g, f.columnLineXs, f.footerRowLineYs, scrollingX, 0, true, false);
    if (borders)
        DrawCellBorders(g, f.fixedRowGridRects, scrollingX, 0);
    if (lines && f.lockedRowCount > 0)
        DrawGridLines(g, f.columnLineXs, f.lockedRowLineYs, scrollingX, 0, true, false);
    if (focusIn(true, false))
        drawFocus(f.rowShift);

    // The locked columns over the body rows, kept out of the fixed bands as the body is: their pictures
    // and their lines, which would otherwise cross the margins of the bands from rows scrolled under them.
    const auto clipToBody = [&] {
        g.SaveState();
        if (f.lockedRowCount > 0 || f.footerRowCount > 0) {
            const int top = bands.lockedBottom;
            const int bottom = f.footerRowCount > 0 ? bands.footerRowsTop : Height();
            g.ClipToRectangle(f.xOff, top + f.yOff, Width(), std::max(0, bottom - top));
        }
    };
    clipToBody();
    drawFiledPictures(g, f.lockedColumnPictures, erase);
    g.RestoreState();
    if (inset > 0 && f.lockedColumnCount > 0)
        fillMargin(f.xOff, f.headingSpace + f.yOff, inset, Height() - f.headingSpace);
    if (inset > 0 && f.lockedRowCount > 0)
        fillMargin(0, f.headingSpace + f.yOff, g.Width(), inset);
    if (inset > 0 && f.footerRowCount > 0) {
        // Where the footer band places its rows: above the inset and the bar's room.
        const double below = truncateToInteger(iInset() * Zoom()) + ::horizontalBarRoom(*this);
        fillMargin(0, Height() - below + f.yOff, g.Width(), below);
    }
    clipToBody();
    if (borders)
        DrawCellBorders(g, f.lockedColumnGridRects, fixedX, 0);
    std::vector<int> lockedColumnLineXs;
    if (lines && f.lockedColumnCount > 0) {
        double x = iInset() * lZoom;
        lockedColumnLineXs.push_back(int(truncateToInteger(x)));
        for (int c = 0; c < f.lockedColumnCount; ++c) {
            x += mColumnWidth(c) * lZoom;
            lockedColumnLineXs.push_back(int(truncateToInteger(x)));
        }
        DrawGridLines(g, lockedColumnLineXs, f.bodyRowLineYs, fixedX, 0, false, true);
    }
    g.RestoreState();
    if (focusIn(false, true))
        drawFocus(f.rowShift);

    // The corner: locked columns over the locked and footer rows.
    drawFiledPictures(g, f.footerCornerPictures, erase);
    drawFiledPictures(g, f.cornerPictures, erase);
    if (borders)
        DrawCellBorders(g, f.footerCornerGridRects, fixedX, 0);
    if (lines && f.lockedColumnCount > 0)
        DrawGridLines(g, lockedColumnLineXs, f.footerRowLineYs, fixedX, 0, false, false);
    if (borders)
        DrawCellBorders(g, f.cornerGridRects, fixedX, 0);
    if (lines && f.lockedColumnCount > 0)
        DrawGridLines(g, lockedColumnLineXs, f.lockedRowLineYs, fixedX, 0, false, false);
    // Under the horizontal scroll bar the locked columns give way to the background, over the bar's
    // whole room in view pixels.
    if (::horizontalBarRoom(*this) > 0 && f.lockedColumnCount > 0) {
        const double space = ::horizontalBarRoom(*this);
        fillMargin(0, Height() - space + f.yOff, g.Width(), space);
    }
    // The focused cell of a locked row under a locked column, or of a footer row anywhere.
    if (f.drawFocus) {
        if (const std::optional<Pair> focused = FocusedCell()) {
            const int row = int(focused->Left);
            const bool footer = row >= f.rowCount - f.footerRowCount;
            const bool lockedColumn = int(focused->Right) < f.lockedColumnCount;
            if ((row < f.lockedRowCount && lockedColumn) || footer) {
                // A footer cell of a scrolling column passes under the locked columns as the body's do.
                g.SaveState();
                if (footer && !lockedColumn && f.lockedColumnsWidth > 0)
                    g.ClipToRectangle(f.lockedColumnsWidth + f.xOff, f.yOff, Width(), Height());
                drawFocus(0);
                g.RestoreState();
            }
        }
    }
    if (f.lockedColumnsWidth > 0 && ScrollPositionX() > 0)
        drawLockedColumnSeparator(f);
}

void tbTabulonInternals::drawLockedColumnSeparator(ScrollingLayerFrame& f)
{
    Graphics& g = f.g;
    const Color c = settings.iLockedColumnSeparatorColor;
    const double top = Calculate_HeadingSpace(true) + f.yOff;
    const double x = f.lockedColumnsWidth + f.xOff;
    // One pixel wide whatever pen an earlier drawer used.
    g.SaveState();
    g.AntiAliased(false);
    g.PenSize(1);
    g.DrawingColor(invertcolor(c));
    g.DrawLine(x - 1, top, x - 1, g.Height());
    // A soft shadow one pixel to the right, 150 steps more transparent.
    g.DrawingColor(invertcolor(Color::RGB(c.Red(), c.Green(), c.Blue(), std::min(255, c.Alpha() + 150))));
    g.DrawLine(x, top, x, g.Height());
    g.RestoreState();
}
