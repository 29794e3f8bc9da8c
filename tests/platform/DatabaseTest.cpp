#include "Database.h"

#include "Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct SQLiteFile : ::testing::Test {
    QString path(const QString& name = QStringLiteral("test.sqlite")) const { return dir.filePath(name); }
    // A database at path() with a table of every kind the row sets map.
    void makeSample()
    {
        SQLiteDatabase db(path());
        db.CreateDatabase();
        db.ExecuteSQL(QStringLiteral("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, "
                                     "notes TEXT, born DATE, seen DATETIME, active BOOLEAN, score REAL, "
                                     "photo BLOB)"));
        db.ExecuteSQL(QStringLiteral("INSERT INTO people VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { 1, QStringLiteral("Ann"), QStringLiteral("O'Hara"), QStringLiteral("1990-02-03"),
                QStringLiteral("2024-05-06 07:08:09"), 1, 2.5, QByteArray("\x01\x02", 2) });
        db.ExecuteSQL(QStringLiteral("INSERT INTO people (id, name) VALUES (2, 'Bob')"));
    }
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(SQLiteFile, RefusesAMissingFileAndLeavesNoneBehind)
{
    SQLiteDatabase db(path());
    EXPECT_THROW(db.Connect(), DatabaseException);
    EXPECT_FALSE(db.IsConnected());
    EXPECT_FALSE(QFile::exists(path()));
    db.ReadOnly(true);
    EXPECT_THROW(db.CreateDatabase(), DatabaseException);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SQLiteFile, RefusesAFileThatIsNoDatabase)
{
    QFile text(path());
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    SQLiteDatabase db(path());
    try {
        db.Connect();
        FAIL() << "a text file was taken for a database";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("not a database"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(db.IsConnected());
}

TEST_F(SQLiteFile, ListsTablesAndTheirFieldsInTheirOrder)
{
    makeSample();
    SQLiteDatabase db(path());
    db.Connect();
    db.ExecuteSQL(QStringLiteral("CREATE TABLE %1 (\"a\"\"b\" TEXT)").arg(db.QuoteIdentifier(QStringLiteral("x\"y's"))));
    QStringList tables;
    for (auto rs = db.Tables(); !rs->AfterLastRow(); rs->MoveToNextRow())
        tables << rs->Column(QStringLiteral("TableName")).StringValue();
    EXPECT_EQ(tables, (QStringList { QStringLiteral("people"), QStringLiteral("x\"y's") }));

    QStringList fields;
    std::vector<qint64> types;
    auto rs = db.TableColumns(QStringLiteral("people"));
    ASSERT_TRUE(rs);
    for (; !rs->AfterLastRow(); rs->MoveToNextRow()) {
        fields << rs->Column(QStringLiteral("ColumnName")).StringValue();
        types.push_back(rs->Column(QStringLiteral("FieldType")).IntegerValue());
    }
    EXPECT_EQ(fields.join(','), QStringLiteral("id,name,notes,born,seen,active,score,photo"));
    EXPECT_EQ(types, (std::vector<qint64> { 19, 4, 5, 8, 10, 12, 7, 14 }));

    auto quoted = db.TableColumns(QStringLiteral("x\"y's"));
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->Column(QStringLiteral("columnname")).StringValue(), QStringLiteral("a\"b"));
    // A row set names its columns as the table does, quotes included.
    EXPECT_EQ(
        db.SelectSQL("SELECT * FROM " + db.QuoteIdentifier(QStringLiteral("x\"y's")))->ColumnAt(0).Name(),
        QStringLiteral("a\"b"));
    EXPECT_EQ(db.TableColumns(QStringLiteral("missing")), nullptr);
}

TEST_F(SQLiteFile, RowSetsGiveTypesAndValuesByTheDeclaredTypes)
{
    makeSample();
    SQLiteDatabase db(path());
    db.Connect();
    auto rs = db.SelectSQL(QStringLiteral("SELECT *, score * 2 AS twice FROM people ORDER BY id"));
    ASSERT_EQ(rs->ColumnCount(), 9);
    std::vector<int> types;
    for (int i = 0; i <= rs->LastColumnIndex(); ++i)
        types.push_back(rs->ColumnType(i));
    EXPECT_EQ(types, (std::vector<int> { 19, 4, 5, 8, 10, 12, 7, 14, 7 }));
    ASSERT_FALSE(rs->AfterLastRow());
    EXPECT_EQ(rs->Column(QStringLiteral("ID")).Value(), QVariant(qlonglong(1)));
    EXPECT_EQ(rs->Column(QStringLiteral("notes")).StringValue(), QStringLiteral("O'Hara"));
    EXPECT_EQ(rs->Column(QStringLiteral("born")).Value(), QVariant(QDate(1990, 2, 3)));
    EXPECT_EQ(rs->Column(QStringLiteral("seen")).Value().toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(rs->Column(QStringLiteral("active")).Value(), QVariant(true));
    EXPECT_EQ(rs->Column(QStringLiteral("photo")).bytes(), QByteArray("\x01\x02", 2));
    EXPECT_DOUBLE_EQ(rs->Column(QStringLiteral("twice")).DoubleValue(), 5.0);
    EXPECT_THROW(rs->Column(QStringLiteral("nope")), DatabaseException);
    EXPECT_THROW(rs->ColumnAt(9), OutOfBoundsException);
    rs->MoveToNextRow();
    ASSERT_FALSE(rs->AfterLastRow());
    EXPECT_TRUE(rs->Column(QStringLiteral("notes")).IsNull());
    EXPECT_EQ(rs->Column(QStringLiteral("born")).StringValue(), QString());
    EXPECT_EQ(rs->Column(QStringLiteral("active")).IntegerValue(), 0);
    rs->MoveToNextRow();
    EXPECT_TRUE(rs->AfterLastRow());

    EXPECT_TRUE(db.SelectSQL(QStringLiteral("SELECT * FROM people WHERE id > 5"))->AfterLastRow());
}

TEST_F(SQLiteFile, ValuesAreBoundAndNamesQuoted)
{
    makeSample();
    SQLiteDatabase db(path());
    db.Connect();
    auto rs = db.SelectSQL(QStringLiteral("SELECT name FROM %1 WHERE notes LIKE ?").arg(db.QuoteIdentifier("people")),
        { QStringLiteral("%'%") });
    ASSERT_FALSE(rs->AfterLastRow());
    EXPECT_EQ(rs->ColumnAt(0).StringValue(), QStringLiteral("Ann"));
    EXPECT_EQ(db.QuoteIdentifier(QStringLiteral("a`b\"c")), QStringLiteral("`a``b\"c`"));
    // A name that no table has is an error, not a text.
    EXPECT_THROW(db.SelectSQL(QStringLiteral("SELECT %1 FROM people").arg(db.QuoteIdentifier("gone"))),
        DatabaseException);
    EXPECT_THROW(db.QuoteIdentifier(QString(QChar(0))), InvalidArgumentException);
    try {
        db.SelectSQL(QStringLiteral("SELEC nothing"));
        FAIL() << "a malformed statement ran";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("syntax error"))) << e.Message().toStdString();
    }
}

