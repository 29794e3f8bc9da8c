/*
 * Turns the choices of table, fields and filter into SQL, and turns each row that comes back into
 * cell values, longer texts or an identity by which the row can be found again.
 * buildSelectStatement fixes the layout of a row, fields first and any key columns after them, and
 * records it in the statement's flags; the functions that decode a row rely on those flags, so
 * they need the statement that produced it. Decoding sorts values by type: plain ones are used
 * directly, while texts that stand as markers are gathered and fetched in one call per row. An
 * identity from rowKey goes back into statementOfRows when rows are read again. Nothing here keeps
 * state between calls.
 */
#include "DatabaseQuery.h"

#include "Database.h"
#include "DatabasePages.h"
#include "Exceptions.h"
#include "Format.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <absl/hash/hash.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

// Builds two select lists side by side: names, the plain one that is also shown to people, and
// read, which wraps each field in a CASE. The wrapped list replaces the plain one in the executed
// text only when marked is set and fields are named.
SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote,
    bool marked,
    const QString& rowid,
    const QStringList& key)
{
    QStringList names, read;
    // typeof() and length() of a binary value read no byte of it. A marker's digits go through text: CAST
    // makes a BLOB of nothing else.
    const QString rowidName = rowid.isEmpty() ? QString() : quote(rowid);
    for (const QString& field : fields) {
        const QString name = quote(field);
        names << name;
        // Each in one pass: a name may hold "%2".
        const QString text
            = rowid.isEmpty() ? name : QStringLiteral("CAST('t' || %1 AS BLOB)").arg(rowidName);
        // With a rowid, a text in row 42 reads as the bytes "t42" and a binary value of 512 bytes
        // as "b512"; numbers and NULL fall to the ELSE and come through unchanged. Without a rowid
        // the text itself is selected. The alias gives the column its field's name back instead of
        // the expression.
        read << QStringLiteral("CASE typeof(%1) WHEN 'text' THEN %2 WHEN 'blob' THEN CAST('b' || length(%1) AS BLOB) "
                               "ELSE %1 END AS %1")
                    .arg(name, text);
    }
    // With no fields the read list is empty too, so the statement stays unmarked and its rows are
    // decoded as plain values.
    if (names.isEmpty())
        names << QStringLiteral("*");
    SelectStatement statement;
    const QString from = QStringLiteral(" from ") + quote(table);
    statement.text = QStringLiteral("select ") + names.join(u',') + from;
    statement.shown = statement.text;
    if (marked && !read.isEmpty()) {
        statement.marked = true;
        statement.rowid = !rowid.isEmpty();
        // Rowid and key are alternatives: a statement that reads rowids never gets key columns,
        // and a key that would take the row past kMostColumns is left out whole, which leaves
        // keyed false.
        if (statement.rowid)
            statement.rowidName = rowidName;
        // A key's field among the fields is read as it is by that field's column but for a binary value (a
        // marker there); typeof() reads none of it, so that SQLite reads a long key once.
        if (!statement.rowid && !key.isEmpty() && read.size() + key.size() <= kMostColumns) {
            // One column is added for each key field, found among the fields or not, so the key
            // columns always number keyFields.size(). With fields a, b and key b, c, keyFields
            // becomes {1, -1} and the row has four columns, the key's at 2 and 3.
            for (const QString& field : key) {
                const qsizetype at = fields.indexOf(field);
                const QString name = quote(field);
                // The CASE has no ELSE, so it gives NULL for anything but a binary value. keyField
                // takes that NULL as the sign to look in the field's own column.
                read << (at >= 0 ? QStringLiteral("CASE typeof(%1) WHEN 'blob' THEN %1 END").arg(name)
                                 : name);
                statement.keyFields.push_back(int(at));
            }
            statement.keyed = true;
        }
        statement.text = QStringLiteral("select ") + read.join(u',') + from;
    }
    // The clause is added after the select list is settled, so that it ends both the executed and
    // the shown text. The executed one joins the wildcards to the bound value in SQL; only the
    // shown one holds the text itself, with its quotes doubled.
    if (!whereField.isEmpty() && !likeText.isEmpty()) {
        const QString clause = QStringLiteral(" WHERE ") + quote(whereField) + QStringLiteral(" LIKE ");
        statement.text += clause + QStringLiteral("'%' || ? || '%'");
        statement.values << likeText;
        statement.shown += clause + QStringLiteral("'%") + QString(likeText).replace(u'\'', QStringLiteral("''"))
            + QStringLiteral("%'");
    }
    return statement;
}

