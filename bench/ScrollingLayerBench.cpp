// A frame of the grid's scrolling layer after the view scrolled by one row, with the rows in view
// cached: the view (1600 x 1000, 5 columns) drawn whole from the cached row pictures. Side by side with
// QTableView's repaint of the same view after the same scroll, and at 10^3 and 10^6 rows: a pass lists
// only the rows in view and finds them by bisection, so the two should cost the same.
//
// The rows are drawn by the engine's row renderer as it stands; the figure is the pass's own cost: the
// paint list, the cache look-ups and the copying of the pictures.
#include "BenchSupport.h"
#include "DataSource.h"
#include "DesktopWindow.h"
#include "Graphics.h"
#include "PeerModels.h"
#include "Picture.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

struct GridView {
    explicit GridView(int rows)
    {
        window.resize(kWidth, kHeight);
        grid = new tbTabulonInternals(&window);
        grid->setGeometry(0, 0, kWidth, kHeight);
        grid->UseScrollingLayer = true;
        tbDataSource& source = *grid->iDataSource;
        for (int c = 0; c < bench::kColumns; ++c)
            source.AddColumn(QStringLiteral("Column %1").arg(c));
        source.Count(true, rows);
        window.show();
        settle();
        grid->AdjustScrollingLayerSize();
        grid->Calculate_cacheRowCount();
    }
    DesktopWindow window;
    tbTabulonInternals* grid = nullptr;
};

// Scrolls by one row down and back, so that after the first frames every row in view is cached.
void gridFrame(benchmark::State& state)
{
    GridView view(int(state.range(0)));
    tbTabulonInternals& grid = *view.grid;
    const double middle = double(grid.RowTop(grid.RowCount() / 2, true));
    Picture target(kWidth, kHeight);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.ScrollPositionY(middle + (step++ % 2) * 20);
        state.ResumeTiming();
        grid.RenderToGraphics(target.Graphics(), true, false, false);
        benchmark::DoNotOptimize(target.image().constBits());
    }
    state.counters["cached segments"] = double(grid.renderCache.RowSegCacheList.size());
}

void tableViewFrame(benchmark::State& state)
{
    VectorTableModel model(bench::kColumns);
    const int rows = int(state.range(0));
    model.reserveRows(rows);
    for (const QStringList& texts : bench::rowTexts(rows))
        model.appendRow(std::vector<QString>(texts.begin(), texts.end()));
    QTableView view;
    view.setModel(&model);
    view.resize(kWidth, kHeight);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.horizontalHeader()->setDefaultSectionSize(kWidth / bench::kColumns);
    view.show();
    settle();
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    const int middle = rows / 2;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(middle + step++ % 2);
        state.ResumeTiming();
        QPainter painter(&target);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("grid frame after one row", gridFrame)
        ->Arg(1000)
        ->Arg(1000000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QTableView frame after one row", tableViewFrame)
        ->Arg(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
