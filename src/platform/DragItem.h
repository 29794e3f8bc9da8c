// The framework's DragItem over QMimeData. An identity object: hold it through std::shared_ptr.
//
// Incoming (a drag over a control): wraps the drag's QMimeData, which Qt owns; once the drag is over the
// item answers as empty. Outgoing: DragItem(source, left, top, width, height) owns its data until Drag()
// hands it to Qt; the rectangle is where the dragged picture starts, relative to the source control.
//
//   Text / Text(value), TextAvailable
//   RawData(type) / RawData(type, data), PrivateRawData(type, data), RawDataAvailable(type): data under a
//     four-character type name; private data is offered to this application only
//   Picture / Picture(value), PictureAvailable, DragPicture / DragPicture(value)
//   FolderItemAvailable, filePaths: dropped files (local paths); nativeFilePaths: the same as their own bytes,
//     which need not be UTF-8
//   Drag(): runs the drag; answers the action the target took (Default when none did: wasDropped tells).
//     Tests replace the runner with setDragRunner.
//   sameDrag(other): both items carry the data of one drag (an outgoing item and the item its drop
//     delivered in this process).
//   Types: the action a drag proposes: Default (no modifier key held), Copy, Move, Link
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Picture;
class QDropEvent;
class QMimeData;
class QUrl;
class QWidget;

class DragItem {
public:
    enum class Types { Default = 0, Copy = 1, Move = 2, Link = 3 };

    // Outgoing.
    DragItem(QWidget* source, int left, int top, int width, int height);
    // Incoming: reads `data` while it lives.
    explicit DragItem(const QMimeData* data);
    ~DragItem();
    DragItem(const DragItem&) = delete;
    DragItem& operator=(const DragItem&) = delete;

    QString Text() const;
    void Text(const QString& value);
    bool TextAvailable() const;
    QByteArray RawData(const QString& type) const;
    void RawData(const QString& type, const QByteArray& data);
    void PrivateRawData(const QString& type, const QByteArray& data);
    bool RawDataAvailable(const QString& type) const;
    std::shared_ptr<::Picture> Picture() const;
    void Picture(const std::shared_ptr<::Picture>& value);
    bool PictureAvailable() const;
    std::shared_ptr<::Picture> DragPicture() const { return mDragPicture; }
    void DragPicture(std::shared_ptr<::Picture> value) { mDragPicture = std::move(value); }
    bool FolderItemAvailable() const;
    QStringList filePaths() const;
    QList<QByteArray> nativeFilePaths() const;

    Types Drag();
    // After Drag: a target accepted the drop.
    bool wasDropped() const { return mDropped; }
    bool sameDrag(const DragItem& other) const;

    QWidget* source() const { return mSource; }
    QRect dragRect() const { return mRect; }
    // The data being read or written; null once an incoming drag is over.
    const QMimeData* mimeData() const;
    // Hands an outgoing item's data over (to QDrag); the item is empty afterwards.
    QMimeData* takeMimeData();

    static Types typeOf(Qt::DropAction action);
    // The action a drag event proposes: with no modifier key held, the framework's Default.
    static Types actionOf(const QDropEvent& event);
    // The mime type under which a raw data type travels.
    static QString mimeTypeFor(const QString& type);

private:
    QMimeData* writable();

    QPointer<QWidget> mSource;
    QRect mRect;
    std::unique_ptr<QMimeData> mOwned;
    QPointer<const QMimeData> mIncoming;
    // An outgoing item's data once handed over, while Qt keeps it.
    QPointer<const QMimeData> mSent;
    bool mDropped = false;
    std::shared_ptr<::Picture> mDragPicture;
};

// The path of a local file URL as its own bytes: percent-encoded bytes taken as they stand, not read as
// UTF-8 (a name that is not UTF-8 keeps its bytes). Empty for a URL that names no local file.
QByteArray nativePathOfUrl(const QUrl& url);

// Runs an outgoing drag and answers the action the target took, Qt::IgnoreAction when there was no drop;
// the built-in runner is QDrag::exec. An empty runner restores it. Answers the previous runner.
using DragRunner = std::function<Qt::DropAction(DragItem& item)>;
DragRunner setDragRunner(DragRunner runner);
