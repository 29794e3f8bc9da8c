/*
 * Reads a QVariant by way of valueKind, which sorts its metatype into a ValueKind; valueText and
 * VariantCompare then both work from that kind. Text is built by a helper per kind, with only
 * leftover objects going through QVariant's own conversion. Comparison first turns the kinds into
 * ranks and looks at the values only when the ranks agree, so a number is never weighed against a
 * text. Nothing here keeps state between calls. A type given a new kind needs a place in
 * valueKind, valueText and compareRank together.
 */
#include "Variant.h"

#include "Color.h"
#include "Convert.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
// Without a precision argument, std::to_chars writes the fewest digits that read back to the same
// value, and ignores the locale. The longest double takes 24 characters, so the buffer cannot
// overflow and the error code goes unread.
template <typename Number> QString shortestText(Number value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString currencyText(Currency value)
{
    // Through unsigned arithmetic, so that the most negative amount has a magnitude too.
    const bool negative = value.units < 0;
    const quint64 magnitude = negative ? 0 - quint64(value.units) : quint64(value.units);
    QString text = QString::number(magnitude / 10000);
    // Dropping trailing zeros while counting the digits left keeps the leading ones. Units of
    // 10500 give 1 and a fraction of 500, which shrinks to 5 with digits at 2, is padded to "05"
    // and yields "1.05". A whole amount gets no decimal point.
    if (quint64 fraction = magnitude % 10000) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += QLatin1Char('.') + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString colorText(Color color)
{
    // Padding to eight digits keeps the leading zeros, so a value of 0xFF becomes "&h000000FF".
    // Only the digits are upper-cased; the prefix is joined afterwards.
    return QStringLiteral("&h")
        + QString::number(color.value(), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}
} // namespace

Currency Currency::fromDouble(double value)
{
    // NaN has to leave first: it fails both range tests below, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return {};
    const double scaled = Round(value * 10000);
    // As a double this literal is 2 to the 63rd, one more than qint64 holds, hence >= and not >.
    // Doubles below it fit, so the final cast is defined; infinities end at the limits too.
    if (scaled >= 9223372036854775807.0)
        return { std::numeric_limits<qint64>::max() };
    if (scaled <= -9223372036854775808.0)
        return { std::numeric_limits<qint64>::min() };
    return { qint64(scaled) };
}

bool isNil(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

ValueKind valueKind(const QVariant& value)
{
    // Nil is settled before the type is looked at, so a null pointer counts as Nil and not as
    // Object.
    if (isNil(value))
        return ValueKind::Nil;
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ValueKind::Integer;
    // An unsigned int is listed here because its upper half does not fit an int, which is how
    // valueText reads the Integer kind.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ValueKind::Int64;
    case QMetaType::Float:
        return ValueKind::Single;
    case QMetaType::Double:
        return ValueKind::Double;
    case QMetaType::QDate:
        return ValueKind::Date;
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return ValueKind::String;
    case QMetaType::QColor:
        return ValueKind::Color;
    default:
        break;
    }
    // Currency and Color get their metatype ids at run time, so they cannot be case labels.
    if (type == QMetaType::fromType<Currency>().id())
        return ValueKind::Currency;
    if (type == QMetaType::fromType<Color>().id())
        return ValueKind::Color;
    return ValueKind::Object;
}

QString valueText(const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Nil:
        return QString();
    case ValueKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Integer:
        return QString::number(value.toInt());
    case ValueKind::Int64:
        // Unsigned 64-bit types are read as unsigned; otherwise 18446744073709551615 would come
        // out as -1.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return QString::number(value.toULongLong());
        return QString::number(value.toLongLong());
    case ValueKind::Single:
        // Staying in float matters: 0.1f prints as "0.1", but widened to double first it would
        // print as "0.10000000149011612".
        return shortestText(value.toFloat());
    case ValueKind::Double:
        return shortestText(value.toDouble());
    case ValueKind::Currency:
        return currencyText(value.value<Currency>());
    case ValueKind::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case ValueKind::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ValueKind::String:
        if (value.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case ValueKind::Color:
        if (value.typeId() == QMetaType::QColor)
            return colorText(Color::fromQColor(value.value<QColor>()));
        return colorText(value.value<Color>());
    case ValueKind::Object:
        break;
    }
    return value.canConvert<QString>() ? value.toString() : QString();
}

namespace {
// The ranks of the kinds of value, in the order VariantCompare puts them.
enum class CompareRank { Nil, Boolean, Number, Moment, Text, Color, Object };

// Several kinds share a rank where their values can be compared with each other: the five numeric
// kinds, and dates with date-times. The enum's order of declaration is the sort order, since
// VariantCompare compares the ranks as ints.
CompareRank compareRank(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Nil:
        return CompareRank::Nil;
    case ValueKind::Boolean:
        return CompareRank::Boolean;
    case ValueKind::Integer:
    case ValueKind::Int64:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
        return CompareRank::Number;
    case ValueKind::Date:
    case ValueKind::DateTime:
        return CompareRank::Moment;
    case ValueKind::String:
        return CompareRank::Text;
    case ValueKind::Color:
        return CompareRank::Color;
    case ValueKind::Object:
        break;
    }
    return CompareRank::Object;
}

// Needs only operator<. A NaN would come out equal to everything here, so VariantCompare takes
// NaNs aside before calling it.
template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A long double holds every 64-bit integer and every double exactly, so numbers of mixed kinds compare
// by their true values and equality stays transitive.
long double numberOf(const QVariant& value, ValueKind kind)
{
    switch (kind) {
    case ValueKind::Int64:
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return static_cast<long double>(value.toULongLong());
        return static_cast<long double>(value.toLongLong());
    case ValueKind::Currency:
        return static_cast<long double>(value.value<Currency>().units) / 10000;
    case ValueKind::Single:
    case ValueKind::Double:
        return value.toDouble();
    default:
        return value.toLongLong();
    }
}

// Puts both kinds on one scale, milliseconds since the epoch, so a date equals a date-time at the
// start of that same local day.
qint64 momentOf(const QVariant& value, ValueKind kind)
{
    if (kind == ValueKind::Date)
        return value.toDate().startOfDay().toMSecsSinceEpoch();
    return value.toDateTime().toMSecsSinceEpoch();
}

// Brings a QColor to the same numeric form as a Color, so that the two holders of one colour
// compare equal.
quint32 colorValueOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return Color::fromQColor(value.value<QColor>()).value();
    return value.value<Color>().value();
}
} // namespace

