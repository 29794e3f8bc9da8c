// The text layout the grid draws and measures with, in place of the platform's: fonts by the grid's
// names, frames of wrapped lines cut to a height, and the size a text needs. Lines are shaped once
// (ShapedLine, TextShaping.h); Graphics' own text uses the same shaping, so print and screen agree.
//
//   textFont           "System", "SmallSystem" and the empty name are the application font's family; any
//                      other name is that family when installed, else the application font's
//   TextFrame          text wrapped by word or by character into the lines that fit a height (always the
//                      first), the last one shortened with "…" when text is left over
//   suggestFrameSize   the size a frame needs for a text within a width and a height
//   drawLine           a shaped line, drawn into a Graphics from the start of its baseline in a colour
//   shownLength        at most how many characters an area of lines of a width shows
//   cutToShown         a long text cut to that before it is shaped, with "…" where text went
//
// Units are the Graphics' (points); positions are top-down.
#pragma once

#include "Color.h"
#include "TextShaping.h"

#include <QSizeF>
#include <optional>

class Graphics;

namespace TextLayout {
using Wrap = WrappedText::Wrap;

// For drawing into `g` (its device's resolution), or for measuring when g is null. `spacing` is in units
// added after each character.
std::shared_ptr<const ResolvedFont> textFont(const QString& name,
    double size,
    bool bold,
    bool italic,
    double spacing = 0,
    const Graphics* g = nullptr);

class TextFrame {
public:
    TextFrame(const QString& text,
        std::shared_ptr<const ResolvedFont> font,
        double width,
        double height,
        Wrap wrap,
        Qt::Alignment alignment);
    TextFrame(const TextFrame&) = delete;
    TextFrame& operator=(const TextFrame&) = delete;

    int lineCount() const { return mLines.lineCount(); }
    // The height of the lines kept, and the width of the widest.
    double height() const { return mLines.height(); }
    double naturalWidth() const { return mLines.naturalWidth(); }
    // Text is left over: the last line was laid out again from its start to the end of the text and
    // shortened with "…".
    bool isTruncated() const { return mLines.hasMore(); }
    // A line's visual left, from the frame's left, and its baseline, from the frame's top.
    double lineLeft(int index) const;
    double lineBaseline(int index) const { return mLines.line(index).baseline; }
    QString lineText(int index) const;
    // Draws one line, the frame's top-left corner at x, top.
    void drawLine(Graphics& g, int index, double x, double top, Color color) const;

private:
    double lastLineLeft() const;

    WrappedText mLines;
    double mWidth;
    Qt::Alignment mAlignment;
    std::optional<ShapedLine> mLastLine; // when text is left over
};

// The width of the widest line and the height of the lines that fit `height` (at least one), wrapped at
// `width`: as the platform suggests a frame's size. Nothing for an empty text.
QSizeF suggestFrameSize(const QString& text,
    std::shared_ptr<const ResolvedFont> font,
    double width,
    double height,
    Wrap wrap = Wrap::Words);

void drawLine(Graphics& g, const ShapedLine& line, double x, double baseline, Color color);

// Shaping takes time and memory by a text's whole length, whatever is shown of it: a long text is cut to
// what its area can show first. No character that shows is narrower than a tenth of the font's size, so
// `lines` lines of `width` show at most shownLength characters.
qsizetype shownLength(double width, double lines, double fontSize);
// A cut between two characters, moved back off the middle of a surrogate pair or of a letter with its
// combining marks.
qsizetype wholeCharacterCut(const QString& text, qsizetype at);
// The text cut to `keep` characters (at each end for Middle) with "…" where text went, each cut at a whole
// character.
QString cutToShown(const QString& text, qsizetype keep, ShapedLine::Elision where);
} // namespace TextLayout
