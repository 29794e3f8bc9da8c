#include "Database.h"

#include "Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sqlite3.h>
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

// The start of a text, read apart from the rest in either of SQLite's text encodings: whole when it is
// short, cut at a whole character otherwise; a value that is no text or binary value is refused.
TEST_F(SQLiteFile, ValueStartsReadATextsStartOnly)
{
    const QString emoji = QString::fromUtf8("\U0001F600"), accent = QString::fromUtf8("\u00e9");
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        const QString file = path(QStringLiteral("starts-%1.sqlite").arg(QLatin1String(encoding)));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
            db.ExecuteSQL(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, n INTEGER)"));
            db.ExecuteSQL(QStringLiteral("INSERT INTO notes VALUES (1, ?, 1), (2, ?, 2), (5, 'ab', NULL)"),
                { QString(accent + emoji).repeated(4), QString(emoji + accent).repeated(4) });
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        const auto rows = db.SelectSQL(QStringLiteral("SELECT rowid FROM notes"));
        ValueStarts starts(*rows, QStringLiteral("notes"), { QStringLiteral("body"), QStringLiteral("n") });
        EXPECT_EQ(starts.text(0, 1, 4), accent + emoji + accent);
        EXPECT_EQ(starts.text(0, 2, 4), emoji + accent + emoji.left(1));
        EXPECT_EQ(starts.text(0, 5, 4), QStringLiteral("ab"));
        EXPECT_EQ(starts.text(0, 1, 100), QString(accent + emoji).repeated(4));
        EXPECT_THROW(starts.text(1, 1, 4), DatabaseException);
        EXPECT_THROW(starts.text(0, 3, 4), DatabaseException);
        // A failed read leaves the next to read.
        EXPECT_EQ(starts.text(0, 5, 1), QStringLiteral("a"));
    }
}

