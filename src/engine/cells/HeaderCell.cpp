// Header cells: one cell of the heading (its background, caption, check-all box and sort indicator), the
// stretch of heading right of the last column (column -1), and the cells of index columns, which show row
// numbers in the heading's look.
//
//   Render_HeaderCell                 the whole cell, in this order: background, sort indicator, the
//                                     selection of an index cell, the text event, check-all box, caption
//   headingTextLook                   the font of a caption: drawn in it, and the heading measured in it
//   Calculate_CheckAllBoxRect         where a cell's check-all box lies: drawn there, and hit there
//   StandardHeadingBackgroundPaint    the background: flat, raised, the sort column's, or the platform's
//   mhsv                              the gradients' colours
//   Render_MacHeaderCell              the platform's header cell and sort indicator, drawn by the style
//   Render_SortTriangle               the sort indicator the grid draws itself
//
// A cell is pressed while the press that went down on its heading stays over it: over the column's
// width and no lower than the heading band. The look is decided when the cell is drawn.
//
// Reads: the columns' heading settings, the heading and colour settings, mSortColumn,
// LastHeadingColumnMouseDown, the pointer. Writes: CBSize.
#include "Convert.h"
#include "DataSource.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "NativeControls.h"
#include "Object2D.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
using Alignments = tbTabulonInternals::Alignments;
using SortDirections = tbTabulonInternals::SortDirections;
using SortTypes = tbTabulonInternals::SortTypes;

bool unsetColour(Color c)
{
    return c.Alpha() == 0xFF;
}

// The padding of heading text; -1 stands for the cells' padding.
int headingPadding(const tbTabulonInternals& grid)
{
    return grid.header.mHeadingTextPadding == -1 ? grid.settings.miCellPadding
                                                 : grid.header.mHeadingTextPadding;
}

// The room between the cell's left edge and its check-all box.
int checkBoxTextPad(const tbTabulonInternals& grid, double scale)
{
    return truncateToInt(2 * scale + headingPadding(grid) * scale);
}

bool hasCheckAllBox(const TarvoTabulon::ListColumn& column)
{
    return column.Type == tbTabulonInternals::CellTypes::CheckBox && column.HasCheckAllCheckBox;
}

// The sort column whose heading shows the sort look: sortable, and the one the rows are sorted by (not
// once another grid or the host has sorted or moved them).
bool isSortHeading(const tbTabulonInternals& grid, int column, const TarvoTabulon::ListColumn& col)
{
    return column >= 0 && SourceColumn(column) == grid.sorting.mSortColumn && !grid.sorting.orderLost
        && col.HeadingType == SortTypes::Sortable;
}

// The direction the sort column's heading shows: the one its rows are sorted in, ascending for a column
// without a direction of its own (as mSortDesending reads it).
SortDirections shownSortDirection(const TarvoTabulon::ListColumn& col)
{
    return col.SortDirection == SortDirections::Descending ? SortDirections::Descending
                                                           : SortDirections::Ascending;
}

// Hue, saturation and value of a colour.
struct Hsv {
    double h, s, v;
};
Hsv hsvOf(Color c)
{
    return { c.Hue(), c.Saturation(), c.Value() };
}

// Lines across the cell, one per pixel row from first to last (either way round), each in the colour
// that colourAt gives for its row.
template <typename ColourAt>
void drawRows(Graphics& g, int left, int width, int first, int last, ColourAt colourAt)
{
    const int step = first <= last ? 1 : -1;
    for (int y = first;; y += step) {
        g.DrawingColor(colourAt(y));
        g.DrawLine(left, y, left + width, y);
        if (y == last)
            break;
    }
}

// The raised look of a sort column: darker toward the top, outlined.
void drawSelectedGradient(Graphics& g, Hsv c, int left, int width, int height, int alpha, bool lastColumn)
{
    g.DrawingColor(tbTabulonInternals::mhsv(c.h, c.s, 0.7 * c.v, alpha));
    g.FillRectangle(left, 0, width, height);
    if (height >= 1) {
        drawRows(g, left, width, height, 0, [&](int y) {
            return tbTabulonInternals::mhsv(
                c.h, 1.1 * c.s, c.v + 0.1 - 0.2 * (height - y) / double(height), alpha);
        });
    }
    g.DrawingColor(tbTabulonInternals::mhsv(c.h, c.s, c.v - 0.5, 200));
    g.DrawRectangle(left, 0, lastColumn ? width : width + 1, height);
}

