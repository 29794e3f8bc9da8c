#include "DatabasePages.h"

#include "DatabaseInternals.h"
#include "Exceptions.h"
#include "FolderItem.h"

#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

using namespace databaseinternals;

// A row is found by its rowid from the table's root page down through its interior pages, its cell read from
// the leaf: the record's size, the bytes of it kept on the leaf and the first of its overflow pages, each of
// which holds the next one's number and usable size - 4 bytes more of the record. The record's header lists
// each field's serial type, which tells its size; the fields follow the header in order. Every number read
// from the file is checked before it is used: a file that does not read as its format says is "malformed".

namespace {
DatabaseException malformed()
{
    return DatabaseException(QStringLiteral("database disk image is malformed"));
}

quint32 bigEndian(const uchar* bytes, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The varint of SQLite's file format at bytes, read no further than end; how many bytes it took (0 when it
// runs past end).
int readVarint(const uchar* bytes, const uchar* end, quint64& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (bytes + i >= end)
            return 0;
        if (i == 8) {
            value = value << 8 | bytes[i];
            return 9;
        }
        value = value << 7 | (bytes[i] & 0x7f);
        if (!(bytes[i] & 0x80))
            return i + 1;
    }
    return 0;
}

// The size in bytes of a record field of that serial type.
qint64 fieldBytes(quint64 type)
{
    static constexpr qint64 sizes[] = { 0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0 };
    return type < 12 ? sizes[type] : qint64((type - 12) / 2);
}

// Interior pages kept between rows, in bytes at most: the pages above the leaves of a table of gigabytes.
constexpr std::size_t kKeptInteriorBytes = 4 << 20;
} // namespace

