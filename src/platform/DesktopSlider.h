// The framework's slider, over QSlider without tick marks (the range and its event: RangeControl.h).
#pragma once

#include "RangeControl.h"

class DesktopSlider : public RangeControl {
    Q_OBJECT
public:
    explicit DesktopSlider(QWidget* parent = nullptr);
    ~DesktopSlider() override;
};
