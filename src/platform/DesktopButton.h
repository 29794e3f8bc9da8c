// The framework's push button, over QPushButton.
//
//   Caption
//   Default    Return pressed in the window (and taken by nothing else) presses this button
//   Cancel     Escape likewise
//   Press()    presses the button from code: Pressed is raised as for a click
//   Event: Pressed
#pragma once

#include "TextStyledControl.h"

class QPushButton;

class DesktopButton : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopButton(QWidget* parent = nullptr);
    ~DesktopButton() override;

    QString Caption() const;
    void Caption(const QString& value);
    bool Default() const { return mDefault; }
    void Default(bool value);
    bool Cancel() const { return mCancel; }
    void Cancel(bool value) { mCancel = value; }
    void Press();

    Event<void()> Pressed;

private:
    QPushButton* mButton;
    bool mDefault = false;
    bool mCancel = false;
};
