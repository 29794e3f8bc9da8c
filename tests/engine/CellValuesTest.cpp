// Cell values and texts through the engine: the row test, column mapping in both access modes, popup
// cells, the redraw each assignment asks for and when CellTextChange is raised.
#include "Exceptions.h"
#include "ListColumn.h"
#include "ModelFixture.h"

#include <functional>

namespace {

using CellValues = ModelGrid;
using OptionListPtr = std::shared_ptr<TarvoTabulon::OptionList>;

TEST_F(CellValues, PastTheLastRowReadsEmptyAndWritesNothing)
{
    g.editing.inDepopulate = true;
    const int n = ds().Count();
    struct Case {
        const char* name;
        std::function<void(int row)> write;
        std::function<bool(int row)> readsEmpty;
    };
    const std::vector<Case> cases {
        { "value", [&](int r) { g.iCell(r, 0, true, QStringLiteral("x")); },
            [&](int r) { return g.iCell(r, 0).isEmpty(); } },
        { "text", [&](int r) { g.iCellTextAt(r, 0, true, QStringLiteral("x")); },
            [&](int r) { return g.iCellTextAt(r, 0).isEmpty(); } },
        { "tag", [&](int r) { g.iCellTag(r, 0, 5); }, [&](int r) { return !g.iCellTag(r, 0).isValid(); } },
        { "format", [&](int r) { g.iCellFormatString(r, 0, QStringLiteral("0.00")); },
            [&](int r) { return g.iCellFormatString(r, 0).isEmpty(); } },
        { "cue", [&](int r) { g.iCellCueText(r, 0, QStringLiteral("cue")); },
            [&](int r) { return g.iCellCueText(r, 0).isEmpty(); } },
        { "help tag", [&](int r) { g.iCellHelpTag(r, 0, QStringLiteral("help")); },
            [&](int r) { return g.iCellHelpTag(r, 0).isEmpty(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.resetProbes();
        c.write(n);
        EXPECT_TRUE(c.readsEmpty(n));
        EXPECT_TRUE(untouched());
    }
    EXPECT_EQ(ds().Count(), n);
    EXPECT_TRUE(textChanges.empty());
}

TEST_F(CellValues, ValueFallsBackToTheCallersDefault)
{
    ds().CellValueAssign(0, 1, QVariant());
    EXPECT_EQ(g.iCellValue(0, 1, 42), QVariant(42));
    EXPECT_EQ(g.iCellValue(ds().Count() + 5, 0, 42), QVariant(42));
    EXPECT_EQ(g.iCellValue(2, 2, 42), QVariant(QStringLiteral("2,2")));
}

TEST_F(CellValues, AssignmentQueuesTheRowAndRaisesOnlyWhileAContainerHandsItsValuesBack)
{
    g.iCell(2, 1, true, 7);
    EXPECT_EQ(ds().CellValue(2, 1, {}), QVariant(7));
    EXPECT_TRUE(queued(2));
    EXPECT_EQ(queuedCount(), 1);
    EXPECT_TRUE(textChanges.empty());

    g.editing.inDepopulate = true;
    g.iCell(3, 1, true, 8);
    g.iCellTextAt(4, 2, true, QStringLiteral("t"));
    g.iCell(5, 0, false, 9); // no invalidation: no event either
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 3, 1 }, { 4, 2 } }));
    EXPECT_EQ(ds().CellValue(5, 0, {}), QVariant(9));
    EXPECT_FALSE(queued(5));
}

TEST_F(CellValues, AContainerBeingFilledStoresWithoutQueueing)
{
    g.editing.PopulatingContainer = true;
    g.editing.inDepopulate = true;
    g.iCell(1, 0, true, QStringLiteral("filled"));
    EXPECT_EQ(g.iCell(1, 0), QStringLiteral("filled"));
    EXPECT_EQ(queuedCount(), 0);
    EXPECT_TRUE(textChanges.empty());
    // The text form always queues its row.
    g.iCellTextAt(1, 0, false, QStringLiteral("again"));
    EXPECT_TRUE(queued(1));
}

// Parameter: public columns are numbered by insertion order.
struct CellValuesMapping : ModelGrid, ::testing::WithParamInterface<bool> { };

TEST_P(CellValuesMapping, PublicColumnsReachTheirColumn)
{
    const bool byInsertion = GetParam();
    showSecondFirst(byInsertion);
    g.editing.inDepopulate = true;
    g.iCell(0, 1, true, QStringLiteral("v"));
    // By insertion order public 1 is the second-added column, now shown first; else the second shown.
    const int written = byInsertion ? 0 : 1;
    EXPECT_EQ(ds().CellText(0, written), QStringLiteral("v"));
    EXPECT_EQ(ds().CellText(0, 1 - written), byInsertion ? QStringLiteral("0,0") : QStringLiteral("0,1"));
    EXPECT_EQ(g.iCell(0, 1), QStringLiteral("v"));
    // The event names the caller's column.
    EXPECT_EQ(textChanges, (std::vector<std::pair<int, int>> { { 0, 1 } }));
    g.iCellTag(0, 1, 3);
    EXPECT_EQ(ds().CellTag(0, written), QVariant(3));
}

INSTANTIATE_TEST_SUITE_P(BothAccessModes, CellValuesMapping, ::testing::Bool());

