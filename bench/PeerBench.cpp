// The peers: a plain QAbstractTableModel over a vector of texts (the floor), QStandardItemModel, and
// QTableWidget items, on the same work as the data source.
#include "BenchSupport.h"
#include "PeerModels.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <numeric>

namespace bench {
namespace {

// Each row becomes a temporary vector of QStrings, whose copies share their characters, and
// appendRow moves them on into the model. reserveRows is not called, so regrowing the cell vector
// belongs to the fill.
void fillVectorModel(benchmark::State& state)
{
    measureFill(
        state, "QAbstractTableModel+vector", [] { return std::make_unique<VectorTableModel>(kColumns); },
        [](VectorTableModel& m, const std::vector<QStringList>& texts) {
            for (const QStringList& row : texts)
                m.appendRow(std::vector<QString>(row.begin(), row.end()));
        });
}

void fillStandardItemModel(benchmark::State& state)
{
    measureFill(
        state, "QStandardItemModel", [] { return std::make_unique<QStandardItemModel>(0, kColumns); },
        [](QStandardItemModel& m, const std::vector<QStringList>& texts) {
            for (const QStringList& row : texts) {
                // One list for each row: appendRow hands the items over to the model, which
                // deletes them, so nothing is freed here.
                QList<QStandardItem*> items;
                items.reserve(kColumns);
                for (const QString& text : row)
                    items.append(new QStandardItem(text));
                m.appendRow(items);
            }
        });
}

void fillTableWidget(benchmark::State& state)
{
    measureFill(
        state, "QTableWidget", [] { return std::make_unique<QTableWidget>(0, kColumns); },
        [](QTableWidget& w, const std::vector<QStringList>& texts) {
            // The rows must exist before the loop, since setItem does nothing for a cell outside
            // the table. The widget owns the items once they are set.
            w.setRowCount(int(texts.size()));
            for (int r = 0; r < int(texts.size()); ++r) {
                for (int c = 0; c < kColumns; ++c)
                    w.setItem(r, c, new QTableWidgetItem(texts[r][c]));
            }
        });
}

std::unique_ptr<VectorTableModel> filledVectorModel(int rows)
{
    auto m = std::make_unique<VectorTableModel>(kColumns);
    // Room for rows * kColumns cells at once, so that no append moves the texts already held.
    m->reserveRows(rows);
    const std::vector<int> numbers = scrambled(rows, 1), texts = scrambled(rows, 2);
    for (int r = 0; r < rows; ++r) {
        std::vector<QString> cells;
        for (int c = 0; c < kColumns; ++c)
            cells.push_back(
                c == 1 ? QString::number(numbers[std::size_t(r)]) : cellText(texts[std::size_t(r)], c));
        m->appendRow(std::move(cells));
    }
    return m;
}

// The sorting target: keys extracted from the values as a typed model stores them (numbers, or texts
// in upper case, as the data source keys them), then a stable sort of row indexes over them.
void sortExtractedKeys(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int column = int(state.range(1));
    auto model = filledVectorModel(rows);
    // Filled before the timed loop, so parsing the texts of column 1 into doubles is not in the
    // figure; taking the keys out of the QVariants is.
    std::vector<QVariant> values(rows);
    for (int r = 0; r < rows; ++r)
        values[r] = column == 1 ? QVariant(model->text(r, 1).toDouble()) : QVariant(model->text(r, 0));
    // Larger than a run can take, so the first run replaces it.
    double best = 1e300;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Made anew in each run: sorting the order left by the run before would time input that is
        // already sorted.
        std::vector<int> order(rows);
        std::iota(order.begin(), order.end(), 0);
        if (column == 1) {
            // Keys stay in row order and only the indexes move: keys { 30, 10, 20 } turn order {
            // 0, 1, 2 } into { 1, 2, 0 }. Rows with equal keys keep their ascending order, as the
            // sort is stable.
            std::vector<double> keys(rows);
            for (int r = 0; r < rows; ++r)
                keys[r] = values[r].toDouble();
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        } else {
            // Upper case is made once for each row here, not twice in each comparison.
            std::vector<QString> keys(rows);
            for (int r = 0; r < rows; ++r)
                keys[r] = values[r].toString().toUpper();
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        }
        // Keeps the compiler from dropping a sort whose result is not read.
        benchmark::DoNotOptimize(order.data());
        best = std::min(best, millisecondsSince(start));
    }
    // The label is built as in sortProxyModel, so both contenders report under the same name.
    record(std::string("sort ") + std::to_string(rows) + (column == 1 ? " by number (ms)" : " by text (ms)"),
        "std::stable_sort of keys", best, "ms");
}

// What a Qt developer sorts with: a proxy over the model, comparing what data() answers.
void sortProxyModel(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int column = int(state.range(1));
    auto model = filledVectorModel(rows);
    double best = 1e300;
    for (auto _ : state) {
        // A new proxy for each run, because sorting one again by the same column and order has
        // nothing left to do. It is set up before the clock starts.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(model.get());
        // VectorTableModel answers doubles for column 1 in this role; compared as display texts,
        // "10" would come before "9".
        proxy.setSortRole(Qt::UserRole);
        // Matches the upper-case keys of sortExtractedKeys.
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        const auto start = Clock::now();
        proxy.sort(column);
        best = std::min(best, millisecondsSince(start));
    }
    record(std::string("sort ") + std::to_string(rows) + (column == 1 ? " by number (ms)" : " by text (ms)"),
        "QSortFilterProxyModel", best, "ms");
}

} // namespace

void registerPeerBenchmarks()
{
    // The argument is the number of rows. Fixed iterations keep the library from choosing its own
    // count for fills this long.
    for (auto* b : { benchmark::RegisterBenchmark("fill/QAbstractTableModel+vector", fillVectorModel),
             benchmark::RegisterBenchmark("fill/QStandardItemModel", fillStandardItemModel),
             benchmark::RegisterBenchmark("fill/QTableWidget", fillTableWidget) })
        b->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);
    // The arguments are the rows and the column to sort by: 0 for text, 1 for numbers.
    benchmark::RegisterBenchmark("sort/stable_sort_keys", sortExtractedKeys)
        ->Args({ 1000000, 0 })
        ->Args({ 1000000, 1 })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    // One iteration, so the best time recorded is that of the single run.
    benchmark::RegisterBenchmark("sort/QSortFilterProxyModel", sortProxyModel)
        ->Args({ 1000000, 0 })
        ->Args({ 1000000, 1 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
