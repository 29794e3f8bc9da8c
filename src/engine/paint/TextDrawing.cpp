// Text drawing: DrawText, the one entry for a text drawn into a rectangle, and the two drawings it
// chooses between, DrawStringTruncated (one line shortened with "…") and DrawStringMultiline (wrapped
// lines); measureWrappedText, the height of the wrapped lines on screen in the font they are drawn in;
// get_cellWrap, DecimalSeparator and three members that exist by name only.
//
// Each drawing has two paths. On screen the text is laid out by the native text layout (TextLayout.h)
// and placed by the platform's rules, whose positions are worked out in the Graphics' bottom-up space (y
// grows upwards from its bottom edge, H being its Height) and then turned top-down. For printers and
// PDF (the printing flag) the framework Graphics' own text draws it. Both shape text the same way.
//
// Reads: Zoom and lZoom (system font sizes, the right margin), the data source's and the columns' wrap
// modes, settings.miTextWrapMode. Writes nothing of the engine; the printing path leaves g's font and
// colour as it set them.
#include "Convert.h"
#include "DataSource.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "TextLayout.h"
#include "Thread.h"
#include "tbTabulonInternals.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <cmath>

namespace {
using Alignments = tbTabulonInternals::Alignments;

// What every drawing is given: the text, its rectangle and its look.
struct TextBox {
    const QString& text;
    double x, y, width, height;
    int alignment, verticalAlignment; // Alignments values
    const QString& fontName;
    bool bold, italic;
    double fontSize;
    Color color;
};

constexpr int kDefault = 0, kLeft = 1, kCenter = 2, kRight = 3, kDecimal = 4; // horizontal
constexpr int kTop = 1, kMiddle = 2, kBottom = 3; // vertical

// The screen font: "SmallSystem" is the small system size at the zoom whatever the size asked for. For
// drawing into g, or for measuring without one.
std::shared_ptr<const ResolvedFont> screenFont(const Graphics* g, const TextBox& b, double zoom, double spacing)
{
    const bool small = textEquals(b.fontName, QStringLiteral("SmallSystem"));
    const double size = small ? smallSystemFontSize() * zoom : b.fontSize;
    return TextLayout::textFont(b.fontName, size, b.bold, b.italic, spacing, g);
}

TextLayout::Wrap wrapOf(int wrapMode)
{
    return wrapMode == 1 ? TextLayout::Wrap::Words : TextLayout::Wrap::Characters;
}

void setPrintFont(Graphics& g, const TextBox& b)
{
    g.FontName(b.fontName);
    g.FontSize(double(float(b.fontSize)));
    g.DrawingColor(b.color);
    g.Italic(b.italic);
    g.Bold(b.bold);
}

bool holdsLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar::LineSeparator)
        || text.contains(QChar::ParagraphSeparator);
}

// The framework draws with no width limit at a width of 0 or less: nothing fits there, as on screen.
bool printable(const TextBox& b)
{
    return b.width > 0;
}

// One line for print: the framework shortens it with its ellipsis.
void drawLineForPrint(Graphics& g, const TextBox& b, const QString& separator)
{
    if (!printable(b))
        return;
    setPrintFont(g, b);
    const double lineHeight = g.TextHeight(), ascent = g.FontAscent();
    double offset = b.height / 2 - lineHeight / 2 + ascent;
    if (b.verticalAlignment == kTop)
        offset = ascent;
    else if (b.verticalAlignment == kBottom)
        offset = b.height - lineHeight + ascent;
    // The width shown, measured only where it places the text.
    auto shownWidth = [&] { return double(truncateToInteger(std::min(b.width, g.TextWidth(b.text)))); };
    double x = b.x;
    switch (b.alignment) {
    case kDefault:
    case kLeft:
        break;
    case kCenter:
        x = b.x + b.width / 2 - shownWidth() / 2;
        break;
    case kRight:
        x = b.x + b.width - shownWidth();
        break;
    case kDecimal: {
        const qsizetype at = b.text.indexOf(separator);
        x = at >= 0 ? b.x + b.width - g.TextWidth(b.text.left(at + separator.size()))
                    : b.x + b.width - shownWidth();
        break;
    }
    default:
        return;
    }
    g.DrawText(b.text, x, b.y + offset, b.width, true);
}

