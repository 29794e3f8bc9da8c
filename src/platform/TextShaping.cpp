#include "TextShaping.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

namespace {
// A line width no text reaches: lines that are not wrapped.
constexpr double kUnbounded = 1e9;
const QChar kEllipsis(0x2026);

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

struct FontKey {
    FontRequest request;
    int dpi = 0;
    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    size_t operator()(const FontKey& key) const
    {
        const FontRequest& r = key.request;
        return qHashMulti(0, r.family, r.size, r.bold, r.italic, r.underline, r.spacing, key.dpi);
    }
};

// The height of the font's bounding box from its "head" table; ascent and descent without one.
double boundingBoxHeight(const QFont& font, double ascent, double descent)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    if (head.size() < 54)
        return ascent + descent;
    const auto* data = reinterpret_cast<const uchar*>(head.constData());
    const int unitsPerEm = qFromBigEndian<quint16>(data + 18);
    const int yMin = qFromBigEndian<qint16>(data + 38);
    const int yMax = qFromBigEndian<qint16>(data + 42);
    if (unitsPerEm <= 0 || yMax <= yMin)
        return ascent + descent;
    return (yMax - yMin) * raw.pixelSize() / unitsPerEm;
}

QTextOption singleLineOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    return option;
}

// Lays `layout` out as one line; answers it.
QTextLine layOutOneLine(QTextLayout& layout)
{
    layout.setCacheEnabled(true);
    layout.setTextOption(singleLineOption());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(kUnbounded);
    layout.endLayout();
    return line;
}

std::shared_ptr<ResolvedFont> makeFont(const FontKey& key, const QPaintDevice& device)
{
    static std::atomic<quint64> nextId { 1 };
    auto resolved = std::make_shared<ResolvedFont>();
    resolved->request = key.request;
    resolved->dpi = key.dpi;
    resolved->id = nextId++;
    QFont font(key.request.family);
    // A point size that gives exactly `size` device pixels (before the device pixel ratio) at the
    // device's resolution: units are the framework's points.
    font.setPointSizeF(std::max(0.01, key.request.size * 72.0 / key.dpi));
    font.setBold(key.request.bold);
    font.setItalic(key.request.italic);
    font.setUnderline(key.request.underline);
    if (key.request.spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, key.request.spacing);
    resolved->font = QFont(font, &device);
    resolved->metrics = QFontMetricsF(resolved->font, &device);
    resolved->ascent = resolved->metrics.ascent();
    resolved->descent = resolved->metrics.descent();
    resolved->lineSpacing = resolved->metrics.lineSpacing();
    resolved->capHeight = resolved->metrics.capHeight();
    resolved->boxHeight = boundingBoxHeight(resolved->font, resolved->ascent, resolved->descent);

    resolved->oneLineHeight = WrappedText(QStringLiteral("x"), resolved, 0, WrappedText::Wrap::None).height();

    QTextLayout layout(QString(kEllipsis), resolved->font);
    const QTextLine line = layOutOneLine(layout);
    resolved->ellipsisWidth = line.horizontalAdvance();
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.ry() -= line.ascent();
        run.setPositions(positions);
        resolved->ellipsis.append(run);
    }
    return resolved;
}

QString withLineBreaksAs(const QString& text, QChar replacement)
{
    auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.begin(), text.end(), isBreak))
        return text;
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QString(replacement));
    for (QChar& c : s) {
        if (isBreak(c))
            c = replacement;
    }
    return s;
}

// Whether the text has a character that runs right to left, or may make others do so.
bool hasRightToLeft(const QString& text)
{
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x0590) // every right-to-left script and control lies above
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            break;
        }
    }
    return false;
}
// The last grapheme boundary in [low, high] where `fits` holds, which it does at `low` and, from some
// boundary on, no longer does.
template <typename Fits> int lastBoundary(const QTextLayout& layout, int low, int high, Fits fits)
{
    auto snapped
        = [&](int i) { return layout.isValidCursorPosition(i) ? i : layout.previousCursorPosition(i); };
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(std::max(low, snapped(middle))))
            low = middle;
        else
            high = middle - 1;
    }
    return std::max(0, snapped(low));
}

// The first grapheme boundary in [low, high] where `fits` holds, which it does at `high` and from some
// boundary on.
template <typename Fits> int firstBoundary(const QTextLayout& layout, int low, int high, Fits fits)
{
    auto snapped = [&](int i) { return layout.isValidCursorPosition(i) ? i : layout.nextCursorPosition(i); };
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fits(std::min(high, snapped(middle))))
            high = middle;
        else
            low = middle + 1;
    }
    return snapped(low);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Fonts

