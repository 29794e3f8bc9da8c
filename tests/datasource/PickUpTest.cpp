// Row pick-up and drop: lifting selected rows, one row with its descendants, a group; dropping at the
// top, in the middle, at the end and into folders, with every attribute following its row; cancelling;
// the parent a drop would give; drops that must not break the hierarchy.
#include "RowsTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Everything a row carries, by ID, and the height total: what a cancelled drag must leave as it was.
struct RowState {
    quint32 id;
    bool hidden;
    int height, depth, parentRow;
    bool folder, expanded, selected;
    QVariant value, tag;
    friend bool operator==(const RowState&, const RowState&) = default;
};

std::vector<RowState> rowStates(tbDataSource& ds)
{
    std::vector<RowState> states;
    for (int row = 0; row < ds.RowIDs.size(); ++row) {
        states.push_back({ ds.RowID(row), ds.RowHidden(row, false), ds.RowHeight(row), ds.RowDepth(row),
            ds.RowParent(row), ds.isFolder(row), ds.RowExpanded(row), ds.Selected(row),
            ds.CellValue(row, 0, QVariant()), ds.RowTag(row) });
    }
    return states;
}

quint32 parentID(tbDataSource& ds, quint32 id)
{
    const int parent = ds.RowParent(ds.RowByID(id));
    return parent < 0 ? 0 : ds.RowID(parent);
}

int depthOf(tbDataSource& ds, quint32 id)
{
    return ds.RowDepth(ds.RowByID(id));
}

bool hidden(tbDataSource& ds, quint32 id)
{
    return ds.RowHidden(ds.RowByID(id), false);
}

// Six top-level rows, IDs 1 ... 6, each with a value, a tag and a height of its own.
struct FlatRows : ::testing::Test {
    void SetUp() override { build(ds); }
    static void build(tbDataSource& ds)
    {
        addRows(ds, 6, 1);
        for (int row = 0; row < 6; ++row) {
            ds.CellValueAssign(row, 0, row * 10);
            ds.RowTag(row, QStringLiteral("tag %1").arg(row));
            ds.RowHeight(row, 20 + row);
        }
    }
    static void lift(tbDataSource& ds, std::initializer_list<int> rows)
    {
        for (int row : rows)
            ds.Selected(row, true);
        ds.pickUpSelectedRows();
    }
    tbDataSource ds;
};
} // namespace

TEST(PickUp, DropsMoveTheLiftedBlockWithEverythingItCarries)
{
    struct Case {
        const char* name;
        std::initializer_list<int> lifted;
        int dropAt;
        bool nest;
        std::vector<quint32> order;
        int answer;
    };
    const Case cases[] = {
        { "at the top", { 2, 3 }, 0, true, { 3, 4, 1, 2, 5, 6 }, 0 },
        { "in the middle", { 0 }, 3, false, { 2, 3, 1, 4, 5, 6 }, 2 },
        { "rows apart, into one block", { 1, 4 }, 3, false, { 1, 3, 2, 5, 4, 6 }, 2 },
        { "at the end", { 2, 3 }, 6, false, { 1, 2, 5, 6, 3, 4 }, 4 },
        { "past the end", { 2, 3 }, 100, true, { 1, 2, 5, 6, 3, 4 }, 4 },
        { "where they were: past the lifted rows", { 2, 3 }, 2, false, { 1, 2, 3, 4, 5, 6 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource ds;
        FlatRows::build(ds);
        const qint64 total = ds.TotalRowsHeight();
        FlatRows::lift(ds, c.lifted);
        EXPECT_FALSE(ds.PickedUpGroup);
        for (int row : c.lifted) {
            EXPECT_TRUE(ds.RowHidden(row, false));
            EXPECT_FALSE(ds.RowHidden(row, true));
        }
        EXPECT_LT(ds.TotalRowsHeight(), total);

        EXPECT_EQ(ds.InsertPickedUpRowsAt(c.dropAt, c.nest), c.answer);
        EXPECT_EQ(rowIDs(ds), c.order);
        for (int row = 0; row < 6; ++row) {
            const int was = int(ds.RowID(row)) - 1;
            EXPECT_FALSE(ds.RowHidden(row, false));
            EXPECT_EQ(ds.CellValue(row, 0, QVariant()), was * 10);
            EXPECT_EQ(ds.RowTag(row), QStringLiteral("tag %1").arg(was));
            EXPECT_EQ(ds.RowHeight(row), 20 + was);
            EXPECT_EQ(ds.RowParent(row), -1);
        }
        EXPECT_EQ(ds.TotalRowsHeight(), total);
        // The drag is over.
        EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), -1);
        EXPECT_EQ(rowIDs(ds), c.order);
    }
}

