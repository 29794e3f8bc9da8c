// The one guard through which every Qt entry point (paint, input, timer, slot, thread body) calls us.
// An exception is reported the way the framework's unhandled-exception handler does, and the caller
// gets a safe value instead; nothing is thrown into Qt.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <type_traits>

// Receives the text of every unhandled exception after it was written to stderr. The application
// installs a message box here; tests install a recorder. Answers the previous reporter.
using UnhandledExceptionReporter = std::function<void(const QString& report)>;
UnhandledExceptionReporter setUnhandledExceptionReporter(UnhandledExceptionReporter reporter);

// Reports the exception in flight (call from a catch block only).
void reportCurrentException() noexcept;

template <typename F, typename R = std::invoke_result_t<F>>
R guarded(F&& body, R fallback = R {}) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        reportCurrentException();
        return fallback;
    }
}

template <typename F>
    requires std::is_void_v<std::invoke_result_t<F>>
void guarded(F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        reportCurrentException();
    }
}
