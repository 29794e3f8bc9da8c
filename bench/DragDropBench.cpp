// Lifting 10^4 selected rows, spread through a grid of 10^5 or 10^6 rows, and dropping them: in the same
// grid (the reorder's pick-up and drop) and in another grid (the drag's payload written, read at the
// insertion point of the other grid, and the rows taken out of the first). The time per lifted row is
// the figure, which must not grow with the grid's rows beyond a look-up's (O(log n) per row) plus one
// pass that closes the gaps. The peer is the floor of any table: the same rows moved in a vector of
// rows by one stable partition and one rotation; each figure is printed with its ratio to it. Times are
// the calling thread's CPU time per lifted row, best of the iterations.
#include "BenchSupport.h"
#include "DataSource.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
constexpr int kLifted = 10000;

// The best of the iterations, in microseconds a lifted row, beside the others at the same size.
void recordBest(int rows, const char* contender, double bestMilliseconds)
{
    bench::record(std::string("move 10^4 of ") + (rows == 100000 ? "10^5" : "10^6") + " rows (us a row)",
        contender, bestMilliseconds * 1000.0 / kLifted, "us");
}

// rows rows of two columns, every (rows / kLifted)-th selected.
void fill(tbDataSource& ds, int rows, bool select)
{
    ds.AddColumn(QStringLiteral("A"));
    ds.AddColumn(QStringLiteral("B"));
    for (int r = 0; r < rows; ++r)
        ds.AddRow(QStringList { QString::number(r), QStringLiteral("b") });
    if (select) {
        for (int r = 0; r < rows; r += rows / kLifted)
            ds.Selected(r, true);
    }
}

void reorderInOneGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    tbTabulonInternals grid;
    grid.settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
    tbDataSource& ds = *grid.iDataSource;
    fill(ds, rows, true);
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        ds.pickUpSelectedRows();
        benchmark::DoNotOptimize(ds.InsertPickedUpRowsAt(rows / 2, false));
        best = std::min(best, bench::millisecondsSince(start));
    }
    recordBest(rows, "drop in the same grid", best);
    state.SetItemsProcessed(state.iterations() * kLifted);
}

void dragToAnotherGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    tbTabulonInternals first;
    tbTabulonInternals second;
    fill(*first.iDataSource, rows, true);
    fill(*second.iDataSource, rows, false);
    tbTabulonInternals* from = &first;
    tbTabulonInternals* to = &second;
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        tbDataSource& source = *from->iDataSource;
        // Lifted as the drag starts, dropped, then taken out of the grid they came from.
        const QList<int> lifted = source.SelectedRows(true);
        source.pickUpSelectedRows();
        const QByteArray payload = from->rowsPayload(lifted);
        to->iDataSource->fromXMLTextRowsOnly(payload, rows / 2);
        source.RemovePickedUpRows();
        best = std::min(best, bench::millisecondsSince(start));
        // The next round drags as many rows, spread alike, back.
        state.PauseTiming();
        std::swap(from, to);
        tbDataSource& next = *from->iDataSource;
        next.ClearSelections(false);
        const int step = next.Count() / kLifted;
        for (int r = 0; r < kLifted; ++r)
            next.Selected(r * step, true);
        state.ResumeTiming();
    }
    recordBest(rows, "drop in another grid", best);
    state.SetItemsProcessed(state.iterations() * kLifted);
}

// The peer: rows of a vector, the lifted ones moved to the middle.
void peerVectorMove(benchmark::State& state)
{
    const int rows = int(state.range(0));
    struct Row {
        QStringList cells;
        bool selected = false;
    };
    std::vector<Row> table(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        table[std::size_t(r)]
            = { QStringList { QString::number(r), QStringLiteral("b") }, r % (rows / kLifted) == 0 };
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto firstLifted
            = std::stable_partition(table.begin(), table.end(), [](const Row& r) { return !r.selected; });
        const auto middle = table.begin() + (firstLifted - table.begin()) / 2;
        std::rotate(middle, firstLifted, table.end());
        benchmark::DoNotOptimize(table.data());
        best = std::min(best, bench::millisecondsSince(start));
    }
    recordBest(rows, "peer: a vector of rows", best);
    state.SetItemsProcessed(state.iterations() * kLifted);
}
} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The peer first: the first figure of each size is the others' reference.
                    for (auto* b :
                        { benchmark::RegisterBenchmark("peer: move 10^4 rows of a vector", peerVectorMove),
                            benchmark::RegisterBenchmark(
                                "lift 10^4 rows, drop in the same grid", reorderInOneGrid),
                            benchmark::RegisterBenchmark(
                                "lift 10^4 rows, drop in another grid", dragToAnotherGrid) })
                        b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
                },
        });
}
