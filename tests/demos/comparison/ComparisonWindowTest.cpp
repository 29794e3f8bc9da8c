// The comparison window as the user drives it: its buttons fill the list box, the grid and the table
// view, each in its own way.
#include "ComparisonWindow.h"
#include "NSTableView.h"
#include "TarvoTableView.h"
#include "TestSupport.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "DesktopListBox.h"
#include "TabulonStyles.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
// Each test starts with an open window whose random numbers are scripted, so that cell texts and
// boxes can be foretold. The constructor waits for both the grid and the platform's table view,
// since they come up through the event loop and the tests dereference tView().
struct Comparison : ::testing::Test {
    Comparison()
    {
        // Repeats 0, 0.25, 0.5, 0.75. Every caller of random shares the one counter, so a value
        // depends on how many draws came before it.
        window.random = [this] { return (draws++ % 4) / 4.0; };
        window.onDemandRows = 1500;
        window.Show();
        processEventsUntil([this] { return window.Tabulon1->isOpen && window.NSTableView1->tView(); });
        settle();
    }
    ~Comparison() override { window.Close(); }
    // Several rounds, because handling one event may post others that a single round would leave
    // waiting.
    static void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    // Declared before the window, so it is initialised before and destroyed after the callback's
    // holder.
    int draws = 0;
    ComparisonWindow window;
    // Bound through the window, so these references must stay declared after it.
    TarvoTabulon::Tabulon& grid = *window.Tabulon1;
    DesktopListBox& listBox = *window.Listbox1;
};
} // namespace

