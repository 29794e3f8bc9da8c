#include "FolderItem.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    ~FolderItemTest() override { FolderItem::setRelativeBase(previous); }
    QString path(const QString& relative) const { return base.filePath(relative); }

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
    EXPECT_FALSE(FolderItem(QStringLiteral(".secret")).Visible());
    EXPECT_EQ(FolderItem(QStringLiteral("folder/data.bin")).ModificationDateTime().timeSpec(), Qt::UTC);
}

TEST_F(FolderItemTest, ChildrenResolveLinksAndLeaveOutThoseThatLeadNowhere)
{
    QFile::link(path("folder/inner"), path("folder/to-inner"));
    QFile::link(path("folder/missing"), path("folder/broken"));
    QFile::link(path("folder/loop-b"), path("folder/loop-a"));
    QFile::link(path("folder/loop-a"), path("folder/loop-b"));
    const auto children = FolderItem(QStringLiteral("folder")).Children(true);
    QStringList names;
    int nils = 0;
    for (const auto& child : children) {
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
    ASSERT_TRUE(folder.Children(true).empty());
    QDir(path("folder/inner")).removeRecursively();
    EXPECT_THROW(folder.Children(true), IOException);
    EXPECT_THROW(FolderItem(QStringLiteral("folder/data.bin")).Children(true), IOException);
}

TEST_F(FolderItemTest, TheVolumesStartWithTheRootAndLeaveOutSystemMounts)
{
    using Mount = FolderItem::Mount;
    const std::vector<Mount> mounts {
        { "/proc", "proc", "proc" },
        { path("folder"), "ext4", "Data" },
        { "/run/user/1000", "ext4", "run" },
        { "/", "ext4", "root" },
        { path("folder/inner"), "tmpfs", "scratch" },
        { "/boot/efi", "vfat", "EFI" },
        { path("folder/inner"), "ext4", "Not ready", false },
    };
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
    auto previousOpener = FolderItem::setOpener([&](const FolderItem& item, bool activate) {
        opened << item.Name() + (activate ? "+" : "-");
    });
    FolderItem(QStringLiteral("folder/data.bin")).Open(true);
    FolderItem::setOpener(std::move(previousOpener));
    EXPECT_EQ(opened, QStringList { "data.bin+" });
}
