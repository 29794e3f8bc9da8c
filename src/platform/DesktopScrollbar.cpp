/*
 * Hands a new QScrollBar to RangeControl and adds no behaviour itself.
 */
#include "DesktopScrollbar.h"

#include <QScrollBar>

DesktopScrollbar::DesktopScrollbar(QWidget* parent)
    : RangeControl(parent, new QScrollBar)
{
}

DesktopScrollbar::~DesktopScrollbar() = default;

#include "moc_DesktopScrollbar.cpp"
