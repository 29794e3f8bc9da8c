#include "DatabaseQuery.h"

#include "Database.h"
#include "Exceptions.h"
#include "Format.h"

SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote,
    int textLimit,
    const QString& rowid)
{
    QStringList names, read;
    // typeof() and length() of a binary value read no byte of it; substr() of a text reads the text but
    // hands on only its start. A marker's digits go through text: CAST makes a BLOB of nothing else.
    const QString kept = QString::number(qint64(textLimit) + 1);
    const QString rowidName = rowid.isEmpty() ? QString() : quote(rowid);
    for (const QString& field : fields) {
        const QString name = quote(field);
        names << name;
        // Each in one pass: a name may hold "%2".
        const QString text = rowid.isEmpty() ? QStringLiteral("substr(%1, 1, %2)").arg(name, kept)
                                             : QStringLiteral("CAST('t' || %1 AS BLOB)").arg(rowidName);
        read << QStringLiteral("CASE typeof(%1) WHEN 'text' THEN %2 WHEN 'blob' THEN CAST('b' || length(%1) AS BLOB) "
                               "ELSE %1 END AS %1")
                    .arg(name, text);
    }
    if (names.isEmpty())
        names << QStringLiteral("*");
    SelectStatement statement;
    const QString from = QStringLiteral(" from ") + quote(table);
    statement.text = QStringLiteral("select ") + names.join(u',') + from;
    statement.shown = statement.text;
    if (textLimit > 0 && !read.isEmpty()) {
        statement.text = QStringLiteral("select ") + read.join(u',') + from;
        statement.marked = true;
        statement.rowid = !rowid.isEmpty();
    }
    if (!whereField.isEmpty() && !likeText.isEmpty()) {
        const QString clause = QStringLiteral(" WHERE ") + quote(whereField) + QStringLiteral(" LIKE ");
        statement.text += clause + QStringLiteral("'%' || ? || '%'");
        statement.values << likeText;
        statement.shown += clause + QStringLiteral("'%") + QString(likeText).replace(u'\'', QStringLiteral("''"))
            + QStringLiteral("%'");
    }
    return statement;
}

QVariant recordValue(const QVariant& value, qsizetype limit)
{
    // A binary value's bytes read as text would be noise, as long as they are.
    if (value.typeId() == QMetaType::QByteArray)
        return blobText(value.toByteArray().size());
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.size() <= limit)
        return value;
    // Not between the halves of a character outside the Basic Multilingual Plane.
    const qsizetype cut = limit > 0 && text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return QString(text.left(cut) + QChar(0x2026));
}

bool readsMarkers(const SelectStatement& statement, int fields, int columns)
{
    return statement.marked && fields > 0 && columns == fields;
}

QVariantList recordCells(const RowSet& rows, bool marked, ValueStarts* starts, qsizetype limit)
{
    QVariantList cells;
    cells.reserve(rows.ColumnCount());
    for (int i = 0; i <= rows.LastColumnIndex(); ++i) {
        const QVariant value = rows.ColumnAt(i).Value();
        if (value.typeId() != QMetaType::QByteArray) {
            cells << recordValue(value, limit);
            continue;
        }
        if (!marked) {
            // A row set of Database::selectStarts holds a binary value's first bytes only.
            const qint64 bytes = rows.ValueBytes(i);
            cells << blobText(bytes >= 0 ? bytes : value.toByteArray().size());
            continue;
        }
        QByteArray marker = value.toByteArray();
        marker.removeIf([](char c) { return c == 0; });
        const qint64 number = marker.mid(1).toLongLong();
        if (marker.startsWith('t')) {
            if (!starts)
                throw DatabaseException(QStringLiteral("A text was to be read apart from its row"));
            cells << recordValue(starts->text(i, number, limit + 1), limit);
        } else {
            cells << blobText(number);
        }
    }
    return cells;
}

int recordColumnType(int type)
{
    return type == RowSet::Binary || type == RowSet::LongVarBinary ? int(RowSet::Text) : type;
}

QString recordCountText(int rows, qint64 ticks)
{
    return QString::number(rows) + QStringLiteral(" Records in ") + Format(double(ticks) / 60, QStringLiteral("#####0.00"))
        + QStringLiteral(" seconds");
}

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
