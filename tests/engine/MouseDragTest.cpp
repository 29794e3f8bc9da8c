// Dragging through real mouse events: the drag selection of rows and of cells, one that scrolls the view
// at its edge, nothing in single selection, a popup cell cancelled by leaving it, nothing after a press
// on a check box or a triangle.
#include "MouseInputFixture.h"

namespace {

using Types = tbTabulonInternals::RowSelectionTypes;
using CellTypes = tbTabulonInternals::CellTypes;

struct MultipleSelection : MouseInput {
    explicit MultipleSelection(int rows = 8)
        : MouseInput(rows, 3)
    {
        g().settings.mSelectionType = Types::Multiple;
    }
};

// Rows from the pressed row to the row under the pointer, and no others: rows added with Command before
// go too, the keys counting only on the press.
TEST_F(MultipleSelection, ADragSelectsTheRowsFromThePress)
{
    show();
    click(at(1, 0));
    click(at(7, 0), Qt::ControlModifier);
    press(at(5, 1), Qt::ControlModifier);
    drag(at(4, 1));
    EXPECT_EQ(selection(), "4 5");
    drag(at(2, 0));
    EXPECT_EQ(selection(), "2 3 4 5");
    drag(at(3, 2));
    EXPECT_EQ(selection(), "3 4 5");
    release(at(3, 2));
    EXPECT_EQ(focus(), "1:0") << "a Command press moves no focus, nor does the drag";
    settle();
    EXPECT_EQ(log.count("Change"), 1);
}

// Cells: the rectangle from the pressed cell to the cell under the pointer, the focus following the
// pointer; back on the pressed cell the last rectangle stays until another cell is reached.
TEST_F(MultipleSelection, ADragSelectsTheRectangleOfCells)
{
    g().settings.mCellSelectionMode = true;
    show();
    press(at(1, 0));
    drag(at(2, 2));
    EXPECT_EQ(selection(), "1:0 1:1 1:2 2:0 2:1 2:2");
    EXPECT_EQ(focus(), "2:2");
    drag(at(1, 0));
    EXPECT_EQ(selection(), "1:0 1:1 1:2 2:0 2:1 2:2");
    drag(at(1, 1));
    EXPECT_EQ(selection(), "1:0 1:1");
    release(at(1, 1));
}

// Dragged below the view, the selection scrolls the view and follows the rows that come up.
struct TallSelection : MultipleSelection {
    TallSelection()
        : MultipleSelection(40)
    {
    }
};

TEST_F(TallSelection, ADragBelowTheViewScrollsIt)
{
    show();
    press(at(2, 1));
    drag(at(5, 1));
    EXPECT_EQ(selection(), "2 3 4 5");
    const QPoint below(100, 230);
    drag(below);
    for (int i = 0; i < 30; ++i) {
        clock.advance(10);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(g().ScrollPositionY(), 40);
    const int last = g().iRowFromXY(below.x(), 199, true);
    EXPECT_GT(last, 10);
    const QList<int> rows = ds().SelectedRows(false);
    EXPECT_EQ(rows.first(), 2);
    EXPECT_GE(rows.last(), last);
    EXPECT_EQ(rows.size(), rows.last() - 1);
    release(below);
    const double scrolled = g().ScrollPositionY();
    clock.advance(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(g().ScrollPositionY(), scrolled) << "the release stops the scrolling";
}

TEST_F(MouseInput, ADragInSingleSelectionSelectsNothingMore)
{
    show();
    press(at(1, 0));
    drag(at(3, 0));
    drag(at(5, 0));
    release(at(5, 0));
    EXPECT_EQ(selection(), "1");
}

// Leaving a pressed popup cell cancels its menu, even when the pointer comes back to it.
TEST_F(MouseInput, LeavingAPopupCellCancelsIt)
{
    ds().ColumnType(2, CellTypes::PopupMenu);
    show();
    press(at(2, 2));
    drag(at(2, 2, 5, 5));
    release(at(2, 2, 5, 5));
    EXPECT_EQ(g().opened.join(", ").toStdString(), "popup 2 2") << "moving inside the cell keeps it";
    press(at(3, 2));
    drag(at(5, 2));
    drag(at(3, 2));
    release(at(3, 2));
    EXPECT_EQ(g().opened.size(), 1);
}

// A press on a triangle is never dragged; the press after it drags again, though its release was
// elsewhere.
struct TreeSelection : MultipleSelection {
    TreeSelection()
    {
        ds().iHierarchical(true);
        ds().ChildrenPersist = true;
        ds().isFolder(4, true);
        ds().AddChildRow(4, QStringList { QStringLiteral("child") });
    }
};

TEST_F(TreeSelection, APressOnATriangleIsNotDragged)
{
    show();
    click(at(1, 0));
    press(at(4, 0, 5, 10));
    drag(at(6, 0));
    release(at(6, 0));
    EXPECT_EQ(selection(), "1");
    EXPECT_FALSE(ds().RowExpanded(4));
    press(at(1, 1));
    drag(at(3, 1));
    release(at(3, 1));
    EXPECT_EQ(selection(), "1 2 3");
}

} // namespace
