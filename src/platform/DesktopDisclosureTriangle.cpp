/*
 * Draws a checkable tool button as a bare arrow and keeps the open state in the button's checked
 * flag. Clicks and code both pass through its toggled signal, which turns the arrow and then
 * raises ValueChanged.
 */
#include "DesktopDisclosureTriangle.h"

#include "Guard.h"

#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

namespace {
// The arrow alone, without the button's panel, in a small square at the middle of the control.
class TriangleButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        // At most 13 a side, less in a smaller control: at 20 by 30 the square starts at 3, 8.
        const int side = std::min({ 13, width(), height() });
        option.rect = QRect((width() - side) / 2, (height() - side) / 2, side, side);
        const QStyle::PrimitiveElement arrow = arrowType() == Qt::DownArrow ? QStyle::PE_IndicatorArrowDown
            : arrowType() == Qt::LeftArrow                                  ? QStyle::PE_IndicatorArrowLeft
                                                                            : QStyle::PE_IndicatorArrowRight;
        painter.drawPrimitive(arrow, option);
    }
};
} // namespace

DesktopDisclosureTriangle::DesktopDisclosureTriangle(QWidget* parent)
    : DesktopUIControl(parent)
    , mButton(new TriangleButton(this))
{
    mButton->setCheckable(true);
    adoptInner(mButton);
    // No toggled signal has come yet, so the first arrow is set by hand.
    showArrow();
    connect(mButton, &QToolButton::toggled, this, [this] {
        // The arrow turns before the handler runs, and setting an unchanged Value does neither.
        showArrow();
        guarded([this] { ValueChanged(); });
    });
}

DesktopDisclosureTriangle::~DesktopDisclosureTriangle() = default;

bool DesktopDisclosureTriangle::Value() const
{
    return mButton->isChecked();
}

void DesktopDisclosureTriangle::Value(bool value)
{
    mButton->setChecked(value);
}

void DesktopDisclosureTriangle::Facing(int value)
{
    mFacing = value;
    showArrow();
}

void DesktopDisclosureTriangle::showArrow()
{
    // Open wins over Facing, so a new Facing shows once closed; values other than 1 point right.
    mButton->setArrowType(Value() ? Qt::DownArrow : mFacing == 1 ? Qt::LeftArrow : Qt::RightArrow);
}

#include "moc_DesktopDisclosureTriangle.cpp"
