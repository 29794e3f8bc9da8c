#include "Database.h"

#include "Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/resource.h>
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

// A private copy that would pass the size this process may give a file (RLIMIT_FSIZE, as a service's limit
// sets it) fails with the reason, as a full folder does, made ahead or by a connection, and leaves nothing in
// the temporary folder: the write fails, where SIGXFSZ would end the process. Once the limit is lifted, the
// copy is made.
TEST_F(SQLiteFile, APrivateCopyPastTheFileSizeLimitFailsWithTheReasonAndLeavesNothing)
{
    // A WAL database of about 200 KB whose -wal holds a row another connection committed.
    QTemporaryDir elsewhere;
    const QString original = elsewhere.filePath(QStringLiteral("original.sqlite"));
    {
        SQLiteDatabase db(original);
        db.CreateDatabase();
        db.ExecuteSQL(QStringLiteral("CREATE TABLE t (a TEXT)"));
        db.ExecuteSQL(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                           "INSERT INTO t SELECT hex(zeroblob(500)) FROM n"));
        db.ExecuteSQL(QStringLiteral("PRAGMA journal_mode=wal"));
    }
    SQLiteDatabase writer(original);
    writer.Connect();
    writer.ExecuteSQL(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    writer.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES ('committed in the -wal')"));
    for (const QString suffix : { "", "-wal" })
        ASSERT_TRUE(QFile::copy(original + suffix, path() + suffix));
    ASSERT_GT(QFileInfo(path()).size(), 128 << 10);

    const QString temporary = path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restoreTemporary = qScopeGuard([&] {
        if (previousTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemporary);
    });
    const QString expected = QStringLiteral("The database could not be copied to be read: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(EFBIG)));
    SQLiteDatabase reader(path());
    reader.ReadOnly(true);
    sigset_t maskBefore;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &maskBefore), 0);
    {
        rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        limited.rlim_cur = 64 << 10;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &previous); });
        const std::function<void()> makers[]
            = { [&] { reader.makePrivateCopy(); }, [&] { reader.Connect(); } };
        for (const auto& make : makers) {
            try {
                make();
                ADD_FAILURE() << "a copy was made past the limit";
            } catch (const DatabaseException& e) {
                EXPECT_EQ(e.Message(), expected);
            }
            EXPECT_TRUE(QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
    }
    // The thread holds no signal back and none waits.
    sigset_t maskAfter, pending;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &maskAfter), 0);
    EXPECT_EQ(::sigismember(&maskAfter, SIGXFSZ), ::sigismember(&maskBefore, SIGXFSZ));
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_FALSE(::sigismember(&pending, SIGXFSZ));

    reader.Connect();
    EXPECT_TRUE(reader.openCopy());
    EXPECT_EQ(reader.SelectSQL(QStringLiteral("SELECT count(*) FROM t"))->ColumnAt(0).IntegerValue(), 201);
}

// The name the rowids are read under is one that no field takes, generated fields too (a field named rowid
// is read under that name, whatever it holds); none where the fields take all three or the table has no
// rowids. What a statement then reads under that name are the rows' own ids.
TEST_F(SQLiteFile, TheRowidNameIsOneNoFieldTakes)
{
    const struct {
        const char* table;
        const char* fields;
        const char* name;
    } cases[] = {
        { "plain", "(a TEXT)", "rowid" },
        { "shadowed", "(RowID TEXT, _rowid_ TEXT)", "oid" },
        { "taken", "(rowid TEXT, _rowid_ TEXT, oid TEXT)", "" },
        { "keyed", "(k TEXT PRIMARY KEY) WITHOUT ROWID", "" },
        { "generated", "(n INTEGER, body TEXT, rowid INTEGER GENERATED ALWAYS AS (12 - n) VIRTUAL)",
            "_rowid_" },
        { "stored", "(n INTEGER, _ROWID_ INTEGER GENERATED ALWAYS AS (n * 2) STORED, rowid TEXT)", "oid" },
        { "allGenerated", "(n INTEGER, rowid AS (n + 1), _rowid_ AS (n + 2) STORED, oid AS (n + 3))", "" },
    };
    SQLiteDatabase db(path());
    db.CreateDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        db.ExecuteSQL(QStringLiteral("CREATE TABLE %1 %2").arg(table, QString::fromLatin1(c.fields)));
        const QString name = db.rowidName(table);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        if (name.isEmpty() || QLatin1String(c.fields).contains(QLatin1String("WITHOUT ROWID")))
            continue;
        const QString first = QString::fromLatin1(c.fields).section('(', 1).section(' ', 0, 0);
        db.ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (7), (8)").arg(table, first));
        db.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = 7").arg(table, first));
        const auto ids = db.SelectSQL(QStringLiteral("SELECT %1 FROM %2").arg(name, table));
        ASSERT_FALSE(ids->AfterLastRow());
        EXPECT_EQ(ids->ColumnAt(0).IntegerValue(), 2);
    }
    EXPECT_EQ(db.rowidName(QStringLiteral("missing")), QString());
}

