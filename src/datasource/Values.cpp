// tbDataSource: cell values and displayed text, with the whole-row, whole-column and whole-table text
// forms.
//
// Reads and writes dCellVals and the columns' VarType. A popup cell's own list (dCellOptionLists) takes
// the choice its value makes when the value is written; reading the cell changes nothing, since a
// popup gesture holds the choice in that list from the user's pick to its store, across the host's
// handlers, which may read the cell meanwhile.
//
// The whole forms: row -1 addresses every row of a column and column -1 every column of a row; both
// -1 is the whole table. Read, they join the single cells' texts with a line feed between rows and a
// tab between columns; assigned a text, they split it the same way and assign each piece to its cell
// as a text. Every single cell goes through the virtual operations, so an override sees each one.
#include "Convert.h"
#include "DataSourceMaps.h"
#include "Format.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Variant.h"
#include "VariantValues.h"

#include <QDate>
#include <QDateTime>
#include <charconv>

namespace {
// The lines of a text whose line endings (CR LF, CR, LF) all count as one; none for the empty text.
// A line ending at the end closes the last line and starts no new one.
QStringList linesOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normalised.endsWith(QLatin1Char('\n')))
        normalised.chop(1);
    return normalised.split(QLatin1Char('\n'));
}

bool isText(const QVariant& value)
{
    return valueKind(value) == ValueKind::String;
}

// A date cell's text: the SQL form for style 4, else the locale's; other values as they convert.
QString dateCellText(const QVariant& value, Enums::DateFormatStyles style)
{
    const ValueKind kind = valueKind(value);
    if (kind != ValueKind::DateTime && kind != ValueKind::Date)
        return valueText(value);
    const QDate date = kind == ValueKind::Date ? value.toDate() : value.toDateTime().date();
    if (style == Enums::DateFormatStyles::SQLDate)
        return SQLDate(date);
    return localizedDateText(date, int(style));
}

// A Single as the Double its own shortest digits name, so that 0.1f shows as 0.1.
double singleAsDouble(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// A floating-point value by the cell's mask, or by the default one: one decimal at least, at most 21.
QString numberCellText(double value, const QString& mask)
{
    if (mask.isEmpty()) {
        try {
            return Format(value, QStringLiteral("-0.0####################"));
        } catch (const RuntimeException&) {
            return QStringLiteral("0.0");
        }
    }
    try {
        return Format(value, mask);
    } catch (const RuntimeException&) {
        return Format(0, mask);
    }
}
} // namespace

qint64 chosenOption(const TarvoTabulon::OptionList& list, const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Integer:
    case ValueKind::Int64:
        return value.toLongLong();
    case ValueKind::String: {
        const QVariant text = valueText(value);
        const QVariantList& options = *list.Options;
        for (qsizetype i = 0; i < options.size(); ++i) {
            if (variantEquals(options[i], text))
                return i;
        }
        return -1;
    }
    default:
        return list.Index;
    }
}

QVariant tbDataSource::CellValue(int row, int column, const QVariant& defaultValue)
{
    // Rows served under a virtual count belong to the subclass that serves them.
    if (mcount >= 0)
        return defaultValue;
    if (row < 0 || row >= RowIDs.size() || column < 0 || column >= int(Columns().size()))
        return defaultValue;
    return mMaps->dCellVals.value(Make_cellKey(RowID(row), quint32(column)), defaultValue);
}

void tbDataSource::CellValueAssign(int row, int column, const QVariant& value)
{
    if (column >= int(Columns().size()) || row >= RowIDs.size())
        return;
    if (row >= 0 && column >= 0) {
        forgetSortedRowsFrom(row);
        const quint64 key = Make_cellKey(RowID(row), quint32(column));
        ++mRowsStamp;
        if (isNil(value)) {
            mMaps->dCellVals.erase(key);
            tellRowAltered(row);
            return;
        }
        const std::shared_ptr<ListColumn> stored = Column(column);
        if (stored->VarType <= 0)
            stored->VarType = qint64(valueKind(value));
        // A check box takes a Boolean (or the text True or False) as its state; the value stays as it was.
        if (CellType(row, column) == Enums::CellTypes::CheckBox) {
            if (const std::optional<bool> checked = checkFromVariant(value)) {
                CellCheck(row, column, *checked);
                tellRowAltered(row);
                return;
            }
        }
        mMaps->dCellVals.set(key, value);
        // A popup cell's own list takes the choice the value makes.
        auto& lists = mMaps->content.dCellOptionLists;
        if (!lists.empty()) {
            if (const auto own = lists.find(key); own != lists.end())
                own->second->Index = chosenOption(*own->second, value);
        }
        tellRowAltered(row);
        return;
    }
    if (!isText(value))
        return;
    const QString text = valueText(value);
    const QStringList lines = linesOf(text);
    if (lines.isEmpty())
        return;
    if (row == -1 && column == -1) {
        ColumnCount(int(lines.first().count(QLatin1Char('\t'))) + 1);
        Count(true, int(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            CellValueAssign(i, -1, lines[i]);
    } else if (row == -1 && column >= 0) {
        for (int j = 0; j < lines.size(); ++j)
            CellValueAssign(j, column, lines[j]);
    } else if (column == -1 && row >= 0) {
        // Split the text as given: a line ending inside a field stays in it.
        const QStringList fields = text.split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size(); ++j)
            CellValueAssign(row, j, fields[j]);
    }
}

QString tbDataSource::CellText(int row, int column)
{
    if (row < -1 || row >= RowIDs.size() || column < -1 || column >= int(Columns().size()))
        return QString();
    if (row == -1) {
        const int count = Count();
        QStringList texts;
        texts.reserve(count);
        for (int i = 0; i < count; ++i)
            texts << CellText(i, column);
        return texts.join(QLatin1Char('\n'));
    }
    if (column == -1) {
        const int count = ColumnCount();
        QStringList texts;
        texts.reserve(count);
        for (int j = 0; j < count; ++j)
            texts << CellText(row, j);
        return texts.join(QLatin1Char('\t'));
    }
    const std::shared_ptr<ListColumn> stored = Column(column);
    if (stored->Type == Enums::CellTypes::Index)
        return QString::number(row);

    // From here on a failure, also one of an override, shows as the empty text.
    try {
        const quint64 key = Make_cellKey(RowID(row), quint32(column));
        const QVariant value = mMaps->dCellVals.value(key, QVariant());
        const Enums::CellTypes type = CellType(row, column);

        if (type == Enums::CellTypes::DateChooser || type == Enums::CellTypes::DateText)
            return dateCellText(value, stored->DateFormat);

        if (type == Enums::CellTypes::PopupMenu) {
            const auto own = mMaps->content.dCellOptionLists.find(key);
            const OptionList* options
                = own != mMaps->content.dCellOptionLists.end() ? own->second.get() : stored->OptionList.get();
            if (options) {
                // A copy on the stack shares the options and leaves the list's choice alone.
                OptionList list = *options;
                list.Index = chosenOption(list, value);
                return list.StringValue();
            }
        }

        switch (valueKind(value)) {
        case ValueKind::Nil:
            return QString();
        case ValueKind::Single:
            return numberCellText(singleAsDouble(value.toFloat()), CellFormatString(row, column));
        case ValueKind::Double:
            return numberCellText(value.toDouble(), CellFormatString(row, column));
        default:
            return valueText(value);
        }
    } catch (...) {
        return QString();
    }
}