TextBox withText(const TextBox& b, const QString& text)
{
    return { text, b.x, b.y, b.width, b.height, b.alignment, b.verticalAlignment, b.fontName, b.bold,
        b.italic, b.fontSize, b.color };
}

// One line on screen.
void drawLineOnScreen(Graphics& g,
    const TextBox& whole,
    double zoom,
    double rightMargin,
    const QString& separator,
    bool keepShaping)
{
    using Elision = ShapedLine::Elision;
    const auto font = screenFont(&g, whole, zoom, g.CharacterSpacing() / 100);
    QString shown = whole.text;
    // Twice what the line shows, so that the cut text is shortened as the whole one would be.
    if (const qsizetype keep = TextLayout::shownLength(whole.width, 2, font->request.size);
        shown.size() > keep) {
        const qsizetype at = separator.isEmpty() ? -1 : shown.indexOf(separator);
        if (whole.alignment == kDecimal && at >= 0) {
            // The separator at the edge, and what the width shows before it and after it.
            const qsizetype from = at > keep ? TextLayout::wholeCharacterCut(shown, at - keep) : 0;
            const qsizetype to = TextLayout::wholeCharacterCut(shown, std::min(shown.size(), at + keep));
            const QString ellipsis(QChar(0x2026));
            shown = (from > 0 ? ellipsis : QString()) + shown.mid(from, to - from)
                + (to < shown.size() ? ellipsis : QString());
        } else {
            const Elision where = whole.alignment == kRight || whole.alignment == kDecimal ? Elision::Start
                : whole.alignment == kCenter                                               ? Elision::Middle
                                                                                           : Elision::End;
            shown = TextLayout::cutToShown(shown, keep, where);
        }
    }
    const TextBox b = withText(whole, shown);
    // A text drawn again, as a row is when its selection or the focus moves, is shaped once and kept while
    // it recurs: from its first draw for a row drawn again where it was (beside a row whose selection or
    // focus changes, itself drawn anew next), else from its second. A line that must be shortened is
    // shaped on its own to be cut.
    const std::shared_ptr<const ShapedLine> kept
        = keepShaping ? keptShapedLine(b.text, font) : reusedShapedLine(b.text, font);
    std::optional<ShapedLine> own;
    auto shownLine = [&](Elision where, bool whole) -> const ShapedLine* {
        if (kept && (whole || kept->naturalWidth() <= b.width))
            return kept->isShown() ? kept.get() : nullptr;
        own.emplace(b.text, font);
        return whole || own->elide(b.width, where) ? &*own : nullptr;
    };
    if (b.alignment == kDecimal) {
        // The separator at the right edge, the digits after it beyond; without one the text flush right,
        // shortened at its start. The shortened width places it: the whole text's would start it left of
        // the rectangle. Centred on the rectangle by the cap height, unsnapped.
        const qsizetype at = separator.isEmpty() ? -1 : b.text.indexOf(separator);
        const ShapedLine* line = shownLine(Elision::Start, at >= 0);
        if (!line)
            return;
        const double x = at >= 0 ? b.x + b.width - line->advanceTo(int(at)) : b.x + b.width - line->width();
        TextLayout::drawLine(g, *line, x, b.y + b.height / 2 + font->capHeight / 2, b.color);
        return;
    }
    Elision where;
    switch (b.alignment) {
    case kDefault:
    case kLeft:
        where = Elision::End;
        break;
    case kCenter:
        where = Elision::Middle;
        break;
    case kRight:
        where = Elision::Start;
        break;
    default:
        return;
    }
    const ShapedLine* line = shownLine(where, false);
    if (!line)
        return;

    // The baseline as the platform places it, bottom-up and truncated toward zero at each step.
    const double H = g.Height();
    const double base = std::trunc(H - b.height);
    double baseline = base;
    switch (b.verticalAlignment) {
    case kTop:
        baseline = std::trunc(base + b.height - font->capHeight - b.y);
        break;
    case kDefault:
    case kMiddle: {
        baseline = std::trunc(base + b.height / 2 + font->boxHeight / 2 - font->ascent - b.y);
        // A bounding box far taller than the font's lines (a mathematical font's) would lift the line out
        // of a short cell: when the middle of the line leaves the cell, the line is centred on it instead,
        // clipped to it like any other.
        const double cellBottom = base - b.y;
        const double lineMiddle = baseline + (font->ascent - font->descent) / 2;
        if (lineMiddle < cellBottom || lineMiddle > cellBottom + b.height)
            baseline = std::trunc(cellBottom + b.height / 2 - (font->ascent - font->descent) / 2);
        break;
    }
    case kBottom:
        baseline = std::trunc(base + font->descent - b.y);
        break;
    default:
        break;
    }
    double x = b.x;
    if (b.alignment == kCenter)
        x = b.x + b.width / 2 - line->inkSpan().width() / 2;
    else if (b.alignment == kRight)
        x = b.x + b.width - line->inkSpan().width() - rightMargin;
    TextLayout::drawLine(g, *line, x, H - baseline, b.color);
}

