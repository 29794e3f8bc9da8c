// Selection over many rows, as a host selects all and reads the count back: select-all of 10^3 and 10^6
// rows in row selection, followed by a clearing, and the reads that follow a selection (the count, the
// selected row index). The time per row is the figure: flat when every row costs a look-up in the data
// source's sets, growing with the rows for a walk over them per row.
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// rows rows of one column, every 50th hidden, multiple selection.
struct Grid {
    explicit Grid(int rows)
    {
        tbDataSource& ds = *grid.iDataSource;
        ds.AddColumn(QStringLiteral("Column"));
        ds.Count(true, rows);
        for (int row = 7; row < rows; row += 50)
            ds.RowHiddenAssign(row, true);
        grid.settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
    }
    int rows() { return grid.RowCount(); }

    tbTabulonInternals grid;
};

void selectAllThenClear(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        g.grid.iSelectAll();
        count = g.grid.iSelCount();
        g.grid.iClearSelections(true);
    }
    state.counters["selected"] = count;
    state.SetItemsProcessed(state.iterations() * g.rows());
}

void readsOfASelectAll(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    g.grid.iSelectAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.grid.iSelCount());
        benchmark::DoNotOptimize(g.grid.iListIndex());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (auto* b : { benchmark::RegisterBenchmark("select all, count, clear", selectAllThenClear),
             benchmark::RegisterBenchmark("count and index of a select-all", readsOfASelectAll) })
        b->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
