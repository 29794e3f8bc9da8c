// A cell container of one text field over its cell's text, which it hands back as it leaves the cell:
// the engine's and the control's tests of live containers type into it.
#pragma once

#include "editing/CellContainer.h"
#include "tbTabulonInternals.h"

#include <QLineEdit>

class FieldBox : public TarvoTabulon::CellContainer {
public:
    explicit FieldBox(QWidget* parent = nullptr)
        : CellContainer(parent)
    {
        resize(60, 20);
        field = new QLineEdit(this);
        field->setGeometry(2, 2, 56, 16);
        PopulateValues.implement([this] {
            field->setText(View->iCell(Row, Column));
            return false;
        });
        DepopulateValues.implement([this] { View->iCell(Row, Column, true, field->text()); });
    }
    CellContainer* newInstance() const override { return new FieldBox; }
    QLineEdit* field = nullptr;
};
