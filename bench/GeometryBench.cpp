// Row tops and the row at a height, as painting and hit testing ask for them, at 10^3 and 10^6 rows of
// mixed heights with hidden rows: the cost of one query once the tops are summed, and the cost of a
// change followed by the queries of the screen below it, and of a change at the top followed by a query
// at the end, which reads every row again. The ratio of 10^6 to 10^3 rows is the figure:
// near 1 for a search by bisection, 1000 for a walk over the rows.
#include "DataSource.h"
#include "RowTopIndex.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// rows rows of 18 pixels, every third 18 to 117 pixels high, every 50th hidden.
std::unique_ptr<tbDataSource> mixedRows(int rows)
{
    auto ds = std::make_unique<tbDataSource>();
    ds->AddColumn(QStringLiteral("Column"));
    ds->DefaultRowHeight(18);
    ds->Count(true, rows);
    std::mt19937 random(7);
    for (int row = 0; row < rows; row += 3)
        ds->RowHeight(row, 18 + int(random() % 100));
    for (int row = 7; row < rows; row += 50)
        ds->RowHiddenAssign(row, true);
    return ds;
}

struct Flow {
    explicit Flow(int rows)
        : ds(mixedRows(rows))
        , index([this](int first, std::span<qint64> heights) {
            for (std::size_t i = 0; i < heights.size(); ++i) {
                const int row = first + int(i);
                heights[i] = ds->RowHidden(row, false) ? 0 : ds->RowHeight(row);
            }
        })
    {
    }
    int rows() { return ds->Count(); }

    std::unique_ptr<tbDataSource> ds;
    RowTopIndex index;
};

// Queries spread over the whole grid, drawn before the clock starts.
std::vector<int> randomRows(int rows, int n)
{
    std::mt19937 random(11);
    std::vector<int> out(std::size_t(n), 0);
    for (int& r : out)
        r = int(random() % unsigned(rows));
    return out;
}

void rowTop(benchmark::State& state)
{
    Flow flow(int(state.range(0)));
    const int rows = flow.rows();
    const auto queries = randomRows(rows, 4096);
    flow.index.total(rows);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(flow.index.top(queries[i++ % queries.size()], rows));
    state.SetItemsProcessed(state.iterations());
}

void rowFromY(benchmark::State& state)
{
    Flow flow(int(state.range(0)));
    const int rows = flow.rows();
    const qint64 total = flow.index.total(rows);
    std::vector<qint64> heights;
    for (int r : randomRows(rows, 4096))
        heights.push_back(qint64(r) * total / rows);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(flow.index.rowAt(heights[i++ % heights.size()], rows));
    state.SetItemsProcessed(state.iterations());
}

// A row's height changes in the middle of the grid and the screen of rows under it is laid out again:
// 60 tops and 60 rows at a height, as a repaint and a mouse move ask for them.
void changeThenScreen(benchmark::State& state)
{
    Flow flow(int(state.range(0)));
    const int rows = flow.rows();
    flow.index.total(rows);
    const int row = rows / 2;
    int height = 20;
    for (auto _ : state) {
        height = height == 20 ? 40 : 20;
        flow.ds->RowHeight(row, height);
        flow.index.invalidateFrom(row);
        const qint64 top = flow.index.top(row, rows);
        for (int r = row; r < row + 60 && r < rows; ++r)
            benchmark::DoNotOptimize(flow.index.top(r, rows));
        for (int dy = 0; dy < 60 * 20; dy += 20)
            benchmark::DoNotOptimize(flow.index.rowAt(top + dy, rows));
    }
    state.SetItemsProcessed(state.iterations());
}

// The worst case: the first row changes and the last screen is asked for, so every row is read again.
void changeAtTopThenLastScreen(benchmark::State& state)
{
    Flow flow(int(state.range(0)));
    const int rows = flow.rows();
    int height = 20;
    for (auto _ : state) {
        height = height == 20 ? 40 : 20;
        flow.ds->RowHeight(0, height);
        flow.index.invalidateFrom(0);
        benchmark::DoNotOptimize(flow.index.top(rows - 60, rows));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    for (auto* b :
        { benchmark::RegisterBenchmark("RowTop", rowTop), benchmark::RegisterBenchmark("RowFromY", rowFromY),
            benchmark::RegisterBenchmark("change then screen", changeThenScreen),
            benchmark::RegisterBenchmark("change at top then last screen", changeAtTopThenLastScreen) })
        b->Arg(1000)->Arg(1000000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
