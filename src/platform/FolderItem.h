// The framework's FolderItem: one item of the file system (a file or a folder), by its absolute path.
// An identity object: hold it through std::shared_ptr; a Variant holds it as
// QVariant::fromValue(std::shared_ptr<FolderItem>) (folderItemFrom reads it back).
//
//   FolderItem(path)        a relative path resolves against relativeBase() (the application's folder,
//                           not the working directory, which is arbitrary on Linux); a symbolic link is
//                           followed to its target when it has one
//   Name                    the last part of the path; "/" for the root
//   DisplayName             Name, except for a volume root: the volume's name
//   NativePath              the absolute path
//   Parent                  the folder that holds the item; Nil for the root "/"
//   IsFolder, Exists
//   Visible                 False for hidden items: names that start with "."
//   Length                  bytes of a file; 0 for a folder, whose size says nothing useful
//   CreationDateTime        invalid where the file system keeps no creation time
//   ModificationDateTime    both in UTC (toLocalTime gives the user's time), read once with the Length
//   Children(resolve)       the folder's items, read from the disk once per call, by name (case
//                           ignored). With resolve, a symbolic link is the item it points to, and one
//                           that leads nowhere (broken, or a loop) is Nil; an item that vanished
//                           meanwhile is Nil too. A folder that cannot be read is an IOException
//   Open(activate)          opens the item with the desktop's application for it, through one opener that
//                           tests replace. Bringing that application to the front is the desktop's
//                           decision on Linux, so activate only tells the opener it was asked for
//
// The platform's places:
//   Volumes()               the mounted volumes a user would browse: ready, and not a pseudo or
//                           virtual file system (proc, sysfs, tmpfs, overlay, squashfs ...), nor a
//                           system mount under /proc, /sys, /dev, /run, /snap or /boot; "/" first.
//                           The mounts come from one lister that tests replace, so that nothing
//                           depends on what the machine has mounted
//   SpecialFolder(kind)     from QStandardPaths; Nil where the platform names none or it does not exist
//
// Metadata is read once, when first asked for, and kept: an item describes the file as it was then.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FolderItem {
public:
    enum class SpecialFolders { Applications, Desktop, Documents, Movies, Music, UserHome };

    explicit FolderItem(const QString& path);

    QString Name() const;
    QString DisplayName() const;
    QString NativePath() const { return mInfo.absoluteFilePath(); }
    std::shared_ptr<FolderItem> Parent() const;
    bool IsFolder() const { return mInfo.isDir(); }
    bool Exists() const { return mInfo.exists(); }
    bool Visible() const;
    quint64 Length() const;
    QDateTime CreationDateTime() const { return times().created; }
    QDateTime ModificationDateTime() const { return times().modified; }

    std::vector<std::shared_ptr<FolderItem>> Children(bool resolveAliases) const;
    void Open(bool activate) const;

    static std::vector<std::shared_ptr<FolderItem>> Volumes();
    static std::shared_ptr<FolderItem> SpecialFolder(SpecialFolders kind);

    // The folder that relative paths start from; tests point it at a temporary folder. Answers the
    // previous one; an empty path restores the application's folder.
    static QString relativeBase();
    static QString setRelativeBase(const QString& folder);

    // Receives every Open; an empty opener restores the desktop's. Answers the previous one.
    using Opener = std::function<void(const FolderItem& item, bool activate)>;
    static Opener setOpener(Opener opener);

    // A mounted file system as the system lists it.
    struct Mount {
        QString rootPath;
        QByteArray fileSystemType;
        QString displayName;
        bool ready = true;
    };
    // Answers the mounts Volumes() chooses from; an empty lister restores the system's. Answers the
    // previous one.
    using MountLister = std::function<std::vector<Mount>()>;
    static MountLister setMountLister(MountLister lister);

private:
    FolderItem(const QFileInfo& info, QString displayName);

    struct Times {
        QDateTime created;
        QDateTime modified;
        quint64 size = 0;
    };
    const Times& times() const;

    QFileInfo mInfo;
    QString mDisplayName; // a volume's name; empty for other items
    mutable std::optional<Times> mTimes;
};

Q_DECLARE_METATYPE(std::shared_ptr<FolderItem>)

// The folder item a Variant holds; Nil when it holds something else or nothing.
std::shared_ptr<FolderItem> folderItemFrom(const QVariant& value);
