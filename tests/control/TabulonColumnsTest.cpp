// The column members: where an inserted column lands, the column records, headings, every-column writes,
// look-ups and columns outside the table.
#include "ControlFixture.h"
#include "Exceptions.h"
#include "ListColumn.h"

#include <gtest/gtest.h>

namespace {

using T = Tabulon;

// Walks the columns by index, so comparing the result checks their number, order and titles at
// once.
QStringList headings(Tabulon& g)
{
    QStringList texts;
    for (int c = 0; c < g.iColumnCount(); ++c)
        texts << g.HeaderAt(c);
    return texts;
}

using ColumnGrid = FilledGrid<3, 3>;

// The index names the column the new one follows: 0 gives A, new, B, C. With -1 the column goes
// first, and an index at or past the count (3 and 8 here) puts it last instead of failing.
TEST(TabulonColumns, AnInsertedColumnLandsAfterTheOneItNames)
{
    const std::vector<std::pair<int, QStringList>> cases = {
        { 0, { "A", "new", "B", "C" } },
        { -1, { "new", "A", "B", "C" } },
        { 1, { "A", "B", "new", "C" } },
        { 3, { "A", "B", "C", "new" } },
        { 8, { "A", "B", "C", "new" } },
    };
    for (const auto& [index, expected] : cases) {
        SCOPED_TRACE(index);
        // Each case needs its own grid, because the insertion shifts the columns the next index
        // would refer to.
        Tabulon g;
        fillGrid(g, 2, 3);
        g.AddColumnAt(index, "new");
        EXPECT_EQ(headings(g), expected);
    }
}

// Field names and titles match whatever their case: "FIELD" finds "field" and "b" finds "B". A
// failed look-up answers -1, as does a point left of the columns (x = -50).
TEST_F(ColumnGrid, LookUps)
{
    g.AddColumn("*", "D", "field");
    EXPECT_EQ(g.ColumnByFieldName("FIELD"), 3);
    EXPECT_EQ(g.ColumnByTitle("b"), 1);
    EXPECT_EQ(g.ColumnByFieldName("none"), -1);
    EXPECT_EQ(g.ColumnByTitle("none"), -1);
    EXPECT_EQ(g.ColumnFromXY(-50, 5, true), -1);
}

// Mixed reads as false, just like Unchecked, so code that must tell those two apart has to read
// the state, not the value.
TEST_F(ColumnGrid, TheCheckAllValueIsCheckedOnly)
{
    for (const auto& [state, checked] : { std::pair { T::CheckboxStates::Unchecked, false },
             { T::CheckboxStates::Checked, true }, { T::CheckboxStates::Mixed, false } }) {
        g.ColumnCheckAllStateAt(1, state);
        EXPECT_EQ(g.ColumnCheckAllValueAt(1), checked);
        EXPECT_EQ(g.ColumnCheckAllState(1), qint64(state));
    }
}

TEST_F(ColumnGrid, TheLastShareColumnIsNeverResizable)
{
    // The "2*" makes column 2 a share column. Asking for it to be resizable is then ignored, while
    // column 0, switched off and on below, shows that the setter does work elsewhere.
    g.ColumnAttributesAt(2)->WidthExpression = "2*";
    g.ColumnIsResizableAt(2, true);
    EXPECT_FALSE(g.ColumnIsResizableAt(2));
    g.ColumnIsResizableAt(0, false);
    EXPECT_FALSE(g.ColumnIsResizableAt(0));
    g.ColumnIsResizableAt(0, true);
    EXPECT_TRUE(g.ColumnIsResizableAt(0));
}

TEST_F(ColumnGrid, HeadingsFromOneText)
{
    // A tab separates the titles and -1 spreads them from the first column on. Two pieces over
    // three columns leave the third title, C, as it was.
    g.HeaderAt(-1, "X\tY");
    EXPECT_EQ(headings(g), QStringList({ "X", "Y", "C" }));
    EXPECT_NO_THROW(g.Heading(-1, "1\t2\t3\t4\t5"));
    EXPECT_EQ(headings(g), QStringList({ "1", "2", "3" })) << "pieces without a column are dropped";
}

TEST_F(ColumnGrid, ColumnMinusOneWritesEveryColumn)
{
    // A write to one column leaves column 0 at None, so the Ascending found in every column below
    // can only come from the write to -1.
    g.ColumnSortDirectionAt(1, T::SortDirections::Descending);
    EXPECT_EQ(g.ColumnSortDirectionAt(0), T::SortDirections::None);
    g.ColumnSortDirectionAt(-1, T::SortDirections::Ascending);
    g.ColumnSortTypeAt(-1, T::SortTypes::NotSortable);
    g.ColumnIsResizableAt(-1, false);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.ColumnSortDirectionAt(c), T::SortDirections::Ascending);
        EXPECT_EQ(g.HeadingType(c), 1);
        EXPECT_FALSE(g.ColumnResizable(c));
    }
    g.ColumnAlignmentAt(-1, T::Alignments::Right);
    EXPECT_EQ(g.ColumnAlignmentAt(0), T::Alignments::Default) << "the alignment has no every-column form";
}

