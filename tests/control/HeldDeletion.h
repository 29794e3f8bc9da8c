// Shared by the control's tests of what a host deletes or closes while the grid is inside an operation
// (TabulonHeldDeletionTest.cpp, TabulonHostCallsTest.cpp): the ways a program takes a widget away, and a
// shown window of grids on the heap for a case to delete.
#pragma once

#include "ControlFixture.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace helddeletion {

enum class Deletion { Delete, DeleteLater, CloseDeleting };
inline constexpr Deletion kDeletions[] = { Deletion::Delete, Deletion::DeleteLater, Deletion::CloseDeleting };

inline std::string nameOf(Deletion how)
{
    switch (how) {
    case Deletion::Delete:
        return "delete";
    case Deletion::DeleteLater:
        return "deleteLater";
    case Deletion::CloseDeleting:
        return "close with WA_DeleteOnClose";
    }
    return {};
}

inline void remove(QWidget* widget, Deletion how)
{
    if (!widget)
        return;
    switch (how) {
    case Deletion::Delete:
        delete widget;
        break;
    case Deletion::DeleteLater:
        widget->deleteLater();
        break;
    case Deletion::CloseDeleting:
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->close();
        break;
    }
}

// Until the widget is gone, as what was asked of it comes about (a deferred delete, a close put off).
inline void waitGone(const QPointer<QWidget>& widget)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }, patienceMilliseconds));
}

// A shown window and its grids, on the heap for the cases to delete: a grid of rows "row 0" ... on the
// left, and where a case asks, a second grid on the right.
struct Windowed {
    explicit Windowed(int rows, bool second = false)
    {
        window = new DesktopWindow;
        window->resize(second ? 800 : 400, 300);
        grid = new Tabulon(window);
        grid->setGeometry(0, 0, 400, 300);
        fill(*grid, rows, QStringLiteral("row %1"));
        if (second) {
            other = new Tabulon(window);
            other->setGeometry(400, 0, 400, 300);
            fill(*other, 8, QStringLiteral("other %1"));
        }
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, patienceMilliseconds));
        processEventsUntil([this] { return grid->isOpen; });
    }
    ~Windowed() { delete window.data(); }
    static void fill(Tabulon& g, int rows, const QString& name)
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("120"));
        g.AddColumn(QStringLiteral("Name"), QString());
        g.AddColumn(QStringLiteral("Amount"), QString());
        for (int r = 0; r < rows; ++r)
            g.AddRow(QStringList { name.arg(r), QString::number(r) });
    }
    // A point of the cell in the window's coordinates: dx points into it, at its vertical middle.
    QPoint inWindow(Tabulon& g, int row, int column, int dx = 20)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(window, QPoint(int(cell.Left() + dx), int(cell.Top() + cell.Height() / 2)));
    }
    // A press and, while the window is still there, its release.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at);
        if (window)
            QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
    }

    QPointer<DesktopWindow> window;
    QPointer<Tabulon> grid;
    QPointer<Tabulon> other;
};

// The rows of a table that its grids hide (rows lifted and never put back among them).
inline int hiddenRows(tbDataSource& table)
{
    int count = 0;
    for (int r = 0; r < table.Count(); ++r)
        count += table.RowHidden(r, false) ? 1 : 0;
    return count;
}

} // namespace helddeletion
