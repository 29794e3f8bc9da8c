// Removing rows (with their records and descendants), picked-up rows and columns.
#include "ListColumn.h"
#include "RowsTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Gives every map and set one shape: put makes an entry under a key, has asks for it without
// making one. Both functions hold a reference to the container, so a probe is valid only while the
// data source that owns the container lives.
struct MapProbe {
    const char* name;
    std::function<void(quint64)> put;
    std::function<bool(quint64)> has;
};

// operator[] makes a default value when the key is new, which is enough here because the tests ask
// whether a key is present, not what it holds. The cast to key_type lets maps keyed by row ID and
// maps keyed by cell key share the quint64 signature.
template <typename Map> MapProbe mapProbe(const char* name, Map& map)
{
    using Key = typename Map::key_type;
    return { name, [&map](quint64 k) { map[Key(k)]; }, [&map](quint64 k) { return map.contains(Key(k)); } };
}

// Same contract as mapProbe for containers that hold bare keys, where membership itself is the
// record.
template <typename Set> MapProbe setProbe(const char* name, Set& set)
{
    using Key = typename Set::key_type;
    return { name, [&set](quint64 k) { set.insert(Key(k)); },
        [&set](quint64 k) { return set.contains(Key(k)); } };
}
} // namespace

// Index 5 is one past the last of five rows and is ignored without an exception, while a negative
// index throws, as NoRowFails shows. The total stays 5 * 20 = 100.
TEST(Removal, PastTheLastRowNothingChanges)
{
    tbDataSource ds;
    addRows(ds, 5);
    ds.RemoveRow(5);
    EXPECT_EQ(ds.Count(), 5);
    EXPECT_EQ(ds.TotalRowsHeight(), 100);
}

