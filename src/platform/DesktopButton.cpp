#include "DesktopButton.h"

#include "Guard.h"

#include <QPushButton>

DesktopButton::DesktopButton(QWidget* parent)
    : TextStyledControl(parent)
    , mButton(new QPushButton(this))
{
    // The window presses its default button itself (DesktopWindow), as a plain widget has no dialog's.
    mButton->setAutoDefault(false);
    adoptInner(mButton);
    connect(mButton, &QPushButton::clicked, this, [this] { guarded([this] { Pressed(); }); });
}

DesktopButton::~DesktopButton() = default;

QString DesktopButton::Caption() const
{
    return mButton->text();
}

void DesktopButton::Caption(const QString& value)
{
    mButton->setText(value);
}

// Drawn as the default button, as the framework shows it.
void DesktopButton::Default(bool value)
{
    mDefault = value;
    mButton->setDefault(value);
}

void DesktopButton::Press()
{
    Pressed();
}

#include "moc_DesktopButton.cpp"
