// The file browser against the folders users have, through real events on the shown window: folders of
// many files listed and expanded while the window answers, names that are not UTF-8 or that hold
// controls, folders and files that cannot be read or are gone, paths past the system's limit, folders
// nested 200 deep.
#include "FileBrowserFixture.h"
#include "FileBrowserWindow.h"
#include "FileData.h"
#include "PathCanvas.h"
#include "Tabulon.h"
#include "TestSupport.h"

#include <QTest>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using TarvoTabulon::Tabulon;

namespace {

// An absolute path of the tree as bytes, with a last part of any bytes.
QByteArray rawPath(const TemporaryTree& tree, const QString& folder, const QByteArray& name)
{
    return QFile::encodeName(tree.path(folder)) + '/' + name;
}

// While it lives, the calling thread (and the threads it starts) reads files by their modes even as root:
// the capabilities that override them are dropped from its effective set. active() is False where they
// cannot be dropped.
class ModesApplyToRoot {
public:
    ModesApplyToRoot()
    {
        if (::geteuid() != 0)
            return;
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &mHeader, mSaved) != 0)
            return;
        __user_cap_data_struct dropped[2] = { mSaved[0], mSaved[1] };
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mDropped = ::syscall(SYS_capset, &mHeader, dropped) == 0;
    }
    ~ModesApplyToRoot()
    {
        if (mDropped)
            ::syscall(SYS_capset, &mHeader, mSaved);
    }
    bool active() const { return ::geteuid() != 0 || mDropped; }

private:
    __user_cap_header_struct mHeader {};
    __user_cap_data_struct mSaved[2] {};
    bool mDropped = false;
};

} // namespace

// 20,000 files, listed as the root (a double click on their folder) and expanded in place (a click on its
// triangle): the rows come in, in order, over many turns of the event loop; closed and opened
// again while they come in, they come in once.
TEST_F(BrowserWindowTest, AFolderOfManyFilesIsListedAndExpandedWhileTheWindowAnswers)
{
    constexpr int count = 20000;
    ASSERT_NO_FATAL_FAILURE(writeEmptyFiles(path("root/big"), "file-", count));
    writeFile(path("root/later.txt"), "l");
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    {
        TurnsWhile listing([&] { return window->isListing(); });
        doubleClick(cellCentre(rowNamed("big")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->Root()->NativePath() == path("root/big") && !window->isListing(); },
            patienceMilliseconds));
        EXPECT_GT(listing.count, 1) << "listing";
    }
    ASSERT_EQ(grid().RowCount(), count);
    EXPECT_EQ(grid().Cell(count - 1, 0), "file-019999.txt");

    ASSERT_NO_FATAL_FAILURE(list("root"));
    const int big = rowNamed("big");
    {
        TurnsWhile expanding([&] { return window->isListing(); });
        ASSERT_NO_FATAL_FAILURE(clickTriangle(big));
        ASSERT_TRUE(listed());
        ASSERT_TRUE(settled());
        EXPECT_GT(expanding.count, 1) << "expanding";
    }
    ASSERT_EQ(grid().RowCount(), count + 2);
    EXPECT_EQ(grid().Cell(big + 1, 0), "file-000000.txt");
    EXPECT_EQ(grid().Cell(big + count, 0), "file-019999.txt");
    EXPECT_EQ(grid().RowParentAt(big + count), big);
    EXPECT_EQ(grid().Cell(big + count + 1, 0), "later.txt");

    // Closed, opened, and closed and opened again before the event loop comes round: its rows go in once.
    click(triangle(big));
    ASSERT_TRUE(settled());
    click(triangle(big));
    ASSERT_TRUE(window->isListing());
    click(triangle(big));
    click(triangle(big));
    ASSERT_TRUE(grid().RowExpandedAt(big));
    ASSERT_TRUE(listed());
    ASSERT_TRUE(settled());
    EXPECT_EQ(grid().RowCount(), count + 2);
}

