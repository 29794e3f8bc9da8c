// PDF output: the grid writing a table of 5 text columns to a PDF file (rows 20 points high, the heading
// on every page, US Letter pages of 38 rows, cell texts "Row N col C") against QPainter::drawText of the
// same texts at the same places into the same QPdfWriter pages, through the same kind of file. Both run
// in this process, one after the other, at 10^4 and at 10^5 rows: what the writing holds grows with the
// pages no faster than the peer's.
//
// Figures: pages per second of the thread's CPU time (the best of the timed runs), and the peak heap that
// the writing adds, sampled at the end of every page (the grid's pages through PrintCellBorders) in one
// more run, untimed: reading the heap's figures costs as much as drawing a page.
//
// And one long text on Letter pages, its row fitted to its wrapped text over as many pages as it takes:
// N "x" without a break opportunity against the same length with a space after every seventh letter,
// at N = 10^4, 2 x 10^4 and 10^5. Figures: the milliseconds of the thread's CPU time (the best of the
// runs, each with a text of its own) and the longest page's of all runs; the text with spaces is the
// reference of each length's ratio, and the unbroken texts' figures are set side by side against the
// shortest's.
//
// And 100 rows of two cells of 65,536 "x" each (what a database window's cells keep) at their own
// heights of 20 points, as the PDF window's defaults print them, the cells' text wrapped or on one line:
// the first page's time (the progress dialog shows after the first page past half a second), the longest
// page's (Cancel is answered between pages) and the pages per second, the thread's CPU time of one run.
#include "BenchSupport.h"
#include "DataSource.h"
#include "ListColumn.h"
#include "ShownGrid.h"
#include "exchange/PDF_Info_TVK.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr int kRowHeight = 20;
constexpr int kRowsPerPage = (kPageHeight - kRowHeight) / kRowHeight;
constexpr int kPadding = 4;
constexpr double kFontSize = 12;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The peak of the heap above a baseline, sampled when asked.
struct PeakHeap {
    std::size_t baseline = bench::heapInUse();
    std::size_t peak = baseline;
    void sample() { peak = std::max(peak, bench::heapInUse()); }
    double addedMegabytes() const { return double(peak - baseline) / 1e6; }
};

// A grid in a shown window holding the table, its columns a fifth of the page each.
struct GridTable {
    explicit GridTable(int rows)
    {
        grid = bench::showGridOfRows(window, kPageWidth, 400, rows, kRowHeight);
        grid->iFontSize(kFontSize);
        QApplication::processEvents();
    }

    DesktopWindow window;
    tbTabulonInternals* grid = nullptr;
};

std::shared_ptr<PDF_Info_TVK> pagedSettings()
{
    auto info = std::make_shared<PDF_Info_TVK>();
    info->SinglePage = false;
    info->ExposeAllText = false;
    info->Width = kPageWidth;
    info->Height = kPageHeight;
    return info;
}

// Times write(nullptr) once per run of the state, then writes once more, untimed, sampling the heap, and
// records the figures; write counts the pages it wrote into pages.
template <typename Write>
void measureWrites(
    benchmark::State& state, const std::string& contender, const Write& write, const int& pages)
{
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        write(nullptr);
        best = std::min(best, bench::millisecondsSince(start));
    }
    PeakHeap heap;
    write(&heap);
    state.counters["pages"] = pages;
    const std::string size = std::to_string(state.range(0)) + " rows";
    bench::record("PDF pages per second, " + size, contender, pages / (best / 1000), "pages/s");
    bench::record("PDF peak heap added, " + size + " (MB)", contender, heap.addedMegabytes(), "MB");
}

void gridToPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    GridTable table(rows);
    const QString path = folder().filePath(QStringLiteral("grid.pdf"));
    int pages = 0;
    const auto write = [&](PeakHeap* heap) {
        table.grid->PrintCellBorders = [&pages, heap](const QList<TarvoTabulon::CellInfo>&) {
            ++pages;
            if (heap)
                heap->sample();
        };
        pages = 0;
        if (!table.grid->iSaveAsPDF(path, pagedSettings()))
            state.SkipWithError("the PDF was not written");
    };
    measureWrites(state, "Tabulon iSaveAsPDF", write, pages);
}

// The same texts drawn by QPainter where the grid draws them: the heading captions in the top band, each
// cell's text at the cell's left plus the padding, centred on its row.
void drawTextToPdf(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const std::vector<QStringList> texts = bench::rowTexts(rows);
    QStringList headings;
    for (int c = 0; c < bench::kColumns; ++c)
        headings << QStringLiteral("Column %1").arg(c);
    const QString path = folder().filePath(QStringLiteral("peer.pdf"));
    int pages = 0;
    const auto write = [&](PeakHeap* heap) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        pages = 1;
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point,
                                                 QString(), QPageSize::ExactMatch),
                QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            painter.scale(writer.resolution() / 72.0, writer.resolution() / 72.0);
            QFont font = QApplication::font();
            font.setPointSizeF(kFontSize);
            painter.setFont(font);
            const QFontMetricsF metrics(font, &writer);
            const double baseline = (kRowHeight + metrics.ascent() - metrics.descent()) / 2;
            const double columnWidth = kPageWidth / double(bench::kColumns);
            const auto drawRow = [&](const QStringList& row, double top) {
                for (int c = 0; c < bench::kColumns; ++c)
                    painter.drawText(QPointF(c * columnWidth + kPadding, top + baseline), row[c]);
            };
            for (int first = 0; first < rows; first += kRowsPerPage) {
                if (first > 0) {
                    writer.newPage();
                    ++pages;
                }
                drawRow(headings, 0);
                for (int r = first; r < std::min(rows, first + kRowsPerPage); ++r)
                    drawRow(texts[std::size_t(r)], kRowHeight * (1 + r - first));
                if (heap)
                    heap->sample();
            }
        }
        if (!file.commit())
            state.SkipWithError("the PDF was not written");
    };
    measureWrites(state, "QPainter::drawText", write, pages);
}