TEST_F(SQLiteFile, AReadOnlyConnectionRefusesChangesWithTheDatabasesMessage)
{
    makeSample();
    const QByteArray before = contents();
    SQLiteDatabase db(path());
    db.ReadOnly(true);
    db.Connect();
    try {
        db.ExecuteSQL(QStringLiteral("DELETE FROM people"));
        FAIL() << "a read-only connection deleted rows";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("readonly"))) << e.Message().toStdString();
    }
    db.Close();
    EXPECT_EQ(contents(), before);
}

// A WAL database read as it stands, without locks, changed by another connection: the transaction the
// reader holds keeps its connection (no statement of it runs on another), rows read from the changed file
// are refused rather than mixed, and the next statement outside the transaction reads the file anew.
TEST_F(SQLiteFile, AReadOnlyTransactionKeepsItsConnectionWhileTheFileChanges)
{
    makeSample();
    {
        SQLiteDatabase db(path());
        db.Connect();
        db.ExecuteSQL(QStringLiteral("pragma journal_mode=wal"));
    }
    const auto count = [](SQLiteDatabase& db) {
        auto rows = db.SelectSQL(QStringLiteral("SELECT count(*) FROM people"));
        const qint64 n = rows->ColumnAt(0).IntegerValue();
        rows->MoveToNextRow();
        return n;
    };
    SQLiteDatabase reader(path());
    reader.ReadOnly(true);
    reader.Connect();
    reader.ExecuteSQL(QStringLiteral("BEGIN"));
    EXPECT_EQ(count(reader), 2);
    {
        SQLiteDatabase writer(path());
        writer.Connect();
        writer.ExecuteSQL(QStringLiteral("INSERT INTO people (id, name) VALUES (3, 'Cy')"));
    }
    try {
        count(reader);
        FAIL() << "rows were read from a file that changed under them";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("changed while"))) << e.Message().toStdString();
    }
    reader.ExecuteSQL(QStringLiteral("COMMIT"));
    EXPECT_EQ(count(reader), 3);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("test.sqlite-wal"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("test.sqlite-shm"))));
}

