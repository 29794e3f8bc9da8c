/*
 * Turns the exception in flight into one line of text, writes it to stderr, then hands it to the
 * installed reporter if there is one. Stderr comes first, so a reporter that throws cannot lose
 * the text. Such a second exception ends here with a fixed message.
 */
#include "Guard.h"

#include "Exceptions.h"

#include <cstdio>

namespace {
UnhandledExceptionReporter& reporterSlot()
{
    static UnhandledExceptionReporter reporter;
    return reporter;
}

QString describeCurrentException()
{
    // The bare throw rethrows the exception in flight so that its type picks the handler; with
    // none in flight it ends in std::terminate.
    try {
        throw;
    } catch (const RuntimeException& e) {
        QString text = QStringLiteral("Unhandled %1").arg(QString::fromLatin1(e.typeName()));
        if (!e.Message().isEmpty())
            text += QStringLiteral(": ") + e.Message();
        if (e.ErrorNumber() != 0)
            text += QStringLiteral(" (error %1)").arg(e.ErrorNumber());
        return text;
    } catch (const std::exception& e) {
        return QStringLiteral("Unhandled exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unhandled exception of unknown type");
    }
}
} // namespace

UnhandledExceptionReporter setUnhandledExceptionReporter(UnhandledExceptionReporter reporter)
{
    // The swap leaves the old reporter in the parameter, which is then returned.
    std::swap(reporterSlot(), reporter);
    return reporter;
}

void reportCurrentException() noexcept
{
    try {
        const QString text = describeCurrentException();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        if (auto& reporter = reporterSlot())
            reporter(text);
    } catch (...) {
        std::fputs("Unhandled exception while reporting an exception\n", stderr);
    }
}
