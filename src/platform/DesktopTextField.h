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
    QString Hint() const;
    void Hint(const QString& value);
    bool Password() const;
    void Password(bool value);

protected:
    void applyAlignment(Qt::Alignment alignment) override;

private:
    QLineEdit* mEdit;
};