// The raised look: an edge on the left and at the bottom, shaded toward the bottom, lit toward the top.
void drawRaisedGradient(Graphics& g, Hsv c, int left, int width, int height, int alpha)
{
    g.DrawingColor(tbTabulonInternals::mhsv(c.h, 1.2 * c.s, c.v, alpha));
    g.FillRectangle(left, 0, width, height);
    g.DrawingColor(tbTabulonInternals::mhsv(c.h, c.s, 0.5 * c.v, 180));
    g.DrawLine(left, 0, left, height);
    g.DrawLine(left, height - 1, left + width, height - 1);
    if (height < 1)
        return;
    const int shadeTop = truncateToInt(0.3 * height);
    drawRows(g, left, width, shadeTop, height, [&](int y) {
        return tbTabulonInternals::mhsv(
            c.h, c.s, c.v - 0.3, truncateToInt(165 + 150.0 * (height - y) / (height - shadeTop)));
    });
    // One pixel high, the light has one line and no band to fade across.
    const int half = truncateToInt(0.5 * height);
    drawRows(g, left, width, half, 0, [&](int y) {
        return tbTabulonInternals::mhsv(
            c.h, c.s, c.v + 0.3, half > 0 ? truncateToInt(100 + 250.0 * y / half) : 100);
    });
}
} // namespace

tbTabulonInternals::HeadingTextLook tbTabulonInternals::headingTextLook(const ListColumn& column, double scale)
{
    HeadingTextLook look;
    look.bold = column.HeadingTextBold || header.miHeadingTextBold;
    look.italic = column.HeadingTextItalic;
    look.fontSize = double(column.HeadingFontSize) * scale * LinuxScale;
    if (look.fontSize < 1) {
        const int headingSize = iHeadingFontSize();
        look.fontSize = headingSize >= 1 ? headingSize * scale : SystemFontSize() * scale / WinScale;
    }
    look.fontName = column.HeadingTextFont->isEmpty() ? iHeadingFont() : column.HeadingTextFont.get();
    if (look.fontName.isEmpty() && header.mUsesSystemHeaders)
        look.fontName = QStringLiteral("SmallSystem");
    return look;
}

int tbTabulonInternals::headingTitleWidth(const ListColumn& column, int position, int cellWidth, double scale)
{
    double room = cellWidth;
    if (hasCheckAllBox(column))
        room -= truncateToInt(enginestate::kCheckBoxSide * scale) + checkBoxTextPad(*this, scale);
    if (isSortHeading(*this, position, column))
        room -= enginestate::kSortIndicatorRoom * scale;
    return truncateToInt(room);
}

Rect tbTabulonInternals::Calculate_CheckAllBoxRect(int left, int height, double scale)
{
    const int side = truncateToInt(enginestate::kCheckBoxSide * scale);
    return Rect(left + checkBoxTextPad(*this, scale), std::ceil(height / 2.0 - side / 2.0), side, side);
}

