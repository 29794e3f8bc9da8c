// Fonts and lines of text, shared by Graphics and the native text layout so that what is measured is
// what is drawn, on screen, on paper and in PDF documents.
//
//   FontRequest, resolveFont       a font resolved once per request and device resolution, kept with its
//                                  metrics in a per-thread cache that does not slow down with many fonts
//   systemFontSize                 the application font's size in units; smallSystemFontSize one point less
//   fontFamilyInstalled            whether a family is installed (asked of the font database once)
//   ShapedLine                     one line shaped once: measured, shortened with "…" at its end, middle
//                                  or start, and drawn from that one shaping
//   keptShapedLine                 a line kept whole once shaped, so that a text measured and then drawn,
//                                  or drawn again in the same font, is shaped only once
//   reusedShapedLine               the kept line of a text asked for lately, else nothing (the text noted)
//   WrappedText                    lines broken at a width by word or by character, with their boxes
//   keptWrappedText                the lines of a long text wrapped by word, broken once and kept (per
//                                  thread) for the next measure or drawing of the same text
//
// Units are the framework's points: a font of size 12 is 12 units high whatever the device's resolution
// (72 points to the inch, as the framework counts them). Positions are top-down; a line is drawn from the
// start of its baseline. Texts are cut only between grapheme clusters, never inside a surrogate pair or a
// combining sequence.
#pragma once

#include "FontRequest.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

// Shared, never changed once made. Metrics are in units.
struct ResolvedFont {
    FontRequest request; // as asked, with the size made explicit
    int dpi = 0; // the device resolution the font was resolved for
    quint64 id = 0; // unique in the process: a painter's font is told apart by it
    QFont font;
    QFontMetricsF metrics { QFont() };
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0; // ascent, descent and leading
    double capHeight = 0;
    double boxHeight = 0; // the height of the font's bounding box, all its glyphs together
    double ellipsisWidth = 0;
    QList<QGlyphRun> ellipsis; // "…" shaped once, from x 0 on a baseline at y 0
    double oneLineHeight = 0; // a line of the font's own characters, as WrappedText lays it out

    // The advances of the characters below kSimpleCharacters, looked up as they are first asked for
    // (the font is per thread): -2 not yet asked, -1 not one the font itself draws as it stands.
    static constexpr char16_t kSimpleCharacters = 0x250;
    mutable std::vector<float> simpleAdvances = std::vector<float>(kSimpleCharacters, -2.0f);
};

// The font for a device (null: for measuring only). Same request and resolution, same object.
std::shared_ptr<const ResolvedFont> resolveFont(const FontRequest& request, const QPaintDevice* device);
// Whether text surely takes one line within width, told without shaping it: it holds no line break
// and only plain Latin characters of the font itself, whose advances add up to no more than width
// (shaping only ever narrows them, by kerning or ligatures). False says nothing: it may fit all the same.
bool fitsOnOneLine(const ResolvedFont& font, const QString& text, double width);
// A Qt font's size in the framework's units: Qt's points are 1/72 inch, the framework's are screen pixels.
double fontSizeInUnits(const QFont& font);
double systemFontSize();
double smallSystemFontSize();
bool fontFamilyInstalled(const QString& family);

// One line of text shaped once. Line breaks in the text become spaces. Neither copied nor moved: the
// layout it keeps is not.
class ShapedLine {
public:
    enum class Elision { End, Middle, Start };

    ShapedLine(const QString& text, std::shared_ptr<const ResolvedFont> font);
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    const ResolvedFont& font() const { return *mFont; }
    double naturalWidth() const { return mNaturalWidth; }
    // The advance of the text before `position`, a UTF-16 index of the whole text.
    double advanceTo(int position) const;

    // Shortens what is shown to `width` units, with "…" in place of what is left out. False when not
    // even "…" fits: then nothing is shown. A text that fits is shown whole.
    bool elide(double width, Elision where);
    bool isElided() const { return mElided; }
    bool isShown() const { return mShown; }
    QString shownText() const;
    double width() const; // the advance of what is shown
    // Where the ink of what is shown begins and ends, from the start of its baseline; both 0 when
    // nothing is inked.
    struct InkSpan {
        double left = 0;
        double right = 0;
        double width() const { return right - left; }
    };
    InkSpan inkSpan() const;
    void draw(QPainter& painter, const QPointF& baselineStart) const;

private:
    // A run of glyphs and where it goes, from the start of the baseline.
    struct PlacedRun {
        QGlyphRun run;
        QPointF offset;
    };
    const QList<PlacedRun>& placedRuns() const;
    double headWidth(int head) const;
    double shownWidth(int head, int tail) const;

