#include "FolderItem.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString& relativeBaseStorage()
{
    static QString base;
    return base;
}

FolderItem::Opener& openerStorage()
{
    static FolderItem::Opener opener;
    return opener;
}

FolderItem::MountLister& mountListerStorage()
{
    static FolderItem::MountLister lister;
    return lister;
}

std::vector<FolderItem::Mount> systemMounts()
{
    std::vector<FolderItem::Mount> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (storage.isValid())
            mounts.push_back(
                { storage.rootPath(), storage.fileSystemType(), storage.displayName(), storage.isReady() });
    }
    return mounts;
}

// A link's target, or the item itself; an empty info when the link leads nowhere (broken, or a loop:
// canonicalFilePath is empty for both).
QFileInfo resolved(const QFileInfo& info)
{
    if (!info.isSymLink())
        return info;
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return QFileInfo();
    const QFileInfo resolvedInfo(target);
    return resolvedInfo.exists() && !resolvedInfo.isSymLink() ? resolvedInfo : QFileInfo();
}

// File systems a user does not browse: kernel interfaces, memory and container layers, packed images.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QByteArrayList pseudo { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "overlay", "squashfs",
        "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "pstore",
        "bpf", "hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "nsfs", "ramfs", "rpc_pipefs", "fuse.gvfsd-fuse",
        "fuse.portal", "nfsd", "selinuxfs" };
    return pseudo.contains(type);
}

bool isSystemMount(const QString& root)
{
    static const QStringList prefixes { "/proc", "/sys", "/dev", "/run", "/snap", "/boot" };
    for (const QString& prefix : prefixes) {
        if (root == prefix || root.startsWith(prefix + u'/'))
            return true;
    }
    return false;
}

} // namespace

FolderItem::FolderItem(const QString& path)
    : mInfo(resolved(QFileInfo(QDir(relativeBase()), path)))
{
    // A link that leads nowhere stays the link, which then does not exist.
    if (mInfo.filePath().isEmpty())
        mInfo = QFileInfo(QDir(relativeBase()), path);
}

FolderItem::FolderItem(const QFileInfo& info, QString displayName)
    : mInfo(info)
    , mDisplayName(std::move(displayName))
{
}

QString FolderItem::Name() const
{
    return mInfo.isRoot() ? QStringLiteral("/") : mInfo.fileName();
}

QString FolderItem::DisplayName() const
{
    return mDisplayName.isEmpty() ? Name() : mDisplayName;
}

const FolderItem::Times& FolderItem::times() const
{
    if (!mTimes) {
        mTimes = Times {};
        // One call for the size and both times, kept in UTC: the local time is worked out only where a
        // date is shown.
        struct statx buffer {};
        const QByteArray path = QFile::encodeName(mInfo.absoluteFilePath());
        if (::statx(AT_FDCWD, path.constData(), 0, STATX_SIZE | STATX_MTIME | STATX_BTIME, &buffer) == 0) {
            if (buffer.stx_mask & STATX_SIZE)
                mTimes->size = buffer.stx_size;
            const auto utc = [](const struct statx_timestamp& t) {
                return QDateTime::fromMSecsSinceEpoch(t.tv_sec * 1000 + t.tv_nsec / 1000000, Qt::UTC);
            };
            if (buffer.stx_mask & STATX_MTIME)
                mTimes->modified = utc(buffer.stx_mtime);
            // Some file systems (an overlay root, tmpfs) report a birth time of 0: they keep none.
            const bool born = buffer.stx_btime.tv_sec != 0 || buffer.stx_btime.tv_nsec != 0;
            if ((buffer.stx_mask & STATX_BTIME) && born)
                mTimes->created = utc(buffer.stx_btime);
        }
    }
    return *mTimes;
}

std::shared_ptr<FolderItem> FolderItem::Parent() const
{
    if (mInfo.isRoot())
        return nullptr;
    return std::make_shared<FolderItem>(mInfo.absolutePath());
}

