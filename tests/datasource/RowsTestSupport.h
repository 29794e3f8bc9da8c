// Helpers of the row tests: tables whose rows carry the IDs 1, 2, 3 ... in order, and the facts the
// running height total must agree with.
#pragma once

#include "DataSourceTestSupport.h"

#include <memory>
#include <optional>
#include <vector>

// Adds the columns, then rows added one by one, so that row i has the ID i + 1.
inline void addRows(tbDataSource& ds, int rows, int columns = 0)
{
    for (int c = 0; c < columns; ++c)
        ds.AddColumn(QStringLiteral("C%1").arg(c));
    for (int r = 0; r < rows; ++r)
        ds.AddRow();
}

inline std::vector<quint32> rowIDs(const tbDataSource& ds)
{
    return ds.RowIDs.ids();
}

// The sum of the heights of the rows that are not hidden: what TotalRowsHeight must answer.
inline qint64 shownRowsHeight(tbDataSource& ds)
{
    qint64 total = 0;
    for (int row = 0; row < ds.RowIDs.size(); ++row) {
        if (!ds.RowHidden(row, false))
            total += ds.RowHeight(row);
    }
    return total;
}

// The stored value of a cell, read straight from the store (null when none).
inline std::unique_ptr<QVariant> storedValue(tbDataSource& ds, quint32 rowID, int column)
{
    const std::optional<QVariant> value = DataSourceTestAccess::maps(ds).dCellVals.find(
        DataSourceTestAccess::Make_cellKey(ds, rowID, quint32(column)));
    return value ? std::make_unique<QVariant>(*value) : nullptr;
}