struct ValueStarts::Pages {
    ~Pages()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // length bytes at offset of the file; malformed when the file holds fewer.
    void read(qint64 offset, char* out, qint64 length) const
    {
        while (length > 0) {
            const ssize_t n = ::pread(fd, out, std::size_t(length), off_t(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw malformed();
            out += n;
            offset += n;
            length -= n;
        }
    }
    // Page number, whole.
    QByteArray page(quint64 number) const
    {
        if (number < 1 || number > pageCount)
            throw malformed();
        QByteArray bytes(qsizetype(pageSize), Qt::Uninitialized);
        read(qint64(number - 1) * pageSize, bytes.data(), pageSize);
        return bytes;
    }
    // The b-tree page number of the table, from the interior pages kept or the last leaf.
    const QByteArray& treePage(quint64 number, bool& isLeaf)
    {
        if (number == leafNumber) {
            isLeaf = true;
            return leaf;
        }
        if (const auto it = interior.find(number); it != interior.end()) {
            isLeaf = false;
            return it->second;
        }
        QByteArray bytes = page(number);
        const uchar type = uchar(bytes[number == 1 ? 100 : 0]);
        if (type == 0x0d) {
            isLeaf = true;
            leafNumber = number;
            leaf = std::move(bytes);
            return leaf;
        }
        if (type != 0x05)
            throw malformed();
        isLeaf = false;
        if (interiorBytes + bytes.size() > kKeptInteriorBytes) {
            interior.clear();
            interiorBytes = 0;
        }
        interiorBytes += std::size_t(bytes.size());
        return interior.emplace(number, std::move(bytes)).first->second;
    }

    // What the leaf holds of a row: its record's size, the record's bytes on the leaf, and its first overflow
    // page (0 for none). found False when the table has no such row.
    struct Row {
        bool found = false;
        qint64 size = 0;
        QByteArray leaf; // the leaf page, shared with the pages kept
        const char* local = nullptr; // the record's bytes on the leaf
        qint64 localSize = 0;
        quint32 overflow = 0;
    };
    Row row(qint64 rowid)
    {
        quint64 number = root;
        for (int depth = 0;; ++depth) {
            if (depth > 40)
                throw malformed();
            bool isLeaf = false;
            const QByteArray& bytes = treePage(number, isLeaf);
            const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
            const uchar* end = data + usable;
            const int header = number == 1 ? 100 : 0;
            const int cells = int(bigEndian(data + header + 3, 2));
            const int pointers = header + (isLeaf ? 8 : 12);
            if (pointers + 2 * cells > int(usable))
                throw malformed();
            // The cell at index: where it starts, and its rowid (key) and where the rest begins.
            const auto cellAt = [&](int index, const uchar*& rest) {
                const quint32 offset = bigEndian(data + pointers + 2 * index, 2);
                if (offset < quint32(pointers) || offset >= usable)
                    throw malformed();
                const uchar* cell = data + offset;
                quint64 key = 0, size = 0;
                if (isLeaf) {
                    const int n = readVarint(cell, end, size);
                    if (n == 0)
                        throw malformed();
                    cell += n;
                } else {
                    if (cell + 4 > end)
                        throw malformed();
                    cell += 4;
                }
                const int n = readVarint(cell, end, key);
                if (n == 0)
                    throw malformed();
                rest = cell + n;
                return qint64(key);
            };
            // The first cell whose key is the rowid or more.
            int low = 0, high = cells;
            while (low < high) {
                const int middle = (low + high) / 2;
                const uchar* rest = nullptr;
                if (cellAt(middle, rest) < rowid)
                    low = middle + 1;
                else
                    high = middle;
            }
            if (!isLeaf) {
                // The cell's left child, or the page's right-most one past its last cell.
                if (low < cells) {
                    const uchar* rest = nullptr;
                    cellAt(low, rest);
                    number = bigEndian(data + bigEndian(data + pointers + 2 * low, 2), 4);
                } else {
                    number = bigEndian(data + header + 8, 4);
                }
                continue;
            }
            Row found;
            const uchar* rest = nullptr;
            if (low == cells || cellAt(low, rest) != rowid)
                return found;
            quint64 size = 0;
            readVarint(data + bigEndian(data + pointers + 2 * low, 2), end, size);
            // No record is larger than the pages of the file.
            if (size > pageCount * usable)
                throw malformed();
            found.found = true;
            found.size = qint64(size);
            // The bytes on the leaf: all of a small record, otherwise as SQLite's format computes them.
            const qint64 most = qint64(usable) - 35;
            qint64 local = found.size;
            if (found.size > most) {
                const qint64 least = (qint64(usable) - 12) * 32 / 255 - 23;
                const qint64 kept = least + (found.size - least) % (qint64(usable) - 4);
                local = kept <= most ? kept : least;
            }
            if (rest + local > end || (local < found.size && rest + local + 4 > end))
                throw malformed();
            found.leaf = bytes;
            found.local = reinterpret_cast<const char*>(rest);
            found.localSize = local;
            if (local < found.size)
                found.overflow = bigEndian(rest + local, 4);
            return found;
        }
    }

    // A record read front to back: the bytes on its leaf, then its overflow pages in turn, each page's number
    // read from the one before.
    class Record {
    public:
        Record(Pages& pages, const Row& row)
            : mPages(pages)
            , mRow(row)
            , mContent(qint64(pages.usable) - 4)
        {
        }
        qint64 size() const { return mRow.size; }
        // The record's bytes from offset as they lie on the leaf, when all length of them do; else none.
        const char* onLeaf(qint64 offset, qint64 length) const
        {
            const bool there = offset >= 0 && length >= 0 && offset + length <= mRow.localSize;
            return there ? mRow.local + offset : nullptr;
        }
        // length bytes of the record from offset into out; an offset before one read already starts the
        // overflow pages over.
        void read(qint64 offset, char* out, qint64 length)
        {
            if (offset < 0 || length < 0 || offset + length > mRow.size)
                throw malformed();
            const qint64 local = mRow.localSize;
            if (offset < local) {
                const qint64 n = std::min(length, local - offset);
                std::memcpy(out, mRow.local + offset, std::size_t(n));
                offset += n;
                out += n;
                length -= n;
            }
            while (length > 0) {
                if (mPage == 0 || offset < mPageStart) {
                    mPage = mRow.overflow;
                    mPageStart = local;
                    mSteps = 0;
                    mPages.walked.clear();
                    mPages.walked.insert(mPage);
                }
                while (offset >= mPageStart + mContent) {
                    // A chain no longer than the record needs, that never comes back to a page.
                    if (++mSteps > mRow.size / mContent + 1)
                        throw malformed();
                    uchar next[4];
                    mPages.read(pageOffset(mPage), reinterpret_cast<char*>(next), 4);
                    mPage = bigEndian(next, 4);
                    if (!mPages.walked.insert(mPage).second)
                        throw malformed();
                    mPageStart += mContent;
                }
                const qint64 n = std::min(length, mPageStart + mContent - offset);
                mPages.read(pageOffset(mPage) + 4 + (offset - mPageStart), out, n);
                offset += n;
                out += n;
                length -= n;
            }
        }

    private:
        qint64 pageOffset(quint32 page) const
        {
            if (page < 1 || page > mPages.pageCount)
                throw malformed();
            return qint64(page - 1) * mPages.pageSize;
        }

        Pages& mPages;
        const Row& mRow;
        const qint64 mContent;
        quint32 mPage = 0; // the overflow page that holds the record from mPageStart on; 0 before the first
        qint64 mPageStart = 0;
        qint64 mSteps = 0;
    };

    int fd = -1;
    quint32 pageSize = 0;
    quint32 usable = 0; // of a page: its size less the bytes reserved at its end
    quint64 pageCount = 0;
    quint64 root = 0;
    std::unordered_map<quint64, QByteArray> interior;
    std::size_t interiorBytes = 0;
    quint64 leafNumber = 0;
    QByteArray leaf;
    std::unordered_set<quint32> walked; // the overflow pages of the record being read, so far
};

namespace {
// Runs a statement on the connection's own thread and answers its rows' first column as texts.
QStringList columnTexts(sqlite3* db, const char* statement, const QByteArray& argument)
{
    sqlite3_stmt* prepared = nullptr;
    QStringList texts;
    int result = sqlite3_prepare_v2(db, statement, -1, &prepared, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_bind_text(prepared, 1, argument.constData(), int(argument.size()), SQLITE_TRANSIENT);
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(prepared);
        if (result == SQLITE_ROW) {
            texts << sqliteText(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)),
                sqlite3_column_bytes(prepared, 0));
        }
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(prepared);
    if (result != SQLITE_DONE)
        throw DatabaseException(message);
    return texts;
}
} // namespace

ValueStarts::ValueStarts(const RowSet& rows, const QString& table, const QStringList& fields)
    : mConnection(rows.mConnection)
    , mTable(table.toUtf8())
    , mPages(std::make_unique<Pages>())
{
    mDb = mConnection ? sqliteHandle(mConnection->db()) : nullptr;
    sqlite3* db = mDb;
    if (!db)
        throw InvalidArgumentException(QStringLiteral("Only the rows of an SQLite statement have value starts"));
    for (const QString& field : fields)
        mFields << field.toUtf8();
    mEncoding = encodingOf(*mConnection, db);

    // Each field's place in the table's records: the table's columns in order, but those computed when read.
    // A field is found as SQLite finds it by name (no two of a table's fields have one name to it).
    const QStringList columns
        = columnTexts(db, "SELECT name || char(1) || hidden FROM pragma_table_xinfo(?1, 'main')", mTable);
    QHash<QString, int> places;
    QStringList taken;
    int place = 0;
    for (const QString& column : columns) {
        const QString name = column.section(QChar(1), 0, -2);
        const bool computed = column.section(QChar(1), -1) == QLatin1String("2");
        places.insert(sqliteFoldedName(name), computed ? -1 : place);
        place += computed ? 0 : 1;
        taken << name;
    }
    for (const QString& field : fields) {
        const auto it = places.constFind(sqliteFoldedName(field));
        if (it == places.cend())
            throw DatabaseException(QStringLiteral("no such column: %1").arg(field));
        mRecordIndexes.push_back(*it);
    }
    mRowid = freeRowidName(taken).toLatin1();

    const QStringList root = columnTexts(db,
        "SELECT rootpage FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", mTable);
    if (root.isEmpty())
        throw DatabaseException(QStringLiteral("no such table: %1").arg(table));
    Pages& pages = *mPages;
    pages.root = root.first().toULongLong();

    // The file SQLite reads, as it opened it.
    const char* file = sqlite3_db_filename(db, "main");
    pages.fd = file ? openRegularFile(QByteArray(file)) : -1;
    if (pages.fd < 0)
        throw DatabaseException(QStringLiteral("The database file could not be read: %1").arg(errnoText()));
    struct stat status;
    if (::fstat(pages.fd, &status) != 0
        || (mConnection->fileKnown
            && (quint64(status.st_dev) != mConnection->fileDevice
                || quint64(status.st_ino) != mConnection->fileInode)))
        throw DatabaseException(QStringLiteral("The database file was replaced while its rows were read: %1")
                                    .arg(FolderItem::readableName(QByteArray(file))));
    uchar header[100];
    pages.read(0, reinterpret_cast<char*>(header), sizeof header);
    if (std::memcmp(header, "SQLite format 3", 16) != 0)
        throw malformed();
    const quint32 size = bigEndian(header + 16, 2);
    pages.pageSize = size == 1 ? 65536 : size;
    if (pages.pageSize < 512 || pages.pageSize > 65536 || (pages.pageSize & (pages.pageSize - 1)) != 0
        || header[20] > pages.pageSize - 480)
        throw malformed();
    pages.usable = pages.pageSize - header[20];
    pages.pageCount = quint64(status.st_size) / pages.pageSize;
}

ValueStarts::~ValueStarts()
{
    for (sqlite3_stmt* statement : mStatements)
        sqlite3_finalize(statement);
}

std::vector<std::optional<QString>> ValueStarts::texts(
    qint64 rowid, const std::vector<Asked>& asked, qsizetype* left)
{
    std::vector<std::optional<QString>> result(asked.size());
    const Pages::Row row = mPages->row(rowid);
    if (!row.found)
        throw DatabaseException(QStringLiteral("no such rowid: %1").arg(rowid));
    Pages::Record record(*mPages, row);
    // Bytes of the record: where they lie on the leaf, or read into buffer.
    QByteArray buffer;
    const auto bytesAt = [&](qint64 offset, qint64 length) {
        if (const char* onLeaf = record.onLeaf(offset, length))
            return onLeaf;
        buffer.resize(qsizetype(length));
        record.read(offset, buffer.data(), length);
        return buffer.constData();
    };
    // The header: its size, then a serial type a field.
    const qint64 firstBytes = std::min<qint64>(9, record.size());
    const auto* first = reinterpret_cast<const uchar*>(bytesAt(0, firstBytes));
    quint64 headerSize = 0;
    const int sizeBytes = readVarint(first, first + firstBytes, headerSize);
    // As SQLite bounds it: a serial type of 3 bytes at most for each of as many fields as a table may have.
    if (sizeBytes == 0 || headerSize < quint64(sizeBytes) || headerSize > quint64(record.size())
        || headerSize > 98307)
        throw malformed();
    const auto* at = reinterpret_cast<const uchar*>(bytesAt(0, qint64(headerSize)));
    const uchar* headerEnd = at + headerSize;
    at += sizeBytes;
    std::vector<quint64>& types = mTypes;
    types.clear();
    while (at < headerEnd) {
        quint64 type = 0;
        const int n = readVarint(at, headerEnd, type);
        if (n == 0)
            throw malformed();
        types.push_back(type);
        at += n;
    }
    std::vector<qint64>& offsets = mOffsets;
    offsets.assign(types.size() + 1, qint64(headerSize));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const qint64 bytes = fieldBytes(types[i]);
        if (bytes > record.size() - offsets[i])
            throw malformed();
        offsets[i + 1] = offsets[i] + bytes;
    }

