// The column-width window zoomed out with ZoomScalesColumnWidths on: the grid lays its columns out for its
// width divided by the zoom, so at zoom 0.01 and 0.001 the content is 100 and 1000 times wider than the
// view. The figures against the same window at zoom 1, in the same run: a frame (everything drawn afresh,
// then rendered as a repaint of the window would), the heap the zoom adds, and the largest layer the
// canvas keeps, which must stay the view's size however wide the content. The window is shown
// (offscreen), its zoom set by its slider, as a user sets it. Times are CPU time of the process.
#include "BenchSupport.h"
#include "CanvasLayerState.h"
#include "ColumnTesting.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopSlider.h"
#include "ListColumn.h"
#include "Tabulon.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <variant>

namespace {

using TarvoTabulon::Tabulon;

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Lets the event loop run, the canvas's refresh passes among it.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<ColumnTesting> openWindow()
{
    auto window = std::make_unique<ColumnTesting>();
    window->Show();
    while (!window->Tabulon1->isOpen)
        QCoreApplication::processEvents();
    // Shares of the width: the columns span the grid's width divided by the zoom.
    window->PushButton1->Press();
    window->mZoomScalesColumnWidthsCheckBox1->Value(true);
    return window;
}

// Bytes of the largest picture the grid keeps: the canvas's layer images and work pictures, and the
// engine's row pictures.
qint64 largestPicture(Tabulon& g)
{
    qint64 largest = 0;
    auto measure = [&](const CanvasLayerState::LayerImage& layer) {
        if (const auto* image = std::get_if<QImage>(&layer))
            largest = std::max(largest, qint64(image->sizeInBytes()));
        if (const auto* drawn = std::get_if<CanvasLayer>(&layer))
            largest = std::max(largest, qint64(drawn->pixels.sizeInBytes()));
    };
    const CanvasLayerState& layers = *g.layers;
    for (const auto* layer : { &layers.RenderImage, &layers.RenderDrag, &layers.RenderOverlay,
             &layers.ScrollingImageScaled })
        measure(*layer);
    for (const auto& picture : { layers.BufferImage, layers.BufferImageAbsolute, layers.ViewBuffer,
             layers.ZoomBuffer })
        if (picture)
            largest = std::max(largest, qint64(picture->image().sizeInBytes()));
    for (const auto& entry : g.renderCache.RowSegCacheList.entries)
        largest = std::max(largest, entry.bytes);
    return largest;
}

// One frame: the grid's caches dropped, the whole view drawn afresh and rendered.
double frameMs(Tabulon& g, QImage& target)
{
    const double start = cpuMs();
    g.Redraw();
    QPainter painter(&target);
    g.render(&painter);
    return cpuMs() - start;
}

// Slider values: 100 is zoom 1, 1 zoom 0.01, 0 the grid's floor of 0.001; drawn directly (the grid's
// default) or from the canvas's cached layers.
void zoomedOut(benchmark::State& state)
{
    const int slider = int(state.range(0));
    const bool cached = state.range(1) != 0;
    const std::string name = std::string(slider == 100 ? "zoom 1" : slider == 1 ? "zoom 0.01" : "zoom 0.001")
        + (cached ? ", cached layers" : "");
    double best = 1e300, heapMB = 0, rowPicturesMB = 0;
    qint64 layerPixels = 0, viewPixels = 0; // bytes
    int contentWidth = 0;
    for (auto _ : state) {
        const std::size_t before = bench::heapInUse();
        auto window = openWindow();
        Tabulon& g = *window->Tabulon1;
        if (cached)
            g.RenderingMode(Tabulon::RenderingModes::Cached);
        QImage target(g.size() * g.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(g.devicePixelRatioF());
        window->Slider1->Value(slider);
        runEventLoop(100);
        for (int i = 0; i < 30; ++i)
            best = std::min(best, frameMs(g, target));
        runEventLoop(100);
        heapMB = (double(bench::heapInUse()) - double(before) - double(target.sizeInBytes())) / 1e6;
        rowPicturesMB = double(g.renderCache.RowSegCacheList.bytes) / 1e6;
        layerPixels = largestPicture(g);
        viewPixels = qint64(target.sizeInBytes());
        contentWidth = 0;
        for (int c = 0; c < g.ColumnCount(); ++c)
            contentWidth += int(g.ColumnAttributesAt(c)->WidthActual);
    }
    bench::record(std::string("column-width window frame (ms)") + (cached ? ", cached" : ""), name, best, "ms");
    bench::record(std::string("heap of the window (MB)") + (cached ? ", cached" : ""), name, heapMB, "MB");
    bench::record(std::string("row pictures (MB)") + (cached ? ", cached" : ""), name, rowPicturesMB, "MB");
    bench::record(std::string("largest picture kept / the view's") + (cached ? ", cached" : ""), name,
        double(layerPixels) / double(viewPixels), "x");
    std::printf("%s: columns %d points wide in a view of %d\n", name.c_str(), contentWidth, 680);
}

// The longest turn of the event loop from `start` (a turn of its own) until the grid has no work left.
double longestTurn(Tabulon& g, const std::function<void()>& start)
{
    auto turn = bench::Clock::now();
    start();
    double longest = bench::millisecondsSince(turn);
    while (g.hasDeferredWork()) {
        turn = bench::Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest, bench::millisecondsSince(turn));
    }
    return longest;
}

// A wide table through a shown grid: its columns counted in and 100 rows added (the table opened), then
// one column removed and one added, each to the grid's rest: the longest turn of each.
void wideTable(benchmark::State& state)
{
    const int columns = int(state.range(0));
    double opened = 0, removed = 0, added = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(800, 600);
        auto* grid = new Tabulon(&window);
        grid->setGeometry(0, 0, 800, 600);
        grid->HasHeading(true);
        grid->AutomaticHeaderHeight(true);
        window.show();
        while (!grid->isOpen)
            QCoreApplication::processEvents();
        opened = std::max(opened, longestTurn(*grid, [&] {
            grid->ColumnCount(columns);
            for (int c = 0; c < columns; ++c)
                grid->Heading(c, QStringLiteral("Field %1").arg(c + 1));
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << QString::number(c);
            for (int r = 0; r < 100; ++r)
                grid->AddRow(row);
        }));
        removed = std::max(removed, longestTurn(*grid, [&] { grid->RemoveColumnAt(columns / 2); }));
        added = std::max(added, longestTurn(*grid, [&] { grid->AddColumn(QStringLiteral("Added"), QString()); }));
        if (grid->ColumnCount() != columns)
            state.SkipWithError("the columns did not come back");
    }
    const std::string value = "a table of " + std::to_string(columns) + " columns";
    bench::record(value + ", opened: longest turn (ms)", "Tabulon", opened, "ms");
    bench::record(value + ", a column removed: longest turn (ms)", "Tabulon", removed, "ms");
    bench::record(value + ", a column added: longest turn (ms)", "Tabulon", added, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The process's one-time costs (fonts, styles) are not the window's.
                    openWindow().reset();
                    for (const int columns : { 1000, 2000 })
                        benchmark::RegisterBenchmark("wide table", wideTable)
                            ->Arg(columns)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(2);
                    // Zoom 1 first: the ratios are against it.
                    for (const int cached : { 0, 1 }) {
                        for (const int slider : { 100, 1, 0 })
                            benchmark::RegisterBenchmark("ColumnTesting/zoomed out", zoomedOut)
                                ->Args({ slider, cached })
                                ->Unit(benchmark::kMillisecond)
                                ->Iterations(1);
                    }
                },
        });
}