bool FolderItem::Visible() const
{
    return !mInfo.fileName().startsWith(u'.');
}

quint64 FolderItem::Length() const
{
    return mInfo.isDir() ? 0 : times().size;
}

std::vector<std::shared_ptr<FolderItem>> FolderItem::Children(bool resolveAliases) const
{
    // Asked of the disk now, not of what the item read before: the folder may have gone since.
    const QFileInfo now(mInfo.absoluteFilePath());
    const QDir dir(now.absoluteFilePath());
    if (!now.isDir() || !now.isReadable() || !now.isExecutable())
        throw IOException(QStringLiteral("The folder %1 cannot be read").arg(mInfo.absoluteFilePath()));
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
            | QDir::NoDotAndDotDot,
        QDir::Name | QDir::IgnoreCase);
    std::vector<std::shared_ptr<FolderItem>> children;
    children.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        const QFileInfo item = resolveAliases ? resolved(entry) : entry;
        // An item that vanished since the folder was read is Nil too.
        if (item.filePath().isEmpty() || (!item.exists() && !item.isSymLink()))
            children.push_back(nullptr);
        else
            children.push_back(std::shared_ptr<FolderItem>(new FolderItem(item, {})));
    }
    return children;
}

void FolderItem::Open(bool activate) const
{
    if (const Opener& opener = openerStorage())
        opener(*this, activate);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(NativePath()));
}

std::vector<std::shared_ptr<FolderItem>> FolderItem::Volumes()
{
    std::vector<std::shared_ptr<FolderItem>> volumes;
    const MountLister& lister = mountListerStorage();
    for (const Mount& mount : lister ? lister() : systemMounts()) {
        const QString& root = mount.rootPath;
        if (!mount.ready || isPseudoFileSystem(mount.fileSystemType) || isSystemMount(root))
            continue;
        const QString name = root == u'/' ? QStringLiteral("/") : mount.displayName;
        auto volume = std::shared_ptr<FolderItem>(new FolderItem(QFileInfo(root), name));
        if (root == u'/')
            volumes.insert(volumes.begin(), std::move(volume));
        else
            volumes.push_back(std::move(volume));
    }
    return volumes;
}

std::shared_ptr<FolderItem> FolderItem::SpecialFolder(SpecialFolders kind)
{
    QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
    switch (kind) {
    case SpecialFolders::Applications:
        location = QStandardPaths::ApplicationsLocation;
        break;
    case SpecialFolders::Desktop:
        location = QStandardPaths::DesktopLocation;
        break;
    case SpecialFolders::Documents:
        location = QStandardPaths::DocumentsLocation;
        break;
    case SpecialFolders::Movies:
        location = QStandardPaths::MoviesLocation;
        break;
    case SpecialFolders::Music:
        location = QStandardPaths::MusicLocation;
        break;
    case SpecialFolders::UserHome:
        location = QStandardPaths::HomeLocation;
        break;
    }
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return nullptr;
    auto folder = std::make_shared<FolderItem>(path);
    return folder->Exists() && folder->IsFolder() ? folder : nullptr;
}

QString FolderItem::relativeBase()
{
    const QString& base = relativeBaseStorage();
    return base.isEmpty() ? QCoreApplication::applicationDirPath() : base;
}

QString FolderItem::setRelativeBase(const QString& folder)
{
    return std::exchange(relativeBaseStorage(), folder);
}

FolderItem::Opener FolderItem::setOpener(Opener opener)
{
    return std::exchange(openerStorage(), std::move(opener));
}

FolderItem::MountLister FolderItem::setMountLister(MountLister lister)
{
    return std::exchange(mountListerStorage(), std::move(lister));
}

std::shared_ptr<FolderItem> folderItemFrom(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<FolderItem>>())
        return nullptr;
    return value.value<std::shared_ptr<FolderItem>>();
}
