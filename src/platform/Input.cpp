/*
 * Keeps one running record of pointer position, buttons and modifiers, fed by input events, and
 * answers state queries from it. An application-wide event filter passes events to noteInputEvent,
 * and the drag notes correct the buttons when no release arrives. Queries go through
 * currentInputState, which prefers a living FakeInput to the record. The contextual flags stand
 * apart: they hold what was last set, and a FakeInput does not change them.
 */
#include "Input.h"

#include "System.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>

namespace {
FakeInput* gFake = nullptr;
InputState gTracked;
// Stays false until an event gives a position; until then currentInputState asks QCursor.
bool gSeenPointer = false;
bool gContextualClick = false;
bool gContextualMenuKey = false;
// A drag of this application's own is running (Qt's drag loop): its end is seen.
bool gOwnDrag = false;

class InputTracker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        platform_detail::noteInputEvent(event);
        // While Qt runs a drag the pointer is reported by the drag events alone, relative to their widget.
        const QEvent::Type type = event->type();
        // noteInputEvent has no widget to map from, so a drag's position is worked out here: a
        // widget at (100, 50) on screen and a drop position of (5, 7) give (105, 57).
        if ((type == QEvent::DragEnter || type == QEvent::DragMove) && watched->isWidgetType()) {
            const auto* drop = static_cast<const QDropEvent*>(event);
            // The widget's offset, mapped in whole pixels, keeps whole positions whole.
            const QPoint origin = static_cast<QWidget*>(watched)->mapToGlobal(QPoint(0, 0));
            gTracked.globalPosition = QPointF(origin) + drop->position();
            gSeenPointer = true;
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }
};
} // namespace

void platform_detail::ensureInputTracking()
{
    static InputTracker* tracker = nullptr;
    // Without an application nothing is installed and tracker stays null, so a later call can
    // still do it.
    if (tracker || !QCoreApplication::instance())
        return;
    tracker = new InputTracker;
    tracker->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
}

void platform_detail::noteInputEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* e = static_cast<const QMouseEvent*>(event);
        gTracked.globalPosition = e->globalPosition();
        gTracked.buttons = e->buttons();
        gTracked.modifiers = e->modifiers();
        gSeenPointer = true;
        break;
    }
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        gTracked.modifiers = static_cast<const QInputEvent*>(event)->modifiers();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const auto* e = static_cast<const QDropEvent*>(event);
        // A drop ends the drag, so the buttons count as released even if the event still lists
        // them.
        gTracked.buttons = event->type() == QEvent::Drop ? Qt::NoButton : e->buttons();
        gTracked.modifiers = e->modifiers();
        break;
    }
    case QEvent::DragLeave:
        // Nothing more is heard of another application's drag once it leaves: its button is not taken
        // to be held from now on.
        if (!gOwnDrag)
            gTracked.buttons = Qt::NoButton;
        break;
    default:
        break;
    }
}

void platform_detail::noteDragStarted()
{
    gOwnDrag = true;
}

void platform_detail::noteDragFinished()
{
    gOwnDrag = false;
    gTracked.buttons = Qt::NoButton;
}

void platform_detail::setContextualClick(bool contextual)
{
    gContextualClick = contextual;
}

void platform_detail::setContextualMenuKey(bool fromKeys)
{
    gContextualMenuKey = fromKeys;
}

InputState currentInputState()
{
    // The fake answers whole, default position included, with no fallback to the cursor.
    if (gFake)
        return gFake->state;
    InputState state = gTracked;
    if (!gSeenPointer)
        state.globalPosition = QCursor::pos();
    return state;
}

bool IsContextualClick()
{
    return gContextualClick;
}

bool IsContextualMenuKey()
{
    return gContextualMenuKey;
}

bool System::MouseDown()
{
    return currentInputState().buttons != Qt::NoButton;
}

bool Keyboard::AsyncShiftKey()
{
    return currentInputState().modifiers & Qt::ShiftModifier;
}
bool Keyboard::AsyncCommandKey()
{
    return currentInputState().modifiers & Qt::ControlModifier;
}
bool Keyboard::AsyncOptionKey()
{
    return currentInputState().modifiers & Qt::AltModifier;
}
bool Keyboard::AsyncControlKey()
{
    return currentInputState().modifiers & Qt::MetaModifier;
}

int KeyCode::of(const QString& key)
{
    // Only the first UTF-16 unit counts, so a key of "Ab" gives 65.
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

FakeInput::FakeInput()
{
    // One fake at a time: the destructor clears the slot and does not restore an earlier one.
    Q_ASSERT(!gFake);
    gFake = this;
}

FakeInput::~FakeInput()
{
    gFake = nullptr;
}
