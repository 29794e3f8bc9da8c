// The options panel's host: the panel OptionPane1 at its top left and a vertical scroll bar ScrollBar1
// along its right edge. It scrolls by moving the panel (the panel's Top is always minus the bar's value);
// the wheel drives the bar, three points a step, without taking the wheel event. The range lets the
// panel's bottom rise 20 points above the host's at its end.
#pragma once

#include "DesktopWindow.h"
#include "OptionPane.h"

class DesktopScrollbar;

class OptionScroller : public DesktopContainer {
    Q_OBJECT
public:
    explicit OptionScroller(QWidget* parent = nullptr);
    ~OptionScroller() override;

    DesktopScrollbar* ScrollBar1() const { return mScrollBar1; }
    OptionPane* OptionPane1() const { return mOptionPane1; }

    void ScrollBar1_ValueChanged();
    bool Event_MouseDown();
    bool Event_MouseWheel(int deltaY);
    void Event_Opening();
    void Event_Resized();

private:
    void _Layout();
    void _CreateControls0();

    DesktopScrollbar* mScrollBar1 = nullptr;
    OptionPane* mOptionPane1 = nullptr;
};
