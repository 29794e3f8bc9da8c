// The framework's list box: rows of texts in columns under an optional header, over a QTableView that
// shows a row store of our own. Appending a row costs the same however many rows there are (the
// comparison demo fills one with 100,000 rows one at a time).
//
//   ColumnCount, HasHeader, HeaderAt(column) / HeaderAt(column, text)
//   InitialValue      lines (ending in a carriage return or a line feed) of fields separated by tabs;
//                     assigning replaces every row, and with HasHeader (set first) the first line gives
//                     the headings
//   AddRow(texts), RowCount, LastAddedRowIndex (-1 before the first), RemoveAllRows
//   CellTextAt(row, column) / CellTextAt(row, column, text)
//   CellCheckBoxValueAt(row, column) / CellCheckBoxValueAt(row, column, value)   the box a check-box
//                     column shows in each row
//   ColumnTypeAt(column) / ColumnTypeAt(column, type)   CellTypes below; CheckBox shows a box that a
//                     click turns
//   SelectedRowIndex  the first selected row, -1 for none; setting it selects that row alone (-1: none)
//   RowSelectionType  0 single, 1 multiple
//   DefaultRowHeight  points; -1 fits the font
//   HasBorder, HasHorizontalScrollbar, HasVerticalScrollbar, AllowAutoHideScrollbars (False: a shown
//   scroll bar stays while nothing scrolls), AllowResizableColumns (False: the columns share the width)
// A row or column outside the list box is out of bounds.
#pragma once

#include "TextStyledControl.h"

class ListBoxRows;
class QTableView;

class DesktopListBox : public TextStyledControl {
    Q_OBJECT
public:
    enum class CellTypes { Default = 0, Normal = 1, CheckBox = 2, TextField = 3, TextArea = 4 };
    enum class RowSelectionTypes { Single = 0, Multiple = 1 };

    explicit DesktopListBox(QWidget* parent = nullptr);
    ~DesktopListBox() override;

    int ColumnCount() const;
    void ColumnCount(int value);
    bool HasHeader() const;
    void HasHeader(bool value);
    QString HeaderAt(int column) const;
    void HeaderAt(int column, const QString& text);
    QString InitialValue() const { return mInitialValue; }
    void InitialValue(const QString& value);

    void AddRow(const QStringList& texts);
    int RowCount() const;
    int LastAddedRowIndex() const { return mLastAddedRowIndex; }
    void RemoveAllRows();
    QString CellTextAt(int row, int column) const;
    void CellTextAt(int row, int column, const QString& text);
    bool CellCheckBoxValueAt(int row, int column) const;
    void CellCheckBoxValueAt(int row, int column, bool value);
    CellTypes ColumnTypeAt(int column) const;
    void ColumnTypeAt(int column, CellTypes type);

    int SelectedRowIndex() const;
    void SelectedRowIndex(int row);
    RowSelectionTypes RowSelectionType() const { return mRowSelectionType; }
    void RowSelectionType(RowSelectionTypes value);
    int DefaultRowHeight() const { return mDefaultRowHeight; }
    void DefaultRowHeight(int value);
    bool HasBorder() const;
    void HasBorder(bool value);
    bool HasHorizontalScrollbar() const { return mHasHorizontalScrollbar; }
    void HasHorizontalScrollbar(bool value);
    bool HasVerticalScrollbar() const { return mHasVerticalScrollbar; }
    void HasVerticalScrollbar(bool value);
    bool AllowAutoHideScrollbars() const { return mAllowAutoHideScrollbars; }
    void AllowAutoHideScrollbars(bool value);
    bool AllowResizableColumns() const { return mAllowResizableColumns; }
    void AllowResizableColumns(bool value);

protected:
    bool filterInnerEvent(QEvent* event) override;

private:
    void checkCell(int row, int column) const;
    void applyScrollbars();
    void applyColumnSizing();
    void applyRowHeight();

    ListBoxRows* mRows;
    QTableView* mView;
    QString mInitialValue;
    int mLastAddedRowIndex = -1;
    int mDefaultRowHeight = -1;
    RowSelectionTypes mRowSelectionType = RowSelectionTypes::Single;
    bool mHasHorizontalScrollbar = true;
    bool mHasVerticalScrollbar = true;
    bool mAllowAutoHideScrollbars = true;
    bool mAllowResizableColumns = false;
};