std::shared_ptr<const ResolvedFont> resolveFont(const FontRequest& request, const QPaintDevice* device)
{
    // Per thread, so that a worker may measure text too. A frame rarely uses more than a few dozen
    // fonts; the cap only keeps a long zoom from filling memory with sizes no longer used.
    thread_local std::unordered_map<FontKey, std::shared_ptr<const ResolvedFont>, FontKeyHash> cache;
    constexpr size_t capacity = 256;
    static const QImage measuringDevice(1, 1, QImage::Format_ARGB32_Premultiplied);

    FontKey key { request, 0 };
    if (key.request.family.isEmpty())
        key.request.family = QGuiApplication::font().family();
    if (!(key.request.size > 0))
        key.request.size = systemFontSize();
    if (!device)
        device = &measuringDevice;
    key.dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : int(screenDpi());

    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= capacity) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
        if (cache.size() >= capacity)
            cache.clear();
    }
    auto resolved = makeFont(key, *device);
    cache.emplace(key, resolved);
    return resolved;
}

bool fitsOnOneLine(const ResolvedFont& font, const QString& text, double width)
{
    // Letter spacing and tabs place characters by other rules; controls, soft hyphens and the C1 range
    // may draw nothing or break the line.
    if (font.request.spacing != 0 || !(width > 0))
        return false;
    const auto plain = [](char16_t c) {
        return c < ResolvedFont::kSimpleCharacters && c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0xAD;
    };
    // The advances are the ones shaping starts from; kerning and ligatures of these scripts only
    // narrow them, and a line breaks only when it is wider than the width.
    const double room = width;
    double sum = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!plain(c))
            return false;
        float& advance = font.simpleAdvances[c];
        if (advance == -2.0f)
            advance = font.metrics.inFont(ch) ? float(font.metrics.horizontalAdvance(ch)) : -1.0f;
        if (advance < 0)
            return false;
        sum += advance;
        if (sum > room)
            return false;
    }
    return true;
}

double fontSizeInUnits(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * screenDpi() / 72.0;
}

// The application font's size in units (points on screen, as the framework counts them).
double systemFontSize()
{
    return fontSizeInUnits(QGuiApplication::font());
}

double smallSystemFontSize()
{
    return systemFontSize() - screenDpi() / 72.0;
}

bool fontFamilyInstalled(const QString& family)
{
    thread_local QHash<QString, bool> known;
    auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    const bool installed = QFontDatabase::hasFamily(family);
    known.insert(family, installed);
    return installed;
}

// ---------------------------------------------------------------------------------------------
// One line

ShapedLine::ShapedLine(const QString& text, std::shared_ptr<const ResolvedFont> font)
    : mFont(std::move(font))
    , mText(withLineBreaksAs(text, u' '))
    , mLayout(mText, mFont->font)
{
    mLine = layOutOneLine(mLayout);
    mNaturalWidth = mLine.isValid() ? mLine.horizontalAdvance() : 0;
    mLeftToRight = !hasRightToLeft(mText);
    mShown = !mText.isEmpty();
    mHeadEnd = mTailStart = int(mText.size());
}

double ShapedLine::advanceTo(int position) const
{
    position = std::clamp(position, 0, int(mText.size()));
    if (mLeftToRight)
        return mLine.cursorToX(position);
    // The text before the position need not lie in one piece: measure it on its own.
    return mFont->metrics.horizontalAdvance(mText.left(position));
}

// The advance of the text's head [0, head) and of what is shown for a head, "…" and a tail. Left to
// right, from the one shaping; with right-to-left parts, whose pieces need not lie side by side in the
// whole line, the pieces are measured on their own.
double ShapedLine::headWidth(int head) const
{
    return advanceTo(head);
}

double ShapedLine::shownWidth(int head, int tail) const
{
    if (mLeftToRight)
        return advanceTo(head) + mFont->ellipsisWidth + (mNaturalWidth - advanceTo(tail));
    return mFont->metrics.horizontalAdvance(mText.left(head) + kEllipsis + mText.mid(tail));
}

