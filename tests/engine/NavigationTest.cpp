// Keyboard navigation over hidden rows and columns, spans and group rows, the cells that take the focus,
// the host's redirection of a move, and the next shown column.
#include "GeometryFixture.h"

#include <gtest/gtest.h>

namespace {

using CellTypes = tbTabulonInternals::CellTypes;

// Five columns, the third hidden; six rows: row 1's first cell spans two columns, row 3 is a group row,
// row 4 hidden.
struct Navigation : testing::Test {
    Navigation()
    {
        c.ds().Column(2)->Hidden = true;
        c.ds().ColumnSpan(1, 0, 2);
        c.ds().isGroup(3, true);
        c.ds().RowHiddenAssign(4, true);
        c.grid->FindAllSpannedCells();
    }
    std::optional<Pair> go(Pair from, int columnStep, int rowStep, bool wrap, bool focusable)
    {
        return c.grid->find_nextValidCell(from, columnStep, rowStep, wrap, focusable);
    }
    Cells c { { "50", "50", "50", "50", "50" }, 6 };
};

std::optional<Pair> at(qint64 row, qint64 column)
{
    return Pair { row, column };
}

TEST_F(Navigation, KeysOverHiddenCoveredAndGroupCells)
{
    struct Case {
        const char* name;
        Pair from;
        int columnStep;
        int rowStep;
        bool wrap;
        std::optional<Pair> to;
    } cases[] = {
        { "Tab past a hidden column", { 0, 1 }, 1, 0, true, at(0, 3) },
        { "Tab past a covered cell and a hidden column", { 1, 0 }, 1, 0, true, at(1, 3) },
        { "Tab from the last column wraps to the next row", { 0, 4 }, 1, 0, true, at(1, 0) },
        { "Tab's wrap passes a group row and a hidden row", { 2, 4 }, 1, 0, true, at(5, 0) },
        { "Shift-Tab's wrap passes them too", { 5, 0 }, -1, 0, true, at(2, 4) },
        { "Tab from the last cell", { 5, 4 }, 1, 0, true, std::nullopt },
        { "Shift-Tab from the first cell", { 0, 0 }, -1, 0, true, std::nullopt },
        { "Shift-Tab from column 0 wraps to the previous row", { 2, 0 }, -1, 0, true, at(1, 4) },
        { "Right arrow in the last column stays in the row", { 0, 4 }, 1, 0, false, at(0, 0) },
        { "Left arrow in column 0 stays in the row", { 1, 0 }, -1, 0, false, at(1, 4) },
        { "Left arrow past a hidden column and a covered cell", { 1, 3 }, -1, 0, false, at(1, 0) },
        { "Down arrow past a group row and a hidden row", { 2, 0 }, 0, 1, false, at(5, 0) },
        { "Down arrow past a covered cell", { 0, 1 }, 0, 1, false, at(2, 1) },
        { "Down arrow on the last row", { 5, 0 }, 0, 1, false, at(5, 0) },
        { "Up arrow past a hidden row and a group row", { 5, 0 }, 0, -1, false, at(2, 0) },
        { "Up arrow on row 0", { 0, 3 }, 0, -1, false, at(0, 3) },
        { "a hidden starting row moves down first", { 4, 0 }, 1, 0, false, at(5, 1) },
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(go(e.from, e.columnStep, e.rowStep, e.wrap, e.wrap), e.to);
    }
    // Every row below skipped: no cell.
    c.ds().RowHiddenAssign(5, true);
    EXPECT_EQ(go({ 2, 0 }, 0, 1, false, false), std::nullopt);
    // Every column right of column 1 hidden: the right arrow comes back to column 0.
    c.ds().Column(3)->Hidden = true;
    c.ds().Column(4)->Hidden = true;
    EXPECT_EQ(go({ 0, 1 }, 1, 0, false, false), at(0, 0));
}

TEST_F(Navigation, TabStopsOnlyWhereTheFocusMayGo)
{
    tbDataSource& ds = c.ds();
    ds.CellType(0, 0, CellTypes::Normal);
    ds.CellType(0, 1, CellTypes::Editable);
    ds.CellType(0, 3, CellTypes::Progress);
    ds.CellType(0, 4, CellTypes::CheckBox);
    c.grid->settings.iTabToEditableCellsOnly = true;
    EXPECT_EQ(go({ 0, 0 }, 1, 0, true, true), at(0, 1));
    EXPECT_EQ(go({ 0, 1 }, 1, 0, true, true), at(0, 4));
    EXPECT_FALSE(c.grid->Find_CellCanAcceptTabFocus(0, 3));
    // From the last stop of a row Tab goes on to the next row that has one, and back likewise.
    ds.CellType(2, 3, CellTypes::Editable);
    EXPECT_EQ(go({ 0, 4 }, 1, 0, true, true), at(2, 3));
    EXPECT_EQ(go({ 2, 3 }, -1, 0, true, true), at(0, 4));
    EXPECT_EQ(go({ 2, 3 }, 1, 0, true, true), std::nullopt);
    // The arrows and the editor's Tab stop anywhere.
    EXPECT_EQ(go({ 0, 1 }, 1, 0, true, false), at(0, 3));
    c.grid->settings.iTabToEditableCellsOnly = false;
    EXPECT_EQ(go({ 0, 1 }, 1, 0, true, true), at(0, 3));
}

TEST_F(Navigation, TheHostRedirectsWithinTheTableOnly)
{
    std::pair<int, int> redirect { 5, 2 };
    std::vector<int> raised;
    c.grid->WillNavigateToCell
        = [&](int row, int column, int columnStep, int rowStep, int& nextRow, int& nextColumn) {
              raised = { row, column, columnStep, rowStep, nextRow, nextColumn };
              nextRow = redirect.first;
              nextColumn = redirect.second;
          };
    EXPECT_EQ(go({ 0, 0 }, 1, 0, false, false), at(5, 2));
    EXPECT_EQ(raised, (std::vector<int> { 0, 0, 1, 0, 0, 1 }));
    for (const auto& outside : { std::pair { 6, 0 }, std::pair { -1, 0 }, std::pair { 0, 5 } }) {
        redirect = outside;
        EXPECT_EQ(go({ 0, 0 }, 1, 0, false, false), at(0, 1));
    }
    // No move found: no event.
    raised.clear();
    EXPECT_EQ(go({ 5, 4 }, 1, 0, true, false), std::nullopt);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Navigation, NextShownColumn)
{
    EXPECT_EQ(c.grid->find_nextVisibleColumn(4), 4);
    EXPECT_EQ(c.grid->find_nextVisibleColumn(1), 3);
    EXPECT_EQ(c.grid->find_nextVisibleColumn(0), 1);
}

} // namespace
