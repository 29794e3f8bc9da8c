#include "NativePopupMenu.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

namespace {
PopupMenuPresenter& presenter()
{
    static PopupMenuPresenter instance;
    return instance;
}
} // namespace

void setPopupMenuPresenter(PopupMenuPresenter value)
{
    presenter() = std::move(value);
}

int showPopupMenu(const PopupMenuRequest& request)
{
    if (presenter())
        return presenter()(request);
    if (!request.view)
        return -1;
    // The view may be deleted while the menu's loop turns, and the menu, its child, with it: held by a
    // pointer that learns of that, the menu then answers no choice.
    const QPointer<QMenu> menu = new QMenu(request.view);
    const auto release = qScopeGuard([&menu] { delete menu.data(); });
    menu->setTitle(request.title);
    menu->setMinimumWidth(request.minimumWidth);
    menu->setFont(request.view->font());
    QAction* current = nullptr;
    QList<QAction*> actions;
    for (int i = 0; i < request.items.size(); ++i) {
        QAction* action = menu->addAction(request.items.at(i));
        action->setCheckable(true);
        action->setChecked(i == request.checked);
        if (i == request.checked)
            current = action;
        actions << action;
    }
    QPoint at = request.view->mapToGlobal(request.location);
    if (current) {
        menu->ensurePolished();
        menu->adjustSize();
        const QRect item = menu->actionGeometry(current);
        at -= QPoint(0, item.height() / 2);
    }
    QAction* chosen = menu->exec(at, current);
    if (!menu)
        return -1;
    return chosen ? int(actions.indexOf(chosen)) : -1;
}
