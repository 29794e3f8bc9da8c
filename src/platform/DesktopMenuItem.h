// The framework's menu item, and the one presenter through which contextual menus are shown. An identity
// object: hold it through std::shared_ptr. A tree: each item holds its submenu items in order.
//
//   DesktopMenuItem(text = "", tag = Nil)   a text of "-" is a separator (TextSeparator); in a text, "&"
//                                           marks the access key
//   Text, Tag, Enabled, HasCheckMark        properties (getter and setter of the same name)
//   Name, Shortcut, Visible, AutoEnabled    for a menu bar (DesktopMenuBar.h): the name that menu handlers
//                                           answer to, the key ("Cmd+Q"), and whether the item is
//                                           enabled by the presence of a handler instead of by Enabled
//   AddMenu(item), AddMenuAt(index, item), RemoveMenuAt(index), MenuAt(index), Count
//   Child(name)                             the submenu item of that Name (case ignored), or Nil
//
// showMenu(base, owner, globalPosition) presents base's items as a pop-up menu and answers the item chosen,
// or Nil. Tests replace the presenter with setMenuPresenter so that no modal menu runs.
#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

class DesktopMenuItem {
public:
    static inline const QString TextSeparator = QStringLiteral("-");

    explicit DesktopMenuItem(QString text = {}, QVariant tag = {});
    DesktopMenuItem(const DesktopMenuItem&) = delete;
    DesktopMenuItem& operator=(const DesktopMenuItem&) = delete;

    const QString& Text() const { return mText; }
    void Text(const QString& value) { mText = value; }
    const QVariant& Tag() const { return mTag; }
    void Tag(const QVariant& value) { mTag = value; }
    bool Enabled() const { return mEnabled; }
    void Enabled(bool value) { mEnabled = value; }
    bool HasCheckMark() const { return mHasCheckMark; }
    void HasCheckMark(bool value) { mHasCheckMark = value; }
    const QString& Name() const { return mName; }
    void Name(const QString& value) { mName = value; }
    const QString& Shortcut() const { return mShortcut; }
    void Shortcut(const QString& value) { mShortcut = value; }
    bool Visible() const { return mVisible; }
    void Visible(bool value) { mVisible = value; }
    bool AutoEnabled() const { return mAutoEnabled; }
    void AutoEnabled(bool value) { mAutoEnabled = value; }

    int Count() const { return int(mItems.size()); }
    void AddMenu(std::shared_ptr<DesktopMenuItem> item);
    void AddMenuAt(int index, std::shared_ptr<DesktopMenuItem> item);
    void RemoveMenuAt(int index);
    std::shared_ptr<DesktopMenuItem> MenuAt(int index) const;
    std::shared_ptr<DesktopMenuItem> Child(const QString& name) const;

private:
    QString mText;
    QVariant mTag;
    bool mEnabled = true;
    bool mHasCheckMark = false;
    QString mName;
    QString mShortcut;
    bool mVisible = true;
    bool mAutoEnabled = false;
    std::vector<std::shared_ptr<DesktopMenuItem>> mItems;
};

using MenuPresenter = std::function<std::shared_ptr<DesktopMenuItem>(
    const std::shared_ptr<DesktopMenuItem>& base, QWidget* owner, QPoint globalPosition)>;

std::shared_ptr<DesktopMenuItem> showMenu(
    const std::shared_ptr<DesktopMenuItem>& base, QWidget* owner, QPoint globalPosition);

// An empty presenter restores the built-in one (a QMenu). Answers the previous presenter.
MenuPresenter setMenuPresenter(MenuPresenter presenter);
