// Database import: iLoadFromDB fills the table from a row set, and formatFieldName makes a heading of a
// field name.
//
// The row set is read to its end before the grid changes, so that a failure of the database (or a
// missing identifier field) leaves the grid as it was. Then:
//   columns      kept when the grid's columns carry the row set's field names in its order (FieldName,
//                compared as the framework compares text); otherwise rebuilt from the template column,
//                headed by formatFieldName, a date field as a date cell (type 9), a Boolean field of
//                VarType Boolean and, with automatic check boxes, a check box showing the value.
//   identifiers  an identifier field's value, of whatever type the database gives it (integers as
//                64-bit integers, text exactly, letter case included), matches a record to the row that
//                carries it: that row is updated in place, a record without one is appended carrying it,
//                a row whose identifier no record has is removed; the last of several records with one
//                identifier wins. Without an identifier field (or without records) the rows are replaced.
//   fitting      a column given in pixels widens to its widest text, up to maxWidth; a percentage or a
//                share of the width stays one, with its widest text (up to maxWidth) as its minimum
//                width. Rows take their text's height, up to maxHeight.
// Value j of a record goes to data-source column j on both paths (updates and appended rows).
//
// Writes: the columns, the rows and their identifiers, cell values, check states, widths and heights.
#include "Convert.h"
#include "DataSource.h"
#include "Database.h"
#include "ListColumn.h"
#include "TimerTVK.h"
#include "Variant.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {
using CellTypes = tbTabulonInternals::CellTypes;

bool isTextColumn(int type)
{
    return type == RowSet::Char || type == RowSet::Text || type == RowSet::LongText || type == RowSet::String;
}

// An identifier as the rows keep it: integers of every width as 64-bit integers, a Double that holds a
// whole number as that integer (a REAL key equals the INTEGER one), anything else as it is.
QVariant normalIdentifier(const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Integer:
    case ValueKind::Int64:
        return QVariant(qint64(value.toLongLong()));
    case ValueKind::Single:
    case ValueKind::Double: {
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.0e18)
            return QVariant(qint64(d));
        return value;
    }
    default:
        return value;
    }
}

// The key under which an identifier is matched: exact, texts with their letter case, and a text never
// equal to a number. Empty for no identifier.
QString identifierKey(const QVariant& identifier)
{
    const QVariant value = normalIdentifier(identifier);
    const ValueKind kind = valueKind(value);
    if (kind == ValueKind::Nil)
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QLatin1Char('x') + QString::fromLatin1(value.toByteArray().toHex());
    return QString::number(int(kind)) + QLatin1Char(':') + valueText(value);
}

bool isRelativeWidth(const QString& expression)
{
    return expression.contains(QLatin1Char('%')) || expression.contains(QLatin1Char('*'));
}
} // namespace