bool ShapedLine::elide(double width, Elision where)
{
    const int n = int(mText.size());
    mShown = n > 0;
    mElided = false;
    mHeadEnd = mTailStart = n;
    mRelaid.reset();
    mRunsMade = false;
    if (!mShown || width >= mNaturalWidth)
        return mShown;
    if (!(width >= mFont->ellipsisWidth)) {
        mShown = false;
        return false;
    }
    int head = n, tail = n;
    switch (where) {
    case Elision::End:
        head = lastBoundary(mLayout, 0, n, [&](int h) { return shownWidth(h, n) <= width; });
        break;
    case Elision::Start:
        head = 0;
        tail = firstBoundary(mLayout, 0, n, [&](int t) { return shownWidth(0, t) <= width; });
        break;
    case Elision::Middle: {
        const double half = (width - mFont->ellipsisWidth) / 2;
        head = lastBoundary(mLayout, 0, n, [&](int h) { return headWidth(h) <= half; });
        tail = firstBoundary(mLayout, head, n, [&](int t) { return shownWidth(head, t) <= width; });
        break;
    }
    }
    mElided = true;
    if (!mLeftToRight) {
        // Laid out anew, the pieces may join into other forms: give up characters until it fits.
        for (;;) {
            mRelaid.emplace(mText.left(head) + kEllipsis + mText.mid(tail), mFont->font);
            mRelaidLine = layOutOneLine(*mRelaid);
            if (mRelaidLine.horizontalAdvance() <= width || (head == 0 && tail == n))
                break;
            if (head > 0)
                head = mLayout.previousCursorPosition(head);
            else
                tail = mLayout.nextCursorPosition(tail);
        }
    }
    mHeadEnd = head;
    mTailStart = tail;
    return true;
}

QString ShapedLine::shownText() const
{
    if (!mShown)
        return {};
    if (mRelaid)
        return mRelaid->text();
    if (!mElided)
        return mText;
    return mText.left(mHeadEnd) + kEllipsis + mText.mid(mTailStart);
}

double ShapedLine::width() const
{
    if (!mShown)
        return 0;
    if (mRelaid)
        return mRelaidLine.horizontalAdvance();
    if (!mElided)
        return mNaturalWidth;
    return advanceTo(mHeadEnd) + mFont->ellipsisWidth + (mNaturalWidth - advanceTo(mTailStart));
}

const QList<ShapedLine::PlacedRun>& ShapedLine::placedRuns() const
{
    if (mRunsMade)
        return mRuns;
    mRunsMade = true;
    mRuns.clear();
    if (!mShown)
        return mRuns;
    // A line's own runs: the layout's would merge runs of one font across lines, which costs more.
    auto place = [this](const QList<QGlyphRun>& runs, QPointF offset) {
        for (const QGlyphRun& run : runs)
            mRuns.append({ run, offset });
    };
    if (mRelaid) {
        place(mRelaidLine.glyphRuns(), QPointF(0, -mRelaidLine.ascent()));
    } else if (!mElided) {
        place(mLine.glyphRuns(), QPointF(0, -mLine.ascent()));
    } else {
        const double head = advanceTo(mHeadEnd);
        if (mHeadEnd > 0)
            place(mLine.glyphRuns(0, mHeadEnd), QPointF(0, -mLine.ascent()));
        place(mFont->ellipsis, QPointF(head, 0));
        const int n = int(mText.size());
        if (mTailStart < n) {
            const double shift = head + mFont->ellipsisWidth - advanceTo(mTailStart);
            place(mLine.glyphRuns(mTailStart, n - mTailStart), QPointF(shift, -mLine.ascent()));
        }
    }
    return mRuns;
}

ShapedLine::InkSpan ShapedLine::inkSpan() const
{
    if (!mShown)
        return {};
    // Most cells begin and end with a letter or digit of the font itself: their bearings say where the
    // ink begins and ends, without the glyphs' own boxes.
    const int n = int(mText.size());
    const QChar first = mHeadEnd > 0 || !mElided ? mText[0] : kEllipsis;
    const QChar last = mTailStart < n || !mElided ? mText[n - 1] : kEllipsis;
    const QFontMetricsF& metrics = mFont->metrics;
    auto plain = [&](QChar c) {
        return ((c.unicode() > 0x20 && c.unicode() < 0x300 && c != QChar::SoftHyphen) || c == kEllipsis)
            && metrics.inFont(c);
    };
    if (mLeftToRight && !mRelaid && mFont->request.spacing == 0 && plain(first) && plain(last))
        return { metrics.leftBearing(first), width() - metrics.rightBearing(last) };

    QRectF ink;
    for (const PlacedRun& placed : placedRuns()) {
        const QRawFont font = placed.run.rawFont();
        const QList<quint32> glyphs = placed.run.glyphIndexes();
        const QList<QPointF> positions = placed.run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            if (box.width() > 0 && box.height() > 0)
                ink |= box.translated(positions[i] + placed.offset);
        }
    }
    return { ink.left(), ink.right() };
}

