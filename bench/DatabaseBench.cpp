// The database browser over an SQLite file the benchmark writes (one table of 10^6 rows: an integer key,
// two texts, a real and a date): a statement of 10^4, 10^5 and 10^6 rows run and loaded into the record
// grid through the window's QueryString (its chunks, a turn of the event loop apart, to the last), against
// QSqlQueryModel fetching every row for a QTableView; the heap each keeps a row; a frame of each scrolled
// to the middle of 10^6 rows. And the longest the event loop waits for a turn (the main thread's CPU time
// of one turn): while the 10^6 rows load, against QSqlQueryModel's lazy fetching (a QTableView asks for
// its rows 256 at a time, as it shows them), and while the keyboard moves through them (Page Down 200
// times, End, Page Up 200 times, Home, each press with the turn that paints it). And the 10^6 rows through
// the query of the choices (every field checked, each text's start read apart from the rest) from the
// timer's action to the last row.
//
// And one large value: a table of one 200 MB text and one of a 200 MB BLOB, each chosen in the window's
// popup and loaded by the query of the choices (from its timer's action on), against a plain QSqlQuery
// that reads the text cut by substr() and the BLOB's length(), as SQLite reads them on its own: the main
// thread's CPU time in all and in its longest turn, the longest turn in wall time, how far the process's
// resident set rose above what it was before (its peak), and a frame of the grid showing the value. And a
// file another connection holds locked: how long the window takes to say so.
//
// And the statements that have SQLite read such a value whole, measured the same way from the statement's
// start to its last row in the grid: "select *" typed into "Run Query" over the 200 MB text, the BLOB and
// the same text in a UTF-16 file; the query of the choices filtered by a LIKE text found nowhere in the
// 200 MB text (in either encoding), and over a WITHOUT ROWID table holding it; and a new statement typed
// half a second into the LIKE over the UTF-16 text, to its row in the grid (the LIKE stopped). The event
// loop sleeps a millisecond between turns, as one with nothing to do waits.
// And many long texts: 10^4 rows of 100,000-character texts (1 GB in the file) loaded by the query of the
// choices: the large value's figures, and the resident set above the start once they are in. And wide
// tables of 1,000 and 2,000 fields (100 rows of integers, texts, BLOBs and NULLs), each chosen in the popup
// to its last row (its query a turn later, as its timer runs it): the large value's figures. And 2,000 text
// fields of 32 rows, each text of 10,000 characters (640 MB), opened in a shown window to its last row: the
// large value's figures from the window's start, and the resident set above it once loaded.
//
// And the same 2,000 fields of long texts zoomed out step by step (0.5, 0.25, 0.1, 0.05, 0.02, 0.01, 0.005,
// 0.001), each step to the window's rest: the large value's figures. And a WITHOUT ROWID table whose key is a
// 200 MB text, opened in a shown window to its row: the large value's figures from the window's start, and
// the resident set above it while the row shows. And 10^6 rows of 300-character texts opened to the last,
// then the text column's heading edge dragged 400 points to the right with real mouse events: the large
// value's figures of the drag to the window's rest (its texts read again), above the window before it. And a
// WITHOUT ROWID table of 10^6 rows, none of its texts cut, opened in a shown window to its last row: the
// large value's figures from the window's start, and the resident set above it once loaded.
//
// And the same 10^6 rows zoomed out step by step from 1 to 0.001 before the drag and after it, each step to
// the window's rest: the longest turn of each. And a file of 10^6 rows (the 300-character texts) chosen with
// "Choose SQLite File" in a window showing the 10^6 rows of the first file, to its last row, and a
// statement's 10^6 rows sorted by a click on a heading once 15,000 are in, to the last: the longest turn of
// each. Save PDF during a sorted load of 10^6 rows is measured once 10^5 are in, and sorted at 15,000 rows
// and saved at once (early, written whole) or at 300,000 rows (late, cancelled): the output's longest turn,
// and the longest turn and the wall time of the rest of the load after it.
//
// And a file of 200 MB whose writer stopped mid-transaction (a hot journal beside it), dropped on a window
// that shows another file, to its last row: the large value's figures, and the temporary folder (TMPDIR, a
// folder of the benchmark's own) at its peak, how many private copies it held at once, and how long the
// copy stays once a file that is no database is dropped next. And a row clicked and copied with Ctrl+C
// (real events), to the clipboard holding the copy: of a 100,000-character text, and of the 200 MB text
// (more than a copy takes): the large value's figures and the characters on the clipboard.
#include "BenchSupport.h"
#include "DataBaseWindow.h"
#include "Database.h"
#include "DatabaseQuery.h"
#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"
#include "DesktopProgressWheel.h"
#include "DesktopTextField.h"
#include "MessageBox.h"
#include "PDF_Save_Example_Window.h"
#include "Picture.h"
#include "SharedWindow.h"
#include "Tabulon.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>

namespace {

constexpr int kTableRows = 1000000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A file of the scratch folder, written the first time it is asked for through Qt's driver.
template <typename Fill>
QString writtenOnce(const QString& name, Fill fill)
{
    const QString file = scratch().filePath(name);
    if (!QFile::exists(file)) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery query(db);
            fill(db, query);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }
    return file;
}

// The file, written in one transaction.
QString databaseFile()
{
    return writtenOnce(QStringLiteral("bench.sqlite"), [](QSqlDatabase& db, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Items (Item_ID integer primary key, Name text, Category text, "
                                  "Price real, Added date)"));
        db.transaction();
        query.prepare(QStringLiteral("insert into Items values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kTableRows; ++i) {
            query.addBindValue(i + 1);
            query.addBindValue(bench::cellText(i, 1));
            query.addBindValue(QStringLiteral("Category %1").arg(i % 37));
            query.addBindValue(double(i % 10000) / 7);
            query.addBindValue(QStringLiteral("2020-%1-%2")
                                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                   .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            query.exec();
        }
        db.commit();
    });
}

QString statement(int rows)
{
    return QStringLiteral("select * from Items limit %1").arg(rows);
}

// The longest turn of the event loop from `start` (a turn of its own) until `done` (or ten minutes).
double longestStall(const std::function<void()>& start, const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    auto turn = bench::Clock::now();
    start();
    double longest = bench::millisecondsSince(turn);
    while (!done() && waited.elapsed() < 600000) {
        turn = bench::Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest, bench::millisecondsSince(turn));
    }
    return longest;
}

// The longest key press, with the turn that follows it, moving through the rows of `target`.
double longestMove(QWidget* target)
{
    double longest = 0;
    const auto press = [&](int key) {
        const auto start = bench::Clock::now();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
        longest = std::max(longest, bench::millisecondsSince(start));
    };
    for (int i = 0; i < 200; ++i)
        press(Qt::Key_PageDown);
    press(Qt::Key_End);
    for (int i = 0; i < 200; ++i)
        press(Qt::Key_PageUp);
    press(Qt::Key_Home);
    return longest;
}

// A statement typed into "Run Query", its rows loaded to the last (the grid keeps the rows before until the
// new ones come).
void runAndLoad(DataBaseWindow& window, const QString& statement, int rows)
{
    window.QueryString(statement);
    while (window.ProgressWheel1->Visible() || window.tbRecords->RowCount() != rows)
        QCoreApplication::processEvents();
}

// A window shown with no file.
DataBaseWindow* shownWindow()
{
    DataBaseWindow::setWritesSampleDatabase(false);
    DataBaseWindow::setDefaultFolder(scratch().filePath(QStringLiteral("none")));
    auto* browser = new DataBaseWindow;
    browser->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    return browser;
}

// A window shown over the file, opened as the user opens one (its first table's query armed).
DataBaseWindow* shownBrowser(const QString& file)
{
    DataBaseWindow* browser = shownWindow();
    browser->openFile(file);
    return browser;
}