void tbTabulonInternals::iLoadFromDB(const std::shared_ptr<RowSet>& rows,
    const QString& identifierField,
    bool fitWidths,
    bool fitHeights,
    int maxWidth,
    int maxHeight,
    const std::optional<TextEncoding>& encoding,
    bool omitIdentifier)
{
    beginWrite();
    requireDataSource();
    // The loop points let the application's other threads and the event loop run: the grid may go or be
    // given another table there, and the load then stops where it is.
    HostCalls host(*this);
    tbDataSource& source = host.table();
    if (!rows) {
        iDeleteAllRows();
        return;
    }

    // The whole row set, before anything changes.
    const bool byField = !identifierField.isEmpty();
    int identifierColumn = -1;
    std::vector<int> loaded; // the row set's columns that become grid columns, in order
    for (int i = 0; i <= rows->LastColumnIndex(); ++i) {
        if (byField && identifierColumn < 0 && textEquals(rows->ColumnAt(i).Name(), identifierField)) {
            identifierColumn = i;
            if (omitIdentifier)
                continue;
        }
        loaded.push_back(i);
    }
    std::vector<int> types;
    QStringList names;
    for (const int i : loaded) {
        types.push_back(rows->ColumnType(i));
        names << rows->ColumnAt(i).Name();
    }
    QVariantList records;
    std::vector<QVariant> identifiers;
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        if (byField)
            identifiers.push_back(normalIdentifier(rows->Column(identifierField).Value()));
        QVariantList values;
        values.reserve(qsizetype(loaded.size()));
        for (std::size_t k = 0; k < loaded.size(); ++k) {
            const DatabaseColumn column = rows->ColumnAt(loaded[k]);
            if (!isTextColumn(types[k]))
                values << column.Value();
            else
                values << (encoding ? encoding->decode(column.bytes()) : column.StringValue());
            if (!host.loopPoint())
                return;
        }
        records << QVariant(values);
    }
    const bool byIdentifier = !identifiers.empty();
    if (!byIdentifier)
        iDeleteAllRows();

    // The columns, kept when they carry the row set's fields in its order.
    bool fits = true;
    for (std::size_t k = 0; k < loaded.size() && fits; ++k) {
        fits = int(k) < source.ColumnCount() && textEquals(source.Columns()[k]->FieldName, names[qsizetype(k)]);
        if (!host.loopPoint())
            return;
    }
    if (!fits) {
        iColumnCount(0);
        iColumnCount(int(loaded.size()));
        // Told once, below.
        const tbDataSource::QuietColumns quiet(source);
        for (std::size_t k = 0; k < loaded.size() && k < source.Columns().size(); ++k) {
            ListColumn& column = *source.Columns()[k];
            column.Heading = formatFieldName(names[qsizetype(k)]);
            column.FieldName = names[qsizetype(k)];
            if (types[k] == RowSet::Date)
                column.Type = CellTypes::DateText;
            if (types[k] == RowSet::Boolean) {
                if (iAutomaticCheckBoxes())
                    column.Type = CellTypes::CheckBox;
                column.VarType = qint64(ValueKind::Boolean);
            }
            if (!host.loopPoint()) {
                // The columns written so far stay in the table another grid may show.
                source.columnsChanged();
                return;
            }
        }
        source.columnsChanged();
        iInvalidateHeader();
    }
    const auto publicColumn = [this](int c) {
        mapColumnGet(c);
        return c;
    };

    if (!byIdentifier) {
        iAddRows(records, {});
    } else {
        // Rows whose record is gone go; the others are found by their identifier's key.
        QHash<QString, int> wanted; // key -> a record holding it
        for (std::size_t i = 0; i < identifiers.size(); ++i)
            wanted.insert(identifierKey(identifiers[i]), int(i));
        wanted.remove(QString());
        QHash<QString, quint32> existing; // key -> row ID
        for (int row = source.Count() - 1; row >= 0; --row) {
            const QString key = identifierKey(iRowIdentifier(row));
            if (key.isEmpty() || !wanted.contains(key))
                iRemoveRow(row);
            else
                existing.insert(key, source.RowID(row));
            if (!host.loopPoint())
                return;
        }
        QVariantList added;
        std::vector<QVariant> addedIdentifiers;
        QHash<QString, qsizetype> pending; // key -> its place in added
        for (std::size_t i = 0; i < identifiers.size(); ++i) {
            const QString key = identifierKey(identifiers[i]);
            const QVariantList values = records[qsizetype(i)].toList();
            if (const auto found = existing.constFind(key); !key.isEmpty() && found != existing.cend()) {
                if (const int row = source.RowByID(*found); row >= 0) {
                    for (qsizetype j = 0; j < values.size(); ++j) {
                        iCell(row, publicColumn(int(j)), true, values[j]);
                        if (!host.loopPoint())
                            return;
                    }
                }
            } else if (const auto queued = pending.constFind(key); !key.isEmpty() && queued != pending.cend()) {
                added[*queued] = values;
            } else {
                if (!key.isEmpty())
                    pending.insert(key, added.size());
                added << QVariant(values);
                addedIdentifiers.push_back(identifiers[i]);
            }
            if (!host.loopPoint())
                return;
        }
        if (!added.isEmpty()) {
            iAddRows(added, {});
            // Appended together, they end at the row added last.
            const int first = source.LastIndex - int(added.size()) + 1;
            for (qsizetype k = 0; k < added.size(); ++k) {
                if (!isNil(addedIdentifiers[std::size_t(k)]))
                    iRowIdentifier(first + int(k), addedIdentifiers[std::size_t(k)]);
            }
        }
    }

    // A Boolean field shown as check boxes took its values as check states (the data source's rule):
    // its check-all box follows them.
    for (std::size_t k = 0; k < loaded.size() && k < source.Columns().size(); ++k) {
        if (types[k] == RowSet::Boolean && source.Columns()[k]->Type == CellTypes::CheckBox)
            calculate_columnCheckAllState(publicColumn(int(k)));
    }

    if (fitWidths) {
        // Told once, at the end.
        const tbDataSource::QuietColumns quiet(source);
        const int count = source.Count();
        for (int c = 0; c < source.ColumnCount(); ++c) {
            ListColumn& column = *source.Columns()[std::size_t(c)];
            // A percentage or a share keeps sharing the width; the text's width becomes its minimum.
            const bool relative = isRelativeWidth(column.WidthExpression);
            int width = relative ? 0 : int(column.WidthActual);
            if (count > 0) {
                for (int row = 0; row < count; ++row) {
                    width = std::max(width, iCellTextWidth(row, publicColumn(c)));
                    if (!host.loopPoint())
                        return;
                }
                width = std::min(width, maxWidth);
            }
            if (relative) {
                if (count > 0)
                    column.MinWidthExpression = QString::number(width);
                continue;
            }
            column.WidthExpression = QString::number(width);
            column.WidthActual = width;
        }
        source.columnsChanged();
        armRowCompletion();
    }
    if (fitHeights) {
        const int base = truncateToInt(iDefaultRowHeight());
        for (int row = 0; row < source.Count(); ++row) {
            int height = base;
            for (int c = 0; c < source.ColumnCount(); ++c) {
                height = std::min(std::max(height, iCellTextHeight(row, publicColumn(c), -1)), maxHeight);
                if (!host.loopPoint())
                    return;
            }
            iRowHeight(row, height);
        }
    }
}

QString tbTabulonInternals::formatFieldName(const QString& name)
{
    static const QRegularExpression camelCase(QStringLiteral("([a-z])([A-Z])"));
    QString heading = name;
    heading.replace(camelCase, QStringLiteral("\\1 \\2"));
    heading.replace(QLatin1Char('_'), QLatin1Char(' '));
    bool wordStart = true;
    for (QChar& ch : heading) {
        if (ch.isSpace()) {
            wordStart = true;
        } else {
            if (wordStart)
                ch = ch.toUpper();
            wordStart = false;
        }
    }
    return heading;
}
