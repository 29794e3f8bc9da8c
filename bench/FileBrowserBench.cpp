// The file browser over folders the benchmark makes: listing a folder of 10^4 and 10^5 files as the
// window's Root (the whole listing, and the listing with the first screenful drawn, against
// QFileSystemModel loading the same folder for a QTreeView), the heap the listing keeps, expanding a
// folder row of 10^4 files, and 1,000 JPEG files: the time until every row has its thumbnail while the
// view pages through them, against the same thumbnails made in a plain loop, and the frames drawn
// meanwhile.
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
#include <QTreeView>
#include <benchmark/benchmark.h>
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
    }
    TarvoTabulon::Tabulon& grid() { return *window.fbrowser(); }
    void drawView() { grid().RenderToGraphics(target.Graphics(), true, false, false); }

    FileBrowserWindow window;
    Picture target { 724, 517 };
};

void listFolder(benchmark::State& state, bool draw)
{
    const int count = int(state.range(0));
    const auto folder = std::make_shared<FolderItem>(folderOf(count));
    Browser browser;
    double best = 1e300, reading = 1e300;
    std::size_t heap = 0;
    for (auto _ : state) {
        const auto read = bench::Clock::now();
        benchmark::DoNotOptimize(folder->Children(true));
        reading = std::min(reading, bench::millisecondsSince(read));
        browser.window.Root(std::make_shared<FolderItem>(QStringLiteral("/")));
        const std::size_t before = bench::heapInUse();
        const auto start = bench::Clock::now();
        browser.window.Root(folder);
        if (draw)
            browser.drawView();
        best = std::min(best, bench::millisecondsSince(start));
        heap = bench::heapInUse() - before;
    }
    const std::string group = (draw ? "Root, first screen drawn, " : "Root, listed, ") + std::to_string(count) + " files (ms)";
    bench::record(group, "FileBrowserWindow", best, "ms");
    if (!draw)
        bench::record(group, "of which reading the folder (Children)", reading, "ms");
    if (!draw)
        bench::record("heap of the listing, " + std::to_string(count) + " files", "FileBrowserWindow",
            double(heap) / count, "B/file");
}

// The peer: QFileSystemModel reads the folder on its own thread; the time until it has every row.
void listFolderWithQFileSystemModel(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString folder = folderOf(count);
    double best = 1e300;
    for (auto _ : state) {
        QFileSystemModel model;
        QTreeView view;
        view.resize(724, 517);
        view.setModel(&model);
        view.show();
        QElapsedTimer timer;
        timer.start();
        const QModelIndex root = model.setRootPath(folder);
        view.setRootIndex(root);
        while (model.rowCount(root) < count)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view.repaint();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    bench::record("Root, first screen drawn, " + std::to_string(count) + " files (ms)",
        "QFileSystemModel + QTreeView (wall)", best, "ms");
}

void expandFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    folderOf(count);
    Browser browser;
    browser.window.Root(std::make_shared<FolderItem>(scratch().path()));
    int row = -1;
    for (int r = 0; r < browser.grid().iListCount(); ++r) {
        if (browser.grid().Cell(r, 0) == QStringLiteral("files-%1").arg(count))
            row = r;
    }
    double best = 1e300;
    for (auto _ : state) {
        browser.grid().RowExpandedAt(row, false);
        const auto start = bench::Clock::now();
        browser.grid().RowExpandedAt(row, true);
        best = std::min(best, bench::millisecondsSince(start));
    }
    bench::record("expand a folder row of " + std::to_string(count) + " files (ms)", "FileBrowserWindow", best, "ms");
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
    bench::record("thumbnails of " + std::to_string(count) + " JPEGs, paging through (ms)", "FileBrowserWindow (wall)", best, "ms");
    bench::record("a frame while thumbnails are made (ms, CPU)", "a frame of rows drawn afresh, all thumbnails in", settled, "ms");
    bench::record("a frame while thumbnails are made (ms, CPU)", "mean", frameTotal / std::max(1.0, frames), "ms");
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
    bench::record("thumbnails of " + std::to_string(count) + " JPEGs, paging through (ms)", "makeThumbnail in a plain loop", best, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv,
        {
            .registerAll =
                [] {
                    for (const int count : { 10000, 100000 }) {
                        benchmark::RegisterBenchmark(
                            "Root/listed", [](benchmark::State& s) { listFolder(s, false); })
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(3);
                        benchmark::RegisterBenchmark(
                            "Root/first screen", [](benchmark::State& s) { listFolder(s, true); })
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(3);
                        benchmark::RegisterBenchmark("Root/QFileSystemModel", listFolderWithQFileSystemModel)
                            ->Arg(count)
                            ->Unit(benchmark::kMillisecond)
                            ->Iterations(2);
                    }
                    benchmark::RegisterBenchmark("expand", expandFolder)
                        ->Arg(10000)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(3);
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
