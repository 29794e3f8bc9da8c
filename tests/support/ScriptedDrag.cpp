/*
 * Plays a drag without a window system: the constructor installs play() as the drag runner and the
 * destructor puts the former runner back, so nested instances must end in reverse order. play()
 * records the drag's data, then sends the target one event per step, from a plain loop or from
 * timer turns of a nested event loop.
 */
#include "ScriptedDrag.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QTimer>
#include <memory>

ScriptedDrag::ScriptedDrag()
    : mPrevious(setDragRunner([this](DragItem& item) { return play(item); }))
{
}

ScriptedDrag::~ScriptedDrag()
{
    setDragRunner(std::move(mPrevious));
}

QByteArray ScriptedDrag::rawData(const QString& type) const
{
    // Looks in the copies that play() made; a format the drag lacked gives an empty array, just as
    // empty data does.
    const QString format = DragItem::mimeTypeFor(type);
    for (const auto& [name, bytes] : mData) {
        if (name == format)
            return bytes;
    }
    return {};
}

Qt::DropAction ScriptedDrag::play(DragItem& item)
{
    ++runs;
    result = Qt::IgnoreAction;
    // Qt owns the data of a running drag, and drops it once the drag is over.
    const std::unique_ptr<QMimeData> data(item.takeMimeData());
    formats = data ? data->formats() : QStringList();
    text = data ? data->text() : QString();
    // Copies the bytes, since the QMimeData dies when play() returns.
    mData.clear();
    for (const QString& format : std::as_const(formats))
        mData.append({ format, data->data(format) });
    if (!data || !target || path.isEmpty())
        return result;

    // The drag's events in their order, each answering whether the drag goes on; the target may go at any
    // turn.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    bool accepted = false;
    // Sends event k and answers whether another follows. With two points, k = 0 enters at path[0],
    // 1 and 2 move to path[0] and path[1], and 3 drops at path[1]. If the enter is refused, k = 1
    // is already the leave.
    const auto step = [&](int k) {
        QWidget* widget = target.data();
        if (!widget)
            return false;
        if (k == 0) {
            QDragEnterEvent enter(path.first(), actions, data.get(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(widget, &enter);
            accepted = enter.isAccepted();
            return true;
        }
        if (k <= path.size() && accepted) {
            QDragMoveEvent move(path[k - 1], actions, data.get(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(widget, &move);
            accepted = move.isAccepted();
            return true;
        }
        if (!drop || !accepted) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(widget, &leave);
            return false;
        }
        QDropEvent dropEvent(path.last(), actions, data.get(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(widget, &dropEvent);
        // QDrag::exec proposes a move unless a modifier key asks for another action.
        if (dropEvent.isAccepted())
            result = modifiers == Qt::NoModifier ? Qt::MoveAction : dropEvent.dropAction();
        // Runs after a refused drop too, with result already settled.
        if (afterDrop)
            afterDrop();
        return false;
    };
    if (!turnsLoop) {
        for (int k = 0; step(k); ++k) {
        }
        return result;
    }
    QEventLoop loop;
    QTimer turn;
    int k = 0;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        if (beforeStep)
            beforeStep(k);
        if (!step(k++))
            loop.quit();
    });
    // An interval of zero fires once per turn of the loop.
    turn.start(0);
    loop.exec();
    return result;
}
