/*
 * Turns the command line into a printed text, rendered pictures or the running application, and
 * the outcome into the exit status. Help, the platform choice and the scaling policy come before
 * QApplication is constructed; the App object comes after it, and both rendering and the event
 * loop rely on that object having been built.
 */
#include "StartUp.h"

#include "App.h"
#include "FileTypes1.h"
#include "Guard.h"
#include "MainMenuBar.h"
#include "OffscreenNotices.h"
#include "WindowRender.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>

std::unique_ptr<class App> startApplication()
{
    FileTypes1::_Initialize();
    auto app = std::make_unique<class App>();
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    QApplication::setApplicationVersion(App::ShortVersion());
    app->MenuBar(MainMenuBar::shared());
    app->bindMenuHandlers();
    return app;
}

namespace {
const char* const usageLine = "usage: tabulon-demo [--help | --render NAME FILE | --render-all DIR]\n";

int usage()
{
    std::fputs(usageLine, stderr);
    return 2;
}

// Needs no display: it is read before the Qt application exists.
int help()
{
    std::fputs(usageLine, stdout);
    std::fputs("\nWithout options the launcher opens. --render shows the window NAME (case ignored), saves it\n"
               "as a PNG in FILE and exits; --render-all saves every window as DIR/NAME.png. Without a\n"
               "display both draw offscreen. The windows:\n",
        stdout);
    for (const RenderableWindow& window : renderableWindows())
        std::printf("  %s\n", qPrintable(window.name));
    return 0;
}

// Rendering needs no screen: without a display (and no platform named) it takes the offscreen one, where
// Qt would otherwise abort on the missing display.
void renderOffscreenWithoutADisplay(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc < 2 || (std::strcmp(argv[1], "--render") != 0 && std::strcmp(argv[1], "--render-all") != 0))
        return;
    // An empty variable counts like an unset one. Qt reads the platform while QApplication is
    // constructed, so setting it later would have no effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

int runApplication(int argc, char** argv)
{
    // Help wins at any position: "--render --help x.png" prints the usage and renders nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return help();
    }
    renderOffscreenWithoutADisplay(argc, argv);
    quietOffscreenNotices();
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // The report is on stderr already; a person at the screen sees it too.
    setUnhandledExceptionReporter([](const QString& report) {
        // Offscreen, nobody could close a modal box, and the process would wait on it.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QStringLiteral("Tabulon"), report);
    });

    // Declared after the Qt application, so it is destroyed before it. A start-up that throws
    // leaves the pointer null.
    const std::unique_ptr<class App> app = guarded([] { return startApplication(); });
    if (!app)
        return 1;

    // Qt has removed the options it handles itself: "-platform offscreen --render NAME FILE"
    // leaves three arguments here.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        if (arguments.size() == 3 && arguments[0] == QLatin1String("--render"))
            return guarded([&] { return renderWindow(arguments[1], arguments[2]); }, 1);
        if (arguments.size() == 2 && arguments[0] == QLatin1String("--render-all"))
            return guarded([&] { return renderAllWindows(arguments[1]); }, 1);
        return usage();
    }

    // The zero timer fires once exec is running, so the opening happens inside the event loop.
    // Capturing app by reference holds because exec returns before app is destroyed.
    QTimer::singleShot(0, &application, [&app] { guarded([&app] { app->Event_Opening(); }); });
    return application.exec();
}