// A width of 100 points gives 100 / 3, rounded up to 34 characters; 32,000 points would give
// 10,667 and is held to 8,000. A negative width counts as 0. The cap is applied while the value is
// still a double, so a huge width cannot overflow the conversion.
qsizetype cellTextLimit(double width)
{
    constexpr double kNarrowestCharacter = 3;
    const double shown = std::max(width, 0.0) / kNarrowestCharacter;
    return qsizetype(std::min(std::ceil(shown), double(kLongestCellText)));
}

// A text of exactly limit units is returned whole; a cut one may be one unit longer than limit,
// because the "…" comes on top. A limit of 0 leaves just the "…" of any text that is not empty.
QVariant recordValue(const QVariant& value, qsizetype limit, bool* cut)
{
    if (cut)
        *cut = false;
    // A binary value's bytes read as text would be noise, as long as they are.
    if (value.typeId() == QMetaType::QByteArray)
        return blobText(value.toByteArray().size());
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() <= limit)
        return value;
    if (cut)
        *cut = true;
    // Not between the halves of a character outside the Basic Multilingual Plane.
    const qsizetype at = limit > 0 && text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return QString(text.left(at) + QChar(0x2026));
}

namespace {
int keyColumns(const SelectStatement& statement)
{
    return statement.keyed ? int(statement.keyFields.size()) : 0;
}
} // namespace

// Guards the decoding by position: three fields and a key of two must come back as exactly five
// columns, otherwise the columns cannot be matched to the fields.
bool readsMarkers(const SelectStatement& statement, int fields, int columns)
{
    return statement.marked && fields > 0 && columns == fields + keyColumns(statement);
}

int fieldColumns(const RowSet& rows, const SelectStatement& statement)
{
    return rows.ColumnCount() - keyColumns(statement);
}

namespace {
// A marker's kind ('t' or 'b') and number, from its bytes (digits with NULs in a UTF-16 file).
std::pair<char, qint64> markerOf(const QVariant& value)
{
    // Dropping the NULs lets one parser serve both encodings: "t", NUL, "4", NUL becomes "t4" and
    // gives 't' and 4. An empty value gives kind '\0', which matches neither kind.
    QByteArray marker = value.toByteArray();
    marker.removeIf([](char c) { return c == 0; });
    return { marker.isEmpty() ? '\0' : marker.at(0), marker.mid(1).toLongLong() };
}

// The texts that markers of the row leave to be read apart, each as far as its units, read together.
std::vector<std::optional<QString>> textsApart(ValueStarts* starts,
    qint64 rowid,
    const std::vector<ValueStarts::Asked>& asked,
    qsizetype* left = nullptr)
{
    if (asked.empty())
        return {};
    if (!starts)
        throw DatabaseException(QStringLiteral("A text was to be read apart from its row"));
    return starts->texts(rowid, asked, left);
}
} // namespace

