// The framework's database access over Qt SQL: Database (a connection through any Qt SQL driver named
// by the caller: "QSQLITE", "QPSQL" when installed ...), SQLiteDatabase (a file through QSQLITE), RowSet
// (the rows a statement answers, read front to back) with its DatabaseColumn values, and TextEncoding.
//
// Failures are DatabaseExceptions carrying the database's own message: a driver that is not installed,
// a connection refused, a statement the database rejects, a column name a row set does not have.
// Statements take their values bound (the ? placeholders of SelectSQL and ExecuteSQL), never pasted into
// the text; names that must go into the text (tables, columns) go through QuoteIdentifier.
//
// Column type codes are the framework's (RowSet::ColumnTypes). Qt's drivers report only a value's C++
// type, so a SQLite row set reads each column's declared type (as the table declares it) and maps it
// by SQLite's own rules; a column without one (an expression) and every column of another driver take
// the code of the type Qt reports. Values of date, time and Boolean columns are given as QDate,
// QDateTime, QTime and bool where the stored value reads as one (SQLite keeps them as text or numbers).
//
// Every object lives on the thread that made it (Qt SQL connections belong to one thread). A row set
// keeps its connection open until the row set goes, even when its Database is closed or destroyed.
//
// Qt's SQLite driver hands every value whole (the first row's already as the statement runs): selectStarts
// reads an SQLite statement's rows through SQLite's own interface instead, each text and binary value no
// larger than asked (SQLite itself still holds a value that a statement reads whole, until the next row).
// ValueStarts (DatabasePages.h) reads the starts of a row's texts from the file's own pages, without the rest
// of them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class DatabaseCopy;
class QSqlDatabase;
class QSqlQuery;
struct sqlite3_stmt;

// A named text encoding ("UTF-8", "ISO-8859-1", "windows-1252" ...), as Qt's converters know them.
class TextEncoding {
public:
    explicit TextEncoding(QByteArray name);
    static TextEncoding UTF8() { return TextEncoding("UTF-8"); }
    const QByteArray& name() const { return mName; }
    // Whether Qt can read text in this encoding.
    bool isValid() const;
    // The bytes read as text in this encoding; sequences that do not decode become U+FFFD. A leading U+FEFF
    // is the text's own character, but in "UTF-16" and "UTF-32", where it tells the byte order. An encoding
    // Qt does not know is an InvalidArgumentException.
    QString decode(const QByteArray& bytes) const;

private:
    QByteArray mName;
};

// One column of a row set's current row: its name and value (nil for SQL NULL).
class DatabaseColumn {
public:
    DatabaseColumn(QString name, QVariant value);
    const QString& Name() const { return mName; }
    const QVariant& Value() const { return mValue; }
    bool IsNull() const;
    // The value as text (the framework's conversion, valueText), "" for NULL.
    QString StringValue() const;
    // Integers as they are; other numbers truncated toward zero; Booleans 1 and 0; text by its leading
    // number; 0 for NULL.
    qint64 IntegerValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    // The bytes the database holds for a text or binary value: text as UTF-8, binary as it is.
    QByteArray bytes() const;

private:
    QString mName;
    QVariant mValue;
};

struct DatabaseConnection;

class RowSet {
public:
    // The framework's column type codes.
    enum ColumnTypes : int {
        Null = 0,
        Byte = 1,
        SmallInt = 2,
        Integer = 3,
        Char = 4,
        Text = 5,
        Float = 6,
        Double = 7,
        Date = 8,
        Time = 9,
        TimeStamp = 10,
        Currency = 11,
        Boolean = 12,
        Decimal = 13,
        Binary = 14,
        LongText = 15,
        LongVarBinary = 16,
        String = 18,
        Int64 = 19,
        Unknown = 255,
    };

    // Rows held in memory, each a list of one value per name; types: one code per name.
    RowSet(QStringList names, std::vector<int> types, std::vector<QVariantList> rows);
    ~RowSet();
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;

