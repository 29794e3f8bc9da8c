/*
 * Reads files, folders and volumes from a Linux disk, keeping paths as raw bytes beside a readable
 * text for names and messages. readFolder opens a folder, collects and sorts its names, then looks
 * at each entry and hands the items over in batches. Children runs it on the calling thread and
 * throws on failure; FolderReading runs it on a detached worker that fills a locked queue, which
 * the caller empties with take() until done(). The relative base, the opener and the mount lister
 * are process-wide and replaceable.
 */
#include "FolderItem.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A function-local static is built on the first call, so code that runs during static
// initialisation can already use it; the opener and the mount lister are kept the same way.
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

// File systems a user does not browse: kernel interfaces, memory and container layers, packed images.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QByteArrayList pseudo { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "overlay",
        "squashfs", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs", "configfs", "fusectl", "mqueue",
        "pstore", "bpf", "hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "nsfs", "ramfs", "rpc_pipefs",
        "fuse.gvfsd-fuse", "fuse.portal", "nfsd", "selinuxfs" };
    return pseudo.contains(type);
}

bool isSystemMount(const QString& root)
{
    static const QStringList prefixes { "/proc", "/sys", "/dev", "/run", "/snap", "/boot" };
    for (const QString& prefix : prefixes) {
        // The added slash makes the match end at a whole path part: /dev and /dev/shm match,
        // /devices does not.
        if (root == prefix || root.startsWith(prefix + u'/'))
            return true;
    }
    return false;
}

// A code point that would not show, or would reorder the text around it, written so that it shows.
void appendVisible(QString& out, char32_t c)
{
    if (c < 0x20) {
        // A line feed (0x0A) becomes U+240A, so a name with a line break still shows on one line.
        out += QChar(char16_t(0x2400 + c)); // the control pictures
        return;
    }
    if (c == 0x7F) {
        out += QChar(char16_t(0x2421));
        return;
    }
    const QChar::Category category = QChar::category(c);
    const bool hidden = (c >= 0x80 && c < 0xA0) || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
    if (hidden) {
        out += c > 0xFFFF
            ? QStringLiteral("\\U") + QString::number(uint(c), 16).rightJustified(8, u'0').toUpper()
            : QStringLiteral("\\u") + QString::number(uint(c), 16).rightJustified(4, u'0').toUpper();
        return;
    }
    out += QString::fromUcs4(&c, 1);
}

