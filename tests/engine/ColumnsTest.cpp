// Columns through the engine: adding, inserting and removing them, the live column object, headings,
// look-ups, the column attributes and what each redraws, in both column access modes.
#include "Exceptions.h"
#include "ListColumn.h"
#include "ModelFixture.h"

namespace {

using Columns = ModelGrid;
using Alignments = tbTabulonInternals::Alignments;
using CellTypes = tbTabulonInternals::CellTypes;

TEST_F(Columns, AddedColumnsCopyTheTemplate)
{
    // Set before the adds, because a column takes over the template's attributes at the moment it
    // is added.
    g.iColumnDefaults()->TextBold = true;
    g.iAddColumn(QStringLiteral("D"), QStringLiteral("d_field"));
    // With three texts the first is the width expression, and heading and field name each move one
    // place along.
    g.iAddColumn(QStringLiteral("2*"), QStringLiteral("E"), QStringLiteral("e_field"));
    ASSERT_EQ(ds().ColumnCount(), 5);
    const auto d = g.iColumn(3);
    const auto e = g.iColumn(4);
    // The new column has to be an object of its own; if it were the template, the heading "D"
    // would be written into the template as well.
    EXPECT_NE(d, g.iColumnDefaults());
    EXPECT_TRUE(d->TextBold);
    EXPECT_EQ(d->Heading, QStringLiteral("D"));
    EXPECT_EQ(d->FieldName, QStringLiteral("d_field"));
    EXPECT_EQ(d->WidthExpression, g.iColumnDefaults()->WidthExpression);
    EXPECT_EQ(e->WidthExpression, QStringLiteral("2*"));
    // Field names are matched without regard to case: "e_field" answers to "E_FIELD".
    EXPECT_EQ(g.iColumnByFieldName(QStringLiteral("E_FIELD")), 4);

    // A given column is stored as a copy at the data-source position given.
    auto given = std::make_shared<TarvoTabulon::ListColumn>();
    given->Heading = QStringLiteral("first");
    g.iAddColumn(given, 0);
    EXPECT_EQ(headings(ds()).first(), QStringLiteral("first"));
    EXPECT_NE(ds().Column(0), given);
}

TEST_F(Columns, AnInsertedColumnComesAfterTheOneNamed)
{
    // -1 names no column, so the new one goes to the front and A moves to place 1. That is why the
    // next call, naming 1, lands behind A and not behind B. 99 lies past the end and appends.
    g.iInsertColumn(-1, QStringLiteral("first"));
    g.iInsertColumn(1, QStringLiteral("after A"));
    g.iInsertColumn(99, QStringLiteral("last"));
    EXPECT_EQ(headings(ds()), (QStringList { "first", "A", "after A", "B", "C", "last" }));
}

TEST_F(Columns, OutsideTheColumnsThereIsNoColumnObject)
{
    EXPECT_FALSE(g.iColumn(-1));
    EXPECT_FALSE(g.iColumn(3));
    // Reset here so that untouched() speaks only of the two assignments below.
    g.resetProbes();
    g.iColumn(-1, std::make_shared<TarvoTabulon::ListColumn>());
    g.iColumn(3, std::make_shared<TarvoTabulon::ListColumn>());
    EXPECT_EQ(ds().ColumnCount(), 3);
    EXPECT_TRUE(untouched());

    // Removing a column that is not there arms nothing.
    g.iRemoveColumn(3);
    g.iRemoveColumn(-1);
    EXPECT_EQ(ds().ColumnCount(), 3);
    EXPECT_EQ(g.timers.AddColumnCompleteTimer->Mode(), 0);
    // A removal that succeeds moves the timer's mode from 0 to 1, which shows that the 0 above
    // came from the refused calls.
    g.iRemoveColumn(1);
    EXPECT_EQ(headings(ds()), (QStringList { "A", "C" }));
    EXPECT_EQ(g.timers.AddColumnCompleteTimer->Mode(), 1);
}

TEST_F(Columns, TheColumnObjectIsTheLiveOne)
{
    const auto column = g.iColumn(1);
    column->Heading = QStringLiteral("renamed");
    EXPECT_EQ(g.iHeading(1), QStringLiteral("renamed"));

    auto replacement = std::make_shared<TarvoTabulon::ListColumn>();
    replacement->Heading = QStringLiteral("new");
    // Read before the assignment, since the replacement takes over the ID of the column it
    // displaces.
    const quint32 id = column->ID;
    // Made-up widths: only a filled cache can show that the assignment empties it.
    g.layoutCache.CachedColumnWidths = { 1, 2, 3 };
    g.iColumn(1, replacement);
    // The given object itself becomes the column here, whereas iAddColumn stores a copy. Later
    // writes through replacement therefore reach the grid.
    EXPECT_EQ(g.iColumn(1), replacement);
    EXPECT_EQ(replacement->ID, id);
    EXPECT_EQ(ds().CellText(0, 1), QStringLiteral("0,1")); // the cells stay with the place
    EXPECT_TRUE(g.layoutCache.CachedColumnWidths.empty());
    EXPECT_TRUE(allDropped());
}

TEST_F(Columns, MinusOneSetsEveryHeadingFromOneText)
{
    // A tab separates the headings. Two texts for three columns fill places 0 and 1, and C keeps
    // its heading.
    g.iHeading(-1, QStringLiteral("x\ty"));
    EXPECT_EQ(headings(ds()), (QStringList { "x", "y", "C" }));
    EXPECT_TRUE(g.header.HeadingWasSet);
}

TEST_F(Columns, TooManyHeadingsFailPastTheLastColumn)
{
    g.resetProbes();
    // The fourth text has no column to go to. The three headings before it are already written and
    // stay, no column is added for it, and HeadingWasSet remains false.
    EXPECT_THROW(g.iHeading(-1, QStringLiteral("p\tq\tr\ts")), OutOfBoundsException);
    EXPECT_EQ(headings(ds()), (QStringList { "p", "q", "r" }));
    EXPECT_EQ(ds().ColumnCount(), 3);
    EXPECT_FALSE(g.header.HeadingWasSet);
}

TEST_F(Columns, AlignmentAlignsTheHeadingToo)
{
    // Here -1 does not stand for all columns, as it does for iHeading and iColumnResizableAssign:
    // nothing is stored and nothing is redrawn.
    g.iColumnAlignment(-1, Alignments::Right);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(ds().ColumnAlignment(c), Alignments::Default);
    EXPECT_TRUE(untouched());
    g.iColumnAlignment(1, Alignments::Right);
    EXPECT_EQ(g.iColumnAlignment(1), Alignments::Right);
    EXPECT_EQ(ds().Column(1)->HeadingAlignment, Alignments::Right);
    EXPECT_EQ(ds().ColumnAlignment(0), Alignments::Default);
    EXPECT_TRUE(allDropped());
}

TEST_F(Columns, AttributesReachTheDataSourceAndRedrawWhatTheyChange)
{
    g.iColumnAlignmentOffset(0, 4);
    EXPECT_EQ(g.iColumnAlignmentOffset(0), 4);
    EXPECT_TRUE(allDropped());

    // The caches are filled again before each setter; otherwise the next allDropped() would pass
    // on what the previous setter had dropped.
    cacheAll();
    g.iColumnFormatString(1, QStringLiteral("0.0"));
    EXPECT_EQ(g.iColumnFormatString(1), QStringLiteral("0.0"));
    EXPECT_TRUE(allDropped());

    cacheAll();
    g.iColumnDateFormat(2, tbTabulonInternals::DateFormatStyles::SQLDate);
    EXPECT_EQ(g.iColumnDateFormat(2), tbTabulonInternals::DateFormatStyles::SQLDate);
    EXPECT_TRUE(allDropped());

    cacheAll();
    g.iColumnType(2, CellTypes::CheckBox);
    EXPECT_EQ(g.iColumnType(2), CellTypes::CheckBox);
    EXPECT_TRUE(allDropped());

    // Data, option list and tag only store.
    cacheAll();
    g.resetProbes();
    g.iColumnData(0, { 1, 2 });
    // The list reads back longer than it was assigned: the entry after 1 and 2 is an invalid
    // QVariant. Only the first three entries are compared.
    EXPECT_EQ(g.iColumnData(0).mid(0, 3), (QVariantList { 1, 2, QVariant() }));
    auto list = std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "a" });
    // Giving a column an option list also turns its type into PopupMenu, with no call to
    // iColumnType.
    g.iColumnOptionList(1, list);
    EXPECT_EQ(g.iColumnType(1), CellTypes::PopupMenu);
    EXPECT_EQ(g.iColumnOptionList(1)->StringValue(), QStringLiteral("a"));
    g.iColumnTag(0, QStringLiteral("tag"));
    EXPECT_EQ(g.iColumnTag(0), QVariant(QStringLiteral("tag")));
    EXPECT_TRUE(untouched());

    // Negative columns are refused by these setters.
    g.iColumnFormatString(-1, QStringLiteral("x"));
    g.iColumnDateFormat(-1, tbTabulonInternals::DateFormatStyles::SQLDate);
    g.iColumnAlignmentOffset(-1, 9);
    EXPECT_TRUE(untouched());
}