void tbTabulonInternals::Render_HeaderCell(Graphics& g,
    const QString& caption,
    int column,
    int x,
    int width,
    int height,
    double scale,
    bool printing,
    bool background,
    int row,
    bool pressed)
{
    Q_UNUSED(pressed); // the background decides the pressed look from the pointer
    const std::shared_ptr<ListColumn> col = requireDataSource().Column(column);

    const HeadingTextLook look = headingTextLook(*col, scale);

    // An index cell looks selected as the row's other cells do: not in the picture of dragged rows.
    const bool selected = row > -1 && isCellDrawnSelected(row, column);

    const int pad = headingPadding(*this);
    layoutCache.CBSize = truncateToInt(enginestate::kCheckBoxSide * scale);
    const int textPad = checkBoxTextPad(*this, scale);
    const bool checkAll = hasCheckAllBox(*col);
    double available = checkAll ? width - layoutCache.CBSize - textPad : width;

    int publicColumn = column;
    mapColumnGet(publicColumn);

    if (background && !selected) {
        Graphics clip = g.Clip(x, 0, width, height);
        if (!HeadingBackGroundPaint(clip, publicColumn, 0, width + 1))
            StandardHeadingBackgroundPaint(g, column, x, width, height, printing, col->Heading);
    }

    const bool sortHeading = isSortHeading(*this, column, *col);
    Color textColor;
    if (sortHeading && !printing) {
        textColor = col->HeadingSelectedTextColor();
        if (unsetColour(textColor))
            textColor = iHeadingSelectedTextColor();
    } else {
        textColor = col->HeadingTextColor();
        if (unsetColour(textColor))
            textColor = iHeadingTextColor();
    }
    if (!Enabled())
        textColor = iHeadingDisabledTextColor();
    if (printing && !background)
        textColor = Color(0x00000000u);

    double leftOffset = checkAll ? textPad + layoutCache.CBSize + 2 * scale : 0;
    auto setFont = [&](Graphics& target) {
        target.FontName(look.fontName);
        target.FontSize(look.fontSize);
        target.DrawingColor(textColor);
        target.Bold(look.bold);
        target.Italic(look.italic);
    };
    setFont(g);

    if (row == -1 && sortHeading) {
        if (!header.mUsesSystemSortIndicators)
            Render_SortTriangle(
                g, shownSortDirection(*col) == SortDirections::Ascending, Rect(x, 0, width, height), column);
        available -= enginestate::kSortIndicatorRoom * scale;
    }

    Graphics clip = g.Clip(x, 0, width, height);
    setFont(clip);
    // The host's text events take points, and may move or narrow the caption. What they leave as it was
    // stays in pixels: divided and multiplied by the zoom again it may come back a hair short of a whole
    // pixel, and the caption would be laid out a pixel narrower than its heading was measured for.
    double leftPoints = leftOffset / scale;
    double availablePoints = available / scale;
    const double leftAsked = leftPoints, availableAsked = availablePoints;
    const double textY = (height - clip.TextHeight() + clip.FontAscent()) / scale / 2;
    bool drawn;
    if (row > -1 && col->Type == CellTypes::Index) {
        if (selected) {
            textColor = iListHighlightedTextColor();
            const int w = truncateToInt(clip.Width()), h = truncateToInt(clip.Height());
            Render_CellBG(clip, 0, 0, row, column, w, h, h, iListHighlightColor(), false);
            setFont(clip);
        }
        drawn = CellTextPaint(clip, row, publicColumn, leftPoints, truncateToInt(textY), availablePoints);
    } else {
        drawn = HeadingTextPaint(clip, publicColumn, leftPoints, textY, availablePoints);
    }
    if (leftPoints != leftAsked)
        leftOffset = leftPoints * scale;
    if (availablePoints != availableAsked)
        available = availablePoints * scale;

    if (checkAll) {
        const QString key
            = sortHeading ? QStringLiteral("HeadingSelectedBGColor") : QStringLiteral("HeadingBGColor");
        const Color boxBackground = colours.SystemColorsDict.value(
            key, sortHeading ? iHeadingSelectedBGColor() : iHeadingBGColor());
        if (const auto box = Render_CheckBox(col->CheckAllCheckBoxState, true, boxBackground, this)) {
            const Rect r = Calculate_CheckAllBoxRect(x, height, scale);
            g.DrawPicture(*box, r.Left(), r.Top(), r.Width(), r.Height(), 0, 0, box->Width(), box->Height());
        }
    }

    if (drawn)
        return;
    Alignments alignment
        = col->HeadingAlignment == Alignments::Decimal ? Alignments::Default : col->HeadingAlignment;
    Alignments vertical = col->HeadingVerticalAlignment;
    if (vertical == Alignments::Default || vertical == Alignments::Decimal)
        vertical = Alignments::Middle;
    TextWrapModes wrap = col->HeadingTextWrapMode;
    if (header.miAutomaticHeaderHeight && wrap < TextWrapModes::Wrap)
        wrap = TextWrapModes::Wrap;
    const bool opaque = background && iHeadingBGColor().Alpha() == 0
        && !(header.mUsesSystemHeaders && showsHeadingTranslucent());
    // The caption keeps the cells' margin on both sides: at the zoom on screen, in points on paper
    // whatever the page's scale, as the printed heading's height measures it.
    const int inset
        = printing ? enginestate::textInset(pad) : truncateToInt(enginestate::textInset(pad) * scale);
    // On screen a title is laid out in the width its heading is measured in: the pixels the column's own
    // cell covers may be one more than its zoomed width, where its edges fall between pixels, and the title
    // would wrap into fewer lines than measured.
    int titleWidth = truncateToInt(available);
    if (const double zoomed = mColumnWidth(column) * scale; !printing && row == -1 && std::abs(width - zoomed) < 1)
        titleWidth = std::min(titleWidth, headingTitleWidth(*col, column, int(std::floor(zoomed)), scale));
    DrawText(g, caption, truncateToInt(x + leftOffset), 0, titleWidth, height, alignment,
        vertical, clip.FontName(), clip.Bold(), clip.Italic(), clip.FontSize(), clip.DrawingColor(), printing,
        wrap, opaque, inset);
}

