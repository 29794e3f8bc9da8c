// Text cells drawn per millisecond: the grid's single-line drawing (shaped once, shortened with "…" where
// a cell is too narrow), the framework Graphics' condensed text that printing uses, texts right-aligned
// by the Graphics' own measure, and wrapped cells, against QPainter::drawText of the same strings in the
// same font. Cells are 120 x 20 points in a
// picture of 10 x 20 cells, as a row picture holds them.
#include "BenchSupport.h"
#include "Graphics.h"
#include "Picture.h"
#include "TextLayout.h"
#ifdef TABULON_BENCH_ENGINE
#include "tbTabulonInternals.h"
#endif

#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>

namespace {
// A picture holds 200 cells, so the 1000 texts go over each place five times.
constexpr int kCells = 1000, kColumns = 10, kRows = 20, kCellWidth = 120, kCellHeight = 20;
constexpr double kFontSize = 13;

// Short and nearly all different: the last, for i = 999, is "Row 36963 col 5".
QStringList shortTexts()
{
    QStringList texts;
    for (int i = 0; i < kCells; ++i)
        texts << QStringLiteral("Row %1 col %2").arg(i * 37).arg(i % 7);
    return texts;
}

// The texts for the cut and wrapped groups, numbered as the short ones are.
QStringList longTexts()
{
    QStringList texts;
    for (int i = 0; i < kCells; ++i)
        texts << QStringLiteral("Invoice %1 for the quarterly maintenance of site %2").arg(i * 37).arg(i % 7);
    return texts;
}

// The left end of the text and the top of its cell, starting over at the first row after 200
// cells. Cell 237 is column 7 and row 23 % 20 = 3, so it gives (7 * 120 + 2, 60) = (842, 60). The
// 2 is the left inset; the contenders take kCellWidth - 4 as the text width to leave as much on
// the right.
QPointF cellOrigin(int i)
{
    return QPointF((i % kColumns) * kCellWidth + 2, ((i / kColumns) % kRows) * kCellHeight);
}

using DrawCell = std::function<void(Graphics& g, QPainter& reference, const QString& text, int i)>;

// One iteration draws every text once; the figure is the best iteration's cells per millisecond.
void measure(benchmark::State& state,
    const std::string& group,
    const std::string& contender,
    const QStringList& texts,
    const DrawCell& draw)
{
    // Both targets are made for each call, so a font or size that a contender sets on its painter
    // or Graphics does not reach the next benchmark. Each draw function uses one of the two and
    // leaves the other alone.
    Picture picture(kColumns * kCellWidth, kRows * kCellHeight);
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter reference(&image);
    reference.setRenderHint(QPainter::TextAntialiasing);
    // The reference painter takes its font from the picture's Graphics, so both sides draw with
    // the same one.
    reference.setFont(picture.Graphics().resolvedFont({ QString(), kFontSize })->font);
    Graphics& g = picture.Graphics();
    // For the contenders that draw with the current size of the Graphics; gridLine is given its
    // size instead.
    g.FontSize(kFontSize);
    double best = 1e300;
    for (auto _ : state) {
        // Only the drawing of the texts is between the two clock readings. A slow first run, which
        // may have caches to fill, does not count once a later one is faster.
        const auto start = bench::Clock::now();
        for (int i = 0; i < texts.size(); ++i)
            draw(g, reference, texts[i], i);
        best = std::min(best, bench::millisecondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    // 1000 texts in a best run of 4 ms are 250 cells per millisecond. The items set above give the
    // library's own rate, over all the iterations instead of the best.
    bench::record(group, contender, texts.size() / best, "/ms");
}

// The baseline lies 15 below the top of the cell, as for the other single-line contenders. Nothing
// is shortened, so a long text runs on over the cells beside it.
void qtDrawText(Graphics&, QPainter& p, const QString& text, int i)
{
    p.drawText(cellOrigin(i) + QPointF(0, 15), text);
}

// The grid's own drawing of a single-line cell, as its text drawing does it: the font by name, one
// shaping, shortened by the alignment's rule, right-aligned text placed by its ink.
DrawCell gridLine(ShapedLine::Elision where, bool byInk, double size = kFontSize)
{
    return [=](Graphics& g, QPainter&, const QString& text, int i) {
        // Shaped inside the call, so each cell pays for its font look-up and its shaping.
        ShapedLine line(text, TextLayout::textFont(QStringLiteral("System"), size, false, false, 0, &g));
        line.elide(kCellWidth - 4, where);
        const QPointF at = cellOrigin(i);
        // By ink, the line starts its ink width and 5 more before the right end of the text width:
        // ink 60 wide in the first cell starts at 2 + 116 - 60 - 5 = 53. The width is read after
        // elide, so it is that of the shortened line.
        const double x = byInk ? at.x() + kCellWidth - 4 - line.inkSpan().width() - 5 : at.x();
        TextLayout::drawLine(g, line, x, at.y() + 15, Colors::Black);
    };
}

// The width is passed along, so measuring and shortening are left to the one DrawText call.
void graphicsCondensed(Graphics& g, QPainter&, const QString& text, int i)
{
    const QPointF at = cellOrigin(i);
    g.DrawText(text, at.x(), at.y() + 15, kCellWidth - 4, true);
}

// Right-aligned by its measure, as a framework drawing places a label or a number.
void graphicsMeasuredRight(Graphics& g, QPainter&, const QString& text, int i)
{
    const QPointF at = cellOrigin(i);
    // The text is handled twice, once by TextWidth and once by DrawText, and both are in the
    // figure. Its measured end falls 2 before the edge of the cell.
    g.DrawText(text, at.x() + kCellWidth - 4 - g.TextWidth(text), at.y() + 15);
}

void qtMeasuredRight(Graphics&, QPainter& p, const QString& text, int i)
{
    // Metrics for the painter's current font on its own device, made again for each cell as part
    // of the cost.
    const QFontMetricsF metrics(p.font(), p.device());
    p.drawText(cellOrigin(i) + QPointF(kCellWidth - 4 - metrics.horizontalAdvance(text), 15), text);
}

// What the framework's condensed text cost before it shaped once: measure, shorten, draw.
void threeShapings(Graphics&, QPainter& p, const QString& text, int i)
{
    const QFontMetricsF metrics(p.font(), p.device());
    QString line = text;
    // Texts that fit skip elidedText; the wide ones are measured, shortened and then drawn.
    if (metrics.horizontalAdvance(line) > kCellWidth - 4)
        line = metrics.elidedText(line, Qt::ElideRight, kCellWidth - 4);
    p.drawText(cellOrigin(i) + QPointF(0, 15), line);
}

#ifdef TABULON_BENCH_ENGINE
// The engine's own entry, as the cell rendering calls it: inset 2, middle of the cell.
DrawCell engineDrawText(
    tbTabulonInternals::Alignments alignment, tbTabulonInternals::TextWrapModes wrap, bool printing)
{
    return [=](Graphics& g, QPainter&, const QString& text, int i) {
        // One engine, made at the first call and shared by all the entries that engineDrawText
        // returns, so its construction falls into a single run.
        static tbTabulonInternals engine;
        const QPointF at = cellOrigin(i);
        // Wrapped cells get 40 for two lines and so reach over the row below; a truncated one
        // keeps its 20.
        const int height
            = wrap == tbTabulonInternals::TextWrapModes::Truncate ? kCellHeight : 2 * kCellHeight;
        // cellOrigin has already moved in by 2, so that is taken off again to pass the edge of the
        // cell; the last argument is the inset.
        engine.DrawText(g, text, int(at.x()) - 2, int(at.y()), kCellWidth, height, alignment,
            tbTabulonInternals::Alignments::Middle, QStringLiteral("System"), false, false, kFontSize,
            Colors::Black, printing, wrap, true, 2);
    };
}
#endif

// Half-point steps from 9 to 24.5, then from 9 again at i = 32, so neighbouring cells never have
// the same size and each cell means a change of font.
double fontSizeOf(int i)
{
    return 9 + (i % 32) * 0.5;
}

// Registers one benchmark for each entry, named group/contender. Contenders to be compared share
// the group string and the texts.
void registerAll()
{
    // Static, because the entries keep pointers to these lists and the registered benchmarks use
    // them after this function has returned.
    static const QStringList fitting = shortTexts(), wide = longTexts();
    struct Entry {
        std::string group, contender;
        const QStringList* texts;
        DrawCell draw;
    };
    const std::string fits = "cells that fit (cells/ms)", cut = "cells cut with an ellipsis (cells/ms)",
                      fonts = "32 fonts, cell by cell (cells/ms)",
                      wrapped = "wrapped cells, 2 lines (cells/ms)",
                      measured = "cells right-aligned by their measure (cells/ms)";
    // Static for the same reason: each registered lambda holds a reference to its entry.
    static const std::vector<Entry> entries = {
        { fits, "QPainter::drawText", &fitting, qtDrawText },
        { fits, "grid line, left", &fitting, gridLine(ShapedLine::Elision::End, false) },
        { fits, "grid line, right (ink)", &fitting, gridLine(ShapedLine::Elision::Start, true) },
        { fits, "Graphics condensed", &fitting, graphicsCondensed },
        { measured, "QPainter horizontalAdvance+drawText", &fitting, qtMeasuredRight },
        { measured, "Graphics TextWidth+DrawText", &fitting, graphicsMeasuredRight },
        { cut, "QPainter::drawText (uncut)", &wide, qtDrawText },
        { cut, "measure+elidedText+drawText", &wide, threeShapings },
        { cut, "grid line, end", &wide, gridLine(ShapedLine::Elision::End, false) },
        { cut, "grid line, middle", &wide, gridLine(ShapedLine::Elision::Middle, false) },
        { cut, "grid line, start (ink)", &wide, gridLine(ShapedLine::Elision::Start, true) },
        { cut, "Graphics condensed", &wide, graphicsCondensed },
        { fonts, "QPainter setFont+drawText", &fitting,
            [](Graphics& g, QPainter& p, const QString& text, int i) {
                // The font is resolved and set for each cell, so the figure includes the change of
                // font as well as the drawing.
                p.setFont(g.resolvedFont({ QString(), fontSizeOf(i) })->font);
                p.drawText(cellOrigin(i) + QPointF(0, 15), text);
            } },
        { fonts, "grid line, left", &fitting,
            [](Graphics& g, QPainter& p, const QString& text, int i) {
                // gridLine fixes its size when it is made, so a new one is built for each cell,
                // and building it is part of the figure.
                gridLine(ShapedLine::Elision::End, false, fontSizeOf(i))(g, p, text, i);
            } },
        { fonts, "Graphics condensed", &fitting,
            [](Graphics& g, QPainter& p, const QString& text, int i) {
                // graphicsCondensed draws with the current size, so it has to be set first.
                g.FontSize(fontSizeOf(i));
                graphicsCondensed(g, p, text, i);
            } },
        { wrapped, "QPainter::drawText wrapped", &wide,
            [](Graphics&, QPainter& p, const QString& text, int i) {
                p.drawText(
                    QRectF(cellOrigin(i), QSizeF(kCellWidth - 4, 2 * kCellHeight)), Qt::TextWordWrap, text);
            } },
        { wrapped, "grid frame, 2 lines", &wide,
            [](Graphics& g, QPainter&, const QString& text, int i) {
                const auto font
                    = TextLayout::textFont(QStringLiteral("System"), kFontSize, false, false, 0, &g);
                // Laid out anew for each cell, in the same 116 x 40 that QPainter gets above, so
                // the figure holds the breaking into lines as well as the drawing.
                const TextLayout::TextFrame frame(
                    text, font, kCellWidth - 4, 2 * kCellHeight, TextLayout::Wrap::Words, Qt::AlignLeft);
                const QPointF at = cellOrigin(i);
                // Each line gets the same origin, the top of the cell; the index tells the frame
                // which line to draw.
                for (int line = 0; line < frame.lineCount(); ++line)
                    frame.drawLine(g, line, at.x(), at.y(), Colors::Black);
            } },
    };
    // The first contender of a group is its reference: QPainter's.
    auto add = [](const std::vector<Entry>& list) {
        for (const Entry& e : list) {
            // The entry is captured by reference, so the list passed in must outlive the runs and
            // must not grow after this. No iteration count is set, so the library chooses it.
            benchmark::RegisterBenchmark((e.group + "/" + e.contender).c_str(),
                [&e](benchmark::State& state) { measure(state, e.group, e.contender, *e.texts, e.draw); })
                ->Unit(benchmark::kMillisecond);
        }
    };
    // Registered ahead of the engine's entries, which keeps QPainter first in each group.
    add(entries);
#ifdef TABULON_BENCH_ENGINE
    using A = tbTabulonInternals::Alignments;
    using W = tbTabulonInternals::TextWrapModes;
    // These join the groups above under the same strings and texts. The printing entries differ
    // from their left-aligned neighbours in the printing flag alone.
    static const std::vector<Entry> engineEntries = {
        { fits, "DrawText, left", &fitting, engineDrawText(A::Left, W::Truncate, false) },
        { fits, "DrawText, right", &fitting, engineDrawText(A::Right, W::Truncate, false) },
        { fits, "DrawText, printing", &fitting, engineDrawText(A::Left, W::Truncate, true) },
        { cut, "DrawText, left", &wide, engineDrawText(A::Left, W::Truncate, false) },
        { cut, "DrawText, printing", &wide, engineDrawText(A::Left, W::Truncate, true) },
        { wrapped, "DrawText, wrapped", &wide, engineDrawText(A::Left, W::Wrap, false) },
    };
    add(engineEntries);
#endif
}
} // namespace

int main(int argc, char** argv)
{
    // registerAll is handed over as a callback, and the options not named here keep their
    // defaults.
    return bench::run(argc, argv, { .registerAll = registerAll });
}
