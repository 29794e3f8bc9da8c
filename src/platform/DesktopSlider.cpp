/*
 * Hands a new QSlider to RangeControl and adds no behaviour itself.
 */
#include "DesktopSlider.h"

#include <QSlider>

DesktopSlider::DesktopSlider(QWidget* parent)
    : RangeControl(parent, new QSlider)
{
}

DesktopSlider::~DesktopSlider() = default;

#include "moc_DesktopSlider.cpp"
