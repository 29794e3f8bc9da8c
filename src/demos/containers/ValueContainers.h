// Cell containers whose control shows the value of the cell they stand for: each reads its cell when the
// grid fills it and writes the control's state back when the grid takes it from the cell, also when the
// user left it untouched (the grid raises CellTextChanged for that write).
//
//   SliderContainer     Slider1, the cell's whole number 0 ... 100 (an empty cell: 0)
//   TextAreaContainer   TextArea1, the cell's text, and Label1, a hidden copy it is measured by: its
//                       print height is the text's height wrapped to the cell's width, plus 10. In a
//                       cell too low for the text, TextArea1 shows the lines that fit whole
//   PopupContainer      PopupMenu1 with "1" ... "5", the cell's index 0 ... 4 (-1 and an empty cell: none)
//   TextFieldContainer  TextArea1 (a text field), the cell's text
//   RadioContainer      RadioButton1 ... RadioButton4 ("A" ... "D") in GroupBox1, the cell's index 0 ... 3;
//                       any other number leaves the buttons as they were, and none selected writes nothing
//
// Numbers read into the value containers are truncated to Integers, which is what they write back; the
// text containers write Strings.
#pragma once

#include "DemoCellContainer.h"

class DesktopGroupBox;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopRadioButton;
class DesktopSlider;
class DesktopTextArea;
class DesktopTextField;

class SliderContainer : public DemoContainer<SliderContainer> {
public:
    SliderContainer();
    DesktopSlider* Slider1() const { return mSlider1; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();

    DesktopSlider* mSlider1;
};

class TextAreaContainer : public DemoContainer<TextAreaContainer> {
public:
    TextAreaContainer();
    DesktopTextArea* TextArea1() const { return mTextArea1; }
    DesktopLabel* Label1() const { return mLabel1; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();
    void Event_SetPrintHeight(int& height, int width);
    // In a cell lower than its text, the text area ends under its last whole line.
    void showWholeLines();

    DesktopTextArea* mTextArea1;
    DesktopLabel* mLabel1;
};

class PopupContainer : public DemoContainer<PopupContainer> {
public:
    PopupContainer();
    DesktopPopupMenu* PopupMenu1() const { return mPopupMenu1; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();

    DesktopPopupMenu* mPopupMenu1;
};

class TextFieldContainer : public DemoContainer<TextFieldContainer> {
public:
    TextFieldContainer();
    DesktopTextField* TextArea1() const { return mTextArea1; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();

    DesktopTextField* mTextArea1;
};

class RadioContainer : public DemoContainer<RadioContainer> {
public:
    RadioContainer();
    DesktopGroupBox* GroupBox1() const { return mGroupBox1; }
    DesktopRadioButton* RadioButton1() const { return mRadioButtons[0]; }
    DesktopRadioButton* RadioButton2() const { return mRadioButtons[1]; }
    DesktopRadioButton* RadioButton3() const { return mRadioButtons[2]; }
    DesktopRadioButton* RadioButton4() const { return mRadioButtons[3]; }

private:
    bool Event_PopulateValues();
    void Event_DepopulateValues();

    DesktopGroupBox* mGroupBox1;
    DesktopRadioButton* mRadioButtons[4];
};
