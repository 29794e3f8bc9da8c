// What a data source needs of a view that shows it: which data source the view is bound to now, and
// the notifications. The grid engine implements it:
//
//     class tbTabulonInternals : public TarvoScrollingCanvas, public HostView {
//         tbDataSource* boundDataSource() const override { return iDataSource.get(); }
//         void HandeDataSource_CountChanged() override;
//         ...
//     };
//
// A view registers with AddHost(this) when it binds a data source and leaves with removeHost(this)
// when it binds another one or closes. It must be a QObject: the data source holds it weakly through
// a QPointer (found by a cross cast at registration), so a destroyed view is skipped and never called.
#pragma once

class tbDataSource;

class HostView {
public:
    // The data source the view shows now (the engine's iDataSource); a view bound elsewhere is skipped.
    virtual tbDataSource* boundDataSource() const = 0;

    // Rows and columns are 0-based indexes as the data source passes them; the Booleans ask the view
    // to scroll the cell or row into view.
    virtual void HandeDataSource_CellChanged(int row, int column, bool scrollIntoView) = 0;
    virtual void HandeDataSource_ColumnAdded(int column) = 0;
    virtual void HandeDataSource_CountChanged() = 0;
    virtual void HandeDataSource_DataChanged() = 0;
    virtual void HandeDataSource_RowChanged(int row, bool scrollIntoView) = 0;
    virtual void HandeDataSource_SelectionChanged() = 0;
    // What the table tells of itself, whoever changed it: the row shows otherwise (a value, a format or
    // an attribute of it or of one of its cells), or the rows from row on stand at other heights (a
    // height, a hidden mark, a folder opened or closed). A view that made the change itself has brought
    // itself up to date already.
    virtual void HandeDataSource_RowAltered(int row) = 0;
    virtual void HandeDataSource_HeightsChanged(int row) = 0;

protected:
    ~HostView() = default;
};