    int ColumnCount() const { return int(mNames.size()); }
    int LastColumnIndex() const { return ColumnCount() - 1; }
    // Outside 0 ... LastColumnIndex an OutOfBoundsException.
    int ColumnType(int index) const;
    DatabaseColumn ColumnAt(int index) const;
    // The first column of that name, ignoring case; a DatabaseException when there is none.
    DatabaseColumn Column(const QString& name) const;
    // A row set starts on its first row; past the last one (and for no row at all) this is True.
    bool AfterLastRow() const { return mAfterLast; }
    void MoveToNextRow();
    // Lets go of the rows and the connection: the set reads as past its last row.
    void Close();
    // The size in bytes of the current row's text or binary value at index as the database holds it (a text
    // in the database's encoding): in a row set of Database::selectStarts, whose values hold their starts
    // only, what the whole value takes. -1 for any other value, and in other row sets.
    qint64 ValueBytes(int index) const;
    // The current row's value at index read again as far as units UTF-16 units of a text or bytes of a binary
    // value, in place of the row set's own limit (Database::selectStarts); other row sets' values as they
    // are.
    QVariant valueStart(int index, qsizetype units) const;
    // The current row's value at index exactly as the database holds it, in a row set of
    // Database::selectStarts: its kind ('n' NULL, 'i' integer, 'r' real, 't' text, 'b' binary value), an
    // integer's value or a real's bits in number, and a text's or binary value's bytes, a text's in the
    // database's own encoding (a NUL and bytes that are no character kept as they are). The bytes are
    // SQLite's own, not a copy: they stay valid until the row set moves or closes. Other row sets, and one
    // past its last row, hold no such bytes: an UnsupportedOperationException.
    struct StoredValue {
        char kind = 'n';
        qint64 number = 0;
        QByteArrayView bytes;
    };
    StoredValue storedValue(int index) const;
    // Rows read from a file as it stands, without locks (see SQLiteDatabase): a DatabaseException when the
    // file changed since the statement began, so that rows read since may mix two states of it. Reaching
    // the last row checks it too.
    void verifyUnchanged() const;

private:
    friend class Database;
    friend class ValueStarts;
    // Over an executed forward-only query of connection.
    RowSet(std::shared_ptr<DatabaseConnection> connection, std::unique_ptr<QSqlQuery> query, bool sqlite);
    // Over a prepared SQLite statement of connection, which the row set steps, finalizes and owns; values
    // are read up to limit UTF-16 units or bytes (Database::selectStarts).
    RowSet(std::shared_ptr<DatabaseConnection> connection, sqlite3_stmt* statement, qsizetype limit);
    void indexNames();
    void readCurrent();
    void readStarts();
    // The statement's current value at index, read as far as limit; its whole size in bytes into bytes, -1
    // for a value that is no text or binary value.
    QVariant statementValue(int index, qsizetype limit, qint64& bytes) const;
    void finalize();

    std::shared_ptr<DatabaseConnection> mConnection; // before mQuery: it must outlive the query
    std::unique_ptr<QSqlQuery> mQuery;
    sqlite3_stmt* mStatement = nullptr; // in place of mQuery; owned
    qsizetype mLimit = 0;
    std::vector<qint64> mBytes; // of the current row (ValueBytes)
    QStringList mNames;
    QHash<QString, int> mIndexByName; // case-folded name -> first column of that name
    std::vector<int> mTypes;
    std::vector<QVariantList> mRows; // in-memory rows, and the next one to read
    std::size_t mNextRow = 0;
    QVariantList mCurrent;
    bool mAfterLast = true;
};

class Database {
public:
    // driver: a Qt SQL driver name; its settings (host, port, name, user, password) are given before
    // Connect.
    explicit Database(QString driver);
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static bool isDriverAvailable(const QString& driver);
    const QString& driver() const { return mDriver; }

    QString Host() const { return mHost; }
    void Host(const QString& value) { mHost = value; }
    int Port() const { return mPort; }
    void Port(int value) { mPort = value; }
    QString DatabaseName() const { return mDatabaseName; }
    void DatabaseName(const QString& value) { mDatabaseName = value; }
    QString UserName() const { return mUserName; }
    void UserName(const QString& value) { mUserName = value; }
    QString Password() const { return mPassword; }
    void Password(const QString& value) { mPassword = value; }

    // Opens the connection (closing one open before); a DatabaseException when it fails.
    void Connect();
    void Close();
    bool IsConnected() const;

