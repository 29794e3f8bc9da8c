// A stored value read as the type of the attribute that reads it. The setters store each attribute as
// its own type; a dictionary assigned whole (by a host, or read from XML) may hold any type, which
// converts as the framework's Variant does: numbers by value with fractions truncated toward zero,
// texts through their leading number (Val, so "&hFF0000" is a colour). A value that does not convert
// reads as the type's empty value: the unset colour, 0, False.
#pragma once

#include "Color.h"

#include <QVariant>
#include <optional>

Color colorFromVariant(const QVariant& value);
qint64 integerFromVariant(const QVariant& value);
// integerFromVariant saturated to the range of int.
int intFromVariant(const QVariant& value);
// A text is True when it says "True" (ignoring case) or holds a number other than 0.
bool booleanFromVariant(const QVariant& value);
// What a check box takes from a value as its state: a Boolean, or the text one shows as (True and False,
// ignoring case and surrounding blanks); nothing from any other value, which stays the box's label.
// Numbers and their texts stay labels: hosts number their boxes 0, 1, 2 ...
std::optional<bool> checkFromVariant(const QVariant& value);
