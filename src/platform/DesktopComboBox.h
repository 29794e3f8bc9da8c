// The framework's combo box, over an editable QComboBox: a text field with a list of rows to choose from.
//
//   Text                 the field's text (any text, not only a row's)
//   InitialValue         the rows, one per line (as DesktopPopupMenu's)
//   AddRow(text), RowCount
//   SelectedRowIndex     the chosen row, -1 when the text is no row's; setting it puts the row's text in
//   AllowAutoComplete    True: typing completes from the rows
#pragma once

#include "TextStyledControl.h"

class QComboBox;

class DesktopComboBox : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopComboBox(QWidget* parent = nullptr);
    ~DesktopComboBox() override;

    QString Text() const;
    void Text(const QString& value);
    QString InitialValue() const;
    void InitialValue(const QString& value);
    void AddRow(const QString& text);
    int RowCount() const;
    int SelectedRowIndex() const;
    void SelectedRowIndex(int index);
    bool AllowAutoComplete() const { return mAllowAutoComplete; }
    void AllowAutoComplete(bool value);

private:
    QComboBox* mBox;
    bool mAllowAutoComplete = false;
};