struct Browser {
    Browser()
    {
        window = shownBrowser(databaseFile());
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
    double best = 1e300, heap = 0, stall = 0;
    const auto loaded = [&] { return !browser.window->ProgressWheel1->Visible() && browser.grid().RowCount() == rows; };
    for (auto _ : state) {
        runAndLoad(*browser.window, QStringLiteral("select 1"), 1);
        const std::size_t before = bench::heapInUse();
        const auto start = bench::Clock::now();
        stall = longestStall([&] { browser.window->QueryString(statement(rows)); }, loaded);
        best = std::min(best, bench::millisecondsSince(start));
        heap = double(bench::heapInUse() - before) / rows;
        if (!loaded())
            state.SkipWithError("the grid did not get every row");
    }
    bench::record("query and load " + std::to_string(rows) + " rows (ms)", "DataBaseWindow", best, "ms");
    bench::record("heap a row, " + std::to_string(rows) + " rows", "DataBaseWindow", heap, "B");
    if (rows == kTableRows) {
        bench::record("longest stall loading 10^6 rows (ms)", "DataBaseWindow", stall, "ms");
        browser.grid().setFocus();
        browser.grid().SelectedRowIndex(0);
        bench::record("longest stall moving through 10^6 rows (ms)", "DataBaseWindow",
            longestMove(&browser.grid()), "ms");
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

// The query of the choices: the table chosen, every field checked, from the timer's action to the last row.
void loadChoicesIntoGrid(benchmark::State& state)
{
    Browser browser;
    double best = 1e300;
    const auto loaded = [&] { return !browser.window->ProgressWheel1->Visible(); };
    for (auto _ : state) {
        runAndLoad(*browser.window, QStringLiteral("select 1"), 1);
        const auto start = bench::Clock::now();
        browser.window->Timer1.Action(browser.window->Timer1);
        while (!loaded())
            QCoreApplication::processEvents();
        best = std::min(best, bench::millisecondsSince(start));
        if (browser.grid().RowCount() != kTableRows)
            state.SkipWithError("the grid did not get every row");
    }
    bench::record("the query of the choices, 10^6 rows (ms)", "DataBaseWindow", best, "ms");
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
    if (rows == kTableRows) {
        bench::record("a frame scrolled to the middle of 10^6 rows (ms)", "QSqlQueryModel + QTableView", frame, "ms");
        // Lazily, as a QTableView is used: the rows it shows are fetched, 256 at a time.
        QSqlQueryModel model;
        const double stall = longestStall(
            [&] {
                model.setQuery(statement(rows), db);
                view.setModel(&model);
                view.repaint();
            },
            [] { return true; });
        bench::record(
            "longest stall loading 10^6 rows (ms)", "QSqlQueryModel + QTableView (lazy)", stall, "ms");
        view.setFocus();
        view.setCurrentIndex(model.index(0, 0));
        bench::record("longest stall moving through 10^6 rows (ms)", "QSqlQueryModel + QTableView (lazy)",
            longestMove(&view), "ms");
        view.setModel(nullptr);
    }
    db.close();
}

// The file of the two large values, written once: Notes (Name, Body) holds a text of 200 MB, Files
// (Name, Data) a BLOB of 200 MB.
constexpr qint64 kLargeBytes = 200ll << 20;

QString largeValuesFile()
{
    return writtenOnce(QStringLiteral("large.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Notes (Name text, Body text)"));
        query.exec(QStringLiteral("insert into Notes values ('big', replace(hex(zeroblob(%1)), '00', 'ab'))")
                       .arg(kLargeBytes / 2));
        query.exec(QStringLiteral("create table Files (Name text, Data blob)"));
        query.exec(QStringLiteral("insert into Files values ('big', zeroblob(%1))").arg(kLargeBytes));
    });
}

long statusKilobytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kilobytes = 0;
    const std::string format = std::string(field) + ": %ld kB";
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, format.c_str(), &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes;
}

// The resident set's peak starts again from what it is now (Linux: clear_refs 5).
void resetPeak()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

struct LargeFigures {
    double cpu = 0, wall = 0, longestCpu = 0, longestWall = 0, peakMegabytes = 0;
};

// Measures work that ends when done() holds, the event loop turning meanwhile.
LargeFigures measureLarge(const std::function<void()>& start, const std::function<bool()>& done)
{
    LargeFigures figures;
    QCoreApplication::processEvents();
    resetPeak();
    const long before = statusKilobytes("VmRSS");
    const auto begun = bench::Clock::now();
    QElapsedTimer waited;
    waited.start();
    auto turn = bench::Clock::now();
    qint64 wall = waited.nsecsElapsed();
    start();
    const auto endTurn = [&] {
        figures.longestCpu = std::max(figures.longestCpu, bench::millisecondsSince(turn));
        figures.longestWall = std::max(figures.longestWall, double(waited.nsecsElapsed() - wall) / 1e6);
    };
    endTurn();
    while (!done() && waited.elapsed() < 600000) {
        // An event loop with nothing to do waits: the time it leaves is the statement's thread's.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        turn = bench::Clock::now();
        wall = waited.nsecsElapsed();
        QCoreApplication::processEvents();
        endTurn();
    }
    figures.cpu = bench::millisecondsSince(begun);
    figures.wall = double(waited.nsecsElapsed()) / 1e6;
    figures.peakMegabytes = double(statusKilobytes("VmHWM") - before) / 1024;
    return figures;
}

void recordLarge(const std::string& value, const std::string& contender, const LargeFigures& figures)
{
    bench::record(value + ": CPU (ms)", contender, figures.cpu, "ms");
    bench::record(value + ": wall (ms)", contender, figures.wall, "ms");
    bench::record(value + ": longest turn, CPU (ms)", contender, figures.longestCpu, "ms");
    bench::record(value + ": longest turn, wall (ms)", contender, figures.longestWall, "ms");
    bench::record(value + ": peak above the start (MB)", contender, figures.peakMegabytes, "MB");
}

void largeValue(benchmark::State& state)
{
    const int table = int(state.range(0)); // 0: the text, 1: the BLOB
    const std::string value = table == 0 ? "a 200 MB text" : "a 200 MB BLOB";
    const QString file = largeValuesFile();
    LargeFigures peer, window;
    double frame = 0;
    for (auto _ : state) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            db.open();
            QSqlQuery query(db);
            QString shown;
            peer = measureLarge(
                [&] {
                    query.exec(table == 0
                            ? QStringLiteral("select Name, substr(Body, 1, %1) from Notes").arg(kLongestCellText + 1)
                            : QStringLiteral("select Name, length(Data) from Files"));
                    while (query.next())
                        shown = recordValue(query.value(1)).toString();
                },
                [] { return true; });
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peer"));

        auto* browser = shownBrowser(file);
        browser->Timer1.Mode(0);
        browser->popTableNames->SelectedRowIndex(-1);
        QCoreApplication::processEvents();
        browser->popTableNames->SelectedRowIndex(table);
        browser->Timer1.Mode(0);
        window = measureLarge([&] { browser->Timer1.Action(browser->Timer1); },
            [&] { return !browser->ProgressWheel1->Visible() && browser->tbRecords->RowCount() == 1; });
        if (browser->tbRecords->RowCount() != 1)
            state.SkipWithError("the value's row was not loaded");
        const auto drawn = bench::Clock::now();
        browser->tbRecords->repaint();
        frame = bench::millisecondsSince(drawn);
        delete browser;
    }
    recordLarge(value, "QSqlQuery, substr() and length()", peer);
    recordLarge(value, "DataBaseWindow", window);
    bench::record(value + ": a frame of the grid showing it (ms)", "DataBaseWindow", frame, "ms");
}

// The same text in a file of UTF-16 (200 MB stored), and the UTF-8 text once more in a WITHOUT ROWID table.
QString utf16File()
{
    return writtenOnce(QStringLiteral("large16.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("pragma encoding = 'UTF-16le'"));
        query.exec(QStringLiteral("create table Notes (Name text, Body text)"));
        query.exec(QStringLiteral("insert into Notes values ('big', replace(hex(zeroblob(%1)), '00', 'ab'))")
                       .arg(kLargeBytes / 4));
    });
}

QString withoutRowidFile()
{
    return writtenOnce(QStringLiteral("keyed.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Keyed (Name text primary key, Body text) without rowid"));
        query.exec(QStringLiteral("insert into Keyed values ('big', replace(hex(zeroblob(%1)), '00', 'ab'))")
                       .arg(kLargeBytes / 2));
    });
}

// A window over the file, its first table's query run and loaded, the timer stopped.
DataBaseWindow* browserOver(const QString& file)
{
    auto* browser = shownBrowser(file);
    browser->Timer1.Action(browser->Timer1);
    while (browser->ProgressWheel1->Visible())
        QCoreApplication::processEvents();
    browser->Timer1.Mode(0);
    return browser;
}

