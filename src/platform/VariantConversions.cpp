/*
 * Turns Variants into integers, Booleans and pairs, choosing the reading by valueKind. Texts go
 * through valueText and then Val, so byte arrays and strings are treated alike. Kinds that a
 * conversion does not name fall to its default branch: the caller's noForm for integers, False for
 * Booleans.
 */
#include "VariantConversions.h"

#include "Convert.h"
#include "Variant.h"

std::optional<VariantPair> pairIn(const QVariant& value)
{
    // The type must match exactly. Without this test value() would hand back a default pair for a
    // foreign value, which could not be told from a real pair of two Nils.
    if (value.metaType() != QMetaType::fromType<VariantPair>())
        return std::nullopt;
    return value.value<VariantPair>();
}

qint64 VariantToInteger(const QVariant& value, qint64 noForm)
{
    switch (valueKind(value)) {
    case ValueKind::Nil:
        return 0;
    case ValueKind::Boolean:
        return value.toBool() ? 1 : 0;
    case ValueKind::Integer:
    case ValueKind::Int64:
        return value.toLongLong();
    case ValueKind::Single:
    case ValueKind::Double:
        return truncateToInteger(value.toDouble());
    case ValueKind::Currency:
        return truncateToInteger(value.value<Currency>().toDouble());
    case ValueKind::String:
        return truncateToInteger(Val(valueText(value)));
    default:
        return noForm;
    }
}

bool VariantToBoolean(const QVariant& value)
{
    switch (valueKind(value)) {
    case ValueKind::Boolean:
        return value.toBool();
    case ValueKind::Integer:
    case ValueKind::Int64:
        return value.toLongLong() != 0;
    case ValueKind::Single:
    case ValueKind::Double:
        return value.toDouble() != 0;
    case ValueKind::Currency:
        // Tests the stored units, so the smallest amount, 0.0001 with units of 1, is already True.
        return value.value<Currency>().units != 0;
    case ValueKind::String: {
        const QString text = valueText(value).trimmed();
        // The word is tried first; other text counts by its number, so "0" is False and "2" is
        // True.
        return textEquals(text, QStringLiteral("True")) || Val(text) != 0;
    }
    default:
        return false;
    }
}
