#include "WindowRender.h"

#include "App.h"
#include "AppWindows.h"
#include "DemoMenuWindow.h"
#include "DesktopButton.h"
#include "EventLog.h"
#include "PDF_Save_Example_Window.h"
#include "PropertyWindow.h"
#include "SampleState.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "printDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
// A few events as the main demonstration logs them, so that the picture shows rows.
void logSampleEvents(EventLog& log)
{
    using P = EventLog::Pair;
    log.LogEvent(QStringLiteral("DemoWindow.Tabulon1.CellPressed"), { P { "Row", 3 }, P { "Column", 1 }, P { "x", 45 }, P { "y", 12 } });
    log.LogEvent(QStringLiteral("DemoWindow.Tabulon1.SelectionChanged"));
    log.LogEvent(QStringLiteral("DemoWindow.Tabulon1.ZoomChanged"), { P { "Zoom", 1.5 } });
    log.LogEvent(QStringLiteral("DemoWindow.Tabulon1.CellMouseEnter"), { P { "Row", 4 }, P { "Column", 0 } });
}

std::vector<RenderableWindow>& addedWindows()
{
    static std::vector<RenderableWindow> windows;
    return windows;
}

// An output dialog over the launcher, working on its grid, as a demonstration hands one its own.
template <typename Dialog> DesktopWindow* dialogOverTheLauncher()
{
    DemoMenuWindow& launcher = sharedWindow<DemoMenuWindow>();
    launcher.Show();
    auto& dialog = sharedWindow<Dialog>();
    dialog.theView(launcher.Tabulon1);
    dialog.Show();
    return &dialog;
}
} // namespace

void addRenderableWindow(RenderableWindow window)
{
    addedWindows().push_back(std::move(window));
}

std::vector<RenderableWindow> renderableWindows()
{
    std::vector<RenderableWindow> windows {
        { QStringLiteral("DemoMenuWindow"),
            [] {
                DesktopWindow& launcher = sharedWindow<DemoMenuWindow>();
                launcher.Show();
                return &launcher;
            } },
        { QStringLiteral("EventLog"),
            [] {
                auto* log = new EventLog;
                log->setAttribute(Qt::WA_DeleteOnClose);
                log->Show();
                logSampleEvents(*log);
                return log;
            } },
        { QStringLiteral("PDF_Save_Example_Window"), dialogOverTheLauncher<PDF_Save_Example_Window> },
        { QStringLiteral("printDialog"), dialogOverTheLauncher<printDialog> },
        { QStringLiteral("InspectorWIndow"),
            [] {
                // Inspecting the launcher's grid, every group open.
                DemoMenuWindow& launcher = sharedWindow<DemoMenuWindow>();
                launcher.Show();
                QApplication::setActiveWindow(&launcher);
                launcher.Tabulon1->setFocus();
                InspectorWIndow& inspector = App::Inspector();
                inspector.isOpen(true);
                inspector.PushButton1->Press();
                return &inspector;
            } },
    };
    for (const AppWindow& window : appWindows()) {
        const bool listed = std::any_of(windows.begin(), windows.end(),
            [&](const RenderableWindow& w) { return w.name.compare(window.name, Qt::CaseInsensitive) == 0; });
        if (window.show && !listed)
            windows.push_back({ window.name, window.show, {}, window.ready });
    }
    windows.insert(windows.end(), addedWindows().begin(), addedWindows().end());
    return windows;
}

namespace {
// Lets the event loop run for that long.
void settleWindows(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The grids shown, in the window or in one it floats (a menu).
QList<TarvoTabulon::Tabulon*> shownGrids()
{
    QList<TarvoTabulon::Tabulon*> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QList<TarvoTabulon::Tabulon*> grids = top->findChildren<TarvoTabulon::Tabulon*>();
        if (auto* grid = qobject_cast<TarvoTabulon::Tabulon*>(top))
            grids << grid;
        for (TarvoTabulon::Tabulon* grid : grids) {
            if (grid->isVisible())
                shown << grid;
        }
    }
    return shown;
}

// Whether every grid shown shows all it was given: on a slow machine a completion or a repaint that one
// armed may still wait when the settling time is up.
bool gridsSettled()
{
    const QList<TarvoTabulon::Tabulon*> grids = shownGrids();
    return std::none_of(grids.begin(), grids.end(),
        [](const TarvoTabulon::Tabulon* grid) { return grid->hasDeferredWork(); });
}
} // namespace

QImage renderedPicture(const RenderableWindow& entry, int settleMilliseconds)
{
    const SampleState::Fixed fixed;
    // A blinking caret would show or not by the moment of the grab.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    DesktopWindow* window = entry.show();
    if (!window)
        return {};
    settleWindows(settleMilliseconds);
    // The time settled is only a floor: a slow or busy machine may take longer to bring in what the
    // window waits for. Bounded, so that a window that never gets ready still gives its picture.
    const QDeadlineTimer patience(60000);
    while (!((!entry.ready || entry.ready(*window)) && gridsSettled()) && !patience.hasExpired())
        settleWindows(20);
    const QImage picture = entry.picture ? entry.picture(*window) : window->grab().toImage();
    if (qobject_cast<DemoMenuWindow*>(window))
        window->Hide();
    else
        window->Close();
    return picture;
}

namespace {
bool renderInto(const RenderableWindow& entry, const QString& file, int settleMilliseconds)
{
    const QImage picture = renderedPicture(entry, settleMilliseconds);
    if (picture.isNull())
        return false;
    if (picture.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}
} // namespace

int renderWindow(const QString& name, const QString& file, int settleMilliseconds)
{
    const std::vector<RenderableWindow> windows = renderableWindows();
    for (const RenderableWindow& window : windows) {
        if (window.name.compare(name, Qt::CaseInsensitive) == 0)
            return renderInto(window, file, settleMilliseconds) ? 0 : 1;
    }
    std::fprintf(stderr, "no window named %s; the windows are:\n", qPrintable(name));
    for (const RenderableWindow& window : windows)
        std::fprintf(stderr, "  %s\n", qPrintable(window.name));
    return 2;
}

int renderAllWindows(const QString& directory, int settleMilliseconds)
{
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(directory));
        return 1;
    }
    int status = 0;
    for (const RenderableWindow& window : renderableWindows()) {
        if (!renderInto(window, QDir(directory).filePath(window.name + QStringLiteral(".png")), settleMilliseconds))
            status = 1;
    }
    return status;
}