void largeStatement(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QString cut = QStringLiteral("abab");
    struct Case {
        const char* name;
        QString file;
        const char* typed; // typed into "Run Query"; none: the query of the choices
        bool like; // the choices filtered by a LIKE text found nowhere
        bool stopped; // a new statement typed while it runs
    };
    const Case cases[] = {
        { "select * typed, a 200 MB text", largeValuesFile(), "select * from Notes", false, false },
        { "select * typed, a 200 MB BLOB", largeValuesFile(), "select * from Files", false, false },
        { "select * typed, a 200 MB UTF-16 text", utf16File(), "select * from Notes", false, false },
        { "LIKE over a 200 MB text", largeValuesFile(), nullptr, true, false },
        { "LIKE over a 200 MB UTF-16 text", utf16File(), nullptr, true, false },
        { "a WITHOUT ROWID table of a 200 MB text", withoutRowidFile(), nullptr, false, false },
        { "LIKE over a 200 MB UTF-16 text, a statement typed 0.5 s into it", utf16File(), nullptr, true, true },
    };
    const Case& c = cases[kind];
    LargeFigures figures;
    double typedToRow = 0;
    for (auto _ : state) {
        DataBaseWindow* browser = browserOver(c.file);
        auto& grid = *browser->tbRecords;
        if (c.like) {
            browser->popWhereFields->SelectedRowIndex(1);
            browser->tfLike->Text(QStringLiteral("zz"));
            browser->Timer1.Mode(0);
        }
        runAndLoad(*browser, QStringLiteral("select 1"), 1);
        QElapsedTimer running, sinceTyped;
        figures = measureLarge(
            [&] {
                running.start();
                if (c.typed)
                    browser->QueryString(QString::fromLatin1(c.typed));
                else
                    browser->Timer1.Action(browser->Timer1);
            },
            [&] {
                // Half a second into the LIKE, once its comparison has begun.
                if (c.stopped && !sinceTyped.isValid() && running.elapsed() >= 500) {
                    sinceTyped.start();
                    browser->QueryString(QStringLiteral("select 'typed'"));
                }
                if (c.stopped && !sinceTyped.isValid())
                    return false;
                if (browser->ProgressWheel1->Visible())
                    return false;
                if (c.stopped)
                    return grid.RowCount() == 1 && grid.Cell(0, 0) == QStringLiteral("typed");
                if (c.like)
                    return grid.RowCount() == 0;
                return grid.RowCount() == 1 && (grid.Cell(0, 1).startsWith(cut) || grid.Cell(0, 1).startsWith("BLOB"));
            });
        const bool shown = c.stopped ? grid.Cell(0, 0) == QStringLiteral("typed")
            : c.like                 ? grid.RowCount() == 0
                                     : grid.RowCount() == 1 && grid.Cell(0, 1).size() <= kLongestCellText + 1;
        if (!shown)
            state.SkipWithError("the statement's rows were not shown");
        if (c.stopped)
            typedToRow = double(sinceTyped.nsecsElapsed()) / 1e6;
        delete browser;
    }
    recordLarge(c.name, "DataBaseWindow", figures);
    if (c.stopped)
        bench::record(std::string(c.name) + ": from the statement typed to its row (wall ms)", "DataBaseWindow",
            typedToRow, "ms");
}

// A file another connection holds locked (BEGIN EXCLUSIVE): the window's open of it, to its message
// "database is locked" (wall time: the wait for the lock is a sleep).
void lockedDatabase(benchmark::State& state)
{
    const QString file = scratch().filePath(QStringLiteral("locked.sqlite"));
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    double longest = 0;
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(file);
        holder.open();
        QSqlQuery query(holder);
        query.exec(QStringLiteral("create table if not exists People (Name text)"));
        query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        Browser browser; // the benchmark's file, then the locked one
        for (auto _ : state) {
            messages.clear();
            QElapsedTimer wall;
            wall.start();
            browser.window->openFile(file);
            longest = std::max(longest, double(wall.nsecsElapsed()) / 1e6);
            if (messages.size() != 1 || !messages[0].contains(QStringLiteral("database is locked")))
                state.SkipWithError("the lock was not reported");
        }
        query.exec(QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    setMessageBoxSink(previous);
    bench::record("a locked database opened, to its message (wall ms, longest)", "DataBaseWindow", longest, "ms");
}

// The file of many long texts, written once: Notes (Name, Body) holds 10^4 rows of 100,000 characters.
constexpr int kLongTextRows = 10000;

QString longTextsFile()
{
    return writtenOnce(QStringLiteral("long-texts.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Notes (Name text, Body text)"));
        query.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                  "insert into Notes select 'note ' || i, "
                                  "substr(i || ' ' || replace(hex(zeroblob(50000)), '00', 'ab'), 1, 100000) from n")
                       .arg(kLongTextRows));
    });
}

void longTexts(benchmark::State& state)
{
    const QString file = longTextsFile();
    LargeFigures figures;
    double kept = 0;
    for (auto _ : state) {
        auto* browser = shownBrowser(file);
        browser->Timer1.Mode(0);
        QCoreApplication::processEvents();
        const long before = statusKilobytes("VmRSS");
        figures = measureLarge([&] { browser->Timer1.Action(browser->Timer1); },
            [&] { return !browser->ProgressWheel1->Visible(); });
        kept = double(statusKilobytes("VmRSS") - before) / 1024;
        if (browser->tbRecords->RowCount() != kLongTextRows)
            state.SkipWithError("the rows were not loaded");
        delete browser;
    }
    const std::string value = "10^4 texts of 100,000 characters";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": resident above the start, loaded (MB)", "DataBaseWindow", kept, "MB");
}

// The file of the wide tables, written once: Wide1000 and Wide2000, 100 rows each.
constexpr int kWideRows = 100;

QString wideTablesFile()
{
    return writtenOnce(QStringLiteral("wide.sqlite"), [](QSqlDatabase& db, QSqlQuery& query) {
        db.transaction();
        for (const int fields : { 1000, 2000 }) {
            QStringList declared, values;
            for (int i = 1; i <= fields; ++i) {
                declared << QStringLiteral("f%1 %2").arg(i).arg(i % 2 ? "integer" : "text");
                values << (i % 4 == 0 ? QStringLiteral("'text ' || %1").arg(i)
                        : i % 4 == 1  ? QStringLiteral("n.i * %1").arg(i)
                        : i % 4 == 2  ? QStringLiteral("zeroblob(%1)").arg(i)
                                      : QStringLiteral("null"));
            }
            query.exec(QStringLiteral("create table Wide%1 (%2)").arg(fields).arg(declared.join(u',')));
            query.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                      "insert into Wide%2 select %3 from n")
                           .arg(kWideRows)
                           .arg(fields)
                           .arg(values.join(u',')));
        }
        db.commit();
    });
}

void wideTable(benchmark::State& state)
{
    const int table = int(state.range(0)); // 0: 1,000 fields, 1: 2,000
    const QString file = wideTablesFile();
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    auto* browser = shownBrowser(file);
    LargeFigures best;
    best.cpu = 1e300;
    for (auto _ : state) {
        browser->popTableNames->SelectedRowIndex(-1);
        QCoreApplication::processEvents();
        messages.clear();
        // The choice lists the fields, and the query comes due in a later turn, as its timer makes it.
        bool ran = false;
        const LargeFigures figures = measureLarge(
            [&] {
                browser->popTableNames->SelectedRowIndex(table);
                browser->Timer1.Mode(0);
                QTimer::singleShot(0, browser, [&] {
                    browser->Timer1.Action(browser->Timer1);
                    ran = true;
                });
            },
            [&] { return ran && !browser->ProgressWheel1->Visible(); });
        if (figures.cpu < best.cpu)
            best = figures;
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != kWideRows
            || browser->tbRecords->ColumnCount() != (table == 0 ? 1000 : 2000))
            state.SkipWithError("the table did not open with every field");
    }
    delete browser;
    setMessageBoxSink(previous);
    const std::string value = table == 0 ? "a table of 1,000 fields" : "a table of 2,000 fields";
    recordLarge(value + ", chosen to its last row", "DataBaseWindow", best);
}

