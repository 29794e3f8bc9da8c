// The main demonstration's generators and toolbar against the data source's own work: a million rows of
// the demo's six columns added by the window's AddRows (main thread, and the cooperative thread, whose
// longest hold of the event loop is printed), by AddRowsArray, and as a bare count; fitting row heights
// and column widths to the text at 10^4 and 10^5 rows (the second at most 12 times the first: no
// quadratic row tops); SetCells filling a table of 10^5 rows; a frame of the grid (everything drawn
// afresh) without the window's painting handlers, with them while the panel's painting boxes are unticked
// (at most 1.05 times the first), and with every box ticked (at most 2 times the second). The window is
// shown (offscreen), as a user has it. Times are CPU time of the process.
#include "BenchSupport.h"
#include "DataSource.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "OptionScroller.h"
#include "Tabulon.h"
#include "Thread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

using TarvoTabulon::Tabulon;

std::unique_ptr<DemoWindow> openWindow()
{
    auto window = std::make_unique<DemoWindow>();
    window->show();
    while (!window->Tabulon1->isOpen)
        QCoreApplication::processEvents();
    window->Tabulon1->RemoveAllRows();
    return window;
}

// The process's CPU time: the machine is shared, and wall time would count the other processes' turns.
double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double elapsedMs(const std::function<void()>& work)
{
    const double start = cpuMs();
    work();
    return cpuMs() - start;
}

// The data source filled with rows of the values the demo's generator makes for its six columns.
void sourceFill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    double best = 1e300;
    for (auto _ : state) {
        tbDataSource ds;
        for (int c = 0; c < 6; ++c)
            ds.AddColumn(QStringLiteral("Column %1").arg(c));
        const QDateTime now = QDateTime::currentDateTime();
        best = std::min(best, elapsedMs([&] {
            QVariantList values(6);
            for (int i = 1; i <= rows; ++i) {
                values[0] = i;
                values[1] = 0.5;
                values[2] = 2;
                values[3] = 4711;
                values[4] = now;
                values[5] = QVariant::fromValue(Color::HSV(0.3, 0.7, 1));
                ds.AddRow(values);
            }
        }));
    }
    bench::record("1000000 rows with data (ms)", "tbDataSource AddRow", best, "ms");
}

void windowFill(benchmark::State& state, const char* name, const std::function<void(DemoWindow&, int)>& fill)
{
    const int rows = int(state.range(0));
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = openWindow();
        state.ResumeTiming();
        best = std::min(best, elapsedMs([&] { fill(*window, rows); }));
    }
    bench::record("1000000 rows with data (ms)", name, best, "ms");
}

void addRows(benchmark::State& state)
{
    windowFill(state, "DemoWindow AddRows", [](DemoWindow& w, int rows) { w.AddRows(rows, true); });
}

void addRowsArray(benchmark::State& state)
{
    windowFill(state, "DemoWindow AddRowsArray", [](DemoWindow& w, int rows) { w.AddRowsArray(rows, true); });
}

void threadFill(benchmark::State& state)
{
    double longestStall = 0;
    windowFill(state, "DemoWindow Thread1", [&](DemoWindow& w, int rows) {
        w.mCount = rows;
        w.mWithData = true;
        w.Thread1->Start();
        while (w.Thread1->ThreadState() != Thread::ThreadStates::NotRunning)
            longestStall = std::max(longestStall, elapsedMs([] { QCoreApplication::processEvents(); }));
    });
    std::printf("thread fill: longest event-loop stall %.2f ms\n", longestStall);
}

void countOnly(benchmark::State& state)
{
    windowFill(
        state, "DemoWindow AddRows without data", [](DemoWindow& w, int rows) { w.AddRows(rows, false); });
}

void fitting(benchmark::State& state, const char* name, void (DemoWindow::*fit)())
{
    const int rows = int(state.range(0));
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = openWindow();
        window->AddRowsArray(rows, true);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        best = std::min(best, elapsedMs([&] { (window.get()->*fit)(); }));
    }
    bench::recordGrowth(name, rows, best, "ms");
}

void fitHeights(benchmark::State& state)
{
    fitting(state, "FitCellTextHeights", &DemoWindow::FitCellTextHeights);
}

