#include "DatabaseQuery.h"

#include "Format.h"

SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote)
{
    QStringList names;
    for (const QString& field : fields)
        names << quote(field);
    if (names.isEmpty())
        names << QStringLiteral("*");
    SelectStatement statement;
    statement.text = QStringLiteral("select ") + names.join(u',') + QStringLiteral(" from ") + quote(table);
    statement.shown = statement.text;
    if (!whereField.isEmpty() && !likeText.isEmpty()) {
        const QString clause = QStringLiteral(" WHERE ") + quote(whereField) + QStringLiteral(" LIKE ");
        statement.text += clause + QStringLiteral("'%' || ? || '%'");
        statement.values << likeText;
        statement.shown += clause + QStringLiteral("'%") + QString(likeText).replace(u'\'', QStringLiteral("''"))
            + QStringLiteral("%'");
    }
    return statement;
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
