/*
 * Turns a tree of menu items into a window's QMenuBar and runs the chosen items by name.
 * createQMenuBar walks the tree through fillMenu, which gives each leaf an action whose trigger
 * calls runMenuCommand. Actions share ownership of their items, so later changes of an item's
 * properties reach the action through refreshActions when its menu opens; items added after the
 * build do not appear in that bar. standardCommand serves both running a command and testing for
 * one, so the two agree about the platform's commands.
 */
#include "DesktopMenuBar.h"

#include "Application.h"
#include "DesktopMenuItem.h"
#include "DesktopUIControl.h"
#include "Guard.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <functional>

// The root item lends the bar its list, its range checks and its name lookup; the methods below
// only forward to it.
DesktopMenuBar::DesktopMenuBar()
    : mMenus(std::make_shared<DesktopMenuItem>())
{
}

DesktopMenuBar::~DesktopMenuBar() = default;

void DesktopMenuBar::AddMenu(std::shared_ptr<DesktopMenuItem> menu)
{
    // A null menu throws NilObjectException, so walks over the menus can use each item unchecked.
    mMenus->AddMenu(std::move(menu));
}

int DesktopMenuBar::Count() const
{
    return mMenus->Count();
}

std::shared_ptr<DesktopMenuItem> DesktopMenuBar::MenuAt(int index) const
{
    return mMenus->MenuAt(index);
}

std::shared_ptr<DesktopMenuItem> DesktopMenuBar::Child(const QString& name) const
{
    return mMenus->Child(name);
}

namespace {
// Depth first, the item itself before its children: of several items with one name, the first in
// menu order is answered. An empty name matches the first item whose Name is empty.
std::shared_ptr<DesktopMenuItem> findNamed(const std::shared_ptr<DesktopMenuItem>& item, const QString& name)
{
    if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
        return item;
    for (int i = 0; i < item->Count(); ++i) {
        if (auto found = findNamed(item->MenuAt(i), name))
            return found;
    }
    return nullptr;
}
} // namespace

std::shared_ptr<DesktopMenuItem> DesktopMenuBar::itemNamed(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (auto found = findNamed(MenuAt(i), name))
            return found;
    }
    return nullptr;
}

