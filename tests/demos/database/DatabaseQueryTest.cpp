#include "DatabaseQuery.h"

#include "Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

TEST(DatabaseQueryTest, TheStatementSelectsTheFieldsWithAWhereClauseOnlyWhenBothPartsAreGiven)
{
    const struct {
        QStringList fields;
        const char* table;
        const char* where;
        const char* like;
        const char* text;
        QVariantList values;
    } cases[] = {
        { { "a", "b" }, "t", "b", "x", R"(select "a","b" from "t" WHERE "b" LIKE '%' || ? || '%')", { "x" } },
        { {}, "t", "", "", R"(select * from "t")", {} },
        { { "*" }, "t", "", "", R"(select "*" from "t")", {} },
        { { "a" }, "t", "a", "", R"(select "a" from "t")", {} },
        { { "a" }, "t", "", "x", R"(select "a" from "t")", {} },
        { { "Last_Name" }, "my \"odd\" table", "Last_Name", "O'Brien",
            R"(select "Last_Name" from "my ""odd"" table" WHERE "Last_Name" LIKE '%' || ? || '%')",
            { "O'Brien" } },
        { { "a" }, "", "", "", R"(select "a" from "")", {} },
    };
    for (const auto& c : cases) {
        const SelectStatement statement = buildSelectStatement(c.fields, c.table, c.where, c.like, quoted);
        EXPECT_EQ(statement.text, QString::fromUtf8(c.text));
        EXPECT_EQ(statement.values, c.values) << c.text;
    }
}

TEST(DatabaseQueryTest, TheRecordCountReportsTicksAsSecondsWithTwoDecimals)
{
    EXPECT_EQ(recordCountText(12, 3), "12 Records in 0.05 seconds");
    EXPECT_EQ(recordCountText(0, 0), "0 Records in 0.00 seconds");
    EXPECT_EQ(recordCountText(0, 1), "0 Records in 0.02 seconds");
    EXPECT_EQ(recordCountText(100000, 60 * 125), "100000 Records in 125.00 seconds");
}

TEST(DatabaseQueryTest, ABlobShowsItsSize)
{
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = { { 0, "BLOB, 0 bytes" }, { 1, "BLOB, 1 byte" }, { 1023, "BLOB, 1023 bytes" },
        { 1024, "BLOB, 1.0 KB" }, { 20 * 1024 * 1024, "BLOB, 20.0 MB" }, { 3LL << 40, "BLOB, 3.0 TB" },
        { 5LL << 50, "BLOB, 5120.0 TB" } };
    for (const auto& c : cases)
        EXPECT_EQ(blobText(c.bytes), QString::fromUtf8(c.text));
}

TEST(DatabaseQueryTest, ARecordCellHoldsATextUpToTheLimitAndABinaryValueAsItsSize)
{
    const QString pair = QString::fromUtf8("\U0001F600");
    const struct {
        QVariant value, blobBytes;
        QVariant shown;
    } cases[] = {
        { QString("abcd"), {}, QString("abcd") },
        { QString("abcde"), {}, QString("abcd…") },
        // A character outside the Basic Multilingual Plane is not split.
        { QString("ab") + pair, {}, QString("ab") + pair },
        { QString("abc") + pair + "x", {}, QString("abc…") },
        { QByteArray(2048, 'x'), {}, QString("BLOB, 2.0 KB") },
        { {}, qint64(3) << 20, QString("BLOB, 3.0 MB") },
        { 12345678, {}, 12345678 },
        { {}, {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordValue(c.value, c.blobBytes, 4), c.shown) << c.value.toString().toStdString();
}

// Each field read as a pair: its value, a text cut a character past the limit, under the field's own
// name, whatever characters it holds, then a binary value's size.
TEST(DatabaseQueryTest, FieldsReadAsPairsKeepTheirNamesAndCutTheirValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("pairs.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table t (\"%2\" text, \"b`%1\" blob, n integer)");
        db.ExecuteSQL("insert into t values ('abcdefgh', x'010203', 7), ('like', 'abc', null)");
    }
    SQLiteDatabase db(file);
    db.ReadOnly(true);
    db.Connect();
    const SelectStatement statement = buildSelectStatement({ "%2", "b`%1", "n" }, "t", "%2", "e",
        [&db](const QString& name) { return db.QuoteIdentifier(name); }, 4);
    EXPECT_TRUE(statement.pairs);
    const auto rows = db.SelectSQL(statement.text, statement.values);
    ASSERT_EQ(rows->ColumnCount(), 6);
    EXPECT_EQ(rows->ColumnAt(0).Name(), "%2");
    EXPECT_EQ(rows->ColumnAt(2).Name(), "b`%1");
    QVariantList values;
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        for (int i = 0; i < 6; ++i)
            values << rows->ColumnAt(i).Value();
    }
    EXPECT_EQ(values, (QVariantList { "abcde", {}, {}, 3, 7, {}, "like", {}, "abc", {}, {}, {} }));

    // Given the rowids' name, the statement reads no text: a -1 says that one is there, to be read apart.
    const SelectStatement apart = buildSelectStatement({ "%2", "b`%1", "n" }, "t", "%2", "e",
        [&db](const QString& name) { return db.QuoteIdentifier(name); }, 4, "rowid");
    EXPECT_TRUE(apart.rowid);
    const auto read = db.SelectSQL(apart.text, apart.values);
    ASSERT_EQ(read->ColumnCount(), 7);
    EXPECT_EQ(read->ColumnAt(2).Name(), "b`%1");
    values.clear();
    for (; !read->AfterLastRow(); read->MoveToNextRow()) {
        for (int i = 0; i < 7; ++i)
            values << read->ColumnAt(i).Value();
    }
    EXPECT_EQ(values, (QVariantList { {}, -1, {}, 3, 7, {}, 1, {}, -1, {}, -1, {}, {}, 2 }));
}

TEST(DatabaseQueryTest, AQuoteInTheLikeTextFindsTheRowsThatHoldIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("people.sqlite");
    {
        SQLiteDatabase db(file);
        db.CreateDatabase();
        db.ExecuteSQL("create table \"the people\" (\"Last_Name\" text)");
        for (const char* name : { "O'Brien", "Obama", "Brien" })
            db.ExecuteSQL("insert into \"the people\" values (?)", { QString::fromUtf8(name) });
    }
    SQLiteDatabase db(file);
    db.ReadOnly(true);
    db.Connect();
    const SelectStatement statement = buildSelectStatement(
        {}, "the people", "Last_Name", "'b", [&db](const QString& name) { return db.QuoteIdentifier(name); });
    const auto rows = db.SelectSQL(statement.text, statement.values);
    QStringList found;
    for (; !rows->AfterLastRow(); rows->MoveToNextRow())
        found << rows->ColumnAt(0).StringValue();
    EXPECT_EQ(found, QStringList { "O'Brien" });
}