TEST_F(FlatRows, ANegativePlaceOrNothingLiftedChangesNothing)
{
    EXPECT_EQ(ds.InsertPickedUpRowsAt(2, false), -1);
    lift(ds, { 2 });
    EXPECT_EQ(ds.InsertPickedUpRowsAt(-1, true), -1);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_TRUE(ds.RowHidden(2, false));
    // Still lifted: a later drop moves it.
    EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), 0);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 3, 1, 2, 4, 5, 6 }));
}

TEST_F(FlatRows, CancellingPutsEveryRowAndAttributeBack)
{
    ds.RowHiddenAssign(4, true);
    for (int row : { 0, 2, 3 })
        ds.Selected(row, true);
    const std::vector<RowState> before = rowStates(ds);
    const qint64 total = ds.TotalRowsHeight();
    ds.pickUpSelectedRows();
    ds.CancelRowPickup(true);
    EXPECT_EQ(rowStates(ds), before);
    EXPECT_EQ(ds.TotalRowsHeight(), total);
    // A row hidden before its lift stays hidden.
    ds.pickUpRow(4);
    ds.CancelRowPickup(true);
    EXPECT_EQ(rowStates(ds), before);
    // Only the last lift ends: the rows of one replaced by another stay hidden.
    ds.pickUpRow(1);
    ds.pickUpRow(5);
    ds.CancelRowPickup(true);
    EXPECT_FALSE(ds.RowHidden(5, false));
    EXPECT_TRUE(ds.RowHidden(1, false));
    EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), -1);
}

TEST_F(FlatRows, ARowRemovedWhileLiftedStaysRemoved)
{
    lift(ds, { 2, 3 });
    ds.RemoveRow(2);
    EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), 0);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 1, 2, 5, 6 }));
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
}

TEST(PickUp, UnderAVirtualCountNothingIsLifted)
{
    tbDataSource ds;
    ds.Count(false, 5);
    ds.pickUpRow(1);
    ds.pickUpGroup(2);
    EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), -1);
    EXPECT_EQ(ds.Count(), 5);
}

namespace {
// F: an expanded folder with children a and b; C: a collapsed folder with its hidden child c1; two
// top-level rows T1 and T2. Rows F a b C c1 T1 T2, IDs 1 ... 7; children persist.
struct Folders : ::testing::Test {
    enum : quint32 { F = 1, A, B, C, C1, T1, T2 };
    void SetUp() override { build(ds); }
    static void build(tbDataSource& ds)
    {
        ds.ChildrenPersist = true;
        ds.AddColumn(QStringLiteral("Name"));
        ds.AddRow(QStringLiteral("F"));
        ds.RowExpanded(0, true);
        ds.AddChildRow(0, QStringLiteral("a"));
        ds.AddChildRow(0, QStringLiteral("b"));
        ds.AddRow(QStringLiteral("C"));
        ds.AddChildRow(3, QStringLiteral("c1"));
        ds.AddRow(QStringLiteral("T1"));
        ds.AddRow(QStringLiteral("T2"));
        ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { F, A, B, C, C1, T1, T2 }));
        ASSERT_TRUE(hidden(ds, C1));
        ASSERT_FALSE(hidden(ds, A));
    }
    // The height total is right and every child is one level below its parent.
    static void expectConsistent(tbDataSource& ds)
    {
        EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
        for (int row = 0; row < ds.RowIDs.size(); ++row) {
            const int parent = ds.RowParent(row);
            if (parent >= 0) {
                EXPECT_EQ(ds.RowDepth(row), ds.RowDepth(parent) + 1) << "row " << row;
            }
        }
    }
    tbDataSource ds;
};
} // namespace