// Wrapped lines for print: the framework wraps at the width and draws every line.
void drawLinesForPrint(Graphics& g, const TextBox& b)
{
    if (!printable(b))
        return;
    setPrintFont(g, b);
    const double textHeight = g.TextHeight(b.text, b.width), ascent = g.FontAscent();
    double offset = 0;
    switch (b.verticalAlignment) {
    case kTop:
        offset = ascent;
        break;
    case kDefault:
    case kMiddle:
        offset = std::max(ascent, b.height / 2 - textHeight / 2 + ascent);
        break;
    case kBottom:
        offset = b.height - textHeight + ascent;
        break;
    default:
        break;
    }
    // No wider than the room: a start of one paragraph longer than a line could hold is wider already,
    // and the rest need not be shaped (a tall text is drawn on each page it reaches).
    auto shownWidth = [&] {
        const qsizetype line = TextLayout::shownLength(b.width, 1, b.fontSize);
        if (b.text.size() > line && !holdsLineBreak(QStringView(b.text).left(line)))
            return b.width;
        return std::min(b.width, g.TextWidth(b.text));
    };
    double x = b.x;
    switch (b.alignment) {
    case kDefault:
    case kLeft:
        break;
    case kCenter:
        x = b.x + b.width / 2 - shownWidth() / 2;
        break;
    case kRight:
        x = b.x + b.width - shownWidth();
        break;
    default:
        return;
    }
    g.DrawText(b.text, x, b.y + offset, b.width, false);
}

// Wrapped lines on screen. False when the text takes no room as a frame (nothing but blanks, or no
// width): the single-line drawing takes it then.
bool drawLinesOnScreen(Graphics& g, const TextBox& whole, int wrapMode, double zoom)
{
    if (!(whole.width > 0))
        return false;
    const auto font = screenFont(&g, whole, zoom, g.CharacterSpacing() / 100 * whole.fontSize);
    const TextLayout::Wrap wrap = wrapOf(wrapMode);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (whole.alignment == kCenter)
        alignment = Qt::AlignHCenter;
    else if (whole.alignment == kRight)
        alignment = Qt::AlignRight;
    // The platform sizes the frame twice: the whole text's height up to 10000, then the lines that fit
    // the smaller of that and the rectangle's height, but at least the font's bounding box. Either way
    // those are the lines that fit the larger of the bounding box and the rectangle's height (up to
    // 10000), laid out here once.
    const double frameHeight = std::max(font->boxHeight, std::clamp(whole.height, 0.0, 10000.0));
    const int lines = int(std::ceil(frameHeight / std::max(font->lineSpacing, 1.0))) + 1;
    const QString shown = TextLayout::cutToShown(whole.text,
        TextLayout::shownLength(whole.width, 2 * lines, font->request.size), ShapedLine::Elision::End);
    const TextBox b = withText(whole, shown);
    const TextLayout::TextFrame frame(b.text, font, b.width, frameHeight, wrap, alignment);
    if (frame.lineCount() == 0 || frame.naturalWidth() == 0)
        return false;
    // The frame's bottom edge, bottom-up, before the Graphics' H - height is added.
    const double P = frame.height();
    double frameBottom = 0;
    switch (b.verticalAlignment) {
    case kTop:
        // The frame's top on the rectangle's top, as in print. The platform lifts it by the descent, which
        // with its fonts' taller ascent still clears the caps; with ours it cuts the first line's top off
        // at the cell's edge.
        frameBottom = b.height - P - b.y;
        break;
    case kDefault:
    case kMiddle:
        frameBottom = b.height / 2 - P / 2 - b.y;
        break;
    case kBottom:
        frameBottom = -font->descent - b.y;
        break;
    default:
        break;
    }
    const double top = b.height - frameBottom - P;
    for (int i = 0; i < frame.lineCount(); ++i) {
        if (i > 0)
            yieldAtLoopPoint();
        frame.drawLine(g, i, b.x, top, b.color);
    }
    return true;
}

