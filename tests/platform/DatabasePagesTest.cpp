#include "DatabasePages.h"

#include "Exceptions.h"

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

struct SQLitePages : ::testing::Test {
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// The start of a text, read apart from the rest in either of SQLite's text encodings: whole when it is
// short, cut at a whole character otherwise; a value that is no text or binary value is refused.
TEST_F(SQLitePages, ValueStartsReadATextsStartOnly)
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

// SQLite's own reading of a row's values, as it hands them in UTF-16 (none for a value that is no text).
std::vector<std::optional<QString>> sqliteTexts(
    const QString& file, const QString& table, const QStringList& fields, qint64 rowid)
{
    std::vector<std::optional<QString>> texts;
    QStringList quoted;
    for (const QString& field : fields)
        quoted << '"' + QString(field).replace('"', "\"\"") + '"';
    const QByteArray statement
        = ("SELECT " + quoted.join(',') + " FROM \"" + table + "\" WHERE _rowid_ = ?1").toUtf8();
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, statement.constData(), -1, &read, nullptr) == SQLITE_OK
        && sqlite3_bind_int64(read, 1, rowid) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < int(fields.size()); ++i) {
            const void* text = sqlite3_column_text16(read, i);
            if (sqlite3_column_type(read, i) == SQLITE_TEXT && text)
                texts.emplace_back(
                    QString(static_cast<const QChar*>(text), sqlite3_column_bytes16(read, i) / 2));
            else
                texts.emplace_back();
        }
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return texts;
}

// Each field's texts are its own, as SQLite names fields: it folds the case of ASCII letters only, so that
// "é" and "É", the Kelvin sign and "k", "ſ" and "s" are fields apart, and a name that starts with U+FEFF is
// not the name without it. A text that starts with U+FEFF holds it, also cut short: a value's characters
// are all its own. Each read as SQLite reads it, in every text encoding.
TEST_F(SQLitePages, ValueStartsReadEachFieldAsSQLiteNamesItAndEveryCharacterOfItsText)
{
    const QChar mark(0xfeff);
    const QStringList fields { QStringLiteral("é"), QStringLiteral("É"), QString(QChar(0x212a)),
        QStringLiteral("k"), QStringLiteral("ſ"), QStringLiteral("s"), mark + QStringLiteral("x"),
        QStringLiteral("x"), QStringLiteral("lead"), QStringLiteral("rowid") };
    const QStringList leads { mark + QStringLiteral("y").repeated(700), QString(mark).repeated(2) + "two",
        QString(mark), mark + QStringLiteral("long ").repeated(4000) };
    for (const char* encoding : { "UTF-8", "UTF-16le", "UTF-16be" }) {
        SCOPED_TRACE(encoding);
        const QString file = path(QStringLiteral("names-%1.sqlite").arg(QLatin1String(encoding)));
        {
            SQLiteDatabase db(file);
            db.CreateDatabase();
            db.ExecuteSQL(QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(encoding)));
            QStringList columns { QStringLiteral("id INTEGER PRIMARY KEY") };
            for (const QString& field : fields.mid(0, fields.size() - 1))
                columns << db.QuoteIdentifier(field) + QStringLiteral(" TEXT");
            columns << QStringLiteral("rowid TEXT GENERATED ALWAYS AS ('r' || substr(lead, 1, 3)) VIRTUAL");
            db.ExecuteSQL(QStringLiteral("CREATE TABLE t (%1)").arg(columns.join(',')));
            for (int row = 0; row < int(leads.size()); ++row) {
                QVariantList values { row + 1 };
                QStringList places { QStringLiteral("?") };
                for (const QString& field : fields.mid(0, fields.size() - 2)) {
                    values << QStringLiteral("row %1: %2").arg(row + 1).arg(field);
                    places << QStringLiteral("?");
                }
                // (SQLite drops a leading U+FEFF of text bound in UTF-16, as Qt binds it.)
                values << QString(leads[row]).replace(mark, QLatin1Char('#'));
                places << QStringLiteral("replace(?, '#', char(65279))");
                db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (%1)").arg(places.join(',')), values);
            }
        }
        SQLiteDatabase db(file);
        db.ReadOnly(true);
        db.Connect();
        ValueStarts starts(*db.SelectSQL(QStringLiteral("SELECT id FROM t")), QStringLiteral("t"), fields);
        for (qint64 rowid = 1; rowid <= leads.size(); ++rowid) {
            const std::vector<std::optional<QString>> bySqlite = sqliteTexts(file, "t", fields, rowid);
            ASSERT_EQ(bySqlite.size(), std::size_t(fields.size()));
            for (const qsizetype units : { 1, 3, 100000 }) {
                SCOPED_TRACE(QStringLiteral("row %1, %2 units").arg(rowid).arg(units).toStdString());
                std::vector<ValueStarts::Asked> asked;
                for (int field = 0; field < int(fields.size()); ++field)
                    asked.push_back({ field, units });
                const auto texts = starts.texts(rowid, asked);
                for (int field = 0; field < int(fields.size()); ++field) {
                    ASSERT_TRUE(texts[std::size_t(field)] && bySqlite[std::size_t(field)]) << field;
                    EXPECT_EQ(*texts[std::size_t(field)], bySqlite[std::size_t(field)]->left(units))
                        << fields[field].toStdString();
                }
            }
        }
        EXPECT_EQ(starts.text(8, 1, 100000), leads[0]);
    }
}

// The starts of a row's texts, read together from the file's pages wherever its record keeps them: on its
// leaf or across overflow pages, at any page size and with bytes reserved at each page's end, in any text
// encoding; a field the record does not hold (computed when read, or added to the table after the row was
// written) through a statement. Each reads as SQLite reads the text, cut at the units asked; with a total,
// a text longer than what is left of it is left out. A chain of pages that leads nowhere is malformed.
TEST_F(SQLitePages, ValueStartsReadARowsTextsTogetherWhereverItsRecordKeepsThem)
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
TEST_F(SQLitePages, ValueStartsRefuseAChangedOrCutFileOrReadWhatItHolds)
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

} // namespace