// A wide table opened, then one field unchecked in the field list and checked again, each as the user
// presses its box and the query runs, to its last row: the longest turn of each, and of the opening.
void wideTableField(benchmark::State& state)
{
    const int table = int(state.range(0)); // 0: 1,000 fields, 1: 2,000
    const int fields = table == 0 ? 1000 : 2000;
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    auto* browser = shownBrowser(wideTablesFile());
    double opened = 0, unchecked = 0, checked = 0;
    for (auto _ : state) {
        browser->popTableNames->SelectedRowIndex(-1);
        QCoreApplication::processEvents();
        const auto query = [&](const std::function<void()>& change, int columns) {
            bool ran = false;
            return longestStall(
                [&] {
                    change();
                    browser->Timer1.Mode(0);
                    QTimer::singleShot(0, browser, [&] {
                        browser->Timer1.Action(browser->Timer1);
                        ran = true;
                    });
                },
                [&] {
                    return ran && !browser->ProgressWheel1->Visible()
                        && browser->tbRecords->ColumnCount() == columns;
                });
        };
        opened = std::max(opened, query([&] { browser->popTableNames->SelectedRowIndex(table); }, fields));
        unchecked = std::max(unchecked, query([&] { browser->tbFields->CellPressed(fields / 2, 0, 5, 5); }, fields - 1));
        checked = std::max(checked, query([&] { browser->tbFields->CellPressed(fields / 2, 0, 5, 5); }, fields));
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != kWideRows)
            state.SkipWithError("the table did not open with every field");
    }
    delete browser;
    setMessageBoxSink(previous);
    const std::string value = "a table of " + std::string(table == 0 ? "1,000" : "2,000") + " fields";
    bench::record(value + ", opened: longest turn (ms)", "DataBaseWindow", opened, "ms");
    bench::record(value + ", a field unchecked: longest turn (ms)", "DataBaseWindow", unchecked, "ms");
    bench::record(value + ", a field checked: longest turn (ms)", "DataBaseWindow", checked, "ms");
}

// The file of wide long texts, written once: WideTexts, 2,000 text fields and 32 rows, each field a text of
// 10,000 characters (words of "ab", its row and field first): 640 MB.
constexpr int kWideTextFields = 2000;
constexpr int kWideTextRows = 32;

QString wideTextsFile()
{
    return writtenOnce(QStringLiteral("wide-texts.sqlite"), [](QSqlDatabase& db, QSqlQuery& query) {
        QStringList declared, values;
        for (int i = 1; i <= kWideTextFields; ++i) {
            declared << QStringLiteral("t%1 text").arg(i);
            values << QStringLiteral("substr(n.i || ' %1 ' || b.body, 1, 10000)").arg(i);
        }
        db.transaction();
        query.exec(QStringLiteral("create table WideTexts (%1)").arg(declared.join(u',')));
        query.exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1), "
                           "b(body) as (select replace(hex(zeroblob(5000)), '00', 'ab ')) "
                           "insert into WideTexts select %2 from n, b")
                .arg(kWideTextRows)
                .arg(values.join(u',')));
        db.commit();
    });
}

// The wide long texts, the file opened in a shown window to its last row (the query of the choices, as its
// timer runs it): the large value's figures, from the window's start, and the resident set above it once
// loaded. Then the grid zoomed out step by step to the smallest zoom it takes, each step to the window's
// rest (nothing read, nothing left to draw): the large value's figures, its peak above the window's start.
void wideLongTexts(benchmark::State& state)
{
    const QString file = wideTextsFile();
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    LargeFigures figures;
    double kept = 0;
    const double zooms[] = { 0.5, 0.25, 0.1, 0.05, 0.02, 0.01, 0.005, 0.001 };
    LargeFigures zoomed[std::size(zooms)];
    double zoomedPeak[std::size(zooms)] = {};
    for (auto _ : state) {
        messages.clear();
        auto* browser = shownWindow();
        const long before = statusKilobytes("VmRSS");
        figures = measureLarge([&] { browser->openFile(file); },
            [&] {
                return !messages.isEmpty()
                    || (browser->tbRecords->RowCount() == kWideTextRows
                        && !browser->ProgressWheel1->Visible());
            });
        kept = double(statusKilobytes("VmRSS") - before) / 1024;
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != kWideTextRows
            || browser->tbRecords->ColumnCount() != kWideTextFields)
            state.SkipWithError("the table did not open with every field");
        for (std::size_t z = 0; z < std::size(zooms); ++z) {
            zoomed[z] = measureLarge([&] { browser->tbRecords->Zoom(zooms[z]); },
                [&] {
                    return browser->tbRecords->Zoom() == zooms[z] && !browser->isQuerying()
                        && !browser->tbRecords->hasDeferredWork();
                });
            zoomedPeak[z] = double(statusKilobytes("VmHWM") - before) / 1024;
        }
        if (!messages.isEmpty())
            state.SkipWithError("a zoom failed");
        delete browser;
    }
    setMessageBoxSink(previous);
    const std::string value = "2,000 fields x 32 rows of 10,000-character texts, opened";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": resident above the start, loaded (MB)", "DataBaseWindow", kept, "MB");
    for (std::size_t z = 0; z < std::size(zooms); ++z) {
        const std::string step = "the same zoomed out to " + QString::number(zooms[z]).toStdString();
        recordLarge(step, "DataBaseWindow", zoomed[z]);
        bench::record(step + ": peak above the window's start (MB)", "DataBaseWindow", zoomedPeak[z], "MB");
    }
}

// A WITHOUT ROWID table whose key is a 200 MB text, written once: Keyed (Name, Body), one row.
QString hugeKeyFile()
{
    return writtenOnce(QStringLiteral("huge-key.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Keyed (Name text primary key, Body text) without rowid"));
        query.exec(QStringLiteral("insert into Keyed values (replace(hex(zeroblob(%1)), '00', 'ab'), 'body')")
                       .arg(kLargeBytes / 2));
    });
}

// The huge key's file opened in a shown window to its row in the grid (the query of the choices, as its
// timer runs it): the large value's figures from the window's start, and the resident set above it while the
// row shows.
void hugeKey(benchmark::State& state)
{
    const QString file = hugeKeyFile();
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    LargeFigures figures;
    double kept = 0;
    for (auto _ : state) {
        messages.clear();
        auto* browser = shownWindow();
        const long before = statusKilobytes("VmRSS");
        figures = measureLarge([&] { browser->openFile(file); },
            [&] {
                return !messages.isEmpty() || (browser->tbRecords->RowCount() == 1 && !browser->isQuerying());
            });
        kept = double(statusKilobytes("VmRSS") - before) / 1024;
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != 1)
            state.SkipWithError("the row was not shown");
        delete browser;
    }
    setMessageBoxSink(previous);
    const std::string value = "a WITHOUT ROWID table keyed by a 200 MB text, opened";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": resident above the start, shown (MB)", "DataBaseWindow", kept, "MB");
}

// A WITHOUT ROWID table of 10^6 rows, written once: Keyed (Name, Category, Price), keyed by Name, no text
// longer than a cell shows.
QString keyedMillionFile()
{
    return writtenOnce(QStringLiteral("keyed.sqlite"), [](QSqlDatabase& db, QSqlQuery& query) {
        db.transaction();
        query.exec(QStringLiteral(
            "create table Keyed (Name text primary key, Category text, Price real) without rowid"));
        query.exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into Keyed select 'key ' || i, 'Category ' || (i % 37), i / 7.0 from n")
                .arg(kTableRows));
        db.commit();
    });
}

// The keyed table opened in a shown window to its last row (the query of the choices, as its timer runs it):
// every row's key counts, cut or not. The large value's figures from the window's start, and the resident set
// above it once loaded.
void keyedMillion(benchmark::State& state)
{
    const QString file = keyedMillionFile();
    LargeFigures figures;
    double kept = 0;
    for (auto _ : state) {
        auto* browser = shownWindow();
        const long before = statusKilobytes("VmRSS");
        figures = measureLarge([&] { browser->openFile(file); },
            [&] { return browser->tbRecords->RowCount() == kTableRows && !browser->isQuerying(); });
        kept = double(statusKilobytes("VmRSS") - before) / 1024;
        if (browser->tbRecords->RowCount() != kTableRows)
            state.SkipWithError("the rows were not loaded");
        delete browser;
    }
    const std::string value = "a WITHOUT ROWID table of 10^6 rows, opened";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": resident above the start, loaded (MB)", "DataBaseWindow", kept, "MB");
}

