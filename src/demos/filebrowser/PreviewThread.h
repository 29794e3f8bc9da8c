// PreviewThread: makes the thumbnails of the file browser's picture files. It is a cooperative thread
// (Thread.h), so its queue and imageDict live on the GUI thread and need no lock. Each file is decoded on
// a worker of a pool that every browser shares, which hands back a plain QImage; the thread starts the
// decodings of the first files of its queue, takes the results in queue order, one a pass, and yields
// while the head's is not ready.
//
//   Files, Rows     the queue, oldest first: a picture file and the row ID of the row that showed it
//                   (an ID, so that a thumbnail reaches its own row after rows were inserted or removed)
//   imageDict       finished thumbnails by file object (the row tag's object, compared as an object),
//                   until the data source collects them; at most thumbnailCacheSize, the oldest going
//                   first, so that thumbnails of rows scrolled away before they were drawn do not pile up
//   Queue           appends a file unless it is queued already or it gave no picture before as it is
//                   listed now (its path, size and modification time, for as long as the thread lives):
//                   a picture listed while it was being written is tried again once listed with its
//                   new size or time, a broken one listed anew is not; starts the thread when it is
//                   not running
//   Clear           empties the queue and imageDict; decoding in flight is dropped when it returns
//
// A file whose row has left the view and its neighbourhood (a screenful either way) by the time the
// thread comes to it leaves the queue undecoded: drawn again, it is queued again. So paging through
// thousands of pictures decodes what is shown, not everything that was once shown.
//
// A thumbnail is 100 x 100 with an alpha channel; the picture is squeezed into its top left 99 x 99,
// whatever its proportions. A file is opened by its path's own bytes, and only when it is a regular file:
// a FIFO, a socket or a device named like a picture is never opened, so no decoder waits on one. Stopping
// the thread (closing the window, or destroying it) drops what is in flight, and waits for nothing.
#pragma once

#include "Thread.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>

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
    bool isQueued(const std::shared_ptr<FolderItem>& file) const { return mQueued.count(file) != 0; }

    std::deque<std::shared_ptr<FolderItem>> Files;
    std::deque<quint32> Rows;
    std::unordered_map<std::shared_ptr<FolderItem>, std::shared_ptr<Picture>> imageDict;

    static constexpr int thumbnailSize = 100;
    // The thumbnails kept: in imageDict, and by the data source as rows' own pictures. Three screenfuls
    // of a tall window.
    static constexpr std::size_t thumbnailCacheSize = 200;
    // Images of more pixels give no thumbnail: what Qt's default allocation limit (256 MB) lets a reader
    // decode at four bytes a pixel.
    static constexpr qint64 maximumPixels = qint64(64) * 1024 * 1024;
    // The thumbnail of the picture file at path (its bytes); a null image when it is no regular file or
    // holds no picture that can be read (not a picture, truncated, too large). Safe on any thread.
    static QImage makeThumbnail(const QByteArray& path);
    static QImage makeThumbnail(const QString& path);

private:
    // What a worker hands back; shared with it, since a worker may finish after the queue forgot it.
    struct Decoded {
        QImage thumbnail;
        std::atomic<bool> done { false };
        std::atomic<bool> cancelled { false };
    };
    void run();
    void dropFilesOutOfView();
    void startDecodings();
    void file(const std::shared_ptr<FolderItem>& item, const QImage& thumbnail);
    void cancelDecodings();
    bool nearView(quint32 rowID) const;

    QPointer<TarvoTabulon::Tabulon> View;
    tbDataSource& mSource;
    std::unordered_set<std::shared_ptr<FolderItem>> mQueued;
    // The decodings started, by file; for the first files of the queue only.
    std::unordered_map<std::shared_ptr<FolderItem>, std::shared_ptr<Decoded>> mDecoding;
    std::unordered_map<std::shared_ptr<FolderItem>, quint64> mFiledAt; // imageDict's entries by age
    quint64 mFilings = 0;
    // The files that gave no picture, by failureKey.
    static QByteArray failureKey(const FolderItem& file);
    QSet<QByteArray> mFailed;
    quint64 mGeneration = 0; // counts Clear, so that a result from before it is dropped
};