// Every map, with a way to file an entry under a key and to ask for it.
struct AllMaps {
    // The lambdas capture m, itself a reference, so they refer to the data source's own maps and
    // stay usable after the constructor returns. The data source must outlive this object. A map
    // added to DataSourceMaps has to be listed here as well, or the removal tests will not notice
    // entries left in it.
    explicit AllMaps(tbDataSource& ds)
    {
        DataSourceMaps& m = DataSourceTestAccess::maps(ds);
        // Keyed by cell key, so fill and holding go through these once per column. dCellStates and
        // dCellVals are written through set(key, value) rather than operator[] or insert, hence
        // their handwritten probes.
        cells = {
            mapProbe("dCellFormats", m.content.dCellFormats),
            mapProbe("dCellBorderColors", m.borders.dCellBorderColors),
            mapProbe("dCellBorderColorsBottom", m.borders.dCellBorderColorsBottom),
            mapProbe("dCellBorderColorsTop", m.borders.dCellBorderColorsTop),
            mapProbe("dCellBorderColorsLeft", m.borders.dCellBorderColorsLeft),
            mapProbe("dCellBorderColorsRight", m.borders.dCellBorderColorsRight),
            mapProbe("dCellBordersBottom", m.borders.dCellBordersBottom),
            mapProbe("dCellBordersTop", m.borders.dCellBordersTop),
            mapProbe("dCellBordersLeft", m.borders.dCellBordersLeft),
            mapProbe("dCellBordersRight", m.borders.dCellBordersRight),
            { "dCellStates", [&m](quint64 k) { m.content.dCellStates.set(k, Enums::CheckboxStates::Checked); },
                [&m](quint64 k) { return m.content.dCellStates.contains(k); } },
            mapProbe("dCellTags", m.content.dCellTags),
            mapProbe("dCellPictures", m.content.dCellPictures),
            mapProbe("dCellHelpTags", m.content.dCellHelpTags),
            mapProbe("dCellTypes", m.content.dCellTypes),
            mapProbe("dCellTextWrapModes", m.content.dCellTextWrapModes),
            mapProbe("dCellFormatStrings", m.content.dCellFormatStrings),
            mapProbe("dCellCues", m.content.dCellCues),
            mapProbe("dCellContainers", m.content.dCellContainers),
            setProbe("dCellChecksEnabled", m.content.dCellChecksEnabled),
            mapProbe("dCellOptionLists", m.content.dCellOptionLists),
            mapProbe("dCellHeights", m.heights.dCellHeights),
            mapProbe("dColumnSpans", m.heights.dColumnSpans),
            mapProbe("dRowSpans", m.heights.dRowSpans),
            setProbe("dSelectedCells", m.selection.dSelectedCells),
            setProbe("dSelectableCells", m.selection.dSelectableCells),
            { "dCellVals", [&m](quint64 k) { m.dCellVals.set(k, 1); },
                [&m](quint64 k) { return m.dCellVals.contains(k); } },
        };
        // Keyed by the row ID alone, so one entry per row is enough.
        rows = {
            mapProbe("dRowFormats", m.rowAttributes.dRowFormats),
            mapProbe("dRowTags", m.rowAttributes.dRowTags),
            mapProbe("dRowPictures", m.rowAttributes.dRowPictures),
            setProbe("dSelectedRows", m.selection.dSelectedRows),
            setProbe("dSelectableRows", m.selection.dSelectableRows),
            setProbe("dFolderRows", m.hierarchy.dFolderRows),
            setProbe("dGroupRows", m.hierarchy.dGroupRows),
            setProbe("dShowHideRows", m.hierarchy.dShowHideRows),
            mapProbe("dRowsExpanded", m.hierarchy.dRowsExpanded),
            mapProbe("dRowChildren", m.hierarchy.dRowChildren),
            mapProbe("dRowDepths", m.hierarchy.dRowDepths),
            setProbe("dRowsWithCellHeight", m.heights.dRowsWithCellHeight),
            setProbe("dRowsHidden", m.heights.dRowsHidden),
            mapProbe("dRowHeights", m.heights.dRowHeights),
            mapProbe("dRowIdentifiers", m.dRowIdentifiers),
        };
    }
    // Files an entry in every map for the row ID and its cells in columns 0 ... columns - 1.
    void fill(tbDataSource& ds, quint32 id, int columns)
    {
        // Writes straight into the maps, past the data source's setters. Nothing derived from them
        // is brought up to date: the row now counts as hidden, for example, but the height total
        // is still the old one.
        for (int c = 0; c < columns; ++c) {
            for (const MapProbe& p : cells)
                p.put(DataSourceTestAccess::Make_cellKey(ds, id, c));
        }
        for (const MapProbe& p : rows)
            p.put(id);
    }
    // The maps that hold something for the row ID or its cells.
    QStringList holding(tbDataSource& ds, quint32 id, int columns)
    {
        // An empty answer means that no listed map knows the row or its cells in the given
        // columns.
        QStringList names;
        for (const MapProbe& p : cells) {
            for (int c = 0; c < columns; ++c) {
                if (p.has(DataSourceTestAccess::Make_cellKey(ds, id, c))) {
                    names << p.name;
                    // A map is named once however many of its cells match, so the size of the
                    // answer can be compared with the number of maps.
                    break;
                }
            }
        }
        for (const MapProbe& p : rows) {
            if (p.has(id))
                names << p.name;
        }
        return names;
    }
    std::vector<MapProbe> cells;
    std::vector<MapProbe> rows;
};

// Two rows are filled alike and one is removed. The second is the control: a removal that emptied
// whole maps would pass the check on ID 1 but fail the one on ID 2, which must still be found in
// each of the cell and row maps.
TEST(Removal, ARemovedRowLeavesNoRecord)
{
    tbDataSource ds;
    addRows(ds, 2, 3);
    AllMaps maps(ds);
    maps.fill(ds, 1, 3);
    maps.fill(ds, 2, 3);

    ds.RemoveRow(0);
    EXPECT_EQ(maps.holding(ds, 1, 3), QStringList());
    EXPECT_EQ(maps.holding(ds, 2, 3).size(), int(maps.cells.size() + maps.rows.size()));
    EXPECT_EQ(rowIDs(ds), std::vector<quint32> { 2 });
}