// Names as bytes: each is listed under a readable form that shows what it holds (bytes that are no UTF-8
// as escapes, controls and the right-to-left override as visible marks, so that "gpj.exe" does not read
// "exe.jpg"), and is opened and expanded by its own bytes.
TEST_F(BrowserWindowTest, EveryNameIsListedReadablyAndOpenedByItsOwnBytes)
{
    const struct {
        QByteArray name;
        QString shown;
        bool folder;
    } cases[] = {
        { "bad\xC3(dir", "bad\\xC3(dir", true },
        { "bad\xFF\xFEutf8.txt", "bad\\xFF\\xFEutf8.txt", false },
        { "\xE2\x80\xAEgpj.exe", "\\u202Egpj.exe", false },
        { "line\nbreak.txt", QString("line") + QChar(0x240A) + "break.txt", false },
        { "caf\xC3\xA9.txt", QString("caf") + QChar(0xE9) + ".txt", false },
    };
    QDir().mkpath(path("root"));
    for (const auto& c : cases) {
        const QByteArray at = rawPath(*this, "root", c.name);
        if (c.folder) {
            ASSERT_EQ(::mkdir(at.constData(), 0755), 0);
            const int inner = ::open((at + "/inner.txt").constData(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(inner, 0);
            ::close(inner);
        } else {
            const int file = ::open(at.constData(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(file, 0);
            ::close(file);
        }
    }
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const int row = rowNamed(c.shown);
        ASSERT_GE(row, 0) << names().join(" | ").toStdString();
        EXPECT_EQ(tagAt(row)->nativePathBytes(), rawPath(*this, "root", c.name));
        if (c.folder) {
            ASSERT_NO_FATAL_FAILURE(clickTriangle(row));
            ASSERT_TRUE(listed());
            EXPECT_EQ(grid().Cell(row + 1, 0), "inner.txt");
            EXPECT_EQ(grid().RowParentAt(row + 1), row);
            ASSERT_TRUE(settled());
        } else {
            opened.clear();
            doubleClick(cellCentre(row));
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0], rawPath(*this, "root", c.name));
            EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        }
    }
}

// What cannot be read, or is gone since the listing, is told, and nothing looks as if it had worked: a
// folder that cannot be read does not stay open as if empty, a file gone is not handed to the desktop,
// a folder gone leaves the listing as it was.
TEST_F(BrowserWindowTest, WhatCannotBeReadOrIsGoneSinceTheListingIsTold)
{
    for (const char* folder : { "root/locked", "root/no-search", "root/renamed", "root/moved" })
        writeFile(path(folder) + "/inside.txt", "i");
    writeFile(path("root/gone.txt"), "g");
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    const QStringList listing = names();

    const ModesApplyToRoot modes;
    ASSERT_EQ(::chmod(QFile::encodeName(path("root/locked")).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("root/no-search")).constData(), 0644), 0);
    ASSERT_TRUE(QDir().rename(path("root/renamed"), path("root/renamed-since")));
    ASSERT_TRUE(QDir().rename(path("root/moved"), path("root/moved-since")));
    ASSERT_TRUE(QFile::remove(path("root/gone.txt")));
    const struct {
        const char* row;
        bool triangle; // else a double click
        const char* told;
        bool needsModes;
    } cases[] = {
        { "locked", true, "permission denied", true },
        { "no-search", true, "permission denied", true },
        { "renamed", true, "no longer there", false },
        { "gone.txt", false, "no longer there", false },
        { "moved", false, "no longer there", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.needsModes && !modes.active()) {
            std::printf(
                "skipped %s: running as root, where a folder's mode does not stop reading it, and its "
                "capabilities cannot be dropped\n",
                c.row);
            continue;
        }
        messages.clear();
        opened.clear();
        const int row = rowNamed(c.row);
        ASSERT_GE(row, 0);
        if (c.triangle)
            ASSERT_NO_FATAL_FAILURE(clickTriangle(row));
        else
            doubleClick(cellCentre(row));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, patienceMilliseconds))
            << "nothing was told";
        EXPECT_TRUE(messages[0].contains(c.told)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(path(QStringLiteral("root/%1").arg(c.row))))
            << messages[0].toStdString();
        ASSERT_TRUE(listed());
        ASSERT_TRUE(settled());
        EXPECT_FALSE(grid().RowExpandedAt(row));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(window->Root()->NativePath(), path("root"));
        EXPECT_EQ(names(), listing);
    }
    ::chmod(QFile::encodeName(path("root/locked")).constData(), 0755);
    ::chmod(QFile::encodeName(path("root/no-search")).constData(), 0755);
}

