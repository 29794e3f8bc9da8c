#include "Database.h"

#include "Convert.h"
#include "DatabaseInternals.h"
#include "Exceptions.h"
#include "FileSizeSignalHeld.h"
#include "FolderItem.h"
#include "Variant.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pthread.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace databaseinternals;

namespace {
// A value's characters are all its own: a leading U+FEFF is one of them, not a byte-order mark to drop.
QStringDecoder valueDecoder(QStringConverter::Encoding encoding)
{
    return QStringDecoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}
} // namespace

namespace databaseinternals {
int openRegularFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString sqliteText(const char* utf8, qsizetype size)
{
    if (!utf8)
        return {};
    return valueDecoder(QStringConverter::Utf8).decode(QByteArrayView(utf8, size < 0 ? qstrlen(utf8) : size));
}

QString sqliteFoldedName(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

QString freeRowidName(const QStringList& fields)
{
    QStringList taken;
    for (const QString& field : fields)
        taken << sqliteFoldedName(field);
    for (const char* name : { "rowid", "_rowid_", "oid" }) {
        if (!taken.contains(QLatin1String(name)))
            return QString::fromLatin1(name);
    }
    return {};
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

const QByteArray& encodingOf(DatabaseConnection& connection, sqlite3* db)
{
    if (connection.encoding.isEmpty()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            connection.encoding = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        if (connection.encoding.isEmpty())
            throw DatabaseException(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return connection.encoding;
}

// How many bytes of a text in that encoding hold its first units UTF-16 units, and a character more: a
// UTF-16 unit takes at most three bytes of UTF-8, and the character more completes one cut at the end.
qint64 bytesOfUnits(const QByteArray& encoding, qsizetype units)
{
    return encoding == "UTF-8" ? qint64(units) * 3 + 4 : qint64(units) * 2 + 2;
}

QString decodedStart(const char* bytes, qint64 size, const QByteArray& encoding, qsizetype units)
{
    const qsizetype read = qsizetype(std::min(size, bytesOfUnits(encoding, units)));
    if (encoding != "UTF-8") {
        // UTF-16 units as they are, as SQLite reads them: half of a surrogate pair alone too.
        QString text(read / 2, Qt::Uninitialized);
        const bool little = encoding == "UTF-16le";
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(
                little ? qFromLittleEndian<quint16>(bytes + 2 * i) : qFromBigEndian<quint16>(bytes + 2 * i));
        if (text.size() > units)
            text.truncate(units);
        return text;
    }
    QString text = valueDecoder(QStringConverter::Utf8).decode(QByteArrayView(bytes, read));
    // Cut short, the bytes may end inside a character: what that decoded to lies past the units kept.
    if (text.size() > units)
        text.truncate(units);
    return text;
}

// The first units UTF-16 units of an SQLite text value, read in the database's own encoding, which SQLite
// hands as it holds it (another would be a copy of all of it); its size in bytes into bytes.
QByteArrayView valueTextBytes(sqlite3_value* text, const QByteArray& encoding)
{
    const bool utf8 = encoding == "UTF-8";
    const void* data = utf8      ? static_cast<const void*>(sqlite3_value_text(text))
        : encoding == "UTF-16le" ? sqlite3_value_text16le(text)
                                 : sqlite3_value_text16be(text);
    // (Of two UTF-16 encodings, SQLite counts the bytes without converting the value.)
    const int bytes = utf8 ? sqlite3_value_bytes(text) : sqlite3_value_bytes16(text);
    return data ? QByteArrayView(static_cast<const char*>(data), bytes) : QByteArrayView();
}

QString valueTextStart(sqlite3_value* text, const QByteArray& encoding, qsizetype units, qint64& bytes)
{
    const QByteArrayView data = valueTextBytes(text, encoding);
    bytes = data.size();
    return data.data() ? decodedStart(data.data(), bytes, encoding, units) : QString();
}
} // namespace databaseinternals

namespace {
QString messageOf(const QSqlError& error, const QString& fallback)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? fallback : text;
}

// The code of the type Qt reports for a column: what a driver tells of a column without a declared type.
int columnTypeOfMetaType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
        return RowSet::Boolean;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return RowSet::Byte;
    case QMetaType::Short:
    case QMetaType::UShort:
        return RowSet::SmallInt;
    case QMetaType::Int:
    case QMetaType::UInt:
        return RowSet::Integer;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return RowSet::Int64;
    case QMetaType::Float:
        return RowSet::Float;
    case QMetaType::Double:
        return RowSet::Double;
    case QMetaType::QDate:
        return RowSet::Date;
    case QMetaType::QTime:
        return RowSet::Time;
    case QMetaType::QDateTime:
        return RowSet::TimeStamp;
    case QMetaType::QString:
        return RowSet::Text;
    case QMetaType::QByteArray:
        return RowSet::Binary;
    default:
        return RowSet::Unknown;
    }
}

// The value a column of that code holds, read from what the driver gave: SQLite keeps dates, times
// and Booleans as text or numbers, which are given here as the kind the column declares when they
// read as one (other values stay as they are).
QVariant typedValue(int type, const QVariant& value)
{
    if (isNil(value))
        return {};
    const bool text = value.typeId() == QMetaType::QString;
    switch (type) {
    case RowSet::Date:
    case RowSet::TimeStamp:
        if (text) {
            const QString s = value.toString().trimmed();
            if (type == RowSet::Date && s.size() == 10) {
                if (const QDate date = QDate::fromString(s, Qt::ISODate); date.isValid())
                    return date;
            }
            QString iso = s;
            if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
                iso[10] = QLatin1Char('T');
            if (const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs); dateTime.isValid())
                return dateTime;
        }
        return value;
    case RowSet::Time:
        if (text) {
            if (const QTime time = QTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
                time.isValid())
                return time;
        }
        return value;
    case RowSet::Boolean:
        switch (valueKind(value)) {
        case ValueKind::Boolean:
            return value;
        case ValueKind::Integer:
        case ValueKind::Int64:
            return value.toLongLong() != 0;
        case ValueKind::String: {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0"))
                return false;
            return value;
        }
        default:
            return value;
        }
    default:
        return value;
    }
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// The names and declared types of a SQLite statement's columns, from the statement itself: Qt's driver
// keeps only the C++ type it maps them to, and names without their double quotes.
void readSqliteColumns(const QSqlQuery& query, QStringList& names, std::vector<QString>& types)
{
    sqlite3_stmt* statement = sqliteStatement(query);
    if (!statement)
        return;
    for (int i = 0; i < int(types.size()); ++i) {
        if (const char* name = sqlite3_column_name(statement, i))
            names[i] = sqliteText(name);
        if (const char* declared = sqlite3_column_decltype(statement, i))
            types[std::size_t(i)] = QString::fromUtf8(declared);
    }
}

// Whether the file's header says it is a WAL database.
bool isWalDatabase(const QByteArray& path)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    char header[20];
    const bool read = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    ::close(fd);
    return read && std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 && header[19] == 2;
}

// Whether SQLite, reading the file, finds a journal it must roll back first: one left hot by a writer
// stopped mid-transaction (a writer still at work holds a lock that tells its journal from a hot one). A
// reader without write access cannot roll it back, and fails. Asked of SQLite itself, over a read-only
// connection of its own that writes nothing, and only when a journal holds something.
bool hasHotJournal(const QByteArray& path)
{
    struct stat status;
    if (::stat((path + "-journal").constData(), &status) != 0 || status.st_size == 0)
        return false;
    const QByteArray uri = "file:" + path.toPercentEncoding("/") + "?mode=ro";
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return result == SQLITE_READONLY_ROLLBACK;
}

// What a file that is no regular file is, for messages.
QString kindOfSpecialFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

// Copies a regular file; False when there is none at from. stop is asked between pieces of the file; once it
// answers True the copy is abandoned (a DatabaseException).
bool copyRegularFile(const QByteArray& from, const QByteArray& to, const std::function<bool()>& stop)
{
    const int in = openRegularFile(from);
    if (in < 0) {
        if (errno == ENOENT)
            return false;
        throw DatabaseException(QStringLiteral("The database could not be copied to be read: %1: %2")
                                    .arg(FolderItem::readableName(from), errnoText()));
    }
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool copied = out >= 0;
    // In the kernel where it can; between file systems that refuse it, through a buffer. In pieces of a few
    // tens of milliseconds, so that a copy no longer wanted ends soon.
    bool inKernel = true;
    bool stopped = false;
    std::vector<char> buffer;
    while (copied) {
        if (stop && stop()) {
            stopped = true;
            break;
        }
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(32) << 20, 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
                && ::lseek(out, 0, SEEK_CUR) == 0) {
                inKernel = false;
                buffer.resize(1 << 20);
                continue;
            }
        } else {
            n = ::read(in, buffer.data(), buffer.size());
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t written = ::write(out, buffer.data() + done, std::size_t(n - done));
                if (written <= 0)
                    n = -1;
                else
                    done += written;
            }
        }
        if (n <= 0) {
            copied = n == 0;
            break;
        }
    }
    const QString reason = copied ? QString() : errnoText();
    ::close(in);
    if (out >= 0 && ::close(out) != 0 && copied && !stopped)
        throw DatabaseException(QStringLiteral("The database could not be copied to be read: %1").arg(errnoText()));
    if (stopped)
        throw DatabaseException(QStringLiteral("The database's copy was stopped"));
    if (!copied)
        throw DatabaseException(QStringLiteral("The database could not be copied to be read: %1").arg(reason));
    return true;
}

