// The framework's FolderItem: one item of the file system (a file or a folder), by its absolute path.
// An identity object: hold it through std::shared_ptr; a Variant holds it as
// QVariant::fromValue(std::shared_ptr<FolderItem>) (folderItemFrom reads it back).
//
// A path is bytes, not text: a name need not be valid UTF-8 (nor valid in any encoding). The item keeps
// its path's own bytes, by which every call opens it, and shows a readable form of them (readableName):
// valid UTF-8 as it reads, each byte that is not as "\xHH", and characters that would not show or would
// reorder the text around them (controls, bidirectional marks and overrides) as "\uHHHH" or as their
// control pictures, so that a name never hides its real extension.
//
//   FolderItem(path)        a relative path resolves against relativeBase() (the application's folder,
//                           not the working directory, which is arbitrary on Linux); a symbolic link is
//                           followed to its target when it has one
//   Name                    the readable form of the last part of the path; "/" for the root
//   DisplayName             Name, except for a volume root: the volume's name
//   NativePath              the readable form of the absolute path; nativePathBytes its own bytes
//   Parent                  the folder that holds the item; Nil for the root "/"
//   IsFolder, Exists
//   isSpecialFile           a FIFO, a socket or a device: never to be opened as a document
//   Visible                 False for hidden items: names that start with "."
//   Length                  bytes of a file; 0 for a folder, whose size says nothing useful
//   CreationDateTime        invalid where the file system keeps no creation time
//   ModificationDateTime    both in UTC (toLocalTime gives the user's time), read once with the Length
//   Children(resolve)       the folder's items, read from the disk once per call, by readable name (case
//                           ignored). With resolve, a symbolic link is the item it points to, and one
//                           that leads nowhere (broken, or a loop) is Nil; an item that vanished
//                           meanwhile is Nil too. A folder that cannot be read is an IOException that
//                           says why (FolderReading reads one on a worker instead)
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
// Metadata is read once, when first asked for (or given by the reading that listed the item), and kept:
// an item describes the file as it was then. existsNow asks the disk again.
#pragma once

#include <QByteArray>
#include <QDateTime>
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
    // The item at an absolute path given as its bytes, taken as it stands (no link followed).
    static std::shared_ptr<FolderItem> atNativePath(const QByteArray& path);

    QString Name() const;
    QString DisplayName() const;
    QString NativePath() const { return readableName(mPath); }
    const QByteArray& nativePathBytes() const { return mPath; }
    std::shared_ptr<FolderItem> Parent() const;
    bool IsFolder() const { return status().kind == Kind::Folder; }
    bool Exists() const { return status().kind != Kind::Missing; }
    bool isSpecialFile() const { return status().kind == Kind::Special; }
    bool Visible() const;
    quint64 Length() const;
    QDateTime CreationDateTime() const { return status().created; }
    QDateTime ModificationDateTime() const { return status().modified; }
    // Whether something is at the path now (a link that leads nowhere counts: it is there to open).
    bool existsNow() const;

    std::vector<std::shared_ptr<FolderItem>> Children(bool resolveAliases) const;
    void Open(bool activate) const;

    static std::vector<std::shared_ptr<FolderItem>> Volumes();
    static std::shared_ptr<FolderItem> SpecialFolder(SpecialFolders kind);

    // The readable form of a name or path given as bytes (see the header).
    static QString readableName(const QByteArray& bytes);
    // The same for a text: its controls and bidirectional marks made visible.
    static QString visibleText(const QString& text);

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

    enum class Kind { Missing, File, Folder, Special };
    struct Status {
        Kind kind = Kind::Missing;
        quint64 size = 0;
        QDateTime created;
        QDateTime modified;
    };
    // An item whose status is known already (a reading stat'ed it); the name is the readable form of the
    // path's last part.
    FolderItem(QByteArray path, Status status, QString name);

private:
    FolderItem(QByteArray path, QString displayName);
    const Status& status() const;

    QByteArray mPath;
    QString mName; // the readable last part, once made
    QString mDisplayName; // a volume's name; empty for other items
    mutable std::optional<Status> mStatus;
};

Q_DECLARE_METATYPE(std::shared_ptr<FolderItem>)

// The folder item a Variant holds; Nil when it holds something else or nothing.
std::shared_ptr<FolderItem> folderItemFrom(const QVariant& value);

// A folder read on a worker thread of its own, its items handed over in order as they are read: first
// the names (sorted as Children sorts them), then each item's status. The worker shares nothing with the
// caller but this reading's own queue, so a folder that never answers (a dead network mount) blocks
// nobody, and dropping the reading waits for nothing: the worker ends on its own.
class FolderReading {
public:
    FolderReading(const FolderItem& folder, bool resolveAliases);
    ~FolderReading();
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

    // Up to most of the items read and not taken yet, in order; Nil entries as in Children.
    std::vector<std::shared_ptr<FolderItem>> take(std::size_t most);
    // Waits until the folder is read to the end (or the reading failed), for at most milliseconds.
    void wait(int milliseconds) const;
    // Whether an item can be taken, or the reading has ended.
    bool ready() const;
    // Read to the end (or stopped by a failure), and every item taken.
    bool done() const;
    // Why the folder could not be read (or read on) to the end; empty while it could.
    QString failure() const;

    struct Shared;

private:
    std::shared_ptr<Shared> mShared;
};