// The length of the valid UTF-8 sequence at bytes[i] and its code point; 0 when none starts there.
int utf8Sequence(const QByteArray& bytes, qsizetype i, char32_t& code)
{
    // Read as unsigned, since a plain char may be negative for bytes from 0x80 up and would fail
    // the range tests below.
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    const uchar lead = at(i);
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is refused here, before the loop could read past
    // them.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar next = at(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below the minimum 0x800), surrogates (ED A0 80
    // gives 0xD800) and values past the end of Unicode (F4 90 80 80 gives 0x110000).
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

QByteArray lastPart(const QByteArray& path)
{
    if (path == "/")
        return path;
    // Without any slash lastIndexOf answers -1, so the part starts at 0 and is the whole path. A
    // path ending in a slash would give an empty name, which is why the root is handled first.
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray childPath(const QByteArray& folder, const QByteArray& name)
{
    // The root already ends in a slash: "/" and "etc" give "/etc", not "//etc".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QDateTime utcTime(const struct statx_timestamp& t)
{
    // The nanoseconds count forward even before 1970, so -1 s and 500000000 ns give -500 ms.
    // Fractions of a millisecond are dropped.
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

// What every statx call here asks for. The kernel may fill in less, so statusFrom checks stx_mask
// before it uses the size or a time.
constexpr unsigned int statusMask = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;

FolderItem::Status statusFrom(const struct statx& buffer)
{
    FolderItem::Status status;
    const mode_t type = buffer.stx_mode & S_IFMT;
    status.kind = type == S_IFDIR ? FolderItem::Kind::Folder
        : type == S_IFREG         ? FolderItem::Kind::File
                                  : FolderItem::Kind::Special;
    // Only a regular file gets a size; folders and special items keep the default of Status.
    if ((buffer.stx_mask & STATX_SIZE) && status.kind == FolderItem::Kind::File)
        status.size = buffer.stx_size;
    if (buffer.stx_mask & STATX_MTIME)
        status.modified = utcTime(buffer.stx_mtime);
    // Some file systems (an overlay root, tmpfs) report a birth time of 0: they keep none.
    const bool born = buffer.stx_btime.tv_sec != 0 || buffer.stx_btime.tv_nsec != 0;
    if ((buffer.stx_mask & STATX_BTIME) && born)
        status.created = utcTime(buffer.stx_btime);
    return status;
}

// The kind the folder's own list gives, for an item that cannot be looked at (a folder without its
// execute bit lets its names be read, not its items).
FolderItem::Kind kindFromEntryType(unsigned char type)
{
    switch (type) {
    case DT_DIR:
        return FolderItem::Kind::Folder;
    case DT_REG:
        return FolderItem::Kind::File;
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK:
        return FolderItem::Kind::Special;
    default:
        // Reached for links and for file systems that do not report a type (DT_UNKNOWN): with
        // nothing better known, the item counts as a file.
        return FolderItem::Kind::File;
    }
}

QString elidedPath(const QString& path)
{
    constexpr qsizetype most = 160;
    if (path.size() <= most)
        return path;
    // A path of 200 characters keeps its first 80 and last 80 around the ellipsis, so both the
    // start and the folder's own name usually stay readable.
    return path.left(most / 2) + QChar(0x2026) + path.right(most / 2);
}

// Takes the error number as a value because the work done here may change errno before the switch
// looks at it.
QString readFailure(const QByteArray& path, int error)
{
    const QString folder = elidedPath(FolderItem::readableName(path));
    QString reason;
    switch (error) {
    case ENOENT:
        reason = QStringLiteral("it is no longer there");
        break;
    case ENOTDIR:
        reason = QStringLiteral("it is no longer a folder");
        break;
    case EACCES:
    case EPERM:
        reason = QStringLiteral("permission denied");
        break;
    case ENAMETOOLONG:
        reason = QStringLiteral("its path is longer than the system allows (%1 bytes)").arg(PATH_MAX);
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
    return QStringLiteral("The folder %1 cannot be read: %2").arg(folder, reason);
}

// One name as readdir gave it. The readable form is worked out once, then serves both the sorting
// and the item's name; the raw bytes are what the disk is asked with.
struct Entry {
    QByteArray name;
    QString readable;
    unsigned char type;
};

// The item of one entry of the folder open at folder; Nil when it vanished, or leads nowhere while links
// are resolved.
std::shared_ptr<FolderItem> itemOf(int folder, const QByteArray& folderPath, const Entry& entry, bool resolve)
{
    const QByteArray path = childPath(folderPath, entry.name);
    struct statx buffer { };
    // Looks the name up relative to the open folder, without following a link. ENOENT means the
    // entry went away after it was listed; any other error still yields an item, with the kind
    // from the list and no size or times.
    if (::statx(folder, entry.name.constData(), AT_SYMLINK_NOFOLLOW, statusMask, &buffer) != 0) {
        if (errno == ENOENT)
            return nullptr;
        FolderItem::Status seen;
        seen.kind = kindFromEntryType(entry.type);
        return std::make_shared<FolderItem>(path, seen, entry.readable);
    }
    if (!S_ISLNK(buffer.stx_mode))
        return std::make_shared<FolderItem>(path, statusFrom(buffer), entry.readable);
    // An unresolved link keeps its own path and name and gets no status yet; status() reads it on
    // first use and then follows the link.
    if (!resolve)
        return FolderItem::atNativePath(path);
    // The second look follows the link, so the buffer now describes the target, and a failure
    // means that the target cannot be reached.
    if (::statx(folder, entry.name.constData(), 0, statusMask, &buffer) != 0)
        return nullptr;
    // realpath allocates its answer here, so it is copied into target and then released with free.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return nullptr;
    const QByteArray target(real);
    std::free(real);
    // The item takes the target's path and name: a link "docs" to /srv/documents appears as
    // "documents", though it keeps the place in the order that "docs" gave it.
    return std::make_shared<FolderItem>(
        target, statusFrom(buffer), FolderItem::readableName(lastPart(target)));
}

// A folder of 600 entries arrives as batches of 256, 256 and 88, so a reader can show the first
// items before the last ones have been looked at.
constexpr std::size_t deliveryBatch = 256;

// Reads the folder at path, handing its items over in batches, in order; stops early when cancelled.
// Answers why it could not be read (to the end), or nothing.
QString readFolder(const QByteArray& path,
    bool resolve,
    const std::atomic<bool>& cancelled,
    const std::function<void(std::vector<std::shared_ptr<FolderItem>>&&)>& deliver)
{
    // O_DIRECTORY makes opening anything but a folder fail with ENOTDIR, which readFailure words
    // as no longer a folder. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return readFailure(path, errno);
    // Without the right to search it, the folder's names could be read, but none of its items.
    if (::faccessat(AT_FDCWD, path.constData(), X_OK, AT_EACCESS) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return readFailure(path, error);
    }
    // On success the stream owns fd, and closedir closes both. Only the failing branch may close
    // fd itself.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return readFailure(path, error);
    }
    std::vector<Entry> entries;
    QString failure;
    for (;;) {
        // readdir answers null both at the end and on an error; only errno tells them apart, so it
        // must be cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            // A failure here ends the listing but not the function: the names read so far are
            // still sorted and delivered, and the reason is returned after them.
            if (errno != 0)
                failure = readFailure(path, errno);
            break;
        }
        // Cancelling is not a failure: the text returned stays empty.
        if (cancelled.load(std::memory_order_relaxed))
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        entries.push_back({ name, FolderItem::readableName(name), entry->d_type });
    }
    // Names that differ only in case, or read the same, are ordered by their bytes: "A" (0x41)
    // comes before "a" (0x61). This makes the order the same on every reading, whatever order the
    // disk gives.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.readable.compare(b.readable, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    std::vector<std::shared_ptr<FolderItem>> batch;
    for (const Entry& entry : entries) {
        if (cancelled.load(std::memory_order_relaxed))
            break;
        // A null from itemOf is kept in the batch, so whoever receives the items must expect null
        // among them. The stream has to stay open through this loop, as each lookup goes through
        // its descriptor.
        batch.push_back(itemOf(::dirfd(dir), path, entry, resolve));
        if (batch.size() == deliveryBatch)
            deliver(std::exchange(batch, {}));
    }
    // Hands over the last, partly filled batch, also after a cancel.
    if (!batch.empty())
        deliver(std::move(batch));
    ::closedir(dir);
    return failure;
}

} // namespace

FolderItem::FolderItem(const QString& path)
{
    // Dots are removed from the text before the disk is asked: with the base /srv/app,
    // "data/../x.txt" becomes /srv/app/x.txt, whether or not data exists.
    const QString absolute
        = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir(relativeBase()).filePath(path));
    mPath = QFile::encodeName(absolute);
    // A link is its target, when it has one; one that leads nowhere stays the link, which then does not
    // exist.
    struct stat link { };
    // Only the last part is tested for being a link. If it is one, realpath resolves links in the
    // parent folders too; otherwise those stay in the path as written.
    if (::lstat(mPath.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(mPath.constData(), nullptr)) {
            mPath = QByteArray(real);
            std::free(real);
        }
    }
    mName = readableName(lastPart(mPath));
}

// For a caller that has already looked at the item: with mStatus set, status() makes no further
// call to the disk.
FolderItem::FolderItem(QByteArray path, Status status, QString name)
    : mPath(std::move(path))
    , mName(std::move(name))
    , mStatus(std::move(status))
{
}

// The name is made from mPath, as the parameter has been moved from by then; this relies on mPath
// being declared before mName.
FolderItem::FolderItem(QByteArray path, QString displayName)
    : mPath(std::move(path))
    , mName(readableName(lastPart(mPath)))
    , mDisplayName(std::move(displayName))
{
}

std::shared_ptr<FolderItem> FolderItem::atNativePath(const QByteArray& path)
{
    // Takes the bytes as they stand: no cleaning, no relative base and no following of links,
    // unlike the constructor from a QString.
    return std::shared_ptr<FolderItem>(new FolderItem(path, QString()));
}

QString FolderItem::Name() const
{
    return mName;
}

QString FolderItem::DisplayName() const
{
    return mDisplayName.isEmpty() ? Name() : mDisplayName;
}

const FolderItem::Status& FolderItem::status() const
{
    // Read once and kept, also when the call fails and a default Status is stored. Later changes
    // on disk do not show in this item; existsNow() asks afresh.
    if (!mStatus) {
        // One call for the kind, the size and both times, kept in UTC: the local time is worked out only
        // where a date is shown.
        struct statx buffer { };
        mStatus = ::statx(AT_FDCWD, mPath.constData(), 0, statusMask, &buffer) == 0 ? statusFrom(buffer)
                                                                                    : Status {};
    }
    return *mStatus;
}

bool FolderItem::existsNow() const
{
    struct stat buffer { };
    // Looks at the link itself, so a link that leads nowhere counts as existing here, while
    // status() follows it and finds nothing.
    return ::lstat(mPath.constData(), &buffer) == 0;
}

std::shared_ptr<FolderItem> FolderItem::Parent() const
{
    if (mPath == "/" || mPath.isEmpty())
        return nullptr;
    const qsizetype slash = mPath.lastIndexOf('/');
    // /srv/data gives /srv. For /srv the slash is at 0, and cutting there would leave an empty
    // path, so the root is named outright.
    return atNativePath(slash <= 0 ? QByteArray("/") : mPath.left(slash));
}

bool FolderItem::Visible() const
{
    // Only the item's own name counts: /srv/.cache is hidden, /srv/.cache/data is not.
    return mPath == "/" || !lastPart(mPath).startsWith('.');
}

quint64 FolderItem::Length() const
{
    return status().size;
}

std::vector<std::shared_ptr<FolderItem>> FolderItem::Children(bool resolveAliases) const
{
    // Asked of the disk now, not of what the item read before: the folder may have gone since.
    std::vector<std::shared_ptr<FolderItem>> children;
    const std::atomic<bool> never { false };
    // readFolder expects a cancel flag; this one stays false, so the call lasts until the whole
    // folder is read. If the reading fails midway, the exception discards the items already
    // collected.
    const QString failure = readFolder(mPath, resolveAliases, never,
        [&](auto&& batch) { children.insert(children.end(), batch.begin(), batch.end()); });
    if (!failure.isEmpty())
        throw IOException(failure);
    return children;
}

void FolderItem::Open(bool activate) const
{
    if (const Opener& opener = openerStorage())
        opener(*this, activate);
    else
        QDesktopServices::openUrl(QUrl::fromEncoded("file://" + mPath.toPercentEncoding("/")));
}

std::vector<std::shared_ptr<FolderItem>> FolderItem::Volumes()
{
    std::vector<std::shared_ptr<FolderItem>> volumes;
    const MountLister& lister = mountListerStorage();
    for (const Mount& mount : lister ? lister() : systemMounts()) {
        const QString& root = mount.rootPath;
        if (!mount.ready || isPseudoFileSystem(mount.fileSystemType) || isSystemMount(root))
            continue;
        // The root is shown as "/" whatever its label. Other labels come from the volume, so
        // characters that would hide or reorder text are made visible.
        const QString name = root == u'/' ? QStringLiteral("/") : visibleText(mount.displayName);
        auto volume = std::shared_ptr<FolderItem>(new FolderItem(QFile::encodeName(root), name));
        // Puts the root first wherever the lister has it; the others keep the lister's order.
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
    // This constructor follows links, so a standard folder that is a link yields its target. The
    // check after it gives null for a location that is configured but absent, or is not a folder.
    auto folder = std::make_shared<FolderItem>(path);
    return folder->Exists() && folder->IsFolder() ? folder : nullptr;
}

QString FolderItem::readableName(const QByteArray& bytes)
{
    QString readable;
    readable.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = utf8Sequence(bytes, i, code);
        // Only the one byte is written out, and decoding resumes at the next: 61 FF 62 reads
        // a\xFFb. A real backslash is not marked, so the text cannot be turned back into the path.
        if (length == 0) {
            readable += QStringLiteral("\\x")
                + QString::number(uint(uchar(bytes[i])), 16).rightJustified(2, u'0').toUpper();
            ++i;
            continue;
        }
        appendVisible(readable, code);
        i += length;
    }
    return readable;
}

QString FolderItem::visibleText(const QString& text)
{
    QString visible;
    visible.reserve(text.size());
    for (const char32_t code : text.toUcs4())
        appendVisible(visible, code);
    return visible;
}

QString FolderItem::relativeBase()
{
    const QString& base = relativeBaseStorage();
    // An empty base stands for the application's folder, so setRelativeBase with an empty string
    // restores the default.
    return base.isEmpty() ? QCoreApplication::applicationDirPath() : base;
}

QString FolderItem::setRelativeBase(const QString& folder)
{
    // Answers the previous value, as the two setters below do, so a caller can put it back
    // afterwards.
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
    // The type must match exactly; no conversion is tried, and an empty variant gives null too.
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<FolderItem>>())
        return nullptr;
    return value.value<std::shared_ptr<FolderItem>>();
}

