// The grid's row geometry as painting and hit testing ask for it, at 10^3 and 10^6 rows of mixed
// heights with hidden rows: RowTop and RowFromY once the tops are summed, a row height changed in the
// middle followed by the queries of the screen under it, and the worst case, a change of the first row
// followed by a query at the end, which sums every row again. The ratio of 10^6 to 10^3 rows is the
// figure: near 1 for a search by bisection, 1000 for a walk over the rows.
//
// Then the cells of a painted row at 20 and 500 columns, every fifth cell spanning two columns: their
// view rectangles, and their grid rectangles measured afresh. The time per cell is the figure: flat for
// left edges read from the running sums of the widths, growing with the columns for a walk over them.
//
// What else would do the same work is the grid itself at the smaller size, so each figure's ratio is to
// the same work at 10^3 rows (20 columns), measured in the same run. Times are the calling thread's CPU
// time, nanoseconds a query (a cell).
#include "BenchSupport.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Nanoseconds of the thread's CPU per item since start; the first size recorded is the reference.
void recordEach(const benchmark::State& state,
    const std::string& figure,
    const std::string& size,
    bench::Clock::time_point start,
    int itemsEach = 1)
{
    const double items = double(std::max<benchmark::IterationCount>(1, state.iterations())) * itemsEach;
    bench::record(figure + " (ns)", size, bench::millisecondsSince(start) * 1e6 / items, "ns");
}
std::string rowsName(int rows)
{
    return rows == 1000 ? "10^3 rows" : "10^6 rows";
}
std::string columnsName(int columns)
{
    return std::to_string(columns) + " columns";
}

// rows rows of 18 pixels, every third 18 to 117 pixels high, every 50th hidden.
struct Grid {
    explicit Grid(int rows)
    {
        tbDataSource& ds = *grid.iDataSource;
        ds.AddColumn(QStringLiteral("Column"));
        ds.DefaultRowHeight(18);
        ds.Count(true, rows);
        std::mt19937 random(7);
        for (int row = 0; row < rows; row += 3)
            ds.RowHeight(row, 18 + int(random() % 100));
        for (int row = 7; row < rows; row += 50)
            ds.RowHiddenAssign(row, true);
        grid.reset_rowtops(0);
        grid.RowTop(rows - 1, true);
    }
    int rows() { return grid.RowCount(); }

    tbTabulonInternals grid;
};

// Queries spread over the whole grid, drawn before the clock starts.
std::vector<int> randomRows(int rows)
{
    std::mt19937 random(11);
    std::vector<int> out(4096, 0);
    for (int& r : out)
        r = int(random() % unsigned(rows));
    return out;
}

void rowTop(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    const auto rows = randomRows(g.rows());
    std::size_t i = 0;
    const auto start = bench::Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(g.grid.RowTop(rows[i++ % rows.size()], true));
    recordEach(state, "RowTop", rowsName(int(state.range(0))), start);
    state.SetItemsProcessed(state.iterations());
}

void rowFromY(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    std::vector<qint64> heights;
    for (int row : randomRows(g.rows()))
        heights.push_back(g.grid.RowTop(row, true) + 3);
    std::size_t i = 0;
    const auto start = bench::Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(g.grid.RowFromY(heights[i++ % heights.size()], false));
    recordEach(state, "RowFromY", rowsName(int(state.range(0))), start);
    state.SetItemsProcessed(state.iterations());
}

// A row in the middle changes its height, and the 60 rows under it are placed and hit again.
void changeThenScreen(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    const int row = g.rows() / 2;
    int height = 20;
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        height = height == 20 ? 40 : 20;
        g.grid.iRowHeight(row, height);
        for (int r = row; r < row + 60; ++r)
            benchmark::DoNotOptimize(g.grid.RowFromY(g.grid.RowTop(r, true) + 1, false));
    }
    recordEach(state, "height changed, then a screen", rowsName(int(state.range(0))), start);
    state.SetItemsProcessed(state.iterations());
}

// The first row changes and the last screen is asked for: every row is summed again.
void changeAtTopThenLastScreen(benchmark::State& state)
{
    Grid g(int(state.range(0)));
    int height = 20;
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        height = height == 20 ? 40 : 20;
        g.grid.iRowHeight(0, height);
        benchmark::DoNotOptimize(g.grid.RowTop(g.rows() - 60, true));
    }
    recordEach(state, "row 0 changed, then last screen", rowsName(int(state.range(0))), start);
    state.SetItemsProcessed(state.iterations());
}

// A grid of columns columns of 40 pixels over 100 rows, laid out in a control 800 wide.
struct WideGrid {
    explicit WideGrid(int columns)
    {
        grid.resize(800, 600);
        grid.settings.mAllowsOverflow = true;
        tbDataSource& ds = *grid.iDataSource;
        ds.ColumnCount(columns);
        for (const auto& column : ds.Columns())
            column->WidthExpression = QStringLiteral("40");
        ds.Count(true, 100);
        for (int row = 0; row < 100; ++row) {
            for (int column = 0; column < columns; column += 5)
                ds.ColumnSpan(row, column, 2);
        }
        grid.FindAllSpannedCells();
        grid.Calculate_ColumnWidths();
    }
    int columns() { return grid.iColumnCount(); }

    tbTabulonInternals grid;
};

void rowOfViewRects(benchmark::State& state)
{
    WideGrid g(int(state.range(0)));
    int row = 0;
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        row = (row + 1) % 100;
        for (int column = 0; column < g.columns(); ++column)
            benchmark::DoNotOptimize(g.grid.Calculate_RectFromCell(row, column, false, true));
    }
    recordEach(
        state, "a row's view rectangles, a cell", columnsName(int(state.range(0))), start, g.columns());
    state.SetItemsProcessed(state.iterations() * g.columns());
}

void rowOfGridRects(benchmark::State& state)
{
    WideGrid g(int(state.range(0)));
    int row = 0;
    const auto start = bench::Clock::now();
    for (auto _ : state) {
        row = (row + 1) % 100;
        g.grid.maps->gridLineRects = {};
        for (int column = 0; column < g.columns(); ++column)
            benchmark::DoNotOptimize(g.grid.Calculate_GridRect(row, column));
    }
    recordEach(
        state, "a row's grid rectangles, a cell", columnsName(int(state.range(0))), start, g.columns());
    state.SetItemsProcessed(state.iterations() * g.columns());
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    for (auto* b : { benchmark::RegisterBenchmark("RowTop", rowTop),
                             benchmark::RegisterBenchmark("RowFromY", rowFromY),
                             benchmark::RegisterBenchmark("change then screen", changeThenScreen),
                             benchmark::RegisterBenchmark(
                                 "change at top then last screen", changeAtTopThenLastScreen) })
                        b->Arg(1000)->Arg(1000000)->Unit(benchmark::kNanosecond);
                    for (auto* b : { benchmark::RegisterBenchmark("row of view rectangles", rowOfViewRects),
                             benchmark::RegisterBenchmark("row of grid rectangles", rowOfGridRects) })
                        b->Arg(20)->Arg(500)->Unit(benchmark::kNanosecond);
                },
        });
}
