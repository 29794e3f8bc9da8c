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

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <variant>

namespace {

using TarvoTabulon::Tabulon;

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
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

// Pixels of the largest of the canvas's layer images.
qint64 largestLayer(Tabulon& g)
{
    qint64 largest = 0;
    auto measure = [&](const CanvasLayerState::LayerImage& layer) {
        if (const auto* image = std::get_if<QImage>(&layer))
            largest = std::max(largest, qint64(image->width()) * image->height());
        if (const auto* drawn = std::get_if<CanvasLayer>(&layer))
            largest = std::max(largest, qint64(drawn->pixels.width()) * drawn->pixels.height());
    };
    const CanvasLayerState& layers = *g.layers;
    for (const auto* layer : { &layers.RenderImage, &layers.RenderDrag, &layers.RenderOverlay,
             &layers.ScrollingImageScaled })
        measure(*layer);
    for (const auto& picture : { layers.BufferImage, layers.BufferImageAbsolute, layers.ViewBuffer,
             layers.ZoomBuffer })
        if (picture)
            largest = std::max(largest, qint64(picture->Width()) * picture->Height());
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

// Slider values: 100 is zoom 1, 1 zoom 0.01, 0 the grid's floor of 0.001.
void zoomedOut(benchmark::State& state)
{
    const int slider = int(state.range(0));
    const std::string name = slider == 100 ? "zoom 1" : slider == 1 ? "zoom 0.01" : "zoom 0.001";
    double best = 1e300, heapMB = 0;
    qint64 layerPixels = 0, viewPixels = 0;
    int contentWidth = 0;
    for (auto _ : state) {
        auto window = openWindow();
        Tabulon& g = *window->Tabulon1;
        QImage target(g.size() * g.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(g.devicePixelRatioF());
        frameMs(g, target);
        QCoreApplication::processEvents();
        const std::size_t before = bench::heapInUse();
        window->Slider1->Value(slider);
        QCoreApplication::processEvents();
        for (int i = 0; i < 30; ++i)
            best = std::min(best, frameMs(g, target));
        QCoreApplication::processEvents();
        heapMB = (double(bench::heapInUse()) - double(before)) / 1e6;
        layerPixels = largestLayer(g);
        viewPixels = qint64(g.width() * g.devicePixelRatioF()) * qint64(g.height() * g.devicePixelRatioF());
        contentWidth = 0;
        for (int c = 0; c < g.ColumnCount(); ++c)
            contentWidth += int(g.ColumnAttributesAt(c)->WidthActual);
    }
    bench::record("column-width window frame (ms)", name, best, "ms");
    bench::record("heap the zoom adds (MB)", name, heapMB, "MB");
    bench::record("largest layer / view pixels", name, double(layerPixels) / double(viewPixels), "x");
    std::printf("%s: columns %d points wide in a view of %d\n", name.c_str(), contentWidth, 680);
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication application(argc, argv);
    // Zoom 1 first: the ratios are against it.
    for (const int slider : { 100, 1, 0 })
        benchmark::RegisterBenchmark("ColumnTesting/zoomed out", zoomedOut)
            ->Arg(slider)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printSummary();
    return 0;
}