// Once the ID counter rolls over, a removed row's ID is handed out again: the new row must start empty.
TEST(Removal, ARowTakingARemovedRowsIDAfterTheCounterRollsOverStartsEmpty)
{
    tbDataSource ds;
    addRows(ds, 3, 2); // IDs 1, 2, 3
    // These calls file group, expansion, span, cue, wrap and selectable records under ID 1, which
    // goes with the removal below.
    ds.isGroup(0, true);
    ds.RowExpanded(0, true);
    ds.ColumnSpan(0, 1, 2);
    ds.CellCueText(0, 0, QStringLiteral("type here"));
    ds.CellTextWrapMode(0, 0, Enums::TextWrapModes(1));
    ds.Selectable(1, 0, false);
    ds.RemoveRow(0);
    // A picked-up row that went to another grid.
    ds.RowTag(1, QStringLiteral("gone"));
    // After the first removal row 1 is ID 3, so its tag and selection are what a later owner of ID
    // 3 could inherit.
    ds.Selected(1, true);
    ds.pickUpRow(1);
    ds.RemovePickedUpRows();
    ASSERT_EQ(rowIDs(ds), std::vector<quint32> { 2 });

    // Puts the counter at the end of its range. The next row gets ID 1, and the one after it gets
    // 3 because 2 still belongs to a living row.
    DataSourceTestAccess::LastID(ds) = 0xFFFFFFFEu;
    ds.AddRow();
    ds.AddRow();
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 2, 1, 3 }));
    // Row 1 is the new owner of ID 1 and is checked against what the old group row had; row 2 is
    // the new owner of ID 3 and is checked for the old tag and selection.
    EXPECT_FALSE(ds.isGroup(1));
    EXPECT_FALSE(ds.isFolder(1));
    EXPECT_FALSE(ds.RowExpanded(1));
    EXPECT_EQ(ds.ColumnSpan(1, 1), 1);
    EXPECT_EQ(ds.CellCueText(1, 0), QString());
    EXPECT_EQ(ds.CellTextWrapMode(1, 0), Enums::TextWrapModes::Default);
    EXPECT_TRUE(ds.Selectable(1, 0));
    EXPECT_FALSE(ds.RowTag(2).isValid());
    EXPECT_FALSE(ds.Selected(2));
    EXPECT_EQ(ds.SelectionCount(), 0);
}

TEST(Removal, FolderGoesWithItsDescendants)
{
    tbDataSource ds;
    addRows(ds, 2); // X F
    ds.AddChildRow(1, QVariantList()); // A
    ds.AddChildRow(2, QVariantList()); // A1
    ds.AddChildRow(1, QVariantList()); // B
    ds.AddRow(); // Y
    // Row 3 is A1, a grandchild of F, and has the only height of its own. The removal must reach
    // the second level for hasRowHeights to turn false and for the total to come to 2 * 20 = 40.
    ds.RowHeight(3, 35);
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4, 5, 6 }));

    ds.RemoveRow(1);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 6 }));
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    EXPECT_FALSE(ds.hasFolders());
    EXPECT_FALSE(ds.hasRowHeights());
}

// A subclass learns of removals in RemoveRow: it is told of every row that goes, descendants and
// collapsed children included, each at the index it has when told, the bottom row first; a row whose
// removal it does not pass on to the base stays.
class RemovalWatcher : public tbDataSource {
public:
    void RemoveRow(int row) override
    {
        // The ID is read before the base call, because afterwards the index may belong to another
        // row or to none.
        const quint32 id = RowID(row);
        told.push_back(id);
        // IDs start at 1 here, so the default kept of 0 matches no row and every removal is passed
        // on.
        if (id != kept)
            tbDataSource::RemoveRow(row);
    }
    std::vector<quint32> told;
    quint32 kept = 0;
};

