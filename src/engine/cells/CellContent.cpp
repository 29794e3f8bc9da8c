// Cell content: Render_CellText draws what one cell shows over its background, by the cell's type: its
// text (formatted by the host, masked in password cells, the cue text of empty entry cells), the
// hierarchy column's indent, disclosure triangle and row picture, the cell's picture, check boxes,
// progress bars, the look of pop-up and date cells, index cells in the heading's look, container
// snapshots, group headings with their show/hide link, the rounded highlight of the folder that receives
// dragged rows, and the cell's border frame.
//
// One unit model: the cell's rectangle and every position are units of g (zoomed content units in a row
// picture), and every point measure (padding, indents, the triangle, gaps, the pictures of controls) is
// multiplied by the zoom. What a host handler sees is unzoomed: the text events draw on a clip scaled
// by the zoom and get the text's left and width in points. What is recorded for hit testing is
// unzoomed too: check boxes from the cell's left edge, moved triangles and the group link from the row
// picture's left edge, both from the row's top.
//
// A CellContentRenderer (CellContentRenderer.h) resolves the cell step by step (style, text, room for
// the hierarchy, pictures and controls), raising the host's events where they fall, and hands what it
// resolved to drawing helpers that know nothing of the engine. This file holds the pass, the text and
// its look and the border frame; CellHierarchy.cpp and CellControls.cpp draw the other parts.
//
// Drawing changes nothing of the grid: it records where check boxes, moved triangles and the group link
// lie (on screen only: printing records nothing) and the check box's side (CBSize); a column that widens
// to fit its cells is asked for here and widened after the pass.
//
// Reads: the data source's cells, rows and columns, the model's cell attributes, the settings and
// colours, the vertical scroller, isActive, FocusIsChild, MousingCell, ActiveContainerCell, the folder
// animation. Writes: CheckBoxHitRects, DisclosureHitRects, CBSize, GroupHideShowLeft and
// GroupHideShowWidth, CellWidthFitRequests.
#include "CellContentRenderer.h"