TEST_F(SQLiteFile, ARowSetOutlivesItsDatabase)
{
    makeSample();
    std::shared_ptr<RowSet> rs;
    {
        SQLiteDatabase db(path());
        db.Connect();
        rs = db.SelectSQL(QStringLiteral("SELECT name FROM people ORDER BY id"));
    }
    QStringList names;
    for (; !rs->AfterLastRow(); rs->MoveToNextRow())
        names << rs->ColumnAt(0).StringValue();
    EXPECT_EQ(names, (QStringList { QStringLiteral("Ann"), QStringLiteral("Bob") }));
    rs->Close();
    EXPECT_TRUE(rs->AfterLastRow());
}

// A statement's rows read through SQLite's own interface, in either of its text encodings: a text as its
// start, cut at a whole character, a binary value as its first bytes, each with the size of the whole;
// other values as SelectSQL gives them. What Qt's driver refuses is refused too.
TEST_F(SQLiteFile, SelectStartsReadsEachTextAndBinaryValueAsFarAsAsked)
{
    const QString emoji = QString::fromUtf8("\U0001F600"), accent = QString::fromUtf8("\u00e9");
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        const QString file = path(QStringLiteral("select-%1.sqlite").arg(QLatin1String(encoding)));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
            db.ExecuteSQL(QStringLiteral("CREATE TABLE t (body TEXT, data BLOB, born DATE, n INTEGER, x REAL)"));
            db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (?, x'0102030405060708090a0b0c', '1990-02-03', 7, 2.5), "
                                         "('', x'', NULL, NULL, NULL)"),
                { QString(accent + emoji).repeated(4) });
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        const auto rows = db.selectStarts(QStringLiteral("SELECT *, n + 1 AS m FROM t WHERE n IS ? OR n IS NULL"), { 7 }, 10);
        ASSERT_FALSE(rows->AfterLastRow());
        EXPECT_EQ(rows->ColumnCount(), 6);
        EXPECT_EQ(rows->ColumnAt(0).Value(), QVariant(QString(accent + emoji).repeated(3) + accent));
        EXPECT_EQ(rows->ValueBytes(0), 4 * 6); // é and 😀 take 6 bytes in either encoding
        EXPECT_EQ(rows->ColumnAt(1).Value(), QVariant(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a")));
        EXPECT_EQ(rows->ValueBytes(1), 12);
        EXPECT_EQ(rows->ColumnAt(2).Value(), QVariant(QDate(1990, 2, 3)));
        EXPECT_EQ(rows->ColumnAt(3).Value(), QVariant(qlonglong(7)));
        EXPECT_EQ(rows->ValueBytes(3), -1);
        EXPECT_EQ(rows->ColumnAt(4).Value(), QVariant(2.5));
        EXPECT_EQ(rows->Column(QStringLiteral("m")).IntegerValue(), 8);
        EXPECT_EQ(rows->ColumnType(2), RowSet::Date);
        EXPECT_EQ(rows->ColumnType(5), RowSet::Int64);
        rows->MoveToNextRow();
        ASSERT_FALSE(rows->AfterLastRow());
        EXPECT_EQ(rows->ColumnAt(0).Value(), QVariant(QString()));
        EXPECT_EQ(rows->ValueBytes(0), 0);
        EXPECT_EQ(rows->ColumnAt(1).Value(), QVariant(QByteArray()));
        EXPECT_EQ(rows->ValueBytes(1), 0);
        EXPECT_TRUE(rows->ColumnAt(3).IsNull());
        rows->MoveToNextRow();
        EXPECT_TRUE(rows->AfterLastRow());

        for (const char* refused : { "", "SELECT 1; SELECT 2", "SELECT * FROM nowhere", "DELETE FROM t",
                 "ATTACH 'other.sqlite' AS other" }) {
            SCOPED_TRACE(refused);
            EXPECT_THROW(db.selectStarts(QString::fromUtf8(refused), {}, 4), DatabaseException);
        }
        EXPECT_THROW(db.selectStarts(QStringLiteral("SELECT ?"), {}, 4), DatabaseException);
    }
}