TEST_F(Comparison, OpensWithOneRowInEachList)
{
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.CellTextAt(0, 1), "test2");
    EXPECT_EQ(grid.HeaderAt(2), "ColC");
    EXPECT_EQ(grid.ColumnTypeAt(0), TarvoTabulon::Tabulon::CellTypes::CheckBox);
    EXPECT_FALSE(grid.CellCheckBoxValueAt(0, 0));
    EXPECT_EQ(listBox.RowCount(), 1);
    EXPECT_EQ(listBox.CellTextAt(0, 2), "test3");
    EXPECT_EQ(listBox.ColumnTypeAt(0), DesktopListBox::CellTypes::CheckBox);
    QAbstractItemModel& table = *window.NSTableView1->tView()->model();
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.columnCount(), 3);
    // A cell's text is its row and column: row 0, column 2 gives "0:2". Column 0 carries a check
    // state besides its text.
    EXPECT_EQ(table.index(0, 2).data().toString(), "0:2");
    EXPECT_EQ(table.index(0, 0).data().toString(), "0:0");
    EXPECT_TRUE(table.index(0, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(window.NSTableView1->tView()->horizontalHeader()->sectionSize(1), 138);
}

// The table view's three columns fill its width: the first gives up what the frame and, once the rows
// outgrow the view, the vertical scroll bar take, so no horizontal scroll bar shows.
TEST_F(Comparison, TheTableViewShowsNoHorizontalScrollBar)
{
    TarvoTableView& view = *window.NSTableView1->tView();
    // Equal lengths rule out a gap at the right as well as an overflow. It is polled because the
    // layout settles over several events.
    const auto fits = [&view] {
        return !view.horizontalScrollBar()->isVisible()
            && view.horizontalHeader()->length() == view.viewport()->width();
    };
    EXPECT_TRUE(processEventsUntil(fits)) << view.horizontalHeader()->length() << " in " << view.viewport()->width();
    window.PushButton5->Press();
    // Without this wait the next check could pass on the old layout, before the scroll bar has
    // narrowed the viewport.
    ASSERT_TRUE(processEventsUntil([&view] { return view.verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(processEventsUntil(fits)) << view.horizontalHeader()->length() << " in " << view.viewport()->width();
    // The cast drops the fraction: a width of 416 would give 138.
    EXPECT_EQ(view.horizontalHeader()->sectionSize(2), int(double(window.NSTableView1->Width()) / 3));

    // A wider table view widens the first column alone.
    const int second = view.horizontalHeader()->sectionSize(1);
    window.NSTableView1->Width(window.NSTableView1->Width() + 100);
    EXPECT_TRUE(processEventsUntil(fits));
    EXPECT_EQ(view.horizontalHeader()->sectionSize(1), second);
}

// The grid grows to the window's bottom; the SnapToRowTops box under it moves down with it.
TEST_F(Comparison, TheBoxUnderTheGridFollowsATallerWindow)
{
    window.Height(window.Height() + 240);
    ASSERT_TRUE(processEventsUntil([this] { return window.Tabulon1->Height() > 500; }));
    EXPECT_GE(window.cbSnap->Top(), window.Tabulon1->Top() + window.Tabulon1->Height());
    EXPECT_LE(window.cbSnap->Top() + window.cbSnap->Height(), window.PushButton1->Top());
}

TEST_F(Comparison, PopulateLabelsTheGridByCounterAndTheListBoxByIndex)
{
    // Opening may already have drawn numbers; starting at 0 again lets row n of this run begin at
    // draw 3n.
    draws = 0;
    window.PushButton1->Pressed();
    window.PushButton1->Pressed();
    // One opening row, then Row0 to Row1000 for each press: 2003 in all, the second batch starting
    // at row 1002.
    ASSERT_EQ(grid.RowCount(), 1 + 2 * 1001);
    EXPECT_EQ(grid.CellTextAt(1, 0), "Row0");
    EXPECT_EQ(grid.CellTextAt(1001, 0), "Row1000");
    EXPECT_EQ(grid.CellTextAt(1002, 0), "Row0");
    // Each row draws three numbers: its two texts, then the box (on above a half).
    EXPECT_EQ(grid.CellTextAt(1, 1), "0");
    EXPECT_EQ(grid.CellTextAt(1, 2), "0.25");
    EXPECT_EQ(grid.CellCheckBoxValueAt(1, 0), false); // 0.5
    // Grid row 4 is Row3, which uses draws 9, 10 and 11; 11 % 4 is 3, hence 0.75 and a box that is
    // on.
    EXPECT_EQ(grid.CellCheckBoxValueAt(4, 0), true); // 0.75

    window.PushButton2->Pressed();
    window.PushButton2->Pressed();
    ASSERT_EQ(listBox.RowCount(), 1 + 2 * 1001);
    EXPECT_EQ(listBox.CellTextAt(1, 0), "Row1");
    // The list box labels a row by its own position, so the second press goes on counting where
    // the grid's labels start over.
    EXPECT_EQ(listBox.CellTextAt(1002, 0), "Row1002");
    window.PushButton9->Pressed();
    EXPECT_EQ(listBox.RowCount(), 0);
}

TEST_F(Comparison, OnDemandRowsAreWrittenAsTheyAreDrawn)
{
    // Fills the grid first, to show that the on-demand rows replace the stored ones instead of
    // adding to them.
    window.PushButton1->Pressed();
    window.PushButton7->Pressed();
    EXPECT_TRUE(window.isondemand);
    EXPECT_EQ(grid.RowCount(), 1500);
    // A cell has its text only once it has been painted, so the redraw must be handled before the
    // texts are read.
    grid.Refresh(true);
    settle();
    EXPECT_EQ(grid.CellTextAt(7, 0), "7");
    EXPECT_EQ(grid.CellTextAt(7, 1), "8");
    EXPECT_EQ(grid.CellTextAt(7, 2), "9");

    window.PushButton8->Pressed();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_TRUE(window.isondemand) << "Reset keeps the mode";
    window.PushButton1->Pressed();
    EXPECT_FALSE(window.isondemand);
    grid.Refresh(true);
    settle();
    // After the reset no opening row remains, so Row7 stands at index 7 and not at 8. The prefix
    // tells a stored row from an on-demand one, which would read "7".
    EXPECT_EQ(grid.CellTextAt(7, 0), "Row7");
}

TEST_F(Comparison, TheTableViewGrowsByItsButtons)
{
    window.PushButton5->Pressed();
    // The opening row plus 1000; the next button adds 100000 more.
    EXPECT_EQ(window.NSTableView1->tView()->model()->rowCount(), 1001);
    window.PushButton6->Pressed();
    EXPECT_EQ(window.NSTableView1->tView()->model()->rowCount(), 101001);
    EXPECT_EQ(window.NSTableCount, 101001);
}

TEST_F(Comparison, LooksLikeThreeListsSideBySide)
{
    window.PushButton2->Pressed();
    window.PushButton1->Pressed();
    window.PushButton5->Pressed();
    grid.Refresh(true);
    settle();
    QImage shot(window.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is kept and read.
        QPainter painter(&shot);
        window.render(&painter);
    }
    keepTestImage(shot);
    // Each list shows the text of its rows.
    for (int left : { 20, 472, 925 }) {
        // Samples 180 x 150 pixels, 27000 in all, so the threshold of 300 asks for a little over
        // one percent of dark pixels.
        int dark = 0;
        for (int x = left + 20; x < left + 200; ++x) {
            for (int y = 150; y < 300; ++y)
                dark += shot.pixelColor(x, y).lightness() < 120;
        }
        EXPECT_GT(dark, 300) << "the list at " << left;
    }
}