// A grid of two columns, its one row holding a text of length characters in the first.
void longTextToPdf(benchmark::State& state)
{
    const int length = int(state.range(0));
    const bool spaced = state.range(1) != 0;
    QString text(length, u'x');
    if (spaced)
        for (int i = 7; i < length; i += 8)
            text[i] = u' ';
    DesktopWindow window;
    window.resize(kPageWidth, 400);
    auto* grid = new tbTabulonInternals(&window);
    grid->setGeometry(0, 0, kPageWidth, 400);
    window.show();
    for (int i = 0; i < 200 && !grid->isOpen; ++i)
        QApplication::processEvents();
    tbDataSource& source = *grid->iDataSource;
    for (int c = 0; c < 2; ++c) {
        source.AddColumn(QStringLiteral("Column %1").arg(c));
        source.Column(c)->WidthExpression = QStringLiteral("50%");
    }
    source.AddRow(QStringList { text, QStringLiteral("b") });
    grid->iHasHeading(true);
    grid->iFontSize(kFontSize);
    QApplication::processEvents();
    const QString path = folder().filePath(QStringLiteral("long.pdf"));
    int pages = 0;
    double longest = 0;
    auto last = bench::Clock::now();
    grid->PrintCellBorders = [&](const QList<TarvoTabulon::CellInfo>&) {
        ++pages;
        longest = std::max(longest, bench::millisecondsSince(last));
        last = bench::Clock::now();
    };
    double best = 1e300;
    int run = 0;
    for (auto _ : state) {
        // Each run a text of its own: none finds the lines the one before broke.
        text[length - 1] = QChar(u'a' + run++);
        grid->iCell(0, 0, true, text);
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        pages = 0;
        const auto start = last = bench::Clock::now();
        if (!grid->iSaveAsPDF(path, info))
            state.SkipWithError("the PDF was not written");
        best = std::min(best, bench::millisecondsSince(start));
    }
    state.counters["pages"] = pages;
    const std::string contender = spaced ? "with spaces" : "unbroken";
    bench::record("Long text to PDF, " + std::to_string(length) + " characters (ms)", contender, best, "ms");
    bench::record("Long text to PDF, " + std::to_string(length) + ", longest page (ms)", contender, longest, "ms");
    if (!spaced)
        bench::record("Long unbroken text to PDF (ms)", std::to_string(length) + " characters", best, "ms");
}
// Rows of long texts at their own heights.
void longCellsToPdf(benchmark::State& state)
{
    const bool wrapped = state.range(0) != 0;
    const QString text(65536, u'x');
    DesktopWindow window;
    auto* grid = bench::showGridOfRows(window, kPageWidth, 400, 0, kRowHeight);
    grid->iFontSize(kFontSize);
    tbDataSource& source = *grid->iDataSource;
    for (int row = 0; row < 100; ++row)
        source.AddRow(QStringList { text, text, QString(), QString(), QString() });
    if (wrapped)
        grid->iTextWrapMode(tbTabulonInternals::TextWrapModes::Wrap);
    QApplication::processEvents();
    const QString path = folder().filePath(QStringLiteral("cells.pdf"));
    int pages = 0;
    double first = 0, longest = 0, total = 0;
    auto last = bench::Clock::now();
    grid->PrintCellBorders = [&](const QList<TarvoTabulon::CellInfo>&) {
        const double page = bench::millisecondsSince(last);
        if (pages++ == 0)
            first = page;
        longest = std::max(longest, page);
        last = bench::Clock::now();
    };
    for (auto _ : state) {
        auto info = std::make_shared<PDF_Info_TVK>();
        info->SinglePage = false;
        info->ExposeAllText = false;
        pages = 0;
        const auto start = last = bench::Clock::now();
        if (!grid->iSaveAsPDF(path, info))
            state.SkipWithError("the PDF was not written");
        total = bench::millisecondsSince(start);
    }
    state.counters["pages"] = pages;
    const std::string contender = wrapped ? "wrapped" : "one line";
    bench::record("100 rows of 65536 x, first page (ms)", contender, first, "ms");
    bench::record("100 rows of 65536 x, longest page (ms)", contender, longest, "ms");
    bench::record("100 rows of 65536 x, pages per second", contender, pages / (total / 1000), "pages/s");
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll =
                [] {
                    // QPainter first in each group: the ratios are against it.
                    for (const int rows : { 10000, 100000 }) {
                        const int runs = rows > 10000 ? 1 : 3;
                        benchmark::RegisterBenchmark("QPainter::drawText to PDF", drawTextToPdf)
                            ->Arg(rows)
                            ->Iterations(runs)
                            ->Unit(benchmark::kMillisecond);
                        benchmark::RegisterBenchmark("Tabulon iSaveAsPDF", gridToPdf)
                            ->Arg(rows)
                            ->Iterations(runs)
                            ->Unit(benchmark::kMillisecond);
                    }
                    // The text with spaces first in each group: the ratios are against it.
                    for (const int length : { 10000, 20000, 100000 })
                        for (const int spaced : { 1, 0 })
                            benchmark::RegisterBenchmark("Long text to PDF", longTextToPdf)
                                ->Args({ length, spaced })
                                ->Iterations(length > 20000 ? 1 : 3)
                                ->Unit(benchmark::kMillisecond);
                    for (const int wrapped : { 0, 1 })
                        benchmark::RegisterBenchmark("Long cells to PDF", longCellsToPdf)
                            ->Arg(wrapped)
                            ->Iterations(1)
                            ->Unit(benchmark::kMillisecond);
                },
        });
}
