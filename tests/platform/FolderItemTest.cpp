/*
 * Runs FolderItem and FolderReading on a small temporary tree made fresh for each fixture test:
 * folder/inner, and folder/data.bin with 300 bytes. Relative paths resolve against that tree
 * through a static relative base. The base, the mount lister and the opener are each replaced by a
 * setter that returns the previous value, which must be put back so that later tests are not
 * affected. FolderReading is checked against Children, which gives the expected items and their
 * order.
 */
#include "FolderItem.h"

#include "Exceptions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct FolderItemTest : ::testing::Test {
    FolderItemTest()
        : previous(FolderItem::setRelativeBase(base.path()))
    {
        QDir().mkpath(base.filePath("folder/inner"));
        QFile file(base.filePath("folder/data.bin"));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(300, 'x'));
    }
    // The body runs before base is destroyed, so the relative base is put back while the temporary
    // directory still exists.
    ~FolderItemTest() override { FolderItem::setRelativeBase(previous); }
    QString path(const QString& relative) const { return base.filePath(relative); }

    // Declared before previous because the constructor uses base.path() while initialising
    // previous, and members are initialised in declaration order.
    QTemporaryDir base;
    QString previous;
};

} // namespace

TEST_F(FolderItemTest, RelativePathsStartAtTheBaseAndTheChainEndsAtTheRoot)
{
    const FolderItem folder(QStringLiteral("folder"));
    EXPECT_EQ(folder.NativePath(), path("folder"));
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_EQ(folder.Length(), 0u);
    EXPECT_EQ(FolderItem(QStringLiteral("folder/data.bin")).Length(), 300u);
    EXPECT_EQ(folder.Parent()->NativePath(), base.path());
    const FolderItem root(QStringLiteral("/"));
    EXPECT_EQ(root.Name(), "/");
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(root.Visible());
    // The tree holds no such file, so the answer has to come from the name.
    EXPECT_FALSE(FolderItem(QStringLiteral(".secret")).Visible());
    EXPECT_EQ(FolderItem(QStringLiteral("folder/data.bin")).ModificationDateTime().timeSpec(), Qt::UTC);
}

TEST_F(FolderItemTest, ChildrenResolveLinksAndLeaveOutThoseThatLeadNowhere)
{
    // The first argument is the target, the second the link. One link leads to a folder, one to
    // nothing, and two to each other, so following those never ends.
    QFile::link(path("folder/inner"), path("folder/to-inner"));
    QFile::link(path("folder/missing"), path("folder/broken"));
    QFile::link(path("folder/loop-b"), path("folder/loop-a"));
    QFile::link(path("folder/loop-a"), path("folder/loop-b"));
    const auto children = FolderItem(QStringLiteral("folder")).Children(true);
    QStringList names;
    int nils = 0;
    for (const auto& child : children) {
        // A link that leads nowhere keeps its entry as a null pointer, so callers must test each
        // one: 3 names and 3 nulls make up the 6 entries. inner comes twice, once as itself and
        // once through to-inner.
        if (child)
            names << child->NativePath().mid(path("folder").size() + 1);
        else
            ++nils;
    }
    // By name, case ignored: broken, data.bin, inner, loop-a, loop-b, to-inner (as its target).
    EXPECT_EQ(names, (QStringList { "data.bin", "inner", "inner" }));
    EXPECT_EQ(nils, 3);
    // Unresolved, the links are themselves.
    EXPECT_EQ(FolderItem(QStringLiteral("folder")).Children(false).size(), 6u);
}

TEST_F(FolderItemTest, AFolderThatIsGoneOrNoFolderCannotBeListed)
{
    const FolderItem folder(QStringLiteral("folder/inner"));
    // An empty folder gives an empty list and no exception, which keeps it distinct from the
    // removed folder below.
    ASSERT_TRUE(folder.Children(true).empty());
    QDir(path("folder/inner")).removeRecursively();
    EXPECT_THROW(folder.Children(true), IOException);
    EXPECT_THROW(FolderItem(QStringLiteral("folder/data.bin")).Children(true), IOException);
}

TEST_F(FolderItemTest, TheVolumesStartWithTheRootAndLeaveOutSystemMounts)
{
    using Mount = FolderItem::Mount;
    // The root stands fourth here but must come out first. /run/user/1000 is left out although its
    // type is ext4, like that of the listed folder, so the type alone does not decide.
    const std::vector<Mount> mounts {
        { "/proc", "proc", "proc" },
        { path("folder"), "ext4", "Data" },
        { "/run/user/1000", "ext4", "run" },
        { "/", "ext4", "root" },
        { path("folder/inner"), "tmpfs", "scratch" },
        { "/boot/efi", "vfat", "EFI" },
        { path("folder/inner"), "ext4", "Not ready", false },
    };
    // The lister refers to the local mounts, so it must be replaced before the test ends; that is
    // done before the checks.
    auto previousLister = FolderItem::setMountLister([&] { return mounts; });
    const auto volumes = FolderItem::Volumes();
    FolderItem::setMountLister(std::move(previousLister));
    QStringList listed;
    for (const auto& volume : volumes)
        listed << volume->NativePath() + "=" + volume->DisplayName();
    EXPECT_EQ(listed, (QStringList { "/=/", path("folder") + "=Data" }));

    // A root where nothing is mounted at "/" (a plain chroot) lists what there is.
    previousLister = FolderItem::setMountLister([] { return std::vector<Mount> {}; });
    EXPECT_TRUE(FolderItem::Volumes().empty());
    FolderItem::setMountLister(std::move(previousLister));
}

