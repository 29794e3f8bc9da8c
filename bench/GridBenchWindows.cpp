// The public control against QTableView as a user meets both: each in a window of its own, 1000 x 700,
// the control filled through AddRow as a host fills it, QTableView over a QSortFilterProxyModel over the
// vector model (sorting enabled, as a table whose headings sort is), both with grid lines and a heading,
// 5 text columns 200 pixels wide, rows 20 pixels high. Column 1 holds the texts of a scrambled order.
// Input arrives as real key and mouse events (QTest), and a figure ends once the window has painted and
// nothing of the view is pending any more: the frame a user waits for. At 10^3 and 10^6 rows:
//
//   show and first frame   a filled view's window shown, until its first whole frame (for the grid, the
//                          completion of the rows added before included, as a host shows a grid it has
//                          just filled)
//   click selecting a row  a click on a row in view, taking the selection from the row next to it
//   Select All             Ctrl+A, one row selected before
//   Ctrl+click             a Ctrl+click on a row in view, adding it to the selection of the row next to it
//                          or, the next time, taking it out again
//   one-row scroll         the view in the middle of the table moved down by a row through its scroll
//                          position (as a scroll bar's arrow does), and the frame after it
//   page scroll            the view moved down by a page of rows (33, the rows it shows whole) through
//                          its scroll position, and the frame after it: every row it then shows is new
//   one-row scroll, whole repaint, and page scroll, whole repaint
//                          the same scrolls, each followed by a repaint of the whole view, its heading
//                          with it (what an expose, a resize or a change of theme asks for), both timed
//   Down arrow             the Down key from a current row at the top (in the first column) down
//                          through the view; past the bottom each key scrolls a row. Recorded for all
//                          keys, and apart for the keys that stay in view and those that scroll
// and at 10^5 rows:
//   Shift-click            a click on the first row, the view moved to the end, then (timed) a
//                          Shift-click on the last row, which selects every row
//   heading click          a click on the heading of column 1, which sorts the rows by it (each click
//                          reverses the order)
// and at 10^6 rows, the grid alone:
//   one-row scroll under   the one-row scroll with the heading opaque and translucent (the rows under it
//   the heading            blurred and tinted) in turn, a step each, in one window, each after an untimed
//                          whole repaint and scroll in its look (the rows' pictures kept, as in a window
//                          that shows the look): the translucent heading's ratio to the opaque
// and, each in a process of its own (this program started again, the contenders taking turns, three
// rounds), so that nothing Qt or the grid makes once per process is there already:
//   first window shown     at 10^3 and 10^6 rows, the filled view's window shown until its first whole
//                          frame, as a program meets its first table; then the view is scrolled down a
//                          page at a time (the whole table at 10^3 rows, 300 pages at 10^6) and the
//                          process's peak resident set (VmHWM) is recorded
//   unchanged repaint      at 10^3 and 10^6 rows, the first window shown and settled, then the whole view
//                          repainted with nothing changed: its rows drawn for the second time
//   fill from held texts   10^6 rows, a QStringList each made before the clock starts (texts a program
//                          already holds), added to the shown, empty view (AddRow(texts); the vector
//                          model appends them in one insertion, as a model filled in bulk does), until
//                          the frame that shows them
//
// Each figure twice, from the same steps: the process's CPU time (Qt's raster engine fills large areas on
// a pool of threads) and the wall-clock time, which counts a timer's wait too. The median of the steps is
// recorded, QTableView first: the grid's ratio is to it.
#include "BenchSupport.h"
#include "PeerModels.h"
#include "Tabulon.h"
#include "TimerTVK.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using TarvoTabulon::Tabulon;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 200;

bool timerIdle(const std::unique_ptr<TimerTVK>& t)
{
    return !t || t->Mode() == 0;
}

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

std::string rowsLabel(int rows)
{
    int decade = 0;
    for (int n = rows; n >= 10; n /= 10)
        ++decade;
    return "10^" + std::to_string(decade) + " rows";
}

