// The grid's fill and peak memory against QTableView, as a host application builds them: the public
// control (TarvoTabulon::Tabulon) and QTableView over the vector model through a QSortFilterProxyModel,
// each a 1000 x 700 window with grid lines and a heading, 5 text columns.
//
//   fill          10^6 rows of the texts bench::cellText makes: through the control's AddRow(a, b, c, d, e),
//                 a row at a time, and into the vector model, which tells the proxy and the view of the
//                 rows once, as a model filled in bulk does. The texts are made as the rows are added (as
//                 a host makes them), or before the clock starts (the containers' own costs alone).
//                 Shown: the window is on screen while the rows come, and the time includes completing
//                 them and the frame after; not yet shown: the fill alone, before the window is shown.
//                 Each fill is a process of its own; the two contenders take turns, three rounds. Second
//                 fill: the process fills a window and closes it first, so that the figure leaves out
//                 much of the kernel's first touch of the pages, which the first fill's figures include.
//                 Batched: the texts made kBatchRows rows at a time, each batch given row by row as
//                 lists (the grid's iAddRow) and let go once added, as a loader reading in chunks does;
//                 against QTableView over the vector model itself, which tells it of each batch in one
//                 insertion (beginInsertRows / endInsertRows), with no sorting proxy
//   peak memory   the resident set's peak (the process's VmHWM) of a process that builds the window,
//                 fills it (the texts made as the rows are added), shows it and scrolls down a page at a
//                 time, a frame each: the whole table at 10^3 rows, the first kPeakPages pages at 10^6.
//                 Each is a process of its own too. Batched: at 10^6 rows, the texts made kBatchRows rows
//                 at a time, each batch added through AddRow(texts) and then let go (as a loader that
//                 reads a file in chunks does), and the window scrolled from the top to the bottom, a
//                 frame at each of kScrollPlaces places
//
// A process of its own is this program started again (runChild), so that neither contender finds what
// another left, heap pages touched already among it; malloc keeps its default settings there, as in an
// application.
//
// Times are the calling thread's CPU time; each figure is printed with its ratio to QTableView's.
#include "GridFillBench.h"

