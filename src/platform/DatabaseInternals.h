// What Database.cpp and DatabasePages.cpp share, and no caller of either sees: the state an open connection
// keeps with it, and the few helpers both use to reach SQLite under Qt's driver and to read its texts.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class DatabaseCopy;
struct sqlite3;
struct sqlite3_value;

// A connection registered with Qt SQL under a name of its own; closed and unregistered when the last
// holder (the Database or a row set) lets go. Qt wants every QSqlDatabase and QSqlQuery of the name gone
// by then, which the holders' member order sees to.
struct DatabaseConnection {
    explicit DatabaseConnection(const QString& driver)
        : name(QStringLiteral("tabulon-database-%1").arg(++counter))
    {
        QSqlDatabase::addDatabase(driver, name);
    }
    ~DatabaseConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    QString name;
    QString refusal; // why the statement being run was refused, set by the authorizer
    // A file read as it stands: whether it is as it was when the connection opened, and what to say when
    // it is not.
    std::function<bool()> unchanged;
    QString changedMessage;
    // The private copy the connection reads, if any: it stays while the connection is open.
    std::shared_ptr<DatabaseCopy> copy;
    // The identity of the file SQLite opened, once known (an SQLite connection's): the file ValueStarts
    // reads.
    bool fileKnown = false;
    quint64 fileDevice = 0, fileInode = 0;
    // Asked as SQLite works; True ends the statement (Database::interruptWhen).
    std::function<bool()> stop;
    QByteArray encoding; // the SQLite database's text encoding, once asked
    // Connections are made on more than one thread.
    static inline std::atomic<int> counter = 0;
};

namespace databaseinternals {
// The SQLite handle under a connection of Qt's SQLite driver; nullptr for another driver.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// The text encoding of the connection's main database: "UTF-8", "UTF-16le" or "UTF-16be".
const QByteArray& encodingOf(DatabaseConnection& connection, sqlite3* db);
// How many bytes of a text in that encoding hold its first units UTF-16 units, and a character more.
qint64 bytesOfUnits(const QByteArray& encoding, qsizetype units);
// The first units UTF-16 units of the text whose bytes in that encoding are given (at least
// bytesOfUnits of them, or all).
QString decodedStart(const char* bytes, qint64 size, const QByteArray& encoding, qsizetype units);
// The bytes of an SQLite text value in the database's own encoding, as SQLite holds them (no copy: valid
// while the value is).
QByteArrayView valueTextBytes(sqlite3_value* text, const QByteArray& encoding);
// The first units UTF-16 units of an SQLite text value, read in the database's own encoding; its size in
// bytes into bytes.
QString valueTextStart(sqlite3_value* text, const QByteArray& encoding, qsizetype units, qint64& bytes);
// Opens a file for reading without waiting: a FIFO or a device put at the path is refused (errno EINVAL)
// rather than waited on. -1 with errno set on failure.
int openRegularFile(const QByteArray& path);
// errno's message.
QString errnoText();
// Text that SQLite hands in UTF-8 (a field's name), every character of it: a leading U+FEFF is the text's
// own, not a byte-order mark to drop as QString::fromUtf8 drops it.
QString sqliteText(const char* utf8, qsizetype size = -1);
// A name as SQLite compares names: the case of ASCII letters folded, every other character as it is ("é"
// and "É", the Kelvin sign and "k" are names apart).
QString sqliteFoldedName(const QString& name);
// Of the names a statement reads a table's rowids under (rowid, _rowid_, oid), the first that none of the
// table's fields takes (every field: hidden and generated ones too); empty when they take all three.
QString freeRowidName(const QStringList& fields);
} // namespace databaseinternals
