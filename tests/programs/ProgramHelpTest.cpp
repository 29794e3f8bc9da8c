// tabulon-demo --help, started as its own process with no display to reach: it prints the usage and
// every window name that --render takes, and needs no Qt application for it.
#include "DemoWindows.h"
#include "WindowRender.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

TEST(ProgramHelp, ListsEveryRenderableWindowWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TABULON_DEMO_PROGRAM), { QStringLiteral("--help") });
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(out.startsWith("usage: tabulon-demo")) << out.toStdString();

    installDemoWindows();
    const std::vector<RenderableWindow> windows = renderableWindows();
    ASSERT_GT(windows.size(), 10u);
    const QStringList lines = out.split('\n');
    for (const RenderableWindow& window : windows)
        EXPECT_TRUE(lines.contains("  " + window.name)) << window.name.toStdString();
    for (const char* name : { "filter-menu", "comparison", "styles", "file-browser", "DataBaseWindow" })
        EXPECT_TRUE(lines.contains(QStringLiteral("  ") + QLatin1String(name))) << name;
}
