// The framework's Pair as the grid uses it: two integers, Left and Right. A cell address is a Pair of
// a row and a column, as indexes, or as IDs where the operation says so (the focused cell).
#pragma once

#include <QtGlobal>

struct Pair {
    qint64 Left = 0;
    qint64 Right = 0;

    friend bool operator==(const Pair&, const Pair&) = default;
};