void ShapedLine::draw(QPainter& painter, const QPointF& baselineStart) const
{
    if (!mShown)
        return;
    if (!mElided) {
        // Straight from the one shaping.
        mLine.draw(&painter, QPointF(baselineStart.x(), baselineStart.y() - mLine.ascent()));
        return;
    }
    if (mRelaid) {
        mRelaidLine.draw(&painter, QPointF(baselineStart.x(), baselineStart.y() - mRelaidLine.ascent()));
        return;
    }
    for (const PlacedRun& placed : placedRuns())
        painter.drawGlyphRun(baselineStart + placed.offset, placed.run);
}

namespace {
struct KeptLineKey {
    quint64 font = 0;
    QString text;
    bool operator==(const KeptLineKey&) const = default;
};

size_t qHash(const KeptLineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text);
}

// The kept line of text in font, or null when shapeNow is false and the text was not asked for lately
// (it is noted then). Two generations: a text asked for again moves to the newer one; when the newer one
// is full, the older one is let go and the newer one takes its place. So the lines in use stay, whatever
// passes by.
std::shared_ptr<const ShapedLine> keepLine(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font, bool shapeNow)
{
    // A noted text has no line yet.
    using Lines = QHash<KeptLineKey, std::shared_ptr<const ShapedLine>>;
    thread_local Lines newer, older;
    constexpr qsizetype generation = 128;

    KeptLineKey key { font->id, text };
    if (const auto found = newer.find(key); found != newer.end()) {
        if (!*found)
            *found = std::make_shared<const ShapedLine>(text, font);
        return *found;
    }
    std::shared_ptr<const ShapedLine> line;
    bool noted = false;
    if (const auto old = older.find(key); old != older.end()) {
        line = std::move(*old);
        older.erase(old);
        noted = true;
    }
    if (!line && (noted || shapeNow))
        line = std::make_shared<const ShapedLine>(text, font);
    if (newer.size() >= generation) {
        older.clear();
        older.swap(newer);
    }
    newer.insert(std::move(key), line);
    return line;
}
} // namespace

std::shared_ptr<const ShapedLine> keptShapedLine(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font)
{
    return keepLine(text, font, true);
}

std::shared_ptr<const ShapedLine> reusedShapedLine(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font)
{
    return keepLine(text, font, false);
}

// ---------------------------------------------------------------------------------------------
// Wrapped lines

namespace {
// A text up to this long is laid out whole. A longer one in pieces eight lines long: of lines of the
// font's average character width at first, then of the longest line so far, but no shorter than
// kShortestPiece. A piece too short for its first line is laid out again twice as long.
constexpr int kWholeText = 2048;
constexpr int kLinesAPiece = 8;
constexpr int kShortestPiece = 32;
// A line is kept only when it ends this far before its piece's end: whether a break is allowed just
// before the end may depend on what follows it.
constexpr int kPieceEndSlack = 4;
// Lines at least this wide hold whole paragraphs: Qt finds their ends in one pass, as a whole.
constexpr double kParagraphWidth = 1e7;

thread_local quint64 breakingWork = 0;
} // namespace