// Denies what would write a file beside the database: ATTACH makes a missing file, and VACUUM INTO
// attaches the file it writes.
int refuseFileWrites(void* connection, int action, const char* file, const char*, const char*, const char*)
{
    if (action != SQLITE_ATTACH)
        return SQLITE_OK;
    static_cast<DatabaseConnection*>(connection)->refusal
        = QStringLiteral("The database is open read-only: no statement may write the file \"%1\" "
                         "(ATTACH and VACUUM INTO are refused)")
              .arg(QString::fromUtf8(file ? file : ""));
    return SQLITE_DENY;
}

int askStop(void* connection)
{
    return static_cast<DatabaseConnection*>(connection)->stop() ? 1 : 0;
}

// Binds a value to the statement's placeholder, as Qt's driver binds it.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (isNil(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(
            statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}
} // namespace

int sqliteColumnType(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return RowSet::Unknown;
    if (t.contains(QLatin1String("BOOL")))
        return RowSet::Boolean;
    if (t.contains(QLatin1String("INT"))) {
        if (t.startsWith(QLatin1String("TINYINT")))
            return RowSet::Byte;
        if (t.startsWith(QLatin1String("SMALLINT")))
            return RowSet::SmallInt;
        return RowSet::Int64; // SQLite's integers are 64-bit
    }
    if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        return RowSet::TimeStamp;
    if (t.contains(QLatin1String("DATE")))
        return RowSet::Date;
    if (t.contains(QLatin1String("TIME")))
        return RowSet::Time;
    if (t.contains(QLatin1String("CHAR")))
        return RowSet::Char;
    if (t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return RowSet::Text;
    if (t.contains(QLatin1String("BLOB")))
        return RowSet::Binary;
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")))
        return RowSet::Double;
    if (t.contains(QLatin1String("FLOA")))
        return RowSet::Float;
    if (t.contains(QLatin1String("MONEY")) || t.contains(QLatin1String("CURRENCY")))
        return RowSet::Currency;
    return RowSet::Decimal; // SQLite's NUMERIC affinity
}

// ---- TextEncoding ----

TextEncoding::TextEncoding(QByteArray name)
    : mName(std::move(name))
{
}

bool TextEncoding::isValid() const
{
    return QStringDecoder(mName.constData()).isValid();
}

QString TextEncoding::decode(const QByteArray& bytes) const
{
    // Stateless: bytes cut off at the end are no pending sequence but invalid, shown as U+FFFD. A leading
    // U+FEFF is the text's own character, but where the encoding's name leaves the byte order to it.
    const std::optional<QStringConverter::Encoding> known
        = QStringConverter::encodingForName(mName.constData());
    const bool markTellsOrder = known == QStringConverter::Utf16 || known == QStringConverter::Utf32;
    QStringDecoder decoder(mName.constData(),
        markTellsOrder ? QStringConverter::Flag::Stateless
                       : QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    if (!decoder.isValid())
        throw InvalidArgumentException(QStringLiteral("Unknown text encoding: %1").arg(QString::fromLatin1(mName)));
    return decoder.decode(bytes);
}

// ---- DatabaseColumn ----

DatabaseColumn::DatabaseColumn(QString name, QVariant value)
    : mName(std::move(name))
    , mValue(std::move(value))
{
}

bool DatabaseColumn::IsNull() const
{
    return isNil(mValue);
}

QString DatabaseColumn::StringValue() const
{
    return valueText(mValue);
}

qint64 DatabaseColumn::IntegerValue() const
{
    switch (valueKind(mValue)) {
    case ValueKind::Nil:
        return 0;
    case ValueKind::Boolean:
        return mValue.toBool() ? 1 : 0;
    case ValueKind::Integer:
    case ValueKind::Int64:
        return mValue.toLongLong();
    case ValueKind::Single:
    case ValueKind::Double:
        return truncateToInteger(mValue.toDouble());
    case ValueKind::Currency:
        return mValue.value<Currency>().units / 10000;
    default:
        return truncateToInteger(Val(StringValue()));
    }
}

double DatabaseColumn::DoubleValue() const
{
    switch (valueKind(mValue)) {
    case ValueKind::Nil:
        return 0;
    case ValueKind::Boolean:
        return mValue.toBool() ? 1 : 0;
    case ValueKind::Integer:
    case ValueKind::Int64:
    case ValueKind::Single:
    case ValueKind::Double:
        return mValue.toDouble();
    case ValueKind::Currency:
        return mValue.value<Currency>().toDouble();
    default:
        return Val(StringValue());
    }
}

bool DatabaseColumn::BooleanValue() const
{
    if (valueKind(mValue) == ValueKind::String) {
        const QString s = mValue.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || Val(s) != 0;
    }
    return DoubleValue() != 0;
}

QByteArray DatabaseColumn::bytes() const
{
    if (mValue.typeId() == QMetaType::QByteArray)
        return mValue.toByteArray();
    return StringValue().toUtf8();
}

// ---- RowSet ----

RowSet::RowSet(QStringList names, std::vector<int> types, std::vector<QVariantList> rows)
    : mNames(std::move(names))
    , mTypes(std::move(types))
    , mRows(std::move(rows))
{
    mTypes.resize(std::size_t(mNames.size()), Unknown);
    indexNames();
    MoveToNextRow();
}

RowSet::RowSet(std::shared_ptr<DatabaseConnection> connection, std::unique_ptr<QSqlQuery> query, bool sqlite)
    : mConnection(std::move(connection))
    , mQuery(std::move(query))
{
    const QSqlRecord record = mQuery->record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        mNames << record.fieldName(i);
    std::vector<QString> declared(static_cast<std::size_t>(columns));
    if (sqlite)
        readSqliteColumns(*mQuery, mNames, declared);
    for (int i = 0; i < columns; ++i) {
        const int type = sqliteColumnType(declared[std::size_t(i)]);
        mTypes.push_back(type != Unknown ? type : columnTypeOfMetaType(record.field(i).metaType().id()));
    }
    indexNames();
    MoveToNextRow();
}

RowSet::RowSet(std::shared_ptr<DatabaseConnection> connection, sqlite3_stmt* statement, qsizetype limit)
    : mConnection(std::move(connection))
    , mStatement(statement)
    , mLimit(limit)
{
    try {
        const int columns = sqlite3_column_count(statement);
        for (int i = 0; i < columns; ++i) {
            mNames << sqliteText(sqlite3_column_name(statement, i));
            const char* declared = sqlite3_column_decltype(statement, i);
            mTypes.push_back(sqliteColumnType(QString::fromUtf8(declared ? declared : "")));
        }
        indexNames();
        MoveToNextRow();
    } catch (...) {
        finalize();
        throw;
    }
    // A column without a declared type (an expression) takes the type of its first value, as Qt's driver
    // gives it.
    for (int i = 0; i < ColumnCount(); ++i) {
        int& type = mTypes[std::size_t(i)];
        if (type == Unknown)
            type = i < mCurrent.size() && !isNil(mCurrent[i]) ? columnTypeOfMetaType(mCurrent[i].typeId()) : int(Text);
    }
}

RowSet::~RowSet()
{
    finalize();
}

void RowSet::finalize()
{
    sqlite3_finalize(mStatement);
    mStatement = nullptr;
}

void RowSet::indexNames()
{
    for (int i = int(mNames.size()) - 1; i >= 0; --i)
        mIndexByName.insert(mNames[i].toCaseFolded(), i);
}

int RowSet::ColumnType(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("The row set has no column %1").arg(index));
    return mTypes[std::size_t(index)];
}

DatabaseColumn RowSet::ColumnAt(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("The row set has no column %1").arg(index));
    return DatabaseColumn(mNames[index], index < mCurrent.size() ? mCurrent[index] : QVariant());
}

