// The main demonstration's generators and toolbar against the data source's own work: a million rows of
// the demo's six columns added by the window's AddRows (main thread, and the cooperative thread, whose
// longest hold of the event loop is printed), by AddRowsArray, and as a bare count; fitting row heights
// and column widths to the text at 10^4 and 10^5 rows (the second at most 12 times the first: no
// quadratic row tops); SetCells filling a table of 10^5 rows. The window is shown (offscreen), as a user
// has it. Times are CPU time of the process.
#include "BenchSupport.h"
#include "DataSource.h"
#include "DemoWindow.h"
#include "Tabulon.h"
#include "Thread.h"

#include <QApplication>
#include <QDateTime>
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

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication application(argc, argv);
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSummary();
    return 0;
}
