// Shared by the canvas's input tests: a pointer that sends mouse events to a widget and keeps the
// framework's pointer state in step, and a host that logs the canvas's input events with their
// coordinates and claims the ones it is told to.
#pragma once

#include "DesktopMenuItem.h"
#include "Input.h"
#include "TarvoScrollingCanvas.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <ostream>
#include <type_traits>
#include <vector>

// Readable QStrings in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The framework reads the pointer and the button outside events (System::MouseDown, the window's
// MouseX/MouseY): as the platform does, the state changes before the event is delivered. Positions are
// relative to the target widget.
struct Pointer {
    explicit Pointer(QWidget& target)
        : target(&target)
    {
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        held = button;
        send(QEvent::MouseButtonPress, at, button);
    }
    // A move with the button held.
    void drag(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton); }
    void release(QPoint at)
    {
        const Qt::MouseButton button = held;
        held = Qt::NoButton;
        send(QEvent::MouseButtonRelease, at, button);
    }
    // A move without a button.
    void move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton); }
    // The pointer moves, or the button goes up, where no event reaches the target (another window).
    void placeAt(QPoint at) { input.state.globalPosition = target->mapToGlobal(QPointF(at)); }
    void letGo() { held = Qt::NoButton, input.state.buttons = Qt::NoButton; }

    FakeInput input;
    QPointer<QWidget> target;
    Qt::MouseButton held = Qt::NoButton;

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        placeAt(at);
        input.state.buttons = held;
        QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    }
};

// Logs each input event of the canvas as its name followed by its numbers ("MouseDownScrollingLayer 50
// 60"); a Boolean event answers True when its name is in claims, and a claimed menu build adds an item.
struct InputLog {
    explicit InputLog(TarvoScrollingCanvas& c)
    {
        record(c.MouseDown, "MouseDown");
        record(c.MouseDownOverlayLayer, "MouseDownOverlayLayer");
        record(c.MouseDownScrollingLayer, "MouseDownScrollingLayer");
        record(c.MouseDrag, "MouseDrag");
        record(c.MouseDragOverlayLayer, "MouseDragOverlayLayer");
        record(c.MouseDragScrollingLayer, "MouseDragScrollingLayer");
        record(c.MouseUp, "MouseUp");
        record(c.MouseUpOverlayLayer, "MouseUpOverlayLayer");
        record(c.MouseUpScrollingLayer, "MouseUpScrollingLayer");
        record(c.MouseMove, "MouseMove");
        record(c.MouseMoveOverlayLayer, "MouseMoveOverlayLayer");
        record(c.MouseMoveScrollingLayer, "MouseMoveScrollingLayer");
        record(c.MouseEnter, "MouseEnter");
        record(c.MouseExit, "MouseExit");
        record(c.DoublePressed, "DoublePressed");
        record(c.ConstructContextualMenu, "ConstructContextualMenu");
        record(c.ConstructContextualMenuOverlayLayer, "ConstructContextualMenuOverlayLayer");
        record(c.ConstructContextualMenuScrollingLayer, "ConstructContextualMenuScrollingLayer");
        record(c.ContextualMenuItemSelected, "ContextualMenuItemSelected");
        record(c.ContextualMenuActionOverlayLayer, "ContextualMenuActionOverlayLayer");
        record(c.ContextualMenuActionScrollingLayer, "ContextualMenuActionScrollingLayer");
        record(c.DragOver, "DragOver");
        record(c.DragOverOverlayLayer, "DragOverOverlayLayer");
        record(c.DragOverScrollingLayer, "DragOverScrollingLayer");
        record(c.DropObject, "DropObject");
        record(c.DropObjectOverlayLayer, "DropObjectOverlayLayer");
        record(c.DropObjectScrollingLayer, "DropObjectScrollingLayer");
        record(c.DragExit, "DragExit");
        record(c.KeyDown, "KeyDown");
        record(c.EdgeScroll, "EdgeScroll");
        record(c.Deactivated, "Deactivated");
    }
    ~InputLog()
    {
        for (const auto& reset : resets)
            reset();
    }
    InputLog(const InputLog&) = delete;
    InputLog& operator=(const InputLog&) = delete;

    // The entries that start with the given text, in order.
    QStringList only(const QString& prefix) const
    {
        return log.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }
    QStringList take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    QStringList log;
    QSet<QString> claims;

private:
    template <typename R, typename... Args> void record(Event<R(Args...)>& event, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        event = [this, n](Args... args) {
            QStringList entry { n };
            (describe(entry, args), ...);
            log << entry.join(QLatin1Char(' '));
            if constexpr (std::is_same_v<R, bool>) {
                const bool claimed = claims.contains(n);
                // A layer that builds the contextual menu adds one item.
                if (claimed && n.startsWith(QLatin1String("ConstructContextualMenu")))
                    (addItemTo(args), ...);
                return claimed;
            }
        };
        resets.push_back([&event] { event = nullptr; });
    }
    static void describe(QStringList& entry, int v) { entry << QString::number(v); }
    static void describe(QStringList& entry, double v) { entry << QString::number(v); }
    // A key by its character code.
    static void describe(QStringList& entry, const QString& key)
    {
        entry << QString::number(key.isEmpty() ? 0 : key.at(0).unicode());
    }
    template <typename T> static void describe(QStringList&, const T&) { }
    static void addItemTo(const std::shared_ptr<DesktopMenuItem>& base)
    {
        base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Item")));
    }
    template <typename T> static void addItemTo(const T&) { }

    std::vector<std::function<void()>> resets;
};
