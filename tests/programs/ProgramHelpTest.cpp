// tabulon-demo started as its own process with no display to reach: --help prints the usage and every
// window name that --render takes, and needs no Qt application for it; --render draws offscreen.
#include "DemoWindows.h"
#include "TestSupport.h"
#include "WindowRender.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Takes the caller's QProcess, which has to outlive this call: start() returns while the program
// is still running.
void startWithoutADisplay(QProcess& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since TestMain.cpp sets it to offscreen in this process and the
    // child would inherit it; the program has to manage without it.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TABULON_DEMO_PROGRAM), arguments);
}
} // namespace

TEST(ProgramHelp, ListsEveryRenderableWindowWithoutADisplay)
{
    QProcess program;
    startWithoutADisplay(program, { QStringLiteral("--help") });
    ASSERT_TRUE(program.waitForStarted(patienceMilliseconds));
    ASSERT_TRUE(program.waitForFinished(patienceMilliseconds)) << "the program did not end";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(out.startsWith("usage: tabulon-demo")) << out.toStdString();

    installDemoWindows();
    const std::vector<RenderableWindow> windows = renderableWindows();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_GT(windows.size(), 10u);
    const QStringList lines = out.split('\n');
    // Matches whole lines, two leading spaces included, so a name that only occurs within a longer
    // one does not count.
    for (const RenderableWindow& window : windows)
        EXPECT_TRUE(lines.contains("  " + window.name)) << window.name.toStdString();
    // Written out here, so that a window lost from both renderableWindows() and the help still
    // fails the test.
    for (const char* name : { "filter-menu", "comparison", "styles", "file-browser", "DataBaseWindow" })
        EXPECT_TRUE(lines.contains(QStringLiteral("  ") + QLatin1String(name))) << name;
}

TEST(ProgramHelp, RendersAWindowWithoutADisplay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("launcher.png"));
    QProcess program;
    startWithoutADisplay(program, { QStringLiteral("--render"), QStringLiteral("DemoMenuWindow"), file });
    ASSERT_TRUE(program.waitForStarted(patienceMilliseconds));
    ASSERT_TRUE(program.waitForFinished(patienceMilliseconds)) << "the program did not end";
    // Read once and kept, because reading empties the buffer and each check below may need the
    // text.
    const std::string errors = program.readAllStandardError().toStdString();
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(program.exitCode(), 0) << errors;
    // A null image stands for a missing file as well as an unreadable one.
    const QImage picture(file);
    EXPECT_FALSE(picture.isNull()) << errors;
}
