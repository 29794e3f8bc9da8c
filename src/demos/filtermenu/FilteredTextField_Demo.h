// FilteredTextField_Demo: the filtered text field at work on eight fruit names, beside a plain text field
// that takes the focus when it leaves the filtered one. The window fills the field's menu when it opens
// and puts the menu back under the field whenever the window moves; the rest is the field's and the
// menu's own behaviour. Its one instance: sharedWindow<FilteredTextField_Demo>() (SharedWindow.h).
#pragma once

#include "DesktopWindow.h"

class DesktopLabel;
class DesktopTextField;
class FloatingMenuFilteredTextFieldTVK;

class FilteredTextField_Demo : public DesktopWindow {
    Q_OBJECT
public:
    FilteredTextField_Demo();
    ~FilteredTextField_Demo() override;

    FloatingMenuFilteredTextFieldTVK* FloatingFilteredTextFieldTVK1 = nullptr;
    DesktopLabel* Label2 = nullptr;
    DesktopTextField* TextField1 = nullptr;

private:
    void Event_Opening();
    void Event_Moved();
};