// Folders nested until their path is longer than the system allows (names of 200 bytes): each level
// expands in place, and the one past the limit says so rather than open empty.
TEST_F(BrowserWindowTest, ExpandingPastThePathLengthLimitIsTold)
{
    const QByteArray level(200, 'n');
    QByteArray deepest = QFile::encodeName(path("root"));
    QDir().mkpath(path("root"));
    int folder = ::open(deepest.constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    int levels = 0;
    // Made one level inside the other, since a whole path that long cannot be named at once.
    while (deepest.size() < PATH_MAX + 2 * level.size()) {
        ASSERT_EQ(::mkdirat(folder, level.constData(), 0755), 0);
        const int inner = ::openat(folder, level.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        ASSERT_GE(inner, 0);
        folder = inner;
        deepest += '/' + level;
        ++levels;
    }
    ::close(folder);
    ASSERT_NO_FATAL_FAILURE(open());
    // Each level opens in a moment.
    grid().FolderAnimationDuration(0.01);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    int row = 0;
    for (int depth = 0; depth < levels && messages.isEmpty(); ++depth, ++row) {
        SCOPED_TRACE(depth);
        ASSERT_NO_FATAL_FAILURE(clickTriangle(row));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return grid().RowCount() > depth + 1 || !messages.isEmpty(); }, patienceMilliseconds));
        ASSERT_TRUE(listed());
        ASSERT_TRUE(settled());
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("longer than the system allows")) << messages[0].toStdString();
    // The last folder whose path could be named opened; the one past the limit stays closed.
    const int last = grid().RowCount() - 1;
    EXPECT_GT(last, 15);
    EXPECT_FALSE(grid().RowExpandedAt(last));
    EXPECT_GT(tagAt(last)->nativePathBytes().size() + 1 + level.size(), PATH_MAX);
}

// 200 folders, each in the one before, all expanded in place: the indentation stops growing before it
// pushes the names out of the Name column, so the deepest file's name shows.
TEST_F(BrowserWindowTest, NamesDeepDownStayInTheNameColumn)
{
    QString deep = path("root");
    for (int depth = 0; depth < 200; ++depth)
        deep += "/d";
    writeFile(deep + "/the-deepest-file.txt", "x");
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(940, 716);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    for (int row = 0; row < 200; ++row) {
        grid().RowExpandedAt(row, true);
        ASSERT_TRUE(listed());
    }
    const int last = grid().RowCount() - 1;
    ASSERT_EQ(grid().Cell(last, 0), "the-deepest-file.txt");
    grid().ScrollCellIntoView(last, 0);
    const auto cell = [&] { return grid().CalculateRectForCellAt(last, 0).toQRectF().toRect(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().rect().contains(cell()); }, patienceMilliseconds));
    // Dark text somewhere in the right half of the name's cell, where the name of a row of the first
    // levels would be.
    const auto nameShows = [&] {
        const QImage picture = grid().grab().toImage();
        const double scale = picture.devicePixelRatio();
        const QRect shown = cell();
        for (int x = shown.left() + shown.width() / 2; x < shown.right(); ++x) {
            const QColor pixel = picture.pixelColor(int(x * scale), int(shown.center().y() * scale));
            if (pixel.isValid() && pixel.red() < 90 && pixel.green() < 90 && pixel.blue() < 90)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(nameShows, patienceMilliseconds));
    keepTestImage(grid().grab().toImage());
}

// A folder of 3,000 files above 3,000 more, opened and closed by its triangle: a paint pass of the
// animations renders the rows in view, never a picture of each row the folder's height passes over.
TEST_F(BrowserWindowTest, OpeningAndClosingAFolderOfManyFilesRendersTheRowsInView)
{
    constexpr int count = 3000;
    ASSERT_NO_FATAL_FAILURE(writeEmptyFiles(path("root/aaa"), "in-", count));
    ASSERT_NO_FATAL_FAILURE(writeEmptyFiles(path("root"), "z-", count));
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(940, 716);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    // The most rows one pass rendered (the pass ends with PaintScrollingLayer).
    int renders = 0, most = 0;
    grid().RowWillRender = [&](int) { most = std::max(most, ++renders); };
    grid().PaintScrollingLayer = [&](Graphics&, const TarvoGeometry::DoubleRect&, double, double, double) {
        renders = 0;
        return false;
    };
    const int rowsInView = grid().height() / 22 + 1;
    ASSERT_NO_FATAL_FAILURE(clickTriangle(0));
    ASSERT_TRUE(listed());
    ASSERT_TRUE(settled());
    ASSERT_EQ(grid().RowCount(), 2 * count + 1);
    EXPECT_LE(most, 3 * rowsInView) << "opening";
    most = 0;
    ASSERT_NO_FATAL_FAILURE(clickTriangle(0));
    ASSERT_TRUE(settled());
    ASSERT_EQ(grid().RowCount(), count + 1);
    EXPECT_LE(most, 3 * rowsInView) << "closing";
}