// Rows of 300-character texts, written once: Texts (Name, Body), each body its row's number and words. The
// file of 10^6 of them is widened.
constexpr int kWidenRows = 1000000;

QString textsFile(int rows)
{
    return writtenOnce(
        QStringLiteral("texts-300-%1.sqlite").arg(rows), [rows](QSqlDatabase& db, QSqlQuery& query) {
            db.transaction();
            query.exec(QStringLiteral("create table Texts (Name text, Body text)"));
            query.exec(
                QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "insert into Texts select 'row ' || i, "
                               "substr(i || ' ' || replace(hex(zeroblob(150)), '00', 'ab '), 1, 300) from n")
                    .arg(rows));
            db.commit();
        });
}

QString widenFile()
{
    return textsFile(kWidenRows);
}

// A column's heading edge dragged by that many points to the right with real mouse events on the window,
// each step a turn of the event loop of its own (a press, four moves 20 ms apart, the release).
void dragHeadingEdge(DataBaseWindow& browser, int column, int by)
{
    auto& grid = *browser.tbRecords;
    const auto cell = grid.Calculate_RectFromCell(0, column, false, true);
    const QPoint edge(int(cell.left() + cell.width() - 1), int(grid.Calculate_HeadingSpace(true) / 2));
    QWindow* window = browser.windowHandle();
    const auto at
        = [&grid, &browser, edge](int moved) { return grid.mapTo(&browser, edge + QPoint(moved, 0)); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(0));
    for (int i = 1; i <= 4; ++i)
        QTimer::singleShot(20 * i, &browser, [=] { QTest::mouseMove(window, at(by * i / 4)); });
    QTimer::singleShot(
        100, &browser, [=] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(by)); });
}

// The 10^6 rows opened in a shown window (the query of the choices) to the last, then the text column's
// heading edge dragged 400 points to the right, to the window's rest (its texts read again): the large
// value's figures of the drag, its peak above the window before the drag, and the resident set above it at
// rest after; the resident set of the rows loaded, above the window's start.
// The grid zoomed out step by step from 1 to the smallest zoom it takes, each step to the window's rest
// (nothing left to read or draw): the large value's figures of each step; then zoomed back to 1, at rest.
constexpr double kZoomSteps[] = { 0.5, 0.25, 0.1, 0.05, 0.02, 0.01, 0.005, 0.001 };

void zoomOut(DataBaseWindow& browser, LargeFigures (&figures)[std::size(kZoomSteps)])
{
    const auto atRest = [&](double zoom) {
        return browser.tbRecords->Zoom() == zoom && !browser.isQuerying()
            && !browser.tbRecords->hasDeferredWork();
    };
    for (std::size_t z = 0; z < std::size(kZoomSteps); ++z)
        figures[z] = measureLarge(
            [&] { browser.tbRecords->Zoom(kZoomSteps[z]); }, [&] { return atRest(kZoomSteps[z]); });
    browser.tbRecords->Zoom(1);
    while (!atRest(1))
        QCoreApplication::processEvents();
}

void widenMillion(benchmark::State& state)
{
    const QString file = widenFile();
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    LargeFigures figures;
    LargeFigures zoomed[std::size(kZoomSteps)], zoomedWidened[std::size(kZoomSteps)];
    double loaded = 0, kept = 0;
    for (auto _ : state) {
        messages.clear();
        auto* browser = shownWindow();
        const long start = statusKilobytes("VmRSS");
        browser->openFile(file);
        while (browser->isQuerying() || browser->tbRecords->RowCount() != kWidenRows)
            QCoreApplication::processEvents();
        loaded = double(statusKilobytes("VmRSS") - start) / 1024;
        bool released = false;
        QElapsedTimer settled;
        settled.start();
        while (settled.elapsed() < 300)
            QCoreApplication::processEvents();
        zoomOut(*browser, zoomed);
        const long before = statusKilobytes("VmRSS");
        figures = measureLarge(
            [&] {
                dragHeadingEdge(*browser, 1, 400);
                QTimer::singleShot(101, browser, [&] { released = true; });
            },
            [&] { return released && !browser->isQuerying(); });
        kept = double(statusKilobytes("VmRSS") - before) / 1024;
        if (!messages.isEmpty() || !browser->tbRecords->Cell(0, 1).endsWith(QChar(0x2026))
            || browser->tbRecords->Cell(0, 1).size() < 200)
            state.SkipWithError("the texts in view were not read again");
        zoomOut(*browser, zoomedWidened);
        delete browser;
    }
    setMessageBoxSink(previous);
    const std::string value = "10^6 rows of 300-character texts, the text column widened by 400 points";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(
        value + ": resident above the window before it, at rest (MB)", "DataBaseWindow", kept, "MB");
    bench::record("10^6 rows of 300-character texts, loaded: resident above the window's start (MB)",
        "DataBaseWindow", loaded, "MB");
    for (const bool widened : { false, true }) {
        for (std::size_t z = 0; z < std::size(kZoomSteps); ++z) {
            const LargeFigures& step = (widened ? zoomedWidened : zoomed)[z];
            const std::string name = std::string("10^6 rows of 300-character texts")
                + (widened ? ", widened," : "") + " zoomed out to "
                + QString::number(kZoomSteps[z]).toStdString();
            bench::record(name + ": longest turn, wall (ms)", "DataBaseWindow", step.longestWall, "ms");
            bench::record(name + ": longest turn, CPU (ms)", "DataBaseWindow", step.longestCpu, "ms");
            bench::record(name + ": peak above the start (MB)", "DataBaseWindow", step.peakMegabytes, "MB");
        }
    }
}

// A file of 10^6 rows chosen with "Choose SQLite File" in a window that shows 10^6 rows, to its last row (the
// query of the choices, as its timer runs it): the longest turn, and the turn of the choice itself. Then the
// rows of a statement typed sorted by their names once 15,000 are in (a click on the heading), to the last:
// the longest turn and the wall time.
void chooseAndSortMillion(benchmark::State& state)
{
    const QString shown = databaseFile(), chosen = widenFile();
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    LargeFigures choice, sorted;
    double choosing = 0;
    for (auto _ : state) {
        messages.clear();
        DataBaseWindow* browser = browserOver(shown);
        const auto previousDialog
            = DataBaseWindow::setOpenFileDialog([&] { return QUrl::fromLocalFile(chosen); });
        QWidget* button = browser->pbChooseFile->childAt(browser->pbChooseFile->rect().center());
        choice = measureLarge(
            [&] {
                const auto start = bench::Clock::now();
                QTest::mouseClick(button ? button : browser->pbChooseFile, Qt::LeftButton);
                choosing = bench::millisecondsSince(start);
            },
            [&] {
                return !messages.isEmpty()
                    || (browser->tbRecords->RowCount() == kWidenRows && !browser->isQuerying());
            });
        DataBaseWindow::setOpenFileDialog(previousDialog);
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != kWidenRows)
            state.SkipWithError("the chosen file's rows were not shown");
        browser->Timer1.Mode(0);
        bool clicked = false;
        sorted = measureLarge([&] { browser->QueryString(QStringLiteral("select * from Texts")); },
            [&] {
                auto& grid = *browser->tbRecords;
                if (!clicked && grid.RowCount() >= 15000 && grid.RowCount() < kWidenRows) {
                    clicked = true;
                    const auto cell = grid.Calculate_RectFromCell(0, 0, false, true);
                    QTest::mouseClick(&grid, Qt::LeftButton, {},
                        QPoint(
                            int(cell.left() + cell.width() / 3), int(grid.Calculate_HeadingSpace(true) / 2)));
                }
                return clicked && grid.RowCount() == kWidenRows && !browser->isQuerying()
                    && !grid.hasDeferredWork();
            });
        if (!messages.isEmpty() || browser->tbRecords->SortColumn() != 0)
            state.SkipWithError("the rows were not sorted as they loaded");
        delete browser;
    }
    setMessageBoxSink(previous);
    const std::string value = "a file of 10^6 rows chosen in a window showing 10^6 rows, to its last row";
    recordLarge(value, "DataBaseWindow", choice);
    bench::record(value + ": the turn of the choice (ms)", "DataBaseWindow", choosing, "ms");
    recordLarge(
        "10^6 rows sorted by a heading clicked at 15,000 rows, to the last", "DataBaseWindow", sorted);
}

