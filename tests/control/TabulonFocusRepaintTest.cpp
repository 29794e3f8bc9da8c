// What the shown control paints again when it gains or loses the focus, or its window the activity: the
// selected rows' colour, the focus rectangle and the locked column's edge all follow, so the screen
// matches a whole repaint.
#include "ControlFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid with a heading, grid lines, a locked column and rows 2 to 4 selected, above a line edit that
// holds the focus, in a shown window.
struct FocusRepaintGrid {
    FocusRepaintGrid()
        : w(400, 340)
    {
        w.grid->setGeometry(0, 0, 400, 300);
        g.HasHeading(true);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        g.GridLinesVerticalStyle(Tabulon::BorderStyles::ThinSolid);
        g.DefaultRowHeight(20);
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        fillGrid(g, 100, 6);
        g.CellTextAt(3, 2, QStringLiteral("a longer text of several words that runs past its cell"));
        g.LockedColumnCount(1);
        field = new QLineEdit(&w.window);
        field->setGeometry(0, 305, 400, 30);
        w.settle();
        for (int row = 2; row <= 4; ++row)
            g.Selected(row, true);
        field->setFocus();
        // The window taking the activity back with the focus on the field, as after a switch of windows.
        QApplication::setActiveWindow(nullptr);
        w.pass(200);
        QApplication::setActiveWindow(&w.window);
        w.pass(200);
    }
    QPoint inWindow(int row, int column)
    {
        const Rect cell = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return g.mapTo(&w.window, QPoint(int(cell.Left()) + 10, int(cell.Top() + cell.Height() / 2)));
    }
    // The colour of a row's background on screen, near the right edge of its second cell.
    QRgb rowColour(int row)
    {
        const Rect cell = g.Calculate_RectFromCell(row, 1, false, true).Operator_Convert();
        const QImage shown = onScreen();
        const QPointF at(int(cell.Left() + cell.Width()) - 4, int(cell.Top() + cell.Height() / 2));
        return shown.pixel((at * shown.devicePixelRatio()).toPoint());
    }
    QImage onScreen() { return gridOnScreen(w); }
    QImage repainted() { return gridRepainted(w); }

    GridWindow w;
    Tabulon& g = *w.grid;
    QLineEdit* field = nullptr;
};

// A Ctrl+click into the unfocused grid gives it the focus, and a click on the field takes it back: the
// screen matches a whole repaint each time. In an inactive window, where the selection's colour follows
// the focus, a Ctrl+click into the grid shows the rows selected before in the colour of the row it adds.
TEST(TabulonFocusRepaint, AFocusChangeRepaintsWhatDependsOnTheFocus)
{
    FocusRepaintGrid t;
    ASSERT_TRUE(t.field->hasFocus());
    ASSERT_TRUE(t.w.window.isActiveWindow());
    const QImage unfocused = t.onScreen();
    EXPECT_EQ(keepTestImage(unfocused), t.repainted()) << "shown unfocused";

    QTest::mouseClick(t.w.window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, t.inWindow(7, 2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.g.hasFocus());
    ASSERT_TRUE(t.g.Selected(7) && t.g.Selected(3));
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "after the click";

    QTest::mouseClick(t.w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 320));
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.field->hasFocus());
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "after the focus left";

    // In a window that is not active: a click gives the grid the focus without the activity; the window
    // activated then takes the active look.
    QApplication::setActiveWindow(nullptr);
    t.w.pass(200);
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "window inactive";
    QTest::mouseClick(t.w.window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, t.inWindow(9, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "clicked in the inactive window";
    EXPECT_EQ(t.rowColour(3), t.rowColour(9));
    EXPECT_NE(t.rowColour(3), t.rowColour(8));
    QApplication::setActiveWindow(&t.w.window);
    t.w.pass(200);
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "window activated";
    EXPECT_EQ(t.onScreen(), t.repainted());
}

// In a window that is not active, Qt moves the focus without a focus event: the host giving the grid the
// focus by code, or taking it to another widget, repaints the grid at the next pass all the same.
TEST(TabulonFocusRepaint, AFocusMovedByCodeInAnInactiveWindowRepaintsPromptly)
{
    FocusRepaintGrid t;
    QApplication::setActiveWindow(nullptr);
    t.w.pass(200);
    ASSERT_FALSE(t.w.window.isActiveWindow());
    const QRgb unfocusedSelection = t.rowColour(3);

    t.g.SetFocus();
    ASSERT_EQ(t.w.window.focusWidget(), &t.g);
    t.w.pass(20);
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "focus given to the grid";
    EXPECT_NE(t.rowColour(3), unfocusedSelection);

    t.field->setFocus();
    ASSERT_EQ(t.w.window.focusWidget(), t.field);
    t.w.pass(20);
    EXPECT_EQ(keepTestImage(t.onScreen()), t.repainted()) << "focus taken to the field";
    EXPECT_EQ(t.rowColour(3), unfocusedSelection);
}

} // namespace
