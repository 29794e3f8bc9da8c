/*
 * Starts the Qt application, shows reports of unhandled exceptions in a message box and runs an
 * empty main window until the event loop ends.
 */
#include "Guard.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    // Qt takes this policy only before the application object exists, so it has to come first.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    QApplication::setApplicationVersion(QStringLiteral("1.17.2.0"));
    setUnhandledExceptionReporter([](const QString& report) {
        QMessageBox::critical(nullptr, QStringLiteral("Tabulon"), report);
    });

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tabulon"));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