// The longest stretch the main thread goes without a turn of its event loop while it runs, wall and CPU: a
// timer of 1 ms notes each turn. eachTurn runs at each.
class TurnWatch {
public:
    explicit TurnWatch(std::function<void()> eachTurn = {})
        : mEachTurn(std::move(eachTurn))
    {
        mTurns.setTimerType(Qt::PreciseTimer);
        mTurns.setInterval(1);
        QObject::connect(&mTurns, &QTimer::timeout, [this] { note(); });
    }
    // From now on.
    void start()
    {
        mWall.start();
        mLastWall = 0;
        mLastCpu = bench::Clock::now();
        mTurns.start();
    }
    void stop() { mTurns.stop(); }
    // A turn ends now.
    void note()
    {
        const qint64 now = mWall.nsecsElapsed();
        longestWall = std::max(longestWall, double(now - mLastWall) / 1e6);
        longestCpu = std::max(longestCpu, bench::millisecondsSince(mLastCpu));
        mLastWall = now;
        mLastCpu = bench::Clock::now();
        if (mEachTurn)
            mEachTurn();
    }
    // Since start, wall.
    double milliseconds() const { return double(mWall.nsecsElapsed()) / 1e6; }

    double longestWall = 0, longestCpu = 0;

private:
    std::function<void()> mEachTurn;
    QTimer mTurns;
    QElapsedTimer mWall;
    qint64 mLastWall = 0;
    bench::Clock::time_point mLastCpu;
};

// Work that ends when done() holds, under a running event loop, as the window's own turns come: the main
// thread's CPU and the wall time from start to done, and the longest turn (TurnWatch).
LargeFigures measureTurns(const std::function<void()>& start, const std::function<bool()>& done)
{
    QEventLoop loop;
    TurnWatch turns([&] {
        if (done() || turns.milliseconds() > 600000)
            loop.quit();
    });
    const auto begun = bench::Clock::now();
    turns.start();
    start();
    turns.note();
    loop.exec();
    LargeFigures figures;
    figures.cpu = bench::millisecondsSince(begun);
    figures.wall = turns.milliseconds();
    figures.longestCpu = turns.longestCpu;
    figures.longestWall = turns.longestWall;
    return figures;
}

// A record row clicked and copied with Ctrl+C, real events on the shown window, until the clipboard holds the
// copy: the large value's figures of the copy.
LargeFigures copyRecord(DataBaseWindow& browser, int row)
{
    auto& grid = *browser.tbRecords;
    const auto r = grid.Calculate_RectFromCell(row, 0, false, true);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(int(r.left() + 5), int(r.top() + r.height() / 2)));
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(QString());
    return measureLarge([&] { QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier); },
        [&] {
            return !browser.ProgressWheel1->Visible() && !QGuiApplication::clipboard()->text().isEmpty();
        });
}

// The 10^6 rows of the benchmark's table (a statement typed), sorted by a click on a heading once 15,000 are
// in, as they load, to the last row merged into place: by the names (texts), by the prices (numbers), and not
// sorted at all (measureTurns).
void sortedLoad(benchmark::State& state)
{
    const int kind = int(state.range(0)); // 0: not sorted, 1: by Name, 2: by Price
    const int column = kind == 1 ? 1 : 3;
    LargeFigures figures;
    for (auto _ : state) {
        DataBaseWindow* browser = browserOver(databaseFile());
        auto& grid = *browser->tbRecords;
        runAndLoad(*browser, QStringLiteral("select 1"), 1);
        bool clicked = kind == 0;
        figures = measureTurns([&] { browser->QueryString(statement(kTableRows)); },
            [&] {
                if (!clicked && grid.RowCount() >= 15000) {
                    clicked = true;
                    const auto cell = grid.Calculate_RectFromCell(0, column, false, true);
                    QTest::mouseClick(&grid, Qt::LeftButton, {},
                        QPoint(
                            int(cell.left() + cell.width() / 3), int(grid.Calculate_HeadingSpace(true) / 2)));
                }
                return clicked && grid.RowCount() == kTableRows && !browser->isQuerying()
                    && !grid.hasDeferredWork();
            });
        if (grid.RowCount() != kTableRows || grid.SortColumn() != (kind == 0 ? -1 : column))
            state.SkipWithError("the rows were not loaded as asked");
        delete browser;
    }
    const std::string value = std::string("10^6 rows loaded")
        + (kind == 0        ? ""
                : kind == 1 ? ", sorted by a text at 15,000"
                            : ", sorted by a number at 15,000");
    bench::record(value + ": CPU (ms)", "DataBaseWindow", figures.cpu, "ms");
    bench::record(value + ": wall (ms)", "DataBaseWindow", figures.wall, "ms");
    bench::record(value + ": longest turn, CPU (ms)", "DataBaseWindow", figures.longestCpu, "ms");
    bench::record(value + ": longest turn, wall (ms)", "DataBaseWindow", figures.longestWall, "ms");
}

// A WITHOUT ROWID table of 10^6 rows whose texts are cut in their cells, written once: KeyedTexts (Name,
// Body), keyed by Name, each body of 300 characters.
QString keyedTextsFile()
{
    return writtenOnce(QStringLiteral("keyed-texts.sqlite"), [](QSqlDatabase& db, QSqlQuery& query) {
        db.transaction();
        query.exec(
            QStringLiteral("create table KeyedTexts (Name text primary key, Body text) without rowid"));
        query.exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into KeyedTexts select 'key ' || i, "
                           "substr(i || ' ' || replace(hex(zeroblob(150)), '00', 'ab '), 1, 300) from n")
                .arg(kTableRows));
        db.commit();
    });
}

// The name of the first row of the keyed table, in its order, whose key hash (rowKeyHash, as the window's
// statement reads the key) shares its low 32 bits with another row's.
QString firstTwinHash(const QString& file)
{
    SQLiteDatabase db(file);
    db.ReadOnly(true);
    db.Connect();
    SelectStatement names;
    names.keyed = true;
    names.keyFields = { -1 };
    std::vector<std::pair<quint32, int>> hashes;
    QStringList all;
    for (auto rows = db.selectStarts(QStringLiteral("select Name from KeyedTexts"), {}, 100);
         !rows->AfterLastRow(); rows->MoveToNextRow()) {
        hashes.emplace_back(quint32(rowKeyHash(*rows, names)), int(all.size()));
        all << rows->ColumnAt(0).StringValue();
    }
    std::sort(hashes.begin(), hashes.end());
    int first = int(all.size());
    for (std::size_t k = 0; k + 1 < hashes.size(); ++k) {
        if (hashes[k].first == hashes[k + 1].first)
            first = std::min(first, hashes[k].second);
    }
    return first < all.size() ? all[first] : QString();
}

// The keyed table opened in a shown window to its last row, then the first row whose key hash shares 32 bits
// with another row's clicked and copied with Ctrl+C (real events), to the clipboard holding the copy: the
// large value's figures and the row's place.
void twinKeyCopy(benchmark::State& state)
{
    const QString file = keyedTextsFile();
    const QString twin = firstTwinHash(file);
    LargeFigures figures;
    int place = -1;
    for (auto _ : state) {
        auto* browser = shownWindow();
        auto& grid = *browser->tbRecords;
        browser->openFile(file);
        while (browser->isQuerying() || grid.RowCount() != kTableRows)
            QCoreApplication::processEvents();
        for (int row = 0; row < grid.RowCount() && place < 0; ++row) {
            if (grid.Cell(row, 0) == twin)
                place = row;
        }
        if (place < 0) {
            state.SkipWithError("no row shares 32 bits of its key hash");
            delete browser;
            break;
        }
        // Scrolled to it, the rows that come into view read again first.
        grid.ScrollPositionY(double(grid.RowTop(place, true)));
        while (browser->isQuerying())
            QCoreApplication::processEvents();
        figures = copyRecord(*browser, place);
        if (!QGuiApplication::clipboard()->text().startsWith(twin + u'\t')
            || QGuiApplication::clipboard()->text().size() < 300)
            state.SkipWithError("the row was not copied whole");
        delete browser;
    }
    const std::string value = "a row of 10^6 keyed rows copied, its key hash's 32 bits met twice";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": its place among the rows", "DataBaseWindow", place, "");
}

// The resident set once the allocator gave back what is free, in MB.
double residentTrimmed()
{
    malloc_trim(0);
    return double(statusKilobytes("VmRSS")) / 1024;
}

