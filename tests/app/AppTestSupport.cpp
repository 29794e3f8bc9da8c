/*
 * Registers a global test environment that holds the application object while the tests run, and
 * gives them plain windows, clean-up and pointer input. An InjectedWindows swaps its own table in
 * when constructed and the saved one back when destroyed, so entries that capture the object leave
 * the table before it goes. The pointer helpers aim at the native window, so Qt itself finds the
 * widget under the point.
 */
#include "AppTestSupport.h"

#include "App.h"
#include "StartUp.h"
#include "Tabulon.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mApp = startApplication(); }
    void TearDown() override
    {
        // Widgets must be destroyed while the application object still exists, so the windows go
        // first.
        closeAllWindows();
        mApp.reset();
    }

private:
    std::unique_ptr<class App> mApp;
};

// The initialiser registers the environment before main runs; the test framework takes ownership
// and deletes it.
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
} // namespace

InjectedWindows::InjectedWindows()
{
    std::vector<AppWindow> table;
    for (const AppWindow& entry : appWindows()) {
        const QString name = entry.name;
        table.push_back({ name, [this, name]() -> DesktopWindow* {
                             QPointer<DesktopWindow>& window = windows[name];
                             // The pointer turns null once a closed window is deleted; closed()
                             // covers the time before that deletion happens.
                             if (!window || window->closed()) {
                                 window = new DesktopWindow;
                                 window->setAttribute(Qt::WA_DeleteOnClose);
                                 window->Title(name);
                                 window->resize(200, 100);
                                 ++made;
                             }
                             window->Show();
                             shown << name;
                             return window;
                         } });
    }
    mPrevious = replaceAppWindows(std::move(table));
}

InjectedWindows::~InjectedWindows()
{
    replaceAppWindows(std::move(mPrevious));
    for (auto& [name, window] : windows)
        delete window.data();
}

void closeAllWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isWindow())
            window->deleteLater();
    }
    // Deferred deletions otherwise wait for an event loop, so they are delivered here and the
    // windows are gone on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// The middle of the cell in the grid's window's coordinates.
QPoint cellInWindow(TarvoTabulon::Tabulon& grid, int row, int column)
{
    const Rect cell = grid.CalculateRectForCellAt(row, column);
    return grid.mapTo(grid.window(), QPoint(int(cell.HorizontalCenter()), int(cell.VerticalCenter())));
}
} // namespace

void hoverCell(TarvoTabulon::Tabulon& grid, int row, int column)
{
    QTest::mouseMove(grid.window()->windowHandle(), cellInWindow(grid, row, column));
}

void clickCell(TarvoTabulon::Tabulon& grid, int row, int column)
{
    QTest::mouseClick(
        grid.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, cellInWindow(grid, row, column));
}
