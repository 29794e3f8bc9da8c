/*
 * Drives a whole browser window over a temporary tree and checks its grid, path bar, side bar,
 * double clicks, refusals and thumbnails. A test opens the window, in most cases lists root
 * through the fixture, then acts on the grid or side bar and compares rows, tags and texts. Much
 * of the work finishes later than the call that starts it, so the tests go through listed() or
 * wait for a condition, up to patienceMilliseconds, before they look at the result. Files handed
 * to the opener are read back from opened, and what the user was told from messages.
 */
#include "FileBrowserWindow.h"

#include "FileBrowserFixture.h"
#include "FileData.h"
#include "MessageBox.h"
#include "PathCanvas.h"
#include "Picture.h"
#include "PreviewThread.h"
#include "Tabulon.h"
#include "TestSupport.h"
#include "TimerTVK.h"

#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using TarvoTabulon::Tabulon;

namespace {

// A window over a temporary tree:
//   root/  a.txt (1500 bytes), .hidden, bad.jpg (text), pic.png (200 x 100), empty/, sub/ (child.txt,
//          .dot), link -> sub, broken -> nowhere
struct FileBrowserWindowTest : BrowserWindowTest {
    FileBrowserWindowTest()
    {
        writeFile(path("root/a.txt"), QByteArray(1500, 'a'));
        writeFile(path("root/.hidden"), "h");
        writeFile(path("root/bad.jpg"), "not a picture");
        writePicture(path("root/pic.png"), 200, 100);
        QDir().mkpath(path("root/empty"));
        writeFile(path("root/sub/child.txt"), "c");
        writeFile(path("root/sub/.dot"), "d");
        QFile::link(path("root/sub"), path("root/link"));
        // Nothing creates root/nowhere, so this link has no target and must not be listed. Of the
        // eight entries in root, .hidden and broken drop out, which leaves the six rows that the
        // tests count on.
        QFile::link(path("root/nowhere"), path("root/broken"));
    }
};

} // namespace

TEST_F(FileBrowserWindowTest, OpensOnTheApplicationsDocsFolderElseOnTheRoot)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(window->Root()->NativePath(), "/");
    closeWindow();
    // Docs is made only once the first window is closed: the folder to start on is chosen at
    // opening, so a second opening is needed to see it.
    QDir().mkpath(path("Docs"));
    writeFile(path("Docs/guide.txt"), "g");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(window->Root()->NativePath(), path("Docs"));
    EXPECT_EQ(names(), QStringList { "guide.txt" });
    EXPECT_EQ(window->PathLabel()->Root(), window->Root());
}

TEST_F(FileBrowserWindowTest, ListsVisibleItemsWithLinksAsTheirTargetsAndValuesInTheirColumns)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    // The first "sub" is the row of link: it stands where the name link sorts, between empty and
    // pic.png, but carries its target's name.
    ASSERT_EQ(names(), (QStringList { "a.txt", "bad.jpg", "empty", "sub", "pic.png", "sub" }));
    const int size = grid().ColumnByTitle("Size");
    const int modified = grid().ColumnByTitle("Modified");
    const int a = rowNamed("a.txt");
    // The cell keeps the exact byte count and only the text is rounded: 1500 / 1024 is about 1.46,
    // shown as 1KB.
    EXPECT_EQ(grid().CellValueAt(a, size, {}), QVariant::fromValue<quint64>(1500));
    EXPECT_EQ(window->fileData()->CellText(a, size), "1KB");
    EXPECT_EQ(grid().CellValueAt(a, modified, {}).toDateTime(), QFileInfo(path("root/a.txt")).lastModified());
    // A file system that keeps no creation time (it reports 0) leaves the cell empty, not at 1 Jan 1970.
    const int created = grid().ColumnByTitle("Created");
    for (int row = 0; row < grid().RowCount(); ++row) {
        const QVariant born = grid().CellValueAt(row, created, {});
        // 86400 seconds is one day, so a zero time wrongly taken for a date fails here.
        EXPECT_TRUE(born.isNull() || born.toDateTime().toSecsSinceEpoch() > 86400)
            << names()[row].toStdString() << " " << window->fileData()->CellText(row, created).toStdString();
    }
    // The link's row is its target.
    EXPECT_EQ(tagAt(3)->NativePath(), path("root/sub"));
    EXPECT_EQ(tagAt(5)->NativePath(), path("root/sub"));
    for (int row = 0; row < grid().RowCount(); ++row)
        EXPECT_EQ(grid().RowExpandableAt(row), tagAt(row)->IsFolder()) << names()[row].toStdString();
    EXPECT_EQ(window->PathLabel()->path().back()->NativePath(), path("root"));
}