DatabaseColumn RowSet::Column(const QString& name) const
{
    const auto it = mIndexByName.constFind(name.toCaseFolded());
    if (it == mIndexByName.cend())
        throw DatabaseException(QStringLiteral("The row set has no column named \"%1\"").arg(name));
    return ColumnAt(*it);
}

void RowSet::MoveToNextRow()
{
    mCurrent.clear();
    mBytes.clear();
    if (mStatement) {
        const int result = sqlite3_step(mStatement);
        if (result == SQLITE_ROW) {
            mAfterLast = false;
            readStarts();
            return;
        }
        mAfterLast = true;
        sqlite3* db = sqlite3_db_handle(mStatement);
        QString message = std::exchange(mConnection->refusal, QString());
        if (message.isEmpty())
            message = QString::fromUtf8(sqlite3_errmsg(db));
        // The statement lets go of what it holds at once.
        finalize();
        verifyUnchanged();
        if (result != SQLITE_DONE)
            throw DatabaseException(message);
        return;
    }
    if (mQuery) {
        if (mQuery->next()) {
            mAfterLast = false;
            readCurrent();
            return;
        }
        mAfterLast = true;
        // A file changed under the statement explains what SQLite makes of it.
        verifyUnchanged();
        const QSqlError error = mQuery->lastError();
        if (error.isValid())
            throw DatabaseException(messageOf(error, QStringLiteral("Reading the rows failed")));
        return;
    }
    if (mNextRow < mRows.size()) {
        mAfterLast = false;
        for (int i = 0; i < ColumnCount(); ++i) {
            const QVariantList& row = mRows[mNextRow];
            mCurrent << typedValue(mTypes[std::size_t(i)], i < row.size() ? row[i] : QVariant());
        }
        ++mNextRow;
        return;
    }
    mAfterLast = true;
}