// A statement's first row as SQLite itself reads it, in UTF-16: its columns' names, then its values.
QStringList sqliteFirstRow(const QString& file, const char* statement)
{
    QStringList names, values;
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, statement, -1, &read, nullptr) == SQLITE_OK
        && sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(read); ++i) {
            names << QString(static_cast<const QChar*>(sqlite3_column_name16(read, i)));
            const auto* text = static_cast<const QChar*>(sqlite3_column_text16(read, i));
            values << QString(text, sqlite3_column_bytes16(read, i) / 2);
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return names + values;
}

// A text's characters are all its own: one that starts with U+FEFF keeps it, read whole or cut through
// either kind of row set in every text encoding, and so does a field's name that starts with it, as SQLite
// itself reads them. Decoded from bytes, a leading U+FEFF is the text's own too, but where the encoding's
// name leaves the byte order to it.
TEST_F(SQLiteFile, ATextThatStartsWithUFEFFKeepsIt)
{
    const QChar mark(0xfeff);
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        const QString file = path(QStringLiteral("mark-%1.sqlite").arg(QLatin1String(encoding)));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
            db.ExecuteSQL(
                QStringLiteral("CREATE TABLE t (%1 TEXT, x TEXT)").arg(db.QuoteIdentifier(mark + 'x')));
            // (SQLite takes a leading U+FEFF of text bound in UTF-16, as Qt binds it, for a byte-order mark.)
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO t VALUES (char(65279) || 'one', char(65279, 65279) || ?)"),
                { QStringLiteral("y").repeated(699) });
        }
        const QStringList bySqlite = sqliteFirstRow(file, "SELECT * FROM t");
        ASSERT_EQ(bySqlite,
            (QStringList { mark + 'x', "x", mark + QStringLiteral("one"),
                QString(2, mark) + QStringLiteral("y").repeated(699) }));
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        const auto whole = db.SelectSQL(QStringLiteral("SELECT * FROM t"));
        const auto starts = db.selectStarts(QStringLiteral("SELECT * FROM t"), {}, 1000);
        const auto cut = db.selectStarts(QStringLiteral("SELECT * FROM t"), {}, 1);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(whole->ColumnAt(i).Name(), bySqlite[i]);
            EXPECT_EQ(starts->ColumnAt(i).Name(), bySqlite[i]);
            EXPECT_EQ(whole->ColumnAt(i).StringValue(), bySqlite[2 + i]);
            EXPECT_EQ(starts->ColumnAt(i).StringValue(), bySqlite[2 + i]);
            EXPECT_EQ(cut->ColumnAt(i).StringValue(), QString(mark));
            EXPECT_EQ(cut->valueStart(i, 3).toString(), bySqlite[2 + i].left(3));
            EXPECT_EQ(TextEncoding::UTF8().decode(whole->ColumnAt(i).bytes()), bySqlite[2 + i]);
        }
    }
    EXPECT_EQ(TextEncoding("UTF-16LE").decode(QByteArray("\xff\xfe\x61\x00", 4)), mark + 'a');
    EXPECT_EQ(TextEncoding("UTF-16BE").decode(QByteArray("\xfe\xff\x00\x61", 4)), mark + 'a');
    EXPECT_EQ(TextEncoding("UTF-16").decode(QByteArray("\xfe\xff\x00\x61", 4)), QStringLiteral("a"));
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
