// A pop-up menu shown over a spot of a view, the way a pop-up button shows its list: the item that is
// current carries a check mark and opens under the point, the menu is at least a given width, and the
// call returns once the menu has closed, with the chosen item or none. It runs an event loop of its
// own while it is open.
//
// Tests (and anything else that must not block) answer in the menu's place through setPresenter.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

struct PopupMenuRequest {
    QString title;
    QStringList items;
    int checked = -1; // the current item, -1: none
    int minimumWidth = 0; // pixels of the view
    QPointer<QWidget> view;
    QPoint location; // view coordinates: the current item's left edge and vertical middle go here
};

// The chosen item's index, or -1 when the menu was dismissed.
using PopupMenuPresenter = std::function<int(const PopupMenuRequest& request)>;

int showPopupMenu(const PopupMenuRequest& request);
// A presenter in place of the menu; null shows the menu again.
void setPopupMenuPresenter(PopupMenuPresenter presenter);