TEST_F(FileBrowserWindowTest, ExpandingReadsTheFolderAfreshAndCollapsingDropsItsRows)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    const int sub = rowNamed("sub");
    // Expanding only starts the reading; the child rows may be looked at after listed(). The
    // hidden .dot must not be among them.
    grid().RowExpandedAt(sub, true);
    ASSERT_TRUE(listed());
    EXPECT_EQ(names().mid(sub, 2), (QStringList { "sub", "child.txt" }));
    EXPECT_EQ(grid().RowParentAt(sub + 1), sub);
    EXPECT_EQ(grid().CellValueAt(sub + 1, grid().ColumnByTitle("Size"), {}), QVariant::fromValue<quint64>(1));
    // Collapsing takes the child rows out at once, so no wait is needed before counting.
    grid().RowExpandedAt(sub, false);
    EXPECT_EQ(names().size(), 6);
    // Written while the folder is collapsed, so it can only appear if the second expansion reads
    // the disk again instead of showing remembered rows.
    writeFile(path("root/sub/new.txt"), "n");
    grid().RowExpandedAt(sub, true);
    ASSERT_TRUE(listed());
    EXPECT_EQ(names().mid(sub, 3), (QStringList { "sub", "child.txt", "new.txt" }));

    const int empty = rowNamed("empty");
    // An empty folder is expandable like any other; expanding it succeeds and adds no row.
    EXPECT_TRUE(grid().RowExpandableAt(empty));
    const int before = grid().RowCount();
    grid().RowExpandedAt(empty, true);
    ASSERT_TRUE(listed());
    EXPECT_EQ(grid().RowCount(), before);
}

TEST_F(FileBrowserWindowTest, ReorderedColumnsStillGetTheirValues)
{
    ASSERT_NO_FATAL_FAILURE(open());
    grid().ColumnIndexes(QStringLiteral("0,3,1,2"));
    // Makes sure the new order took effect. With Size in column 1 the checks below could pass even
    // if values were written to fixed positions.
    ASSERT_NE(grid().ColumnByTitle("Size"), 1);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    const int a = rowNamed("a.txt");
    EXPECT_EQ(grid().CellValueAt(a, grid().ColumnByTitle("Size"), {}), QVariant::fromValue<quint64>(1500));
    EXPECT_EQ(grid().CellValueAt(a, grid().ColumnByTitle("Modified"), {}).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(grid().Cell(a, 0), "a.txt");

    // A heading no longer found: its value is not written, and the row keeps its other cells.
    grid().HeaderAt(grid().ColumnByTitle("Size"), QStringLiteral("Bytes"));
    // The same folder is set again so that its rows are filled anew, this time under the renamed
    // heading.
    window->Root(folder("root"));
    ASSERT_TRUE(listed());
    const int b = rowNamed("a.txt");
    ASSERT_GE(b, 0);
    EXPECT_EQ(grid().Cell(b, 0), "a.txt");
    EXPECT_FALSE(grid().CellValueAt(b, grid().ColumnByTitle("Bytes"), {}).isValid());
    EXPECT_EQ(grid().CellValueAt(b, grid().ColumnByTitle("Modified"), {}).typeId(), QMetaType::QDateTime);
}

TEST_F(FileBrowserWindowTest, DoubleClicksEnterFoldersAfterTheEventAndOpenFiles)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    EXPECT_FALSE(grid().CellDoubleClick(rowNamed("a.txt"), 0));
    EXPECT_EQ(opened, QByteArrayList { QFile::encodeName(path("root/a.txt")) });
    EXPECT_EQ(window->Root()->NativePath(), path("root"));

    // Column 1 this time: a double click enters the folder from outside the name column too. The
    // change of root must wait until the event is over, as the grid is still working with the
    // clicked row.
    EXPECT_FALSE(grid().CellDoubleClick(rowNamed("sub"), 1));
    // Still the rows the grid's double click found.
    EXPECT_EQ(window->Root()->NativePath(), path("root"));
    EXPECT_EQ(names().size(), 6);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->Root()->NativePath() == path("root/sub"); }, patienceMilliseconds));
    ASSERT_TRUE(listed());
    EXPECT_EQ(names(), QStringList { "child.txt" });
    EXPECT_EQ(window->PathLabel()->Root()->NativePath(), path("root/sub"));
}

