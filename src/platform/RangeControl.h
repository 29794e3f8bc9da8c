// What the framework's slider and scroll bar share, over QAbstractSlider. The control is vertical while it
// is taller than wide, horizontal otherwise.
//
//   MinimumValue, MaximumValue, Value   Value stays within the range
//   LineStep, PageStep                  the steps of an arrow key or arrow and of a click in the track
//   AllowLiveScrolling                  True: Value follows the thumb while it is dragged; False: it
//                                       changes when the thumb is let go
//   Event: ValueChanged, after every change of Value, by the user or by code
#pragma once

#include "DesktopUIControl.h"

class QAbstractSlider;

class RangeControl : public DesktopUIControl {
    Q_OBJECT
public:
    ~RangeControl() override;

    int MinimumValue() const;
    void MinimumValue(int value);
    int MaximumValue() const;
    void MaximumValue(int value);
    int Value() const;
    void Value(int value);
    int LineStep() const;
    void LineStep(int value);
    int PageStep() const;
    void PageStep(int value);
    bool AllowLiveScrolling() const;
    void AllowLiveScrolling(bool value);

    Event<void()> ValueChanged;

protected:
    // range: the Qt control, a child of this control.
    RangeControl(QWidget* parent, QAbstractSlider* range);
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractSlider* mRange;
};