    // The texts asked, in the order they lie in the record, so that its pages are walked once.
    std::vector<std::size_t>& order = mOrder;
    order.resize(asked.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto placeOf = [&](std::size_t i) { return mRecordIndexes.at(std::size_t(asked[i].field)); };
    std::sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return placeOf(a) < placeOf(b); });
    for (const std::size_t i : order) {
        const int place = placeOf(i);
        // As much as was asked, and a unit more than is left, which tells a text too long for it.
        const qsizetype units = left ? std::min(asked[i].units, *left + 1) : asked[i].units;
        QString text;
        if (place < 0 || place >= int(types.size())) {
            // Computed, or added to the table after the row was written: the record does not hold it.
            text = textByStatement(asked[i].field, rowid, units);
        } else {
            const quint64 type = types[std::size_t(place)];
            if (type < 13 || type % 2 == 0)
                throw DatabaseException(QStringLiteral("The row %1 holds no text in %2")
                                            .arg(rowid)
                                            .arg(QString::fromUtf8(mFields[asked[i].field])));
            const qint64 bytes = std::min(fieldBytes(type), bytesOfUnits(mEncoding, units));
            text = decodedStart(bytesAt(offsets[std::size_t(place)], bytes), bytes, mEncoding, units);
        }
        if (left && text.size() > *left)
            continue;
        if (left)
            *left -= text.size();
        result[i] = std::move(text);
    }
    return result;
}