// The starts of a row's texts, read together from the file's pages wherever its record keeps them: on its
// leaf or across overflow pages, at any page size and with bytes reserved at each page's end, in any text
// encoding; a field the record does not hold (computed when read, or added to the table after the row was
// written) through a statement. Each reads as SQLite reads the text, cut at the units asked; with a total,
// a text longer than what is left of it is left out. A chain of pages that leads nowhere is malformed.
TEST_F(SQLiteFile, ValueStartsReadARowsTextsTogetherWhereverItsRecordKeepsThem)
{
    const QString emoji = QString::fromUtf8("\U0001F600"), accent = QString::fromUtf8("\u00e9");
    const struct {
        int pageSize;
        int reserved;
        const char* encoding;
    } cases[]
        = { { 512, 32, "UTF-8" }, { 1024, 0, "UTF-16le" }, { 4096, 0, "UTF-8" }, { 65536, 12, "UTF-16be" } };
    const QStringList fields { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("v"),
        QStringLiteral("s"), QStringLiteral("c"), QStringLiteral("late") };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageSize);
        const QString file = path(QStringLiteral("pages-%1.sqlite").arg(c.pageSize));
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &raw,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                SQLITE_OK);
            int reserved = c.reserved;
            sqlite3_file_control(raw, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved);
            const QByteArray schema
                = QStringLiteral("PRAGMA page_size = %1; PRAGMA encoding = '%2'; "
                                 "CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, n INTEGER, b TEXT, d BLOB, "
                                 "v TEXT GENERATED ALWAYS AS (substr(a, 1, 3) || '!') VIRTUAL, "
                                 "s TEXT GENERATED ALWAYS AS (b || '?') STORED, c TEXT)")
                      .arg(c.pageSize)
                      .arg(QLatin1String(c.encoding))
                      .toUtf8();
            EXPECT_EQ(sqlite3_exec(raw, schema.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(raw);
            sqlite3_close(raw);
        }
        {
            SQLiteDatabase db(file);
            db.Connect();
            const QString mixed = QString(accent + emoji + QStringLiteral("xy")).repeated(200);
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO t (id, a, n, b, d, c) VALUES (1, '', 1, 'x', x'00', ?), "
                               "(2, ?, 2, ?, zeroblob(20000), 'abc'), (5, ?, 5, ?, NULL, ?)"),
                { mixed, QStringLiteral("ab").repeated(2500), QStringLiteral("cd").repeated(35000),
                    QStringLiteral("ef").repeated(150000), mixed, QStringLiteral("gh").repeated(700) });
            db.ExecuteSQL(QStringLiteral("ALTER TABLE t ADD COLUMN late TEXT DEFAULT 'added later'"));
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO t (id, a, n, b, c, late) VALUES (9, 'i', 9, 'j', 'k', ?)"),
                { QStringLiteral("own ").repeated(3000) });
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        ValueStarts starts(*db.SelectSQL(QStringLiteral("SELECT rowid FROM t")), QStringLiteral("t"), fields);
        for (const auto whole
             = db.SelectSQL(QStringLiteral("SELECT id, a, b, v, s, c, late FROM t ORDER BY id"));
             !whole->AfterLastRow(); whole->MoveToNextRow()) {
            const qint64 rowid = whole->ColumnAt(0).IntegerValue();
            for (const qsizetype units : { 2, 600, 400000 }) {
                SCOPED_TRACE(QStringLiteral("row %1, %2 units").arg(rowid).arg(units).toStdString());
                std::vector<ValueStarts::Asked> asked;
                for (int field = 0; field < int(fields.size()); ++field)
                    asked.push_back({ field, units });
                const auto texts = starts.texts(rowid, asked);
                ASSERT_EQ(texts.size(), asked.size());
                for (int field = 0; field < int(fields.size()); ++field) {
                    ASSERT_TRUE(texts[std::size_t(field)]) << field;
                    EXPECT_EQ(
                        *texts[std::size_t(field)], whole->ColumnAt(field + 1).StringValue().left(units))
                        << field;
                }
            }
        }
        // At most 6,000 units in all: a's 5,000 are read, b's 70,000 are too many, c's 3 are read.
        qsizetype left = 6000;
        const auto texts = starts.texts(2, { { 0, 100000 }, { 1, 100000 }, { 4, 100000 } }, &left);
        EXPECT_EQ(texts[0], QStringLiteral("ab").repeated(2500));
        EXPECT_FALSE(texts[1]);
        EXPECT_EQ(texts[2], QStringLiteral("abc"));
        EXPECT_EQ(left, 997);
        EXPECT_THROW(starts.texts(3, { { 0, 10 } }), DatabaseException);
    }

    // Pages amid the file zeroed: the long texts' overflow pages, whose chain then leads nowhere.
    const QString cut = path(QStringLiteral("zeroed.sqlite"));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("pages-4096.sqlite")), cut));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 pages = file.size() / 4096;
        ASSERT_GT(pages, 100);
        file.seek(pages / 2 * 4096);
        file.write(QByteArray(20 * 4096, '\0'));
    }
    SQLiteDatabase db(cut);
    db.ReadOnly(true);
    db.Connect();
    ValueStarts starts(*db.SelectSQL(QStringLiteral("SELECT rowid FROM t")), QStringLiteral("t"), fields);
    EXPECT_THROW(starts.texts(5, { { 1, 400000 } }), DatabaseException);
}

