// Data exchange, each beside a peer measured in the same run:
//   copy     10^5 rows x 6 columns selected: the selection's text (iSelectionAsText), and the whole copy
//            with the payload (iCopy), against joining the same cell texts in a plain loop;
//   paste    that text into an empty grid (iPaste, from the text alone and with the payload), against
//            the data source's own fill of the same values (AddRows); 10^6 one-field lines appended,
//            with the heap the paste keeps per line;
//   database 10^5 rows of 6 columns from a SQLite file: iLoadFromDB against QSqlQueryModel fetching
//            every row for a QTableView.
// Times are the calling thread's CPU time, best of the iterations, each printed with its ratio to its peer
// (the peers run first). The 10^6 lines stand alone: their figure is the heap kept per line, which the
// data source's own fill measures in tabulon_bench_datasource.
#include "BenchSupport.h"
#include "Clipboard.h"
#include "DataSource.h"
#include "Database.h"
#include "ListColumn.h"
#include "tbTabulonInternals.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 6;

// Runs what is timed and keeps the best time in milliseconds.
template <typename Work> void timeBest(double& best, Work work)
{
    const auto start = bench::Clock::now();
    work();
    best = std::min(best, bench::millisecondsSince(start));
}

// Six columns: text, Int64, Double, Boolean, text, Double, rows x 6 values.
QVariantList sampleRows(int rows)
{
    QVariantList all;
    all.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        all << QVariant(QVariantList { bench::cellText(r, 0), qint64(r) * 1000003, r * 0.25, r % 2 == 0,
            bench::cellText(r, 4), r / 7.0 });
    }
    return all;
}

void makeColumns(tbTabulonInternals& grid)
{
    const qint64 kinds[kColumns] = { -1, 3, 5, 11, -1, 5 };
    for (int c = 0; c < kColumns; ++c) {
        grid.iDataSource->AddColumn(QStringLiteral("C%1").arg(c));
        grid.iColumn(c)->VarType = kinds[c];
    }
    grid.settings.mCopyDelimiter = QStringLiteral("\t");
    grid.settings.mCopyLineBreak = QStringLiteral("\r\n");
    grid.settings.mSelectionType = tbTabulonInternals::RowSelectionTypes::Multiple;
}

struct SelectedGrid {
    explicit SelectedGrid(int rows)
    {
        makeColumns(grid);
        grid.iDataSource->AddRows(sampleRows(rows), {});
        grid.iSelectAll();
    }
    tbTabulonInternals grid;
};

void copyText(benchmark::State& state)
{
    SelectedGrid g(int(state.range(0)));
    qsizetype size = 0;
    double best = 1e300;
    for (auto _ : state)
        timeBest(best, [&] { size = g.grid.iSelectionAsText().size(); });
    bench::record("copy 10^5 rows (ms)", "the selection as text", best, "ms");
    state.counters["chars"] = double(size);
}

void copyWithPayload(benchmark::State& state)
{
    SelectedGrid g(int(state.range(0)));
    double best = 1e300;
    for (auto _ : state)
        timeBest(best, [&] { g.grid.iCopy(); });
    bench::record("copy 10^5 rows (ms)", "iCopy, text and payload", best, "ms");
}

// The peer: the texts the cells show, joined by a plain loop.
void joinPlainTexts(benchmark::State& state)
{
    SelectedGrid g(int(state.range(0)));
    tbDataSource& source = *g.grid.iDataSource;
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        QStringList lines;
        QStringList fields;
        for (int r = 0; r < source.Count(); ++r) {
            fields.clear();
            for (int c = 0; c < kColumns; ++c)
                fields << source.CellText(r, c);
            lines << fields.join(QLatin1Char('\t'));
        }
        benchmark::DoNotOptimize(lines.join(QStringLiteral("\r\n")));
        best = std::min(best, bench::millisecondsSince(start));
    }
    bench::record("copy 10^5 rows (ms)", "peer: cell texts joined in a loop", best, "ms");
}

void pasteInto(benchmark::State& state, bool payload)
{
    {
        SelectedGrid source(int(state.range(0)));
        source.grid.iCopy();
        if (!payload)
            QGuiApplication::clipboard()->setText(Clipboard().Text());
    }
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<tbTabulonInternals>();
        makeColumns(*grid);
        state.ResumeTiming();
        timeBest(best, [&] { grid->iPaste(); });
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    bench::record("paste 10^5 rows into an empty grid (ms)",
        payload ? "iPaste, with the payload" : "iPaste, text", best, "ms");
}
void pasteText(benchmark::State& state)
{
    pasteInto(state, false);
}
void pastePayload(benchmark::State& state)
{
    pasteInto(state, true);
}

