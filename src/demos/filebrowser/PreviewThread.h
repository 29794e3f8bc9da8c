// PreviewThread: makes the thumbnails of the file browser's picture files. It is a cooperative thread
// (Thread.h), so its queue and imageDict live on the GUI thread and need no lock. Each file is decoded on
// a worker of the thread's own pool, started when the file is queued, which hands back a plain QImage;
// the thread takes the results in queue order, one a pass, and yields while the head's is not ready.
//
//   Files, Rows     the queue, oldest first: a picture file and the row ID of the row that showed it
//                   (an ID, so that a thumbnail reaches its own row after rows were inserted or removed)
//   imageDict       finished thumbnails by file object (the row tag's object, compared as an object)
//   Queue           appends a file unless it is pending already or its path gave no picture before (for
//                   as long as the thread lives); starts the thread when it is not running
//   Clear           empties the queue and imageDict; decoding in flight is dropped when it returns
//
// A thumbnail is 100 x 100 with an alpha channel; the picture is squeezed into its top left 99 x 99,
// whatever its proportions. Stopping the thread (closing the window, or destroying it) drops what is in
// flight; the destructor waits for the workers.
#pragma once

#include "Thread.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <memory>
#include <unordered_map>

class FolderItem;
class Picture;
class tbDataSource;

namespace TarvoTabulon {
class Tabulon;
}

class PreviewThread : public Thread {
public:
    // source answers the rows of the IDs queued; view is redrawn. Neither is owned.
    PreviewThread(TarvoTabulon::Tabulon* view, tbDataSource& source);
    ~PreviewThread() override;

    bool Queue(const std::shared_ptr<FolderItem>& file, quint32 rowID);
    void Clear();
    bool isPending(const std::shared_ptr<FolderItem>& file) const { return mPending.count(file) != 0; }

    std::deque<std::shared_ptr<FolderItem>> Files;
    std::deque<quint32> Rows;
    std::unordered_map<std::shared_ptr<FolderItem>, std::shared_ptr<Picture>> imageDict;

    static constexpr int thumbnailSize = 100;
    // Images of more pixels give no thumbnail: what Qt's default allocation limit (256 MB) lets a reader
    // decode at four bytes a pixel.
    static constexpr qint64 maximumPixels = qint64(64) * 1024 * 1024;
    // The thumbnail of the picture file at path; a null image when the file holds no picture it can read
    // (not a picture, truncated, too large). Safe on any thread.
    static QImage makeThumbnail(const QString& path);

private:
    // What a worker hands back; shared with it, since a worker may finish after the queue forgot it.
    struct Decoded {
        QImage thumbnail;
        std::atomic<bool> done { false };
    };
    void run();
    std::shared_ptr<Decoded> startDecoding(const QString& path);

    QPointer<TarvoTabulon::Tabulon> View;
    tbDataSource& mSource;
    // The files queued, each with its decoding.
    std::unordered_map<std::shared_ptr<FolderItem>, std::shared_ptr<Decoded>> mPending;
    QSet<QString> mFailed; // paths that gave no picture
    quint64 mGeneration = 0; // counts Clear, so that a result from before it is dropped
    QThreadPool mDecoders;
};
