/*
 * Wraps a QGroupBox, whose title is the only copy of the caption, so reading and setting go
 * straight to it.
 */
#include "DesktopGroupBox.h"

#include <QGroupBox>

DesktopGroupBox::DesktopGroupBox(QWidget* parent)
    : TextStyledControl(parent)
    , mBox(new QGroupBox(this))
{
    adoptInner(mBox);
}

DesktopGroupBox::~DesktopGroupBox() = default;

QString DesktopGroupBox::Caption() const
{
    return mBox->title();
}

void DesktopGroupBox::Caption(const QString& value)
{
    mBox->setTitle(value);
}

#include "moc_DesktopGroupBox.cpp"
