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
// A CellContentRenderer resolves the cell step by step (style, text, room for the hierarchy, pictures
// and controls), raising the host's events where they fall, and hands what it resolved to the drawing
// helpers of the anonymous namespace, which know nothing of the engine. Drawing changes nothing of the
// grid: it records where check boxes, moved triangles and the group link lie (on screen only: printing
// records nothing) and the check box's side (CBSize); a column that widens to fit its cells is asked
// for here and widened after the pass.
//
// Reads: the data source's cells, rows and columns, the model's cell attributes, the settings and
// colours, the vertical scroller, isActive, FocusIsChild, MousingCell, ActiveContainerCell, the folder
// animation. Writes: CheckBoxHitRects, DisclosureHitRects, CBSize, GroupHideShowLeft and
// GroupHideShowWidth, CellWidthFitRequests.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "FormatDictionary.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "Object2D.h"
#include "Picture.h"
#include "TarvoGeometry.h"
#include "TarvoScrollerClass.h"
#include "TemplatePicture.h"
#include "TimerTVK.h"
#include "VariantValues.h"
#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <cmath>

namespace {
using Engine = tbTabulonInternals;
using Alignments = Engine::Alignments;
using CellTypes = Engine::CellTypes;
using TextWrapModes = Engine::TextWrapModes;
using TarvoGeometry::MaxInt;
using TarvoGeometry::MinD;

// Point measures, multiplied by the zoom where they are used.
constexpr double kIndentPerLevel = 15;
constexpr double kTriangleSide = 8;
constexpr double kCheckBoxGap = 3;
constexpr double kPopupRoom = 15;
constexpr double kDateRoom = 30;
// Cue text is the text colour at this transparency.
constexpr int kCueTransparency = 150;
// The disclosure triangle's rotation for an open folder, and its end while the folder animates.
constexpr double kOpenRotation = 1.57;
constexpr double kAnimatedRotation = 1.62;

// The arguments of one call.
struct CellRequest {
    int x, y, row, column, width, height;
    double zoom;
    Color backColor;
    bool isDropTarget, isGroupRow, printing, opaque;
    int printOffsetX, printOffsetY;
    bool wrapText;
};

// What the renderer reads of a cell container: its size and how it sits in its cell.
struct ContainerBox {
    double width = 0;
    double height = 0;
    bool fillWidth = true;
    bool fillHeight = true;
    bool printable = true;
};

ContainerBox containerBox(const QPointer<TarvoTabulon::CellContainer>& container)
{
    return { double(container->Width()), double(container->Height()), container->FillCellWidth,
        container->FillCellHeight, container->Printable };
}

// The canvas's nested clip of g for a scope; nothing while printing.
class ScopedClip {
public:
    ScopedClip(Engine& e, Graphics& g, bool printing, int x, int y, int width, int height)
        : mEngine(printing ? nullptr : &e)
        , mGraphics(g)
    {
        if (mEngine)
            mEngine->ClipGraphics(g, x, y, 0, 0, width, height, true);
    }
    ~ScopedClip()
    {
        if (mEngine)
            mEngine->ClipGraphics(mGraphics, 0, 0, 0, 0, 0, 0, false);
    }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    Engine* mEngine;
    Graphics& mGraphics;
};

// ---------------------------------------------------------------------------------------------------
// Drawing helpers: each draws one thing from plain values.

// A picture stretched into a rectangle.
void drawPicture(Graphics& g, const Picture& picture, double x, double y, double width, double height)
{
    g.DrawPicture(picture, x, y, width, height, 0, 0, picture.Width(), picture.Height());
}

// A picture stretched into a rectangle, tinted in g's DrawingColor when it is a TemplatePicture.
void drawTemplate(Graphics& g, const Picture& picture, double x, double y, double width, double height)
{
    TarvoTabulon::Drawtemplate(g, picture, x, y, width, height, 0, 0, picture.Width(), picture.Height());
}

// The disclosure triangle, made once for the program: pointing right, centred on its origin.
FigureShape& disclosureFigure()
{
    static FigureShape figure;
    static const bool made = [] {
        figure.AddLine(-3, -4, 4, 0);
        figure.AddLine(4, 0, -3, 4);
        figure.AddLine(-3, 4, -3, -4);
        figure.BorderOpacity(0);
        figure.FillOpacity(100);
        return true;
    }();
    Q_UNUSED(made);
    return figure;
}

// The triangle centred on x, y; rotation 0 points right, about 1.57 down.
void drawDisclosureTriangle(Graphics& g, double x, double y, double scale, double rotation, Color fill)
{
    FigureShape& figure = disclosureFigure();
    figure.FillColor(fill);
    figure.Scale(scale);
    figure.Rotation(rotation);
    g.DrawObject(figure, x, y);
}

// A rounded rectangle filled with g's DrawingColor; the arcs are the corners' diameters.
void mFillRoundRectangle(Graphics& g, int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    g.FillRoundRectangle(x, y, width, height, arcWidth, arcHeight);
}

// A one-point frame on the cell's rectangle.
void drawBorderFrame(Graphics& g, int x, int y, int width, int height, Color color)
{
    g.DrawingColor(color);
    g.PenSize(1);
    g.DrawRectangle(x, y, width, height);
}

// One "•" per character.
QString maskedText(const QString& text)
{
    qsizetype characters = 0;
    for (const QChar c : text)
        characters += c.isLowSurrogate() ? 0 : 1;
    return QString(characters, QChar(0x2022));
}

// Places a length of size within start ... start + extent by an alignment, horizontal (Left, Center,
// Right) or vertical (Top, Middle, Bottom, the same values); other alignments keep the whole extent.
void alignWithin(Alignments alignment, double& start, double& extent, double size)
{
    switch (alignment) {
    case Alignments::Left:
        break;
    case Alignments::Center:
        start += (extent - size) / 2;
        break;
    case Alignments::Right:
        start += extent - size;
        break;
    default:
        return;
    }
    extent = size;
}

// ---------------------------------------------------------------------------------------------------
// The renderer of one call: the working values of the cell and the steps that resolve and draw them.

class CellContentRenderer {
public:
    CellContentRenderer(Engine& engine, Graphics& g, const CellRequest& request)
        : e(engine)
        , g(g)
        , r(request)
        , source(engine.requireDataSource())
        , z(request.zoom)
        , padding(engine.settings.miCellPadding)
    {
    }

