#include "PreviewThread.h"

#include "FileBrowserFixture.h"
#include "FileData.h"
#include "Picture.h"

#include <QTest>

namespace {

struct PreviewThreadTest : TemporaryTree {
    // Rows tagged with the files at the relative paths, in order.
    void addRows(const QStringList& names)
    {
        for (const QString& name : names) {
            source.AddRow(name);
            const int row = source.Count() - 1;
            items << std::make_shared<FolderItem>(path(name));
            source.RowTag(row, QVariant::fromValue(items.back()));
        }
    }
    bool finished()
    {
        return QTest::qWaitFor([this] { return loader().ThreadState() == Thread::ThreadStates::NotRunning; },
            patienceMilliseconds);
    }
    PreviewThread& loader() { return *source.loader; }

    FileData source { nullptr };
    QList<std::shared_ptr<FolderItem>> items;
};

} // namespace

TEST_F(PreviewThreadTest, AWidePictureIsSqueezedIntoTheTopLeft99Square)
{
    writePicture(path("wide.png"), 200, 100, Qt::red);
    const QImage thumbnail = PreviewThread::makeThumbnail(path("wide.png"));
    ASSERT_EQ(thumbnail.size(), QSize(100, 100));
    for (const QPoint p : { QPoint(0, 0), QPoint(98, 0), QPoint(0, 98), QPoint(98, 98), QPoint(50, 50) })
        EXPECT_EQ(thumbnail.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    for (const QPoint p : { QPoint(99, 0), QPoint(99, 50), QPoint(0, 99), QPoint(99, 99) })
        EXPECT_EQ(thumbnail.pixelColor(p).alpha(), 0) << p.x() << "," << p.y();
}

TEST_F(PreviewThreadTest, FilesThatHoldNoReadablePictureGiveNone)
{
    writePicture(path("good.png"), 10, 10);
    QFile good(path("good.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray png = good.readAll();
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        { "text.jpg", "just some text, no picture" },
        { "truncated.png", png.left(png.size() / 2) },
        { "empty.png", "" },
        { "huge.png", pngHeaderOnly(20000, 20000) },
    };
    for (const auto& c : cases) {
        writeFile(path(c.name), c.content);
        EXPECT_TRUE(PreviewThread::makeThumbnail(path(c.name)).isNull()) << c.name;
    }
    EXPECT_TRUE(PreviewThread::makeThumbnail(path("missing.png")).isNull());
}

TEST_F(PreviewThreadTest, ARunWorksThroughTheQueueAndEndsAndAFileIsQueuedOnceWhilePending)
{
    writePicture(path("a.png"), 30, 20);
    writeFile(path("b.jpg"), "not a picture");
    writePicture(path("c.png"), 20, 30, Qt::green);
    addRows({ "a.png", "b.jpg", "c.png" });
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(source.RowPicture(row), source.PlaceHolderImage);
    // Drawn again before the thread got to them: not queued twice.
    for (int row = 0; row < 3; ++row)
        source.RowPicture(row);
    EXPECT_EQ(loader().Files.size(), 3u);
    EXPECT_EQ(loader().Rows.size(), 3u);
    EXPECT_EQ(loader().ThreadState(), Thread::ThreadStates::Running);

    ASSERT_TRUE(finished());
    EXPECT_TRUE(loader().Files.empty());
    EXPECT_TRUE(loader().Rows.empty());
    EXPECT_EQ(loader().imageDict.size(), 2u);
    EXPECT_TRUE(loader().imageDict.count(items[0]));
    EXPECT_TRUE(loader().imageDict.count(items[2]));

    // Collected on the next drawing, and kept as the row's own picture from then on.
    const std::shared_ptr<Picture> thumbnail = source.RowPicture(0);
    ASSERT_NE(thumbnail, source.PlaceHolderImage);
    EXPECT_EQ(thumbnail->Width(), 100);
    EXPECT_FALSE(loader().imageDict.count(items[0]));
    loader().imageDict[items[0]] = std::make_shared<Picture>(5, 5);
    EXPECT_EQ(source.RowPicture(0), thumbnail);

    // The file that gave no picture is not queued again, and nothing starts; not after a new listing
    // either, where its row has a new item of the same size and time.
    EXPECT_EQ(source.RowPicture(1), source.PlaceHolderImage);
    source.forgetThumbnails();
    source.RowTag(1, QVariant::fromValue(std::make_shared<FolderItem>(path("b.jpg"))));
    EXPECT_EQ(source.RowPicture(1), source.PlaceHolderImage);
    EXPECT_TRUE(loader().Files.empty());
    EXPECT_EQ(loader().ThreadState(), Thread::ThreadStates::NotRunning);
}

TEST_F(PreviewThreadTest, AThumbnailReachesItsRowAfterRowsAboveItWereRemoved)
{
    writePicture(path("a.png"), 30, 20);
    addRows({ "x.txt", "y.txt", "a.png" });
    source.RowPicture(2);
    source.RemoveRow(0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(loader().imageDict.size(), 1u);
    EXPECT_NE(source.RowPicture(1), source.PlaceHolderImage);
}

TEST_F(PreviewThreadTest, ClearingDropsTheQueueAndWhatIsInFlight)
{
    for (int i = 0; i < 5; ++i)
        writePicture(path(QStringLiteral("p%1.png").arg(i)), 400, 400);
    addRows({ "p0.png", "p1.png", "p2.png", "p3.png", "p4.png" });
    for (int row = 0; row < 5; ++row)
        source.RowPicture(row);
    // The thread has taken the first file and waits for the next, which may not have started decoding.
    ASSERT_TRUE(QTest::qWaitFor([this] { return loader().Files.size() < 5; }, patienceMilliseconds));
    source.forgetThumbnails();
    EXPECT_TRUE(loader().Files.empty());
    ASSERT_TRUE(finished());
    EXPECT_TRUE(loader().imageDict.empty());
}

// The thread waits for a file whose decoding has not begun (every decoder busy with the large pictures
// of a queue that a clearing dropped): clearing again drops that decoding, and the thread ends.
TEST_F(PreviewThreadTest, ClearingWhileTheThreadWaitsForADecodingNotBegunEndsIt)
{
    writePicture(path("big0.png"), 2500, 2500);
    writePicture(path("big1.png"), 2500, 2500);
    writePicture(path("small.png"), 10, 10);
    addRows({ "big0.png", "big1.png", "small.png" });
    source.RowPicture(0);
    source.RowPicture(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return loader().ThreadState() == Thread::ThreadStates::Sleeping; }, patienceMilliseconds));
    source.forgetThumbnails();
    source.RowPicture(2);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return loader().ThreadState() == Thread::ThreadStates::Sleeping; }, patienceMilliseconds));
    source.forgetThumbnails();
    ASSERT_TRUE(finished());
    EXPECT_TRUE(loader().imageDict.empty());
}

TEST_F(PreviewThreadTest, DestroyingTheDataSourceWhileThreadRunsStopsItAndJoinsTheDecoder)
{
    for (int i = 0; i < 3; ++i)
        writePicture(path(QStringLiteral("p%1.png").arg(i)), 800, 800);
    auto other = std::make_unique<FileData>(nullptr);
    for (int i = 0; i < 3; ++i) {
        other->AddRow(QStringLiteral("p%1.png").arg(i));
        other->RowTag(
            i, QVariant::fromValue(std::make_shared<FolderItem>(path(QStringLiteral("p%1.png").arg(i)))));
        other->RowPicture(i);
    }
    ASSERT_EQ(other->loader->ThreadState(), Thread::ThreadStates::Running);
    other.reset();
    // What the workers or the scheduler left behind would show now.
    QCoreApplication::processEvents();
}
