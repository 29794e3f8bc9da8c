// The framework's conversions of a Variant to an Integer and to a Boolean, and a Pair of two values
// (VariantPair.h) made into a Variant and found in one.
#pragma once

#include "VariantPair.h"

#include <optional>

inline QVariant makePair(const QVariant& left, const QVariant& right)
{
    return QVariant::fromValue(VariantPair { left, right });
}

// The pair the value holds; none for any other value, Nil included.
std::optional<VariantPair> pairIn(const QVariant& value);

// Numbers truncated toward zero, a text by its leading number (Val), a Boolean as 1 or 0, Nil as 0. A
// value without an Integer form (a date, a colour, an object such as a Pair) answers noForm.
qint64 VariantToInteger(const QVariant& value, qint64 noForm);

// A number other than 0, a text "True" (in any case) or of a number other than 0, a Boolean itself;
// everything else False.
bool VariantToBoolean(const QVariant& value);
