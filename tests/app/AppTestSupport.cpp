#include "AppTestSupport.h"

#include "App.h"
#include "StartUp.h"

#include <QApplication>

namespace {
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mApp = startApplication(); }
    void TearDown() override
    {
        closeAllWindows();
        mApp.reset();
    }

private:
    std::unique_ptr<class App> mApp;
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
} // namespace

InjectedWindows::InjectedWindows()
{
    std::vector<AppWindow> table;
    for (const AppWindow& entry : appWindows()) {
        const QString name = entry.name;
        table.push_back({ name, [this, name]() -> DesktopWindow* {
                             QPointer<DesktopWindow>& window = windows[name];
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
