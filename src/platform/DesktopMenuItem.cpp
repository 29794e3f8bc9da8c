/*
 * Keeps an ordered tree of menu items and shows one item's children as a pop-up menu. Additions
 * pass through AddMenuAt, which refuses null, so the walks use children unchecked. showMenu calls
 * the presenter in presenterSlot if one is set, and otherwise builds a QMenu whose actions carry
 * indexes into a list of leaf items; the chosen action's index leads back to its item.
 */
#include "DesktopMenuItem.h"

#include "Exceptions.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

DesktopMenuItem::DesktopMenuItem(QString text, QVariant tag)
    : mText(std::move(text))
    , mTag(std::move(tag))
{
}

void DesktopMenuItem::AddMenu(std::shared_ptr<DesktopMenuItem> item)
{
    AddMenuAt(Count(), std::move(item));
}

void DesktopMenuItem::AddMenuAt(int index, std::shared_ptr<DesktopMenuItem> item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("A menu item to add is needed"));
    // Count() itself is allowed here, as the place after the last item: with 3 items, 0 to 3 can
    // be inserted at but only 0 to 2 removed or read.
    if (index < 0 || index > Count())
        throw OutOfBoundsException(QStringLiteral("No menu position %1").arg(index));
    mItems.insert(mItems.begin() + index, std::move(item));
}

void DesktopMenuItem::RemoveMenuAt(int index)
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("No menu item at %1").arg(index));
    mItems.erase(mItems.begin() + index);
}

std::shared_ptr<DesktopMenuItem> DesktopMenuItem::MenuAt(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("No menu item at %1").arg(index));
    return mItems[size_t(index)];
}

// Looks at direct children only and answers the first match; DesktopMenuBar::itemNamed searches
// deeper.
std::shared_ptr<DesktopMenuItem> DesktopMenuItem::Child(const QString& name) const
{
    for (const auto& item : mItems) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

namespace {
// A static inside the function is made on first use, so a presenter can be set even during static
// initialization elsewhere.
MenuPresenter& presenterSlot()
{
    static MenuPresenter presenter;
    return presenter;
}

// One list serves all levels, so indexes are unique across submenus: leaf A, a submenu of B and C,
// then leaf D get 0, 1, 2 and 3.
void fillMenu(QMenu& menu, const DesktopMenuItem& item, std::vector<std::shared_ptr<DesktopMenuItem>>& chosen)
{
    for (int i = 0; i < item.Count(); ++i) {
        const std::shared_ptr<DesktopMenuItem> child = item.MenuAt(i);
        // A hidden item takes its whole submenu with it.
        if (!child->Visible())
            continue;
        if (child->Text() == DesktopMenuItem::TextSeparator) {
            menu.addSeparator();
        } else if (child->Count() > 0) {
            QMenu* sub = menu.addMenu(child->Text());
            sub->setEnabled(child->Enabled());
            fillMenu(*sub, *child, chosen);
        } else {
            QAction* action = menu.addAction(child->Text());
            action->setEnabled(child->Enabled());
            action->setCheckable(child->HasCheckMark());
            action->setChecked(child->HasCheckMark());
            // The size before push_back is the index the child is about to get.
            action->setData(qulonglong(chosen.size()));
            chosen.push_back(child);
        }
    }
}

std::shared_ptr<DesktopMenuItem> presentWithQMenu(
    const std::shared_ptr<DesktopMenuItem>& base, QWidget* owner, QPoint globalPosition)
{
    // The owner may be deleted while the menu's loop turns, and the menu, its child, with it: held by a
    // pointer that learns of that, the menu then answers no choice.
    const QPointer<QMenu> menu = new QMenu(owner);
    // Runs on every way out, exceptions included; deleting null does nothing if the owner already
    // took the menu along.
    const auto release = qScopeGuard([&menu] { delete menu.data(); });
    std::vector<std::shared_ptr<DesktopMenuItem>> items;
    fillMenu(*menu, *base, items);
    const QAction* action = menu->exec(globalPosition);
    // The menu is tested first because the action goes with it. A null action means the menu was
    // dismissed without a choice.
    if (!menu || !action)
        return nullptr;
    const qulonglong index = action->data().toULongLong();
    return index < items.size() ? items[index] : nullptr;
}
} // namespace

std::shared_ptr<DesktopMenuItem> showMenu(
    const std::shared_ptr<DesktopMenuItem>& base, QWidget* owner, QPoint globalPosition)
{
    // With nothing to show, no presenter is asked, not even a replaced one.
    if (!base || base->Count() == 0)
        return nullptr;
    if (const MenuPresenter& presenter = presenterSlot())
        return presenter(base, owner, globalPosition);
    return presentWithQMenu(base, owner, globalPosition);
}

MenuPresenter setMenuPresenter(MenuPresenter presenter)
{
    // After the swap the parameter holds the previous presenter, which a caller can pass back
    // later to restore it.
    std::swap(presenterSlot(), presenter);
    return presenter;
}
