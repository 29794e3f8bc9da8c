// The framework's progress wheel: a small spinning wheel that says work is going on, turning while it is
// shown.
#pragma once

#include "DesktopUIControl.h"

class QTimer;

class DesktopProgressWheel : public DesktopUIControl {
    Q_OBJECT
public:
    explicit DesktopProgressWheel(QWidget* parent = nullptr);
    ~DesktopProgressWheel() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* mTimer;
    int mStep = 0;
};