TEST_F(Folders, TheDropParentComesFromTheShownRowAbove)
{
    // Below an expanded folder: the folder; below a child: its parent; below a collapsed folder or its
    // hidden children: the folder's own parent; after the last row: the last row's rule.
    const std::pair<int, int> cases[] = { { -1, -1 }, { 0, -1 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, -1 },
        { 5, -1 }, { 6, -1 }, { 7, -1 }, { 8, -1 } };
    for (auto [index, parent] : cases)
        EXPECT_EQ(ds.ParentForDropAtRow(index), parent) << "index " << index;

    // A group lift drops at the top level only.
    ds.pickUpGroup(5);
    EXPECT_TRUE(ds.PickedUpGroup);
    for (int index : { 1, 2, 3 })
        EXPECT_EQ(ds.ParentForDropAtRow(index), -1);
}

TEST_F(Folders, DroppingNestsWhereTheRowAboveSays)
{
    struct Case {
        const char* name;
        int dropAt;
        bool nest;
        std::vector<quint32> order;
        quint32 parent;
    };
    const Case cases[] = {
        { "below an expanded folder: its first child", 1, true, { F, T2, A, B, C, C1, T1 }, F },
        { "below an expanded folder without nesting: top level", 1, false, { F, T2, A, B, C, C1, T1 }, 0 },
        { "below a child: its sibling", 2, true, { F, A, T2, B, C, C1, T1 }, F },
        { "below a collapsed folder: its sibling, after its hidden children", 5, true,
            { F, A, B, C, C1, T2, T1 }, 0 },
        { "at the top: top level whatever nest says", 0, true, { T2, F, A, B, C, C1, T1 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tbDataSource fresh;
        build(fresh);
        fresh.pickUpRow(6);
        fresh.InsertPickedUpRowsAt(c.dropAt, c.nest);
        EXPECT_EQ(rowIDs(fresh), c.order);
        EXPECT_EQ(parentID(fresh, T2), c.parent);
        EXPECT_FALSE(hidden(fresh, T2));
        expectConsistent(fresh);
    }
}

TEST_F(Folders, CancellingPutsTheTreeBack)
{
    ds.Selected(0, true);
    ds.Selected(3, true);
    const std::vector<RowState> before = rowStates(ds);
    const qint64 total = ds.TotalRowsHeight();
    ds.pickUpSelectedRows();
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(ds.RowHidden(row, false));
    ds.CancelRowPickup(true);
    EXPECT_EQ(rowStates(ds), before);
    EXPECT_EQ(ds.TotalRowsHeight(), total);
}

TEST_F(Folders, AFolderTravelsWithItsDescendantsAndTakesTheDropParent)
{
    ds.RowExpanded(3, true);
    ds.Selected(0, true);
    ds.pickUpSelectedRows();
    // Right below c1, a plain child of C: F becomes C's child, a and b stay F's.
    EXPECT_EQ(ds.InsertPickedUpRowsAt(5, true), 2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { C, C1, F, A, B, T1, T2 }));
    EXPECT_EQ(parentID(ds, F), quint32(C));
    EXPECT_EQ(depthOf(ds, F), 1);
    EXPECT_EQ(parentID(ds, A), quint32(F));
    EXPECT_EQ(depthOf(ds, B), 2);
    EXPECT_EQ(ds.DeepChildCount(0, false), 4);
    expectConsistent(ds);
}

TEST_F(Folders, LiftingOneFolderLiftsItsDescendantsAndHiddenOnesStayHidden)
{
    // The collapsed folder C takes its hidden child along; the child is still hidden at the new place.
    ds.pickUpRow(3);
    EXPECT_FALSE(ds.PickedUpGroup);
    EXPECT_EQ(ds.InsertPickedUpRowsAt(0, false), 0);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { C, C1, F, A, B, T1, T2 }));
    EXPECT_FALSE(hidden(ds, C));
    EXPECT_TRUE(hidden(ds, C1));
    EXPECT_EQ(parentID(ds, C1), quint32(C));
    expectConsistent(ds);

    // The expanded folder F shows its children again after a drop at the end.
    ds.pickUpRow(2);
    EXPECT_EQ(ds.InsertPickedUpRowsAt(7, true), 4);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { C, C1, T1, T2, F, A, B }));
    EXPECT_FALSE(hidden(ds, A) || hidden(ds, B));
    expectConsistent(ds);
}