    // Runs a statement that answers rows, values bound to its ? placeholders in order.
    std::shared_ptr<RowSet> SelectSQL(const QString& statement, const QVariantList& values = {});
    // Runs a statement that answers no rows.
    void ExecuteSQL(const QString& statement, const QVariantList& values = {});
    // Runs a statement that answers rows, as SelectSQL, reading each text as its first limit UTF-16 units
    // and each binary value as its first limit bytes (RowSet::ValueBytes tells their whole sizes). SQLite
    // only: over another driver an UnsupportedOperationException.
    std::shared_ptr<RowSet> selectStarts(const QString& statement, const QVariantList& values, qsizetype limit);
    // From now on, SQLite asks stop every thousand or so of its steps while a statement of this database
    // runs or reads rows (on the thread that runs it), and ends the statement with "interrupted" once
    // stop answers True; a step that reads or compares one value ends first. SQLite only. The
    // connections keep stop (row sets keep theirs): what it refers to must outlive them.
    void interruptWhen(std::function<bool()> stop);
    // One row per table, its name in the column "TableName", in the order the database lists them.
    virtual std::shared_ptr<RowSet> Tables();
    // One row per field of the table, in the table's order: "ColumnName", "FieldType" (a column type
    // code), "IsPrimary", "NotNull", "Length". None for a table the database does not have.
    virtual std::shared_ptr<RowSet> TableColumns(const QString& table);
    // The name as an SQL identifier of this driver, quoted whatever it holds (a NUL, which no database
    // takes in a name, is an InvalidArgumentException). SQLite's takes grave accents: it reads a
    // double-quoted name that no table has as a text, never one in grave accents.
    QString QuoteIdentifier(const QString& name) const;

protected:
    // Sets the driver's connection settings before it opens; the base class gives the host, port,
    // database name, user and password.
    virtual void configure(QSqlDatabase& db);
    // Checks the connection just opened; throws to refuse it (the connection is closed again).
    virtual void verify();
    // Runs before every statement on the connection.
    virtual void beforeStatement() { }
    // From now on the connection refuses the statements that would write a file of their own (ATTACH,
    // VACUUM INTO), with a message that says so. SQLite only.
    void refuseStatementsThatWriteFiles();
    // The open connection; a DatabaseException while none is open.
    QSqlDatabase connection() const;
    // What the open connection keeps with it (nullptr while none is open).
    DatabaseConnection* connectionState() const { return mConnection.get(); }
    bool isSqlite() const;

private:
    std::unique_ptr<QSqlQuery> run(const QString& statement, const QVariantList& values, bool forwardOnly);
    void applyInterruption();

    QString mDriver;
    QString mHost;
    int mPort = -1;
    QString mDatabaseName;
    QString mUserName;
    QString mPassword;
    std::shared_ptr<DatabaseConnection> mConnection;
    std::function<bool()> mStop; // interruptWhen's
};

// An SQLite database file. Connect opens a file that exists and is a database: a missing file is refused
// (the driver would create an empty one), and so is a folder, a pipe, a socket or a device (opening a
// pipe would wait for a writer), a side file (-journal, -wal, -shm) that is no regular file, and a file
// that is no SQLite database (its sqlite_master cannot be read); CreateDatabase makes the file when it is
// missing. The path is bytes (nativeDatabaseFile): a name need not be UTF-8.
//
// ReadOnly connects without write access and leaves nothing beside the file, whatever state its side
// files are in: a statement that would change it fails with the database's message, and so do ATTACH and
// VACUUM INTO, which would write other files. A reader of a WAL database would make or change its -wal
// and -shm files, so a WAL database is not opened as one:
// - with a -wal that holds something (committed rows another program has not yet written into the file),
//   the file and its -wal are copied into a private scratch folder, the copy takes in the -wal's rows,
//   and the connection reads the copy: one state of the database for as long as it stays open;
// - otherwise everything is in the file itself, which is read as it stands, without locks
//   ("immutable"): its row sets tell when the file changed under them (RowSet::verifyUnchanged, which
//   reaching the last row calls too).
// A rollback-journal database is read with SQLite's locks, as usual, unless a writer stopped
// mid-transaction left its journal hot: a reader without write access cannot roll it back in place, so
// the file and its -journal are copied into a private scratch folder and the journal rolled back there:
// the connection reads the rows as last committed, as SQLite would. Before each statement outside a
// transaction, a read-only connection whose file, -wal or -shm changed since it opened (or whose file was
// replaced by another) is connected anew, so that every statement reads the file now at the path.
//
// A copy takes as long as the file takes to copy, and as much room in the temporary folder: it can be made
// ahead, on any thread (makePrivateCopy), and shared by every connection to the file, on any thread
// (shareCopy): a connection reads the copy it is given while the copy stands for the file as it is, in
// place of making its own, and one that makes no copies (MakesCopies False) reads it also after the file
// changed, as the state of the file it holds, until it is given another. A copy goes, with its folder, once
// no connection reads it and nobody holds it.
//
// BusyTimeout: how long a statement waits for a lock another connection holds before it fails with
// "database is locked"; -1 (the default) keeps the driver's 5 seconds.
class SQLiteDatabase : public Database {
public:
    SQLiteDatabase();
    explicit SQLiteDatabase(const QString& file);