TEST(Removal, ASubclassIsToldOfEveryRowRemoved)
{
    // ASSERT_EQ needs a function returning void, which this lambda is. A failed assertion leaves
    // the lambda but not the test that called it.
    const auto build = [](RemovalWatcher& ds) {
        addRows(ds, 2, 1); // X F
        ds.AddChildRow(1, QVariantList()); // A
        ds.AddChildRow(2, QVariantList()); // A1
        ds.AddChildRow(2, QVariantList()); // A2
        ds.AddChildRow(1, QVariantList()); // B
        ds.AddRow(); // Y
        ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4, 5, 6, 7 }));
    };
    RemovalWatcher ds;
    build(ds);
    ds.RemoveRow(1);
    // F comes first because the test's own call enters the override. The descendants follow from
    // the bottom row up: B 6, A2 5, A1 4, A 3. In that order no removal shifts a row still waiting
    // for its turn.
    EXPECT_EQ(ds.told, (std::vector<quint32> { 2, 6, 5, 4, 3 }));
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 7 }));

    // Collapsing a folder whose children do not persist removes them: the highest ID first.
    RemovalWatcher collapsed;
    build(collapsed);
    collapsed.RowExpanded(1, false);
    // F itself stays and is not told. Its children go by falling ID, B 6 and then A 3, and the
    // removal of A brings its own descendants, A2 5 and A1 4, before B's former neighbours are
    // touched.
    EXPECT_EQ(collapsed.told, (std::vector<quint32> { 6, 3, 5, 4 }));
    EXPECT_EQ(rowIDs(collapsed), (std::vector<quint32> { 1, 2, 7 }));
    EXPECT_EQ(collapsed.TotalRowsHeight(), shownRowsHeight(collapsed));

    // A row the subclass keeps stays, with its records.
    RemovalWatcher keeps;
    build(keeps);
    // ID 4 is A1, two levels below the removed F. Since both its parent A and F go, the kept row
    // ends at the top level, with its tag still filed under its ID.
    keeps.kept = 4;
    keeps.RowTag(3, QStringLiteral("kept"));
    keeps.RemoveRow(1);
    EXPECT_EQ(rowIDs(keeps), (std::vector<quint32> { 1, 4, 7 }));
    EXPECT_EQ(keeps.RowTag(1), QVariant(QStringLiteral("kept")));
    EXPECT_EQ(keeps.RowParent(1), -1);
    EXPECT_EQ(keeps.TotalRowsHeight(), shownRowsHeight(keeps));
}

TEST(Removal, DescendantsAreFoundWhereverTheyStand)
{
    // A child moved above its folder must go with the folder, and the rows between must stay.
    tbDataSource ds;
    addRows(ds, 3); // X Y F
    ds.AddChildRow(2, QVariantList()); // A, at 3
    ds.AddChildRow(2, QVariantList()); // B, at 4
    ds.SwapRows(0, 3); // A X Y F B... with X at 3
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 2, 3, 1, 5 }));
    // F stands at row 2 with A above it at row 0 and B below at row 4. The removal follows parent
    // links rather than a run of rows, so Y and X, which stand between them, survive.
    ds.RemoveRow(2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 2, 1 }));
}

TEST(Removal, HierarchyDecidesWhetherChildrenGo)
{
    // The only folder counts, though its mark goes first; children of group rows stay.
    tbDataSource ds;
    addRows(ds, 2);
    ds.AddChildRow(0, QVariantList());
    // The rows are 1, 3, 2 with ID 3 under ID 1. The child goes too, although this folder was the
    // only one in the table.
    ds.RemoveRow(0);
    EXPECT_EQ(rowIDs(ds), std::vector<quint32> { 2 });

    tbDataSource groups;
    addRows(groups, 2, 1);
    // With the parent marked as a group the same removal spares the child: ID 3 stays and moves to
    // the top level.
    groups.isGroup(0, true);
    groups.AddChildRow(0, QVariantList());
    groups.RemoveRow(0);
    EXPECT_EQ(rowIDs(groups), (std::vector<quint32> { 3, 2 }));
    EXPECT_EQ(groups.RowParent(0), -1);
}

TEST(Removal, ChildLeavesItsParentsChildSet)
{
    tbDataSource ds;
    addRows(ds, 1);
    ds.AddChildRow(0, QVariantList());
    ds.AddChildRow(0, QVariantList());
    // The second child slides up to row 1, so the same index is removed twice.
    ds.RemoveRow(1);
    EXPECT_EQ(ds.ChildCount(0), 1);
    ds.RemoveRow(1);
    // Losing the last child does not end being a folder: the row keeps its mark with a child count
    // of 0.
    EXPECT_TRUE(ds.isFolder(0));
    EXPECT_EQ(ds.ChildCount(0), 0);
}

