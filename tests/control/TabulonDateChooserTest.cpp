// Date choosers of two grids in one window, opened and answered with real clicks and keys: the keys go to
// the chooser of the grid that has the focus, and only its cell takes the date.
#include "ChooserWindowKeptActive.h"
#include "ControlFixture.h"
#include "editing/TarvoDatePicker.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// Two grids side by side, column 2 of each of date cells holding a date a day apart from row to row:
// the left's in 2001, the right's in 2011. Time is the clock's.
struct TwoDateGrids : ::testing::Test {
    TwoDateGrids()
    {
        window.resize(800, 300);
        int year = 2001;
        for (Tabulon* grid : { left, right }) {
            grid->setGeometry(grid == left ? 0 : 400, 0, 400, 300);
            fillGrid(*grid, 20, 3);
            grid->DefaultColumnWidth(QStringLiteral("120"));
            for (int r = 0; r < 20; ++r)
                grid->CellValueAtAssign(r, 2, QDateTime(QDate(year, 1, 1).addDays(r), QTime(0, 0)));
            grid->ColumnTypeAt(2, Tabulon::CellTypes::DateChooser);
            year += 10;
        }
        window.show();
        processEventsUntil([this] { return left->isOpen && right->isOpen; });
        pass(200);
    }
    ~TwoDateGrids() override
    {
        // A chooser still open goes with the test.
        while (TarvoDatePicker::CurrentPicker())
            TarvoDatePicker::Cancel();
        pass(400);
    }
    void pass(double milliseconds = 50)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
    }
    void click(Tabulon* grid, int row, int column)
    {
        const Rect cell = grid->Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        const QPoint at = grid->mapTo(&window, QPoint(int(cell.Left()) + 30, int(cell.Top() + cell.Height() / 2)));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        pass();
    }
    void keys(std::initializer_list<Qt::Key> typed)
    {
        for (const Qt::Key key : typed)
            QTest::keyClick(window.windowHandle(), key);
        pass();
    }
    // The date of the row's date cell, as yyyy-MM-dd.
    static std::string dateIn(Tabulon* grid, int row)
    {
        return grid->CellValueAt(row, 2, QVariant()).toDateTime().date().toString(Qt::ISODate).toStdString();
    }

    FakeClock clock;
    DesktopWindow window;
    Tabulon* left = new Tabulon(&window);
    Tabulon* right = new Tabulon(&window);
    const ChooserWindowKeptActive keptActive { &window };
};

// One chooser opened by a click, then the other grid's by a click, which closes the first: once the
// first has gone (300 ms after its report), the keys still reach the second.
TEST_F(TwoDateGrids, KeysReachTheChooserOpenedAfterAnotherGridsClosed)
{
    click(left, 1, 2);
    ASSERT_TRUE(left->editing.dateChooserCell);
    click(right, 2, 2);
    ASSERT_FALSE(left->editing.dateChooserCell);
    ASSERT_TRUE(right->editing.dateChooserCell);
    ASSERT_EQ(window.focusWidget(), right);
    pass(400);
    keys({ Qt::Key_Right, Qt::Key_Right, Qt::Key_Return });
    EXPECT_EQ(dateIn(right, 2), "2011-01-05");
    EXPECT_EQ(dateIn(left, 1), "2001-01-02");
    EXPECT_FALSE(right->editing.dateChooserCell);
}

// Both choosers open at once, each opened from the keyboard, the focus moved between the grids as a
// host's shortcut moves it: each grid's keys move and answer its own chooser, whichever opened last.
TEST_F(TwoDateGrids, EachGridsKeysReachItsOwnChooser)
{
    click(left, 3, 1);
    keys({ Qt::Key_Right, Qt::Key_Space });
    ASSERT_EQ(left->editing.dateChooserCell, (Pair { 3, 2 }));
    right->setFocus(Qt::ShortcutFocusReason);
    right->FocusedCell(Pair { 5, 1 });
    pass();
    keys({ Qt::Key_Right, Qt::Key_Space });
    ASSERT_EQ(right->editing.dateChooserCell, (Pair { 5, 2 }));
    ASSERT_TRUE(left->editing.dateChooserCell);

    left->setFocus(Qt::ShortcutFocusReason);
    pass();
    keys({ Qt::Key_Down, Qt::Key_Return });
    EXPECT_EQ(dateIn(left, 3), "2001-01-11");
    EXPECT_EQ(dateIn(right, 5), "2011-01-06");
    EXPECT_FALSE(left->editing.dateChooserCell);
    ASSERT_TRUE(right->editing.dateChooserCell);

    // The left's chooser has gone by now; the right's still takes its grid's keys.
    pass(400);
    right->setFocus(Qt::ShortcutFocusReason);
    pass();
    keys({ Qt::Key_Left, Qt::Key_Return });
    EXPECT_EQ(dateIn(right, 5), "2011-01-05");
    EXPECT_EQ(dateIn(left, 3), "2001-01-11");
    EXPECT_FALSE(right->editing.dateChooserCell);
}

} // namespace