TEST_F(Columns, TheLastShareColumnIsNeverResizable)
{
    // Columns 1 and 2 both take a share, but only column 2 has nothing after it, so only it is
    // refused. With a fixed width of 100 it becomes resizable again.
    ds().Column(2)->WidthExpression = QStringLiteral("*");
    ds().Column(1)->WidthExpression = QStringLiteral("*");
    EXPECT_FALSE(g.iColumnResizable(2, true));
    EXPECT_TRUE(g.iColumnResizable(1, true));
    ds().Column(2)->WidthExpression = QStringLiteral("100");
    EXPECT_TRUE(g.iColumnResizable(2, true));

    g.iColumnResizableAssign(1, false);
    EXPECT_FALSE(g.iColumnResizable(1, true));
    EXPECT_TRUE(g.iColumnResizable(0, true));
    // -1 reaches every column. The loop reads the stored UserResizable flags, because
    // iColumnResizable also weighs the width expression.
    g.iColumnResizableAssign(-1, false);
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(ds().Column(c)->UserResizable);
}

TEST_F(Columns, HidingAColumnRelaysTheColumnsOut)
{
    // A column that does not exist reads as not hidden.
    EXPECT_FALSE(g.iColumnHidden(5, true));
    g.layoutCache.CachedColumnWidths = { 1, 2, 3 };
    g.iColumnHiddenAssign(1, true);
    EXPECT_TRUE(g.iColumnHidden(1, true));
    EXPECT_TRUE(g.layoutCache.CachedColumnWidths.empty());
    EXPECT_TRUE(allDropped());
    // Outside the columns the value lands on a column nobody keeps.
    g.iColumnHiddenAssign(7, true);
    EXPECT_FALSE(g.iColumnHidden(7, true));
    // The stray value must not end up in the shared defaults either.
    EXPECT_FALSE(TarvoTabulon::ListColumn::defaults()->Hidden);
}