// Below this size in device pixels a font shows no legible character (zoomed out past about a tenth at
// the grid's 13 points on a screen of one pixel a point); below the second its glyphs leave no mark.
constexpr double kLegibleFontPixels = 1.5;
constexpr double kVisibleFontPixels = 0.5;

// A text whose font is too small for a legible character, as the gray its glyphs would make there: a bar
// along each line it fills, in its colour at a third of its strength, without being laid out (shaping the
// thousands of cells a view shows so far out is what a frame would spend its time on); nothing where they
// would leave no mark. A character is taken as half the font's size wide, a line as 1.2 times its size
// high; wrapped, the text fills as many lines as the rectangle holds.
void drawIllegibleText(Graphics& g, const TextBox& b, bool wrapped)
{
    if (!(b.width > 0) || !(b.height > 0) || b.fontSize * g.ScaleY() < kVisibleFontPixels)
        return;
    const double spacing = b.fontSize * 1.2;
    const double length = b.fontSize / 2 * double(b.text.size());
    const int room = std::max(1, int(b.height / spacing));
    const int lines = wrapped ? std::clamp(int(std::ceil(length / b.width)), 1, room) : 1;
    const double block = lines * spacing;
    double top = b.y + (b.height - block) / 2;
    if (b.verticalAlignment == kTop)
        top = b.y;
    else if (b.verticalAlignment == kBottom)
        top = b.y + b.height - block;
    const Color before = g.DrawingColor();
    const int opacity = (255 - b.color.Alpha()) / 3;
    g.DrawingColor(Color((quint32(255 - opacity) << 24) | (b.color.value() & 0xFFFFFFu)));
    for (int line = 0; line < lines; ++line) {
        const double width = std::min(b.width, length - line * b.width);
        double x = b.x;
        if (b.alignment == kCenter)
            x += (b.width - width) / 2;
        else if (b.alignment == kRight || b.alignment == kDecimal)
            x += b.width - width;
        g.FillRectangle(x, top + line * spacing + spacing / 4, width, b.fontSize / 2);
    }
    g.DrawingColor(before);
}
} // namespace

bool tbTabulonInternals::textLegibleAtZoom()
{
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    return SystemFontSize() * Zoom() * ratio >= kLegibleFontPixels;
}

void tbTabulonInternals::DrawText(Graphics& g,
    const QString& text,
    int x,
    int y,
    int width,
    int height,
    Alignments alignment,
    Alignments verticalAlignment,
    const QString& fontName,
    bool bold,
    bool italic,
    double fontSize,
    Color textColor,
    bool printing,
    TextWrapModes wrapMode,
    bool opaque,
    int inset)
{
    // Text is antialiased as g draws (AntiAliased); the platform's font smoothing has no counterpart.
    if (width < 1 || height < 1 || text.isEmpty())
        return;
    if (fontSize == 0)
        fontSize = SystemFontSize() * Zoom();
    const bool line = qint64(wrapMode) < 1 || alignment == Alignments::Decimal;
    if (!printing && fontSize * g.ScaleY() < kLegibleFontPixels) {
        drawIllegibleText(g,
            { text, double(x) + inset, y + inset / 2.0, double(width) - 2 * inset, double(height) - inset,
                int(alignment), int(verticalAlignment), fontName, bold, italic, fontSize, textColor },
            !line);
        return;
    }
    if (line) {
        DrawStringTruncated(g, text, double(x) + inset, y + inset / 2.0, double(width) - 2 * inset,
            double(height) - inset, int(alignment), int(verticalAlignment), fontName, bold, italic, fontSize,
            textColor, printing, opaque);
        return;
    }
    DrawStringMultiline(g, text, x + inset, int(truncateToInteger(y + inset / 2.0)), width - 2 * inset,
        height - inset, int(alignment), int(verticalAlignment), fontName, bold, italic, fontSize, textColor,
        printing, opaque, int(wrapMode));
}