namespace cellcontent {

void CellContentRenderer::run()
{
    resolveStyle();
    if (r.row > source.Count() - 1)
        return;
    resolveText();
    if (r.printing)
        text = e.textAPageShows(text, r.width / z, fontSize / z, r.height / z);
    type = e.EffectiveCellType(r.row, r.column);
    // The scroller is as wide on the picture as in the view: zoomed units are view pixels.
    scrollerSpace = e.ScrollbarSpace();
    selected = e.isCellDrawnSelected(r.row, r.column);
    if (r.height == 0 || r.width == 0)
        return;
    locateHierarchyColumn();
    if (drawContainerCell())
        return;
    const std::shared_ptr<Engine::ListColumn> column = source.Column(r.column);
    if (column->AutoExpandWidth)
        askToFitColumn();
    if (type == CellTypes::Password)
        text = maskedText(text);
    if (column->Type == CellTypes::Index) {
        e.Render_HeaderCell(g, text, r.column, r.x, r.width, r.height, z, r.printing, !r.printing, r.row, false);
        return;
    }
    if (type == CellTypes::CheckBox)
        prepareCheckBox();
    checkBoxLeft = truncateToInt(2 * z);
    applySelectionColor();
    applyCueText();
    if (hierarchyColumn)
        layOutHierarchyColumn();
    drawCellPicture();
    {
        // Everything after is clipped to the cell's column, from its top down.
        const ScopedClip cellClip(e, g, r.printing, r.x, r.y, truncateToInt(r.width * e.LinuxScale + 1),
            truncateToInt(g.Height() * e.LinuxScale + 1));
        if (type == CellTypes::Progress)
            drawProgressBar();
        g.FontSize(fontSize);
        g.FontName(fontName);
        if (r.column > 0 && r.isGroupRow)
            return;
        applyDisabledColor();
        if (hierarchyColumn) {
            forgetMovedDisclosure();
            if (r.isGroupRow) {
                drawGroupHeading();
                return;
            }
            if (folderRow)
                drawDisclosure();
        }
        if (type == CellTypes::Progress)
            text.clear();
        drawRowPicture();
        if ((type == CellTypes::PopupMenu || type == CellTypes::DateChooser) && !r.printing)
            drawControlLook();
        prepareTextStyle();
        const Alignments alignment = resolveAlignment();
        if (type == CellTypes::CheckBox)
            placeCheckBox(alignment);
        textLeft += double(source.ColumnAlignmentOffset(r.column));
        const bool handled = raiseTextPaint(r.width + 1, r.height + 1, false);
        if (!handled && type != CellTypes::Progress)
            drawCellText(alignment);
    }
    drawBorder();
}

// The cell's own style, else its row's, column's or the grid's, and the room for its text.
void CellContentRenderer::resolveStyle()
{
    publicColumn = r.column;
    e.mapColumnGet(publicColumn);
    bold = e.iCellBold(r.row, publicColumn);
    italic = e.iCellItalic(r.row, publicColumn);
    fontSize = e.iCellFontSize(r.row, publicColumn) * z;
    if (fontSize == 0)
        fontSize = Engine::SystemFontSize() * z;
    fontName = e.iCellFont(r.row, publicColumn);
    textColor = e.iCellTextColor(r.row, publicColumn);
    // Both sides keep at least a margin, on screen and on paper alike: at the zoom on screen, in points
    // on paper whatever the page's scale.
    const double inset = enginestate::textInset(padding) * (r.printing ? 1 : z);
    textLeft = inset;
    textWidth = r.width - 2 * inset;
    wrap = r.wrapText ? TextWrapModes::Wrap : e.get_cellWrap(r.row, r.column);
}

// The host's formatted text, else the stored one.
void CellContentRenderer::resolveText()
{
    if (e.FormatCellText.isImplemented()) {
        QString formatted;
        if (e.FormatCellText(r.row, publicColumn, source.CellValue(r.row, r.column, QVariant()), formatted)) {
            text = formatted;
            return;
        }
    }
    text = source.CellText(r.row, r.column);
}

// The cell is drawn again once the column has widened; widening it now would change the layout that
// the drawing runs in.
void CellContentRenderer::askToFitColumn()
{
    e.maps->CellWidthFitRequests.insert(quint64(e.Make_cellKey(r.row, r.column, false, true)));
    e.timers.CellWidthFitTimer->Mode(1);
}

// Selected cells in a focused grid take the highlighted text colour; a disabled grid's text is the
// disabled colour. Printing keeps the cell's own.
void CellContentRenderer::applySelectionColor()
{
    if (selected && !r.printing && (e.isActive() || e.FocusIsChild()))
        textColor = e.iListHighlightedTextColor();
    applyDisabledColor();
}

void CellContentRenderer::applyDisabledColor()
{
    if (!r.printing && !e.isEnabled())
        textColor = e.iListDisabledTextColor();
}

// An empty entry cell shows its cue text, faded.
void CellContentRenderer::applyCueText()
{
    if (!text.isEmpty()
        || (type != CellTypes::Editable && type != CellTypes::PopupMenu && type != CellTypes::Password))
        return;
    text = e.iCellCueText(r.row, publicColumn);
    textColor = Color::RGB(textColor.Red(), textColor.Green(), textColor.Blue(), kCueTransparency);
}

void CellContentRenderer::prepareTextStyle()
{
    if (fontName.isEmpty() || textEquals(fontName, QStringLiteral("System")))
        fontName = e.SystemFont();
    g.AntiAliased(true);
    g.DrawingColor(textColor);
    g.FontName(fontName);
    g.Italic(italic);
    g.Bold(bold);
    g.FontSize(fontSize);
}

// The column's alignment, unless the cell's format names one.
Alignments CellContentRenderer::resolveAlignment()
{
    const Alignments alignment = source.ColumnAlignment(r.column);
    if (!source.HasCellFormats())
        return alignment;
    const std::shared_ptr<FormatDictionary> format = source.CellFormat(r.row, r.column, false);
    if (!format)
        return alignment;
    return Alignments(integerFromVariant(format->Lookup(FormatKeys::Alignment, qint64(alignment))));
}

// CellTextPaint: the handler draws on a clip of the cell scaled to points and gets the text's left and
// width in points; the heading form places the text's baseline 4 points above the cell's bottom. The
// left and width it leaves are taken back; so are the font and colour it left on the clip unless it
// drew the text itself (True).
bool CellContentRenderer::raiseTextPaint(int clipWidth, int clipHeight, bool heading)
{
    if (!e.CellTextPaint.isImplemented())
        return false;
    Graphics clip = g.Clip(r.x, r.y, clipWidth, clipHeight);
    clip.ScaleX(clip.ScaleX() * z);
    clip.ScaleY(clip.ScaleY() * z);
    clip.AntiAliased(true);
    clip.DrawingColor(textColor);
    clip.FontName(fontName);
    clip.FontSize(fontSize / z);
    clip.Bold(bold);
    clip.Italic(italic);
    const int baseline = heading ? truncateToInt(r.height / z - 4)
                                 : truncateToInt(truncateToInt(r.height / z - clip.TextHeight()) / 2 + clip.FontAscent());
    double left = textLeft / z, width = textWidth / z;
    const bool handled = e.CellTextPaint(clip, r.row, publicColumn, left, baseline, width);
    textLeft = left * z;
    textWidth = width * z;
    if (handled)
        return true;
    clip.FontUnit(Graphics::FontUnits::Point);
    textColor = clip.DrawingColor();
    fontSize = clip.FontSize() * z;
    fontName = clip.FontName();
    bold = clip.Bold();
    italic = clip.Italic();
    g.CharacterSpacing(clip.CharacterSpacing());
    return false;
}

// The text in its room, clipped to it on screen.
void CellContentRenderer::drawCellText(Alignments alignment)
{
    if (text.isEmpty())
        return;
    const Alignments vertical = useVerticalAlignment ? e.EffectiveCellValign(r.row, r.column) : Alignments::Default;
    const ScopedClip textClip(e, g, r.printing, truncateToInt(r.x + textLeft - double(source.ColumnAlignmentOffset(r.column))),
        r.y, truncateToInt(textWidth), r.height);
    e.DrawText(g, text, truncateToInt(r.x + textLeft), r.y, truncateToInt(textWidth), r.height, alignment, vertical, fontName, bold,
        italic, fontSize, textColor, r.printing, wrap, r.opaque, 0);
}

// The cell's single border colour frames it, adapted to dark mode.
void CellContentRenderer::drawBorder()
{
    const Color border = source.CellBorderColorAt(r.row, r.column, Colors::Unset);
    if (border != Colors::Unset)
        drawBorderFrame(g, r.x, r.y, r.width, r.height, e.invertcolor(border));
}
} // namespace cellcontent