    void run();

private:
    void resolveStyle();
    void resolveText();
    void locateHierarchyColumn();
    bool drawContainerCell();
    void prepareCheckBox();
    void applySelectionColor();
    void applyCueText();
    void applyDisabledColor();
    void layOutHierarchyColumn();
    void drawDropTargetHighlight();
    void drawCellPicture();
    void drawProgressBar();
    void drawDisclosure();
    void forgetMovedDisclosure();
    void drawGroupHeading();
    void drawGroupLink();
    void drawRowPicture();
    void drawControlLook();
    void prepareTextStyle();
    Alignments resolveAlignment();
    void placeCheckBox(Alignments alignment);
    bool raiseTextPaint(int clipWidth, int clipHeight, bool heading);
    void drawCellText(Alignments alignment);
    void drawBorder();
    void askToFitColumn();

    Engine& e;
    Graphics& g;
    const CellRequest& r;
    tbDataSource& source;
    const double z;
    const int padding;
    int publicColumn = 0;

    // The text and its look.
    QString text;
    CellTypes type = CellTypes::Default;
    bool selected = false;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    Color textColor;
    double textLeft = 0;
    double textWidth = 0;
    TextWrapModes wrap = TextWrapModes::Default;
    bool useVerticalAlignment = true;

    // The hierarchy column.
    bool hierarchyColumn = false;
    bool folderRow = false;
    int scrollerSpace = 0;
    int leftScrollerRoom = 0; // the vertical scroller shown on the left
    int indent = 0;
    int triangleRoom = 0;
    std::shared_ptr<Picture> rowPicture;
    double rowPictureScale = 0;

    // Check boxes.
    std::shared_ptr<Picture> checkBox;
    int checkBoxLeft = 0;
};

void CellContentRenderer::run()
{
    resolveStyle();
    if (r.row > source.Count() - 1)
        return;
    resolveText();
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
    textLeft = padding * z;
    textWidth = r.width - 2 * padding * z;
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

// The cell is drawn again once the column has widened; widening it now would change the layout that
// the drawing runs in.
void CellContentRenderer::askToFitColumn()
{
    e.maps->CellWidthFitRequests.insert(quint64(e.Make_cellKey(r.row, r.column, false, true)));
    e.timers.CellWidthFitTimer->Mode(1);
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

// The cell's picture, within the cell's height less its padding and the text's width, placed by the
// column's alignment; the text moves beside it.
void CellContentRenderer::drawCellPicture()
{
    const std::shared_ptr<Picture> picture = source.CellPicture(r.row, r.column);
    if (!picture)
        return;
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

// A triangle drawn afresh is where it belongs until a handler moves it again. Paper takes no clicks:
// printing leaves what the screen recorded.
void CellContentRenderer::forgetMovedDisclosure()
{
    if (!r.printing)
        e.maps->DisclosureHitRects.erase(source.RowID(r.row));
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
        e.maps->DisclosureHitRects[source.RowID(r.row)] = Rect(x / z, y / z, width / z, height / z);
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

// "Hide" or "Show" at the right end of the heading, recorded for the click handling; a group row that
// suppresses it records a width of 0.
void CellContentRenderer::drawGroupLink()
{
    if (source.GroupSuppressShowHideText(r.row)) {
        e.layoutCache.GroupHideShowWidth = 0;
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
    e.layoutCache.GroupHideShowLeft = truncateToInt((textWidth - inset) / z);
    e.DrawStringTruncated(g, link, textWidth + r.x + 2 * z, r.y + 2 * z, linkWidth - 4 * z, r.height - 4 * z,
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
            source.RowID(r.row), r.column, Rect(hitLeft / z, top / z, hitWidth / z, box / z));
    if (checkBox) {
        drawPicture(g, *checkBox, r.x + checkBoxLeft, r.y + top, checkBox->pointWidth() * z / e.LinuxScale,
            checkBox->pointHeight() * z / e.LinuxScale);
    }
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
} // namespace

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
    const CellRequest request { x, y, row, column, width, height, zoom, backColor, isDropTarget, isGroupRow,
        printing, opaqueBackground, printOffsetX, printOffsetY, wrapText };
    CellContentRenderer(*this, g, request).run();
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
