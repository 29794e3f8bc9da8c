// Every test executable runs with the offscreen platform, the Fusion style and DejaVu Sans, so that
// geometry and pixels repeat from machine to machine.
#include "Guard.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform's notices of window features it lacks come at every show, raise or grab and
// would bury a failing test's own lines; the rest goes on as before.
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
    if (type != QtWarningMsg)
        return false;
    for (const char* notice : notices) {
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(filterOffscreenNotices);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    QApplication::setFont(font);
    return RUN_ALL_TESTS();
}