void tbTabulonInternals::Render_CellText(Graphics& g,
    int x,
    int y,
    int row,
    int column,
    int width,
    int height,
    double zoom,
    Color backColor,
    bool isDropTarget,
    bool isGroupRow,
    bool isFolderRow,
    bool printing,
    bool opaqueBackground,
    int printOffsetX,
    int printOffsetY,
    bool wrapText)
{
    Q_UNUSED(isFolderRow);
    const cellcontent::CellRequest request { x, y, row, column, width, height, zoom, backColor, isDropTarget,
        isGroupRow, printing, opaqueBackground, printOffsetX, printOffsetY, wrapText };
    cellcontent::CellContentRenderer(*this, g, request).run();
}

void tbTabulonInternals::HandleTimer_FitCellWidths(TimerTVK* timer)
{
    if (timer)
        timer->Mode(0);
    absl::flat_hash_set<quint64> requests;
    requests.swap(maps->CellWidthFitRequests);
    if (!isOpen)
        return;
    for (const quint64 key : requests) {
        const int row = iDataSource->RowByID(quint32(key));
        const int column = columnOfCellKey(key);
        if (row < 0 || column >= iDataSource->ColumnCount())
            continue;
        // Laid out again after each widening, so that a narrower cell after it does not narrow it back.
        const QString before = iDataSource->Column(column)->WidthExpression;
        adjustColumnForCellWidth(row, column);
        if (iDataSource->Column(column)->WidthExpression != before)
            Calculate_ColumnWidths();
    }
}
