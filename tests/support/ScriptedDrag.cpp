#include "ScriptedDrag.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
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
    mData.clear();
    for (const QString& format : std::as_const(formats))
        mData.append({ format, data->data(format) });
    QWidget* widget = target.data();
    if (!data || !widget || path.isEmpty())
        return result;

    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(path.first(), actions, data.get(), Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &enter);
    bool accepted = enter.isAccepted();
    for (const QPoint& point : std::as_const(path)) {
        if (!accepted || !target)
            break;
        QDragMoveEvent move(point, actions, data.get(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(widget, &move);
        accepted = move.isAccepted();
    }
    if (!target)
        return result;
    if (!drop || !accepted) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(widget, &leave);
        return result;
    }
    QDropEvent dropEvent(path.last(), actions, data.get(), Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(widget, &dropEvent);
    // QDrag::exec proposes a move unless a modifier key asks for another action.
    if (dropEvent.isAccepted())
        result = modifiers == Qt::NoModifier ? Qt::MoveAction : dropEvent.dropAction();
    if (afterDrop)
        afterDrop();
    return result;
}
