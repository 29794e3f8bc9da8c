// The framework's group box, over QGroupBox: a frame with a caption around the controls made inside it
// (children of the group box, placed like every control in the coordinates of the enclosing window or
// container, DesktopUIControl.h).
//
//   Caption
#pragma once

#include "TextStyledControl.h"

class QGroupBox;

class DesktopGroupBox : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopGroupBox(QWidget* parent = nullptr);
    ~DesktopGroupBox() override;

    QString Caption() const;
    void Caption(const QString& value);

private:
    QGroupBox* mBox;
};
