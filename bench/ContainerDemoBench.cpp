// The container demonstration's grid against the same grid with plain cells, in one run: its window made
// 15 rows high (the 101 top-level rows collapsed), offscreen, with a seeded random source; the plain
// grid is the same window with every container template taken off, so that the cells show their texts.
//
//   a screenful        every row in view drawn afresh (Redraw): 15 rows x 7 containers, each filled
//                      from its cell and drawn into the row's picture
//   a click on the     a click on the next cell of a row (where its container has no control), and the
//   next cell          frame after it: the live container leaves its cell (its values written back) and
//                      the next one is placed over the cell clicked and filled; the plain grid moves
//                      its selection
//   expand + collapse  a top-level row expanded (its details, radio and embedded rows added, with their
//                      containers) and collapsed again, each with the frame after it; the plain grid's
//                      rows are added with the same texts and spans
//
// Times are the thread's CPU time; the container grid's figures print with their ratio to the plain grid's.
#include "BenchSupport.h"
#include "ContainerDemoWindow.h"
#include "Graphics.h"
#include "ListColumn.h"
#include "editing/CellContainer.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using TarvoTabulon::Tabulon;

constexpr int kVisibleRows = 15;

class Demo {
public:
    explicit Demo(bool withContainers)
    {
        mWindow = std::make_unique<ContainerDemoWindow>();
        mWindow->random = [this] { return mRandom.generateDouble(); };
        Tabulon& g = grid();
        if (!withContainers) {
            // The same rows, texts and spans, without a container anywhere.
            g.RowExpandedEvent = [&g](int) {
                g.AddRow();
                g.Cell(g.LastAddedRowIndex(), 4, QStringLiteral("<-- That's a 'DetailsContainer'"));
                g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 4);
                g.CellColumnSpanAt(g.LastAddedRowIndex(), 4, 3);
                g.RowHeightAt(g.LastAddedRowIndex(), 51);
                g.AddRow();
                g.Cell(g.LastAddedRowIndex(), 2, QStringLiteral("<-- That's a 'RadioContainer'"));
                g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 2);
                g.CellColumnSpanAt(g.LastAddedRowIndex(), 2, 5);
                g.RowHeightAt(g.LastAddedRowIndex(), 40);
                g.AddExpandableRow(QStringLiteral("Embedded Tabulon"));
                g.CellColumnSpanAt(g.LastAddedRowIndex(), 0, 7);
            };
        }
        mWindow->Show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        if (!withContainers) {
            for (int c = 0; c < g.ColumnCount(); ++c)
                g.ColumnAttributesAt(c)->CellContainer = nullptr;
        }
        g.RowExpandedAt(4, false);
        g.RowExpandedAt(0, false);
        // The heading and 15 rows of 35 pixels.
        mWindow->Height(mWindow->Height() - g.Height() + g.HeaderHeight() + kVisibleRows * 35 + 2);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        mTarget = std::make_unique<Picture>(g.Width(), g.Height());
        render();
    }
    Tabulon& grid() { return *mWindow->Tabulon2; }
    void render()
    {
        grid().RenderToGraphics(mTarget->Graphics(), true, false, false);
        benchmark::DoNotOptimize(mTarget->image().constBits());
    }
    // A point of the cell where its container has no control: the click makes the container live and
    // works none of its controls (in column 0 between the row's indent and triangle and the label).
    QPoint margin(int row, int column)
    {
        const QPoint corner = grid().CalculateViewRectForCellAt(row, column).toQRectF().toRect().topLeft();
        return corner + (column == 0 ? QPoint(53, 1) : QPoint(1, 1));
    }
    const QImage& picture() { return mTarget->image(); }

private:
    QRandomGenerator mRandom { 76 };
    std::unique_ptr<ContainerDemoWindow> mWindow;
    std::unique_ptr<Picture> mTarget;
};

const char* contender(bool withContainers)
{
    return withContainers ? "container demo" : "the same grid, plain cells";
}

template <typename Step>
void measure(benchmark::State& state, bool withContainers, const std::string& figure, Step step)
{
    Demo demo(withContainers);
    long n = 0;
    double total = 0;
    for (auto _ : state) {
        const bench::Clock::time_point start = bench::Clock::now();
        step(demo, n++);
        const double seconds = bench::millisecondsSince(start) / 1e3;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bench::record(figure, contender(withContainers), total / double(n) * 1e3, "ms");
}

void screenful(Demo& demo, long)
{
    demo.grid().Redraw();
    demo.render();
}

void crossing(Demo& demo, long n)
{
    // Along row 3, then back along row 4, one cell a step.
    const int row = 3 + int(n / 7 % 2), step = int(n % 7);
    QTest::mouseClick(&demo.grid(), Qt::LeftButton, {}, demo.margin(row, row == 3 ? step : 6 - step));
    demo.render();
}

void expandCollapse(Demo& demo, long n)
{
    const int row = int(n % 10);
    demo.grid().RowExpandedAt(row, true);
    demo.render();
    demo.grid().RowExpandedAt(row, false);
    demo.render();
}

void registerFor(bool withContainers)
{
    const std::string name = contender(withContainers);
    benchmark::RegisterBenchmark((name + ": a screenful").c_str(),
        [=](benchmark::State& s) { measure(s, withContainers, "a screenful, 15 x 7 cells (ms)", screenful); })
        ->UseManualTime()
        ->Iterations(40)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + ": a click on the next cell").c_str(),
        [=](benchmark::State& s) { measure(s, withContainers, "a click on the next cell (ms)", crossing); })
        ->UseManualTime()
        ->Iterations(140)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + ": expand and collapse").c_str(),
        [=](benchmark::State& s) { measure(s, withContainers, "expand and collapse a row (ms)", expandCollapse); })
        ->UseManualTime()
        ->Iterations(40)
        ->Unit(benchmark::kMillisecond);
}

// Each grid draws a few frames first, so that what Qt makes once per process (fonts, the style's
// pictures) weighs on no figure.
void warmUp()
{
    for (const bool withContainers : { false, true }) {
        Demo demo(withContainers);
        for (int i = 0; i < 3; ++i)
            screenful(demo, i);
        bench::savePicture(demo.picture(), withContainers ? "container-demo.png" : "container-demo-plain.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The plain grid first: every ratio is against it.
    return bench::run(argc, argv,
        { .fusionStyle = true,
            .registerAll =
                [] {
                    registerFor(false);
                    registerFor(true);
                },
            .warmUp = warmUp });
}