TEST(Removal, TotalLosesTheHeightOfShownRowsOnly)
{
    tbDataSource ds;
    addRows(ds, 4);
    ds.RowHeight(1, 35);
    ds.RowHeight(2, 50);
    ds.RowHiddenAssign(2, true);
    // 20 + 35 + 20 = 75; the 50 of the hidden row is not in the total, so removing that row must
    // not subtract it.
    ASSERT_EQ(ds.TotalRowsHeight(), 75);
    ds.RemoveRow(2);
    EXPECT_EQ(ds.TotalRowsHeight(), 75);
    EXPECT_FALSE(ds.hasHiddenRows());
    ds.RemoveRow(1);
    EXPECT_EQ(ds.TotalRowsHeight(), 40);
    ds.RemoveRow(0);
    EXPECT_EQ(ds.TotalRowsHeight(), 20);
}

TEST(Removal, IdentifiersStayWithTheirRows)
{
    tbDataSource ds;
    addRows(ds, 5);
    ds.RowIdentifier(3, QStringLiteral("three"));
    ds.RowIdentifier(4, QStringLiteral("four"));
    // Looks the identifier up once before the removal, so the later lookups also prove that no
    // earlier answer is reused: "three" is gone and "four" has moved from row 4 to row 3.
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("three")), 3);
    ds.RemoveRow(3);
    EXPECT_EQ(ds.RowIdentifier(3), QVariant(QStringLiteral("four")));
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("three")), -1);
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("four")), 3);
}

TEST(Removal, UnderAVirtualCountOnlyRecordsGo)
{
    tbDataSource ds;
    ds.Count(false, 5);
    ds.Count(true, 3); // slots without a stored count
    ds.RowTag(1, 7);
    ds.RowHeight(1, 40);
    const qint64 total = ds.TotalRowsHeight();
    // The tag goes, but the row's slot, its height of 40, the count and the total stay as they
    // were.
    ds.RemoveRow(1);
    EXPECT_FALSE(ds.RowTag(1).isValid());
    EXPECT_EQ(ds.RowHeight(1), 40);
    EXPECT_EQ(ds.Count(), 5);
    EXPECT_EQ(ds.RowIDs.size(), 3);
    EXPECT_EQ(ds.TotalRowsHeight(), total);
    // With a virtual count a negative index is tolerated, where real rows would make it throw.
    EXPECT_NO_THROW(ds.RemoveRow(-1));
}

TEST(Removal, NoRowFails)
{
    tbDataSource ds;
    addRows(ds, 3);
    EXPECT_THROW(ds.RemoveRow(-1), OutOfBoundsException);
    // An unknown ID throws like a negative index, and neither failure removes anything.
    EXPECT_THROW(ds.RemoveRowByID(9), OutOfBoundsException);
    EXPECT_EQ(ds.Count(), 3);
    ds.RemoveRowByID(2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 3 }));
}

TEST(Removal, ShrinkingTheCountRemovesRowsForReal)
{
    tbDataSource ds;
    QStringList log;
    RecordingView view(QStringLiteral("v"), log, &ds);
    ds.AddHost(&view);
    addRows(ds, 3, 1); // rows 0, 1 and 2, the last a folder
    ds.AddChildRow(2, QVariantList());
    ds.AddChildRow(2, QVariantList());
    for (int row = 0; row < 5; ++row)
        ds.RowTag(row, row);
    ds.RowHeight(1, 30);
    ds.RowHeight(3, 45);
    ds.RowHiddenAssign(4, true);

    log.clear();
    // Cuts off the folder at row 2 and its two children at rows 3 and 4. The folder's removal
    // takes its children along, so the count must still end at exactly 2.
    ds.Count(true, 2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2 }));
    EXPECT_EQ(DataSourceTestAccess::maps(ds).rowAttributes.dRowTags.size(), 2u);
    EXPECT_FALSE(ds.hasFolders() || ds.hasHiddenRows());
    // Rows 0 and 1 are left: 20 + 30.
    EXPECT_EQ(ds.TotalRowsHeight(), 50);
    // Three rows went, but the view hears of one change of count.
    EXPECT_EQ(log, QStringList { QStringLiteral("v:CountChanged") });

    // Rows that come back are new rows.
    ds.Count(true, 4);
    EXPECT_FALSE(ds.RowTag(2).isValid());
    // The highest ID handed out so far was 5, so the first row to come back gets 6 instead of the
    // old 3. Two default heights bring the total to 50 + 2 * 20 = 90.
    EXPECT_EQ(ds.RowID(2), 6u);
    EXPECT_EQ(ds.TotalRowsHeight(), 90);
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
}

