// What a Qt developer would use instead of the data source, for side-by-side figures.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <algorithm>
#include <vector>

// The floor: a read-only table model over one vector of texts, row-major.
class VectorTableModel : public QAbstractTableModel {
public:
    explicit VectorTableModel(int columns)
        : mColumns(columns)
    {
    }
    void appendRow(std::vector<QString>&& cells);
    // Appends `count` rows, row r's cells made by make(r), as one insertion that the views (and a proxy)
    // hear of once, as a model filled in bulk tells them.
    template <typename Make> void appendRowsTelling(int count, Make make)
    {
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + count - 1);
        // Room for them at least, and twice what there was when rows come a batch at a time: room made to
        // the cell for each batch would move every text held at each one.
        if (const size_t cells = size_t(first + count) * mColumns; cells > mCells.capacity())
            mCells.reserve(std::max(cells, 2 * mCells.capacity()));
        for (int r = 0; r < count; ++r)
            appendRow(make(first + r));
        endInsertRows();
    }
    void reserveRows(int rows) { mCells.reserve(size_t(rows) * mColumns); }
    const QString& text(int row, int column) const { return mCells[size_t(row) * mColumns + column]; }
    // Changes a text as an editable model would, telling the views.
    void setText(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int mColumns;
    std::vector<QString> mCells;
};
