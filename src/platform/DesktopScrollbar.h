// The framework's scroll bar, over QScrollBar (the range and its event: RangeControl.h). Qt sizes the
// thumb by PageStep against the range.
#pragma once

#include "RangeControl.h"

class DesktopScrollbar : public RangeControl {
    Q_OBJECT
public:
    explicit DesktopScrollbar(QWidget* parent = nullptr);
    ~DesktopScrollbar() override;
};