#include "BenchSupport.h"
#include "PeerModels.h"
#include "Tabulon.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyleFactory>
#include <QTableView>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace gridfill {
namespace {
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kFillRowHeight = 20;
constexpr int kPeakPages = 300;
constexpr int kBatchRows = 10000;
constexpr int kScrollPlaces = 1000;
constexpr const char* kChildFlag = "--grid-fill-child=";

using TarvoTabulon::Tabulon;

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

std::vector<QString> rowCells(const QStringList& texts)
{
    return std::vector<QString>(texts.begin(), texts.end());
}

// QTableView over the vector model in its window: through a sorting proxy, or (Proxied false) over the
// model itself.
template <bool Proxied> class TableOver {
public:
    TableOver()
        : mModel(bench::kColumns)
    {
        if (Proxied) {
            mProxy.setSourceModel(&mModel);
            mView.setModel(&mProxy);
        } else {
            mView.setModel(&mModel);
        }
        mView.resize(kWindowWidth, kWindowHeight);
        mView.verticalHeader()->setDefaultSectionSize(kFillRowHeight);
        mView.verticalHeader()->hide();
        mView.horizontalHeader()->setDefaultSectionSize(kWindowWidth / bench::kColumns);
        if (Proxied) {
            mView.setSortingEnabled(true);
            mView.sortByColumn(-1, Qt::AscendingOrder);
        }
    }
    template <typename Make> void addRows(int count, Make make)
    {
        mModel.appendRowsTelling(count, [&](int row) { return rowCells(make(row)); });
    }
    void addBatch(const std::vector<QStringList>& texts)
    {
        // The model tells the rows by their place in it.
        const int first = rows();
        addRows(int(texts.size()), [&](int row) -> const QStringList& { return texts[std::size_t(row - first)]; });
    }
    void show()
    {
        mView.show();
        settle();
    }
    void frame() { mView.viewport()->repaint(); }
    int rows() const { return mModel.rowCount(); }
    int pageRows() const { return mView.verticalScrollBar()->pageStep(); }
    void scrollToRow(int row) { mView.verticalScrollBar()->setValue(row); }

private:
    VectorTableModel mModel;
    QSortFilterProxyModel mProxy;
    QTableView mView;
};
using ProxiedTable = TableOver<true>;
using PlainTable = TableOver<false>;

// The public control in a window of its own.
class ControlGrid {
public:
    ControlGrid()
    {
        mGrid.resize(kWindowWidth, kWindowHeight);
        mGrid.HasHeading(true);
        mGrid.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        mGrid.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        mGrid.DefaultRowHeight(kFillRowHeight);
        for (int c = 0; c < bench::kColumns; ++c)
            mGrid.AddColumn(QStringLiteral("Column %1").arg(c), QString());
    }
    // Not inlined: a profiler finds the fill under this name.
    template <typename Make> [[gnu::noinline]] void addRows(int count, Make make)
    {
        for (int row = 0; row < count; ++row) {
            const QStringList t = make(row);
            mGrid.AddRow(t[0], t[1], t[2], t[3], t[4]);
        }
    }
    // Rows of texts the caller holds, each given as its list (the grid's iAddRow).
    [[gnu::noinline]] void addBatch(const std::vector<QStringList>& texts)
    {
        for (const QStringList& t : texts)
            mGrid.AddRow(t);
    }
    void show()
    {
        mGrid.show();
        settle();
    }
    // Completes the rows added (sorted, sized and laid out once) and draws.
    void frame()
    {
        mGrid.HandleTimer_AddRowComplete(mGrid.timers.AddRowCompleteTimer.get());
        mGrid.repaint();
    }
    int rows() { return mGrid.iDataSource->Count(); }
    int pageRows() { return std::max(1, kWindowHeight / kFillRowHeight - 1); }
    void scrollToRow(int row)
    {
        mGrid.ScrollTargetRect(std::nullopt);
        mGrid.ScrollPositionY(double(mGrid.RowTop(row, true)));
    }

private:
    Tabulon mGrid;
};

// ---- fill ----

enum class Contender { Table, Grid };

const char* nameOf(Contender contender)
{
    return contender == Contender::Table ? "QTableView + QSortFilterProxyModel" : "Tabulon AddRow";
}

QStringList textsOfRow(int row)
{
    QStringList texts;
    texts.reserve(bench::kColumns);
    for (int c = 0; c < bench::kColumns; ++c)
        texts.append(bench::cellText(row, c));
    return texts;
}

// How a fill is run: the window shown while the rows come or not yet, the texts made before the clock
// starts or as the rows are added (as a host makes them), and the process's first fill or a second one,
// after a first window was filled and closed (the heap's pages touched already, as far as malloc kept
// them).
struct FillWay {
    bool shown;
    bool textsBefore;
    bool second = false;
    // The texts made kBatchRows rows at a time, each batch given as lists (the grid's iAddRow) and let go;
    // QTableView then shows the vector model itself, which tells it of each batch's rows in one insertion
    // (a sorting proxy would take each batch's rows into its order, row by row).
    bool batched = false;
    const char* peer() const { return batched ? "QTableView" : nameOf(Contender::Table); }
    std::string name() const
    {
        return std::string(shown ? "shown" : "not yet shown") + (textsBefore ? ", texts made before" : "")
            + (second ? ", second fill" : "") + (batched ? ", texts made in batches let go" : "");
    }
    // How the way is named to a child process.
    std::string task() const
    {
        return std::string("fill-") + (shown ? "s" : "h") + (textsBefore ? "b" : "") + (second ? "2" : "")
            + (batched ? "B" : "");
    }
};

// Rows of texts made kBatchRows at a time, each batch let go once added.
template <typename View> void addInBatches(View& view, int rows)
{
    for (int first = 0; first < rows; first += kBatchRows) {
        std::vector<QStringList> batch(std::size_t(std::min(kBatchRows, rows - first)));
        for (std::size_t i = 0; i < batch.size(); ++i)
            batch[i] = textsOfRow(first + int(i));
        view.addBatch(batch);
    }
}

// A number this program prints when started again with the task (kChildFlag), or 0 when it fails.
double fromChild(const std::string& task, Contender contender, int rows)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 0;
    const std::string command = std::string("'") + self + "' " + kChildFlag + task + ","
        + (contender == Contender::Table ? "table," : "grid,") + std::to_string(rows) + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return 0;
    double value = 0;
    if (std::fscanf(child, "%lf", &value) != 1)
        value = 0;
    return pclose(child) == 0 ? value : 0;
}

constexpr FillWay kFillWays[]
    = { { true, false }, { false, false }, { false, false, true }, { true, true }, { true, false, false, true } };

template <typename View> double timeFill(int rows, FillWay way)
{
    if (way.second) {
        View first;
        first.addRows(rows, textsOfRow);
    }
    std::vector<QStringList> made;
    if (way.textsBefore)
        made = bench::rowTexts(rows);
    View view;
    if (way.shown)
        view.show();
    const auto start = bench::Clock::now();
    if (way.batched) {
        addInBatches(view, rows);
    } else if (way.textsBefore) {
        view.addRows(rows, [&](int row) -> const QStringList& { return made[std::size_t(row)]; });
    } else {
        view.addRows(rows, textsOfRow);
    }
    if (way.shown) {
        QCoreApplication::processEvents();
        view.frame();
    }
    return bench::millisecondsSince(start);
}

