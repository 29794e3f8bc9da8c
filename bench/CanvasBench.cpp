// The canvas's paint, the hot path of every frame of the grid: the composite of a full-HD view in the
// Direct mode (the grid's) and in the Cached mode, for one repainted area and for many row-high areas;
// and one wheel notch over content 4000 x 4000 in both modes, from the scroll to the painted frame.
// Each frame paints into a picture of the view's size, as the framework's paint event does on screen.
// The peer, measured in the same run, is the floor of any such frame: the same rows and strip filled by
// QPainter straight into a picture of the view, over the same areas; every figure is printed with its
// ratio to it. Times are the calling thread's CPU time per frame. Also the translucent heading's blur of
// its band, against QPainter drawing the band's pixels.
#include "BenchSupport.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "Picture.h"
#include "ShadowBlur.h"
#include "TarvoScrollingCanvas.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
constexpr int kWidth = 1920, kHeight = 1080, kRowHeight = 20;

const char* modeName(TarvoScrollingCanvas::RenderingModes mode)
{
    return mode == TarvoScrollingCanvas::RenderingModes::Direct ? "canvas, Direct" : "canvas, Cached";
}

std::string paintGroup(int areaCount)
{
    return "paint a full-HD view, " + std::to_string(areaCount)
        + (areaCount == 1 ? " area (us)" : " areas (us)");
}
const std::string wheelGroup = "wheel notch and its frame (us)";

// The view cut into areaCount row-high bands (one area: the whole view).
std::vector<Rect> viewAreas(int areaCount)
{
    std::vector<Rect> areas;
    const double areaHeight = double(kHeight) / areaCount;
    for (int i = 0; i < areaCount; ++i)
        areas.emplace_back(0, int(i * areaHeight), kWidth, int((i + 1) * areaHeight) - int(i * areaHeight));
    return areas;
}

// Microseconds of the thread's CPU per iteration since start.
double microsecondsEach(const benchmark::State& state, bench::Clock::time_point start)
{
    return bench::millisecondsSince(start) * 1000.0
        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// An open canvas over content ten views high, with a scrolling layer that fills its rows and an
// overlay layer that draws a header strip.
struct Scene {
    explicit Scene(TarvoScrollingCanvas::RenderingModes mode, Size content = Size(kWidth, kHeight * 10))
    {
        window.resize(kWidth, kHeight);
        canvas = new TarvoScrollingCanvas(&window);
        canvas->setGeometry(0, 0, kWidth, kHeight);
        window.show();
        for (int i = 0; i < 100 && !(canvas->isOpen && canvas->lastWidth > 0); ++i)
            QCoreApplication::processEvents();
        canvas->BackgroundColor(Color::RGB(255, 255, 255));
        canvas->UseScrollingLayer = true;
        canvas->UseOverlayLayer = true;
        canvas->ScrollingLayerSize(content);
        canvas->PaintScrollingLayer
            = [](Graphics& g, const TarvoGeometry::DoubleRect& area, double scale, double x, double y) {
                  const int first = int(area.top()) / kRowHeight, last = int(area.bottom()) / kRowHeight;
                  for (int row = first; row <= last; ++row) {
                      g.DrawingColor(row % 2 ? Color::RGB(240, 240, 250) : Color::RGB(255, 255, 255));
                      g.FillRectangle((area.left() - x) * scale, (row * kRowHeight - y) * scale,
                          area.width() * scale, kRowHeight * scale);
                  }
                  return true;
              };
        canvas->PaintOverlayLayer = [](Graphics& g, const Rect&, double, double, double) {
            g.DrawingColor(Color::RGB(220, 220, 220));
            g.FillRectangle(0, 0, kWidth, 24);
            return true;
        };
        canvas->RenderingMode(mode);
        canvas->Refresh(true);
    }

    DesktopWindow window;
    TarvoScrollingCanvas* canvas = nullptr;
};

void compositeFrame(benchmark::State& state, TarvoScrollingCanvas::RenderingModes mode)
{
    Scene scene(mode);
    const int areaCount = int(state.range(0));
    const std::vector<Rect> areas = viewAreas(areaCount);
    Picture view(kWidth, kHeight);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        scene.canvas->Event_Paint(view.Graphics(), areas);
        benchmark::DoNotOptimize(view.image().constBits());
    }
    bench::record(paintGroup(areaCount), modeName(mode), microsecondsEach(state, start), "us");
    state.SetItemsProcessed(state.iterations());
}

