// Rows found again by their tags and cells by their row's tag and their column's heading, whatever their
// places: what the tests of gestures held while the table changes read back.
#pragma once

#include "Tabulon.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

namespace taggedcells {

// The value of every cell by its row's tag and its column's heading.
using Cells = QMap<QString, QVariant>;

// The row with the tag, -1 when none has it.
inline int rowTagged(TarvoTabulon::Tabulon& grid, const QString& tag)
{
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.RowTagAt(r).toString() == tag)
            return r;
    }
    return -1;
}

inline Cells cellsByTag(TarvoTabulon::Tabulon& grid)
{
    Cells values;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColumnCount(); ++c)
            values[grid.RowTagAt(r).toString() + u'/' + grid.HeaderAt(c)] = grid.CellValueAt(r, c, QVariant());
    }
    return values;
}

// Every cell as it was, but the gesture's own, which holds value now (none: unchanged).
inline void expectOnlyOwnCellChanged(
    const Cells& before, const Cells& after, const QString& own, const std::optional<QVariant>& value)
{
    Cells expected = before;
    if (value && expected.contains(own))
        expected[own] = *value;
    EXPECT_EQ(after.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant now = after.value(it.key());
        EXPECT_TRUE(now == it.value()) << it.key().toStdString() << " holds " << now.toString().toStdString()
                                       << " for " << it.value().toString().toStdString();
    }
}

} // namespace taggedcells
