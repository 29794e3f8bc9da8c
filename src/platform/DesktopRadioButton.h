// The framework's radio button, over QRadioButton. The radio buttons with one parent form a group: when
// one becomes selected the others are cleared. All of a group may be clear at first; a click on the
// selected button keeps it selected.
//
//   Caption
//   Value      True while selected
//   Event: ValueChanged, raised for each button whose Value changes, by the user or by code
#pragma once

#include "TextStyledControl.h"

class QRadioButton;

class DesktopRadioButton : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopRadioButton(QWidget* parent = nullptr);
    ~DesktopRadioButton() override;

    QString Caption() const;
    void Caption(const QString& value);
    bool Value() const;
    void Value(bool value);

    Event<void()> ValueChanged;

private:
    void clearSiblings();

    QRadioButton* mButton;
};