TEST_F(Columns, ASpanEqualToTheCurrentOneDoesNothing)
{
    // The subscript alone creates an entry, so the map is not empty and a clearing would show. The
    // current span is 1, so assigning 1 must leave the entry in place and queue nothing, while 2
    // clears the map.
    g.maps->gridLineRects[1];
    g.iColumnSpan(1, 0, 1);
    EXPECT_EQ(queuedCount(), 0);
    EXPECT_FALSE(g.maps->gridLineRects.empty());
    g.iColumnSpan(1, 0, 2);
    EXPECT_EQ(g.iColumnSpan(1, 0), 2);
    EXPECT_TRUE(queued(1));
    EXPECT_TRUE(g.maps->gridLineRects.empty());
}

TEST_F(Columns, GroupTextAndCellHeights)
{
    g.iGroupSuppressShowHideText(2, true);
    EXPECT_TRUE(g.iGroupSuppressShowHideText(2));
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 1);
    EXPECT_FALSE(g.iHasCellHeights());
    // One cell with a height of its own is enough to turn the answer to true.
    ds().CellHeight(0, 0, 80);
    EXPECT_TRUE(g.iHasCellHeights());
}

TEST_F(Columns, EffectiveBehaviourFallsBackToTheColumnThenTheGrid)
{
    // A negative row or column answers Default instead of failing.
    EXPECT_EQ(g.EffectiveCellType(-1, 0), CellTypes::Default);
    EXPECT_EQ(g.EffectiveCellType(0, -1), CellTypes::Default);
    ds().ColumnType(1, CellTypes::Progress);
    EXPECT_EQ(g.EffectiveCellType(0, 1), CellTypes::Progress);

    // With nothing set on cell or column the answer is Middle. The column's Top then replaces it,
    // and the cell's own Bottom wins over both.
    EXPECT_EQ(g.EffectiveCellValign(0, 0), Alignments::Middle);
    EXPECT_EQ(g.EffectiveCellValign(0, -1), Alignments::Default);
    ds().Column(0)->VerticalAlignment = Alignments::Top;
    EXPECT_EQ(g.EffectiveCellValign(0, 0), Alignments::Top);
    ds().CellVerticalAlignment(0, 0, Alignments::Bottom);
    EXPECT_EQ(g.EffectiveCellValign(0, 0), Alignments::Bottom);
}

