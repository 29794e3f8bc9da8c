// The framework's check box, over QCheckBox.
//
//   Caption
//   Value          True while checked
//   VisualState    0 unchecked, 1 checked, 2 mixed (shown as partly checked; Value False). A click always
//                  leaves it checked or unchecked: from mixed it becomes checked.
//   Event: ValueChanged, raised on every change of the state, whether made by the user or by code
#pragma once

#include "TextStyledControl.h"

class QCheckBox;

class DesktopCheckBox : public TextStyledControl {
    Q_OBJECT
public:
    enum class VisualStates { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit DesktopCheckBox(QWidget* parent = nullptr);
    ~DesktopCheckBox() override;

    QString Caption() const;
    void Caption(const QString& value);
    bool Value() const;
    void Value(bool value);
    VisualStates VisualState() const;
    void VisualState(VisualStates value);

    Event<void()> ValueChanged;

private:
    QCheckBox* mBox;
};