void RowSet::readCurrent()
{
    const int columns = ColumnCount();
    mCurrent.reserve(columns);
    for (int i = 0; i < columns; ++i)
        mCurrent << (mQuery->isNull(i) ? QVariant() : typedValue(mTypes[std::size_t(i)], mQuery->value(i)));
}

void RowSet::readStarts()
{
    const int columns = ColumnCount();
    mCurrent.reserve(columns);
    mBytes.assign(std::size_t(columns), -1);
    for (int i = 0; i < columns; ++i)
        mCurrent << statementValue(i, mLimit, mBytes[std::size_t(i)]);
}

QVariant RowSet::statementValue(int index, qsizetype limit, qint64& bytes) const
{
    bytes = -1;
    QVariant value;
    // The value's type first: asking for its bytes in another form would convert it.
    switch (sqlite3_column_type(mStatement, index)) {
    case SQLITE_INTEGER:
        value = qlonglong(sqlite3_column_int64(mStatement, index));
        break;
    case SQLITE_FLOAT:
        value = sqlite3_column_double(mStatement, index);
        break;
    case SQLITE_BLOB: {
        const char* data = static_cast<const char*>(sqlite3_column_blob(mStatement, index));
        bytes = sqlite3_column_bytes(mStatement, index);
        value = QByteArray(data ? data : "", qsizetype(std::min<qint64>(bytes, limit)));
        break;
    }
    case SQLITE_TEXT: {
        // (The value is the statement's own, read on the connection's one thread.)
        value = valueTextStart(sqlite3_column_value(mStatement, index),
            encodingOf(*mConnection, sqlite3_db_handle(mStatement)), limit, bytes);
        break;
    }
    default:
        return {};
    }
    return typedValue(mTypes[std::size_t(index)], value);
}

QVariant RowSet::valueStart(int index, qsizetype units) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("The row set has no column %1").arg(index));
    if (!mStatement || mAfterLast)
        return ColumnAt(index).Value();
    qint64 bytes = -1;
    return statementValue(index, units, bytes);
}

