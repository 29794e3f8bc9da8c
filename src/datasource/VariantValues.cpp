/*
 * Reads a QVariant of unknown type as a colour, integer or Boolean. The numeric readings share
 * integerOf, whose nullopt lets each caller choose its own empty value; booleanFromVariant reaches
 * it only after texts and fractions. checkFromVariant stands apart and converts no numbers.
 */
#include "VariantValues.h"

#include "Convert.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
bool isFraction(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

std::optional<qint64> integerOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return truncateToInteger(Val(value.toString()));
    // QVariant's toLongLong would round a fraction: 2.7 must give 2, not 3.
    if (isFraction(value))
        return truncateToInteger(value.toDouble());
    if (value.metaType() == QMetaType::fromType<Color>())
        return value.value<Color>().value();
    bool ok = false;
    const qint64 integer = value.toLongLong(&ok);
    return ok ? std::optional(integer) : std::nullopt;
}
} // namespace

Color colorFromVariant(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Color>())
        return value.value<Color>();
    const auto integer = integerOf(value);
    // The cast keeps the low 32 bits, so -1 becomes 0xFFFFFFFF.
    return integer ? Color(quint32(*integer)) : Colors::Unset;
}

qint64 integerFromVariant(const QVariant& value)
{
    return integerOf(value).value_or(0);
}

int intFromVariant(const QVariant& value)
{
    // Clamped before narrowing: 3000000000 gives 2147483647, not a wrapped negative number.
    return int(std::clamp<qint64>(
        integerFromVariant(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool booleanFromVariant(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return textEquals(text, QStringLiteral("True")) || Val(text) != 0;
    }
    // Tested untruncated: integerOf would turn 0.5 into 0, hence False.
    if (isFraction(value))
        return value.toDouble() != 0;
    return integerFromVariant(value) != 0;
}

std::optional<bool> checkFromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        // Blanks are trimmed here, whereas booleanFromVariant compares the text as it stands.
        const QString text = value.toString().trimmed();
        if (textEquals(text, QStringLiteral("True")))
            return true;
        if (textEquals(text, QStringLiteral("False")))
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