// ---- FolderReading ----

// What the worker and the reading share: the items read and not taken, and how the reading ended.
struct FolderReading::Shared {
    // Guards items, ended and failure. The cancel flag is atomic instead, so the worker can test
    // it for each entry without taking the lock.
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::deque<std::shared_ptr<FolderItem>> items;
    bool ended = false;
    QString failure;
    std::atomic<bool> cancelled { false };
};

FolderReading::FolderReading(const FolderItem& folder, bool resolveAliases)
    : mShared(std::make_shared<Shared>())
{
    // Sets the reason and the end under one lock, so whoever sees ended also sees the final
    // failure text.
    const auto finish = [](Shared& shared, const QString& failure) {
        const std::lock_guard<std::mutex> held(shared.lock);
        shared.failure = failure;
        shared.ended = true;
        shared.changed.notify_all();
    };
    try {
        // The thread is detached and may outlive both the reading and the folder item, so it
        // captures its own copy of the path and a share of Shared, never this.
        std::thread([shared = mShared, path = folder.nativePathBytes(), resolveAliases, finish] {
            // Background work: it must not take the cores the window draws with.
            ::setpriority(PRIO_PROCESS, ::gettid(), 10);
            const QString failure = readFolder(path, resolveAliases, shared->cancelled, [&](auto&& batch) {
                const std::lock_guard<std::mutex> held(shared->lock);
                shared->items.insert(shared->items.end(), batch.begin(), batch.end());
                shared->changed.notify_all();
            });
            finish(*shared, failure);
        }).detach();
    } catch (const std::system_error& error) {
        // When no thread can be started, the reading is already over once constructed, and the
        // caller learns the reason through failure() as for any other.
        finish(*mShared,
            QStringLiteral("The folder %1 cannot be read: %2")
                .arg(elidedPath(folder.NativePath()), QString::fromLocal8Bit(error.what())));
    }
}

