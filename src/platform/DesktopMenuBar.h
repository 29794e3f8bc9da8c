// The framework's menu bar: menus of DesktopMenuItem, shared by the windows that name it
// (DesktopWindow::MenuBar). An identity object: hold it through std::shared_ptr.
//
//   AddMenu(menu), Count, MenuAt(index)   the menus in order
//   Child(name)                           the menu of that Name (case ignored), or Nil
//   itemNamed(name)                       the item of that Name anywhere in the menus, or Nil
//
// A window shows the bar as a QMenuBar of its own, made from the items when the bar is assigned; the
// items' Text, Visible, Enabled and HasCheckMark are read again each time a menu opens. Shortcuts are the
// framework's texts ("Cmd+Q", "Cmd+w"): Cmd is Ctrl, Control is Meta, Option is Alt.
//
// Choosing an item runs the first handler of its Name that answers True (runMenuCommand): the handlers
// of the control that has the focus and of the controls and windows around it, inner first
// (DesktopUIControl::AddMenuHandler), then the application's (DesktopApplication::AddMenuHandler), then
// the platform's own: the Edit items of a focused text widget and FileQuit. An item with AutoEnabled is
// enabled while one of them is there.
#pragma once

#include <QKeySequence>
#include <QString>
#include <memory>

class DesktopMenuItem;
class QMenuBar;
class QWidget;

class DesktopMenuBar {
public:
    DesktopMenuBar();
    ~DesktopMenuBar();
    DesktopMenuBar(const DesktopMenuBar&) = delete;
    DesktopMenuBar& operator=(const DesktopMenuBar&) = delete;

    void AddMenu(std::shared_ptr<DesktopMenuItem> menu);
    int Count() const;
    std::shared_ptr<DesktopMenuItem> MenuAt(int index) const;
    std::shared_ptr<DesktopMenuItem> Child(const QString& name) const;
    std::shared_ptr<DesktopMenuItem> itemNamed(const QString& name) const;

    // A QMenuBar for window showing the menus; its items run their commands in that window.
    QMenuBar* createQMenuBar(QWidget* window) const;

private:
    // The menus are the items of an item that is not shown.
    std::shared_ptr<DesktopMenuItem> mMenus;
};

// The key sequence of a framework shortcut text; empty for an empty text.
QKeySequence shortcutKeys(const QString& shortcut);

// Runs the menu command of that item name in window (see above); answers whether a handler took it.
bool runMenuCommand(const QString& name, QWidget* window);
// Whether a handler of that item name would be asked in window.
bool menuCommandAvailable(const QString& name, QWidget* window);