TEST(Removal, PickedUpRowsLeaveWithEverythingTheyHad)
{
    tbDataSource ds;
    addRows(ds, 6, 2); // IDs 1 to 6
    ds.AddChildRow(5, QVariantList()); // 7, under 6
    ds.AddChildRow(5, QVariantList()); // 8, under 6
    // A reference to the data source's own list, so assigning to it below stands in for a pick-up.
    // While it is empty the removal does nothing.
    auto& picked = DataSourceTestAccess::PickedUpRows(ds);
    ds.RemovePickedUpRows();
    EXPECT_EQ(ds.Count(), 8);

    // As a pick-up leaves them: listed and hidden.
    AllMaps maps(ds);
    maps.fill(ds, 3, 2);
    // fill made default entries for ID 3 here and in dRowDepths; they are taken out so that the
    // row has neither a child set nor a stored depth.
    DataSourceTestAccess::maps(ds).hierarchy.dRowChildren.erase(3u);
    DataSourceTestAccess::maps(ds).hierarchy.dRowDepths.erase(3u);
    ds.DefaultRowHeight(20); // the total again, with ID 3 hidden
    picked = { 3, 7 };
    ds.RowHiddenAssign(6, true);
    // Eight rows of 20 less the two hidden ones, IDs 3 and 7. As their heights are already out of
    // the total, the removal must leave it at 120.
    ASSERT_EQ(ds.TotalRowsHeight(), 120);
    ds.RemovePickedUpRows();
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 4, 5, 6, 8 }));
    EXPECT_EQ(ds.TotalRowsHeight(), 120);
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
    // The list still names the removed rows afterwards; RemovePickedUpRows does not empty it.
    EXPECT_EQ(picked, (QList<quint32> { 3, 7 }));
    EXPECT_EQ(maps.holding(ds, 3, 2), QStringList());
    EXPECT_EQ(ds.SelectionCount(), 0);
    // Row 4 is now ID 6, which lost child 7 and keeps child 8.
    EXPECT_EQ(ds.ChildCount(4), 1);
    EXPECT_EQ(ds.DeepChildCount(4, false), 1);
}

// Selected rows dragged to another grid: the pick-up, the drop elsewhere, the removal here.
TEST(Removal, SelectedRowsDraggedAwayAreNoLongerCounted)
{
    tbDataSource ds;
    addRows(ds, 5, 1);
    ds.Selected(1, true);
    ds.Selected(3, true);
    // Row 3 is selected both as a row and through a cell, so both kinds of selection must be gone
    // for the count to reach 0.
    ds.Selected(3, 0, true);
    ds.pickUpSelectedRows();
    ds.RemovePickedUpRows();
    EXPECT_EQ(ds.Count(), 3);
    EXPECT_EQ(ds.SelectionCount(), 0);
}

TEST(Removal, ManyScatteredPickedUpRows)
{
    tbDataSource ds;
    addRows(ds, 100);
    auto& picked = DataSourceTestAccess::PickedUpRows(ds);
    std::vector<quint32> expected;
    for (quint32 id = 1; id <= 100; ++id) {
        // Every third ID is picked, 33 in all, so the removed rows never stand next to each other.
        // 67 rows remain, and ID 100, the last, lands at index 66.
        if (id % 3 == 0)
            picked << id;
        else
            expected.push_back(id);
    }
    ds.RemovePickedUpRows();
    EXPECT_EQ(rowIDs(ds), expected);
    EXPECT_EQ(ds.RowByID(100), 66);
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
}