TEST_F(Folders, AfterTheLastRowTheRowsJoinItsFolder)
{
    // Move T1 and T2 away: the table ends with C's child c1, shown.
    ds.RowExpanded(3, true);
    ds.Selected(5, true);
    ds.Selected(6, true);
    ds.pickUpSelectedRows();
    ds.InsertPickedUpRowsAt(0, false);
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { T1, T2, F, A, B, C, C1 }));
    ds.pickUpRow(0);
    EXPECT_EQ(ds.ParentForDropAtRow(7), 5);
    EXPECT_EQ(ds.InsertPickedUpRowsAt(7, true), 6);
    EXPECT_EQ(parentID(ds, T1), quint32(C));
    expectConsistent(ds);
}

TEST(PickUp, AGroupIsLiftedWholeAndDroppedAtTheTopLevel)
{
    // T, then group G with children g1 (a folder with child g11) and g2, then Z. IDs in row order
    // T G g1 g11 g2 Z: 1 2 3 5 4 6.
    tbDataSource ds;
    ds.ChildrenPersist = true;
    ds.AddRow();
    ds.AddRow();
    ds.isGroup(1, true);
    ds.RowExpanded(1, true);
    ds.AddChildRow(1, QVariantList());
    ds.AddChildRow(1, QVariantList());
    ds.RowExpanded(2, true);
    ds.AddChildRow(2, QVariantList());
    ds.AddRow();
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 2, 3, 5, 4, 6 }));

    ds.pickUpGroup(1);
    EXPECT_TRUE(ds.PickedUpGroup);
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(ds.RowHidden(row, false));
    EXPECT_EQ(ds.InsertPickedUpRowsAt(6, true), 2);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 1, 6, 2, 3, 5, 4 }));
    EXPECT_EQ(ds.RowParent(2), -1);
    EXPECT_EQ(ds.RowDepth(2), -1);
    EXPECT_EQ(ds.RowParent(3), 2);
    EXPECT_EQ(ds.RowDepth(3), 0);
    EXPECT_EQ(ds.RowParent(4), 3);
    EXPECT_EQ(ds.RowDepth(4), 1);
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(ds.RowHidden(row, false));
    EXPECT_EQ(ds.TotalRowsHeight(), shownRowsHeight(ds));
}

namespace {
// Answers a chosen row as the drop parent, whatever is lifted.
class ChosenParent : public tbDataSource {
public:
    int ParentForDropAtRow(int) override { return parentRow; }
    int parentRow = -1;
};
} // namespace

TEST(PickUp, ALiftedRowIsNeverLinkedUnderItselfOrItsDescendants)
{
    // F with children a and b, then T. The drop parent is a, a descendant of the lifted F.
    ChosenParent ds;
    ds.AddRow();
    ds.AddChildRow(0, QVariantList());
    ds.AddChildRow(0, QVariantList());
    ds.AddRow();
    ds.pickUpRow(0);
    ds.parentRow = 1;
    ds.InsertPickedUpRowsAt(4, true);
    ASSERT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 1, 2, 3 }));
    EXPECT_EQ(ds.RowParent(1), -1);
    EXPECT_EQ(ds.RowParent(2), 1);
    EXPECT_EQ(ds.RowParent(3), 1);
    EXPECT_EQ(ds.DeepChildCount(1, false), 2);

    // The drop parent T is one of the lifted rows with F: T stays at the top, F goes under it.
    ds.Selected(0, true);
    ds.Selected(1, true);
    ds.pickUpSelectedRows();
    ds.parentRow = 0;
    ds.InsertPickedUpRowsAt(4, true);
    EXPECT_EQ(rowIDs(ds), (std::vector<quint32> { 4, 1, 2, 3 }));
    EXPECT_EQ(ds.RowParent(0), -1);
    EXPECT_EQ(ds.RowParent(1), 0);
    EXPECT_EQ(ds.RowDepth(2), 2);
}
