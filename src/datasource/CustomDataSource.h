// CustomDataSource: the data source a host subclasses to serve a table from storage of its own, row by
// row and cell by cell, as the grid asks. It adds no storage and no behaviour of its own: an instance
// that is not subclassed behaves in every operation as a tbDataSource.
//
// A subclass that serves rows on demand
//   1. in its constructor sets the columns (ColumnCount, ColumnHeading) and the number of rows: with
//      Count(false, n) the rows are only counted (no row is stored, nothing per row is allocated), with
//      Count(true, n) a slot is stored for each;
//   2. overrides the reading operations that its storage answers (CellText, CellValue, CellType, CellTag,
//      RowPicture, RowHeight ...), for the 0-based row and column indexes the grid passes (columns in
//      the data source's order). What it does not override answers from the base's maps, and an
//      override may hand the cases it does not serve to the base version;
//   3. after changing its storage tells the bound grids with raiseCellChanged, raiseRowChanged,
//      raiseDataChanged or raiseCountChanged; assigning Count already tells them.
// The grid reaches its data source only through the virtual operations, so what an override answers is
// what every bound grid shows.
//
// The operations marked for overriding, each the tbDataSource operation of that name:
//   cells      CellCheck, CellCheckEnabled, CellCueText, CellFormatString, CellHasHeight, CellHeight,
//              CellHelpTag, CellPicture, CellTag, CellText, CellType, CellValue, HasCellFormats
//   columns    ColumnAlignment, ColumnCount, ColumnFormatString, ColumnHeading, ColumnOptionList,
//              ColumnTag, ColumnType, RemoveColumn
//   rows       Count (both forms), defaultRowHeight, DeleteAllRows, RemoveRow, RowHeight,
//              RowHasCellHeight, RowPicture, RowTag, TotalRowsHeight
//   hierarchy  ChildCount, isFolder, isGroup, RowDepth, RowParent, RowExpanded (both forms),
//              CollapseSelectedRows
//   selection  Selected (of a row and of a cell, each with its assignment), SelectedCells,
//              SelectionCount, ClearSelections
//   row drag   pickUpRow, pickUpSelectedRows, InsertPickedUpRowsAt, ParentForDropAtRow
//   sorting    SortByColumn
//   notifying  raiseCellChanged, raiseCountChanged, raiseDataChanged, raiseRowChanged
// Every other virtual operation can be overridden the same way. The five marked operations spelled with
// a lower-case initial are public here and stand for the base's operations of the upper-case name:
// the base's calls reach them, so overriding either spelling takes effect everywhere.
#pragma once

#include "DataSource.h"

namespace TarvoTabulon {

class CustomDataSource : public tbDataSource {
public:
    // The base's forms stay visible beside the shorter ones added here.
    using tbDataSource::CellFormat;
    using tbDataSource::SelectedRows;

    // Ends a row drag without a drop: CancelRowPickup(true).
    virtual void cancelRowPickup();
    // The cell's own format map, never creating one: CellFormat(row, column, false).
    virtual std::shared_ptr<FormatDictionary> CellFormat(int row, int column);
    // The selected rows without the descendants that the form with true adds: SelectedRows(false).
    virtual QList<int> SelectedRows();

    // DefaultRowHeight().
    virtual int defaultRowHeight();
    // Tell every bound grid that a cell, a row, the whole content or the row count changed (it redraws,
    // and with scrollIntoView brings the cell or row into view).
    virtual void raiseCellChanged(int row, int column, bool scrollIntoView);
    virtual void raiseCountChanged();
    virtual void raiseDataChanged();
    virtual void raiseRowChanged(int row, bool scrollIntoView);

    using tbDataSource::DefaultRowHeight;
    int DefaultRowHeight() override;

protected:
    void RaiseCellChanged(int row, int column, bool scrollIntoView) override;
    void RaiseCountChanged() override;
    void RaiseDataChanged() override;
    void RaiseRowChanged(int row, bool scrollIntoView) override;
};

} // namespace TarvoTabulon
