// The framework's MessageBox: shows a message to the user and waits for it to be dismissed. Every message
// goes through one sink, which tests (and headless runs) replace to record the messages instead.
#pragma once

#include <QString>
#include <functional>

void MessageBox(const QString& message);

// Receives every message; an empty sink restores the built-in one, a modal dialog over the active window.
// Answers the previous sink.
using MessageBoxSink = std::function<void(const QString& message)>;
MessageBoxSink setMessageBoxSink(MessageBoxSink sink);