TEST_F(FolderItemTest, OpenGoesToTheOpenerThatReplacesTheDesktops)
{
    QStringList opened;
    // The suffix records the activate flag, so "data.bin+" shows that true was passed on.
    auto previousOpener = FolderItem::setOpener([&](const FolderItem& item, bool activate) {
        opened << item.Name() + (activate ? "+" : "-");
    });
    FolderItem(QStringLiteral("folder/data.bin")).Open(true);
    FolderItem::setOpener(std::move(previousOpener));
    EXPECT_EQ(opened, QStringList { "data.bin+" });
}

TEST(FolderItemNames, ANameOfAnyBytesReadsAsWhatItHolds)
{
    const struct {
        QByteArray bytes;
        QString readable;
    } cases[] = {
        { "plain.txt", "plain.txt" },
        { "caf\xC3\xA9", QString("caf") + QChar(0xE9) },
        { "bad\xC3(dir", "bad\\xC3(dir" },
        { "bad\xFF\xFEutf8.txt", "bad\\xFF\\xFEutf8.txt" },
        // An overlong encoding and a UTF-16 surrogate are no UTF-8 either.
        { "\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80" },
        { "cut\xE2\x82", "cut\\xE2\\x82" },
        // Controls and marks that would hide or reorder the text around them.
        { "\xE2\x80\xAEgpj.exe", "\\u202Egpj.exe" },
        { "tab\there\x7F", QString("tab") + QChar(0x2409) + "here" + QChar(0x2421) },
        { "zero\xE2\x80\x8Bwidth", "zero\\u200Bwidth" },
        { "tag\xF3\xA0\x80\x81", "tag\\U000E0001" },
        { "\xF0\x9F\x93\x81 folder", QString::fromUtf8("\xF0\x9F\x93\x81 folder") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderItem::readableName(c.bytes), c.readable) << c.bytes.toHex().constData();
    EXPECT_EQ(FolderItem::visibleText(QString::fromUtf8("\xE2\x80\xAEgpj.exe")), "\\u202Egpj.exe");
}

// The worker hands over what Children answers, in the same order, a batch at a time; a folder that
// cannot be read says why, and a FIFO is a special file, never a document.
TEST_F(FolderItemTest, AReadingOnAWorkerHandsTheItemsOverInOrderAndSaysWhyItCannot)
{
    for (int i = 0; i < 700; ++i) {
        QFile file(path(QStringLiteral("folder/many/f%1").arg(i)));
        QDir().mkpath(path("folder/many"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The .png name on a FIFO makes sure that the kind comes from the file system and not from the
    // extension.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("folder/many/pipe.png")).constData(), 0644), 0);
    const FolderItem many(QStringLiteral("folder/many"));
    FolderReading reading(many, true);
    std::vector<std::shared_ptr<FolderItem>> taken;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each round takes a batch before asking done(). Nothing is taken after done() answers
            // true, so it may do so only once the last item has been handed over.
            const auto batch = reading.take(100);
            taken.insert(taken.end(), batch.begin(), batch.end());
            return reading.done();
        },
        patienceMilliseconds));
    EXPECT_TRUE(reading.failure().isEmpty());
    const auto children = many.Children(true);
    // Stops here on a mismatch, because the loop below indexes children by the length of taken.
    ASSERT_EQ(taken.size(), children.size());
    ASSERT_EQ(taken.size(), 701u);
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i]->nativePathBytes(), children[i]->nativePathBytes()) << i;
    const auto pipe = std::find_if(
        taken.begin(), taken.end(), [](const auto& item) { return item->Name() == "pipe.png"; });
    ASSERT_NE(pipe, taken.end());
    EXPECT_TRUE((*pipe)->isSpecialFile());
    EXPECT_FALSE((*pipe)->IsFolder());

    const struct {
        const char* folder;
        const char* told;
    } failures[] = { { "folder/missing", "no longer there" }, { "folder/data.bin", "no longer a folder" } };
    for (const auto& f : failures) {
        FolderReading failing(FolderItem(QString::fromLatin1(f.folder)), true);
        // A failed reading also ends as done; failure() is what tells it from an empty folder, and
        // it must hold both the reason and the full path.
        failing.wait(patienceMilliseconds);
        EXPECT_TRUE(failing.done()) << f.folder;
        EXPECT_TRUE(failing.failure().contains(f.told)) << failing.failure().toStdString();
        EXPECT_TRUE(failing.failure().contains(path(QString::fromLatin1(f.folder)))) << f.folder;
    }
}
