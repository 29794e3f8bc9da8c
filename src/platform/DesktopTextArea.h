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

    QString Text() const override;
    void Text(const QString& value) override;
    int SelectionStart() const override;
    void SelectionStart(int value) override;
    int SelectionLength() const override;
    void SelectionLength(int value) override;
    QString SelectedText() const override;
    void SelectedText(const QString& value) override;
    bool ReadOnly() const override;
    void ReadOnly(bool value) override;
    bool HasBorder() const override;
    void HasBorder(bool value) override;

    double textHeight() const;

protected:
    void applyAlignment(Qt::Alignment alignment) override;

private:
    QTextEdit* mEdit;
    bool mSettingText = false;
};
