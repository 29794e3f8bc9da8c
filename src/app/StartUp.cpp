#include "StartUp.h"

#include "App.h"
#include "FileTypes1.h"
#include "Guard.h"
#include "MainMenuBar.h"
#include "WindowRender.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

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
int usage()
{
    std::fprintf(stderr, "usage: tabulon-demo [--render NAME FILE | --render-all DIR]\n");
    return 2;
}
} // namespace

int runApplication(int argc, char** argv)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // The report is on stderr already; a person at the screen sees it too.
    setUnhandledExceptionReporter([](const QString& report) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QStringLiteral("Tabulon"), report);
    });

    const std::unique_ptr<class App> app = guarded([] { return startApplication(); });
    if (!app)
        return 1;

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        if (arguments.size() == 3 && arguments[0] == QLatin1String("--render"))
            return guarded([&] { return renderWindow(arguments[1], arguments[2]); }, 1);
        if (arguments.size() == 2 && arguments[0] == QLatin1String("--render-all"))
            return guarded([&] { return renderAllWindows(arguments[1]); }, 1);
        return usage();
    }

    QTimer::singleShot(0, &application, [&app] { guarded([&app] { app->Event_Opening(); }); });
    return application.exec();
}