// A pipe, a socket and a device (through a link) double-clicked are refused with a message, never handed
// to the desktop's opener; so is a file that became a pipe after it was listed.
TEST_F(FileBrowserWindowTest, APipeASocketOrADeviceDoubleClickedIsRefused)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("root/pipe.txt")).constData(), 0644), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // A failed ASSERT returns from the test early, and the guard closes the socket then as well.
    const auto closeSocket = qScopeGuard([socket] { ::close(socket); });
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("root/socket.pdf"));
    // sun_path is a fixed array and the copy below does not check its size. Strictly less also
    // leaves a zero after the path, since address starts out all zeros.
    ASSERT_LT(socketPath.size(), qsizetype(sizeof(address.sun_path)));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder, so it has to come before the
    // listing.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_TRUE(QFile::link("/dev/null", path("root/device.doc")));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));

    // The link is listed as what it leads to.
    const QStringList special { "pipe.txt", "socket.pdf", "null", "a.txt" };
    for (const QString& name : special) {
        SCOPED_TRACE(name.toStdString());
        // This row was listed as a regular file and is swapped for a pipe only now. A kind
        // remembered from the listing would let it through, so it has to be looked up at the
        // double click.
        if (name == "a.txt") {
            ASSERT_TRUE(QFile::remove(path("root/a.txt")));
            ASSERT_EQ(::mkfifo(QFile::encodeName(path("root/a.txt")).constData(), 0644), 0);
        }
        const int row = rowNamed(name);
        ASSERT_GE(row, 0) << names().join(" | ").toStdString();
        // Messages add up over the loop, so the wait is for one more than before; otherwise the
        // previous name's message would satisfy it.
        const qsizetype told = messages.size();
        doubleClick(cellCentre(row));
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() > told; }, patienceMilliseconds));
        EXPECT_TRUE(messages.last().contains("a pipe, a socket or a device"))
            << messages.last().toStdString();
    }
    EXPECT_EQ(messages.size(), special.size());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FileBrowserWindowTest, AFolderThatCannotBeReadIsNotListedAndTheListingStays)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(list("root"));
    // The item is made while the folder still exists, and the folder is removed before the window
    // is told to show it.
    const auto gone = folder("root/empty");
    ASSERT_TRUE(QDir(path("root/empty")).removeRecursively());
    window->Root(gone);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.isEmpty(); }, patienceMilliseconds));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(path("root/empty")));
    EXPECT_EQ(window->Root()->NativePath(), path("root"));
    EXPECT_EQ(names().size(), 6);
    // Expanded, such a folder adds nothing, and closes again.
    writeFile(path("root/later/x.txt"), "x");
    // Listed again so that later gets a row; it is deleted only afterwards, which makes the
    // expansion fail rather than the listing.
    ASSERT_NO_FATAL_FAILURE(list("root"));
    const int later = rowNamed("later");
    QDir(path("root/later")).removeRecursively();
    const int count = grid().RowCount();
    grid().RowExpandedAt(later, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return messages.size() == 2; }, patienceMilliseconds));
    EXPECT_EQ(grid().RowCount(), count);
    EXPECT_FALSE(grid().RowExpandedAt(later));
}

