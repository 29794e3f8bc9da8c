// Selecting and starting edits as a user does it, by mouse and keys on a shown grid with a heading: which
// click opens the editor of a text cell, the one anchor that Shift gestures of both devices extend from,
// and the first click after an edit ended with Return.
#include "DataSource.h"
#include "GridInput.h"
#include "ListColumn.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;

// Rows of editable text cells in multiple selection.
struct SelectionGestures : testing::Test {
    SelectionGestures()
    {
        tbDataSource& ds = *g.iDataSource;
        for (int c = 0; c < 5; ++c)
            ds.Column(c)->Type = CellTypes::Editable;
        g.settings.mSelectionType = RowSelectionTypes::Multiple;
        in.show();
    }
    void click(int row, int column, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseClick(in.window(), Qt::LeftButton, keys, in.inWindow(in.cellCenter(row, column)));
        in.finish();
    }
    void press(int row, int column, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mousePress(in.window(), Qt::LeftButton, keys, in.inWindow(in.cellCenter(row, column)));
    }
    void moveTo(int row, int column)
    {
        QTest::mouseMove(in.window(), in.inWindow(in.cellCenter(row, column)));
    }
    void release(int row, int column, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseRelease(in.window(), Qt::LeftButton, keys, in.inWindow(in.cellCenter(row, column)));
        in.finish();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, keys);
        in.finish();
    }
    // The selected rows, or cells as "row:column", ascending.
    std::string selection()
    {
        QStringList items;
        if (g.settings.mCellSelectionMode) {
            QList<Pair> cells = g.iSelectedCells();
            std::sort(cells.begin(), cells.end(), [](const Pair& a, const Pair& b) {
                return std::tie(a.Left, a.Right) < std::tie(b.Left, b.Right);
            });
            for (const Pair& c : cells)
                items << QStringLiteral("%1:%2").arg(c.Left).arg(c.Right);
        } else {
            for (const int row : g.iSelectedRows())
                items << QString::number(row);
        }
        return items.join(u' ').toStdString();
    }
    std::string edited()
    {
        const std::optional<Pair> cell = g.editingCell();
        return cell ? QStringLiteral("%1:%2").arg(cell->Left).arg(cell->Right).toStdString() : "none";
    }

    InputGrid in { 40 };
    ProbeGrid& g = in.g;
};

} // namespace

// Only a plain press and release on one cell opens its editor: a Shift or Ctrl click, or a press dragged
// over other rows or cells, selects and opens nothing, in row and in cell selection.
TEST_F(SelectionGestures, OnlyAPlainClickOnOneCellOpensTheEditor)
{
    const struct {
        const char* what;
        std::function<void(SelectionGestures&)> gesture;
        const char* rows;
        const char* cells;
        const char* edited;
    } cases[] = {
        { "Shift click", [](SelectionGestures& t) { t.click(4, 1, Qt::ShiftModifier); }, "1 2 3 4",
            "1:1 2:1 3:1 4:1", "none" },
        { "Ctrl click", [](SelectionGestures& t) { t.click(4, 2, Qt::ControlModifier); }, "1 4", "1:1 4:2",
            "none" },
        { "drag selection",
            [](SelectionGestures& t) {
                t.press(5, 1);
                t.moveTo(6, 1);
                t.moveTo(7, 2);
                t.release(7, 2);
            },
            "5 6 7", "5:1 5:2 6:1 6:2 7:1 7:2", "none" },
        { "dragged away and back",
            [](SelectionGestures& t) {
                t.press(8, 1);
                t.moveTo(9, 1);
                t.moveTo(8, 1);
                t.release(8, 1);
            },
            "8", "8:1 9:1", "none" },
        { "jitter inside the cell",
            [](SelectionGestures& t) {
                t.press(8, 1);
                QTest::mouseMove(t.in.window(), t.in.inWindow(t.in.cellCenter(8, 1) + QPoint(3, 2)));
                t.release(8, 1);
            },
            "8", "8:1", "8:1" },
        { "plain click", [](SelectionGestures& t) { t.click(9, 3); }, "9", "9:3", "9:3" },
    };
    for (const bool cells : { false, true }) {
        g.settings.mCellSelectionMode = cells;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (cells ? " in cells" : " in rows"));
            // A plain click on row 1 (its editor closed again) before each gesture.
            click(1, 1);
            ASSERT_EQ(edited(), "1:1");
            key(Qt::Key_Escape);
            ASSERT_EQ(edited(), "none");
            c.gesture(*this);
            EXPECT_EQ(edited(), c.edited);
            EXPECT_EQ(selection(), cells ? c.cells : c.rows);
            key(Qt::Key_Escape);
        }
    }
}

