// Temporary folder trees for the file browser's tests, pictures written into them, the window over them
// driven by real events, and a count of the event loop's turns while work goes on.
#pragma once

#include "FileBrowserWindow.h"
#include "FileData.h"
#include "FolderItem.h"
#include "MessageBox.h"
#include "Tabulon.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// Counts, while it lives, the turns of the event loop at which `during` holds: work done in slices between
// the window's other events shows at more than one. (How long a turn takes: tabulon_bench_filebrowser.)
class TurnsWhile {
public:
    explicit TurnsWhile(std::function<bool()> during)
        : mDuring(std::move(during))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { count += mDuring() ? 1 : 0; });
        mTimer.start(0);
    }
    int count = 0;

private:
    std::function<bool()> mDuring;
    QTimer mTimer;
};

// Writes a file of size bytes (or of the given content) at path, making its folders.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

inline void writePicture(const QString& path, int width, int height, QColor colour = Qt::red)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path));
}

// A PNG whose header claims width x height and whose data stops right after it.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // The IHDR chunk starts at 8: length (4), "IHDR" (4), width (4), height (4).
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The chunk's CRC covers its type and data.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png.left(33);
}

// The folder that relative paths start from is a temporary one while the fixture lives.
struct TemporaryTree : ::testing::Test {
    TemporaryTree()
        : previousBase(FolderItem::setRelativeBase(base.path()))
    {
    }
    ~TemporaryTree() override { FolderItem::setRelativeBase(previousBase); }

    QString path(const QString& relative) const { return base.filePath(relative); }

    QTemporaryDir base;
    QString previousBase;
};

// Makes count empty files named <prefix><n>.txt (n of six digits) in the folder at path.
inline void writeEmptyFiles(const QString& folder, const QString& prefix, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/%1%2.txt").arg(prefix).arg(i, 6, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

// The file browser shown over a temporary tree, its messages and the files it opens recorded, its
// volumes the test's (root/sub as "Backup", and "/"), not the machine's.
struct BrowserWindowTest : TemporaryTree {
    BrowserWindowTest()
    {
        previousSink = setMessageBoxSink([this](const QString& m) { messages << m; });
        previousOpener = FolderItem::setOpener([this](const FolderItem& item, bool activate) {
            opened << item.nativePathBytes();
            EXPECT_TRUE(activate);
        });
        previousLister = FolderItem::setMountLister([this] {
            return std::vector<FolderItem::Mount> { { path("root/sub"), "ext4", "Backup" },
                { "/", "ext4", "root" }, { "/proc", "proc", "proc" } };
        });
    }
    ~BrowserWindowTest() override
    {
        closeWindow();
        setMessageBoxSink(std::move(previousSink));
        FolderItem::setOpener(std::move(previousOpener));
        FolderItem::setMountLister(std::move(previousLister));
    }
    // Call through ASSERT_NO_FATAL_FAILURE: the tests go on with the window's grid and its root.
    void open()
    {
        window = new FileBrowserWindow;
        window->show();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return grid().isOpen && window->Root(); }, patienceMilliseconds));
        ASSERT_TRUE(listed());
    }
    void closeWindow()
    {
        if (window) {
            window->close();
            delete window;
        }
    }
    // Lists the folder (relative to the tree) and waits until its rows are in.
    void list(const QString& relative)
    {
        window->Root(folder(relative));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Root()->NativePath() == path(relative); }, patienceMilliseconds));
        ASSERT_TRUE(listed());
    }
    // Whether every folder being listed comes in.
    bool listed()
    {
        return QTest::qWaitFor([this] { return !window->isListing(); }, patienceMilliseconds);
    }
    TarvoTabulon::Tabulon& grid() { return *window->fbrowser(); }
    TarvoTabulon::Tabulon& bar() { return *window->SideBar(); }
    QStringList names()
    {
        QStringList texts;
        for (int row = 0; row < grid().RowCount(); ++row)
            texts << grid().Cell(row, 0);
        return texts;
    }
    int rowNamed(const QString& name) { return int(names().indexOf(name)); }
    std::shared_ptr<FolderItem> folder(const QString& relative)
    {
        return std::make_shared<FolderItem>(path(relative));
    }
    std::shared_ptr<FolderItem> tagAt(int row) { return folderItemFrom(grid().RowTagAt(row)); }

    // Real pointer events on the shown window, at points of the grid's view.
    QPoint inWindow(QPoint at) { return grid().mapTo(window, at); }
    void click(QPoint at) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(at)); }
    void doubleClick(QPoint at)
    {
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(at));
    }
    QPoint cellCentre(int row, int column = 0)
    {
        const QRect cell = grid().CalculateRectForCellAt(row, column).toQRectF().toRect();
        return cell.center();
    }
    // The middle of a folder row's disclosure triangle, where the row's depth indents it.
    QPoint triangle(int row)
    {
        const QRect cell = grid().CalculateRectForCellAt(row, 0).toQRectF().toRect();
        const int indent = window->fileData()->RowDepth(row) * 15;
        return QPoint(cell.left() + indent + grid().CellPadding() + 5, cell.center().y());
    }
    // Brings the row into view and clicks its triangle.
    void clickTriangle(int row)
    {
        grid().ScrollCellIntoView(row, 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect cell = grid().CalculateRectForCellAt(row, 0).toQRectF().toRect();
                return cell.top() >= 0 && cell.bottom() < grid().height() - 12;
            },
            patienceMilliseconds));
        click(triangle(row));
    }
    // Waits for a folder animation to end.
    bool settled()
    {
        return QTest::qWaitFor(
            [this] { return !grid().animation.FolderAnimationTimer; }, patienceMilliseconds);
    }

    QPointer<FileBrowserWindow> window;
    QStringList messages;
    QByteArrayList opened;
    MessageBoxSink previousSink;
    FolderItem::Opener previousOpener;
    FolderItem::MountLister previousLister;
};