    std::shared_ptr<const ResolvedFont> mFont;
    QString mText;
    QTextLayout mLayout;
    QTextLine mLine;
    double mNaturalWidth = 0;
    bool mLeftToRight = true; // no right-to-left character: positions grow with the text
    // What is shown: the text, or [0, mHeadEnd) + "…" + [mTailStart, end) cut from the one shaping, or,
    // for text with right-to-left parts, whose pieces need not sit side by side, a shortened text laid
    // out anew.
    bool mShown = true;
    bool mElided = false;
    int mHeadEnd = 0;
    int mTailStart = 0;
    std::optional<QTextLayout> mRelaid;
    QTextLine mRelaidLine;
    mutable QList<PlacedRun> mRuns;
    mutable bool mRunsMade = false;
};

// The whole line of `text` in `font`, shaped on first use and kept for the next (per thread). A table
// repeats its texts and measures a text just before drawing it: neither shapes it twice. What is kept is
// bounded: lines unused for a while are let go.
std::shared_ptr<const ShapedLine> keptShapedLine(const QString& text, const std::shared_ptr<const ResolvedFont>& font);
// The same kept line, but only for a text asked for lately: the first time, the text is only noted and
// null is the answer. A text drawn once and not again (an order number, a date) is drawn cheaper as it
// stands than shaped to be kept.
std::shared_ptr<const ShapedLine> reusedShapedLine(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font);

// Text broken into lines at a width, each line as high as its fonts need. The text's own line breaks
// always start a new line. With a height limit, only the lines that fit whole are kept, but always at
// least the first.
//
// A long text is laid out a piece at a time, each piece a few lines long and starting where a line
// starts. Qt looks for a line's break from the line's start on to the next break opportunity, in a run
// without one to the end of what it lays out: one layout of a long unbroken run costs the square of its
// length. A line is kept only when it ends short of its piece's end, so that nothing past the piece
// could have changed its break: the lines are those of one layout over the whole text. (Texts with
// right-to-left characters, whose order and shapes follow the whole paragraph, are laid out whole.)
class WrappedText {
public:
    enum class Wrap { None, Words, Characters };
    struct Line {
        int start = 0; // UTF-16 index in text()
        int length = 0;
        double left = 0; // the line's visual left, the alignment applied
        double width = 0; // its natural width, trailing blanks left out
        double top = 0;
        double height = 0;
        double baseline = 0; // from the top of the text
    };

    WrappedText(const QString& text,
        std::shared_ptr<const ResolvedFont> font,
        double width,
        Wrap wrap,
        Qt::Alignment alignment = Qt::AlignLeft,
        double maxHeight = -1);
    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    // The text as laid out: each line break one line separator.
    const QString& text() const { return mText; }
    int lineCount() const { return int(mLines.size()); }
    const Line& line(int index) const { return mLines[size_t(index)]; }
    QString lineText(int index) const;
    double height() const { return mHeight; }
    double naturalWidth() const { return mNaturalWidth; }
    // Text is left below the last line kept; the first line of it would end at leftOverLineEnd().
    bool hasMore() const { return mHasMore; }
    int leftOverLineEnd() const { return mLeftOverLineEnd; }
    // Draws every line, or one, the text's top-left corner at `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft) const;
    void drawLine(QPainter& painter, int index, const QPointF& topLeft) const;

private:
    friend std::shared_ptr<const WrappedText> keptWrappedText(
        const QString& text, const std::shared_ptr<const ResolvedFont>& font, double width);
    // Where a line lies among the pieces' layouts.
    struct LaidLine {
        int layout = 0;
        int line = 0;
    };

    QString mText;
    std::shared_ptr<const ResolvedFont> mFont;
    QTextOption mOption;
    double mLineWidth = 0;
    bool mRightToLeft = false;
    // The pieces' layouts, none once let go: a line is then shaped on its own when drawn.
    std::vector<std::unique_ptr<QTextLayout>> mLayouts;
    std::vector<LaidLine> mLaid;
    std::vector<Line> mLines;
    double mHeight = 0;
    double mNaturalWidth = 0;
    bool mHasMore = false;
    int mLeftOverLineEnd = 0;
};

// The lines of `text` wrapped by word at `width`, broken on first use and kept for the next (per thread,
// the few long texts asked for lately). A tall cell printed over many pages is measured and drawn on
// each: its lines are found once. Only their places are kept, not their shaping: a line drawn is shaped
// on its own, so that a page costs the lines it shows. A short text is wrapped anew each time.
std::shared_ptr<const WrappedText> keptWrappedText(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font, double width);

// What line breaking has cost on this thread so far, told without a clock (for tests): each line broken
// counts the characters from its start to the end of the layout it lies in, as far as Qt may look for
// its break, and each line shaped on its own counts its length.
quint64 lineBreakingWork();
