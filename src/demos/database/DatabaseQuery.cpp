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
        names << (field == u'*' ? field : quote(field));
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
