// The framework's popup menu, over a QComboBox that cannot be edited. Rows are texts with a tag each;
// a new popup has none and selects none, and adding rows selects nothing.
//
//   InitialValue                the rows, one per line (lines end in a carriage return or a line feed;
//                               an empty line is a row of empty text); assigning replaces every row
//   AddRow(text), RemoveAllRows, RowCount, LastRowIndex
//   RowValueAt(index)           a row's text
//   RowTagAt(index), RowTagAt(index, tag)
//   SelectedRowIndex            -1 for none; an index outside the rows is out of bounds
//   SelectedRowValue, SelectedRowText   the selected row's text, empty for none
//   Event: SelectionChanged(item) after every change of the selected row, by the user or by code; item
//   holds the row's text and tag (Nil when no row is selected)
#pragma once

#include "TextStyledControl.h"

#include <QVariant>
#include <memory>

class DesktopMenuItem;
class QComboBox;

class DesktopPopupMenu : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopPopupMenu(QWidget* parent = nullptr);
    ~DesktopPopupMenu() override;

    QString InitialValue() const;
    void InitialValue(const QString& value);
    void AddRow(const QString& text);
    void RemoveAllRows();
    int RowCount() const;
    int LastRowIndex() const { return RowCount() - 1; }
    QString RowValueAt(int index) const;
    QVariant RowTagAt(int index) const;
    void RowTagAt(int index, const QVariant& tag);
    int SelectedRowIndex() const;
    void SelectedRowIndex(int index);
    QString SelectedRowValue() const;
    QString SelectedRowText() const { return SelectedRowValue(); }

    Event<void(const std::shared_ptr<DesktopMenuItem>& item)> SelectionChanged;

private:
    void checkIndex(int index) const;

    QComboBox* mBox;
};
