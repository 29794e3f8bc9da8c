// The parts of a cell's content that come from the rows' hierarchy: the hierarchy column's indent,
// disclosure triangle (moved or animated with its folder) and row picture, a group row's heading and its
// show/hide link, and the rounded highlight of the folder that receives dragged rows. Part of the cell
// content renderer (CellContentRenderer.h).
#include "CellContentRenderer.h"

namespace cellcontent {

// The hierarchy column is the first, or the second behind an index column.
void CellContentRenderer::locateHierarchyColumn()
{
    hierarchyColumn = r.column == (source.Column(0)->Type == CellTypes::Index ? 1 : 0);
    folderRow = hierarchyColumn && source.isFolder(r.row);
    const bool scrollerOnLeft
        = !e.AllowAutoHideScrollbars() && e.ScrollV && e.ScrollV->Visible() && e.ScrollerOnLeft();
    leftScrollerRoom = scrollerOnLeft ? scrollerSpace : 0;
    indent = leftScrollerRoom;
}

// The room of the scroller on the left, the drop-target look, the row picture and the hierarchy's
// indentation, each taken from the text's room.
void CellContentRenderer::layOutHierarchyColumn()
{
    const int depth = source.RowDepth(r.row);
    indent = truncateToInt(depth * kIndentPerLevel * z);
    if (leftScrollerRoom != 0) {
        textLeft += scrollerSpace;
        textWidth -= scrollerSpace;
        indent += scrollerSpace;
    }
    if (r.isDropTarget && !r.isGroupRow)
        drawDropTargetHighlight();
    rowPicture = r.isGroupRow ? nullptr : e.iRowPicture(r.row);
    if (rowPicture) {
        // At most one picture pixel to a pixel at the zoom, and no taller than the cell less its padding.
        rowPictureScale = MinD(z / g.ScaleX(),
            (source.CellHeight(r.row, r.column) - padding) * z / double(rowPicture->Height()));
        if (rowPictureScale > 0) {
            const double room = rowPicture->Width() * rowPictureScale + padding * z;
            textLeft += room;
            textWidth -= room;
        } else {
            rowPicture.reset();
        }
    }
    if (e.iHierarchical() && !source.isGroup(source.RowParent(r.row))) {
        const double levels = (depth + 1) * kIndentPerLevel * z;
        textLeft += levels;
        textWidth -= levels;
        triangleRoom = truncateToInt(kIndentPerLevel * z);
    }
}

// The folder that receives dragged rows: a rounded highlight behind its text, which turns bold.
void CellContentRenderer::drawDropTargetHighlight()
{
    g.FontName(fontName);
    g.FontSize(fontSize);
    g.Bold(bold);
    g.Italic(italic);
    const int th = truncateToInt(g.TextHeight());
    const int arc = truncateToInt(th * 0.7);
    g.DrawingColor(e.iListHighlightColor());
    mFillRoundRectangle(g, r.x + indent, r.y + truncateToInt(r.height / 2.0 - th / 2.0 - 2 * z), r.width - indent,
        truncateToInt(th + 3 * z), arc, arc);
    bold = true;
    textColor = e.iListHighlightedTextColor();
}

// A triangle drawn afresh is where it belongs until a handler moves it again. Paper takes no clicks:
// printing leaves what the screen recorded.
void CellContentRenderer::forgetMovedDisclosure()
{
    if (!r.printing)
        e.maps->DisclosureHitRects.erase(e.cacheKeyOfRow(r.row));
}

// The folder's triangle, which the host may draw itself, move or resize; a moved triangle moves the
// text with it and is recorded for hit testing.
void CellContentRenderer::drawDisclosure()
{
    useVerticalAlignment = false;
    const int side = truncateToInt(kTriangleSide * z);
    const int startX = truncateToInt((padding + 2) * z + indent + r.x);
    const int startY = truncateToInt(r.height / 2.0 + r.y - 4 * z);
    int x = startX, y = startY, width = side, height = side;
    const bool handled = e.DisclosureWidgetPaint.isImplemented() && e.DisclosureWidgetPaint(g, r.row, x, y, width, height);
    if (!handled && width > 0 && height > 0) {
        const Engine::Animations& animation = e.animation;
        double rotation = source.RowExpanded(r.row) ? kOpenRotation : 0;
        if (animation.FolderAnimationRow == r.row && animation.FolderAnimationpercent < 1) {
            const double done = animation.FolderAnimationpercent;
            rotation = kAnimatedRotation * (animation.FolderAnimationExpanding ? done : 1 - done);
        }
        drawDisclosureTriangle(g, x + 4 * z, y + 4 * z, g.isPdf() ? 1 : z, rotation, textColor);
    }
    if (x == startX && y == startY && width == side && height == side)
        return;
    const double moved = (x - startX) + (width - side);
    textLeft += moved;
    textWidth -= moved;
    if (!r.printing)
        e.maps->DisclosureHitRects[e.cacheKeyOfRow(r.row)] = Rect(x / z, y / z, width / z, height / z);
}

// A group row's heading across the whole row: the group's style, the show/hide link while the pointer
// is over the row, the container of the row's first cell at the right end.
void CellContentRenderer::drawGroupHeading()
{
    bold = e.iGroupHeadingBold();
    fontSize = e.iGroupHeadingFontSize() * z;
    textColor = e.iGroupHeadingTextColor();
    g.FontName(fontName);
    g.FontSize(fontSize);
    g.Bold(bold);
    if (r.isDropTarget) {
        g.DrawingColor(e.iListHighlightColor());
        const int th = truncateToInt(g.TextHeight());
        mFillRoundRectangle(g, truncateToInt(r.x + textLeft), truncateToInt(r.y + 2 * z), truncateToInt(g.TextWidth(text) + 6 * z),
            truncateToInt(r.height - 3 * z), th / 2, th / 2);
        textColor = e.iListHighlightedTextColor();
    }
    g.DrawingColor(textColor);
    const std::optional<Pair> mousing = e.MousingCell();
    if (mousing && mousing->Left == r.row)
        drawGroupLink();
    const QPointer<TarvoTabulon::CellContainer> container = source.CellContainer(r.row, 0);
    if (!container.isNull()) {
        const double width = containerBox(container).width * z;
        textWidth -= width;
        e.Render_CellContainer(g, container, r.row, r.column, truncateToInt(width), r.height, truncateToInt(r.x + textWidth),
            r.y - r.printOffsetY, r.backColor, r.printing, z);
    }
    if (raiseTextPaint(r.width, r.height, true))
        return;
    e.DrawStringTruncated(g, text, r.x + textLeft + 2 * z, r.y + 2 * z, textWidth - 4 * z, r.height - 4 * z,
        int(source.ColumnAlignment(r.column)), int(Alignments::Middle), fontName, bold, italic, fontSize,
        textColor, r.printing, r.opaque);
}

// "Hide" or "Show" at the right end of the heading, recorded for the click handling where it is drawn; a
// group row that suppresses it records a width of 0.
void CellContentRenderer::drawGroupLink()
{
    if (source.GroupSuppressShowHideText(r.row)) {
        e.layoutCache.GroupHideShowWidth = 0;
        e.layoutCache.GroupHideShowRowID = 0;
        return;
    }
    g.FontSize(fontSize);
    const QString link = e.iRowExpanded(r.row) ? e.iGroupHideText() : e.iGroupShowText();
    const double linkWidth = std::trunc(g.TextWidth(link + QLatin1Char(' ')));
    const double inset = e.iInset() * z;
    textWidth -= linkWidth + inset;
    if (e.ScrollV && e.ScrollV->Visible())
        textWidth -= scrollerSpace;
    e.layoutCache.GroupHideShowWidth = truncateToInt(linkWidth / z);
    e.layoutCache.GroupHideShowLeft = truncateToInt(textWidth / z);
    if (!r.printing)
        e.layoutCache.GroupHideShowRowID = e.cacheKeyOfRow(r.row);
    // The room measured holds the link and a space; a space narrower than the margins would cut it.
    const double linkRoom = std::max(linkWidth - 4 * z, std::ceil(g.TextWidth(link)));
    e.DrawStringTruncated(g, link, textWidth + r.x + 2 * z, r.y + 2 * z, linkRoom, r.height - 4 * z,
        int(source.ColumnAlignment(r.column)), int(Alignments::Middle), fontName, bold, italic, fontSize,
        textColor, r.printing, r.opaque);
}

// The row picture right of the triangle's room; a template picture takes the text colour when the cell
// is selected, the highlight colour otherwise.
void CellContentRenderer::drawRowPicture()
{
    if (!rowPicture)
        return;
    g.DrawingColor(selected ? textColor : e.iListHighlightColor());
    const double width = rowPicture->Width() * rowPictureScale, height = rowPicture->Height() * rowPictureScale;
    drawTemplate(g, *rowPicture, r.x + indent + triangleRoom + padding * z, r.y + (r.height - height) / 2, width,
        height);
}
} // namespace cellcontent
