// The database browser over an SQLite file the benchmark writes (one table of 10^6 rows: an integer key,
// two texts, a real and a date): a statement of 10^4, 10^5 and 10^6 rows run and loaded into the record
// grid through the window's QueryString, against QSqlQueryModel fetching every row for a QTableView; the
// heap each keeps a row; and a frame of each scrolled to the middle of 10^6 rows.
#include "BenchSupport.h"
#include "DataBaseWindow.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTableRows = 1000000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The file, written once through Qt's driver in one transaction.
QString databaseFile()
{
    const QString file = scratch().filePath(QStringLiteral("bench.sqlite"));
    static bool written = false;
    if (!written) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("create table Items (Item_ID integer primary key, Name text, Category text, "
                                      "Price real, Added date)"));
            db.transaction();
            query.prepare(QStringLiteral("insert into Items values (?, ?, ?, ?, ?)"));
            for (int i = 0; i < kTableRows; ++i) {
                query.addBindValue(i + 1);
                query.addBindValue(bench::cellText(i, 1));
                query.addBindValue(QStringLiteral("Category %1").arg(i % 37));
                query.addBindValue(double(i % 10000) / 7);
                query.addBindValue(QStringLiteral("2020-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
                query.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        written = true;
    }
    return file;
}

QString statement(int rows)
{
    return QStringLiteral("select * from Items limit %1").arg(rows);
}

struct Browser {
    Browser()
    {
        DataBaseWindow::setWritesSampleDatabase(false);
        DataBaseWindow::setDefaultFolder(scratch().filePath(QStringLiteral("none")));
        window = new DataBaseWindow;
        window->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        window->openFile(databaseFile());
        window->Timer1.Mode(0); // the table choice's own query is not measured
    }
    ~Browser() { delete window; }
    TarvoTabulon::Tabulon& grid() { return *window->tbRecords; }

    DataBaseWindow* window;
};

void loadIntoGrid(benchmark::State& state)
{
    const int rows = int(state.range(0));
    Browser browser;
    double best = 1e300, heap = 0;
    for (auto _ : state) {
        browser.window->QueryString(QStringLiteral("select 1"));
        const std::size_t before = bench::heapInUse();
        const auto start = bench::Clock::now();
        browser.window->QueryString(statement(rows));
        best = std::min(best, bench::millisecondsSince(start));
        heap = double(bench::heapInUse() - before) / rows;
        if (browser.grid().RowCount() != rows)
            state.SkipWithError("the grid did not get every row");
    }
    bench::record("query and load " + std::to_string(rows) + " rows (ms)", "DataBaseWindow", best, "ms");
    bench::record("heap a row, " + std::to_string(rows) + " rows", "DataBaseWindow", heap, "B");
    if (rows == kTableRows) {
        Picture target(736, 523);
        browser.grid().ScrollPositionY(double(browser.grid().RowTop(rows / 2, true)));
        double frame = 1e300;
        for (int i = 0; i < 5; ++i) {
            browser.grid().ScrollPositionY(browser.grid().ScrollPositionY() + 200);
            const auto start = bench::Clock::now();
            browser.grid().RenderToGraphics(target.Graphics(), true, false, false);
            frame = std::min(frame, bench::millisecondsSince(start));
        }
        bench::record("a frame scrolled to the middle of 10^6 rows (ms)", "DataBaseWindow", frame, "ms");
    }
}

void loadIntoQSqlQueryModel(benchmark::State& state);

void loadIntoQSqlQueryModelOnce(benchmark::State& state)
{
    loadIntoQSqlQueryModel(state);
    QSqlDatabase::removeDatabase(QStringLiteral("peer"));
}

void loadIntoQSqlQueryModel(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
    db.setDatabaseName(databaseFile());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
    QTableView view;
    view.resize(736, 523);
    view.show();
    double best = 1e300, heap = 0, frame = 1e300;
    for (auto _ : state) {
        auto model = std::make_unique<QSqlQueryModel>();
        const std::size_t before = bench::heapInUse();
        const auto start = bench::Clock::now();
        model->setQuery(statement(rows), db);
        while (model->canFetchMore())
            model->fetchMore();
        view.setModel(model.get());
        view.repaint();
        best = std::min(best, bench::millisecondsSince(start));
        heap = double(bench::heapInUse() - before) / rows;
        if (rows == kTableRows) {
            view.verticalScrollBar()->setValue(rows / 2);
            for (int i = 0; i < 5; ++i) {
                view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 10);
                const auto drawn = bench::Clock::now();
                view.viewport()->repaint();
                frame = std::min(frame, bench::millisecondsSince(drawn));
            }
        }
        view.setModel(nullptr);
    }
    bench::record("query and load " + std::to_string(rows) + " rows (ms)", "QSqlQueryModel + QTableView", best, "ms");
    bench::record("heap a row, " + std::to_string(rows) + " rows", "QSqlQueryModel + QTableView", heap, "B");
    if (rows == kTableRows)
        bench::record("a frame scrolled to the middle of 10^6 rows (ms)", "QSqlQueryModel + QTableView", frame, "ms");
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    databaseFile();
                    for (const int rows : { 10000, 100000, kTableRows }) {
                        const int iterations = rows == kTableRows ? 1 : 3;
                        benchmark::RegisterBenchmark("load/DataBaseWindow", loadIntoGrid)
                            ->Arg(rows)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(iterations);
                        benchmark::RegisterBenchmark("load/QSqlQueryModel", loadIntoQSqlQueryModelOnce)
                            ->Arg(rows)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(iterations);
                    }
                },
        });
}
