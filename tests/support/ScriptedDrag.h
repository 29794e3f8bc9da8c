// The platform's drag played by a script, for tests: the offscreen platform has no window system to run
// QDrag::exec against. While a ScriptedDrag lives, every drag that a DragItem starts delivers Qt's own
// drag events (enter, a move per point, then the drop or a leave) with the drag's data to the target
// widget, synchronously or at turns of a loop of its own (turnsLoop), as QDrag::exec would within its loop,
// and answers the action the drop took.
#pragma once

#include "DragItem.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class ScriptedDrag {
public:
    ScriptedDrag();
    ~ScriptedDrag();
    ScriptedDrag(const ScriptedDrag&) = delete;
    ScriptedDrag& operator=(const ScriptedDrag&) = delete;

    // Where the next drags go: points of target (widget coordinates), the last one the drop. With no
    // target or no points the drag ends at once without a drop (the user pressed Escape).
    QPointer<QWidget> target;
    QList<QPoint> path;
    // False: the pointer leaves the target after the last point and the drag ends without a drop.
    bool drop = true;
    // Held during the drag: none proposes the default action (a move), Ctrl a copy.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Runs after the drop, still inside the drag (the drag's data is alive).
    std::function<void()> afterDrop;
    // True: the drag runs an event loop of its own, as QDrag::exec does, and delivers each of its events
    // (the enter, a move per point, the drop or the leave) at a turn of that loop, so that what the loop
    // runs meanwhile (a deferred delete, a timer) comes among them. beforeStep runs at each of those turns,
    // before the event, with the event's number from 0.
    bool turnsLoop = false;
    std::function<void(int step)> beforeStep;

    // What the drags carried and how they ended.
    int runs = 0;
    QStringList formats; // of the last drag
    QString text; // of the last drag
    QByteArray rawData(const QString& type) const;
    Qt::DropAction result = Qt::IgnoreAction; // of the last drag

private:
    Qt::DropAction play(DragItem& item);

    DragRunner mPrevious;
    QList<QPair<QString, QByteArray>> mData;
};
