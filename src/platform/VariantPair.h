// The framework's Pair of two values (Left : Right), as a cell value or a tag holds it. The grid's own
// Pair of a row and a column is Pair.h.
#pragma once

#include <QMetaType>
#include <QVariant>

struct VariantPair {
    QVariant Left;
    QVariant Right;

    friend bool operator==(const VariantPair&, const VariantPair&) = default;
};
Q_DECLARE_METATYPE(VariantPair)
