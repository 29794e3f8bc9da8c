// The focus rectangle: the outline the scrolling-layer pass draws around the focused cell over a painted
// region, in a colour made from the platform's focus colour while the grid has the keyboard focus in an
// active window, from the inactive selection colour otherwise. The host may draw it itself through
// DrawCellRect.
//
// Reads: the focused cell, its view rectangle, the folder animation's end row, the system colours.
// Sets the Graphics' drawing colour and pen size for the ring, which the DrawCellRect handler finds set,
// and puts them back after it.
#include "Graphics.h"
#include "tbTabulonInternals.h"

#include <cmath>

Color tbTabulonInternals::computeFocusColor(Color base)
{
    const double value = std::abs((base.Value() - 0.5) * 0.7) + 0.5;
    return Color::HSV(base.Hue(), base.Saturation(), value);
}

void tbTabulonInternals::Draw_CellRect(Graphics& g, double dx, double dy, double shift, double pen)
{
    const std::optional<Pair> focused = FocusedCell();
    if (!focused || focused->Left < 0 || focused->Right < 0)
        return;
    const int row = int(focused->Left);
    int column = int(focused->Right);
    Color base;
    if (FocusIsChild() && isActive())
        base = colours.SystemColorsDict.value(QStringLiteral("FocusColor"), iListHighlightColor());
    else
        base = iListDisabledHighlightColor();

    Rect r = Calculate_RectFromCell(row, column, false, true).Operator_Convert();
    r.Offset(dx, dy);
    if (animation.FolderAnimationEndRow >= 0 && row >= animation.FolderAnimationEndRow)
        r.Offset(0, shift);
    // The ring's pen and colour are its own: what the pass draws after it finds g as it was.
    g.SaveState();
    g.DrawingColor(computeFocusColor(base));
    g.PenSize(std::ceil(std::max(2.0, pen)));
    mapColumnGet(column);
    if (!DrawCellRect(g, r, row, column))
        g.DrawRectangle(r.Left() - 2, std::ceil(r.Top()) - 2, r.Width() + 4, r.Height() + 4);
    g.RestoreState();
}
