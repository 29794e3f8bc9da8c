#include "DatabaseQuery.h"

#include "Database.h"
#include "DatabasePages.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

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
        QVariant value;
        QVariant shown;
    } cases[] = {
        { QString("abcd"), QString("abcd") },
        { QString("abcde"), QString("abcd…") },
        // A character outside the Basic Multilingual Plane is not split.
        { QString("ab") + pair, QString("ab") + pair },
        { QString("abc") + pair + "x", QString("abc…") },
        { QByteArray(2048, 'x'), QString("BLOB, 2.0 KB") },
        { 12345678, 12345678 },
        { {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordValue(c.value, 4), c.shown) << c.value.toString().toStdString();
}

// Each field read as one column under its own name, whatever characters it holds: a text as it is (or read
// apart, given the rowids' name), cut by its cell, a binary value as the marker of its size, numbers and NULL
// as they are, in a file of any text encoding.
TEST(DatabaseQueryTest, FieldsReadThroughMarkersKeepTheirNamesAndCutTheirValues)
{
    const QStringList fields { "%2", "b`%1", "n" };
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        QTemporaryDir dir;
        const QString file = dir.filePath("marked.sqlite");
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QString("pragma encoding = '%1'").arg(encoding));
            db.ExecuteSQL("create table t (\"%2\" text, \"b`%1\" blob, n integer)");
            db.ExecuteSQL("insert into t values ('abcdefgh', x'010203', 7), ('like', 'abc', null), "
                          "('seen', 2.5, zeroblob(1234567)), ('none', x'', -12)");
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        const auto quote = [&db](const QString& name) { return db.QuoteIdentifier(name); };
        for (const bool apart : { false, true }) {
            for (const bool starts : { false, true }) {
                SCOPED_TRACE(apart ? "texts read apart" : "texts cut by the statement");
                SCOPED_TRACE(starts ? "through the values' starts" : "through Qt's driver");
                const SelectStatement statement
                    = buildSelectStatement(fields, "t", "%2", "e", quote, true, apart ? "rowid" : "");
                EXPECT_TRUE(statement.marked);
                EXPECT_EQ(statement.rowid, apart);
                // As the statements' thread reads them: a binary value's first bytes, as many as a marker
                // holds.
                const auto rows = starts ? db.selectStarts(statement.text, statement.values, kLongestMarker)
                                         : db.SelectSQL(statement.text, statement.values);
                ASSERT_EQ(rows->ColumnCount(), 3);
                EXPECT_EQ(rows->ColumnAt(0).Name(), "%2");
                EXPECT_EQ(rows->ColumnAt(1).Name(), "b`%1");
                std::unique_ptr<ValueStarts> apartStarts;
                if (apart)
                    apartStarts = std::make_unique<ValueStarts>(*rows, "t", fields);
                QVariantList cells;
                for (; !rows->AfterLastRow(); rows->MoveToNextRow())
                    cells << recordCells(*rows, rows->ColumnCount(), true, apartStarts.get(), 4);
                EXPECT_EQ(cells,
                    (QVariantList { "abcd…", "BLOB, 3 bytes", 7, "like", "abc", {}, "seen", 2.5,
                        "BLOB, 1.2 MB", "none", "BLOB, 0 bytes", -12 }));
            }
        }
    }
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

// A row's identity tells every row of the statement apart: the rowid its texts' markers carry (none for a
// row without a text, which has nothing to read again), or the key of a table without rowids, whatever its
// fields hold (commas and quotes, a number and its text, reals a bit apart, bytes, long texts apart at their
// ends, texts apart only after a NUL or in bytes that are no character of the file's encoding), in a file of
// UTF-8 as of UTF-16, a long key's identity a few bytes. A statement with no room for the key's columns (as
// many fields as SQLite allows) has none.
TEST(DatabaseQueryTest, ARowsIdentityTellsItApartFromEveryOther)
{
    QTemporaryDir dir;
    const auto quote = [](const QString& name) { return quoted(name); };
    for (const char* encoding : { "UTF-8", "UTF-16le" }) {
        SCOPED_TRACE(encoding);
        const QString file = dir.filePath(QString("keys-%1.sqlite").arg(encoding));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QString("pragma encoding = '%1'").arg(encoding));
            db.ExecuteSQL("create table r (t text, n integer)");
            db.ExecuteSQL(
                "insert into r (rowid, t, n) values (7, 'seven', 1), (9223372036854775807, 'last', 2), "
                "(8, null, 3)");
            db.ExecuteSQL("create table k (a, b, v text, primary key (a, b)) without rowid");
            db.ExecuteSQL(
                "insert into k values ('x,y', 'z', 'v'), ('x', 'y,z', 'v'), (1, 'a', 'v'), ('1', 'a', 'v'), "
                "(0.1, '''', 'v'), (0.1 + 1e-16, '''', 'v'), (x'00', 'b', 'v'), (char(0), 'b', 'v'), "
                "('n' || char(0) || '1', 'b', 'v'), ('n' || char(0) || '2', 'b', 'v'), "
                "(cast(x'6eff' as text), 'b', 'v'), (cast(x'6efe' as text), 'b', 'v'), "
                "(cast(x'6e0000d8' as text), 'b', 'v'), (cast(x'6e0001d8' as text), 'b', 'v')");
            // Keys longer than a statement reads of a value, apart only at their ends.
            db.ExecuteSQL(
                "insert into k select hex(zeroblob(300)) || e, 'b', 'v' from (select 'x' as e union "
                "all select 'y')");
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        const auto keys = [&](const SelectStatement& statement) {
            QList<RowKey> found;
            for (auto rows = db.selectStarts(statement.text, statement.values, kLongestMarker);
                 !rows->AfterLastRow(); rows->MoveToNextRow()) {
                EXPECT_EQ(fieldColumns(*rows, statement),
                    rows->ColumnCount() - (statement.keyed ? int(statement.keyFields.size()) : 0));
                found << rowKey(*rows, statement);
            }
            return found;
        };
        EXPECT_EQ(keys(buildSelectStatement({ "t", "n" }, "r", {}, {}, quote, true, "rowid")),
            (QList<RowKey> { "7", "", "9223372036854775807" }));

        // The key's fields read as fields, or one of them only as the key's.
        for (const QStringList& fields : { QStringList { "a", "b", "v" }, QStringList { "v", "a" } }) {
            SCOPED_TRACE(fields.join(',').toStdString());
            const SelectStatement keyed
                = buildSelectStatement(fields, "k", {}, {}, quote, true, {}, { "a", "b" });
            ASSERT_TRUE(keyed.keyed);
            const QList<RowKey> found = keys(keyed);
            ASSERT_EQ(found.size(), 16);
            EXPECT_EQ(QSet<RowKey>(found.cbegin(), found.cend()).size(), 16)
                << QByteArrayList(found).join(" | ").toHex(' ').toStdString();
            EXPECT_FALSE(found.contains(RowKey()));
            for (const RowKey& key : found)
                EXPECT_LE(key.size(), kLongestKeyIdentity + 1);
            // Read again, the rows give the same keys.
            EXPECT_EQ(keys(keyed), found);
        }
    }

    QStringList many;
    for (int i = 0; i < kMostColumns; ++i)
        many << "v";
    EXPECT_FALSE(buildSelectStatement(many, "k", {}, {}, quote, true, {}, { "a", "b" }).keyed);
    EXPECT_FALSE(buildSelectStatement({ "v" }, "k", {}, {}, quote).keyed);
}
