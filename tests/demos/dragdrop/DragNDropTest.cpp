// The drag-and-drop window: "This" over five rows in each grid, "Multiselect" switching both grids and
// keeping their selections, and cells dragged by the mouse from one grid to the other: the cell under
// the pointer alone takes the dragged text, and the grid it came from keeps its own.
#include "DragNDrop.h"
#include "ScriptedDrag.h"
#include "TestSupport.h"

#include "DataSource.h"
#include "DesktopCheckBox.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "Timer.h"

#include <QTest>
#include <gtest/gtest.h>

using TarvoTabulon::Tabulon;

namespace {
QStringList texts(Tabulon& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.RowCount(); ++row)
        rows << grid.CellTextAt(row, 0);
    return rows;
}

struct DragNDropWindow : ::testing::Test {
    DragNDropWindow()
    {
        window = new DragNDrop;
        window->Show();
        processEventsUntil([this] { return window->Tabulon1->isOpen && window->Tabulon2->isOpen; });
        settle();
    }
    ~DragNDropWindow() override { delete window.data(); }
    void settle(int milliseconds = 30)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
        clock.advance(5);
        QCoreApplication::processEvents();
    }
    QPoint at(Tabulon& grid, int row)
    {
        const auto r = grid.Calculate_RectFromCell(row, 0, false, true);
        return QPoint(int(r.left() + r.width() / 2), int(r.top() + r.height() / 2));
    }
    // A press held still on a cell of one grid: the cell is selected and its drag goes to row of the
    // other grid (-1: below the rows).
    void dragCell(Tabulon& from, int row, Tabulon& to, int targetRow)
    {
        script.target = &to;
        const QPoint p = targetRow >= 0 ? at(to, targetRow) : QPoint(150, 340);
        script.path = { p + QPoint(0, 5), p };
        QTest::mousePress(&from, Qt::LeftButton, {}, at(from, row));
        settle(900);
        QTest::mouseRelease(&from, Qt::LeftButton, {}, at(from, row));
        settle();
    }

    FakeClock clock;
    QPointer<DragNDrop> window;
    ScriptedDrag script;
};

const QStringList kRows { "is", "a", "test", "to try ", "drag and drop" };
} // namespace

TEST_F(DragNDropWindow, OpensWithThisOverFiveRowsInEachGrid)
{
    for (Tabulon* grid : { window->Tabulon1, window->Tabulon2 }) {
        EXPECT_EQ(grid->HeaderAt(0), QStringLiteral("This"));
        EXPECT_EQ(texts(*grid), kRows);
        EXPECT_TRUE(grid->CellSelectionMode());
        EXPECT_EQ(grid->RowSelectionType(), Tabulon::RowSelectionTypes::Single);
    }
    EXPECT_FALSE(window->CheckBox1->Value());
    keepTestImage(window->grab().toImage());
}

// The dragged cell lands on the cell under the pointer of the other grid, which alone changes: "is" on
// row 0 changes nothing; on row 2 it makes it read "is" there, while row 0 keeps its own "is"; below the
// rows nothing changes. The grid it came from keeps its cells.
TEST_F(DragNDropWindow, ACellDraggedToTheOtherGrid)
{
    Tabulon& one = *window->Tabulon1;
    Tabulon& two = *window->Tabulon2;
    dragCell(one, 0, two, 0);
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(texts(two), kRows);
    dragCell(one, 0, two, 2);
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(texts(two), QStringList({ "is", "a", "is", "to try ", "drag and drop" }));
    EXPECT_EQ(texts(one), kRows);
    // The heading's bottom line shows over the first row selected as over the other grid's unselected one.
    const QImage picture = keepTestImage(window->grab().toImage());
    const qreal ratio = picture.devicePixelRatio();
    auto pixel = [&](Tabulon& grid, int y) {
        return picture.pixel(int((grid.x() + 100) * ratio), int((grid.y() + y) * ratio));
    };
    const int line = one.iHeadingHeight() - 1;
    EXPECT_EQ(pixel(one, line), pixel(two, line));
    EXPECT_NE(pixel(one, line), pixel(one, line + 3)) << "the selected row";
    EXPECT_NE(pixel(two, line), pixel(two, line + 3));

    dragCell(one, 1, two, 0);
    EXPECT_EQ(texts(two), QStringList({ "a", "a", "is", "to try ", "drag and drop" }));
    dragCell(two, 4, one, -1);
    EXPECT_EQ(texts(one), kRows);
    EXPECT_EQ(texts(two), QStringList({ "a", "a", "is", "to try ", "drag and drop" }));
}

// "Multiselect" switches both grids; the cells selected in multiple selection stay selected after.
TEST_F(DragNDropWindow, MultiselectSwitchesBothGridsAndKeepsTheirSelections)
{
    Tabulon& one = *window->Tabulon1;
    window->CheckBox1->Value(true);
    EXPECT_EQ(one.RowSelectionType(), Tabulon::RowSelectionTypes::Multiple);
    EXPECT_EQ(window->Tabulon2->RowSelectionType(), Tabulon::RowSelectionTypes::Multiple);
    QTest::mouseClick(&one, Qt::LeftButton, {}, at(one, 1));
    settle();
    QTest::mouseClick(&one, Qt::LeftButton, Qt::ControlModifier, at(one, 3));
    settle();
    ASSERT_EQ(one.DataSource()->SelectedCells().size(), 2);
    window->CheckBox1->Value(false);
    EXPECT_EQ(one.RowSelectionType(), Tabulon::RowSelectionTypes::Single);
    EXPECT_EQ(window->Tabulon2->RowSelectionType(), Tabulon::RowSelectionTypes::Single);
    EXPECT_EQ(one.DataSource()->SelectedCells().size(), 2);
}