RowSet::StoredValue RowSet::storedValue(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("The row set has no column %1").arg(index));
    if (!mStatement || mAfterLast)
        throw UnsupportedOperationException(
            QStringLiteral("Only a statement's current row holds its values' own bytes"));
    StoredValue stored;
    switch (sqlite3_column_type(mStatement, index)) {
    case SQLITE_INTEGER:
        stored.kind = 'i';
        stored.number = sqlite3_column_int64(mStatement, index);
        break;
    case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(mStatement, index);
        stored.kind = 'r';
        std::memcpy(&stored.number, &real, sizeof real);
        break;
    }
    case SQLITE_BLOB:
        stored.kind = 'b';
        stored.bytes = QByteArrayView(static_cast<const char*>(sqlite3_column_blob(mStatement, index)),
            sqlite3_column_bytes(mStatement, index));
        break;
    case SQLITE_TEXT:
        stored.kind = 't';
        stored.bytes = valueTextBytes(
            sqlite3_column_value(mStatement, index), encodingOf(*mConnection, sqlite3_db_handle(mStatement)));
        break;
    default:
        break;
    }
    return stored;
}

qint64 RowSet::ValueBytes(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw OutOfBoundsException(QStringLiteral("The row set has no column %1").arg(index));
    return std::size_t(index) < mBytes.size() ? mBytes[std::size_t(index)] : -1;
}

void RowSet::verifyUnchanged() const
{
    if (mConnection && mConnection->unchanged && !mConnection->unchanged())
        throw DatabaseException(mConnection->changedMessage);
}

void RowSet::Close()
{
    finalize();
    mBytes.clear();
    mQuery.reset();
    mConnection.reset();
    mRows.clear();
    mCurrent.clear();
    mAfterLast = true;
}

// ---- Database ----

Database::Database(QString driver)
    : mDriver(std::move(driver))
{
}

Database::~Database() = default;

bool Database::isDriverAvailable(const QString& driver)
{
    return QSqlDatabase::isDriverAvailable(driver);
}

bool Database::isSqlite() const
{
    return mDriver == QLatin1String("QSQLITE");
}

void Database::Connect()
{
    Close();
    if (!isDriverAvailable(mDriver))
        throw DatabaseException(QStringLiteral("The database driver %1 is not installed").arg(mDriver));
    auto opened = std::make_shared<DatabaseConnection>(mDriver);
    {
        QSqlDatabase db = opened->db();
        configure(db);
        if (!db.open())
            throw DatabaseException(messageOf(db.lastError(), QStringLiteral("The database did not open")));
    }
    mConnection = std::move(opened);
    try {
        applyInterruption();
        verify();
    } catch (...) {
        mConnection.reset();
        throw;
    }
}

void Database::Close()
{
    mConnection.reset();
}

bool Database::IsConnected() const
{
    return mConnection && mConnection->db().isOpen();
}

void Database::configure(QSqlDatabase& db)
{
    if (!mHost.isEmpty())
        db.setHostName(mHost);
    if (mPort >= 0)
        db.setPort(mPort);
    db.setDatabaseName(mDatabaseName);
    if (!mUserName.isEmpty())
        db.setUserName(mUserName);
    if (!mPassword.isEmpty())
        db.setPassword(mPassword);
}

void Database::verify() { }

QSqlDatabase Database::connection() const
{
    if (!mConnection)
        throw DatabaseException(QStringLiteral("The database is not connected"));
    return mConnection->db();
}

std::unique_ptr<QSqlQuery> Database::run(const QString& statement, const QVariantList& values, bool forwardOnly)
{
    beforeStatement();
    auto query = std::make_unique<QSqlQuery>(connection());
    mConnection->refusal.clear();
    const auto failure = [&](const QString& fallback) {
        if (!mConnection->refusal.isEmpty())
            return DatabaseException(std::exchange(mConnection->refusal, QString()));
        return DatabaseException(messageOf(query->lastError(), fallback));
    };
    query->setForwardOnly(forwardOnly);
    if (!query->prepare(statement))
        throw failure(QStringLiteral("The statement was rejected"));
    for (const QVariant& value : values)
        query->addBindValue(value);
    if (!query->exec())
        throw failure(QStringLiteral("The statement failed"));
    return query;
}

void Database::interruptWhen(std::function<bool()> stop)
{
    mStop = std::move(stop);
    if (mConnection)
        applyInterruption();
}

void Database::applyInterruption()
{
    if (!mStop)
        return;
    sqlite3* db = sqliteHandle(connection());
    if (!db)
        throw UnsupportedOperationException(QStringLiteral("Only an SQLite connection is interrupted"));
    mConnection->stop = mStop;
    sqlite3_progress_handler(db, 1000, askStop, mConnection.get());
}