// Each fill is a process of its own, this program started again, so that neither contender finds heap
// pages another touched and gave back: most of a fill's time is the kernel's first touch of new pages.
// The contenders take turns, QTableView first in one round and the grid first in the next, so that both
// meet a shared machine in the same state; each one's best is recorded.
void fill(benchmark::State& state, FillWay way)
{
    const int rows = int(state.range(0));
    double best[2] = { 1e300, 1e300 };
    bool tableFirst = true;
    for (auto _ : state) {
        double total = 0;
        for (const Contender contender : tableFirst ? std::array { Contender::Table, Contender::Grid }
                                                    : std::array { Contender::Grid, Contender::Table }) {
            const double ms = fromChild(way.task(), contender, rows);
            if (ms <= 0) {
                state.SkipWithError("the fill's process failed");
                return;
            }
            best[int(contender)] = std::min(best[int(contender)], ms);
            total += ms;
        }
        tableFirst = !tableFirst;
        state.SetIterationTime(total / 1e3);
    }
    for (const Contender contender : { Contender::Table, Contender::Grid }) {
        bench::record("fill 10^6 rows, " + way.name() + " (ms)",
            contender == Contender::Table ? way.peer() : nameOf(contender), best[int(contender)], "ms");
    }
}

// ---- peak memory ----

template <typename View> void buildAndScroll(int rows)
{
    View view;
    view.addRows(rows, textsOfRow);
    view.show();
    view.frame();
    const int page = view.pageRows();
    const int last = std::max(0, view.rows() - page);
    for (int p = 1, top = page; p <= kPeakPages && top <= last; ++p, top += page) {
        view.scrollToRow(top);
        view.frame();
    }
}

// Filled a batch of texts at a time, each let go once added, then shown and scrolled top to bottom.
template <typename View> void batchedFillAndScroll(int rows)
{
    View view;
    addInBatches(view, rows);
    view.show();
    view.frame();
    const int last = std::max(0, view.rows() - view.pageRows());
    const int places = std::min(kScrollPlaces, last / view.pageRows() + 1);
    for (int i = 0; i < places; ++i) {
        view.scrollToRow(places > 1 ? int(qint64(last) * i / (places - 1)) : 0);
        view.frame();
    }
}

void peakMemory(benchmark::State& state, Contender contender, bool batched)
{
    const int rows = int(state.range(0));
    double megabytes = 0;
    for (auto _ : state)
        megabytes = fromChild(batched ? "peak-batched" : "peak", contender, rows) / 1024;
    const std::string size = batched ? "10^6 rows filled in batches let go, scrolled top to bottom"
        : rows >= 1000000             ? "10^6 rows, scrolled a page at a time"
                                      : "10^3 rows";
    bench::record("peak resident set, " + size + " (MB)", nameOf(contender), megabytes, "MB");
}
} // namespace

void registerAll()
{
    for (const FillWay way : kFillWays) {
        benchmark::RegisterBenchmark(
            (std::string(way.peer()) + " and Tabulon AddRow in turn, fill, " + way.name()).c_str(), fill, way)
            ->Arg(1000000)
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const int rows : { 1000, 1000000 }) {
        for (const Contender contender : { Contender::Table, Contender::Grid }) {
            benchmark::RegisterBenchmark(
                (std::string(nameOf(contender)) + " peak resident set").c_str(), peakMemory, contender, false)
                ->Arg(rows)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Contender contender : { Contender::Table, Contender::Grid }) {
        benchmark::RegisterBenchmark(
            (std::string(nameOf(contender)) + " peak resident set, batched fill").c_str(), peakMemory, contender,
            true)
            ->Arg(1000000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

std::optional<int> runChild(int argc, char** argv)
{
    const std::size_t flagLength = std::strlen(kChildFlag);
    if (argc != 2 || std::strncmp(argv[1], kChildFlag, flagLength) != 0)
        return std::nullopt;
    // task,contender,rows
    const QStringList parts = QString::fromLatin1(argv[1] + flagLength).split(QLatin1Char(','));
    if (parts.size() != 3)
        return 2;
    const QString task = parts[0];
    const bool table = parts[1] == QLatin1String("table");
    const int rows = parts[2].toInt();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (task == QLatin1String("peak")) {
        if (table)
            buildAndScroll<ProxiedTable>(rows);
        else
            buildAndScroll<ControlGrid>(rows);
        std::printf("%ld\n", bench::peakKilobytes());
        return 0;
    }
    if (task == QLatin1String("peak-batched")) {
        if (table)
            batchedFillAndScroll<ProxiedTable>(rows);
        else
            batchedFillAndScroll<ControlGrid>(rows);
        std::printf("%ld\n", bench::peakKilobytes());
        return 0;
    }
    for (const FillWay way : kFillWays) {
        if (task.toStdString() == way.task()) {
            const double ms = !table ? timeFill<ControlGrid>(rows, way)
                : way.batched        ? timeFill<PlainTable>(rows, way)
                                     : timeFill<ProxiedTable>(rows, way);
            std::printf("%.3f\n", ms);
            return 0;
        }
    }
    return 2;
}

} // namespace gridfill
