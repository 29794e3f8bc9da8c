#include "PreviewThread.h"

#include "DataSource.h"
#include "FolderItem.h"
#include "Picture.h"
#include "Tabulon.h"

#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <algorithm>

PreviewThread::PreviewThread(TarvoTabulon::Tabulon* view, tbDataSource& source)
    : View(view)
    , mSource(source)
{
    Priority(1);
    // Decoding is background work: it must not take the cores the window draws with.
    mDecoders.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 4, 1, 2));
    mDecoders.setThreadPriority(QThread::LowestPriority);
    Run = [this] { run(); };
}

PreviewThread::~PreviewThread()
{
    // The fiber's stack refers to the members: unwind it before they go, then let the workers finish
    // what they have begun.
    if (ThreadState() != ThreadStates::NotRunning)
        Stop();
    mDecoders.clear();
    mDecoders.waitForDone();
}

bool PreviewThread::Queue(const std::shared_ptr<FolderItem>& file, quint32 rowID)
{
    if (!file || mPending.count(file) || mFailed.contains(file->NativePath()))
        return false;
    mPending.emplace(file, startDecoding(file->NativePath()));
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
    mPending.clear();
    mDecoders.clear();
}

void PreviewThread::run()
{
    while (!Files.empty()) {
        const std::shared_ptr<FolderItem> file = Files.front();
        const quint32 rowID = Rows.front();
        const quint64 generation = mGeneration;
        const std::shared_ptr<Decoded> decoded = mPending.at(file);
        // Clearing drops decodings that have not started: their result never comes.
        while (!decoded->done.load(std::memory_order_acquire) && generation == mGeneration)
            Sleep(1);
        if (generation != mGeneration)
            continue; // cleared meanwhile: the queue holds other files now
        if (decoded->thumbnail.isNull()) {
            mFailed.insert(file->NativePath());
        } else {
            imageDict[file] = std::make_shared<Picture>(decoded->thumbnail);
            const int row = mSource.RowByID(rowID);
            if (View && row >= 0)
                View->InvalidateRowAt(row);
        }
        Files.pop_front();
        Rows.pop_front();
        mPending.erase(file);
        YieldToNext();
    }
}

std::shared_ptr<PreviewThread::Decoded> PreviewThread::startDecoding(const QString& path)
{
    auto decoded = std::make_shared<Decoded>();
    mDecoders.start([decoded, path] {
        decoded->thumbnail = makeThumbnail(path);
        decoded->done.store(true, std::memory_order_release);
    });
    return decoded;
}

QImage PreviewThread::makeThumbnail(const QString& path)
{
    QImageReader reader(path);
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