// "Cmd+w" splits into "Cmd" and "w", which become "Ctrl" and "W" and give Ctrl+W;
// "Control+Option+F5" gives Meta+Alt+F5. On macOS Qt itself takes Ctrl for the Command key and
// Meta for the Control key.
QKeySequence shortcutKeys(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return {};
    QStringList parts = shortcut.split(QLatin1Char('+'));
    for (QString& part : parts) {
        const QString p = part.trimmed();
        if (p.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Ctrl");
        else if (p.compare(QLatin1String("Control"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Meta");
        else if (p.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Alt");
        else
            part = p.size() == 1 ? p.toUpper() : p;
    }
    // PortableText keeps the reading of key names independent of the user's language.
    return QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

// ---------------------------------------------------------------------------------------------
// Running a command

namespace {
QWidget* focusIn(QWidget* window)
{
    // A focus in another window does not count: the search then starts at the given window. A null
    // window gives null.
    QWidget* focus = QApplication::focusWidget();
    return focus && window && focus->window() == window->window() ? focus : window;
}

// The platform's own command for a focused text widget, or null.
std::function<void()> standardCommand(const QString& name, QWidget* window)
{
    const auto is
        = [&name](const char* item) { return name.compare(QLatin1String(item), Qt::CaseInsensitive) == 0; };
    // Tested before the focus, so quitting is available when no text widget has it.
    if (is("FileQuit"))
        return [] { App()->Quit(); };
    QWidget* focus = focusIn(window);
    const bool editable = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)
        || qobject_cast<QPlainTextEdit*>(focus);
    // qobject_cast of null is null, so a missing focus ends here too.
    if (!editable)
        return {};
    // The command may outlive the widget; the QPointer turns null with it and the command then
    // does nothing.
    QPointer<QWidget> target(focus);
    // The slots are called by name because the three widget classes have them in common but no
    // base class that declares them.
    const auto invoke = [target](const char* slot) {
        return [target, slot] {
            if (target)
                QMetaObject::invokeMethod(target, slot);
        };
    };
    if (is("EditUndo"))
        return invoke("undo");
    if (is("EditCut"))
        return invoke("cut");
    if (is("EditCopy"))
        return invoke("copy");
    if (is("EditPaste"))
        return invoke("paste");
    if (is("EditSelectAll"))
        return invoke("selectAll");
    // clear() would empty the whole widget, so each class deletes through its own call.
    // textCursor() answers a copy of the cursor, but its edits still go to the document.
    if (is("EditClear")) {
        return [target] {
            if (auto* line = qobject_cast<QLineEdit*>(target))
                line->del();
            else if (auto* text = qobject_cast<QTextEdit*>(target))
                text->textCursor().removeSelectedText();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
                plain->textCursor().removeSelectedText();
        };
    }
    return {};
}

// Whether a control from the focus outwards, or the application, has a handler of its own for the item.
bool anyHandlerFor(const QString& name, QWidget* window)
{
    // The window itself is asked as well, and the walk ends there even when that window has a
    // parent widget.
    for (QWidget* w = focusIn(window); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* control = qobject_cast<DesktopUIControl*>(w); control && control->handlesMenuItem(name))
            return true;
    }
    return App()->menuHandler(name) != nullptr;
}
} // namespace

// The item goes the way an Edit key does (DesktopUIControl::dispatchMenuItem): from the focus outwards,
// then to the application; the platform's own command for a focused text widget comes last.
bool runMenuCommand(const QString& name, QWidget* window)
{
    if (DesktopUIControl::dispatchMenuItem(name, focusIn(window)))
        return true;
    // The focus is read anew here, after the handlers have had their turn, so the command acts on
    // the widget that is focused now.
    if (const auto command = standardCommand(name, window)) {
        command();
        return true;
    }
    return false;
}

bool menuCommandAvailable(const QString& name, QWidget* window)
{
    // No handler is run for this answer, and the standard command is built but not called.
    return anyHandlerFor(name, window) || bool(standardCommand(name, window));
}

// ---------------------------------------------------------------------------------------------
// The window's QMenuBar

namespace {
// The item an action stands for, kept on the action.
class ItemAction : public QAction {
public:
    ItemAction(std::shared_ptr<DesktopMenuItem> item, QObject* parent)
        : QAction(parent)
        , mItem(std::move(item))
    {
    }
    const std::shared_ptr<DesktopMenuItem>& item() const { return mItem; }

private:
    // Keeps the item alive as long as the action, even after it is removed from its menu.
    std::shared_ptr<DesktopMenuItem> mItem;
};

void refreshActions(QMenu& menu, QWidget* window)
{
    for (QAction* action : menu.actions()) {
        // ItemAction has no Q_OBJECT, so qobject_cast cannot tell it apart. Separators are plain
        // QActions and are skipped.
        auto* itemAction = dynamic_cast<ItemAction*>(action);
        if (!itemAction)
            continue;
        const DesktopMenuItem& item = *itemAction->item();
        action->setText(item.Text());
        action->setVisible(item.Visible());
        // Checkable must come first, since setChecked has no effect on an action that is not
        // checkable. Qt also toggles a checkable action when it is triggered; this puts the item's
        // own value back.
        action->setCheckable(item.HasCheckMark());
        action->setChecked(item.HasCheckMark());
        // An AutoEnabled "EditCopy" is enabled while a text field has the focus, and disabled when
        // neither such a field nor a handler is there.
        action->setEnabled(item.AutoEnabled() ? menuCommandAvailable(item.Name(), window) : item.Enabled());
    }
}

// Shortcuts stay live while the menu is closed; the command finds out whether anything serves it.
void enableShortcuts(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        // An item that was grey while the menu was open would otherwise keep a dead shortcut after
        // the focus moves to a control that serves it.
        if (auto* itemAction = dynamic_cast<ItemAction*>(action))
            action->setEnabled(itemAction->item()->AutoEnabled() || itemAction->item()->Enabled());
    }
}

void fillMenu(QMenu& menu, const DesktopMenuItem& parent, QWidget* window)
{
    for (int i = 0; i < parent.Count(); ++i) {
        const std::shared_ptr<DesktopMenuItem> item = parent.MenuAt(i);
        if (item->Text() == DesktopMenuItem::TextSeparator) {
            // Set once, at the build: refreshActions passes over separators.
            menu.addSeparator()->setVisible(item->Visible());
            continue;
        }
        auto* action = new ItemAction(item, &menu);
        action->setText(item->Text());
        action->setShortcut(shortcutKeys(item->Shortcut()));
        action->setVisible(item->Visible());
        if (item->Count() > 0) {
            // setMenu does not take ownership, so the parent menu is given as the owner. The
            // recursive call connects the submenu's own refresh.
            auto* submenu = new QMenu(&menu);
            fillMenu(*submenu, *item, window);
            action->setMenu(submenu);
        } else {
            // If the window is gone when the action fires, the command receives null and not a
            // dangling pointer.
            QPointer<QWidget> owner(window);
            const QString name = item->Name();
            QObject::connect(action, &QAction::triggered, &menu,
                [owner, name] { guarded([&] { runMenuCommand(name, owner); }); });
        }
        menu.addAction(action);
    }
    // With the menu as context object, both connections end when it is destroyed.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, window] { refreshActions(menu, window); });
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [&menu] { enableShortcuts(menu); });
    // No menu has been hidden yet, so the shortcuts need this first call to get their state.
    enableShortcuts(menu);
}
} // namespace

QMenuBar* DesktopMenuBar::createQMenuBar(QWidget* window) const
{
    auto* bar = new QMenuBar(window);
    // Keeps the bar inside its window on platforms that would move it to a shared place, such as
    // the top of the screen on macOS.
    bar->setNativeMenuBar(false);
    for (int i = 0; i < Count(); ++i) {
        const std::shared_ptr<DesktopMenuItem> item = MenuAt(i);
        auto* menu = new QMenu(item->Text(), bar);
        fillMenu(*menu, *item, window);
        // The answered action is the menu's title in the bar; no refresh covers it, so its
        // visibility is the one read here.
        QAction* action = bar->addMenu(menu);
        action->setVisible(item->Visible());
    }
    return bar;
}