WrappedText::WrappedText(const QString& text,
    std::shared_ptr<const ResolvedFont> font,
    double width,
    Wrap wrap,
    Qt::Alignment alignment,
    double maxHeight)
    : mText(withLineBreaksAs(text, QChar::LineSeparator))
    , mFont(std::move(font))
{
    switch (wrap) {
    case Wrap::None:
        mOption.setWrapMode(QTextOption::NoWrap);
        break;
    case Wrap::Words:
        // Words that are wider than a line are broken too, as the platform's layout does.
        mOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        break;
    case Wrap::Characters:
        mOption.setWrapMode(QTextOption::WrapAnywhere);
        break;
    }
    Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal != Qt::AlignHCenter && horizontal != Qt::AlignRight)
        horizontal = Qt::AlignLeft;
    mOption.setAlignment(horizontal | Qt::AlignAbsolute);
    mLineWidth = width > 0 ? width : (wrap == Wrap::None ? kUnbounded : 0);
    mRightToLeft = mText.isRightToLeft();

    const int n = int(mText.size());
    const bool inPieces
        = wrap != Wrap::None && mLineWidth < kParagraphWidth && n > kWholeText && !hasRightToLeft(mText);
    int start = 0;
    int piece = n;
    if (inPieces) {
        const double perLine = std::ceil(mLineWidth / std::max(mFont->metrics.averageCharWidth(), 0.1));
        piece = int(std::clamp(kLinesAPiece * perLine, double(kShortestPiece), double(n)));
    }
    int longest = 0;
    double top = 0;
    for (;;) {
        const int end = piece < n - start ? start + piece : n;
        auto layout = std::make_unique<QTextLayout>(
            start == 0 && end == n ? mText : mText.mid(start, end - start), mFont->font);
        layout->setCacheEnabled(true);
        layout->setTextOption(mOption);
        int next = end;
        bool full = false;
        const std::size_t before = mLines.size();
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(mLineWidth);
            breakingWork += quint64(end - start - line.textStart());
            const int lineStart = start + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            if (end < n && lineEnd > end - kPieceEndSlack) {
                next = lineStart;
                break;
            }
            // Qt rounds a line's height up to whole units; the fonts' own sum keeps lines as close as the
            // font has them.
            const double height = line.ascent() + line.descent() + std::max(0.0, line.leading());
            if (maxHeight >= 0 && !mLines.empty() && top + height > maxHeight) {
                mHasMore = true;
                mLeftOverLineEnd = lineEnd;
                full = true;
                break;
            }
            line.setPosition(QPointF(0, top));
            Line laid;
            laid.start = lineStart;
            laid.length = line.textLength();
            laid.left = line.cursorToX(mRightToLeft ? line.textStart() + laid.length : line.textStart());
            laid.width = line.naturalTextWidth();
            laid.top = top;
            laid.height = height;
            laid.baseline = top + line.ascent();
            mLines.push_back(laid);
            mLaid.push_back({ int(mLayouts.size()), line.lineNumber() });
            mNaturalWidth = std::max(mNaturalWidth, laid.width);
            longest = std::max(longest, laid.length);
            top += height;
        }
        layout->endLayout();
        const bool kept = mLines.size() > before;
        if (kept)
            mLayouts.push_back(std::move(layout));
        if (full || end == n)
            break;
        if (kept) {
            start = next;
            piece = std::max(kShortestPiece, kLinesAPiece * longest);
        } else {
            piece = piece < n / 2 ? 2 * piece : n;
        }
    }
    mHeight = top;
}

QString WrappedText::lineText(int index) const
{
    const Line& l = line(index);
    QString s = mText.mid(l.start, l.length);
    if (s.endsWith(QChar::LineSeparator))
        s.chop(1);
    return s;
}

void WrappedText::draw(QPainter& painter, const QPointF& topLeft) const
{
    for (int i = 0; i < lineCount(); ++i)
        drawLine(painter, i, topLeft);
}

void WrappedText::drawLine(QPainter& painter, int index, const QPointF& topLeft) const
{
    if (!mLayouts.empty()) {
        const LaidLine& laid = mLaid[size_t(index)];
        mLayouts[size_t(laid.layout)]->lineAt(laid.line).draw(&painter, topLeft);
        return;
    }
    // The line's own text laid out as one line at the same width, alignment and direction.
    const Line& l = line(index);
    QTextLayout layout(mText.mid(l.start, l.length), mFont->font);
    QTextOption option = mOption;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(mRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine one = layout.createLine();
    if (one.isValid()) {
        one.setLineWidth(mLineWidth);
        one.setPosition(QPointF(0, l.top));
    }
    layout.endLayout();
    breakingWork += quint64(l.length);
    if (one.isValid())
        one.draw(&painter, topLeft);
}

std::shared_ptr<const WrappedText> keptWrappedText(
    const QString& text, const std::shared_ptr<const ResolvedFont>& font, double width)
{
    if (text.size() <= kWholeText)
        return std::make_shared<const WrappedText>(text, font, width, WrappedText::Wrap::Words);
    struct Kept {
        quint64 font = 0;
        double width = 0;
        QString text;
        std::shared_ptr<const WrappedText> lines;
    };
    // The latest last. A page shows a few tall cells at most, each in a font or two.
    thread_local std::vector<Kept> kept;
    constexpr std::size_t capacity = 16;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->font == font->id && it->width == width && it->text == text) {
            std::rotate(it, it + 1, kept.end());
            return kept.back().lines;
        }
    }
    auto lines = std::make_shared<WrappedText>(text, font, width, WrappedText::Wrap::Words);
    lines->mLayouts.clear();
    lines->mLaid.clear();
    if (kept.size() >= capacity)
        kept.erase(kept.begin());
    kept.push_back({ font->id, width, text, lines });
    return lines;
}

quint64 lineBreakingWork()
{
    return breakingWork;
}
