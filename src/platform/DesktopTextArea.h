// The framework's multi-line text area, over QTextEdit holding plain text (the shared members:
// DesktopTextControl.h). Lines wrap at the area's width; the vertical scroll bar shows when needed.
//
//   textHeight()   the height in points of the text laid out at the area's current width
#pragma once

#include "DesktopTextControl.h"

class QTextEdit;

class DesktopTextArea : public DesktopTextControl {
    Q_OBJECT
public:
    explicit DesktopTextArea(QWidget* parent = nullptr);
    ~DesktopTextArea() override;

    DESKTOP_TEXT_CONTROL_MEMBERS

    double textHeight() const;

protected:
    void applyAlignment(Qt::Alignment alignment) override;

private:
    QTextEdit* mEdit;
    bool mSettingText = false;
};
