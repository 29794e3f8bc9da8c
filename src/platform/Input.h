// The pointer and keyboard state the framework reads outside events: System::MouseDown (System.h), a
// window's MouseX/MouseY (DesktopWindow.h) and the Keyboard module below, all through one seam.
//
// Built in, the state is what the last input event delivered to any widget of the application said
// (Wayland reports no global pointer position, so the last position seen is the one used), and the end of a
// drag that Qt ran counts as the button's release; so does another application's drag leaving, after
// which nothing more is heard of it. Tests replace the whole state with a FakeInput.
//
// On Linux the framework's Command key is Ctrl, its Control key is Meta and its Option key is Alt.
#pragma once

#include <QPointF>
#include <Qt>

class QString;

struct InputState {
    QPointF globalPosition;
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The state now: the fake one while a FakeInput lives, else the built-in one.
InputState currentInputState();

// True when the press being handled is a contextual click (the right button).
bool IsContextualClick();
// True while the contextual menu being built was asked for from the keyboard (the Menu key), not by a click.
bool IsContextualMenuKey();

namespace Keyboard {
bool AsyncShiftKey();
bool AsyncCommandKey();
bool AsyncOptionKey();
bool AsyncControlKey();
} // namespace Keyboard

// The framework's codes for the keys that type no text, as the first character of the key a KeyDown
// handler receives (DesktopUIControl::keyString makes them from Qt's keys).
namespace KeyCode {
constexpr int Home = 1;
constexpr int Enter = 3;
constexpr int End = 4;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int LineFeed = 10;
constexpr int PageUp = 11;
constexpr int PageDown = 12;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Left = 28;
constexpr int Right = 29;
constexpr int Up = 30;
constexpr int Down = 31;
constexpr int Space = 32;
constexpr int Delete = 127;

// The code of a key's first character; 0 for an empty key.
int of(const QString& key);
} // namespace KeyCode

// Replaces the state the framework reads while it lives; assign what a test needs.
class FakeInput {
public:
    FakeInput();
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    InputState state;
};

class QEvent;
namespace platform_detail {
// Watches the application's input events (installed once, by the first control).
void ensureInputTracking();
// The built-in state after an input event; the controls call it for the events they handle themselves.
void noteInputEvent(const QEvent* event);
// A drag of the application's own starts (Qt runs it), and it has ended: its button is up, whatever
// the last event said.
void noteDragStarted();
void noteDragFinished();
// The press a control is handling, for IsContextualClick.
void setContextualClick(bool contextual);
// The contextual menu a control builds, for IsContextualMenuKey.
void setContextualMenuKey(bool fromKeys);
} // namespace platform_detail
