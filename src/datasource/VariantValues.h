// A stored value read as the type of the attribute that reads it. The setters store each attribute as
// its own type; a dictionary assigned whole (by a host, or read from XML) may hold any type, which
// converts as the framework's Variant does: numbers by value with fractions truncated toward zero,
// texts through their leading number (Val, so "&hFF0000" is a colour). A value that does not convert
// reads as the type's empty value: the unset colour, 0, False.
#pragma once

#include "Color.h"

#include <QVariant>

Color colorFromVariant(const QVariant& value);
qint64 integerFromVariant(const QVariant& value);
// integerFromVariant saturated to the range of int.
int intFromVariant(const QVariant& value);
// A text is True when it says "True" (ignoring case) or holds a number other than 0.
bool booleanFromVariant(const QVariant& value);