void tbTabulonInternals::DrawStringTruncated(Graphics& g,
    const QString& text,
    double x,
    double y,
    double width,
    double height,
    int alignment,
    int verticalAlignment,
    const QString& fontName,
    bool bold,
    bool italic,
    double fontSize,
    Color textColor,
    bool printing,
    bool /*opaque*/)
{
    const TextBox box { text, x, y, width, height, alignment, verticalAlignment, fontName, bold, italic,
        fontSize, textColor };
    if (printing)
        drawLineForPrint(g, box, DecimalSeparator());
    else
        drawLineOnScreen(g, box, Zoom(), 5 * lZoom, DecimalSeparator(), renderCache.keepTextShaping);
}

void tbTabulonInternals::DrawStringMultiline(Graphics& g,
    const QString& text,
    int x,
    int y,
    int width,
    int height,
    int alignment,
    int verticalAlignment,
    const QString& fontName,
    bool bold,
    bool italic,
    double fontSize,
    Color textColor,
    bool printing,
    bool opaque,
    int wrapMode)
{
    const TextBox box { text, double(x), double(y), double(width), double(height), alignment,
        verticalAlignment, fontName, bold, italic, fontSize, textColor };
    if (printing)
        drawLinesForPrint(g, box);
    else if (!drawLinesOnScreen(g, box, wrapMode, Zoom()))
        DrawStringTruncated(g, text, x, y, width, height, alignment, verticalAlignment, fontName, bold,
            italic, fontSize, textColor, printing, opaque);
}

tbTabulonInternals::WrappedTextHeight tbTabulonInternals::measureWrappedText(const QString& text,
    double width,
    const QString& fontName,
    bool bold,
    bool italic,
    double fontSize,
    TextWrapModes wrapMode)
{
    const TextBox box { text, 0, 0, width, 0, kLeft, kTop, fontName, bold, italic, fontSize, Color() };
    const auto font = screenFont(nullptr, box, Zoom(), 0);
    WrappedTextHeight measured { 0, font->oneLineHeight, font->boxHeight };
    if (width > 0 && !text.isEmpty())
        measured.lines
            = TextLayout::suggestFrameSize(text, font, width, 1e9, wrapOf(int(wrapMode))).height();
    return measured;
}

tbTabulonInternals::TextWrapModes tbTabulonInternals::get_cellWrap(int row, int column)
{
    TextWrapModes mode = iDataSource->CellTextWrapMode(row, column);
    if (mode == TextWrapModes::Default)
        mode = iDataSource->Column(column)->TextWrapMode;
    if (mode == TextWrapModes::Default)
        mode = settings.miTextWrapMode;
    return mode;
}

QString tbTabulonInternals::DecimalSeparator()
{
    // What Format shows for its "." mask; the digits it adds around it are no part of the separator.
    static const QString separator = QLocale().decimalPoint();
    return separator;
}

bool tbTabulonInternals::Get_cleartypeActive()
{
    return false;
}

Color tbTabulonInternals::HighlightedTextColor()
{
    const QColor c = QGuiApplication::palette().color(QPalette::HighlightedText);
    return Color::RGB(c.red(), c.green(), c.blue());
}

QString tbTabulonInternals::Format_ByCharacterWrap(const QString&, int, const QString&, bool, bool, int)
{
    return {};
}