std::shared_ptr<RowSet> Database::selectStarts(const QString& statement, const QVariantList& values, qsizetype limit)
{
    beforeStatement();
    sqlite3* db = sqliteHandle(connection());
    if (!db)
        throw UnsupportedOperationException(QStringLiteral("Only an SQLite connection reads the starts of values"));
    DatabaseConnection& state = *mConnection;
    state.refusal.clear();
    encodingOf(state, db);
    const auto failure = [&] {
        const QString refusal = std::exchange(state.refusal, QString());
        return DatabaseException(refusal.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : refusal);
    };
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, &tail) != SQLITE_OK) {
        const DatabaseException error = failure();
        sqlite3_finalize(prepared);
        throw error;
    }
    // As with Qt's driver, the text is one statement.
    const auto refuse = [&](const QString& message) {
        sqlite3_finalize(prepared);
        return DatabaseException(message);
    };
    if (!prepared)
        throw refuse(QStringLiteral("The statement is empty"));
    if (tail && !QString::fromUtf8(tail).trimmed().isEmpty())
        throw refuse(QStringLiteral("Unable to execute multiple statements at a time"));
    if (sqlite3_bind_parameter_count(prepared) != values.size())
        throw refuse(QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < values.size(); ++i) {
        if (bindValue(prepared, i + 1, values[i]) != SQLITE_OK) {
            const DatabaseException error = failure();
            sqlite3_finalize(prepared);
            throw error;
        }
    }
    return std::shared_ptr<RowSet>(new RowSet(mConnection, prepared, limit));
}

void Database::refuseStatementsThatWriteFiles()
{
    sqlite3* db = sqliteHandle(connection());
    if (!db)
        throw UnsupportedOperationException(QStringLiteral("Only an SQLite connection refuses statements"));
    sqlite3_set_authorizer(db, refuseFileWrites, mConnection.get());
}

std::shared_ptr<RowSet> Database::SelectSQL(const QString& statement, const QVariantList& values)
{
    std::unique_ptr<QSqlQuery> query = run(statement, values, true);
    return std::shared_ptr<RowSet>(new RowSet(mConnection, std::move(query), isSqlite()));
}

void Database::ExecuteSQL(const QString& statement, const QVariantList& values)
{
    run(statement, values, true);
}

std::shared_ptr<RowSet> Database::Tables()
{
    std::vector<QVariantList> rows;
    for (const QString& table : connection().tables(QSql::Tables))
        rows.push_back({ table });
    return std::make_shared<RowSet>(QStringList { QStringLiteral("TableName") }, std::vector<int> { RowSet::Text },
        std::move(rows));
}

std::shared_ptr<RowSet> Database::TableColumns(const QString& table)
{
    const QSqlDatabase db = connection();
    if (!db.tables(QSql::Tables).contains(table))
        return nullptr;
    const QSqlRecord record = db.record(table);
    const QSqlIndex primary = db.primaryIndex(table);
    std::vector<QVariantList> rows;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        rows.push_back({ field.name(), columnTypeOfMetaType(field.metaType().id()),
            primary.contains(field.name()), field.requiredStatus() == QSqlField::Required,
            std::max(field.length(), 0) });
    }
    return std::make_shared<RowSet>(
        QStringList { QStringLiteral("ColumnName"), QStringLiteral("FieldType"), QStringLiteral("IsPrimary"),
            QStringLiteral("NotNull"), QStringLiteral("Length") },
        std::vector<int> { RowSet::Text, RowSet::Integer, RowSet::Boolean, RowSet::Boolean, RowSet::Integer },
        std::move(rows));
}

QString Database::QuoteIdentifier(const QString& name) const
{
    if (name.contains(QChar(0)))
        throw InvalidArgumentException(QStringLiteral("A name holds a NUL character"));
    const QChar quote
        = mDriver.startsWith(QLatin1String("QMYSQL")) || isSqlite() ? QLatin1Char('`') : QLatin1Char('"');
    QString quoted = name;
    quoted.replace(quote, QString(2, quote));
    return quote + quoted + quote;
}

// ---- SQLiteDatabase ----

SQLiteDatabase::SQLiteDatabase()
    : Database(QStringLiteral("QSQLITE"))
{
}

SQLiteDatabase::SQLiteDatabase(const QString& file)
    : SQLiteDatabase()
{
    DatabaseFile(file);
}

QString SQLiteDatabase::DatabaseFile() const
{
    return QFile::decodeName(mPath);
}

void SQLiteDatabase::DatabaseFile(const QString& path)
{
    mPath = QFile::encodeName(path);
}

QByteArray SQLiteDatabase::absolutePath() const
{
    if (mPath.startsWith('/'))
        return mPath;
    return QFile::encodeName(QDir::currentPath()) + '/' + mPath;
}

QString SQLiteDatabase::shownPath(const char* suffix) const
{
    return FolderItem::readableName(mPath + suffix);
}

void SQLiteDatabase::CreateDatabase()
{
    mCreate = true;
    try {
        Connect();
    } catch (...) {
        mCreate = false;
        throw;
    }
    mCreate = false;
}

// ---- DatabaseCopy ----

// A private copy: its scratch folder, the copy's path in it, and the stamps of the file it was made of.
class DatabaseCopy {
public:
    // Copies the file at path and its side file ("-wal" or "-journal") into a new scratch folder, and writes
    // the -wal's committed rows into the copy or rolls the journal back there.
    DatabaseCopy(const SQLiteDatabase& database,
        const QByteArray& path,
        const char* side,
        const std::function<bool()>& stop);

    QTemporaryDir folder; // removed with everything in it when the copy goes
    QByteArray path;
    std::vector<SQLiteDatabase::FileStamp> stamps; // of the file, its -wal and its -shm, as it was copied
};

namespace {
// The side file whose state a read-only reader of the file as it stands now needs copied with it: "-wal" for
// a -wal that holds rows, "-journal" for a hot journal; none when the file alone is the database.
const char* sideToCopy(const QByteArray& path, const std::vector<SQLiteDatabase::FileStamp>& stamps)
{
    const SQLiteDatabase::FileStamp& wal = stamps[1];
    if (wal.exists && wal.size > 0)
        return "-wal";
    if (hasHotJournal(path))
        return "-journal";
    return nullptr;
}
} // namespace

