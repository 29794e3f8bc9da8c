// Cell containers of several controls, and containers that only display.
//
//   ButtonContainer    PushButton2 "OK" and PushButton1 "Cancel": each shows "OK Row:n" or "Cancel Row:n"
//                      for the row the container stands for; the cell's value plays no part
//   ComboContainer     ComboBox1 (editable, "a" ... "f") and CheckBox1 (captioned row:column): the cell
//                      holds both as one Pair of the text and the check state; any other value shows an
//                      empty text, unchecked, until the live container leaves the cell and writes its pair
//   TextContainer      Label1 with the cell's display text, in the selection look's text colour, beside
//                      DisclosureTriangle1, which belongs to the control alone (not the row's expansion)
//   DetailsContainer   display only (never live, passed by Tab): Label1 "Details: Row r, Column c" and the
//                      italic note Label2, in the highlight colour on a row that is not selected
//
// The compound containers centre their controls vertically whenever the grid gives them a cell's height.
#pragma once

#include "DemoCellContainer.h"

class DesktopButton;
class DesktopCheckBox;
class DesktopComboBox;
class DesktopDisclosureTriangle;
class DesktopLabel;

class ButtonContainer : public DemoContainer<ButtonContainer> {
public:
    ButtonContainer();
    DesktopButton* PushButton1() const { return mPushButton1; }
    DesktopButton* PushButton2() const { return mPushButton2; }

private:
    void centreButtons();

    DesktopButton* mPushButton1;
    DesktopButton* mPushButton2;
};

class ComboContainer : public DemoContainer<ComboContainer> {
public:
    ComboContainer();
    DesktopComboBox* ComboBox1() const { return mComboBox1; }
    DesktopCheckBox* CheckBox1() const { return mCheckBox1; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();

    DesktopComboBox* mComboBox1;
    DesktopCheckBox* mCheckBox1;
};

class TextContainer : public DemoContainer<TextContainer> {
public:
    TextContainer();
    DesktopLabel* Label1() const { return mLabel1; }
    DesktopDisclosureTriangle* DisclosureTriangle1() const { return mDisclosureTriangle1; }

private:
    bool Event_PopulateValues();

    DesktopLabel* mLabel1;
    DesktopDisclosureTriangle* mDisclosureTriangle1;
};

class DetailsContainer : public DemoContainer<DetailsContainer> {
public:
    DetailsContainer();
    DesktopLabel* Label1() const { return mLabel1; }
    DesktopLabel* Label2() const { return mLabel2; }

private:
    bool Event_PopulateValues();

    DesktopLabel* mLabel1;
    DesktopLabel* mLabel2;
};