// One write sets the column's alignment and its record's HeadingAlignment; ColumnAlignment answers
// the same setting as a number, 2 for Center.
TEST_F(ColumnGrid, TheAlignmentReachesTheHeading)
{
    g.ColumnAlignmentAt(1, T::Alignments::Center);
    EXPECT_EQ(g.ColumnAttributesAt(1)->HeadingAlignment, T::Alignments::Center);
    EXPECT_EQ(g.ColumnAlignment(1), 2);
}

// A record given to AddColumn is copied; the record ColumnAttributesAt answers is the column's own.
TEST_F(ColumnGrid, ColumnRecords)
{
    auto record = std::make_shared<TarvoTabulon::ListColumn>();
    record->Heading = "given";
    // Here -1 appends, so the column lands at index 3, whereas AddColumnAt takes -1 to mean the
    // front. The caller's record gets the grid as its parent even though later changes to it don't
    // reach the column.
    g.AddColumn(record, -1);
    EXPECT_EQ(record->parent(), w.grid);
    record->Heading = "changed later";
    EXPECT_EQ(g.HeaderAt(3), "given");

    g.ColumnAttributesAt(3)->Heading = "live";
    EXPECT_EQ(g.HeaderAt(3), "live");
    // With four columns the valid indexes are 0 to 3; outside them the answer is null, so a caller
    // must test it before use.
    EXPECT_EQ(g.ColumnAttributesAt(4), nullptr);
    EXPECT_EQ(g.ColumnAttributesAt(-1), nullptr);

    EXPECT_THROW(g.AddColumn(nullptr, -1), NilObjectException);
    EXPECT_THROW(g.ColumnAttributesAt(1, nullptr), NilObjectException);
    // Adding at index 9 throws, yet the ColumnAttributesAt setter below accepts index 12 without
    // throwing and adds no column.
    EXPECT_THROW(g.AddColumn(std::make_shared<TarvoTabulon::ListColumn>(), 9), OutOfBoundsException);
    auto outside = std::make_shared<TarvoTabulon::ListColumn>();
    g.ColumnAttributesAt(12, outside);
    EXPECT_EQ(outside->parent(), w.grid) << "only the parent changes";
    EXPECT_EQ(g.iColumnCount(), 4);
}

// Outside the columns a getter answers its empty value and a setter or an action does nothing.
TEST_F(ColumnGrid, ColumnsOutsideTheTable)
{
    // The first index past the end, one far past it, and -2, since -1 means every column to some
    // of these members.
    for (const int column : { 3, 40, -2 }) {
        SCOPED_TRACE(column);
        EXPECT_EQ(g.HeaderAt(column), "");
        EXPECT_FALSE(g.ColumnHiddenAt(column));
        EXPECT_EQ(g.ColumnTypeAt(column), T::CellTypes::Default);
        EXPECT_TRUE(g.ColumnDataAt(column).isEmpty());
        EXPECT_NO_THROW(g.ColumnSortTypeAt(column, T::SortTypes::NotSortable));
        EXPECT_NO_THROW(g.ColumnHiddenAt(column, true));
        EXPECT_NO_THROW(g.HeaderAt(column, "x"));
        EXPECT_NO_THROW(g.RemoveColumnAt(column));
        EXPECT_NO_THROW(g.PressHeader(column));
    }
    EXPECT_EQ(headings(g), QStringList({ "A", "B", "C" }));
    // The widths come back in the order of the columns asked for: the unknown column 7 gets 0 in
    // its place, and columns 0 and 1 keep the widths they get without it.
    const std::vector<int> two = g.CalculateColumnWidthsForWidth({ 0, 1 }, 300);
    EXPECT_EQ(g.CalculateColumnWidthsForWidth({ 0, 7, 1 }, 300), (std::vector<int> { two[0], 0, two[1] }))
        << "a column outside the columns takes no share";
}

TEST_F(ColumnGrid, PressHeaderSortsAsAClickDoes)
{
    g.CellTextAt(0, 0, "b");
    g.CellTextAt(1, 0, "c");
    g.CellTextAt(2, 0, "a");
    QList<int> pressed;
    // Returning false lets the sort go ahead; the list shows that the handler runs once for each
    // press.
    g.HeaderPressed = [&](int column) {
        pressed << column;
        return false;
    };
    g.PressHeader(0);
    w.pass();
    // Row -1 reads the whole column, its rows joined by line breaks, so one comparison checks the
    // sorted order.
    EXPECT_EQ(g.CellTextAt(-1, 0), "a\nb\nc") << "no direction yet: ascending";
    EXPECT_EQ(g.ColumnSortDirectionAt(0), T::SortDirections::Ascending);
    g.PressHeader(0);
    w.pass();
    EXPECT_EQ(g.CellTextAt(-1, 0), "c\nb\na") << "the sort column's direction turned";
    EXPECT_EQ(pressed, QList<int>({ 0, 0 }));
    // Sorting from code: the direction is set first, then Sort puts the rows in that order.
    g.ColumnSortDirectionAt(0, T::SortDirections::Ascending);
    g.Sort();
    w.pass();
    EXPECT_EQ(g.CellTextAt(-1, 0), "a\nb\nc");
}

} // namespace
