// Dragging a large selection to a new place in a shown grid of 10^5 rows (5 text columns, rows 20 high,
// under a heading, 600 x 400 offscreen): the selected rows pressed, lifted by a move, dragged down the
// view in ten steps with the overlay drawing their picture at every step, and released. At 10^3, 10^4
// and 10^5 lifted rows (10^5 is every row), spread evenly through the grid.
//
// Figures, the thread's CPU time (the best of the runs): the lift (the move that lifts the rows), one step
// of the drag with its paint, the drop. Memory: the peak heap the gesture adds over the shown grid,
// sampled after each step in one more run, and the process's peak resident set after each size (the sizes
// run smallest first; run one size alone, --benchmark_filter=.../100000, for its own peak). The picture
// that follows the pointer shows at most a screenful, so what the drag holds must not grow with the
// lifted rows; the times may, by a pass over the lifted rows. With TABULON_BENCH_IMAGES the picture of
// each size is saved there.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Picture.h"
#include "ShownGrid.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {
constexpr int kRows = 100000;
constexpr int kRowHeight = 20;
constexpr int kSteps = 10;

struct DragGrid {
    DragGrid()
    {
        grid = bench::showGridOfRows(window, 600, 400, kRows, kRowHeight);
        grid->settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
        grid->settings.mEnableDragReorder = true;
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        grid->repaint();
    }
    // Every (kRows / lifted)-th row selected, the first among them.
    void select(int lifted)
    {
        tbDataSource& source = *grid->iDataSource;
        source.ClearSelections(false);
        const int step = kRows / lifted;
        for (int r = 0; r < kRows; r += step)
            source.Selected(r, true);
        grid->ScrollPositionY(0);
        settle();
    }
    // The middle of the first row in view pixels.
    QPoint firstRow()
    {
        const TarvoGeometry::DoubleRect r = grid->Calculate_RectFromCell(0, 1, false, true);
        return QPoint(int(r.left() + r.width() / 2), int(r.top() + r.height() / 2));
    }

    DesktopWindow window;
    tbTabulonInternals* grid = nullptr;
};

// Made by the first benchmark, gone before the application.
std::unique_ptr<DragGrid>& gridHolder()
{
    static std::unique_ptr<DragGrid> grid;
    return grid;
}

DragGrid& shownGrid()
{
    if (!gridHolder())
        gridHolder() = std::make_unique<DragGrid>();
    return *gridHolder();
}

struct Times {
    double lift = 0;
    double step = 0; // the slowest step of the drag
    double drop = 0;
    int lifted = 0; // the rows the drag held
};

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// One gesture: press, lift, ten steps each painted, release. heap, when given, is sampled after each, and
// the picture is saved as <picture> at the last step.
Times dragOnce(DragGrid& d, std::size_t* peakHeap, const QString& picture = {})
{
    Times t;
    const auto sample = [&] {
        if (peakHeap)
            *peakHeap = std::max(*peakHeap, bench::heapInUse());
    };
    const QPoint from = d.firstRow();
    QTest::mousePress(d.grid, Qt::LeftButton, {}, from);
    auto start = bench::Clock::now();
    QTest::mouseMove(d.grid, from + QPoint(0, 8));
    t.lift = bench::millisecondsSince(start);
    t.lifted = int(d.grid->rowDrag.DraggingRows.size());
    sample();
    for (int i = 1; i <= kSteps; ++i) {
        start = bench::Clock::now();
        QTest::mouseMove(d.grid, from + QPoint(0, 8 + i * 25));
        d.grid->repaint();
        t.step = std::max(t.step, bench::millisecondsSince(start));
        sample();
    }
    if (!picture.isEmpty() && d.grid->rowDrag.DraggingRowsImage)
        bench::savePicture(d.grid->rowDrag.DraggingRowsImage->image(), picture);
    start = bench::Clock::now();
    QTest::mouseRelease(d.grid, Qt::LeftButton, {}, from + QPoint(0, 8 + kSteps * 25));
    t.drop = bench::millisecondsSince(start);
    sample();
    return t;
}

void liftAndDrag(benchmark::State& state)
{
    const int lifted = int(state.range(0));
    DragGrid& d = shownGrid();
    Times best { 1e300, 1e300, 1e300 };
    for (auto _ : state) {
        state.PauseTiming();
        d.select(lifted);
        state.ResumeTiming();
        const Times t = dragOnce(d, nullptr);
        best.lift = std::min(best.lift, t.lift);
        best.step = std::min(best.step, t.step);
        best.drop = std::min(best.drop, t.drop);
        if (t.lifted != lifted)
            state.SkipWithError("the selection was not lifted");
        else if (!d.grid->rowDrag.DraggingRows.isEmpty() || d.grid->iDataSource->Count() != kRows)
            state.SkipWithError("the rows did not land");
    }
    d.select(lifted);
    const std::size_t baseline = bench::heapInUse();
    std::size_t peak = baseline;
    dragOnce(d, &peak, QStringLiteral("RowDragBench-%1.png").arg(lifted));
    bench::recordGrowth("lift (ms)", lifted, best.lift, "ms");
    bench::recordGrowth("drag step with its paint (ms)", lifted, best.step, "ms");
    bench::recordGrowth("drop (ms)", lifted, best.drop, "ms");
    bench::recordGrowth("peak heap added by the drag (MB)", lifted, double(peak - baseline) / 1e6, "MB");
    bench::recordGrowth("process peak resident set (MB)", lifted, peakResidentMegabytes(), "MB");
    state.counters["peak_heap_MB"] = double(peak - baseline) / 1e6;
}

void finish()
{
    gridHolder().reset();
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll =
                [] {
                    for (const int lifted : { 1000, 10000, 100000 })
                        benchmark::RegisterBenchmark("lift and drag selected rows", liftAndDrag)
                            ->Arg(lifted)
                            ->Iterations(3)
                            ->Unit(benchmark::kMillisecond);
                },
            .finish = finish,
        });
}
