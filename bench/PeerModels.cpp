/*
 * Keeps the table as one flat vector and derives the row count from its length, so each appended
 * row must bring exactly mColumns cells or the cells of later rows shift.
 */
#include "PeerModels.h"

void VectorTableModel::appendRow(std::vector<QString>&& cells)
{
    for (auto& c : cells)
        mCells.push_back(std::move(c));
}

void VectorTableModel::setText(int row, int column, const QString& text)
{
    // With 5 columns, cell (2, 1) is element 11. The cast makes the product size_t, beyond the
    // range of int.
    mCells[size_t(row) * mColumns + column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, { Qt::DisplayRole });
}

int VectorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mCells.size() / mColumns);
}

int VectorTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mColumns; }

QVariant VectorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& text = mCells[size_t(index.row()) * mColumns + index.column()];
    // The sort role answers numbers for the numeric column, as a model with typed data would.
    if (role == Qt::UserRole && index.column() == 1)
        return text.toDouble();
    if (role == Qt::DisplayRole || role == Qt::UserRole)
        return text;
    return {};
}
