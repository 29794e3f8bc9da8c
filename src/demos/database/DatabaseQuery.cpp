#include "DatabaseQuery.h"

#include "Database.h"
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
    for (const QString& field : fields) {
        const QString name = quote(field);
        names << name;
        // typeof() and length() of a binary value read no byte of it; substr() of a text reads the text
        // but hands on only its start.
        if (rowid.isEmpty())
            read << QStringLiteral("CASE typeof(%1) WHEN 'text' THEN substr(%1, 1, %2) WHEN 'blob' THEN NULL "
                                   "ELSE %1 END AS %1, CASE typeof(%1) WHEN 'blob' THEN length(%1) END")
                        .arg(name, QString::number(qint64(textLimit) + 1)); // in one pass: a name may hold "%2"
        else
            read << QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') THEN NULL ELSE %1 END AS %1, "
                                   "CASE typeof(%1) WHEN 'blob' THEN length(%1) WHEN 'text' THEN -1 END")
                        .arg(name);
    }
    if (!rowid.isEmpty() && !read.isEmpty())
        read << quote(rowid);
    if (names.isEmpty())
        names << QStringLiteral("*");
    SelectStatement statement;
    const QString from = QStringLiteral(" from ") + quote(table);
    statement.text = QStringLiteral("select ") + names.join(u',') + from;
    statement.shown = statement.text;
    if (textLimit > 0 && !read.isEmpty()) {
        statement.text = QStringLiteral("select ") + read.join(u',') + from;
        statement.pairs = true;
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

QVariant recordValue(const QVariant& value, const QVariant& blobBytes, qsizetype limit)
{
    if (!blobBytes.isNull())
        return blobText(blobBytes.toLongLong());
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

bool readsPairs(const SelectStatement& statement, int fields, int columns)
{
    return statement.pairs && fields > 0 && columns == 2 * fields + (statement.rowid ? 1 : 0);
}

QVariantList recordValues(const RowSet& rows, int columns, bool pairs, ValueStarts* starts)
{
    QVariantList values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        if (!pairs) {
            const QVariant value = rows.ColumnAt(i).Value();
            const qint64 bytes = value.typeId() == QMetaType::QByteArray ? rows.ValueBytes(i) : -1;
            values << recordValue(value, bytes >= 0 ? QVariant(bytes) : QVariant());
            continue;
        }
        QVariant value = rows.ColumnAt(2 * i).Value();
        QVariant size = rows.ColumnAt(2 * i + 1).Value();
        if (starts && !size.isNull() && size.toLongLong() < 0) {
            value = starts->text(i, rows.ColumnAt(2 * columns).IntegerValue(), kLongestCellText + 1);
            size.clear();
        }
        values << recordValue(value, size);
    }
    return values;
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