// The texts of a row: column 1 from a scrambled order, for the heading click that sorts.
QStringList windowRowTexts(const std::vector<int>& order, int row)
{
    QStringList texts;
    texts.reserve(bench::kColumns);
    for (int c = 0; c < bench::kColumns; ++c)
        texts.append(bench::cellText(c == 1 ? order[std::size_t(row)] : row, c));
    return texts;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A view in its window. Points are in the coordinates of the widget that takes the input.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;
    QWidget& window() { return mWindow; }
    int rows() const { return mRows; }
    // The widget whose paint marks a frame, and the one that takes the pointer over the rows.
    virtual QWidget* paintedWidget() = 0;
    virtual QWidget* rowsWidget() = 0;
    virtual QWidget* headingWidget() = 0;
    // Nothing of the view waits to be drawn or completed.
    virtual bool settled() { return true; }
    // The view's passes after its first frame have run (untimed: the frame was shown before them).
    virtual bool laidOut() { return true; }
    virtual QPoint rowPoint(int row) = 0;
    virtual QPoint headingPoint(int column) = 0;
    // Puts the row at the top of the view, or moves the view down by one row (no frame is waited for).
    virtual void scrollToRow(int row) = 0;
    virtual void scrollDownOneRow() = 0;
    // The row at the top of the view.
    virtual int topRow() = 0;
    // Appends rows of the texts given, as a program adds texts it holds.
    virtual void addRows(const std::vector<QStringList>& texts) = 0;

    void show()
    {
        mWindow.resize(kWindowWidth, kWindowHeight);
        mWindow.show();
    }
    // The view's rows and heading painted again whole, now.
    virtual void repaintWhole() = 0;
    void watchPaints() { paintedWidget()->installEventFilter(&mPaints); }
    int paints() const { return mPaints.paints; }

protected:
    explicit ViewWindow(int rows)
        : mRows(rows)
    {
        auto* layout = new QVBoxLayout(&mWindow);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void place(QWidget* view) { mWindow.layout()->addWidget(view); }

private:
    QWidget mWindow;
    PaintCounter mPaints;
    int mRows;
};

class TableViewWindow : public ViewWindow {
public:
    explicit TableViewWindow(int rows)
        : ViewWindow(rows)
        , mModel(bench::kColumns)
    {
        const std::vector<int> order = bench::scrambled(rows, 7);
        mModel.reserveRows(rows);
        for (int r = 0; r < rows; ++r) {
            const QStringList texts = windowRowTexts(order, r);
            mModel.appendRow(std::vector<QString>(texts.begin(), texts.end()));
        }
        mProxy.setSourceModel(&mModel);
        mView = new QTableView;
        mView->setModel(&mProxy);
        mView->verticalHeader()->setDefaultSectionSize(kRowHeight);
        mView->verticalHeader()->hide();
        mView->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
        mView->setSelectionBehavior(QAbstractItemView::SelectRows);
        mView->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Sorting on without a first sort: the rows keep the model's order until a heading is clicked.
        mView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        mView->setSortingEnabled(true);
        place(mView);
        watchPaints();
    }
    QWidget* paintedWidget() override { return mView->viewport(); }
    void repaintWhole() override
    {
        mView->horizontalHeader()->viewport()->repaint();
        mView->viewport()->repaint();
    }
    QWidget* rowsWidget() override { return mView->viewport(); }
    QWidget* headingWidget() override { return mView->horizontalHeader()->viewport(); }
    QPoint rowPoint(int row) override { return { 50, mView->rowViewportPosition(row) + kRowHeight / 2 }; }
    QPoint headingPoint(int column) override
    {
        return { mView->horizontalHeader()->sectionViewportPosition(column) + 40,
            mView->horizontalHeader()->height() / 2 };
    }
    void scrollToRow(int row) override { mView->scrollTo(mProxy.index(row, 0), QAbstractItemView::PositionAtTop); }
    void scrollDownOneRow() override
    {
        QScrollBar* bar = mView->verticalScrollBar();
        bar->setValue(bar->value() + (mView->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : kRowHeight));
    }
    int topRow() override { return mView->rowAt(0); }
    void addRows(const std::vector<QStringList>& texts) override
    {
        const int first = mModel.rowCount();
        mModel.appendRowsTelling(int(texts.size()), [&](int row) {
            const QStringList& t = texts[std::size_t(row - first)];
            return std::vector<QString>(t.begin(), t.end());
        });
    }

private:
    VectorTableModel mModel;
    QSortFilterProxyModel mProxy;
    QTableView* mView = nullptr;
};

class TabulonWindow : public ViewWindow {
public:
    explicit TabulonWindow(int rows)
        : ViewWindow(rows)
    {
        mGrid = new Tabulon;
        mGrid->HasHeading(true);
        mGrid->GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        mGrid->GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        mGrid->DefaultRowHeight(kRowHeight);
        mGrid->RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        for (int c = 0; c < bench::kColumns; ++c)
            mGrid->AddColumn(QString::number(kColumnWidth), QStringLiteral("Column %1").arg(c), QString());
        const std::vector<int> order = bench::scrambled(rows, 7);
        for (int r = 0; r < rows; ++r)
            mGrid->AddRow(windowRowTexts(order, r));
        place(mGrid);
        watchPaints();
    }
    QWidget* paintedWidget() override { return mGrid; }
    void repaintWhole() override { mGrid->repaint(); }
    QWidget* rowsWidget() override { return mGrid; }
    QWidget* headingWidget() override { return mGrid; }
    // The deferred Change event draws nothing (it only tells the host), so its timer is not waited for.
    bool settled() override
    {
        const auto& timers = mGrid->timers;
        return timerIdle(mGrid->RefreshTimer) && mGrid->InvalidRegions.empty()
            && timerIdle(timers.AddRowCompleteTimer) && timerIdle(timers.RowInvalidateTimer)
            && timerIdle(timers.CellWidthFitTimer);
    }
    // The layout pass that follows a new size comes 100 ms after the first frame; until it has run, a
    // scroll paints the whole view, which a figure run alone right after the window was shown would measure.
    bool laidOut() override { return timerIdle(mGrid->PostResizeTimer); }
    QPoint rowPoint(int row) override
    {
        const Rect cell = mGrid->Calculate_RectFromCell(row, 0, false, true).Operator_Convert();
        return { 50, int(cell.Top() + cell.Height() / 2) };
    }
    QPoint headingPoint(int column) override
    {
        const Rect cell = mGrid->Calculate_RectFromCell(0, column, false, true).Operator_Convert();
        return { int(cell.Left()) + 40, int(mGrid->Calculate_HeadingSpace(true)) / 2 };
    }
    void scrollToRow(int row) override { mGrid->ScrollPositionY(double(mGrid->RowTop(row, true)) * mGrid->Zoom()); }
    void scrollDownOneRow() override { mGrid->ScrollPositionY(mGrid->ScrollPositionY() + kRowHeight * mGrid->Zoom()); }
    int topRow() override { return mGrid->iScrollPosition(); }
    void addRows(const std::vector<QStringList>& texts) override
    {
        for (const QStringList& t : texts)
            mGrid->AddRow(t);
    }
    // The heading opaque or translucent. The control has no way back from the translucent heading: the
    // benchmark takes its flag back, so that both looks take turns in one window.
    void translucentHeading(bool on)
    {
        if (on)
            mGrid->EnableVibrantHeader();
        mGrid->windowState.hasVibrantHeader = on;
        mGrid->iInvalidateHeader();
    }

private:
    Tabulon* mGrid = nullptr;
};

enum class Kind { TableView, Tabulon };

const char* nameOf(Kind kind)
{
    return kind == Kind::TableView ? "QTableView + QSortFilterProxyModel" : "Tabulon";
}

std::unique_ptr<ViewWindow> makeWindow(Kind kind, int rows)
{
    if (kind == Kind::TableView)
        return std::make_unique<TableViewWindow>(rows);
    return std::make_unique<TabulonWindow>(rows);
}

// Runs the event loop until the view has painted since `paintsBefore` and has settled; false after 5 s.
bool waitForFrame(ViewWindow& view, int paintsBefore)
{
    QElapsedTimer waited;
    waited.start();
    // Wakes the loop that waits for events, should none come.
    QTimer wake;
    wake.start(50);
    while (view.paints() <= paintsBefore || !view.settled()) {
        if (waited.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // Whatever the last pass posted (a repaint it asked for) is part of the frame.
    QCoreApplication::processEvents();
    return view.paints() > paintsBefore;
}

// Lets the view finish whatever it was doing, untimed.
void settle(ViewWindow& view)
{
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(20);
    while (!(view.settled() && view.laidOut()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

struct Samples {
    std::vector<double> cpu;
    std::vector<double> wall;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times one step (input and the frame after it) into the samples and the benchmark's manual time.
void timeStep(benchmark::State& state, ViewWindow& view, Samples& samples, const std::function<void()>& step)
{
    const int before = view.paints();
    QElapsedTimer wall;
    const double cpu = processCpuMs();
    wall.start();
    step();
    if (!waitForFrame(view, before))
        state.SkipWithError("no frame after the step");
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    samples.cpu.push_back(processCpuMs() - cpu);
    samples.wall.push_back(wallMs);
    state.SetIterationTime(wallMs / 1e3);
}

void recordSamples(const std::string& figure, Kind kind, int rows, const Samples& samples)
{
    const std::string size = rowsLabel(rows);
    bench::record(figure + ", " + size + " (ms CPU)", nameOf(kind), median(samples.cpu), "ms");
    bench::record(figure + ", " + size + " (ms wall)", nameOf(kind), median(samples.wall), "ms");
}

// The shown window of each kind and size, kept while the benchmarks of that kind and size run.
struct ShownWindow {
    Kind kind = Kind::Tabulon;
    int rows = 0;
    std::unique_ptr<ViewWindow> view;
};

ShownWindow& shownWindow()
{
    static ShownWindow shown;
    return shown;
}

ViewWindow& shown(Kind kind, int rows)
{
    ShownWindow& s = shownWindow();
    if (!s.view || s.kind != kind || s.rows != rows) {
        s.view.reset();
        s.view = makeWindow(kind, rows);
        s.kind = kind;
        s.rows = rows;
        s.view->show();
        QApplication::setActiveWindow(&s.view->window());
        s.view->rowsWidget()->setFocus();
        waitForFrame(*s.view, -1);
        settle(*s.view);
    }
    return *s.view;
}

void clickAt(QWidget* widget, QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QTest::mouseClick(widget, Qt::LeftButton, keys, at);
}

void showAndFirstFrame(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    shownWindow().view.reset();
    Samples samples;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeWindow(kind, rows);
        state.ResumeTiming();
        timeStep(state, *view, samples, [&] { view->show(); });
        state.PauseTiming();
        view.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    recordSamples("show and first frame", kind, rows, samples);
}

void clickSelectingRow(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    view.scrollToRow(rows / 2);
    settle(view);
    const int top = view.topRow();
    Samples samples;
    int step = 0;
    for (auto _ : state) {
        const int row = top + 3 + step++ % 2;
        timeStep(state, view, samples, [&] { clickAt(view.rowsWidget(), view.rowPoint(row)); });
    }
    recordSamples("click selecting a row", kind, rows, samples);
}

void selectAll(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    view.scrollToRow(rows / 2);
    settle(view);
    Samples samples;
    for (auto _ : state) {
        clickAt(view.rowsWidget(), view.rowPoint(view.topRow() + 3));
        waitForFrame(view, view.paints());
        timeStep(state, view, samples, [&] { QTest::keyClick(view.rowsWidget(), Qt::Key_A, Qt::ControlModifier); });
    }
    recordSamples("Select All", kind, rows, samples);
}

void ctrlClick(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    view.scrollToRow(rows / 2);
    settle(view);
    const int top = view.topRow();
    clickAt(view.rowsWidget(), view.rowPoint(top + 4));
    settle(view);
    Samples samples;
    for (auto _ : state)
        timeStep(state, view, samples,
            [&] { clickAt(view.rowsWidget(), view.rowPoint(top + 3), Qt::ControlModifier); });
    recordSamples("Ctrl+click toggling a row", kind, rows, samples);
}

// Each scroll followed by a repaint of the whole window when `repainted`.
void oneRowScroll(benchmark::State& state, Kind kind, bool repainted)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    const int first = rows / 2;
    int steps = 0;
    Samples samples;
    for (auto _ : state) {
        if (steps++ % 200 == 0) {
            view.scrollToRow(first);
            waitForFrame(view, view.paints());
        }
        timeStep(state, view, samples, [&] {
            view.scrollDownOneRow();
            if (repainted)
                view.repaintWhole();
        });
    }
    recordSamples(repainted ? "one-row scroll, whole repaint" : "one-row scroll", kind, rows, samples);
}

// The one-row scroll in the grid's window with its heading opaque and translucent in turn, a step each;
// the translucent heading's figure is printed with its ratio to the opaque one's.
void oneRowScrollUnderTheTranslucentHeading(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(Kind::Tabulon, rows);
    auto& grid = static_cast<TabulonWindow&>(view);
    const int first = rows / 2;
    int steps = 0;
    Samples opaque, translucent;
    for (auto _ : state) {
        const bool under = steps % 2 == 1;
        if (steps++ % 200 == 0)
            view.scrollToRow(first);
        // Untimed: the heading drawn anew in its look, the window repainted whole twice more, then a
        // scroll in it. Switching the heading on drops the rows' pictures (its cells lose their
        // backgrounds), switching it off does not; a row drawn where it stands keeps its picture at its
        // third draw there. A window that shows a look for a while has its rows' pictures (the rows a
        // scroll brings in are kept as they come): without these frames, the timed scroll would redraw
        // the rows that the line under the heading, the band and the scroll bar's thumb meet, in the
        // translucent look only.
        grid.translucentHeading(under);
        waitForFrame(view, view.paints());
        for (int frame = 0; frame < 2; ++frame) {
            const int shown = view.paints();
            view.repaintWhole();
            waitForFrame(view, shown);
        }
        view.scrollDownOneRow();
        waitForFrame(view, view.paints());
        timeStep(state, view, under ? translucent : opaque, [&] { view.scrollDownOneRow(); });
    }
    const std::string figure = "one-row scroll under the heading, " + rowsLabel(rows);
    bench::record(figure + " (ms CPU)", "opaque heading", median(opaque.cpu), "ms");
    bench::record(figure + " (ms CPU)", "translucent heading", median(translucent.cpu), "ms");
    bench::record(figure + " (ms wall)", "opaque heading", median(opaque.wall), "ms");
    bench::record(figure + " (ms wall)", "translucent heading", median(translucent.wall), "ms");
    // The other figures find the heading opaque.
    grid.translucentHeading(false);
    waitForFrame(view, view.paints());
}

void pageScroll(benchmark::State& state, Kind kind, bool repainted)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    const int page = kWindowHeight / kRowHeight - 2;
    Samples samples;
    for (auto _ : state) {
        if (view.topRow() + 2 * page >= rows) {
            view.scrollToRow(0);
            waitForFrame(view, view.paints());
        }
        timeStep(state, view, samples, [&] {
            view.scrollToRow(view.topRow() + page);
            if (repainted)
                view.repaintWhole();
        });
    }
    recordSamples(repainted ? "page scroll, whole repaint" : "page scroll", kind, rows, samples);
}

void oneRowScrollAlone(benchmark::State& state, Kind kind)
{
    oneRowScroll(state, kind, false);
}

void oneRowScrollRepainted(benchmark::State& state, Kind kind)
{
    oneRowScroll(state, kind, true);
}

void pageScrollAlone(benchmark::State& state, Kind kind)
{
    pageScroll(state, kind, false);
}

void pageScrollRepainted(benchmark::State& state, Kind kind)
{
    pageScroll(state, kind, true);
}

void downArrow(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    int steps = 0;
    Samples samples;
    // The keys that stay in view and those that scroll cost differently: each kind has its own figure.
    Samples inView;
    Samples scrolling;
    for (auto _ : state) {
        if (steps++ % 200 == 0) {
            view.scrollToRow(0);
            settle(view);
            clickAt(view.rowsWidget(), view.rowPoint(0));
            waitForFrame(view, view.paints());
        }
        const int top = view.topRow();
        timeStep(state, view, samples, [&] { QTest::keyClick(view.rowsWidget(), Qt::Key_Down); });
        Samples& kindOfKey = view.topRow() == top ? inView : scrolling;
        kindOfKey.cpu.push_back(samples.cpu.back());
        kindOfKey.wall.push_back(samples.wall.back());
    }
    recordSamples("Down arrow", kind, rows, samples);
    recordSamples("Down arrow in view", kind, rows, inView);
    recordSamples("Down arrow scrolling a row", kind, rows, scrolling);
}

void shiftClickSelectingAll(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    Samples samples;
    for (auto _ : state) {
        view.scrollToRow(0);
        settle(view);
        clickAt(view.rowsWidget(), view.rowPoint(0));
        waitForFrame(view, view.paints());
        view.scrollToRow(rows - 1);
        waitForFrame(view, view.paints());
        timeStep(state, view, samples,
            [&] { clickAt(view.rowsWidget(), view.rowPoint(rows - 1), Qt::ShiftModifier); });
    }
    recordSamples("Shift-click selecting all rows", kind, rows, samples);
}

void headingClick(benchmark::State& state, Kind kind)
{
    const int rows = int(state.range(0));
    ViewWindow& view = shown(kind, rows);
    view.scrollToRow(0);
    settle(view);
    Samples samples;
    for (auto _ : state)
        timeStep(state, view, samples, [&] { clickAt(view.headingWidget(), view.headingPoint(1)); });
    recordSamples("heading click sorting", kind, rows, samples);
}

// ---- figures each in a process of its own ----

constexpr const char* kChildFlag = "--windows-child=";
constexpr int kPeakPages = 300;

// What a process of its own measured: CPU and wall milliseconds, its peak resident set in kB, and for
// the first window the CPU and wall milliseconds of building and filling it before it was shown.
struct ChildFigures {
    double cpu = 0;
    double wall = 0;
    double peakKilobytes = 0;
    double buildCpu = 0;
    double buildWall = 0;
};

// The figures this program prints when started again with the task, or none when it fails.
std::optional<ChildFigures> fromChild(const std::string& task, Kind kind, int rows)
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::nullopt;
    const std::string command = std::string("'") + self + "' " + kChildFlag + task + ","
        + (kind == Kind::TableView ? "table," : "grid,") + std::to_string(rows) + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return std::nullopt;
    ChildFigures figures;
    const bool read = std::fscanf(child, "%lf %lf %lf %lf %lf", &figures.cpu, &figures.wall,
                          &figures.peakKilobytes, &figures.buildCpu, &figures.buildWall)
        == 5;
    if (pclose(child) != 0 || !read)
        return std::nullopt;
    return figures;
}

// Times the step and the frame after it, in this process. Not inlined: a profiler counts from here.
[[gnu::noinline]] std::optional<ChildFigures> timeChildStep(
    ViewWindow& view, const std::function<void()>& step)
{
    const int before = view.paints();
    QElapsedTimer wall;
    const double cpu = processCpuMs();
    wall.start();
    step();
    if (!waitForFrame(view, before))
        return std::nullopt;
    ChildFigures figures;
    figures.wall = double(wall.nsecsElapsed()) / 1e6;
    figures.cpu = processCpuMs() - cpu;
    return figures;
}

// Not inlined: a profiler counts from here.
[[gnu::noinline]] std::unique_ptr<ViewWindow> buildWindow(Kind kind, int rows)
{
    return makeWindow(kind, rows);
}

// The process's first window built and shown, then scrolled a page at a time for the peak resident set.
std::optional<ChildFigures> firstWindowShown(Kind kind, int rows)
{
    QElapsedTimer buildWall;
    const double buildCpu = processCpuMs();
    buildWall.start();
    auto view = buildWindow(kind, rows);
    const double builtCpu = processCpuMs() - buildCpu;
    const double builtWall = double(buildWall.nsecsElapsed()) / 1e6;
    std::optional<ChildFigures> figures = timeChildStep(*view, [&] { view->show(); });
    if (!figures)
        return std::nullopt;
    figures->buildCpu = builtCpu;
    figures->buildWall = builtWall;
    settle(*view);
    const int page = kWindowHeight / kRowHeight - 2;
    for (int p = 1; p <= kPeakPages && (p + 1) * page <= rows; ++p) {
        const int before = view->paints();
        view->scrollToRow(p * page);
        waitForFrame(*view, before);
    }
    figures->peakKilobytes = double(bench::peakKilobytes());
    return figures;
}

// The process's first window shown and settled, then repainted whole with nothing changed.
std::optional<ChildFigures> unchangedRepaint(Kind kind, int rows)
{
    auto view = makeWindow(kind, rows);
    view->show();
    waitForFrame(*view, -1);
    settle(*view);
    std::optional<ChildFigures> figures = timeChildStep(*view, [&] { view->repaintWhole(); });
    if (figures)
        figures->peakKilobytes = double(bench::peakKilobytes());
    return figures;
}

// Rows of texts made before the clock starts, added to the shown, empty view.
std::optional<ChildFigures> fillFromHeldTexts(Kind kind, int rows)
{
    auto view = makeWindow(kind, 0);
    view->show();
    waitForFrame(*view, -1);
    settle(*view);
    const std::vector<QStringList> texts = bench::rowTexts(rows);
    std::optional<ChildFigures> figures = timeChildStep(*view, [&] { view->addRows(texts); });
    if (figures)
        figures->peakKilobytes = double(bench::peakKilobytes());
    return figures;
}

// When the program was started as one of the measurements above: runs it and answers its exit code.
std::optional<int> runChild(int argc, char** argv)
{
    const std::size_t flagLength = std::strlen(kChildFlag);
    if (argc != 2 || std::strncmp(argv[1], kChildFlag, flagLength) != 0)
        return std::nullopt;
    // task,kind,rows
    const QStringList parts = QString::fromLatin1(argv[1] + flagLength).split(QLatin1Char(','));
    if (parts.size() != 3)
        return 2;
    const Kind kind = parts[1] == QLatin1String("table") ? Kind::TableView : Kind::Tabulon;
    const int rows = parts[2].toInt();
    // malloc keeps its default settings here, as in an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    std::optional<ChildFigures> figures;
    if (parts[0] == QLatin1String("first-show"))
        figures = firstWindowShown(kind, rows);
    else if (parts[0] == QLatin1String("fill-held"))
        figures = fillFromHeldTexts(kind, rows);
    else if (parts[0] == QLatin1String("repaint-unchanged"))
        figures = unchangedRepaint(kind, rows);
    if (!figures)
        return 1;
    std::printf("%.3f %.3f %.0f %.3f %.3f\n", figures->cpu, figures->wall, figures->peakKilobytes,
        figures->buildCpu, figures->buildWall);
    return 0;
}

// Runs the task in a process of its own per contender and round, the contenders taking turns
// (QTableView first in one round, the grid first in the next), and records the medians; with a
// builtFigure, also the building and filling before the step and the step together.
void inProcessesOfTheirOwn(benchmark::State& state, const std::string& task, const std::string& figure,
    const std::string& builtFigure, const std::string& peakFigure)
{
    const int rows = int(state.range(0));
    Samples samples[2];
    Samples built[2];
    std::vector<double> peaks[2];
    bool tableFirst = true;
    for (auto _ : state) {
        double total = 0;
        for (const Kind kind : tableFirst ? std::array { Kind::TableView, Kind::Tabulon }
                                          : std::array { Kind::Tabulon, Kind::TableView }) {
            const std::optional<ChildFigures> f = fromChild(task, kind, rows);
            if (!f) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            samples[int(kind)].cpu.push_back(f->cpu);
            samples[int(kind)].wall.push_back(f->wall);
            built[int(kind)].cpu.push_back(f->buildCpu + f->cpu);
            built[int(kind)].wall.push_back(f->buildWall + f->wall);
            peaks[int(kind)].push_back(f->peakKilobytes / 1024);
            total += f->wall;
        }
        tableFirst = !tableFirst;
        state.SetIterationTime(total / 1e3);
    }
    for (const Kind kind : { Kind::TableView, Kind::Tabulon }) {
        recordSamples(figure, kind, rows, samples[int(kind)]);
        if (!builtFigure.empty())
            recordSamples(builtFigure, kind, rows, built[int(kind)]);
        bench::record(peakFigure + ", " + rowsLabel(rows) + " (MB)", nameOf(kind), median(peaks[int(kind)]), "MB");
    }
}

void firstWindow(benchmark::State& state)
{
    inProcessesOfTheirOwn(state, "first-show", "first window shown", "first window built, filled and shown",
        "peak resident set, first window scrolled a page at a time");
}

void repaintUnchanged(benchmark::State& state)
{
    inProcessesOfTheirOwn(state, "repaint-unchanged", "whole repaint of the unchanged first window", {},
        "peak resident set, first window repainted");
}

void fillHeld(benchmark::State& state)
{
    inProcessesOfTheirOwn(
        state, "fill-held", "fill from held texts and frame", {}, "peak resident set, fill from held texts");
}

void registerAll()
{
    using Body = void (*)(benchmark::State&, Kind);
    struct Figure {
        const char* name;
        Body body;
        std::vector<int> sizes;
        int iterations;
    };
    const Figure figures[] = {
        { "show and first frame", showAndFirstFrame, { 1000, 1000000 }, 3 },
        { "click selecting a row", clickSelectingRow, { 1000, 1000000 }, 40 },
        { "Select All", selectAll, { 1000, 1000000 }, 15 },
        { "Ctrl+click toggling a row", ctrlClick, { 1000, 1000000 }, 40 },
        { "one-row scroll", oneRowScrollAlone, { 1000, 1000000 }, 100 },
        { "page scroll", pageScrollAlone, { 1000, 1000000 }, 100 },
        { "one-row scroll, whole repaint", oneRowScrollRepainted, { 1000, 1000000 }, 100 },
        { "page scroll, whole repaint", pageScrollRepainted, { 1000, 1000000 }, 100 },
        { "Down arrow", downArrow, { 1000, 1000000 }, 60 },
        { "Shift-click selecting all rows", shiftClickSelectingAll, { 100000 }, 10 },
        { "heading click sorting", headingClick, { 100000 }, 4 },
    };
    // Grouped by size, so that each shown window is built once; QTableView first in each figure.
    for (const int rows : { 1000, 100000, 1000000 }) {
        for (const Kind kind : { Kind::TableView, Kind::Tabulon }) {
            for (const Figure& f : figures) {
                if (std::find(f.sizes.begin(), f.sizes.end(), rows) == f.sizes.end())
                    continue;
                benchmark::RegisterBenchmark((std::string(nameOf(kind)) + " " + f.name).c_str(), f.body, kind)
                    ->Arg(rows)
                    ->Iterations(f.iterations)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RegisterBenchmark("Tabulon one-row scroll, heading opaque and translucent in turn",
        oneRowScrollUnderTheTranslucentHeading)
        ->Arg(1000000)
        ->Iterations(200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // Each in processes of their own: QTableView and the grid both in one benchmark, taking turns.
    benchmark::RegisterBenchmark("QTableView + QSortFilterProxyModel and Tabulon in turn, first window shown",
        firstWindow)
        ->Arg(1000)
        ->Arg(1000000)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "QTableView + QSortFilterProxyModel and Tabulon in turn, whole repaint of the unchanged first window",
        repaintUnchanged)
        ->Arg(1000)
        ->Arg(1000000)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "QTableView + QSortFilterProxyModel and Tabulon in turn, fill from held texts", fillHeld)
        ->Arg(1000000)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Each kind shows a small table first, so that what Qt makes once per process (the fonts, the style's
// pictures, the first window) weighs on no figure.
void warmUp()
{
    for (const Kind kind : { Kind::TableView, Kind::Tabulon }) {
        ViewWindow& view = shown(kind, 200);
        clickAt(view.rowsWidget(), view.rowPoint(2));
        waitForFrame(view, view.paints());
        view.scrollDownOneRow();
        waitForFrame(view, view.paints());
    }
    shownWindow().view.reset();
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> code = runChild(argc, argv))
        return *code;
    return bench::run(argc, argv,
        {
            .fusionStyle = true,
            .registerAll = registerAll,
            .warmUp = warmUp,
            .finish = [] { shownWindow().view.reset(); },
        });
}
