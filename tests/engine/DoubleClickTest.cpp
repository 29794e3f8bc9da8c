// Double clicks on a shown grid, made as the platform makes them (two presses in quick succession): the
// host's two events, the editor of text and password cells, cell-selection mode, and the flags that make
// a double click count for nothing.
#include "DataSource.h"
#include "DesktopTextControl.h"
#include "GridInput.h"
#include "editing/tbCellEdit.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;
using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;

struct DoubleClick : testing::Test {
    DoubleClick()
    {
        tbDataSource& ds = *g.iDataSource;
        ds.CellType(3, 1, CellTypes::Editable);
        ds.CellType(4, 1, CellTypes::Password);
        ds.CellType(5, 1, CellTypes::CheckBox);
        ds.CellType(6, 1, CellTypes::PopupMenu);
        ds.CellType(7, 1, CellTypes::DateChooser);
        // A release on a text cell arms the delayed edit instead of opening the editor.
        g.iEditDelay(0.5);
        g.settings.mSelectionType = RowSelectionTypes::Multiple;
        g.DoublePressed = [this](int x, int y) {
            heard << QStringLiteral("DoublePressed %1 %2").arg(x).arg(y);
            return takeDoublePressed;
        };
        g.CellDoubleClick = [this](int row, int column) {
            heard << QStringLiteral("CellDoubleClick %1 %2").arg(row).arg(column);
            return takeCellDoubleClick;
        };
        in.show();
    }
    // What a press on the cell leaves: the cell pressed last, its row selected.
    void pressed(int row, int column)
    {
        g.iClearSelections(false);
        g.iDataSource->Selected(row, true);
        g.pointer.LastClickedCell = Pair { row, column };
        g.editingCell(std::nullopt);
        g.pointer.inDoubleClick = false;
        g.pointer.PreventDoubleClick = false;
    }

    // The platform's report of a double click alone, after the press state set up by pressed().
    void report(QPoint at) { g.DoDoubleClick(at.x(), at.y()); }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList heard;
    InputGrid in { 20 };
    ProbeGrid& g = in.g;
    bool takeDoublePressed = false;
    bool takeCellDoubleClick = false;
};

