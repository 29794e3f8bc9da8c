#include "DesktopMenuBar.h"

#include "Application.h"
#include "ControlFixture.h"
#include "DesktopCanvas.h"
#include "DesktopMenuItem.h"
#include "DesktopTextField.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

namespace {
std::shared_ptr<DesktopMenuItem> item(const QString& name, const QString& text, const QString& shortcut = {})
{
    auto i = std::make_shared<DesktopMenuItem>(text);
    i->Name(name);
    i->AutoEnabled(true);
    i->Shortcut(shortcut);
    return i;
}

class MenuBarTest : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        bar = std::make_shared<DesktopMenuBar>();
        auto file = item(QStringLiteral("FileMenu"), QStringLiteral("&File"));
        bar->AddMenu(file);
        bar->Child(QStringLiteral("filemenu"))
            ->AddMenu(item(
                QStringLiteral("FileCloseWindow"), QStringLiteral("Close Window"), QStringLiteral("Cmd+w")));
        auto edit = item(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
        edit->AddMenu(item(QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C")));
        edit->AddMenu(std::make_shared<DesktopMenuItem>(DesktopMenuItem::TextSeparator));
        edit->AddMenu(
            item(QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Cmd+A")));
        bar->AddMenu(edit);
        window->MenuBar(bar);

        canvas = new DesktopCanvas(window);
        canvas->Top(0);
        canvas->Width(100);
        canvas->Height(50);
        canvas->AllowFocus(true);
        field = new DesktopTextField(window);
        field->Top(60);
        field->Width(100);
        field->Height(22);
        settle();
    }
    QAction* action(const QString& text) const
    {
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }
    std::shared_ptr<DesktopMenuBar> bar;
    DesktopCanvas* canvas = nullptr;
    DesktopTextField* field = nullptr;
};

TEST(MenuBar, ShortcutTextsAreTheFrameworksWithCmdForCtrl)
{
    struct Case {
        const char* text;
        QKeySequence keys;
    } cases[] = {
        { "Cmd+w", QKeySequence(Qt::CTRL | Qt::Key_W) },
        { "Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q) },
        { "Cmd+Shift+z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) },
        { "Option+Control+F1", QKeySequence(Qt::ALT | Qt::META | Qt::Key_F1) },
        { "", QKeySequence() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortcutKeys(QLatin1String(c.text)), c.keys) << c.text;
}

// A command goes to the handlers from the focused control outwards, then the application's; the first
// that answers True takes it.
TEST_F(MenuBarTest, ACommandGoesFromTheFocusOutwards)
{
    const auto handler = [this](const QString& who, bool takes) {
        return [this, who, takes] {
            log << who;
            return takes;
        };
    };
    App()->AddMenuHandler(QStringLiteral("FileCloseWindow"), handler(QStringLiteral("app"), true));
    window->AddMenuHandler(QStringLiteral("fileclosewindow"), handler(QStringLiteral("window"), false));
    canvas->AddMenuHandler(QStringLiteral("FileCloseWindow"), handler(QStringLiteral("canvas"), false));
    canvas->SetFocus();
    EXPECT_TRUE(runMenuCommand(QStringLiteral("FileCloseWindow"), window));
    EXPECT_EQ(
        log, QStringList({ QStringLiteral("canvas"), QStringLiteral("window"), QStringLiteral("app") }));

    log.clear();
    canvas->AddMenuHandler(QStringLiteral("FileCloseWindow"), handler(QStringLiteral("canvas"), true));
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList { QStringLiteral("canvas") }) << "the shortcut runs the same command";
    App()->AddMenuHandler(QStringLiteral("FileCloseWindow"), {});
}

// An auto-enabled item is enabled while something serves it: a handler, or a focused text field for the
// Edit items, which it then serves itself.
TEST_F(MenuBarTest, AutoEnabledItemsFollowWhatServesThem)
{
    QMenu* editMenu = action(QStringLiteral("&Edit"))->menu();
    canvas->SetFocus();
    emit editMenu->aboutToShow();
    EXPECT_FALSE(action(QStringLiteral("&Copy"))->isEnabled());
    canvas->AddMenuHandler(QStringLiteral("EditCopy"), [] { return true; });
    emit editMenu->aboutToShow();
    EXPECT_TRUE(action(QStringLiteral("&Copy"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Select &All"))->isEnabled());

    field->SetFocus();
    emit editMenu->aboutToShow();
    EXPECT_TRUE(action(QStringLiteral("Select &All"))->isEnabled());
    field->Text(QStringLiteral("words"));
    action(QStringLiteral("Select &All"))->trigger();
    action(QStringLiteral("&Copy"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("words"));
}

// The bar stands above the window's content: controls keep their places and the window its content size.
TEST_F(MenuBarTest, TheBarIsNotPartOfTheContent)
{
    auto* qtBar = window->findChild<QMenuBar*>();
    ASSERT_TRUE(qtBar);
    EXPECT_GT(qtBar->height(), 0);
    EXPECT_EQ(window->Height(), 300);
    EXPECT_EQ(window->height(), 300 + qtBar->height());
    EXPECT_EQ(canvas->Top(), 0);
    EXPECT_EQ(canvas->y(), qtBar->height());
    EXPECT_EQ(field->Top(), 60);
    window->Height(200);
    EXPECT_EQ(window->Height(), 200);
    EXPECT_EQ(qtBar->width(), window->width());
}
} // namespace

namespace {
// A document window that names no menu bar shows the application's; a floating window shows none.
TEST(MenuBar, DocumentWindowsShowTheApplicationsBar)
{
    auto bar = std::make_shared<DesktopMenuBar>();
    bar->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("&File")));
    App()->MenuBar(bar);
    DesktopWindow document;
    document.Height(100);
    DesktopWindow floating;
    floating.Type(3);
    document.Show();
    floating.Show();
    App()->MenuBar(nullptr);
    EXPECT_EQ(document.MenuBar(), bar);
    EXPECT_TRUE(document.findChild<QMenuBar*>());
    EXPECT_EQ(document.Height(), 100);
    EXPECT_FALSE(floating.MenuBar());
    EXPECT_FALSE(floating.findChild<QMenuBar*>());
}
} // namespace
