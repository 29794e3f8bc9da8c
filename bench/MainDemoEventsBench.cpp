// The main demonstration's handlers of the grid's events against the grid without them: a scrolling
// frame of the demo's grid (each frame raises Scrolled, RowWillRender for every row drawn and the sort
// indicator's paint) with the handlers bound and no log open, against the same frames with those
// events unbound; a sort of 10^5 rows by the window's own comparison ("CompareRows" ticked) against the
// grid's own sort; and the events the log takes per second while it is open. Times are CPU time of the
// process; the window is shown (offscreen), as a user has it.
#include "BenchSupport.h"
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "EventLog.h"
#include "ListColumn.h"
#include "OptionScroller.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <ctime>
#include <random>

namespace {

using TarvoTabulon::Tabulon;

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::unique_ptr<DemoWindow> openWindow(int rows)
{
    auto window = std::make_unique<DemoWindow>();
    window->show();
    while (!window->Tabulon1->isOpen)
        QCoreApplication::processEvents();
    Tabulon& g = *window->Tabulon1;
    g.RemoveAllRows();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> number(0, 1000);
    for (int row = 0; row < rows; ++row)
        g.AddRow(QVariantList { row % 2, 0.5, row % 3, number(random), QString::number(row), QString() });
    QCoreApplication::processEvents();
    return window;
}

// Frames of one row's scroll each, the view drawn into a picture as a repaint draws it; answers
// milliseconds per frame.
double scrollFrames(Tabulon& g, int frames)
{
    Picture target(g.Width(), g.Height());
    const double start = cpuMs();
    for (int frame = 0; frame < frames; ++frame) {
        g.ScrollPositionY(double((frame % 400) * 18));
        g.RenderToGraphics(target.Graphics(), true, false, false);
    }
    return (cpuMs() - start) / frames;
}

void scrolling(benchmark::State& state, bool handlers)
{
    auto window = openWindow(10000);
    Tabulon& g = *window->Tabulon1;
    if (!handlers) {
        g.Scrolled = nullptr;
        g.RowWillRender = nullptr;
        g.PaintSortIndicator = nullptr;
        g.ScrollPastY = nullptr;
    }
    g.SortingColumn(3);
    double best = 1e300;
    for (auto _ : state)
        best = std::min(best, scrollFrames(g, 200));
    bench::record("scrolling frame, no log open (ms)",
        handlers ? "with the demo's handlers" : "without handlers", best, "ms");
}

void sorting(benchmark::State& state, bool compareRows)
{
    auto window = openWindow(int(state.range(0)));
    Tabulon& g = *window->Tabulon1;
    window->OptionWindow->OptionPane1()->CompareRows->Value(compareRows);
    g.SortingColumn(3);
    double best = 1e300;
    bool ascending = true;
    for (auto _ : state) {
        // Each run turns the order over, so that every run sorts.
        ascending = !ascending;
        g.ColumnAttributesAt(3)->SortDirection
            = ascending ? Tabulon::SortDirections::Ascending : Tabulon::SortDirections::Descending;
        const double start = cpuMs();
        g.Sort();
        best = std::min(best, cpuMs() - start);
    }
    bench::record(
        "sort of 100000 rows (ms)", compareRows ? "CompareRows" : "the grid's own sort", best, "ms");
}

void logging(benchmark::State& state, const char* limit)
{
    auto window = openWindow(100);
    auto* log = new EventLog;
    log->PopupMenu1->SelectedRowIndex(log->PopupMenu1->RowCount() - 1);
    for (int i = 0; i < log->PopupMenu1->RowCount(); ++i) {
        if (log->PopupMenu1->RowValueAt(i) == QLatin1String(limit))
            log->PopupMenu1->SelectedRowIndex(i);
    }
    log->Show();
    window->myEventLog(log);
    Tabulon& g = *window->Tabulon1;
    const int events = 20000;
    double best = 1e300;
    for (auto _ : state) {
        const double start = cpuMs();
        for (int i = 0; i < events; ++i)
            g.MouseDown(i % 500, i % 300);
        best = std::min(best, cpuMs() - start);
        log->Tabulon1->RemoveAllRows();
    }
    bench::record(
        "events logged per second, log open", std::string("limit ") + limit, events / best * 1000, "/s");
    delete log;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    benchmark::RegisterBenchmark("scroll/without handlers", scrolling, false)
                        ->Iterations(5)
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("scroll/with the demo's handlers", scrolling, true)
                        ->Iterations(5)
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("sort/own", sorting, false)
                        ->Arg(100000)
                        ->Iterations(4)
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("sort/CompareRows", sorting, true)
                        ->Arg(100000)
                        ->Iterations(4)
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("log/50", logging, "50")
                        ->Iterations(3)
                        ->Unit(benchmark::kMillisecond);
                    benchmark::RegisterBenchmark("log/Unlimited", logging, "Unlimited")
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                },
        });
}