// One anchor for Shift gestures of both devices: a plain click or a plain arrow move sets it, Shift
// clicks and Shift arrows extend from it and keep it.
TEST_F(SelectionGestures, ShiftClicksAndShiftArrowsExtendFromOneAnchor)
{
    // Plain text: no editor takes the arrow keys.
    for (int c = 0; c < 5; ++c)
        g.iDataSource->Column(c)->Type = CellTypes::Default;
    const struct {
        const char* what;
        std::function<void(SelectionGestures&)> steps;
        const char* selected;
    } cases[] = {
        { "Shift+Down after a Shift click range",
            [](SelectionGestures& t) {
                t.click(2, 0);
                t.click(6, 0, Qt::ShiftModifier);
                t.key(Qt::Key_Down, Qt::ShiftModifier);
            },
            "2 3 4 5 6 7" },
        { "Shift+Up after a Shift click range upwards",
            [](SelectionGestures& t) {
                t.click(8, 0);
                t.click(5, 0, Qt::ShiftModifier);
                t.key(Qt::Key_Up, Qt::ShiftModifier);
            },
            "4 5 6 7 8" },
        { "a Shift click after arrow moves",
            [](SelectionGestures& t) {
                t.click(2, 0);
                t.key(Qt::Key_Down);
                t.key(Qt::Key_Down);
                t.click(7, 0, Qt::ShiftModifier);
            },
            "4 5 6 7" },
        { "a Shift click after Shift arrows",
            [](SelectionGestures& t) {
                t.click(3, 0);
                t.key(Qt::Key_Down, Qt::ShiftModifier);
                t.key(Qt::Key_Down, Qt::ShiftModifier);
                t.click(8, 0, Qt::ShiftModifier);
            },
            "3 4 5 6 7 8" },
        { "Shift arrows after a second Shift click keep the first anchor",
            [](SelectionGestures& t) {
                t.click(4, 0);
                t.click(9, 0, Qt::ShiftModifier);
                t.click(6, 0, Qt::ShiftModifier);
                t.key(Qt::Key_Down, Qt::ShiftModifier);
            },
            "4 5 6 7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g.iClearSelections(false);
        g.FocusedCell(std::nullopt);
        in.finish();
        c.steps(*this);
        EXPECT_EQ(selection(), c.selected);
    }
}

// The same in cell selection: the rectangle from the anchor cell.
TEST_F(SelectionGestures, InCellSelectionTheAnchorIsACell)
{
    for (int c = 0; c < 5; ++c)
        g.iDataSource->Column(c)->Type = CellTypes::Default;
    g.settings.mCellSelectionMode = true;
    click(2, 1);
    click(3, 2, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selection(), "2:1 2:2 2:3 3:1 3:2 3:3");
    key(Qt::Key_Down);
    click(6, 4, Qt::ShiftModifier);
    EXPECT_EQ(selection(), "4:3 4:4 5:3 5:4 6:3 6:4");
}

// After an edit ended with Return, the next click on another row selects it, and a Shift click then
// extends from that row; also when the edit began with a double click.
TEST_F(SelectionGestures, TheFirstClickAfterAnEditEndedWithReturnSelects)
{
    const struct {
        const char* what;
        std::function<void(SelectionGestures&)> start;
    } starts[] = {
        { "click", [](SelectionGestures& t) { t.click(3, 2); } },
        { "double click",
            [](SelectionGestures& t) {
                t.g.iEditDelay(0.5);
                QTest::mouseDClick(
                    t.in.window(), Qt::LeftButton, Qt::NoModifier, t.in.inWindow(t.in.cellCenter(3, 2)));
                t.in.finish();
            } },
        { "Return on the focused cell",
            [](SelectionGestures& t) {
                t.g.iSelected(3, true);
                t.g.FocusedCell(Pair { 3, 2 });
                t.g.setFocus();
                t.key(Qt::Key_Return);
            } },
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.what);
        g.iEditDelay(0);
        g.iClearSelections(false);
        s.start(*this);
        ASSERT_EQ(edited(), "3:2");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new text"));
        key(Qt::Key_Return);
        ASSERT_EQ(edited(), "none");
        EXPECT_EQ(selection(), "3");
        g.iEditDelay(0.5);
        click(7, 1);
        EXPECT_EQ(selection(), "7");
        click(9, 1, Qt::ShiftModifier);
        EXPECT_EQ(selection(), "7 8 9");
    }
}

// A double click whose press no layer of the grid took (here the host's MouseDown took it) gets no
// release there: the mark it leaves does not swallow the next click.
TEST_F(SelectionGestures, ADoubleClickTheHostTookLeavesTheNextClickWhole)
{
    bool hostTakes = true;
    g.MouseDown = [&](int, int) { return hostTakes; };
    QTest::mouseDClick(in.window(), Qt::LeftButton, Qt::NoModifier, in.inWindow(in.cellCenter(3, 1)));
    in.finish();
    hostTakes = false;
    g.iEditDelay(0.5);
    click(7, 1);
    EXPECT_EQ(selection(), "7");
    click(9, 1, Qt::ShiftModifier);
    EXPECT_EQ(selection(), "7 8 9");
}
