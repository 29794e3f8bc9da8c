// Cell background: Render_CellBG, the first thing drawn for a cell. The host may paint it itself
// (CellBackgroundPaint); otherwise, on screen, while the grid takes its colours from the system and the
// cell has no colour of its own, the platform's list colours fill the cell; else the colour the caller
// chose (the cell's, its row's or the selection's) fills the cell and the band of its row.
//
// Reads: isMojave, the colour switches and the platform's fill colours, isActive and FocusIsChild, the
// cell's own background colour and its selection, RowBGIsOdd. Writes nothing but g's DrawingColor,
// which is left at the caller's colour whichever way the background is painted.
#include "DataSource.h"
#include "Graphics.h"
#include "tbTabulonInternals.h"

#include <QColor>

namespace {
// The platform's fill while it applies, drawn over the cell alone.
void fillWithPlatformColor(Graphics& g, const Rect& cell, const QColor& fill)
{
    g.SaveState();
    g.DrawingColor(Color::fromQColor(fill));
    g.FillRectangle(cell.Left(), cell.Top(), cell.Width(), cell.Height());
    g.RestoreState();
}

// The caller's colour over the cell when it reaches below its row band, then over the row band, so that
// the background always reaches the bottom of the row; a fully transparent colour paints nothing.
void fillWithColor(Graphics& g, const Rect& cell, int rowHeight, Color color)
{
    if (color.Alpha() == 0xFF)
        return;
    g.DrawingColor(color);
    if (rowHeight < cell.Height())
        g.FillRectangle(cell.Left(), cell.Top(), cell.Width(), cell.Height());
    g.FillRectangle(cell.Left(), cell.Top(), cell.Width(), rowHeight);
}
} // namespace

void tbTabulonInternals::Render_CellBG(Graphics& g,
    int x,
    int y,
    int row,
    int column,
    int width,
    int height,
    int rowHeight,
    Color color,
    bool printing)
{
    if (width == 0)
        return;
    g.DrawingColor(color);
    if (CellBackgroundPaint.isImplemented()) {
        int publicColumn = column;
        mapColumnGet(publicColumn);
        Graphics clip = g.Clip(x, y, width, height);
        clip.AntiAliased(false);
        if (CellBackgroundPaint(clip, row, publicColumn))
            return;
    }
    const Rect cell(x, y, width, height);
    tbDataSource& source = requireDataSource();
    const bool selected = isCellDrawnSelected(row, column);
    const bool platformFill = !printing && isMojave && colours.mUsesSystemColors
        && !source.CellHasBackgroundColor(row, column) && (!selected || colours.mUsesThemeHighlightColor);
    if (!platformFill) {
        fillWithColor(g, cell, rowHeight, color);
        return;
    }
    QColor fill;
    if (selected) {
        fill = isActive() || FocusIsChild() ? colours.MojaveSelectedRowColor
                                            : colours.MojaveSelectedRowColorDisabled;
    } else if (iUsesAlternatingRowColors() && !colours.mojaveAlternatingContentColor.empty()) {
        const std::vector<QColor>& alternating = colours.mojaveAlternatingContentColor;
        fill = RowBGIsOdd(row) ? alternating.front() : alternating[std::min<std::size_t>(1, alternating.size() - 1)];
    } else {
        fill = colours.mojaveControlBackgroundColor;
    }
    fillWithPlatformColor(g, cell, fill);
}
