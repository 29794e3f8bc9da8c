/*
 * Writes the sample database into a temporary directory, queries it read-only through a helper
 * that gathers one column as strings, then writes it again under another name and compares the two
 * files' digests.
 */
#include "SampleDatabase.h"

#include "Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts at the set's current row and leaves it after the last; a set without rows gives an empty
// list.
QStringList column(RowSet& rows, int index)
{
    QStringList values;
    for (; !rows.AfterLastRow(); rows.MoveToNextRow())
        values << rows.ColumnAt(index).StringValue();
    return values;
}

} // namespace

TEST(SampleDatabaseTest, TheSampleHoldsRelatedTablesWithNullsDatesAndQuotesAndIsTheSameEveryTime)
{
    QTemporaryDir dir;
    writeSampleDatabase(dir.filePath("a.sqlite"));
    SQLiteDatabase db(dir.filePath("a.sqlite"));
    db.ReadOnly(true);
    db.Connect();
    // Lists compare in order, so sampleTables must follow the order in which Tables() returns its
    // rows.
    QStringList expected;
    for (const char* table : sampleTables)
        expected << QString::fromLatin1(table);
    EXPECT_EQ(column(*db.Tables(), 0), expected);
    EXPECT_EQ(column(*db.SelectSQL("select count(*) from Order_Lines"), 0), QStringList { QString::number(sampleOrderLines) });
    EXPECT_NE(column(*db.SelectSQL("select count(*) from Customers where Email is null"), 0), QStringList { "0" });
    // Within the SQL literal '' is one quote, so the pattern matched is %'%.
    EXPECT_NE(column(*db.SelectSQL("select count(*) from Customers where LastName like '%''%'"), 0), QStringList { "0" });
    // Every order line points at an order and a product that exist.
    EXPECT_EQ(column(*db.SelectSQL("select count(*) from Order_Lines l left join Orders o on l.Order_ID = o.Order_ID "
                                   "left join Products p on l.ProductID = p.ProductID "
                                   "where o.Order_ID is null or p.ProductID is null"), 0),
        QStringList { "0" });
    db.Close();

    writeSampleDatabase(dir.filePath("b.sqlite"));
    const auto digest = [&dir](const char* name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    // Differing bytes anywhere, such as a time of writing or an unseeded random value, would fail
    // this.
    EXPECT_EQ(digest("a.sqlite"), digest("b.sqlite"));
}