TEST_F(DoubleClick, TextAndPasswordCellsPressedLastOpenTheirEditor)
{
    const struct {
        const char* name;
        int row;
        bool counts; // a click that opened a popup makes the double click count for nothing
        bool edits;
    } cases[] = {
        { "editable text", 3, true, true },
        { "password", 4, true, true },
        { "check box", 5, true, false },
        { "popup menu", 6, false, false },
        { "date", 7, false, false },
        { "plain text", 8, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressed(c.row, 1);
        heard.clear();
        in.doubleClick(in.cellCenter(c.row, 1));
        const QPoint at = in.cellCenter(c.row, 1);
        const QStringList reported { QStringLiteral("DoublePressed %1 %2").arg(at.x()).arg(at.y()),
            QStringLiteral("CellDoubleClick %1 1").arg(c.row) };
        EXPECT_EQ(heard, c.counts ? reported : QStringList());
        EXPECT_EQ(g.editingCell(), c.edits ? std::optional<Pair>(Pair { c.row, 1 }) : std::nullopt);
        EXPECT_EQ(g.timers.HoveringTimer->Mode(), 0);
        EXPECT_EQ(g.iSelectedRows(), QList<int> { c.row });
    }
}

// A double click on a text cell opens it with the whole text selected, so that typing replaces all of
// it: at edit delay 0 the editor opens at the first click's release and the second click falls in it;
// else the double click itself opens it. In one line or several. A double click in an editor open
// before still selects the word under the pointer.
TEST_F(DoubleClick, TheEditorOpensWithTheWholeTextSelected)
{
    tbDataSource& ds = *g.iDataSource;
    ds.Column(1)->WidthExpression = QStringLiteral("200");
    g.Calculate_ColumnWidths();
    in.finish();
    const struct {
        const char* name;
        double delay;
        bool wrapped;
    } cases[] = {
        { "edit delay 0", 0, false },
        { "edit delay 0, several lines", 0, true },
        { "edit delay 0.5", 0.5, false },
        { "edit delay 0.5, several lines", 0.5, true },
    };
    const auto type = [](const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g.iEditDelay(c.delay);
        ds.CellValueAssign(3, 1, QStringLiteral("New York City"));
        ds.CellTextWrapMode(3, 1,
            c.wrapped ? tbTabulonInternals::TextWrapModes::Wrap : tbTabulonInternals::TextWrapModes::Default);
        in.finish();
        in.doubleClick(in.cellCenter(3, 1));
        ASSERT_EQ(g.editingCell(), (Pair { 3, 1 }));
        DesktopTextControl* control = g.iActiveCell();
        EXPECT_EQ(g.editing.Edit->Multiline(), c.wrapped);
        EXPECT_EQ(control->SelectedText().toStdString(), "New York City");
        type(QStringLiteral("Boston"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(ds.CellText(3, 1).toStdString(), "Boston");
        in.finish();

        ds.CellValueAssign(3, 1, QStringLiteral("New York City"));
        g.iEditCell(3, 1);
        in.finish();
        const TarvoGeometry::DoubleRect cell = g.Calculate_RectFromCell(3, 1, false, true);
        in.doubleClick(QPoint(int(cell.left()) + 12, in.cellCenter(3, 1).y()));
        EXPECT_EQ(g.iActiveCell()->SelectedText().toStdString(), "New");
        type(QStringLiteral("Old"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(ds.CellText(3, 1).toStdString(), "Old York City");
        in.finish();
    }
}

TEST_F(DoubleClick, NoEditorUnlessOneRowIsSelectedAndTheCellWasPressedLast)
{
    pressed(3, 1);
    g.iDataSource->Selected(9, true);
    report(in.cellCenter(3, 1));
    EXPECT_FALSE(g.editingCell());

    pressed(3, 1);
    g.pointer.LastClickedCell = Pair { 3, 0 };
    report(in.cellCenter(3, 1));
    EXPECT_FALSE(g.editingCell());

    // A cell being edited is not opened again.
    pressed(3, 1);
    g.editingCell(Pair { 3, 1 });
    int edits = 0;
    g.CellGotFocus = [&](int, int) { ++edits; };
    report(in.cellCenter(3, 1));
    EXPECT_EQ(g.editingCell(), (Pair { 3, 1 }));
}

TEST_F(DoubleClick, InCellSelectionTheCellBecomesTheOnlySelectedOne)
{
    g.settings.mCellSelectionMode = true;
    pressed(3, 1);
    g.iDataSource->Selected(3, 1, true);
    g.iDataSource->Selected(9, 2, true);
    g.iDataSource->Selected(10, 2, true);
    in.finish();
    int changes = 0;
    g.Change = [&] { ++changes; };
    in.doubleClick(in.cellCenter(3, 1));
    in.finish();
    EXPECT_EQ(g.iSelectedCells(), (QList<Pair> { Pair { 3, 1 } }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.editingCell(), (Pair { 3, 1 }));
}

TEST_F(DoubleClick, TheHostOrAClickOfItsOwnMakesItCountForNothing)
{
    pressed(3, 1);
    g.pointer.PreventDoubleClick = true;
    report(in.cellCenter(3, 1));
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(g.pointer.inDoubleClick);
    EXPECT_FALSE(g.editingCell());

    pressed(3, 1);
    takeDoublePressed = true;
    heard.clear();
    report(in.cellCenter(3, 1));
    EXPECT_EQ(heard.size(), 1);
    EXPECT_FALSE(g.editingCell());

    pressed(3, 1);
    takeDoublePressed = false;
    takeCellDoubleClick = true;
    g.settings.mCellSelectionMode = true;
    report(in.cellCenter(3, 1));
    EXPECT_FALSE(g.editingCell());
    EXPECT_TRUE(g.iSelectedCells().isEmpty());
}

// Two reports of a double click with no press, drag or release between them: the second only clears the
// flag the first set.
TEST_F(DoubleClick, ASecondReportOnlyClearsTheFlag)
{
    pressed(3, 1);
    g.Event_DoublePressed(in.cellCenter(3, 1).x(), in.cellCenter(3, 1).y());
    EXPECT_TRUE(g.pointer.inDoubleClick);
    g.editingCell(std::nullopt);
    heard.clear();
    g.Event_DoublePressed(in.cellCenter(3, 1).x(), in.cellCenter(3, 1).y());
    EXPECT_FALSE(g.pointer.inDoubleClick);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(g.editingCell());
}

TEST_F(DoubleClick, AFolderIsNeitherExpandedNorCollapsed)
{
    g.iDataSource->AddChildRow(2, QStringLiteral("child"));
    ASSERT_TRUE(g.iDataSource->isFolder(2));
    const bool expanded = g.iRowExpanded(2);
    pressed(2, 0);
    in.doubleClick(in.cellCenter(2, 0));
    EXPECT_EQ(g.iRowExpanded(2), expanded);
}

} // namespace

// A host that removes the double-clicked row: the row after it, now at its place, is neither selected
// nor edited, in cell and in row selection.
TEST_F(DoubleClick, ARowTheHostRemovedIsNotTakenForTheNextOne)
{
    g.CellDoubleClick = [this](int row, int) {
        g.iRemoveRow(row);
        return false;
    };
    for (const bool cells : { true, false }) {
        SCOPED_TRACE(cells ? "cells" : "rows");
        g.settings.mCellSelectionMode = cells;
        // Row 4 is a password cell that would open its editor in row 3.
        g.iDataSource->CellType(3, 1, CellTypes::Editable);
        g.iDataSource->CellType(4, 1, CellTypes::Password);
        g.iClearSelections(false);
        in.finish();
        in.doubleClick(in.cellCenter(3, 1));
        in.finish();
        EXPECT_FALSE(g.editingCell());
        EXPECT_TRUE(g.iSelectedCells().isEmpty());
        EXPECT_FALSE(g.iSelected(3));
    }
}
