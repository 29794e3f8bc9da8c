// The framework's Variant on QVariant: what counts as nil, the framework's numbering of value kinds,
// its conversion of any value to text, and the Currency kind that Qt lacks.
//
// Kinds by QVariant type: bool Boolean; int, short, char Integer; uint, long, long long (signed or not)
// Int64; float Single; double Double; Currency; QDate Date; QDateTime DateTime; QString, QByteArray and
// QChar String; Color and QColor Color; everything else Object.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// A fixed-point number with four decimal places, held in ten-thousandths.
struct Currency {
    qint64 units = 0;

    // Rounded to the nearest ten-thousandth, halves away from zero; saturates outside the range and
    // gives 0 for NaN.
    static Currency fromDouble(double value);
    double toDouble() const { return double(units) / 10000; }

    friend bool operator==(Currency, Currency) = default;
};
Q_DECLARE_METATYPE(Currency)

// The framework's value-kind numbers (its VarType numbers).
enum class ValueKind : int {
    Nil = 0,
    Integer = 2,
    Int64 = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Color = 16,
    DateTime = 38,
};

// No value: an invalid QVariant or a null pointer.
bool isNil(const QVariant& value);
ValueKind valueKind(const QVariant& value);

// The value as text, independent of the locale: nil "", Booleans "True" and "False", integers in
// decimal, floating-point numbers in their shortest exact form ("2", "0.1", "1e+20"), Currency with up
// to four decimals, dates "yyyy-MM-dd", date-times "yyyy-MM-dd HH:mm:ss", byte arrays decoded as UTF-8,
// colours "&hAARRGGBB"; other values as QVariant converts them to text, or "" when it cannot.
QString valueText(const QVariant& value);

// The framework's comparison of two values: -1, 0 or +1. It is a strict weak order over every kind, so
// a sort by it is well defined whatever the values: nil first, then Booleans (False before True), numbers
// of every kind by their exact value (a NaN before every other number), dates and date-times by their
// moment (a date at the start of its local day), texts ignoring case, colours by their value, and last
// any other object, all equal to one another.
int VariantCompare(const QVariant& a, const QVariant& b);
