// Row identity: IDs handed out lazily, look-up by ID, and row identifiers.
#include "DataSourceTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Count gives the rows no IDs. Row 2 is asked first and gets 1, row 0 gets 2, and asking again
// changes nothing. RowByID only searches: an unknown ID gives -1.
TEST(RowIdentity, IDsAreHandedOutInTheOrderFirstAskedFor)
{
    tbDataSource ds;
    ds.Count(true, 3);
    EXPECT_EQ(ds.RowID(2), 1u);
    EXPECT_EQ(ds.RowID(0), 2u);
    EXPECT_EQ(ds.RowID(2), 1u);
    EXPECT_EQ(ds.RowID(0), 2u);
    EXPECT_EQ(ds.RowByID(1), 2);
    EXPECT_EQ(ds.RowByID(2), 0);
    // The slot still without an ID is what ID 0 finds.
    EXPECT_EQ(ds.RowByID(0), 1);
    EXPECT_EQ(ds.RowID(1), 3u);
    EXPECT_EQ(ds.RowByID(0), -1);
    EXPECT_EQ(ds.RowByID(99), -1);
}

TEST(RowIdentity, OutsideTheRowsTheIDIsZero)
{
    tbDataSource ds;
    ds.Count(true, 2);
    EXPECT_EQ(ds.RowID(-1), 0u);
    EXPECT_EQ(ds.RowID(2), 0u);
    tbDataSource counted;
    // Rows counted with false have no ID even when they lie inside the count.
    counted.Count(false, 10);
    for (int row : { 0, 5, 9 })
        EXPECT_EQ(counted.RowID(row), 0u);
    // Nothing was handed out.
    EXPECT_EQ(ds.RowID(0), 1u);
}

TEST(RowIdentity, RowsAreFoundByIDAfterTheyMove)
{
    tbDataSource ds;
    ds.Count(true, 1000);
    // Asked in row order, so row i has the ID i + 1.
    for (int row = 0; row < 1000; ++row)
        ds.RowID(row);
    // ID 5000 pushes later rows down by one, so position 500 then holds ID 500, and that is the ID
    // removed. Of the 1000 rows left, reversing sends position 10 to 989 and position 0 to 999.
    ds.RowIDs.insert(10, 5000u);
    ds.RowIDs.remove(500);
    std::vector<quint32> reversed = ds.RowIDs.ids();
    std::reverse(reversed.begin(), reversed.end());
    // Looked up between the edits, so that assign has to replace an order that was already
    // searched.
    EXPECT_EQ(ds.RowByID(5000), 10);
    ds.RowIDs.assign(reversed);
    EXPECT_EQ(ds.RowByID(5000), 989);
    EXPECT_EQ(ds.RowByID(1), 999);
    EXPECT_EQ(ds.RowByID(500), -1);
}

TEST(RowIdentifiers, FoundThroughTheCacheWhereverTheRowMoves)
{
    tbDataSource ds;
    ds.Count(true, 3);
    ds.RowIdentifier(1, QStringLiteral("key"));
    EXPECT_EQ(ds.RowIdentifier(1), QVariant(QStringLiteral("key")));
    // Strings match whatever their case.
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("KEY")), 1);
    // Two rows in front move the row from 1 to 3. The edit goes straight to RowIDs, so the
    // identifier look-up has to work out the position from the row's ID.
    ds.RowIDs.insert(0, std::vector<quint32> { 100, 101 });
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("key")), 3);
    // Changed: the old identifier finds nothing, the new one the row.
    ds.RowIdentifier(3, 7);
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("key")), -1);
    // Numbers match by value across types, but the string "7" is not the number 7.
    EXPECT_EQ(ds.RowByIdentifier(7.0), 3);
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("7")), -1);
    // Gone from the rows: not found any more.
    ds.RowIDs.remove(3);
    EXPECT_EQ(ds.RowByIdentifier(7), -1);
}

// The identifiers of rows deleted all at once (a table emptied for a smaller one) go over the event loop's
// turns after, a bounded share a turn, whatever rows come meanwhile.
TEST(RowIdentifiers, ThoseOfRowsDeletedAllAtOnceAreLetGoOverTheTurnsAfter)
{
    tbDataSource ds;
    ds.AddColumn(QStringLiteral("A"));
    // Three full shares and a rest, so that letting go takes at least four turns.
    const int rows = 3 * int(RetiredIdentifiers::kReleasedPerTurn) + 5;
    ds.Count(true, rows);
    for (int row = 0; row < rows; ++row)
        ds.RowIdentifier(row, QStringLiteral("identifier of row %1").arg(row));
    ds.DeleteAllRows();
    ds.AddRows(QVariantList { QVariant(QVariantList { 1 }), QVariant(QVariantList { 2 }) }, {});
    const RetiredIdentifiers& retired = DataSourceTestAccess::maps(ds).retiredIdentifiers;
    std::size_t held = retired.size();
    // The margin accepts that fewer than 100 identifiers are already gone by now, but not that the
    // deletion released them all.
    EXPECT_GT(held, std::size_t(rows) - 100);
    for (int turn = 0; turn < 10 && held > 0; ++turn) {
        QCoreApplication::processEvents();
        // The reference follows the live store, so the difference is what this one turn released.
        EXPECT_LE(held - retired.size(), RetiredIdentifiers::kReleasedPerTurn);
        held = retired.size();
    }
    EXPECT_EQ(held, 0u);
    EXPECT_TRUE(retired.empty());
    EXPECT_EQ(ds.RowIdentifier(0), QVariant());
}

TEST(RowIdentifiers, NilAndRowsOutsideTheTable)
{
    tbDataSource ds;
    ds.Count(true, 2);
    ds.RowIdentifier(0, QVariant());
    // A nil identifier stores nothing, and neither does one for a row outside the table. Assigning
    // nil over "x" below removes it from the look-up as well.
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dRowIdentifiers.empty());
    ds.RowIdentifier(5, QStringLiteral("x"));
    ds.RowIdentifier(-1, QStringLiteral("x"));
    EXPECT_TRUE(DataSourceTestAccess::maps(ds).dRowIdentifiers.empty());
    EXPECT_FALSE(ds.RowIdentifier(5).isValid());
    EXPECT_FALSE(ds.RowIdentifier(1).isValid());
    ds.RowIdentifier(0, QStringLiteral("x"));
    ds.RowIdentifier(0, QVariant());
    EXPECT_FALSE(ds.RowIdentifier(0).isValid());
    EXPECT_EQ(ds.RowByIdentifier(QStringLiteral("x")), -1);
}

TEST(RowIdentifiers, KeysCompareAsTheFrameworkDoes)
{
    const IdentifierKeyEqual equal;
    const IdentifierKeyHash hash;
    struct Case {
        QVariant a, b;
        bool same;
    };
    const Case cases[] = {
        { QStringLiteral("Apple"), QStringLiteral("aPPLE"), true },
        { 5, 5.0, true },
        { qint64(5), 5u, true },
        { 0.0, -0.0, true },
        { QStringLiteral("5"), 5, false },
        { true, 1, false },
        { 5, 6, false },
        { QVariant(), QVariant(), true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equal(c.a, c.b), c.same)
            << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
        if (c.same) {
            EXPECT_EQ(hash(c.a), hash(c.b));
        }
    }
}