// A file of 200 rows (each with a cut text: an identity) opened in a shown window, then the file of 10^6 such
// rows, then the small file again, each to its last row and the window's rest, a second of turns after it:
// the resident set (the allocator's free memory given back) after the small file the second time, above the
// first time, and the longest turn from the small file's choice on.
void smallAfterLarge(benchmark::State& state)
{
    const QString small = textsFile(200), large = widenFile();
    double above = 0, heapAbove = 0;
    LargeFigures figures;
    // The allocator gives back what is free as it does by default (the benchmarks keep it: prepareProcess):
    // the top of a thread's heap, which malloc_trim leaves, goes as it frees.
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    for (auto _ : state) {
        auto* browser = shownWindow();
        const auto open = [&](const QString& file, int rows) {
            return measureTurns([&] { browser->openFile(file); },
                [&, settled = QElapsedTimer()]() mutable {
                    if (browser->isQuerying() || browser->tbRecords->RowCount() != rows
                        || browser->tbRecords->hasDeferredWork())
                        return false;
                    if (!settled.isValid())
                        settled.start();
                    return settled.elapsed() >= 1000;
                });
        };
        open(small, 200);
        const double alone = residentTrimmed();
        const double heapAlone = double(bench::heapInUse()) / (1 << 20);
        open(large, kWidenRows);
        figures = open(small, 200);
        above = residentTrimmed() - alone;
        heapAbove = double(bench::heapInUse()) / (1 << 20) - heapAlone;
        delete browser;
    }
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::string value = "a file of 200 rows after one of 10^6";
    bench::record(value + ": resident above the small file alone (MB)", "DataBaseWindow", above, "MB");
    bench::record(value + ": heap above the small file alone (MB)", "DataBaseWindow", heapAbove, "MB");
    bench::record(value + ": longest turn, CPU (ms)", "DataBaseWindow", figures.longestCpu, "ms");
    bench::record(value + ": longest turn, wall (ms)", "DataBaseWindow", figures.longestWall, "ms");
}

// Bytes of the regular files under a folder, and how many of them are private copies of a database.
struct FolderUse {
    qint64 bytes = 0;
    int copies = 0;
};

FolderUse folderUse(const QString& folder)
{
    FolderUse use;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        use.bytes += it.fileInfo().size();
        use.copies += it.fileName().endsWith(QLatin1String(".sqlite")) ? 1 : 0;
    }
    return use;
}

// Files dropped on a control through Qt's drag events, as the user drops them.
void dropFile(QWidget* target, const QString& file)
{
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
}

// A database of 200 MB (200 rows of 1 MB texts) as a writer stopped mid-transaction leaves it: 20 rows
// changed in the file, their pages as last committed in a hot journal beside it. Written once.
constexpr int kHotRows = 200;