Color tbTabulonInternals::mhsv(double hue, double saturation, double value, int alpha)
{
    // Components out of range are held at their ends: more than full saturation or value is full, an
    // alpha past 255 fully transparent.
    return Color::HSV(hue, saturation, value, alpha);
}

void tbTabulonInternals::StandardHeadingBackgroundPaint(
    Graphics& g, int column, int left, int width, int height, bool flag, const QString& caption)
{
    const std::shared_ptr<ListColumn> col = requireDataSource().Column(column);
    const int lastColumn = iColumnCount() - 1;

    // This grid's own layout of the column: another grid that shows the table writes its own into it.
    const std::vector<qint64>& lefts = layoutCache.columnLefts;
    const qint64 ownLeft
        = column >= 0 && std::size_t(column) < lefts.size() ? lefts[std::size_t(column)] : col->LeftActual;
    const bool pressed = column >= 0 && column == columnDrag.LastHeadingColumnMouseDown
        && GetMouseY() - trueTop() <= Calculate_HeadingSpace(true) && MousePositionX() >= ownLeft
        && MousePositionX() <= ownLeft + mColumnWidth(column);

    if (width < 1 && column < lastColumn)
        return;
    if (column == lastColumn && g.Width() > left + width && !header.miFlatHeader) {
        StandardHeadingBackgroundPaint(
            g, -1, left + width - 1, truncateToInt(g.Width() - (left + width) + 2), height, flag, caption);
    }

    const bool systemLook = header.mUsesSystemHeaders || showsHeadingTranslucent();
    if (!systemLook) {
        Color base = iHeadingBGColor();
        if (column >= 0 && col->HeadingBGColor().value() != Colors::Unset.value())
            base = col->HeadingBGColor();
        if (header.miFlatHeader) {
            g.DrawingColor(pressed ? Color::HSV(base.Hue(), base.Saturation(), base.Value() - 0.2) : base);
            g.FillRectangle(left, 0, width, height);
            if (header.miFlatHeaderSeparators && column >= 0 && column < lastColumn) {
                g.DrawingColor(BorderColor());
                g.DrawLine(left + width - 2, 3, left + width - 2, height - 4);
            }
        } else {
            const int alpha = header.iHeadingBGAlpha;
            if (pressed) {
                g.DrawingColor(Color::RGB(0, 0, 0, alpha));
                g.FillRectangle(left, 0, width, height);
            }
            if (isSortHeading(*this, column, *col)) {
                const Color source = header.mColorIzedHeader ? iHeadingSelectedBGColor() : base;
                drawSelectedGradient(g, hsvOf(source), left, width, height, alpha, column == lastColumn);
            } else {
                drawRaisedGradient(g, hsvOf(base), left, width, height, alpha);
            }
        }
    }

    if (!header.mUsesSystemHeaders && !header.mUsesSystemSortIndicators)
        return;
    const SortDirections direction
        = isSortHeading(*this, column, *col) ? shownSortDirection(*col) : SortDirections::None;
    // Only the part of the cell inside the band is pictured: a column may be millions of pixels wide.
    const int shownLeft = std::clamp(-left, 0, width);
    const int shownRight = std::clamp(truncateToInt(g.Width()) - left, shownLeft, width);
    // A picture with nothing in it is not drawn: on paper it would be one more image per page.
    const bool pictured = (header.mUsesSystemHeaders && !isMojave)
        || (direction != SortDirections::None && header.mUsesSystemSortIndicators);
    if (pictured && shownRight > shownLeft) {
        const auto cell = Render_MacHeaderCell(Size(width, height), caption, pressed,
            SourceColumn(column) == sorting.mSortColumn && !sorting.orderLost, direction, shownLeft,
            shownRight - shownLeft);
        g.DrawPicture(*cell, left + shownLeft, 0);
    }
    if (systemLook) {
        g.DrawingColor(BorderColor());
        g.DrawLine(left, height - 1, left + width - 1, height - 1);
        if (column != iDataSource->ColumnCount() - 1 || iColumnResizable(column, false))
            g.DrawLine(left + width - 1, 3, left + width - 1, height - 4);
    }
}

