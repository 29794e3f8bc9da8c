// The folder expansion animation image: while a folder opens or closes, the pass does not paint its
// child rows from their own pictures. One picture of them (ChildRowsImage) is drawn into the gap under
// the folder, cut to the part of the gap open at the animation's progress, and the rows below move with
// the gap.
//
// Opening: the gap grows from the folder's bottom. The rows of the animated range (up to and including
// FolderAnimationEndRow) are left out; the first of them draws the picture, open + 1 high; the rows
// below the range, whose tops already allow for the whole range, move up by what is not yet open.
// Closing: the row below the folder draws the picture at its top, open high, and every row below the
// folder, whose tops already leave the range out, moves down by what is not yet closed.
// Standard shows the picture's top part, DropIn its bottom part, so that the rows seem to drop in.
//
// Reads the animation fields; makes ChildRowsImage when it is missing; writes the row's top and the
// frame's rowShift, and draws into g at once, under the pictures the pass draws after its row loop.
#include "ScrollingLayerFrame.h"
#include "tbTabulonInternals.h"

#include "Convert.h"
#include "Graphics.h"
#include "Picture.h"

#include <cmath>

bool tbTabulonInternals::paintFolderAnimationRow(ScrollingLayerFrame& f, PaintedRow& row)
{
    const Animations& a = animation;
    if (a.FolderAnimationEndRow <= -1 || a.FolderAnimationpercent >= 1.0)
        return true;
    if (!a.ChildRowsImage)
        Render_ChildRows(a.FolderAnimationStartRow);
    if (!a.ChildRowsImage)
        return true;
    const Picture& image = *a.ChildRowsImage;
    const double height = double(truncateToInteger(image.pointHeight()));
    const double p = a.FolderAnimationpercent;
    const int r = row.row;
    const int start = a.FolderAnimationStartRow;
    const bool dropIn = settings.iFolderAnimationStyle == FolderAnimationStyles::DropIn;
    // The picture's x 0 is the view's left edge.
    const double viewLeft = ScrollPositionX() - f.originX * f.scale;
    const auto drawOpenPart = [&](double top, double open, double clipHeight) {
        const double offset = dropIn ? height - open : 0;
        Graphics clip = f.g.Clip(viewLeft, top, f.g.Width() - viewLeft, clipHeight);
        clip.DrawPicture(image, 0, -offset);
    };

    if (a.FolderAnimationExpanding) {
        const double open = height * p;
        if (r > start && r <= a.FolderAnimationEndRow) {
            if (r == start + 1)
                drawOpenPart(row.y, open, open + 1);
            return false;
        }
        if (r > a.FolderAnimationEndRow) {
            f.rowShift = int(truncateToInteger(open - a.FolderAnimationMax));
            row.y += f.rowShift;
        }
        return true;
    }
    // Closing: only the row below the folder draws the picture, wherever the footer rows are. When that
    // row is a footer row under a scrolling folder, the strip still opens right under the folder, not at
    // the footer's fixed place: where the scrolling rows end and the first empty row goes (the footer
    // band is drawn over it where they meet).
    if (r == start + 1) {
        double top = row.y;
        if (f.isFooterRow(r) && !f.isFixedRow(start))
            top = std::ceil(RowTopDisplay(f.rowCount) + f.yOff);
        drawOpenPart(top, height * (1 - p), height * (1 - p));
    }
    if (r > start) {
        f.rowShift = int(truncateToInteger((1 - p) * height));
        row.y += f.rowShift;
    }
    return true;
}