namespace {
// The key's field k as the file holds it: where its own column reads none of it, the field's column.
RowSet::StoredValue keyField(const RowSet& rows, const SelectStatement& statement, int own, std::size_t k)
{
    // Key columns start at own, the count of field columns. A NULL there is ambiguous when the key
    // field is also a selected field, so that field's column decides; a key value that really is
    // NULL is NULL there as well.
    RowSet::StoredValue field = rows.storedValue(own + int(k));
    if (field.kind == 'n' && statement.keyFields[k] >= 0)
        field = rows.storedValue(statement.keyFields[k]);
    return field;
}

// The identity of a row's key: each field's kind, then a number's 8 bytes, or a text's or binary value's size
// in 8 bytes and its bytes, so that no two keys write alike; whole where that is short, else hashed, read
// where SQLite holds it (no copy of a long key is made).
RowKey keyIdentity(const RowSet& rows, const SelectStatement& statement)
{
    const int own = fieldColumns(rows, statement);
    std::vector<RowSet::StoredValue> fields;
    // Counts the bytes before any are written: 1 for the leading letter, 9 for each field's kind
    // and number, plus the content of texts and binary values. A single text key of 38 bytes makes
    // 48 and is kept whole; one of 39 bytes makes 49 and is hashed.
    qint64 size = 1;
    for (std::size_t k = 0; k < statement.keyFields.size(); ++k) {
        const RowSet::StoredValue field = keyField(rows, statement, own, k);
        size += 9 + (field.kind == 't' || field.kind == 'b' ? field.bytes.size() : 0);
        fields.push_back(field);
    }
    // Both forms of the identity go through this one writer, so they cover the same bytes in the
    // same order. The size written before the content keeps neighbouring fields apart: "ab","c"
    // and "a","bc" differ.
    const auto write = [&](const auto& add) {
        for (const RowSet::StoredValue& field : fields) {
            add(QByteArrayView(&field.kind, 1));
            const bool bytes = field.kind == 't' || field.kind == 'b';
            const qint64 number = bytes ? qint64(field.bytes.size()) : field.number;
            // A fixed byte order makes the identity independent of the machine's own.
            const quint64 ordered = qToLittleEndian(quint64(number));
            add(QByteArrayView(reinterpret_cast<const char*>(&ordered), sizeof ordered));
            if (bytes)
                add(field.bytes);
        }
    };
    if (size <= kLongestKeyIdentity) {
        RowKey identity;
        identity.reserve(qsizetype(size));
        identity.append('k');
        write([&](QByteArrayView bytes) { identity.append(bytes); });
        return identity;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    write([&](QByteArrayView bytes) { hash.addData(bytes); });
    // The first letter, 'h' here and 'k' above, keeps a hashed identity from ever equalling one
    // written whole.
    return 'h' + hash.result();
}
} // namespace

RowKey rowKey(const RowSet& rows, const SelectStatement& statement)
{
    if (statement.keyed)
        return keyIdentity(rows, statement);
    if (!statement.rowid)
        return {};
    // All texts of a row carry the same rowid, so the first 't' marker settles it; markers of
    // binary values are passed over, as their number is a size.
    for (int i = 0; i <= rows.LastColumnIndex(); ++i) {
        const QVariant value = rows.ColumnAt(i).Value();
        if (value.typeId() != QMetaType::QByteArray)
            continue;
        if (const auto [kind, number] = markerOf(value); kind == 't')
            return QByteArray::number(number);
    }
    return {};
}

std::size_t rowKeyHash(const RowSet& rows, const SelectStatement& statement)
{
    if (!statement.keyed)
        return 0;
    const int own = fieldColumns(rows, statement);
    // Starts from the number of fields and folds each field into the hash so far, so that the
    // order of the fields counts. Abseil's hash values are not stable between runs of a program,
    // so they may be compared only within one.
    std::size_t hash = statement.keyFields.size();
    for (std::size_t k = 0; k < statement.keyFields.size(); ++k) {
        const RowSet::StoredValue field = keyField(rows, statement, own, k);
        const bool bytes = field.kind == 't' || field.kind == 'b';
        hash = absl::HashOf(hash, field.kind, bytes ? qint64(field.bytes.size()) : field.number,
            bytes ? std::string_view(field.bytes.data(), std::size_t(field.bytes.size()))
                  : std::string_view());
    }
    return hash;
}

// Falls back to the whole statement as soon as one identity is not a number, rather than narrowing
// to some of the rows; the caller must still match rows by identity. Each rowid is parsed and
// written out again, so only digits and a sign enter the SQL.
SelectStatement statementOfRows(const SelectStatement& statement, const std::vector<RowKey>& rows)
{
    if (!statement.rowid || statement.rowidName.isEmpty() || rows.empty())
        return statement;
    QStringList rowids;
    for (const RowKey& row : rows) {
        bool number = false;
        const qint64 rowid = row.toLongLong(&number);
        if (!number)
            return statement;
        rowids << QString::number(rowid);
    }
    SelectStatement narrowed = statement;
    // A bound value is present exactly when buildSelectStatement added its WHERE clause, so values
    // tells which word must join the condition. Rowids 3 and 7 add "IN (3,7)" after the rowid's
    // name.
    narrowed.text += (statement.values.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
        + statement.rowidName + QStringLiteral(" IN (") + rowids.join(u',') + u')';
    return narrowed;
}

QVariantList recordCells(const RowSet& rows,
    int columns,
    bool marked,
    ValueStarts* starts,
    qsizetype limit,
    std::vector<bool>* cut)
{
    QVariantList cells;
    cells.reserve(columns);
    std::vector<ValueStarts::Asked> apart;
    qint64 rowid = 0;
    for (int i = 0; i < columns; ++i) {
        const QVariant value = rows.ColumnAt(i).Value();
        if (value.typeId() != QMetaType::QByteArray) {
            bool wasCut = false;
            cells << recordValue(value, limit, &wasCut);
            if (cut && wasCut)
                cut->at(std::size_t(i)) = true;
            continue;
        }
        if (!marked) {
            // A row set of Database::selectStarts holds a binary value's first bytes only.
            const qint64 bytes = rows.ValueBytes(i);
            cells << blobText(bytes >= 0 ? bytes : value.toByteArray().size());
            continue;
        }
        const auto [kind, number] = markerOf(value);
        if (kind == 't') {
            // Read with the row's other texts, below.
            rowid = number;
            // One unit more than the cell keeps is asked for, so that recordValue can tell a text
            // that just fits from a longer one: with a limit of 34, a result of 35 units means it
            // was cut.
            apart.push_back({ i, limit + 1 });
            // An empty placeholder holds the column's position until the texts are read.
            cells << QVariant();
        } else {
            cells << blobText(number);
        }
    }
    const std::vector<std::optional<QString>> texts = textsApart(starts, rowid, apart);
    for (std::size_t k = 0; k < apart.size(); ++k) {
        bool wasCut = false;
        const int column = apart[k].field;
        cells[column] = recordValue(texts[k].value_or(QString()), limit, &wasCut);
        if (cut && wasCut)
            cut->at(std::size_t(column)) = true;
    }
    return cells;
}

std::vector<RecordText> recordTexts(const RowSet& rows,
    const std::vector<TextAsked>& asked,
    bool marked,
    ValueStarts* starts,
    qsizetype* left)
{
    // Results stand in the order asked. An entry whose value is not a text keeps its defaults,
    // with isText false.
    std::vector<RecordText> texts(asked.size());
    std::vector<ValueStarts::Asked> apart;
    std::vector<std::size_t> apartIndexes;
    qint64 rowid = 0;
    for (std::size_t k = 0; k < asked.size(); ++k) {
        const int column = asked[k].column;
        const QVariant value = rows.ColumnAt(column).Value();
        if (value.typeId() == QMetaType::QString) {
            texts[k].isText = true;
            // Reading one unit past the budget is enough to see that a text does not fit: with 10
            // left and 100 asked, 11 units coming back mean too long. Such a text takes nothing
            // from the budget, so a shorter one after it may still be read.
            const qsizetype units = left ? std::min(asked[k].units, *left + 1) : asked[k].units;
            QString text = rows.valueStart(column, units).toString();
            if (left && text.size() > *left) {
                texts[k].tooLong = true;
                continue;
            }
            if (left)
                *left -= text.size();
            texts[k].text = std::move(text);
        } else if (marked && value.typeId() == QMetaType::QByteArray) {
            if (const auto [kind, number] = markerOf(value); kind == 't') {
                rowid = number;
                apart.push_back({ column, asked[k].units });
                apartIndexes.push_back(k);
            }
        }
    }
    // These come after the texts read directly from the row, so they share what those left of the
    // budget. A missing result is reported as tooLong.
    std::vector<std::optional<QString>> read = textsApart(starts, rowid, apart, left);
    for (std::size_t k = 0; k < apartIndexes.size(); ++k) {
        RecordText& text = texts[apartIndexes[k]];
        text.isText = true;
        text.tooLong = !read[k];
        if (read[k])
            text.text = std::move(*read[k]);
    }
    return texts;
}

int recordColumnType(int type)
{
    return type == RowSet::Binary || type == RowSet::LongVarBinary ? int(RowSet::Text) : type;
}

// 90 ticks are 1.5 seconds and show as "1.50".
QString recordCountText(int rows, qint64 ticks)
{
    return QString::number(rows) + QStringLiteral(" Records in ") + Format(double(ticks) / 60, QStringLiteral("#####0.00"))
        + QStringLiteral(" seconds");
}

// 1,023 bytes are still written out as bytes, 1,536 become "1.5 KB". Division stops at the last
// unit, so larger sizes stay in TB and the index never passes the end of units.
QString blobText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("BLOB, %1 %2")
            .arg(bytes)
            .arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
    const char* const units[] = { "KB", "MB", "GB", "TB" };
    double size = double(bytes) / 1024;
    int unit = 0;
    while (size >= 1024 && unit < 3) {
        size /= 1024;
        ++unit;
    }
    return QStringLiteral("BLOB, %1 %2").arg(size, 0, 'f', 1).arg(QLatin1String(units[unit]));
}