// Parameter: public columns are numbered by insertion order.
struct ColumnMapping : ModelGrid, ::testing::WithParamInterface<bool> { };

TEST_P(ColumnMapping, PublicColumnsReachTheirColumn)
{
    const bool byInsertion = GetParam();
    showSecondFirst(byInsertion); // data-source order: B A C
    const int shown = byInsertion ? 0 : 1; // where public column 1 lies
    // By insertion order, public column 1 is B, the second added, which lies at place 0. Otherwise
    // the public number is the place itself, and 1 is A.
    EXPECT_EQ(g.iColumn(1), ds().Column(shown));
    EXPECT_EQ(g.iHeading(1), ds().ColumnHeading(shown));
    g.iHeading(1, QStringLiteral("one"));
    EXPECT_EQ(ds().ColumnHeading(shown), QStringLiteral("one"));
    // Look-ups answer public columns.
    EXPECT_EQ(g.iColumnByTitle(QStringLiteral("one")), 1);
    EXPECT_EQ(g.iColumnByTitle(QStringLiteral("C")), 2);
    EXPECT_EQ(g.iColumnByTitle(QStringLiteral("none")), -1);
    g.iColumnType(1, CellTypes::Editable);
    EXPECT_EQ(ds().ColumnType(shown), CellTypes::Editable);
    // The same text in both modes: it lists the insertion numbers in shown order, so B A C gives
    // 1,0,2.
    EXPECT_EQ(g.icolumnIndexes(), QStringLiteral("1,0,2"));
    // The heading text of -1 names the columns in data-source order.
    g.iHeading(-1, QStringLiteral("p\tq\tr"));
    EXPECT_EQ(headings(ds()), (QStringList { "p", "q", "r" }));
    // The mapping still holds after the renaming: public column 1 is "p" at place 0 by insertion
    // order, and "q" at place 1 otherwise.
    g.iRemoveColumn(1);
    EXPECT_EQ(headings(ds()), (byInsertion ? QStringList { "q", "r" } : QStringList { "p", "r" }));
}

// Bool() supplies false and true, so each TEST_P above runs once per access mode.
INSTANTIATE_TEST_SUITE_P(BothAccessModes, ColumnMapping, ::testing::Bool());

TEST_F(Columns, TheFirstOfTwoEqualTitlesIsFound)
{
    showSecondFirst(true); // data-source order: B A C
    // Public column 2 is C, so the headings now read B A B, with equal titles at places 0 and 2.
    // The search starts at place 0 and answers that column's public number, 1.
    g.iHeading(2, QStringLiteral("B"));
    // The first "B" in the data source's list is the second-added column.
    EXPECT_EQ(g.iColumnByTitle(QStringLiteral("b")), 1);
}

TEST_F(Columns, AssigningColumnIndexesReorders)
{
    g.resetProbes();
    // The text names insertion numbers in the order wanted: 2,0,1 puts C first, then A, then B.
    // The whole reordering costs a single immediate refresh.
    g.icolumnIndexes(QStringLiteral("2,0,1"));
    EXPECT_EQ(headings(ds()), (QStringList { "C", "A", "B" }));
    EXPECT_EQ(g.immediateRefreshes, 1);
}

} // namespace