int VariantCompare(const QVariant& a, const QVariant& b)
{
    const ValueKind kindA = valueKind(a), kindB = valueKind(b);
    const CompareRank rankA = compareRank(kindA), rankB = compareRank(kindB);
    // Values of different ranks are decided here without being read: True against the integer 0
    // gives -1, because Boolean ranks below Number.
    if (rankA != rankB)
        return threeWay(int(rankA), int(rankB));
    switch (rankA) {
    case CompareRank::Boolean:
        return threeWay(a.toBool(), b.toBool());
    case CompareRank::Number: {
        const long double x = numberOf(a, kindA), y = numberOf(b, kindB);
        const bool nanX = std::isnan(x), nanY = std::isnan(y);
        if (nanX || nanY)
            return threeWay(!nanX, !nanY);
        return threeWay(x, y);
    }
    case CompareRank::Moment:
        return threeWay(momentOf(a, kindA), momentOf(b, kindB));
    case CompareRank::Text: {
        const int order = valueText(a).compare(valueText(b), Qt::CaseInsensitive);
        // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
        return threeWay(order, 0);
    }
    case CompareRank::Color:
        return threeWay(colorValueOf(a), colorValueOf(b));
    case CompareRank::Nil:
    case CompareRank::Object:
        break;
    }
    return 0;
}
