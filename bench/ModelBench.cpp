// Selection over many rows, as a host selects all and reads the count back: select-all of 10^3 and 10^6
// rows in row selection, followed by a clearing, and the reads that follow a selection (the count, the
// selected row index). The time per row is the figure: flat when every row costs a look-up in the data
// source's sets, growing with the rows for a walk over them per row. Each figure's ratio is to the same
// work at 10^3 rows, measured in the same run (the selection against QTableView's is tabulon_bench_grid's
// and tabulon_bench_grid_windows'). Times are the calling thread's CPU time.
#include "BenchSupport.h"
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Nanoseconds of the thread's CPU per item since start, 10^3 rows being the reference.
void recordEach(const benchmark::State& state,
    const std::string& figure,
    bench::Clock::time_point start,
    double itemsEach)
{
    const double items = double(std::max<benchmark::IterationCount>(1, state.iterations())) * itemsEach;
    bench::record(figure, state.range(0) == 1000 ? "10^3 rows" : "10^6 rows",
        bench::millisecondsSince(start) * 1e6 / items, "ns");
}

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
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        g.grid.iSelectAll();
        count = g.grid.iSelCount();
        g.grid.iClearSelections(true);
    }
    recordEach(state, "select all, count, clear (ns a row)", start, g.rows());
    state.counters["selected"] = count;
    state.SetItemsProcessed(state.iterations() * g.rows());
}

void readsOfASelectAll(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    g.grid.iSelectAll();
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.grid.iSelCount());
        benchmark::DoNotOptimize(g.grid.iListIndex());
    }
    recordEach(state, "count and index of a select-all (ns)", start, 1);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    for (auto* b :
                        { benchmark::RegisterBenchmark("select all, count, clear", selectAllThenClear),
                            benchmark::RegisterBenchmark(
                                "count and index of a select-all", readsOfASelectAll) })
                        b->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
                },
        });
}
