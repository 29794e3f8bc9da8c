// A shown contacts window (offscreen) that real mouse and key events reach. Mouse events go to the
// window as the platform delivers them, so Qt finds the grid, or the live card over a cell, under the
// pointer.
#pragma once

#include "ContactsView.h"
#include "TestSupport.h"

#include "DesktopTextField.h"
#include "ListColumn.h"
#include "Tabulon.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

struct ContactsFixture : testing::Test {
    ContactsFixture()
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Show();
        processEventsUntil([this] { return grid.isOpen && grid.RowCount() > 0; });
        settle();
    }
    ~ContactsFixture() override
    {
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    // Makes the row show that contact (null: no tag at all).
    std::shared_ptr<ContactDictionary> give(int row, ContactDictionary values)
    {
        auto contact = std::make_shared<ContactDictionary>(std::move(values));
        grid.RowTagAt(row, contactTag(contact));
        grid.InvalidateRowAt(row);
        return contact;
    }
    QRect cellFrame(int row)
    {
        const TarvoGeometry::DoubleRect r = grid.Calculate_RectFromCell(row, 0, false, true);
        return QRect(int(std::floor(r.left())), int(std::floor(r.top())),
            int(std::ceil(r.right()) - std::floor(r.left())), int(std::ceil(r.bottom()) - std::floor(r.top())));
    }
    QWindow* handle() { return window->windowHandle(); }
    // A click on a row's card left of its avatar, where no control of the card lies: the grid places
    // its live card there, and takes it from the cell it served before.
    void clickRow(int row)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, grid.mapTo(window, cellFrame(row).topLeft() + QPoint(4, 30)));
        settle();
    }
    // A click into a field of the live card, near its left end: zoomed in, a stretched field may reach
    // past the window.
    void clickInto(DesktopTextField* field)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, field->mapTo(window, QPoint(10, field->height() / 2)));
        settle();
    }
    // Replaces the text of the field that has the keyboard focus, typed key by key.
    void typeOver(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClick(focus, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(focus, text);
    }
    // The card the grid places live over the cell the user works with.
    ContactCard* live()
    {
        return qobject_cast<ContactCard*>(grid.liveContainerOf(grid.ColumnAttributesAt(0)->CellContainer).data());
    }

    ContactsView* window = new ContactsView;
    TarvoTabulon::Tabulon& grid = *window->TabulonCardView;
};
