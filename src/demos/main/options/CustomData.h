// The on-demand data source of the options panel: 100,000 rows by 500 columns whose cells are answered
// from their positions ("row:column") instead of being stored. Everything else (row IDs, selection,
// heights, locked and footer rows, values written into cells) stays in the inherited storage.
#pragma once

#include "DataSource.h"

class CustomData : public tbDataSource {
public:
    CustomData();

    // The row and the column in decimal, joined by ":", for any pair (-1 included); nothing stored is read.
    QString CellText(int row, int column) override;
    // The base's record for the index, headed "col" + index and at least 100 pixels wide; the record is
    // written only when it differs, so a paint's read allocates nothing.
    std::shared_ptr<ListColumn> Column(int position) override;
};
