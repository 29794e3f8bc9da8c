// The parts of a cell's content that are controls and pictures: check boxes, progress bars, the look of
// pop-up and date cells, the cell's own picture and the snapshot of a container. Part of the cell content
// renderer (CellContentRenderer.h).
#include "CellContentRenderer.h"

namespace cellcontent {

// A cell that shows a container draws the container's snapshot in place of its content (the live
// container stands over its own cell instead). False when the cell has none to show.
bool CellContentRenderer::drawContainerCell()
{
    const QPointer<TarvoTabulon::CellContainer> container = source.CellContainer(r.row, r.column);
    if (container.isNull())
        return false;
    const ContainerBox box = containerBox(container);
    if ((r.printing && !box.printable) || e.iRowIsGroup(r.row))
        return false;
    if (hierarchyColumn) {
        indent = truncateToInt(source.RowDepth(r.row) * kIndentPerLevel * z + indent);
        if (e.iRowIsFolder(r.row)) {
            applyDisabledColor();
            forgetMovedDisclosure();
            drawDisclosure();
        }
        if (e.iHierarchical())
            indent = truncateToInt(indent + kIndentPerLevel * z);
    }
    double left = r.x + indent, width = r.width - indent;
    double top = r.y, height = r.height;
    if (!box.fillWidth)
        alignWithin(e.iCellAlignment(r.row, publicColumn), left, width, box.width * z);
    if (!box.fillHeight)
        alignWithin(e.iCellVerticalAlignment(r.row, publicColumn), top, height, box.height * z);
    if (r.printing) {
        e.Render_CellContainer(g, container, r.row, r.column, truncateToInt(width), truncateToInt(height), truncateToInt(left - r.printOffsetX),
            truncateToInt(top - r.printOffsetY), r.backColor, r.printing, z);
    } else if (e.editing.ActiveContainerCell != Pair { r.row, r.column }) {
        e.Render_CellContainer(g, container, r.row, r.column, truncateToInt(width), truncateToInt(height), truncateToInt(left), truncateToInt(top),
            r.backColor, r.printing, z);
    }
    return true;
}

void CellContentRenderer::prepareCheckBox()
{
    useVerticalAlignment = false;
    checkBox = e.Render_CheckBox(
        source.CellState(r.row, r.column), source.CellCheckEnabled(r.row, r.column), r.backColor, &e);
    if (e.settings.mControlCellsUseSystemFont) {
        fontName = e.SystemFont();
        fontSize = Engine::SystemFontSize() * z;
    }
    if (checkBox)
        e.layoutCache.CBSize = truncateToInt(checkBox->pointWidth() * z);
}

// The cell's picture, within the cell's height less its padding and the text's width, placed by the
// column's alignment; the text moves beside it. A template picture is tinted as the row picture is: the
// text colour on a selected cell, the highlight colour otherwise.
void CellContentRenderer::drawCellPicture()
{
    const std::shared_ptr<Picture> picture = source.CellPicture(r.row, r.column);
    if (!picture)
        return;
    g.DrawingColor(selected ? textColor : e.iListHighlightColor());
    const double pad = padding * z;
    const double scale = MinD(
        z / g.ScaleX(), MinD((r.height - pad) / picture->Height(), textWidth / picture->Width()));
    if (!(scale > 0))
        return;
    const double width = picture->Width() * scale, height = picture->Height() * scale;
    const double top = r.y + MaxInt(0, truncateToInt((r.height - height) / 2));
    switch (source.ColumnAlignment(r.column)) {
    case Alignments::Default:
    case Alignments::Left:
        drawTemplate(g, *picture, r.x + textLeft, top, width, height);
        textLeft += width + pad;
        textWidth -= width + pad;
        break;
    case Alignments::Center:
        drawTemplate(g, *picture, r.x + truncateToInt(textWidth / 2 - width / 2 + textLeft), top, width, height);
        break;
    case Alignments::Right:
        drawTemplate(g, *picture, r.x + truncateToInt(r.width - pad - width), top, width, height);
        textWidth -= width + pad;
        break;
    default:
        break;
    }
}

// The bar across the text's room; the value goes to the picture as stored.
void CellContentRenderer::drawProgressBar()
{
    const double value = source.CellValue(r.row, r.column, 0).toDouble();
    const Size size(MaxInt(1, truncateToInt(textWidth / z)), MaxInt(1, truncateToInt(r.height / z)));
    if (const std::shared_ptr<Picture> bar = e.Render_ProgressBar(value, r.backColor, size, &e))
        drawPicture(g, *bar, r.x + textLeft, r.y, textWidth, r.height);
}

// The pop-up button's arrows or the date cell's pull-down at the cell's right edge; the text keeps to
// one line left of them.
void CellContentRenderer::drawControlLook()
{
    if (e.settings.mControlCellsUseSystemFont) {
        fontName = e.SystemFont();
        fontSize = Engine::SystemFontSize() * z;
    }
    useVerticalAlignment = false;
    wrap = TextWrapModes::Truncate;
    const Size request(MaxInt(1, truncateToInt(textWidth / z)), MaxInt(1, truncateToInt(r.height / z)));
    std::shared_ptr<Picture> look;
    if (type == CellTypes::DateChooser) {
        if (e.PaintDatePickerIcon.isImplemented()) {
            Graphics clip = g.Clip(r.x, r.y, r.width, r.height);
            clip.DrawingColor(e.iTextColor());
            int width = truncateToInt(r.width - kDateRoom * z);
            e.PaintDatePickerIcon(clip, r.row, publicColumn, width);
        }
        look = e.Render_PopupCalendar(text, r.backColor, request, &e, false);
    } else {
        look = e.Render_PopupMenu(text, r.backColor, request, &e, false);
    }
    if (look) {
        const double width = look->pointWidth() * z / e.LinuxScale;
        const double height = look->pointHeight() * z / e.LinuxScale;
        drawPicture(g, *look, r.x + r.width - width - padding * z, r.y + (r.height - height) / 2, width, height);
    }
    if (!selected) {
        applyDisabledColor();
        g.DrawingColor(textColor);
    }
    textWidth -= (type == CellTypes::PopupMenu ? kPopupRoom : kDateRoom) * z;
}

// The check box and its label by the alignment: left, centred together, or the box at the right with
// the label ending at it; Decimal leaves the box at the left edge and the text where it was. The box
// with its label is recorded for hit testing (in points from the cell's left edge and the row's top).
void CellContentRenderer::placeCheckBox(Alignments alignment)
{
    const int box = e.layoutCache.CBSize;
    const double gap = kCheckBoxGap * z;
    const double labelWidth = text.isEmpty() ? 0 : g.TextWidth(text) + gap;
    switch (alignment) {
    case Alignments::Default:
    case Alignments::Left:
        checkBoxLeft = truncateToInt(textLeft);
        textWidth -= box + padding * z;
        textLeft += gap + box;
        break;
    case Alignments::Center:
        checkBoxLeft = truncateToInt(std::max(0.0, textWidth - labelWidth - box) / 2 + textLeft);
        textLeft = checkBoxLeft + gap + box;
        textWidth = std::min(labelWidth, textWidth - box - gap);
        break;
    case Alignments::Right:
        checkBoxLeft = truncateToInt(textLeft + textWidth - box);
        textLeft = checkBoxLeft - std::min(textWidth - box, labelWidth);
        textWidth = std::min(labelWidth, textWidth - box - gap);
        break;
    default:
        break;
    }
    // The box with its label: the label follows the box, except at the right, where it leads up to it.
    double hitLeft = checkBoxLeft, hitWidth = box + labelWidth;
    if (alignment == Alignments::Right) {
        hitLeft = textLeft;
        hitWidth = checkBoxLeft + box - textLeft;
    }
    const double top = (r.height - box) / 2.0;
    // Paper takes no clicks: a printout of millions of rows would otherwise file a rectangle for each.
    if (!r.printing)
        e.maps->recordCheckBoxHitRect(
            e.cacheKeyOfRow(r.row), r.column, Rect(hitLeft / z, top / z, hitWidth / z, box / z));
    if (checkBox) {
        drawPicture(g, *checkBox, r.x + checkBoxLeft, r.y + top, checkBox->pointWidth() * z / e.LinuxScale,
            checkBox->pointHeight() * z / e.LinuxScale);
    }
}
} // namespace cellcontent