void fitWidths(benchmark::State& state)
{
    fitting(state, "FitCellTextWidths", &DemoWindow::FitCellTextWidths);
}

void setCells(benchmark::State& state)
{
    const int rows = int(state.range(0));
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = openWindow();
        window->AddRowMethodSelection = 0;
        state.ResumeTiming();
        best = std::min(best, elapsedMs([&] { window->SetCells(rows); }));
    }
    bench::recordGrowth("SetCells table", rows, best, "ms");
}

enum class Painting { NoHandlers, BoxesUnticked, EveryBoxTicked };

std::unique_ptr<DemoWindow> paintingWindow(Painting painting)
{
    auto window = openWindow();
    window->AddRowsArray(10000, true);
    Tabulon& g = *window->Tabulon1;
    if (painting == Painting::NoHandlers) {
        g.PaintCellBackground = nullptr;
        g.PaintCellText = nullptr;
        g.PaintHeaderBackGround = nullptr;
        g.PaintGridline = nullptr;
        g.PaintOverlayLayer = nullptr;
        g.PaintScroller = nullptr;
        g.PaintDisclosureWidget = nullptr;
        g.PaintDatePickerIcon = nullptr;
    }
    if (painting == Painting::EveryBoxTicked) {
        OptionPane& pane = *window->OptionWindow->OptionPane1();
        for (DesktopCheckBox* box : { pane.cellBGPaintCheckBox, pane.cellTextPaintCheckBox,
                 pane.HeadingBGPaintCheckBox, pane.GridlinePaintCheckBox, pane.OverlayPaintCheckBox,
                 pane.customScrollersCheck })
            box->Value(true);
        g.GridlinePaintEnabled(true);
    }
    g.ScrollRowIntoView(5000);
    QCoreApplication::processEvents();
    return window;
}

// Frames of 10^4 sample rows: the grid's caches dropped and the whole view drawn afresh, then rendered
// as a repaint of the window would. The three windows take turns, so that the machine's load weighs on
// each alike; each figure is the best mean of 10 frames over 15 turns.
void paintFrames(benchmark::State& state)
{
    const Painting paintings[] = { Painting::NoHandlers, Painting::BoxesUnticked, Painting::EveryBoxTicked };
    std::vector<std::unique_ptr<DemoWindow>> windows;
    for (Painting painting : paintings)
        windows.push_back(paintingWindow(painting));
    constexpr int frames = 10;
    double best[3] = { 1e300, 1e300, 1e300 };
    for (auto _ : state) {
        for (int turn = 0; turn < 15; ++turn) {
            for (int k = 0; k < 3; ++k) {
                Tabulon& g = *windows[k]->Tabulon1;
                QImage target(g.size() * g.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
                target.setDevicePixelRatio(g.devicePixelRatioF());
                best[k] = std::min(best[k], elapsedMs([&] {
                    for (int i = 0; i < frames; ++i) {
                        g.Redraw();
                        QPainter painter(&target);
                        g.render(&painter);
                    }
                }) / frames);
            }
        }
    }
    const char* names[] = { "grid without the handlers", "handlers, boxes unticked", "every painting box ticked" };
    for (int k = 0; k < 3; ++k)
        bench::record("main demo frame (ms)", names[k], best[k], "ms");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The data source first: the fills' ratios are against it.
                    for (auto* b : { benchmark::RegisterBenchmark("fill/tbDataSource", sourceFill),
                             benchmark::RegisterBenchmark("fill/DemoWindow AddRows", addRows),
                             benchmark::RegisterBenchmark("fill/DemoWindow Thread1", threadFill),
                             benchmark::RegisterBenchmark("fill/DemoWindow AddRowsArray", addRowsArray),
                             benchmark::RegisterBenchmark("fill/DemoWindow RowCount", countOnly) })
                        b->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
                    for (const int rows : { 10000, 100000 }) {
                        for (auto* b : { benchmark::RegisterBenchmark("fit/FitCellTextHeights", fitHeights),
                                 benchmark::RegisterBenchmark("fit/FitCellTextWidths", fitWidths) })
                            b->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(1);
                    }
                    benchmark::RegisterBenchmark("SetCells/table", setCells)
                        ->Arg(100000)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("frame/painting handlers", paintFrames)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                },
        });
}
