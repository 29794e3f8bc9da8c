#include "NativePopupMenu.h"

#include <QActionGroup>
#include <QMenu>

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
    QMenu menu(request.view);
    menu.setTitle(request.title);
    menu.setMinimumWidth(request.minimumWidth);
    menu.setFont(request.view->font());
    QAction* current = nullptr;
    QList<QAction*> actions;
    for (int i = 0; i < request.items.size(); ++i) {
        QAction* action = menu.addAction(request.items.at(i));
        action->setCheckable(true);
        action->setChecked(i == request.checked);
        if (i == request.checked)
            current = action;
        actions << action;
    }
    QPoint at = request.view->mapToGlobal(request.location);
    if (current) {
        menu.ensurePolished();
        menu.adjustSize();
        const QRect item = menu.actionGeometry(current);
        at -= QPoint(0, item.height() / 2);
    }
    QAction* chosen = menu.exec(at, current);
    return chosen ? int(actions.indexOf(chosen)) : -1;
}