TEST_F(FileBrowserWindowTest, TheSideBarListsPlacesAndChoosingOneListsIt)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Without Docs, the volumes ("/" first, no system mount) and the special folders, both expanded.
    EXPECT_TRUE(bar().RowIsGroupAt(0));
    EXPECT_EQ(bar().Cell(0, 0), "Volumes");
    EXPECT_EQ(bar().Cell(1, 0), "/");
    EXPECT_EQ(bar().Cell(2, 0), "Backup");
    for (const auto& [row, folder] :
        { std::pair { 1, QStringLiteral("/") }, std::pair { 2, path("root/sub") } }) {
        const std::shared_ptr<FolderItem> volume = folderItemFrom(bar().RowTagAt(row));
        ASSERT_TRUE(volume) << row;
        EXPECT_EQ(volume->NativePath(), folder);
    }
    // The next heading at row 3 shows that Volumes holds just the two rows above, so no system
    // mount slipped in.
    EXPECT_TRUE(bar().RowIsGroupAt(3));
    int special = -1;
    // Keeps the last heading found, so the test does not depend on how many rows or groups come
    // before it.
    for (int row = 0; row < bar().RowCount(); ++row) {
        if (bar().RowIsGroupAt(row))
            special = row;
    }
    ASSERT_GT(special, 0);
    EXPECT_EQ(bar().Cell(special, 0), "Special Folders");
    for (int row = special + 1; row < bar().RowCount(); ++row)
        EXPECT_NE(bar().RowPictureAt(row), nullptr);

    closeWindow();
    QDir().mkpath(path("Docs"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(bar().Cell(0, 0), "Tabulon Docs");
    EXPECT_FALSE(bar().RowExpandedAt(0));
    bar().RowExpandedAt(0, true);
    EXPECT_EQ(bar().Cell(1, 0), "Docs");
    EXPECT_EQ(bar().RowPictureAt(1), nullptr);

    // The window has opened on Docs already. It is moved to root first, or the wait after the
    // selection would be met without the side bar doing anything.
    ASSERT_NO_FATAL_FAILURE(list("root"));
    bar().RowSelected(1, true);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->Root()->NativePath() == path("Docs"); }, patienceMilliseconds));
    // Collapsing the chosen place's heading leaves the window on its folder.
    bar().RowExpandedAt(0, false);
    // The side bar's deferred Change has been raised (and heard) once nothing is selected and its timer
    // is off.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return bar().SelectedRowIndex() == -1 && bar().timers.ChangeTimer->Mode() == 0; },
        patienceMilliseconds));
    EXPECT_EQ(window->Root()->NativePath(), path("Docs"));
}

TEST_F(FileBrowserWindowTest, ThumbnailsArriveAndThePictureShows)
{
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(940, 716);
    ASSERT_NO_FATAL_FAILURE(list("root"));
    PreviewThread& loader = *window->fileData()->loader;
    // The grid draws the row, the thread makes the thumbnail and asks for the row again, whose drawing
    // collects it.
    FileData& source = *window->fileData();
    const int pic = rowNamed("pic.png");
    // The qualified call reads the picture stored in the row. FileData's own RowPicture would
    // collect the finished thumbnail itself, and the test would then pass without the grid ever
    // drawing the row.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return source.CustomDataSource::RowPicture(pic) != nullptr; }, patienceMilliseconds));
    EXPECT_EQ(grid().RowPictureAt(pic)->Width(), 100);
    // A collected thumbnail leaves imageDict, and the row alone keeps it from then on.
    EXPECT_TRUE(loader.imageDict.empty());
    EXPECT_TRUE(loader.Files.empty());
    EXPECT_EQ(grid().RowPictureAt(rowNamed("bad.jpg")), window->fileData()->PlaceHolderImage);
    // The thumbnail (red) in the row's picture, the placeholder (white) in the text file's, once the grid
    // has repainted the row.
    QImage shown;
    const auto thumbnailShows = [&] {
        shown = window->grab().toImage();
        // The cell's rectangle is relative to the grid, while the grabbed image covers the window,
        // so it is moved by the grid's position.
        const QRect picRow
            = grid().CalculateRectForCellAt(pic, 0).toQRectF().toRect().translated(grid().pos());
        // The image is measured in device pixels and the rectangle in logical ones: at a ratio of
        // 2, x = 30 is read at pixel 60.
        const double scale = shown.devicePixelRatio();
        for (int x = picRow.left(); x < picRow.left() + 60; ++x) {
            if (shown.pixelColor(int(x * scale), int(picRow.center().y() * scale)) == QColor(Qt::red))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(thumbnailShows, patienceMilliseconds));
    keepTestImage(shown);
}
