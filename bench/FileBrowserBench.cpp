// The file browser over folders the benchmark makes: listing a folder of 10^4 and 10^5 files as the
// window's Root and expanding a folder row of 10^4 and 10^5 files in place, against QFileSystemModel
// loading the same folder for a QTreeView: the time until the first rows are in, until every row is in,
// and the longest stretch the event loop went without running a timer meanwhile (the folder is read on a
// worker and its rows come in slices, so the window answers throughout); the heap the listing keeps; and
// 1,000 JPEG files: the time until every row has its thumbnail while the view pages through them,
// against the same thumbnails made in a plain loop, and the frames drawn meanwhile.
#include "BenchSupport.h"
#include "FileBrowserWindow.h"
#include "FileData.h"
#include "FolderItem.h"
#include "Picture.h"
#include "PreviewThread.h"
#include "Tabulon.h"
#include "Thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kWidth = 940;
constexpr int kHeight = 716;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A folder of count empty files (names of 16 characters), made once.
QString folderOf(int count)
{
    const QString path = scratch().filePath(QStringLiteral("files-%1").arg(count));
    if (!QDir(path).exists()) {
        QDir().mkpath(path);
        for (int i = 0; i < count; ++i) {
            QFile file(path + QStringLiteral("/file-%1.txt").arg(i, 7, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
    }
    return path;
}

// count JPEG files of 640 x 480 in a folder, made once.
QString jpegFolder(int count)
{
    const QString path = scratch().filePath(QStringLiteral("jpegs-%1").arg(count));
    if (!QDir(path).exists()) {
        QDir().mkpath(path);
        QImage image(640, 480, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i) {
            image.fill(QColor::fromHsv(i * 7 % 360, 200, 220));
            image.save(path + QStringLiteral("/photo-%1.jpg").arg(i, 4, 10, QLatin1Char('0')), "JPG", 85);
        }
    }
    return path;
}

struct Browser {
    Browser()
    {
        window.resize(kWidth, kHeight);
        window.show();
        for (int i = 0; i < 50 && !window.Root(); ++i)
            QCoreApplication::processEvents();
        waitForListing();
    }
    TarvoTabulon::Tabulon& grid() { return *window.fbrowser(); }
    void drawView() { grid().RenderToGraphics(target.Graphics(), true, false, false); }
    void waitForListing()
    {
        while (window.isListing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    FileBrowserWindow window;
    Picture target { 724, 517 };
};

// Wall times of a load that runs from the event loop: until its first rows are in, until it is done, and
// the longest stretch the event loop went without running a 5 ms timer meanwhile.
struct LoadTimes {
    double first = 0;
    double done = 0;
    double longestStall = 0;
};

LoadTimes timeLoad(const std::function<void()>& start,
    const std::function<bool()>& anyRows,
    const std::function<bool()>& finished)
{
    QElapsedTimer wall;
    qint64 lastTick = 0, longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = wall.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    wall.start();
    ticks.start(5);
    start();
    LoadTimes times;
    bool first = false;
    for (;;) {
        if (!first && anyRows()) {
            times.first = double(wall.nsecsElapsed()) / 1e6;
            first = true;
        }
        if (finished())
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    times.done = double(wall.nsecsElapsed()) / 1e6;
    longest = std::max(longest, wall.nsecsElapsed() - lastTick);
    times.longestStall = std::max(0.0, double(longest) / 1e6 - 5);
    return times;
}

void recordLoad(const std::string& what, const std::string& contender, const LoadTimes& times)
{
    bench::record(what + ", first rows in (ms, wall)", contender, times.first, "ms");
    bench::record(what + ", every row in (ms, wall)", contender, times.done, "ms");
    bench::record(what + ", longest event-loop stall (ms)", contender, times.longestStall, "ms");
}

void listFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto folder = std::make_shared<FolderItem>(folderOf(count));
    Browser browser;
    LoadTimes best { 1e300, 1e300, 1e300 };
    double reading = 1e300;
    std::size_t heap = 0;
    for (auto _ : state) {
        const auto read = bench::Clock::now();
        benchmark::DoNotOptimize(folder->Children(true));
        reading = std::min(reading, bench::millisecondsSince(read));
        browser.window.Root(std::make_shared<FolderItem>(folderOf(10)));
        browser.waitForListing();
        const std::size_t before = bench::heapInUse();
        const LoadTimes times = timeLoad([&] { browser.window.Root(folder); },
            [&] { return browser.window.Root() == folder && browser.grid().RowCount() > 0; },
            [&] { return browser.window.Root() == folder && !browser.window.isListing(); });
        best = { std::min(best.first, times.first), std::min(best.done, times.done),
            std::min(best.longestStall, times.longestStall) };
        heap = bench::heapInUse() - before;
    }
    const std::string what = "Root over " + std::to_string(count) + " files";
    recordLoad(what, "FileBrowserWindow", best);
    bench::record(what + ", reading the folder (Children, CPU ms)", "FolderItem", reading, "ms");
    bench::record("heap of the listing, " + std::to_string(count) + " files", "FileBrowserWindow",
        double(heap) / count, "B/file");
}

// The peer: QFileSystemModel reads the folder on its own thread and hands the rows to a QTreeView.
void listFolderWithQFileSystemModel(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString folder = folderOf(count);
    LoadTimes best { 1e300, 1e300, 1e300 };
    for (auto _ : state) {
        QFileSystemModel model;
        QTreeView view;
        view.resize(724, 517);
        view.setModel(&model);
        view.show();
        QModelIndex root;
        const LoadTimes times = timeLoad(
            [&] {
                root = model.setRootPath(folder);
                view.setRootIndex(root);
            },
            [&] { return model.rowCount(root) > 0; }, [&] { return model.rowCount(root) >= count; });
        best = { std::min(best.first, times.first), std::min(best.done, times.done),
            std::min(best.longestStall, times.longestStall) };
    }
    const std::string what = "Root over " + std::to_string(count) + " files";
    recordLoad(what, "QFileSystemModel + QTreeView", best);
}

void expandFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    folderOf(count);
    Browser browser;
    browser.window.Root(std::make_shared<FolderItem>(scratch().path()));
    browser.waitForListing();
    const QString name = QStringLiteral("files-%1").arg(count);
    const auto folderRow = [&] {
        for (int r = 0; r < browser.grid().iListCount(); ++r) {
            if (browser.grid().RowParentAt(r) < 0 && browser.grid().Cell(r, 0) == name)
                return r;
        }
        return -1;
    };
    LoadTimes best { 1e300, 1e300, 1e300 };
    for (auto _ : state) {
        const int row = folderRow();
        browser.grid().RowExpandedAt(row, false);
        const int before = browser.grid().iListCount();
        const LoadTimes times = timeLoad([&] { browser.grid().RowExpandedAt(row, true); },
            [&] { return browser.grid().iListCount() > before; },
            [&] { return !browser.window.isListing(); });
        best = { std::min(best.first, times.first), std::min(best.done, times.done),
            std::min(best.longestStall, times.longestStall) };
    }
    recordLoad("expanding a folder row of " + std::to_string(count) + " files", "FileBrowserWindow", best);
}

// Pages through the JPEGs, waiting on each page until its thumbnails are in; wall time, since the
// decoding runs on a worker. Frames are the view drawn while thumbnails are being made.
void thumbnails(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto folder = std::make_shared<FolderItem>(jpegFolder(count));
    Browser browser;
    double best = 1e300, worstFrame = 0, frames = 0, frameTotal = 0;
    for (auto _ : state) {
        browser.window.Root(folder);
        browser.waitForListing();
        PreviewThread& loader = *browser.window.fileData()->loader;
        QElapsedTimer timer;
        timer.start();
        const int rows = browser.grid().iListCount();
        const int perPage = 517 / 22;
        for (int top = 0; top < rows; top += perPage) {
            browser.grid().ScrollPositionY(double(browser.grid().RowTop(top, true)));
            do {
                const auto frame = bench::Clock::now();
                browser.drawView();
                const double ms = bench::millisecondsSince(frame);
                worstFrame = std::max(worstFrame, ms);
                frameTotal += ms;
                ++frames;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            } while (loader.ThreadState() != Thread::ThreadStates::NotRunning || !loader.imageDict.empty());
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    // The same view once every thumbnail is in: rows drawn afresh, each with its picture.
    double settled = 1e300;
    for (int i = 0; i < 5; ++i) {
        browser.grid().InvalidateAllCells();
        const auto frame = bench::Clock::now();
        browser.drawView();
        settled = std::min(settled, bench::millisecondsSince(frame));
    }
    bench::record("thumbnails of " + std::to_string(count) + " JPEGs, paging through (ms)",
        "FileBrowserWindow (wall)", best, "ms");
    bench::record("a frame while thumbnails are made (ms, CPU)",
        "a frame of rows drawn afresh, all thumbnails in", settled, "ms");
    bench::record(
        "a frame while thumbnails are made (ms, CPU)", "mean", frameTotal / std::max(1.0, frames), "ms");
    bench::record("a frame while thumbnails are made (ms, CPU)", "worst", worstFrame, "ms");
}

void thumbnailsInALoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QDir folder(jpegFolder(count));
    double best = 1e300;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& name : folder.entryList(QDir::Files))
            benchmark::DoNotOptimize(PreviewThread::makeThumbnail(folder.filePath(name)));
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    bench::record("thumbnails of " + std::to_string(count) + " JPEGs, paging through (ms)",
        "makeThumbnail in a plain loop", best, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    for (const int count : { 10000, 100000 }) {
                        benchmark::RegisterBenchmark("Root/listed", listFolder)
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(count > 10000 ? 1 : 3);
                        benchmark::RegisterBenchmark("Root/QFileSystemModel", listFolderWithQFileSystemModel)
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(1);
                        benchmark::RegisterBenchmark("expand", expandFolder)
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(count > 10000 ? 1 : 3);
                    }
                    benchmark::RegisterBenchmark("thumbnails/loop", thumbnailsInALoop)
                        ->Arg(1000)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                    benchmark::RegisterBenchmark("thumbnails/browser", thumbnails)
                        ->Arg(1000)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                },
        });
}