QString hotJournalFile()
{
    const QString file = scratch().filePath(QStringLiteral("hot/hot.sqlite"));
    if (QFile::exists(file))
        return file;
    QDir().mkpath(scratch().filePath(QStringLiteral("hot")));
    const QString original = scratch().filePath(QStringLiteral("hot-writer.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hot writer"));
        db.setDatabaseName(original);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table Items (Item_ID integer primary key, Name text)"));
        query.exec(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into Items select i, 'Item ' || i || ' ' || "
                           "replace(hex(zeroblob(524288)), '00', 'ab') from n")
                .arg(kHotRows));
        query.exec(QStringLiteral("pragma cache_size = 2"));
        query.exec(QStringLiteral("begin"));
        query.exec(QStringLiteral("update Items set Name = 'changed ' || Item_ID where Item_ID <= 20"));
        QFile::copy(original, file);
        QFile::copy(original + QStringLiteral("-journal"), file + QStringLiteral("-journal"));
        query.exec(QStringLiteral("rollback"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hot writer"));
    QFile::remove(original);
    return file;
}

// The hot journal's file dropped on a window that shows another: the window's turns and memory from the
// drop to its last row, and the temporary folder (a folder of the benchmark's own, TMPDIR): its peak, how
// many copies it held at once, and what it holds once a file that is no database is dropped next.
void hotJournal(benchmark::State& state)
{
    const QString file = hotJournalFile();
    const QString other = scratch().filePath(QStringLiteral("locked.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(other);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("create table if not exists People (Name text)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QString text = scratch().filePath(QStringLiteral("notes.txt"));
    {
        QFile notes(text);
        notes.open(QIODevice::WriteOnly);
        notes.write(QByteArray(4096, 'x'));
    }
    const QString temporary = scratch().filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    QStringList messages;
    const MessageBoxSink previous = setMessageBoxSink([&](const QString& message) { messages << message; });
    LargeFigures figures;
    FolderUse peak, refused;
    double gone = 0;
    for (auto _ : state) {
        messages.clear();
        peak = {};
        DataBaseWindow* browser = browserOver(other);
        figures = measureLarge([&] { dropFile(browser->tbRecords, file); },
            [&] {
                const FolderUse use = folderUse(temporary);
                peak.bytes = std::max(peak.bytes, use.bytes);
                peak.copies = std::max(peak.copies, use.copies);
                return !messages.isEmpty()
                    || (browser->tbRecords->RowCount() == kHotRows && !browser->ProgressWheel1->Visible());
            });
        if (!messages.isEmpty() || browser->tbRecords->RowCount() != kHotRows)
            state.SkipWithError("the rows as last committed were not shown");
        // The copy goes once its file is no longer shown: at once, or (before) not at all.
        dropFile(browser->tbRecords, text);
        QElapsedTimer waited;
        waited.start();
        while (folderUse(temporary).bytes > 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        refused = folderUse(temporary);
        gone = double(waited.nsecsElapsed()) / 1e6;
        delete browser;
    }
    setMessageBoxSink(previous);
    if (previousTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemporary);
    const std::string value = "a 200 MB file with a hot journal, dropped";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": temporary folder at its peak (MB)", "DataBaseWindow",
        double(peak.bytes) / (1 << 20), "MB");
    bench::record(value + ": copies at once", "DataBaseWindow", peak.copies, "");
    bench::record(value + ": temporary folder after a refused file (MB)", "DataBaseWindow",
        double(refused.bytes) / (1 << 20), "MB");
    bench::record(value + ": a refused file, to the copy gone (wall ms; 5,000: still there)",
        "DataBaseWindow", gone, "ms");
}

// A text of 100,000 characters, written once: Notes (Name, Body), one row.
QString longTextFile()
{
    return writtenOnce(QStringLiteral("long-text.sqlite"), [](QSqlDatabase&, QSqlQuery& query) {
        query.exec(QStringLiteral("create table Notes (Name text, Body text)"));
        query.exec(QStringLiteral("insert into Notes values ('long', substr(replace(hex(zeroblob(50000)), "
                                  "'00', 'ab '), 1, 100000))"));
    });
}

// A row clicked and copied with Ctrl+C, real events on the shown window, until the clipboard holds the copy:
// a text of 100,000 characters, and the 200 MB text (too large to copy whole). The large value's figures and
// how much of the value the clipboard holds.
void copyValue(benchmark::State& state)
{
    const int kind = int(state.range(0)); // 0: 100,000 characters, 1: 200 MB
    const QString file = kind == 0 ? longTextFile() : largeValuesFile();
    LargeFigures figures;
    qsizetype copied = 0;
    for (auto _ : state) {
        DataBaseWindow* browser = browserOver(file);
        figures = copyRecord(*browser, 0);
        copied = QGuiApplication::clipboard()->text().size();
        delete browser;
    }
    const std::string value
        = kind == 0 ? "a row of a 100,000-character text copied" : "a row of a 200 MB text copied";
    recordLarge(value, "DataBaseWindow", figures);
    bench::record(value + ": characters on the clipboard", "DataBaseWindow", double(copied), "");
}

// Save PDF of the record grid, as the user saves it: "Save PDF" clicked, the PDF window's boxes set (all
// unchecked, its defaults: letter pages; or all checked: one page of fitted rows continued on pages of the
// largest size, backgrounds, the heading on every page), Save clicked, the file named. The figures: the
// longest stretch the window's thread goes without a turn of its event loop (a 1 ms timer notes each turn),
// wall and CPU, from the click on Save to its end; and the whole output's wall time. Cancelled: the progress
// dialog's Cancel clicked once the dialog has shown for that long.
struct PdfFigures {
    double longestWall = 0, longestCpu = 0, wall = 0;
    bool written = false;
    int rows = 0; // the grid's rows when Save is clicked
};

PdfFigures savePdf(DataBaseWindow& browser, bool boxes, int cancelAfter)
{
    const QString path = scratch().filePath(QStringLiteral("records.pdf"));
    QFile::remove(path);
    const auto previousDialog
        = PDF_Save_Example_Window::setSaveFileDialog([&](const QString&) { return path; });
    PdfFigures figures;
    TurnWatch turns;
    // The progress dialog's Cancel, clicked once the dialog has shown for cancelAfter ms.
    QElapsedTimer shown;
    QTimer canceller;
    canceller.setInterval(5);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(window);
            if (!progress || !progress->isVisible())
                continue;
            if (!shown.isValid())
                shown.start();
            if (shown.elapsed() < cancelAfter)
                return;
            if (auto* cancel = progress->findChild<QPushButton*>()) {
                canceller.stop();
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        }
    });
    QTimer::singleShot(0, &browser, [&] {
        auto& dialog = sharedWindow<PDF_Save_Example_Window>();
        for (DesktopCheckBox* box : { dialog.CheckBoxSinglePage, dialog.CheckBoxDrawBackground,
                 dialog.CheckBoxHeaderOnEveryPage, dialog.CheckBoxExposeAllText })
            box->Value(boxes);
        auto* save = dialog.PushButton1->findChild<QPushButton*>();
        figures.rows = browser.tbRecords->RowCount();
        turns.start();
        if (cancelAfter >= 0)
            canceller.start();
        QTest::mouseClick(save, Qt::LeftButton);
        turns.note();
        figures.wall = turns.milliseconds();
        figures.longestWall = turns.longestWall;
        figures.longestCpu = turns.longestCpu;
        turns.stop();
        canceller.stop();
    });
    QWidget* button = browser.pbSavePDF->childAt(browser.pbSavePDF->rect().center());
    QTest::mouseClick(button ? button : browser.pbSavePDF, Qt::LeftButton);
    figures.written = QFile::exists(path);
    PDF_Save_Example_Window::setSaveFileDialog(previousDialog);
    return figures;
}

void savePdfOfRecords(benchmark::State& state)
{
    const int kind = int(state.range(0));
    // 0: 10^6 rows, letter pages, cancelled; 1: the 10^4 long texts, letter pages; 2: the same, every box
    // checked; 3: 10^6 rows, every box checked, cancelled; 4: the wide long texts (2,000 fields), letter
    // pages; 5: the same, every box checked; 6: 10^6 rows sorted by their names while they load, saved once
    // 10^5 are in, letter pages, cancelled; 7: the same sorted at 15,000 rows and saved at once (early),
    // written whole; 8: the same sorted at 15,000 rows and saved once 300,000 are in (late), cancelled.
    const bool loading = kind >= 6;
    const int sortAt = kind == 6 ? kTableRows / 10 : 15000;
    const int saveAt = kind == 8 ? 300000 : sortAt;
    const bool million = kind == 0 || kind == 3 || loading;
    const bool wide = kind >= 4;
    const bool boxes = kind == 2 || kind == 3 || kind == 5;
    // Early in a sorted load the output prints its 15,000 rows whole.
    const int cancelAfter = million && kind != 7 ? 3000 : -1;
    DataBaseWindow* browser = shownBrowser(million ? databaseFile()
            : wide                                 ? wideTextsFile()
                                                   : longTextsFile());
    browser->Timer1.Mode(0);
    if (loading) {
        browser->QueryString(QStringLiteral("select * from Items"));
        while (browser->tbRecords->RowCount() < sortAt)
            QCoreApplication::processEvents();
        browser->tbRecords->SortColumn(1);
        browser->tbRecords->Sort();
        while (browser->tbRecords->RowCount() < saveAt)
            QCoreApplication::processEvents();
    } else if (million) {
        runAndLoad(*browser, QStringLiteral("select * from Items"), kTableRows);
    } else {
        const int rows = wide ? kWideTextRows : kLongTextRows;
        browser->Timer1.Action(browser->Timer1);
        while (browser->isQuerying() || browser->tbRecords->RowCount() != rows)
            QCoreApplication::processEvents();
    }
    PdfFigures figures;
    for (auto _ : state) {
        figures = savePdf(*browser, boxes, cancelAfter);
        if (figures.written == (cancelAfter >= 0))
            state.SkipWithError(
                cancelAfter >= 0 ? "the cancelled PDF was written" : "the PDF was not written");
    }
    if (loading) {
        // The rest of the load, each of its chunks sorted into place, for comparison.
        const auto start = bench::Clock::now();
        const double stall = longestStall([] {}, [&] {
            return !browser->ProgressWheel1->Visible() && browser->tbRecords->RowCount() == kTableRows;
        });
        const double rest = bench::millisecondsSince(start);
        const std::string when = kind == 6 ? ""
            : kind == 7                    ? " (sorted and saved at 15,000 rows)"
                                           : " (sorted at 15,000, saved at 300,000 rows)";
        bench::record(
            "10^6 rows sorted while they load" + when + ": longest turn of the load after Save PDF (ms)",
            "DataBaseWindow", stall, "ms");
        bench::record("10^6 rows sorted while they load" + when + ": the load after Save PDF, wall (ms)",
            "DataBaseWindow", rest, "ms");
    }
    delete browser;
    const std::string value = std::string("Save PDF of ")
        + (kind == 7        ? "10^6 rows sorted while they load, saved at 15,000 rows"
                : kind == 8 ? "10^6 rows sorted while they load, saved at 300,000 rows"
                : loading   ? "10^6 rows sorted while they load"
                : million   ? "10^6 rows"
                : wide      ? "2,000 fields x 32 rows of 10,000-character texts"
                            : "10^4 texts of 100,000 characters")
        + (boxes ? ", every box checked" : ", letter pages") + (cancelAfter >= 0 ? ", cancelled" : "");
    bench::record(value + ": longest turn, wall (ms)", "DataBaseWindow", figures.longestWall, "ms");
    bench::record(value + ": longest turn, CPU (ms)", "DataBaseWindow", figures.longestCpu, "ms");
    bench::record(value + ": wall (ms)", "DataBaseWindow", figures.wall, "ms");
    if (loading)
        bench::record(value + ": rows when Save is clicked", "DataBaseWindow", figures.rows, "");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    benchmark::RegisterBenchmark("wide long texts", wideLongTexts)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("huge key", hugeKey)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("widen 10^6 rows", widenMillion)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("keyed 10^6 rows", keyedMillion)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("choose and sort 10^6 rows", chooseAndSortMillion)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("twin key copy", twinKeyCopy)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("small file after a large one", smallAfterLarge)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    for (const int kind : { 0, 1, 2 })
                        benchmark::RegisterBenchmark("sorted load", sortedLoad)
                            ->Arg(kind)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                    benchmark::RegisterBenchmark("hot journal", hotJournal)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    for (const int kind : { 0, 1 })
                        benchmark::RegisterBenchmark("copy", copyValue)
                            ->Arg(kind)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                    benchmark::RegisterBenchmark("locked database", lockedDatabase)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(5);
                    for (const int table : { 0, 1 })
                        benchmark::RegisterBenchmark("wide table", wideTable)
                            ->Arg(table)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(3);
                    for (const int table : { 0, 1 })
                        benchmark::RegisterBenchmark("wide table, a field unchecked", wideTableField)
                            ->Arg(table)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(2);
                    benchmark::RegisterBenchmark("long texts", longTexts)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    for (const int table : { 0, 1 })
                        benchmark::RegisterBenchmark("large value", largeValue)
                            ->Arg(table)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                    for (const int kind : { 0, 1, 2, 3, 4, 5, 6 })
                        benchmark::RegisterBenchmark("large value, statement", largeStatement)
                            ->Arg(kind)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                    databaseFile();
                    benchmark::RegisterBenchmark("load/DataBaseWindow, the query of the choices", loadChoicesIntoGrid)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(2);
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
                    for (const int kind : { 0, 1, 2, 3, 4, 5, 6, 7, 8 })
                        benchmark::RegisterBenchmark("save PDF", savePdfOfRecords)
                            ->Arg(kind)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                },
        });
}