// The peer: what the scene's layers draw, filled by QPainter alone, area by area. The whole view once is
// also the peer of a wheel notch, whose frame paints the whole view.
void painterAlone(benchmark::State& state)
{
    const int areaCount = int(state.range(0));
    const std::vector<Rect> areas = viewAreas(areaCount);
    QImage view(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        QPainter painter(&view);
        for (const Rect& area : areas) {
            const QRect box = area.toQRectF().toRect();
            painter.setClipRect(box);
            painter.fillRect(box, QColor(255, 255, 255));
            for (int row = box.top() / kRowHeight; row <= box.bottom() / kRowHeight; ++row) {
                painter.fillRect(QRect(box.left(), row * kRowHeight, box.width(), kRowHeight),
                    row % 2 ? QColor(240, 240, 250) : QColor(255, 255, 255));
            }
            painter.fillRect(QRect(0, 0, kWidth, 24), QColor(220, 220, 220));
        }
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
    const double each = microsecondsEach(state, start);
    bench::record(paintGroup(areaCount), "QPainter alone", each, "us");
    if (areaCount == 1)
        bench::record(wheelGroup, "QPainter alone, the whole view", each, "us");
    state.SetItemsProcessed(state.iterations());
}

// A wheel notch down then up again, each scroll followed by the frame it asks for.
void wheelStep(benchmark::State& state, TarvoScrollingCanvas::RenderingModes mode)
{
    Scene scene(mode, Size(4000, 4000));
    const std::vector<Rect> view { Rect(0, 0, kWidth, kHeight) };
    Picture frame(kWidth, kHeight);
    scene.canvas->Event_Paint(frame.Graphics(), view);
    double y = 0;
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        y = y == 0 ? 30 : 0;
        scene.canvas->ScrollPositionY(y);
        scene.canvas->Event_Paint(frame.Graphics(), view);
        benchmark::DoNotOptimize(frame.image().constBits());
    }
    bench::record(wheelGroup, modeName(mode), microsecondsEach(state, start), "us");
    state.SetItemsProcessed(state.iterations());
}
// The translucent heading's blur of a band 1000 x 24 points, at pixel ratios 1 and 2, against the peer
// that any frame pays for the band: QPainter drawing its pixels into the view.
const std::string blurGroup = "blur a band of 1000 x 24 points (us)";

QImage bandPixels(double ratio)
{
    QImage band(int(1000 * ratio), int(24 * ratio), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            band.setPixel(x, y, (x / 7 + y / 5) % 3 ? qRgb(255, 255, 255) : qRgb(30, 30, 160));
    band.setDevicePixelRatio(ratio);
    return band;
}

void drawBand(benchmark::State& state)
{
    const QImage band = bandPixels(1);
    QImage view(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        QPainter painter(&view);
        painter.drawImage(QPointF(0, 0), band);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
    bench::record(blurGroup, "QPainter drawing the band", microsecondsEach(state, start), "us");
}

// coarsely: blurPixelsCoarsely, as the translucent heading blurs its band.
void blurBand(benchmark::State& state, bool coarsely)
{
    const double ratio = double(state.range(0));
    // Blurred again and again: the cost does not depend on what the pixels show.
    QImage pixels = bandPixels(ratio);
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        (coarsely ? blurPixelsCoarsely : blurPixels)(pixels, 3 * ratio);
        benchmark::DoNotOptimize(pixels.constBits());
    }
    bench::record(blurGroup,
        std::string(coarsely ? "blurPixelsCoarsely" : "blurPixels") + ", sigma 3 points, ratio " + std::to_string(int(ratio)),
        microsecondsEach(state, start), "us");
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    benchmark::RegisterBenchmark("paint/QPainter alone", painterAlone)
                        ->Arg(1)
                        ->Arg(54)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(
                        "paint/Direct", compositeFrame, TarvoScrollingCanvas::RenderingModes::Direct)
                        ->Arg(1)
                        ->Arg(54)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(
                        "paint/Cached", compositeFrame, TarvoScrollingCanvas::RenderingModes::Cached)
                        ->Arg(1)
                        ->Arg(54)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(
                        "wheel/Direct", wheelStep, TarvoScrollingCanvas::RenderingModes::Direct)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(
                        "wheel/Cached", wheelStep, TarvoScrollingCanvas::RenderingModes::Cached)
                        ->Unit(benchmark::kMicrosecond);
                    // Whether the blur's figures are those of its AVX2 passes.
                    benchmark::AddCustomContext("blur passes", blurUsesWideVectors() ? "AVX2" : "plain");
                    benchmark::RegisterBenchmark("blur/QPainter drawing the band", drawBand)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark("blur/blurPixels", blurBand, false)
                        ->Arg(1)
                        ->Arg(2)
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark("blur/blurPixelsCoarsely", blurBand, true)
                        ->Arg(1)
                        ->Arg(2)
                        ->Unit(benchmark::kMicrosecond);
                },
        });
}
