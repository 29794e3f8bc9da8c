// Shared by the filter-menu tests: the eight fruits, a host window with a text field for the menu to sit
// under, and readers of what the menu's list shows.
#pragma once

#include "DesktopTextField.h"
#include "DesktopWindow.h"
#include "FloatingMenuTVK.h"
#include "Tabulon.h"
#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

inline const QStringList& fruits()
{
    static const QStringList names { "Apple", "Banana", "Grapes", "Kiwi", "Lemon", "Mango", "Plum",
        "Watermelon" };
    return names;
}

// The texts of the list's rows, top to bottom.
inline QStringList shownRows(FloatingMenuTVK& menu)
{
    TarvoTabulon::Tabulon& list = *menu.OptionsListView();
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row)
        texts << list.CellTextAt(row, 0);
    return texts;
}

// A shown host window whose content is at (100, 200) on the screen, with a 200 x 22 field at (20, 30),
// and a menu under that field holding the eight fruits.
struct MenuHost : ::testing::Test {
    MenuHost()
    {
        host.resize(400, 120);
        field = new DesktopTextField(&host);
        field->setGeometry(20, 30, 200, 22);
        host.show();
        host.Left(100);
        host.Top(200);
        processEventsUntil([this] { return host.isVisible(); });
        menu.addrows(fruits());
        menu.ParentControl(field);
    }
    ~MenuHost() override { menu.hide(); }

    DesktopWindow host;
    DesktopTextField* field = nullptr;
    FloatingMenuTVK menu;
};