std::shared_ptr<Picture> tbTabulonInternals::Render_MacHeaderCell(const Size& size,
    const QString& caption,
    bool pressed,
    bool isSortColumn,
    SortDirections direction,
    int shownLeft,
    int shownWidth)
{
    Q_UNUSED(caption); // the header cell renderer draws the caption
    Q_UNUSED(isSortColumn);
    const int width = shownWidth < 0 ? truncateToInt(size.Width()) : shownWidth;
    auto picture = BitmapForCaching(std::max(1, width), std::max(1, truncateToInt(size.Height())));
    const QRectF frame(0, 0, std::ceil(size.Width() - 1), std::ceil(size.Height()));
    if (frame.isEmpty())
        return picture;
    Graphics& g = picture->Graphics();
    const bool drawsCell = header.mUsesSystemHeaders && !isMojave;
    if (drawsCell && !windowState.hasVibrantHeader) {
        g.DrawingColor(iHeadingBGColor());
        g.FillRectangle(0, 0, g.Width(), g.Height());
    }
    QPainter& painter = g.painter();
    painter.save();
    painter.translate(-shownLeft, 0);
    if (drawsCell)
        NativeControls::drawHeaderCell(painter, frame, *this, pressed);
    if (direction != SortDirections::None && header.mUsesSystemSortIndicators)
        NativeControls::drawSortIndicator(painter, frame, *this, direction == SortDirections::Ascending);
    painter.restore();
    return picture;
}

void tbTabulonInternals::Render_WinHeaderPart(
    int part, int state, Graphics& g, int x, int y, int width, int height, int flags)
{
    Q_UNUSED(part);
    Q_UNUSED(state);
    Q_UNUSED(g);
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(flags);
}

std::optional<Rect> tbTabulonInternals::Render_SortTriangle(
    Graphics& g, bool ascending, const Rect& cell, int column)
{
    const double s = 5 * lZoom;
    if (header.mUsesSystemSortIndicators)
        return std::nullopt;
    int publicColumn = column;
    mapColumnGet(publicColumn);
    Graphics clip = g.Clip(cell.Left(), cell.Top(), cell.Width(), cell.Height());
    Rect r(cell.Width() - 2 * s, cell.Height() / 2 - s / 2, 1.2 * s, s);
    if (SortIndicatorPaint(clip, r, publicColumn, ascending))
        return r;

    const float w = float(r.Width()), h = float(r.Height());
    FigureShape triangle;
    if (ascending) {
        triangle.AddLine(0, s, w, h);
        triangle.AddLine(w, h, w / 2, 0);
        triangle.AddLine(w / 2, 0, 0, h);
    } else {
        triangle.AddLine(0, 0, w, 0);
        triangle.AddLine(w, 0, w / 2, h);
        triangle.AddLine(w / 2, h, 0, 0);
    }
    triangle.FillOpacity(100);
    triangle.FillColor(g.DrawingColor());
    clip.DrawObject(triangle, r.Left(), r.Top());
    return r;
}