    QString DatabaseFile() const;
    void DatabaseFile(const QString& path);
    // The path as its own bytes.
    const QByteArray& nativeDatabaseFile() const { return mPath; }
    void nativeDatabaseFile(const QByteArray& path) { mPath = path; }
    bool ReadOnly() const { return mReadOnly; }
    void ReadOnly(bool value) { mReadOnly = value; }
    int BusyTimeout() const { return mBusyTimeout; }
    void BusyTimeout(int milliseconds) { mBusyTimeout = milliseconds; }
    // Whether a read-only connection makes the private copy its file needs (True, the default) or reads only
    // the copy it is given. One that makes none, given none that it needs, is refused.
    bool MakesCopies() const { return mMakesCopies; }
    void MakesCopies(bool value) { mMakesCopies = value; }

    // Connects to the file, creating an empty database there when no file exists.
    void CreateDatabase();

    // Whether reading the file as it is now needs a private copy: its -wal holds rows, or a hot journal lies
    // beside it. Quick: nothing is copied.
    bool needsPrivateCopy() const;
    // The private copy that reading the file as it is now needs, made now (slow: the file is copied), on any
    // thread; none when it needs none. stop is asked as the file is copied: once it answers True, the copy
    // is abandoned with a DatabaseException. A copy that cannot be made is a DatabaseException that says why.
    std::shared_ptr<DatabaseCopy> makePrivateCopy(const std::function<bool()>& stop = {}) const;
    // A private copy of this file, made ahead or by another connection, for the next connection to read.
    void shareCopy(std::shared_ptr<DatabaseCopy> copy) { mCopy = std::move(copy); }
    // The private copy the open connection reads; none when it reads the file itself.
    std::shared_ptr<DatabaseCopy> openCopy() const;

    // What tells that the file changed: its identity, size and times (nothing for a missing file).
    struct FileStamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0; // times in nanoseconds
        bool operator==(const FileStamp&) const = default;
    };
    // The file's, its -wal's and its -shm's, now.
    std::vector<FileStamp> stamps() const;
    // The state of the file the open connection reads: its stamps when the connection connected, or when the
    // copy it reads was made.
    std::vector<FileStamp> readState() const;

    std::shared_ptr<RowSet> Tables() override;
    std::shared_ptr<RowSet> TableColumns(const QString& table) override;
    // The name under which a statement reads the ids of the table's rows: rowid, _rowid_ or oid, the first
    // that no field of the table takes (generated fields too), names compared as SQLite compares them. Empty
    // for a table that has no rowids (WITHOUT ROWID), a virtual table, and a table whose fields take all
    // three names.
    QString rowidName(const QString& table);

protected:
    void configure(QSqlDatabase& db) override;
    void verify() override;
    void beforeStatement() override;

private:
    friend class DatabaseCopy;
    static FileStamp stampOf(const QByteArray& path);
    QByteArray absolutePath() const;
    // The readable form of the path, with suffix, for messages.
    QString shownPath(const char* suffix = "") const;

    QByteArray mPath;
    bool mReadOnly = false;
    int mBusyTimeout = -1;
    bool mMakesCopies = true;
    bool mCreate = false; // the connection being opened may create the file
    bool mImmutable = false; // the open connection reads the file (or a copy of it) as it stands
    std::vector<FileStamp> mStamps; // of a read-only connection's file, when it opened
    std::shared_ptr<DatabaseCopy> mCopy; // given, or made by the last connection
};

// The column type code of an SQLite declared type ("VARCHAR(20)", "DATETIME" ...), by SQLite's rules for
// the type's affinity refined by its name; Unknown for an empty one.
int sqliteColumnType(const QString& declaredType);