void dataSourceFill(benchmark::State& state)
{
    const QVariantList rows = sampleRows(int(state.range(0)));
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<tbTabulonInternals>();
        makeColumns(*grid);
        state.ResumeTiming();
        timeBest(best, [&] { grid->iDataSource->AddRows(rows, {}); });
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    bench::record("paste 10^5 rows into an empty grid (ms)", "peer: the data source's AddRows", best, "ms");
}

// 10^6 lines of one field appended: the time, and the heap the grid holds afterwards per line.
void pasteManyLines(benchmark::State& state)
{
    const int lines = int(state.range(0));
    {
        QString text;
        text.reserve(qsizetype(lines) * 12);
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("line %1\r\n").arg(i);
        QGuiApplication::clipboard()->setText(text);
    }
    double perLine = 0;
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<tbTabulonInternals>();
        grid->iDataSource->AddColumn(QStringLiteral("A"));
        const std::size_t before = bench::heapInUse();
        state.ResumeTiming();
        timeBest(best, [&] { grid->iPaste(); });
        state.PauseTiming();
        perLine = double(bench::heapInUse() - before) / lines;
        grid.reset();
        state.ResumeTiming();
    }
    bench::record("paste 10^6 one-field lines (ms)", "iPaste, alone", best, "ms");
    bench::record("heap kept a line, 10^6 pasted lines", "iPaste, alone", perLine, "B");
    state.counters["heap_bytes_per_line"] = perLine;
}

struct SampleDatabase {
    explicit SampleDatabase(int rows)
        : db(dir.filePath(QStringLiteral("bench.sqlite")))
    {
        db.CreateDatabase();
        db.ExecuteSQL(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount REAL, "
                                     "born DATE, active BOOLEAN, note VARCHAR(40))"));
        db.ExecuteSQL(QStringLiteral("BEGIN"));
        for (int r = 0; r < rows; ++r) {
            db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)"),
                { r, bench::cellText(r, 1), r * 0.5, QStringLiteral("2020-01-01"), r % 2,
                    bench::cellText(r, 5) });
        }
        db.ExecuteSQL(QStringLiteral("COMMIT"));
    }
    QTemporaryDir dir;
    SQLiteDatabase db;
};

void loadFromDB(benchmark::State& state)
{
    SampleDatabase sample(int(state.range(0)));
    double best = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<tbTabulonInternals>();
        state.ResumeTiming();
        timeBest(best, [&] {
            grid->iLoadFromDB(sample.db.SelectSQL(QStringLiteral("SELECT * FROM t")), QString(), false, false,
                300, 100, std::nullopt, false);
        });
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    bench::record("load 10^5 rows from a SQLite file (ms)", "iLoadFromDB", best, "ms");
}

void queryModelInTableView(benchmark::State& state)
{
    SampleDatabase sample(int(state.range(0)));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
    db.setDatabaseName(sample.dir.filePath(QStringLiteral("bench.sqlite")));
    db.open();
    double best = 1e300;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        QSqlQueryModel model;
        QTableView view;
        view.setModel(&model);
        model.setQuery(QStringLiteral("SELECT * FROM t"), db);
        while (model.canFetchMore())
            model.fetchMore();
        benchmark::DoNotOptimize(model.rowCount());
        best = std::min(best, bench::millisecondsSince(start));
    }
    bench::record(
        "load 10^5 rows from a SQLite file (ms)", "peer: QSqlQueryModel in a QTableView", best, "ms");
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    // Each peer before its contenders: the first figure of a group is its reference.
                    for (auto* b : { benchmark::RegisterBenchmark(
                                         "copy peer: cell texts joined in a loop", joinPlainTexts),
                             benchmark::RegisterBenchmark("copy: selection as text", copyText),
                             benchmark::RegisterBenchmark("copy: text and payload (iCopy)", copyWithPayload),
                             benchmark::RegisterBenchmark(
                                 "paste peer: the data source's AddRows", dataSourceFill),
                             benchmark::RegisterBenchmark("paste: text into an empty grid", pasteText),
                             benchmark::RegisterBenchmark("paste: with the payload", pastePayload),
                             benchmark::RegisterBenchmark(
                                 "database peer: QSqlQueryModel in a QTableView", queryModelInTableView),
                             benchmark::RegisterBenchmark("database: iLoadFromDB", loadFromDB) })
                        b->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
                    benchmark::RegisterBenchmark("paste: 10^6 one-field lines appended", pasteManyLines)
                        ->Arg(1000000)
                        ->Unit(benchmark::kMillisecond)
                        ->MeasureProcessCPUTime()
                        ->Iterations(1);
                },
            .finish = [] { QSqlDatabase::removeDatabase(QStringLiteral("peer")); },
        });
}
