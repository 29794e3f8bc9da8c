// The file browser's pictures on the shown window: thumbnails while paging through a folder of many
// pictures, FIFOs named like pictures, and the window's picture in the sample data's fixed state.
#include "CustomDataSource.h"
#include "FileBrowserFixture.h"
#include "FileBrowserWindow.h"
#include "FileData.h"
#include "PreviewThread.h"
#include "SampleState.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "WindowRender.h"

#include <QTest>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether every picture file's row in view has its thumbnail (the grid counts a row more each way as in
// view, which it need not have drawn).
bool thumbnailsInView(FileBrowserWindow& window)
{
    TarvoTabulon::Tabulon& grid = *window.fbrowser();
    FileData& source = *window.fileData();
    const int first = std::max(0, grid.renderCache.firstRowInView + 1);
    const int last = std::min(grid.RowCount() - 1, grid.renderCache.lastRowInView - 1);
    for (int row = first; row <= last; ++row) {
        const std::shared_ptr<FolderItem> item = folderItemFrom(grid.RowTagAt(row));
        if (item && FileData::isPictureName(item->Name()) && !item->isSpecialFile()
            && !source.CustomDataSource::RowPicture(row))
            return false;
    }
    return true;
}

} // namespace

// Paging down through more pictures than the thumbnails kept, a page at a time, each page's thumbnails
// shown before the next: what the rows and the thread hold stays within the fixed number.
TEST_F(BrowserWindowTest, PagingThroughManyPicturesKeepsAFixedNumberOfThumbnails)
{
    const int count = int(PreviewThread::thumbnailCacheSize) + 120;
    for (int i = 0; i < count; ++i)
        writePicture(path(QStringLiteral("root/p-%1.png").arg(i, 4, 10, QLatin1Char('0'))), 8, 8);
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(940, 716);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    click(cellCentre(0));
    FileData& source = *window->fileData();
    for (int page = 0; page < 100; ++page) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailsInView(*window); }, patienceMilliseconds))
            << "page " << page;
        if (grid().renderCache.lastRowInView - 1 >= count - 1)
            break;
        const int first = grid().renderCache.firstRowInView;
        QTest::keyClick(window->windowHandle(), Qt::Key_PageDown);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return grid().renderCache.firstRowInView > first; }, patienceMilliseconds));
    }
    ASSERT_GE(grid().renderCache.lastRowInView - 1, count - 1);
    int kept = 0;
    for (int row = 0; row < grid().RowCount(); ++row)
        kept += source.CustomDataSource::RowPicture(row) ? 1 : 0;
    EXPECT_LE(kept, int(PreviewThread::thumbnailCacheSize));
    EXPECT_LE(source.thumbnailsKept(), PreviewThread::thumbnailCacheSize);
    EXPECT_LE(source.loader->imageDict.size(), PreviewThread::thumbnailCacheSize);
}

// FIFOs named like pictures, listed before a real picture: none is ever opened (a writer finds no reader
// on them), the real picture still gets its thumbnail, and closing the window opens none.
TEST_F(BrowserWindowTest, FifosNamedLikePicturesAreNeverOpenedAndHoldNothingUp)
{
    const QStringList fifos { "a.png", "b.jpg", "c.tif", "d.png", "e.JPG" };
    QDir().mkpath(path("root"));
    for (const QString& name : fifos)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("root/" + name)).constData(), 0644), 0);
    writePicture(path("root/z.png"), 40, 30);
    // Should a FIFO be opened after all, a writer lets its reader go, so that the test ends, and counts it.
    std::atomic<bool> finished { false };
    std::atomic<int> released { 0 };
    std::thread releaser([&] {
        for (int i = 0; i < 400 && !finished; ++i)
            QThread::msleep(50);
        for (const QString& name : fifos) {
            const int writer
                = ::open(QFile::encodeName(path("root/" + name)).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ++released;
                ::close(writer);
            }
        }
    });
    const auto release = qScopeGuard([&] {
        finished = true;
        if (releaser.joinable())
            releaser.join();
    });

    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    const int picture = rowNamed("z.png");
    ASSERT_GE(picture, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->fileData()->CustomDataSource::RowPicture(picture) != nullptr; },
            patienceMilliseconds));
    for (const QString& name : fifos) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(grid().RowPictureAt(rowNamed(name)), window->fileData()->PlaceHolderImage);
        const int writer = ::open(QFile::encodeName(path("root/" + name)).constData(), O_WRONLY | O_NONBLOCK);
        EXPECT_EQ(writer, -1) << "the FIFO has a reader";
        EXPECT_EQ(errno, ENXIO);
        if (writer >= 0)
            ::close(writer);
    }
    closeWindow();
    finished = true;
    releaser.join();
    EXPECT_EQ(released, 0) << "a FIFO was opened while the window closed";
}

