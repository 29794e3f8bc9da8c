// The framework's multi-line text area, over QTextEdit holding plain text (the shared members:
// DesktopTextControl.h). Lines wrap at the area's width; the vertical scroll bar shows when needed.
//
//   textHeight()   the height in points of the text laid out at the area's current width
//   heightShowingWholeLines(available)   a height for the area that shows no line cut in half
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
    // The height up to available at which the area's bottom edge cuts none of its lines: available when
    // the text fits, else the frame and the top margin over the lines that fit whole (one at least).
    int heightShowingWholeLines(int available) const;

protected:
    void applyAlignment(Qt::Alignment alignment) override;

private:
    QTextEdit* mEdit;
    bool mSettingText = false;
};
