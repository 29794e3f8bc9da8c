// The framework's Pair of two values (Left, Right), held in a Variant, and the framework's conversions of
// a Variant to an Integer and to a Boolean.
#pragma once

#include <QMetaType>
#include <QVariant>
#include <optional>

struct ValuePair {
    QVariant Left;
    QVariant Right;

    friend bool operator==(const ValuePair& a, const ValuePair& b) { return a.Left == b.Left && a.Right == b.Right; }
};
Q_DECLARE_METATYPE(ValuePair)

inline QVariant makePair(const QVariant& left, const QVariant& right)
{
    return QVariant::fromValue(ValuePair { left, right });
}

// The pair the value holds; none for any other value, Nil included.
std::optional<ValuePair> pairIn(const QVariant& value);

// Numbers truncated toward zero, a text by its leading number (Val), a Boolean as 1 or 0, Nil as 0. A
// value without an Integer form (a date, a colour, an object such as a Pair) answers noForm.
qint64 VariantToInteger(const QVariant& value, qint64 noForm);

// A number other than 0, a text "True" (in any case) or of a number other than 0, a Boolean itself;
// everything else False.
bool VariantToBoolean(const QVariant& value);