// Pictures listed while they were being written (0 bytes) give no thumbnail; once written, they get one
// when listed anew with their new size: in an expanded folder closed and opened again, and in the folder
// listed again.
TEST_F(BrowserWindowTest, APictureThatGaveNoThumbnailWhileWrittenGetsOneOnceListedAnew)
{
    writeFile(path("root/late.png"), {});
    writeFile(path("root/shots/later.png"), {});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    ASSERT_NO_FATAL_FAILURE(clickTriangle(rowNamed("shots")));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(listed());
    FileData& source = *window->fileData();
    const auto thumbnail = [&](const QString& name) {
        const int row = rowNamed(name);
        return row >= 0 && source.CustomDataSource::RowPicture(row) != nullptr;
    };
    // Drawn, the pictures are tried and given up.
    grid().repaint();
    for (const QString& name : { "late.png", "later.png" }) {
        const auto item = tagAt(rowNamed(name));
        ASSERT_TRUE(item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !source.loader->isQueued(item); }, patienceMilliseconds));
        EXPECT_FALSE(thumbnail(name));
    }
    writePicture(path("root/late.png"), 40, 30);
    writePicture(path("root/shots/later.png"), 40, 30);

    const int shots = rowNamed("shots");
    ASSERT_NO_FATAL_FAILURE(clickTriangle(shots));
    ASSERT_TRUE(settled());
    ASSERT_NO_FATAL_FAILURE(clickTriangle(shots));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(listed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail("later.png"); }, patienceMilliseconds));

    ASSERT_NO_FATAL_FAILURE(list("root"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbnail("late.png"); }, patienceMilliseconds));
}

// In the sample data's fixed state (a picture of the window, as the launcher shows) the side bar lists
// the program's own places: the window looks the same where nothing is mounted and where much is.
TEST_F(BrowserWindowTest, ThePictureOfTheWindowIsTheSameWhateverIsMounted)
{
    QDir().mkpath(path("root/sub"));
    const std::vector<FolderItem::Mount> mountings[] = {
        {},
        { { "/", "ext4", "root" }, { path("root"), "ext4", "Data" }, { path("root/sub"), "xfs", "Backup" },
            { "/proc", "proc", "proc" } },
    };
    const RenderableWindow browser { QString(),
        [] {
            FileBrowserWindow& shown = sharedWindow<FileBrowserWindow>();
            shown.Show();
            return &shown;
        },
        {},
        [](DesktopWindow& shown) {
            auto& window = static_cast<FileBrowserWindow&>(shown);
            return window.fileData() && !window.isListing() && thumbnailsInView(window);
        } };
    QImage pictures[2];
    for (int k = 0; k < 2; ++k) {
        const std::vector<FolderItem::Mount> mounts = mountings[k];
        FolderItem::setMountLister([mounts] { return mounts; });
        pictures[k] = keepTestImage(renderedPicture(browser, 200));
        ASSERT_FALSE(pictures[k].isNull());
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}