QString ValueStarts::textByStatement(int field, qint64 rowid, qsizetype units)
{
    if (mStatements.empty())
        mStatements.assign(std::size_t(mFields.size()), nullptr);
    sqlite3_stmt*& statement = mStatements.at(std::size_t(field));
    const auto quoted
        = [](const QByteArray& name) { return '`' + QByteArray(name).replace('`', "``") + '`'; };
    if (!statement) {
        const QByteArray text = "SELECT substr(" + quoted(mFields[field]) + ", 1, ?1) FROM main."
            + quoted(mTable) + " WHERE " + mRowid + " = ?2";
        if (mRowid.isEmpty()
            || sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
            throw DatabaseException(QString::fromUtf8(sqlite3_errmsg(mDb)));
    }
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, units);
    sqlite3_bind_int64(statement, 2, rowid);
    const int result = sqlite3_step(statement);
    QString text;
    if (result == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
        qint64 bytes = 0;
        text = valueTextStart(sqlite3_column_value(statement, 0), mEncoding, units, bytes);
    } else if (result == SQLITE_ROW || result == SQLITE_DONE) {
        sqlite3_reset(statement);
        throw DatabaseException(QStringLiteral("The row %1 holds no text in %2")
                                    .arg(rowid)
                                    .arg(QString::fromUtf8(mFields[field])));
    } else {
        const QString message = QString::fromUtf8(sqlite3_errmsg(mDb));
        sqlite3_reset(statement);
        throw DatabaseException(message);
    }
    sqlite3_reset(statement);
    return text;
}

