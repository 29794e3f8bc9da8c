/*
 * Sits in front of Qt's message handler and drops a fixed list of warnings. quietOffscreenNotices
 * installs the filter and keeps the handler it replaced, to which the filter forwards the rest. A
 * second call would store the filter as its own predecessor, and forwarding would then never end.
 */
#include "OffscreenNotices.h"

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler previousHandler = nullptr;

bool isOffscreenNotice(QtMsgType type, const QString& message)
{
    static const char* const notices[] = {
        "This plugin does not support propagateSizeHints()",
        "This plugin does not support raise()",
        "This plugin does not support lower()",
        "This plugin does not support setParent!",
        "This plugin does not support setting window opacity",
        "This plugin does not support setting window masks",
        "This plugin does not support grabbing the keyboard",
        "This plugin does not support grabbing the mouse",
        "This plugin does not support QCursor::setPos()",
    };
    // Only warnings are dropped: the same text at another severity passes.
    if (type != QtWarningMsg)
        return false;
    for (const char* notice : notices) {
        // A prefix match, so text that follows the notice does not matter.
        if (message.startsWith(QLatin1String(notice)))
            return true;
    }
    return false;
}

void filterOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isOffscreenNotice(type, message) && previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void quietOffscreenNotices()
{
    previousHandler = qInstallMessageHandler(filterOffscreenNotices);
}
