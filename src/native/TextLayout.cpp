#include "TextLayout.h"

#include "Convert.h"
#include "Graphics.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TextLayout {
namespace {
// A frame at least this tall holds every line of any text.
constexpr double kUnlimitedHeight = 1e8;
} // namespace

std::shared_ptr<const ResolvedFont> textFont(
    const QString& name, double size, bool bold, bool italic, double spacing, const Graphics* g)
{
    // A pass that measures cell after cell asks for one font most of the time: the last font measured
    // with is kept, with the application font's family, which the system names stand for.
    struct LastMeasuringFont {
        QString name;
        double size = 0;
        bool bold = false;
        bool italic = false;
        double spacing = 0;
        QString applicationFamily;
        std::shared_ptr<const ResolvedFont> font;
    };
    thread_local LastMeasuringFont last;
    QString applicationFamily;
    if (!g && size > 0) {
        applicationFamily = QGuiApplication::font().family();
        if (last.font && size == last.size && bold == last.bold && italic == last.italic
            && spacing == last.spacing && name == last.name && applicationFamily == last.applicationFamily)
            return last.font;
    }
    FontRequest request;
    // Most cells measure in the system font, asked for by its usual name.
    const bool system = name.isEmpty() || name == u"System" || textEquals(name, QStringLiteral("System"))
        || textEquals(name, QStringLiteral("SmallSystem"));
    if (!system && fontFamilyInstalled(name))
        request.family = name;
    request.size = size;
    request.bold = bold;
    request.italic = italic;
    request.spacing = spacing;
    if (g)
        return g->resolvedFont(request);
    std::shared_ptr<const ResolvedFont> font = resolveFont(request, nullptr);
    if (size > 0)
        last = { name, size, bold, italic, spacing, std::move(applicationFamily), font };
    return font;
}

// ---------------------------------------------------------------------------------------------
// Frames

TextFrame::TextFrame(const QString& text,
    std::shared_ptr<const ResolvedFont> font,
    double width,
    double height,
    Wrap wrap,
    Qt::Alignment alignment)
    : mLines(text, font, width, wrap, alignment, height)
    , mWidth(width)
    , mAlignment(alignment & Qt::AlignHorizontal_Mask)
{
    if (!mLines.hasMore())
        return;
    // The rest of the text, from the last line kept, on one line shortened at its end. Up to the end of
    // the first line left over is usually more than fits: only that much is shaped then.
    const QString& all = mLines.text();
    const int start = mLines.line(lineCount() - 1).start;
    mLastLine.emplace(all.mid(start, mLines.leftOverLineEnd() - start), font);
    if (mLastLine->naturalWidth() <= width && mLines.leftOverLineEnd() < all.size())
        mLastLine.emplace(all.mid(start), std::move(font));
    mLastLine->elide(width, ShapedLine::Elision::End);
}

double TextFrame::lastLineLeft() const
{
    const double free = mWidth - mLastLine->width();
    if (mAlignment == Qt::AlignHCenter)
        return free / 2;
    if (mAlignment == Qt::AlignRight)
        return free;
    return 0;
}

double TextFrame::lineLeft(int index) const
{
    if (mLastLine && index == lineCount() - 1)
        return lastLineLeft();
    return mLines.line(index).left;
}

QString TextFrame::lineText(int index) const
{
    if (mLastLine && index == lineCount() - 1)
        return mLastLine->shownText();
    return mLines.lineText(index);
}

void TextFrame::drawLine(Graphics& g, int index, double x, double top, Color color) const
{
    QPainter* p = g.textPainter(color);
    if (!p)
        return;
    if (mLastLine && index == lineCount() - 1)
        mLastLine->draw(*p, QPointF(x + lastLineLeft(), top + lineBaseline(index)));
    else
        mLines.drawLine(*p, index, QPointF(x, top));
}

QSizeF suggestFrameSize(
    const QString& text, std::shared_ptr<const ResolvedFont> font, double width, double height, Wrap wrap)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    if (wrap == Wrap::Words && width > 0 && !(height < kUnlimitedHeight)) {
        // A tall text measured again, as a printed cell is on each page it reaches, is broken once.
        const auto lines = keptWrappedText(text, font, width);
        return { lines->naturalWidth(), lines->height() };
    }
    const WrappedText lines(text, std::move(font), width, wrap, Qt::AlignLeft, height);
    return { lines.naturalWidth(), lines.height() };
}

void drawLine(Graphics& g, const ShapedLine& line, double x, double baseline, Color color)
{
    if (!line.isShown())
        return;
    if (QPainter* p = g.textPainter(color))
        line.draw(*p, QPointF(x, baseline));
}


qsizetype shownLength(double width, double lines, double fontSize)
{
    const double perLine = std::ceil(std::max(width, 0.0) / std::max(fontSize / 10, 0.1)) + 8;
    return qsizetype(std::min(perLine * std::max(lines, 1.0), 1e9));
}

qsizetype wholeCharacterCut(const QString& text, qsizetype at)
{
    for (int back = 0; back < 16 && at > 0 && at < text.size(); ++back) {
        const QChar c = text[at];
        if (!c.isLowSurrogate() && !c.isMark())
            break;
        --at;
    }
    return at;
}

QString cutToShown(const QString& text, qsizetype keep, ShapedLine::Elision where)
{
    using Elision = ShapedLine::Elision;
    const QChar ellipsis(0x2026);
    switch (where) {
    case Elision::End:
        if (text.size() <= keep)
            return text;
        return text.left(wholeCharacterCut(text, keep)) + ellipsis;
    case Elision::Start:
        if (text.size() <= keep)
            return text;
        return ellipsis + text.mid(wholeCharacterCut(text, text.size() - keep));
    case Elision::Middle:
        if (text.size() <= 2 * keep)
            return text;
        return text.left(wholeCharacterCut(text, keep)) + ellipsis
            + text.mid(wholeCharacterCut(text, text.size() - keep));
    }
    return text;
}
} // namespace TextLayout