FolderReading::~FolderReading()
{
    // Does not wait for the worker, which stops at its next check of the flag and may still add a
    // batch; Shared lives until the worker lets go of it.
    mShared->cancelled.store(true, std::memory_order_relaxed);
}

std::vector<std::shared_ptr<FolderItem>> FolderReading::take(std::size_t most)
{
    const std::lock_guard<std::mutex> held(mShared->lock);
    std::deque<std::shared_ptr<FolderItem>>& items = mShared->items;
    // With 300 items waiting, take(100) moves out the first 100 and leaves 200. With none waiting
    // it returns an empty vector at once, without blocking.
    const auto end = items.begin() + qsizetype(std::min(most, items.size()));
    std::vector<std::shared_ptr<FolderItem>> taken(
        std::make_move_iterator(items.begin()), std::make_move_iterator(end));
    items.erase(items.begin(), end);
    return taken;
}

void FolderReading::wait(int milliseconds) const
{
    std::unique_lock<std::mutex> held(mShared->lock);
    // Waits for the end of the reading or the timeout. A new batch wakes it too, but the condition
    // is still false then and it goes on waiting.
    mShared->changed.wait_for(
        held, std::chrono::milliseconds(milliseconds), [this] { return mShared->ended; });
}

bool FolderReading::ready() const
{
    const std::lock_guard<std::mutex> held(mShared->lock);
    // Also true at the end with nothing left, so a caller that polls this notices an empty folder
    // or a failure.
    return mShared->ended || !mShared->items.empty();
}

bool FolderReading::done() const
{
    const std::lock_guard<std::mutex> held(mShared->lock);
    // Stays false after the worker ends until the last items are taken, so a loop that runs until
    // done() loses none.
    return mShared->ended && mShared->items.empty();
}

QString FolderReading::failure() const
{
    const std::lock_guard<std::mutex> held(mShared->lock);
    // Empty while the reading runs and after a success, so it is meaningful only once the reading
    // has ended. A reason can come together with items read before the error.
    return mShared->failure;
}