// A statement of a database told when to stop ends with "interrupted" once told, between two of SQLite's
// steps, whether it runs before its first row or between rows; the next statement runs as usual.
TEST_F(SQLiteFile, AStatementStopsWhenTheDatabaseIsToldTo)
{
    makeSample();
    SQLiteDatabase db(path());
    db.ReadOnly(true);
    int asked = 0;
    bool stop = false;
    db.interruptWhen([&] {
        ++asked;
        return stop;
    });
    db.Connect();
    const QString endless = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                           "SELECT i FROM n WHERE i % 100000 = 0");
    const auto rows = db.selectStarts(endless, {}, 10);
    ASSERT_FALSE(rows->AfterLastRow());
    EXPECT_EQ(rows->ColumnAt(0).IntegerValue(), 100000);
    EXPECT_GT(asked, 0);
    stop = true;
    try {
        rows->MoveToNextRow();
        FAIL() << "the statement went on";
    } catch (const DatabaseException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("interrupt"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(rows->AfterLastRow());
    EXPECT_THROW(db.selectStarts(endless, {}, 10), DatabaseException);
    stop = false;
    EXPECT_EQ(db.selectStarts(QStringLiteral("SELECT count(*) FROM people"), {}, 10)->ColumnAt(0).IntegerValue(), 2);
}

TEST_F(SQLiteFile, TheRowidNameIsOneNoFieldTakes)
{
    SQLiteDatabase db(path());
    db.CreateDatabase();
    db.ExecuteSQL(QStringLiteral("CREATE TABLE plain (a TEXT)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE shadowed (RowID TEXT, _rowid_ TEXT)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE taken (rowid TEXT, _rowid_ TEXT, oid TEXT)"));
    db.ExecuteSQL(QStringLiteral("CREATE TABLE keyed (k TEXT PRIMARY KEY) WITHOUT ROWID"));
    EXPECT_EQ(db.rowidName(QStringLiteral("plain")), QStringLiteral("rowid"));
    EXPECT_EQ(db.rowidName(QStringLiteral("shadowed")), QStringLiteral("oid"));
    EXPECT_EQ(db.rowidName(QStringLiteral("taken")), QString());
    EXPECT_EQ(db.rowidName(QStringLiteral("keyed")), QString());
    EXPECT_EQ(db.rowidName(QStringLiteral("missing")), QString());
}

TEST(Database, ADriverThatIsNotInstalledIsAConnectFailure)
{
    Database db(QStringLiteral("QNOSUCHDRIVER"));
    EXPECT_THROW(db.Connect(), DatabaseException);
    EXPECT_THROW(db.SelectSQL(QStringLiteral("SELECT 1")), DatabaseException);
}

// Another driver works the same way; the test runs where PostgreSQL is installed and TABULON_TEST_PSQL
// names a database to use ("host:port:name:user:password").
TEST(Database, PostgreSQLThroughItsDriver)
{
    const QStringList settings = qEnvironmentVariable("TABULON_TEST_PSQL").split(':');
    if (!Database::isDriverAvailable(QStringLiteral("QPSQL")) || settings.size() != 5)
        GTEST_SKIP() << "no PostgreSQL to test against";
    Database db(QStringLiteral("QPSQL"));
    db.Host(settings[0]);
    db.Port(settings[1].toInt());
    db.DatabaseName(settings[2]);
    db.UserName(settings[3]);
    db.Password(settings[4]);
    db.Connect();
    auto rs = db.SelectSQL(QStringLiteral("SELECT ?::integer AS n, CURRENT_DATE AS d"), { 7 });
    ASSERT_FALSE(rs->AfterLastRow());
    EXPECT_EQ(rs->Column(QStringLiteral("n")).IntegerValue(), 7);
    EXPECT_EQ(rs->ColumnType(1), RowSet::Date);
}

TEST(TextEncoding, ReadsBytesInTheNamedEncoding)
{
    EXPECT_EQ(TextEncoding("ISO-8859-1").decode(QByteArray("caf\xe9")), QStringLiteral("café"));
    EXPECT_EQ(TextEncoding::UTF8().decode(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
    EXPECT_FALSE(TextEncoding("no-such-encoding").isValid());
    EXPECT_THROW(TextEncoding("no-such-encoding").decode("x"), InvalidArgumentException);
}

} // namespace
