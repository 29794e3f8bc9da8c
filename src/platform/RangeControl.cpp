/*
 * Passes each property straight to one QAbstractSlider, which alone holds the range state, and
 * turns its valueChanged signal into the ValueChanged event.
 */
#include "RangeControl.h"

#include "Guard.h"

#include <QAbstractSlider>

RangeControl::RangeControl(QWidget* parent, QAbstractSlider* range)
    : DesktopUIControl(parent)
    , mRange(range)
{
    mRange->setParent(this);
    adoptInner(mRange);
    connect(mRange, &QAbstractSlider::valueChanged, this, [this] { guarded([this] { ValueChanged(); }); });
}

RangeControl::~RangeControl() = default;

int RangeControl::MinimumValue() const
{
    return mRange->minimum();
}

void RangeControl::MinimumValue(int value)
{
    // A minimum above the maximum takes the maximum up with it; a value left below moves up too,
    // which raises ValueChanged.
    mRange->setMinimum(value);
}

int RangeControl::MaximumValue() const
{
    return mRange->maximum();
}

void RangeControl::MaximumValue(int value)
{
    mRange->setMaximum(value);
}

int RangeControl::Value() const
{
    return mRange->value();
}

void RangeControl::Value(int value)
{
    // Clamped to the range as it stands, so set the limits first: with a maximum of 99, 150
    // becomes 99. An unchanged value raises no event.
    mRange->setValue(value);
}

int RangeControl::LineStep() const
{
    return mRange->singleStep();
}

void RangeControl::LineStep(int value)
{
    mRange->setSingleStep(value);
}

int RangeControl::PageStep() const
{
    return mRange->pageStep();
}

void RangeControl::PageStep(int value)
{
    mRange->setPageStep(value);
}

bool RangeControl::AllowLiveScrolling() const
{
    return mRange->hasTracking();
}

void RangeControl::AllowLiveScrolling(bool value)
{
    mRange->setTracking(value);
}

void RangeControl::resizeEvent(QResizeEvent* event)
{
    DesktopUIControl::resizeEvent(event);
    // A square control, say 20 x 20, comes out horizontal.
    mRange->setOrientation(height() > width() ? Qt::Vertical : Qt::Horizontal);
}

#include "moc_RangeControl.cpp"
