// The public control against the data source behind it: the same rows of 5 texts filled through the
// data source's own AddRow, through the control's AddRow with the row's texts, and through the control's
// AddRow with the texts listed one by one (a row of values). The grid is not shown, as a host fills it
// before it shows its window. Each figure is printed with its ratio to the data source's.
#include "BenchSupport.h"
#include "DataSource.h"
#include "Tabulon.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using TarvoTabulon::Tabulon;

std::unique_ptr<tbDataSource> emptySource()
{
    auto ds = std::make_unique<tbDataSource>();
    for (int c = 0; c < bench::kColumns; ++c)
        ds->AddColumn(QStringLiteral("Column %1").arg(c));
    return ds;
}

std::unique_ptr<Tabulon> emptyGrid()
{
    auto grid = std::make_unique<Tabulon>();
    for (int c = 0; c < bench::kColumns; ++c)
        grid->AddColumn(QStringLiteral("Column %1").arg(c), QString());
    return grid;
}

void fillSource(benchmark::State& state)
{
    bench::measureFill(
        state, "tbDataSource", emptySource, [](tbDataSource& ds, const std::vector<QStringList>& rows) {
            for (const QStringList& row : rows)
                ds.AddRow(row);
        });
}

void fillGridWithTexts(benchmark::State& state)
{
    bench::measureFill(
        state, "Tabulon AddRow(texts)", emptyGrid, [](Tabulon& grid, const std::vector<QStringList>& rows) {
            for (const QStringList& row : rows)
                grid.AddRow(row);
        });
}

void fillGridWithValues(benchmark::State& state)
{
    bench::measureFill(state, "Tabulon AddRow(a, b, c, d, e)", emptyGrid,
        [](Tabulon& grid, const std::vector<QStringList>& rows) {
            for (const QStringList& row : rows)
                grid.AddRow(row[0], row[1], row[2], row[3], row[4]);
        });
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // The data source first in each group: every ratio is against it.
                    for (const int rows : { 100000, 1000000 }) {
                        for (auto* b :
                            { benchmark::RegisterBenchmark("fill/tbDataSource", fillSource),
                                benchmark::RegisterBenchmark("fill/Tabulon AddRow(texts)", fillGridWithTexts),
                                benchmark::RegisterBenchmark(
                                    "fill/Tabulon AddRow(a, b, c, d, e)", fillGridWithValues) })
                            b->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(3);
                    }
                },
        });
}
