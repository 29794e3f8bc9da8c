#include "PreviewThread.h"

#include "DataSource.h"
#include "FolderItem.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Never destroyed, and shared by every browser: closing one waits for no decoding.
QThreadPool& decoders()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        // Decoding is background work: it must not take the cores the window draws with.
        made->setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 4, 1, 2));
        made->setThreadPriority(QThread::LowestPriority);
        return made;
    }();
    return *pool;
}

// Enough started to keep every decoder busy while the thread waits for the head.
constexpr std::size_t decodingsAhead = 3;
} // namespace

PreviewThread::PreviewThread(TarvoTabulon::Tabulon* view, tbDataSource& source)
    : View(view)
    , mSource(source)
{
    Priority(1);
    Run = [this] { run(); };
}

PreviewThread::~PreviewThread()
{
    // The fiber's stack refers to the members: unwind it before they go. The workers keep only what
    // they share with their decoding.
    if (ThreadState() != ThreadStates::NotRunning)
        Stop();
    cancelDecodings();
}

bool PreviewThread::Queue(const std::shared_ptr<FolderItem>& file, quint32 rowID)
{
    if (!file || mQueued.count(file) || mFailed.contains(failureKey(*file)))
        return false;
    mQueued.insert(file);
    Files.push_back(file);
    Rows.push_back(rowID);
    if (ThreadState() == ThreadStates::NotRunning)
        Start();
    return true;
}

void PreviewThread::Clear()
{
    ++mGeneration;
    Files.clear();
    Rows.clear();
    imageDict.clear();
    mFiledAt.clear();
    mQueued.clear();
    cancelDecodings();
}

QByteArray PreviewThread::failureKey(const FolderItem& file)
{
    return file.nativePathBytes() + '\0' + QByteArray::number(file.Length()) + '\0'
        + QByteArray::number(file.ModificationDateTime().toMSecsSinceEpoch());
}

void PreviewThread::cancelDecodings()
{
    for (const auto& [item, decoded] : mDecoding)
        decoded->cancelled.store(true, std::memory_order_relaxed);
    mDecoding.clear();
}

void PreviewThread::run()
{
    while (!Files.empty()) {
        dropFilesOutOfView();
        if (Files.empty())
            break;
        startDecodings();
        const std::shared_ptr<FolderItem> item = Files.front();
        const quint32 rowID = Rows.front();
        const quint64 generation = mGeneration;
        const std::shared_ptr<Decoded> decoded = mDecoding.at(item);
        while (!decoded->done.load(std::memory_order_acquire) && generation == mGeneration)
            Sleep(1);
        if (generation != mGeneration)
            continue; // cleared meanwhile: the queue holds other files now
        if (decoded->thumbnail.isNull()) {
            // Kept within bounds: a path that fails again costs one more decoding.
            if (mFailed.size() >= 4096)
                mFailed.clear();
            mFailed.insert(failureKey(*item));
        } else {
            file(item, decoded->thumbnail);
            const int row = mSource.RowByID(rowID);
            if (View && row >= 0)
                View->InvalidateRowAt(row);
        }
        Files.pop_front();
        Rows.pop_front();
        mQueued.erase(item);
        mDecoding.erase(item);
        YieldToNext();
    }
}

void PreviewThread::file(const std::shared_ptr<FolderItem>& item, const QImage& thumbnail)
{
    imageDict[item] = std::make_shared<Picture>(thumbnail);
    mFiledAt[item] = ++mFilings;
    if (imageDict.size() <= thumbnailCacheSize)
        return;
    // The entries the data source collected meanwhile go from the ages, then the oldest thumbnail.
    for (auto it = mFiledAt.begin(); it != mFiledAt.end();)
        it = imageDict.count(it->first) ? std::next(it) : mFiledAt.erase(it);
    const auto oldest = std::min_element(
        mFiledAt.begin(), mFiledAt.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    imageDict.erase(oldest->first);
    mFiledAt.erase(oldest);
}

void PreviewThread::dropFilesOutOfView()
{
    for (std::size_t i = 0; i < Files.size();) {
        if (nearView(Rows[i])) {
            ++i;
            continue;
        }
        // The row's picture the grid keeps shows no thumbnail: drawn afresh when it comes back into view,
        // the row queues its file again.
        if (const int row = mSource.RowByID(Rows[i]); View && row >= 0)
            View->InvalidateRowAt(row);
        const std::shared_ptr<FolderItem> item = Files[i];
        if (const auto started = mDecoding.find(item); started != mDecoding.end()) {
            started->second->cancelled.store(true, std::memory_order_relaxed);
            mDecoding.erase(started);
        }
        mQueued.erase(item);
        Files.erase(Files.begin() + qsizetype(i));
        Rows.erase(Rows.begin() + qsizetype(i));
    }
}

bool PreviewThread::nearView(quint32 rowID) const
{
    if (!View)
        return true;
    const int row = mSource.RowByID(rowID);
    if (row < 0)
        return false;
    const int first = View->renderCache.firstRowInView;
    const int last = View->renderCache.lastRowInView;
    // Before the first paint the view shows nothing yet.
    if (last < first)
        return true;
    const int screen = last - first + 1;
    return row >= first - screen && row <= last + screen;
}

void PreviewThread::startDecodings()
{
    const std::size_t ahead = std::min(Files.size(), decodingsAhead);
    for (std::size_t i = 0; i < ahead; ++i) {
        const std::shared_ptr<FolderItem>& item = Files[i];
        if (mDecoding.count(item))
            continue;
        auto decoded = std::make_shared<Decoded>();
        mDecoding.emplace(item, decoded);
        decoders().start([decoded, path = item->nativePathBytes()] {
            if (!decoded->cancelled.load(std::memory_order_relaxed))
                decoded->thumbnail = makeThumbnail(path);
            decoded->done.store(true, std::memory_order_release);
        });
    }
}

QImage PreviewThread::makeThumbnail(const QString& path)
{
    return makeThumbnail(QFile::encodeName(path));
}

QImage PreviewThread::makeThumbnail(const QByteArray& path)
{
    // Only a regular file is opened, and without waiting: opening a FIFO for reading waits for a writer.
    // The type is checked again on what was opened, which may have been swapped in between.
    struct stat status { };
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > maximumPixels)
        return {};
    constexpr int drawn = thumbnailSize - 1;
    // Readers that can decode at a smaller size (JPEG) do the scaling themselves.
    reader.setScaledSize(QSize(drawn, drawn));
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return {};
    QImage thumbnail(thumbnailSize, thumbnailSize, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, drawn, drawn), picture, QRectF(picture.rect()));
    return thumbnail;
}
