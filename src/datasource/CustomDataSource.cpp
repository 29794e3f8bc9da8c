#include "CustomDataSource.h"

#include "FormatDictionary.h"

namespace TarvoTabulon {

void CustomDataSource::cancelRowPickup()
{
    CancelRowPickup(true);
}

std::shared_ptr<FormatDictionary> CustomDataSource::CellFormat(int row, int column)
{
    return CellFormat(row, column, false);
}

QList<int> CustomDataSource::SelectedRows()
{
    return SelectedRows(false);
}

} // namespace TarvoTabulon