DatabaseCopy::DatabaseCopy(const SQLiteDatabase& database,
    const QByteArray& path,
    const char* side,
    const std::function<bool()>& stop)
{
    // The copy, and SQLite's writes to it, may pass a limit on the size of files.
    const FileSizeSignalHeld held;
    if (!folder.isValid())
        throw DatabaseException(
            QStringLiteral("The database could not be copied to be read: %1").arg(folder.errorString()));
    const QByteArray copy = QFile::encodeName(folder.filePath(QStringLiteral("copy.sqlite")));
    // Another program changes the file itself only when it moves the -wal's rows into it, or rolls a
    // journal back: copied while it stayed as it was, the file and the side file after it make one state
    // (SQLite's checksums end the -wal at its last whole transaction; a journal holds every page that was
    // changed in the file before the change).
    for (int attempt = 1;; ++attempt) {
        stamps = database.stamps();
        if (!copyRegularFile(path, copy, stop))
            throw DatabaseException(
                QStringLiteral("The database file does not exist: %1").arg(database.shownPath()));
        copyRegularFile(path + side, copy + side, stop);
        if (SQLiteDatabase::stampOf(path) == stamps[0])
            break;
        if (attempt == 3)
            throw DatabaseException(
                QStringLiteral("The database file kept changing while it was copied to be read: %1")
                    .arg(database.shownPath()));
    }
    // The copy alone, opened for writing and read, takes in its -wal's committed rows or rolls its journal
    // back, and becomes one file (a scratch file, written without waiting for the disk).
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(copy.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db,
            "PRAGMA synchronous=OFF; SELECT count(*) FROM sqlite_master; PRAGMA journal_mode=DELETE", nullptr,
            nullptr, nullptr);
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    if (result != SQLITE_OK)
        throw DatabaseException(
            QStringLiteral("The database could not be copied to be read: %1").arg(message));
    this->path = copy;
}

// ---- SQLiteDatabase: files, copies ----

bool SQLiteDatabase::needsPrivateCopy() const
{
    return sideToCopy(absolutePath(), stamps()) != nullptr;
}

std::shared_ptr<DatabaseCopy> SQLiteDatabase::makePrivateCopy(const std::function<bool()>& stop) const
{
    const QByteArray path = absolutePath();
    const char* side = sideToCopy(path, stamps());
    if (!side)
        return nullptr;
    return std::make_shared<DatabaseCopy>(*this, path, side, stop);
}

std::shared_ptr<DatabaseCopy> SQLiteDatabase::openCopy() const
{
    const DatabaseConnection* open = connectionState();
    return open ? open->copy : nullptr;
}

std::vector<SQLiteDatabase::FileStamp> SQLiteDatabase::readState() const
{
    const std::shared_ptr<DatabaseCopy> copy = openCopy();
    return copy ? copy->stamps : mStamps;
}

void SQLiteDatabase::configure(QSqlDatabase& db)
{
    mImmutable = false;
    mStamps.clear();
    if (mPath.isEmpty())
        throw DatabaseException(QStringLiteral("No database file was given"));
    const QByteArray path = absolutePath();
    struct stat status;
    const bool exists = ::stat(path.constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        throw DatabaseException(QStringLiteral("The database file is a folder: %1").arg(shownPath()));
    if (!exists && (!mCreate || mReadOnly))
        throw DatabaseException(QStringLiteral("The database file does not exist: %1").arg(shownPath()));
    // Told before it opens: opening a pipe waits until someone writes to it.
    if (exists && !S_ISREG(status.st_mode))
        throw DatabaseException(
            QStringLiteral("The database file is no regular file but a pipe, a socket or a device: %1")
                .arg(shownPath()));
    // SQLite opens its side files when it finds them: a pipe named like its journal would hold the
    // thread until someone writes to it.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        if (::stat((path + suffix).constData(), &status) == 0 && !S_ISREG(status.st_mode))
            throw DatabaseException(QStringLiteral("The database's side file %1 is %2, not a regular file")
                                        .arg(shownPath(suffix), kindOfSpecialFile(status.st_mode)));
    }
    QByteArray opened = path;
    if (mReadOnly) {
        mStamps = stamps();
        if (const char* side = sideToCopy(path, mStamps)) {
            // The copy given, while it stands for the file as it is (or whatever the file is now, for a
            // connection that makes none); otherwise one of its own.
            if (!mCopy || (mMakesCopies && mCopy->stamps != mStamps)) {
                if (!mMakesCopies)
                    throw DatabaseException(
                        QStringLiteral("The database must be copied to be read, and no copy was made: %1")
                            .arg(shownPath()));
                mCopy = std::make_shared<DatabaseCopy>(*this, path, side, std::function<bool()>());
            }
            opened = mCopy->path;
            mImmutable = true;
        } else {
            mCopy.reset();
            mImmutable = mStamps[1].exists || mStamps[2].exists || isWalDatabase(path);
        }
    }
    // A URI names the file whatever bytes its path holds, and its mode lets SQLite itself refuse to create
    // a file that went missing meanwhile.
    const QString mode = mReadOnly ? QStringLiteral("ro") : mCreate ? QStringLiteral("rwc") : QStringLiteral("rw");
    db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(opened.toPercentEncoding("/"))
        + QStringLiteral("?mode=") + mode + (mImmutable ? QStringLiteral("&immutable=1") : QString()));
    QStringList options { QStringLiteral("QSQLITE_OPEN_URI") };
    if (mReadOnly)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    if (mBusyTimeout >= 0)
        options << QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(mBusyTimeout);
    db.setConnectOptions(options.join(u';'));
}

