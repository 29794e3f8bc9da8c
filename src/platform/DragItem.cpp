/*
 * Wraps Qt's MIME data for both ends of a drag and runs the outgoing one. The data is owned while
 * an item is being filled, borrowed when it comes from an event, and only observed once it has
 * been handed over for a drag; mimeData() picks the one in force, and the readers go through it.
 * Setters go through writable(). Drag() passes the item to the installed runner, or to QDrag when
 * there is none, and translates the resulting action.
 */
#include "DragItem.h"

#include "Input.h"
#include "Picture.h"

#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScopeGuard>
#include <QUrl>
#include <QWidget>

namespace {
// Empty until setDragRunner() fills it. The reference lets that function swap the stored runner in
// place.
DragRunner& runnerSlot()
{
    static DragRunner runner;
    return runner;
}

Qt::DropAction runWithQDrag(DragItem& item)
{
    QWidget* source = item.source();
    // Leaves before the data is taken, so the item keeps it; Drag() then reports no drop.
    if (!source)
        return Qt::IgnoreAction;
    auto* drag = new QDrag(source);
    // QDrag takes ownership of the data here.
    drag->setMimeData(item.takeMimeData());
    if (const auto picture = item.DragPicture()) {
        QPixmap pixmap = QPixmap::fromImage(picture->image());
        drag->setPixmap(pixmap);
        // The hot spot is the pointer's place within the picture: with the pointer at 50,40 and
        // the rectangle at 30,25 it is 20,15, so the picture starts out over the dragged
        // rectangle.
        const QPoint pointer = source->mapFromGlobal(currentInputState().globalPosition.toPoint());
        drag->setHotSpot(pointer - item.dragRect().topLeft());
    }
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
}
} // namespace

DragItem::Types DragItem::typeOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return Types::Copy;
    case Qt::MoveAction:
        return Types::Move;
    case Qt::LinkAction:
        return Types::Link;
    default:
        return Types::Default;
    }
}

DragItem::Types DragItem::actionOf(const QDropEvent& event)
{
    // An action counts as chosen only while a modifier key is held. A plain drag gives Default
    // even if Qt proposes a move.
    return event.modifiers() == Qt::NoModifier ? Types::Default : typeOf(event.proposedAction());
}

QString DragItem::mimeTypeFor(const QString& type)
{
    // Writing, reading and testing raw data must all use this same prefix, or stored data would
    // not be found.
    return QStringLiteral("application/x-tabulon-") + type;
}

DragItem::DragItem(QWidget* source, int left, int top, int width, int height)
    : mSource(source)
    , mRect(left, top, width, height)
    , mOwned(std::make_unique<QMimeData>())
{
}

DragItem::DragItem(const QMimeData* data)
    : mIncoming(data)
{
}

DragItem::~DragItem() = default;

const QMimeData* DragItem::mimeData() const
{
    // Owned data comes first: an item written to after its drag has a fresh object, which then
    // replaces the sent one.
    if (mOwned)
        return mOwned.get();
    return mIncoming ? mIncoming.data() : mSent.data();
}

QMimeData* DragItem::takeMimeData()
{
    // Must come before release(), which leaves mOwned empty. The caller owns the result.
    mSent = mOwned.get();
    return mOwned.release();
}

bool DragItem::sameDrag(const DragItem& other) const
{
    // Compares objects, not contents. Once an incoming item has been written to, it holds a copy
    // and no longer matches; items without data match nothing.
    const QMimeData* data = mimeData();
    return data && data == other.mimeData();
}

// Writing to an incoming item starts a copy of its data, so that what Qt owns is never changed.
QMimeData* DragItem::writable()
{
    if (!mOwned) {
        // For an item whose data was already sent there is nothing incoming to copy, so it starts
        // empty.
        mOwned = std::make_unique<QMimeData>();
        if (const QMimeData* incoming = mIncoming.data()) {
            for (const QString& format : incoming->formats())
                mOwned->setData(format, incoming->data(format));
        }
        mIncoming = nullptr;
    }
    return mOwned.get();
}

QString DragItem::Text() const
{
    const QMimeData* data = mimeData();
    return data ? data->text() : QString();
}

void DragItem::Text(const QString& value)
{
    writable()->setText(value);
}

bool DragItem::TextAvailable() const
{
    const QMimeData* data = mimeData();
    return data && data->hasText();
}

QByteArray DragItem::RawData(const QString& type) const
{
    const QMimeData* data = mimeData();
    // Missing data and empty data look alike here; RawDataAvailable tells them apart.
    return data ? data->data(mimeTypeFor(type)) : QByteArray();
}

void DragItem::RawData(const QString& type, const QByteArray& data)
{
    writable()->setData(mimeTypeFor(type), data);
}

// The type name is this application's own, which no other application reads.
void DragItem::PrivateRawData(const QString& type, const QByteArray& data)
{
    RawData(type, data);
}

bool DragItem::RawDataAvailable(const QString& type) const
{
    const QMimeData* data = mimeData();
    return data && data->hasFormat(mimeTypeFor(type));
}

std::shared_ptr<::Picture> DragItem::Picture() const
{
    const QMimeData* data = mimeData();
    if (!data || !data->hasImage())
        return nullptr;
    // Image data that does not convert to a QImage comes out null, so the result can be null
    // although PictureAvailable is True.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return nullptr;
    return std::make_shared<::Picture>(image);
}

void DragItem::Picture(const std::shared_ptr<::Picture>& value)
{
    if (value)
        writable()->setImageData(value->image());
}

bool DragItem::PictureAvailable() const
{
    const QMimeData* data = mimeData();
    return data && data->hasImage();
}

bool DragItem::FolderItemAvailable() const
{
    return !filePaths().isEmpty();
}

QStringList DragItem::filePaths() const
{
    QStringList paths;
    const QMimeData* data = mimeData();
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

QList<QByteArray> DragItem::nativeFilePaths() const
{
    QList<QByteArray> paths;
    const QMimeData* data = mimeData();
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (const QByteArray path = nativePathOfUrl(url); !path.isEmpty())
            paths << path;
    }
    return paths;
}

QByteArray nativePathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QString host = url.host(QUrl::FullyEncoded);
    // Decodes to bytes without passing through QString, so a name that is not valid UTF-8
    // survives: %FF becomes the single byte 0xFF.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return host.isEmpty() ? path : "//" + host.toLatin1() + path;
}

DragItem::Types DragItem::Drag()
{
    const DragRunner& runner = runnerSlot();
    platform_detail::noteDragStarted();
    // Qt ran its own event loop: the release it took never reached the application.
    const auto finished = qScopeGuard([] { platform_detail::noteDragFinished(); });
    // Cleared first, so that an earlier drop does not show while this drag runs.
    mDropped = false;
    const Qt::DropAction action = runner ? runner(*this) : runWithQDrag(*this);
    mDropped = action != Qt::IgnoreAction;
    // Default may also stand for an action typeOf() does not map; mDropped tells that from a drag
    // that was not taken.
    return mDropped ? typeOf(action) : Types::Default;
}

DragRunner setDragRunner(DragRunner runner)
{
    // After the swap the parameter holds the previous runner, which the caller can put back later.
    // Passing an empty one brings QDrag back.
    std::swap(runnerSlot(), runner);
    return runner;
}
