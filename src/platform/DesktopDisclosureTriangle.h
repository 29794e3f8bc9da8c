// The framework's disclosure triangle, over a checkable QToolButton that shows an arrow.
//
//   Value     True while open: the arrow points down; closed, it points the way Facing says
//   Facing    0 right, 1 left
//   A click turns it.  Event: ValueChanged, after every change of Value, by the user or by code
#pragma once

#include "DesktopUIControl.h"

class QToolButton;

class DesktopDisclosureTriangle : public DesktopUIControl {
    Q_OBJECT
public:
    explicit DesktopDisclosureTriangle(QWidget* parent = nullptr);
    ~DesktopDisclosureTriangle() override;

    bool Value() const;
    void Value(bool value);
    int Facing() const { return mFacing; }
    void Facing(int value);

    Event<void()> ValueChanged;

private:
    void showArrow();

    QToolButton* mButton;
    int mFacing = 0;
};
