// The framework's single-line text field, over QLineEdit (the shared members: DesktopTextControl.h).
//
//   Hint        the grey text shown while the field is empty
//   Password    True: the text is shown masked
#pragma once

#include "DesktopTextControl.h"

class QLineEdit;

class DesktopTextField : public DesktopTextControl {
    Q_OBJECT
public:
    explicit DesktopTextField(QWidget* parent = nullptr);
    ~DesktopTextField() override;

    DESKTOP_TEXT_CONTROL_MEMBERS
    QString Hint() const;
    void Hint(const QString& value);
    bool Password() const;
    void Password(bool value);

protected:
    void applyAlignment(Qt::Alignment alignment) override;

private:
    QLineEdit* mEdit;
};