// A file whose bytes are changed or cut under ValueStarts: each row is refused (a DatabaseException) or read
// as it was written or as SQLite reads the same bytes, never past the reader's buffers nor round a loop of
// pages for ever. Pages that point outside the file, a chain of overflow pages that comes back to a page,
// and an interior page that is its own child are refused; then bytes changed at random, seeded.
TEST_F(SQLiteFile, ValueStartsRefuseAChangedOrCutFileOrReadWhatItHolds)
{
    constexpr int kRows = 40;
    const QString clean = path(QStringLiteral("clean.sqlite"));
    {
        SQLiteDatabase db(clean);
        db.CreateDatabase();
        db.ExecuteSQL(QStringLiteral("PRAGMA page_size = 512"));
        db.ExecuteSQL(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT)"));
        for (int row = 1; row <= kRows; ++row)
            db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                { row, QStringLiteral("row-%1|").arg(row, 2, 10, QChar('0')),
                    QStringLiteral("b%1.").arg(row, 2, 10, QChar('0')).repeated(400).left(1500 + 37 * row) });
    }
    using Row = std::optional<QStringList>; // a and b, none when refused
    // Each row as ValueStarts reads it.
    const auto starts = [&](const QString& file) {
        std::vector<Row> rows(kRows + 1);
        try {
            SQLiteDatabase db(file);
            db.ReadOnly(true);
            db.Connect();
            ValueStarts reader(*db.SelectSQL(QStringLiteral("SELECT rowid FROM t")), QStringLiteral("t"),
                { QStringLiteral("a"), QStringLiteral("b") });
            for (int row = 1; row <= kRows; ++row) {
                try {
                    const auto texts = reader.texts(row, { { 0, 100000 }, { 1, 100000 } });
                    rows[std::size_t(row)] = QStringList { *texts.at(0), *texts.at(1) };
                } catch (const DatabaseException&) {
                }
            }
        } catch (const DatabaseException&) {
        }
        return rows;
    };
    // Each row as SQLite reads it.
    const auto sqlite = [&](const QString& file) {
        std::vector<Row> rows(kRows + 1);
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
                == SQLITE_OK
            && sqlite3_prepare_v2(db, "SELECT a, b FROM t WHERE rowid = ?1", -1, &statement, nullptr)
                == SQLITE_OK) {
            for (int row = 1; row <= kRows; ++row) {
                sqlite3_reset(statement);
                sqlite3_bind_int(statement, 1, row);
                if (sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_TEXT
                    || sqlite3_column_type(statement, 1) != SQLITE_TEXT)
                    continue;
                QStringList texts;
                for (int c = 0; c < 2; ++c)
                    texts << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        sqlite3_column_bytes(statement, c));
                rows[std::size_t(row)] = texts;
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    };
    const std::vector<Row> written = starts(clean);
    ASSERT_EQ(written, sqlite(clean));
    for (int row = 1; row <= kRows; ++row)
        ASSERT_TRUE(written[std::size_t(row)]) << row;

    QFile file(clean);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    constexpr int kPage = 512;
    const auto number = [&](qsizetype at) {
        return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16
            | quint32(uchar(bytes[at + 2])) << 8 | quint32(uchar(bytes[at + 3]));
    };
    const auto setNumber = [](QByteArray& to, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            to[at + i] = char(value >> (24 - 8 * i));
    };
    // Row 7's record on its leaf: its a, then its b up to the number of its first overflow page.
    const qsizetype a7 = bytes.indexOf("row-07|");
    qsizetype overflow7 = a7 + 7;
    while (bytes[overflow7] == "b07."[(overflow7 - a7 - 7) % 4])
        ++overflow7;
    const quint32 first7 = number(overflow7);
    const qsizetype next7 = qsizetype(first7 - 1) * kPage; // the first overflow page's next
    ASSERT_GT(first7, 1u);
    ASSERT_NE(number(next7), 0u);
    // The table's root, an interior page.
    quint32 root = 0;
    {
        SQLiteDatabase db(clean);
        db.ReadOnly(true);
        db.Connect();
        const auto rows = db.SelectSQL(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 't'"));
        root = quint32(rows->ColumnAt(0).IntegerValue());
    }
    const qsizetype rootAt = qsizetype(root - 1) * kPage;
    ASSERT_EQ(bytes[rootAt], '\x05');
    const quint32 pages = quint32(bytes.size() / kPage);

    // Every row refused, read as written or read as SQLite reads it; those named refused.
    const auto check = [&](const QByteArray& changed, const std::vector<int>& refused) {
        const QString name = path(QStringLiteral("changed.sqlite"));
        QFile::remove(name);
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(changed) != changed.size())
            return ::testing::AssertionFailure() << "not written";
        out.close();
        const std::vector<Row> read = starts(name), bySqlite = sqlite(name);
        for (int row = 1; row <= kRows; ++row) {
            const Row& got = read[std::size_t(row)];
            if (got && std::find(refused.begin(), refused.end(), row) != refused.end())
                return ::testing::AssertionFailure() << "row " << row << " read, not refused";
            if (got && got != written[std::size_t(row)] && got != bySqlite[std::size_t(row)])
                return ::testing::AssertionFailure()
                    << "row " << row << " read as " << got->join('|').left(60).toStdString();
        }
        return ::testing::AssertionSuccess();
    };
    const auto changed = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray to = bytes;
        change(to);
        return to;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<int> refused;
    } cases[] = {
        { "the file as written", bytes, {} },
        { "the file cut to half its pages", bytes.left(bytes.size() / kPage / 2 * kPage), { kRows } },
        { "the file's last byte cut", bytes.left(bytes.size() - 1), { kRows } },
        { "the last page's bytes beyond the file", bytes + QByteArray(kPage - 1, '\0'), {} },
        { "a first overflow page past the file's end",
            changed([&](QByteArray& to) { setNumber(to, overflow7, pages + 1); }), { 7 } },
        { "a first overflow page 0", changed([&](QByteArray& to) { setNumber(to, overflow7, 0); }), { 7 } },
        { "an overflow page whose next is itself",
            changed([&](QByteArray& to) { setNumber(to, next7, first7); }), { 7 } },
        { "an overflow page whose next is 0", changed([&](QByteArray& to) { setNumber(to, next7, 0); }),
            { 7 } },
        { "an overflow page whose next is the largest page number",
            changed([&](QByteArray& to) { setNumber(to, next7, 0xffffffff); }), { 7 } },
        { "a record's size at the most two bytes say",
            changed([&](QByteArray& to) { to[a7 - 8] = char(0xff), to[a7 - 7] = 0x7f; }), {} },
        { "a record's header size past its types", changed([&](QByteArray& to) { to[a7 - 5] = 0x7f; }), {} },
        { "a record's header size 0", changed([&](QByteArray& to) { to[a7 - 5] = 0; }), { 7 } },
        { "a text's size past its record",
            changed([&](QByteArray& to) { to[a7 - 2] = char(0xff), to[a7 - 1] = 0x7f; }), { 7 } },
        { "an interior page whose right child is itself",
            changed([&](QByteArray& to) { setNumber(to, rootAt + 8, root); }), { kRows } },
        { "an interior page whose right child is past the file's end",
            changed([&](QByteArray& to) { setNumber(to, rootAt + 8, pages + 1); }), { kRows } },
        { "an interior page's cells past its end",
            changed([&](QByteArray& to) { to[rootAt + 3] = to[rootAt + 4] = char(0xff); }), { 1, kRows } },
        { "an interior page's first cell past the page",
            changed([&](QByteArray& to) { to[rootAt + 12] = to[rootAt + 13] = char(0xff); }), {} },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(check(c.bytes, c.refused)) << c.name;

    // Bytes changed at random: most at the starts of pages, where their headers and numbers lie.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        QByteArray to = bytes;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i) {
            const qsizetype page = qsizetype(random() % pages);
            const qsizetype at = page * kPage + qsizetype(random() % 2 ? random() % 16 : random() % kPage);
            to[at] = char(uchar(to[at]) ^ uchar(1 + random() % 255));
        }
        if (random() % 8 == 0)
            to.truncate(qsizetype(random() % quint32(to.size())));
        EXPECT_TRUE(check(to, {})) << "seed " << seed;
    }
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