void SQLiteDatabase::verify()
{
    if (mReadOnly)
        refuseStatementsThatWriteFiles();
    // SQLite opens any file lazily; reading its schema tells a database from another file.
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        throw DatabaseException(messageOf(query.lastError(), QStringLiteral("The file is not a database")));
    DatabaseConnection* opened = connectionState();
    opened->copy = mImmutable ? mCopy : nullptr;
    if (mImmutable && !opened->copy) {
        // Read without locks, the user's file must stay as it was while rows are read from it.
        opened->unchanged = [path = absolutePath(), stamp = mStamps[0]] { return stampOf(path) == stamp; };
        opened->changedMessage
            = QStringLiteral("The database file changed while its rows were read: %1").arg(shownPath());
    }
    // The file SQLite opened, which ValueStarts reads: the copy, or the file at the path then.
    if (sqlite3* handle = sqliteHandle(connection())) {
        struct stat status;
        const char* file = sqlite3_db_filename(handle, "main");
        if (file && ::stat(file, &status) == 0) {
            opened->fileKnown = true;
            opened->fileDevice = quint64(status.st_dev);
            opened->fileInode = quint64(status.st_ino);
        }
    }
}

void SQLiteDatabase::beforeStatement()
{
    // The file now at the path, as it is now: a read-only connection whose file changed (or was replaced)
    // since it opened is connected anew, unless the user holds a transaction on it. A copy given since is
    // read from the next statement on; a connection that makes no copies keeps reading what it reads while
    // the file needs a copy and it was given no other.
    if (!mReadOnly || !IsConnected())
        return;
    const std::shared_ptr<DatabaseCopy> reading = openCopy();
    const bool givenAnother = mCopy && mCopy != reading;
    const std::vector<FileStamp> now = stamps();
    if (!givenAnother && now == mStamps)
        return;
    if (sqlite3* db = sqliteHandle(connection()); db && !sqlite3_get_autocommit(db))
        return;
    if (!givenAnother && !mMakesCopies && sideToCopy(absolutePath(), now))
        return;
    Connect();
}

SQLiteDatabase::FileStamp SQLiteDatabase::stampOf(const QByteArray& path)
{
    FileStamp stamp;
    struct stat status;
    if (::stat(path.constData(), &status) == 0) {
        stamp.exists = true;
        stamp.device = quint64(status.st_dev);
        stamp.inode = quint64(status.st_ino);
        stamp.size = qint64(status.st_size);
        stamp.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        stamp.changed = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    }
    return stamp;
}

std::vector<SQLiteDatabase::FileStamp> SQLiteDatabase::stamps() const
{
    std::vector<FileStamp> result;
    const QByteArray path = absolutePath();
    for (const char* suffix : { "", "-wal", "-shm" })
        result.push_back(stampOf(path + suffix));
    return result;
}

std::shared_ptr<RowSet> SQLiteDatabase::Tables()
{
    return SelectSQL(QStringLiteral("SELECT name AS TableName FROM sqlite_master "
                                    "WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                    "ORDER BY rowid"));
}

QString SQLiteDatabase::rowidName(const QString& table)
{
    const std::shared_ptr<RowSet> kind
        = SelectSQL(QStringLiteral("SELECT type, wr FROM pragma_table_list(?) WHERE schema = 'main'"), { table });
    if (kind->AfterLastRow() || kind->ColumnAt(0).StringValue() != QLatin1String("table")
        || kind->ColumnAt(1).IntegerValue() != 0)
        return {};
    // Every field, generated ones too: a field named rowid is read under that name, whatever it holds.
    QStringList taken;
    for (auto fields = SelectSQL(QStringLiteral("SELECT name FROM pragma_table_xinfo(?, 'main')"), { table });
         !fields->AfterLastRow(); fields->MoveToNextRow())
        taken << fields->ColumnAt(0).StringValue();
    return freeRowidName(taken);
}

std::shared_ptr<RowSet> SQLiteDatabase::TableColumns(const QString& table)
{
    std::shared_ptr<RowSet> info = SelectSQL(
        QStringLiteral("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?)"), { table });
    std::vector<QVariantList> rows;
    for (; !info->AfterLastRow(); info->MoveToNextRow()) {
        rows.push_back({ info->ColumnAt(0).StringValue(), sqliteColumnType(info->ColumnAt(1).StringValue()),
            info->ColumnAt(2).IntegerValue() > 0, info->ColumnAt(3).IntegerValue() != 0, 0 });
    }
    if (rows.empty())
        return nullptr;
    return std::make_shared<RowSet>(
        QStringList { QStringLiteral("ColumnName"), QStringLiteral("FieldType"), QStringLiteral("IsPrimary"),
            QStringLiteral("NotNull"), QStringLiteral("Length") },
        std::vector<int> { RowSet::Text, RowSet::Integer, RowSet::Boolean, RowSet::Boolean, RowSet::Integer },
        std::move(rows));
}