namespace {
struct ColumnRemoval : ::testing::Test {
    void SetUp() override
    {
        ds.AddHost(&view);
        for (const char* heading : { "A", "B", "C" })
            ds.AddColumn(QString::fromLatin1(heading));
        // Adding the columns notified the view; clearing the log lets each test see its own
        // notifications.
        log.clear();
    }
    QStringList log;
    tbDataSource ds;
    // Declared after log and ds because members are initialised in that order and the view is
    // built from both.
    RecordingView view { QStringLiteral("v"), log, &ds };
};
} // namespace

TEST_F(ColumnRemoval, KeepsTheColumnMapAndOtherColumnsCells)
{
    // The columns now stand in another order than the one they were added in, so a position and a
    // column's Index differ and mixing them up would show.
    ds.MoveColumn(0, 2); // B C A: Index 1 2 0
    addRows(ds, 2);
    DataSourceMaps& m = DataSourceTestAccess::maps(ds);
    const auto key
        = [&](quint32 id, int column) { return DataSourceTestAccess::Make_cellKey(ds, id, column); };
    for (int column = 0; column < 3; ++column) {
        m.dCellVals.set(key(2, column), column);
        m.content.dCellStates.set(key(2, column), Enums::CheckboxStates::Checked);
        m.selection.dSelectedCells.insert(key(2, column));
        m.content.dCellFormatStrings[key(2, column)] = QStringLiteral("#");
    }
    // Both keys are made before the removal, while position 0 still means B and position 1 means
    // C.
    const quint64 removedB = key(2, 0);
    const quint64 keptC = key(2, 1);

    log.clear();
    ds.RemoveColumn(0);
    EXPECT_EQ(ds.ColumnHeading(0), QStringLiteral("C"));
    // Dropping B, Index 1, from 1 2 0 leaves 2 0. Indexes above the removed one move down by one,
    // which gives 1 0.
    EXPECT_EQ(ds.ColumnIndexes(), QStringLiteral("1,0"));
    EXPECT_EQ(ds.ColumnMap(), (std::vector<int> { 1, 0 }));
    EXPECT_FALSE(m.dCellVals.contains(removedB));
    EXPECT_FALSE(m.content.dCellStates.contains(removedB));
    EXPECT_FALSE(m.selection.dSelectedCells.contains(removedB));
    // Values, check states and selections of the removed column are cleared, but its entries in
    // dCellFormatStrings stay.
    EXPECT_TRUE(m.content.dCellFormatStrings.contains(removedB));
    EXPECT_TRUE(m.dCellVals.contains(keptC));
    // C now stands at position 0 and is still found selected, because its cell key did not change
    // with its position.
    EXPECT_TRUE(ds.Selected(1, 0));
    EXPECT_EQ(log, QStringList { QStringLiteral("v:ColumnAdded(-1)") });
}

TEST_F(ColumnRemoval, LastColumnAndNoRows)
{
    ds.Count(false, 10);
    log.clear();
    // Column 0 is removed each time, as the next one moves into its place; each removal notifies
    // the view once, even with no rows stored.
    for (int i = 0; i < 3; ++i)
        ds.RemoveColumn(0);
    EXPECT_TRUE(ds.Columns().empty());
    EXPECT_TRUE(ds.ColumnMap().empty());
    EXPECT_EQ(log.size(), 3);
}

TEST_F(ColumnRemoval, OutsideTheColumnsFailsWithoutNotifying)
{
    // Unlike RemoveRow, the index just past the end throws here, and it does so before a column is
    // lost or the view is told.
    EXPECT_THROW(ds.RemoveColumn(3), OutOfBoundsException);
    EXPECT_THROW(ds.RemoveColumn(-1), OutOfBoundsException);
    EXPECT_EQ(ds.ColumnCount(), 3);
    EXPECT_TRUE(log.isEmpty());
}