TEST_F(CellValues, ATextChoosesAPopupCellsOption)
{
    ds().ColumnOptionList(1, options({ QStringLiteral("A"), QStringLiteral("B") }));
    ds().CellValueAssign(0, 1, QVariant());
    g.iCell(0, 1, true, QStringLiteral("b"));
    EXPECT_EQ(ds().CellValue(0, 1, {}), QVariant(1));
    EXPECT_EQ(g.iCell(0, 1), QStringLiteral("B"));
    // A text that names no option keeps the choice.
    g.iCell(0, 1, true, QStringLiteral("zebra"));
    EXPECT_EQ(ds().CellValue(0, 1, {}), QVariant(1));
    g.iCellTextAt(1, 1, true, QStringLiteral("A"));
    EXPECT_EQ(ds().CellValue(1, 1, {}), QVariant(0));
    // Any other value is stored as it is.
    g.iCell(2, 1, true, 0);
    EXPECT_EQ(g.iCell(2, 1), QStringLiteral("A"));
}

TEST_F(CellValues, AnOptionListGivenToAPopupCellBecomesItsOwnList)
{
    ds().ColumnOptionList(1, options({ QStringLiteral("A"), QStringLiteral("B") }));
    ds().CellValueAssign(0, 1, 0);
    // That write on the table reached the grid; what follows is the grid's own.
    g.maps->InvalidRows.clear();
    g.resetProbes();
    g.editing.inDepopulate = true;
    const OptionListPtr given = options({ QStringLiteral("X"), QStringLiteral("Y") }, 1);
    g.iCell(0, 1, true, QVariant::fromValue(given));
    const OptionListPtr stored = ds().CellOptionList(0, 1);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, given);
    EXPECT_EQ(stored->StringValue(), QStringLiteral("Y"));
    given->Index = 0;
    EXPECT_EQ(stored->Index, 1);
    // The value stays; the control repaints from its cached pictures.
    EXPECT_EQ(ds().CellValue(0, 1, {}), QVariant(0));
    EXPECT_EQ(queuedCount(), 0);
    EXPECT_EQ(g.refreshes, 1);
    EXPECT_TRUE(textChanges.empty());

    // In a cell of another type the list is just a value.
    g.iCell(0, 2, true, QVariant::fromValue(given));
    EXPECT_EQ(ds().CellValue(0, 2, {}).value<OptionListPtr>(), given);
    EXPECT_TRUE(queued(0));
    EXPECT_EQ(textChanges.size(), 1u);
}

TEST_F(CellValues, MinusOneFillsAWholeColumnAndQueuesNothing)
{
    g.iCell(-1, 2, true, QStringLiteral("p\nq\nr"));
    EXPECT_EQ(g.iCell(0, 2), QStringLiteral("p"));
    EXPECT_EQ(g.iCell(2, 2), QStringLiteral("r"));
    EXPECT_EQ(g.iCell(3, 2), QStringLiteral("3,2"));
    EXPECT_EQ(queuedCount(), 0);
    // A popup column takes no text this way.
    ds().ColumnOptionList(0, options({ QStringLiteral("p") }));
    g.iCell(-1, 0, true, QStringLiteral("p\np"));
    EXPECT_EQ(ds().CellValue(0, 0, {}), QVariant(QStringLiteral("0,0")));
}

TEST_F(CellValues, TextAttributesAndTheRedrawEachAsksFor)
{
    g.iCellTag(1, 0, QStringLiteral("tag"));
    EXPECT_EQ(g.iCellTag(1, 0), QVariant(QStringLiteral("tag")));
    EXPECT_TRUE(queued(1));

    g.iCellCueText(2, 0, QStringLiteral("type here"));
    EXPECT_EQ(g.iCellCueText(2, 0), QStringLiteral("type here"));
    EXPECT_TRUE(queued(2));

    // A format repaints from the cached pictures, which keep the old look until rendered again.
    g.resetProbes();
    g.iCellFormatString(3, 1, QStringLiteral("0.0"));
    EXPECT_EQ(g.iCellFormatString(3, 1), QStringLiteral("0.0"));
    EXPECT_EQ(g.refreshes, 1);
    EXPECT_FALSE(queued(3));
    EXPECT_TRUE(g.rowCached(3));
    ds().ColumnFormatString(2, QStringLiteral("#"));
    EXPECT_EQ(g.iCellFormatString(3, 2), QStringLiteral("#"));

    // A help tag is read when the tool tip shows: nothing to redraw.
    g.resetProbes();
    g.iCellHelpTag(4, 1, QStringLiteral("help"));
    EXPECT_EQ(g.iCellHelpTag(4, 1), QStringLiteral("help"));
    EXPECT_FALSE(queued(4));
    EXPECT_EQ(g.refreshes, 0);
    EXPECT_EQ(g.iCellHelpTag(4, ds().ColumnCount()), QString());

    // Without its own, a cell shows its column's cue.
    ds().Column(0)->CueText = QStringLiteral("column cue");
    EXPECT_EQ(g.iCellCueText(3, 0), QStringLiteral("column cue"));
    g.iCellCueText(2, 0, QString());
    EXPECT_EQ(g.iCellCueText(2, 0), QStringLiteral("column cue"));
}

TEST_F(CellValues, NoDataSourceIsANilObjectException)
{
    g.iDataSource.reset();
    EXPECT_THROW(g.iCell(0, 0), NilObjectException);
    EXPECT_THROW(g.iCell(0, 0, true, 1), NilObjectException);
    EXPECT_THROW(g.iCellValue(0, 0, 1), NilObjectException);
    g.iSetDataSource(nullptr);
}

} // namespace
