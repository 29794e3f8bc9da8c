/*
 * Maps the check box's three states to and from Qt's check states, which the inner box alone
 * holds. Clicks and code both end in setCheckState, whose stateChanged signal raises ValueChanged,
 * so setting the state it already has raises nothing.
 */
#include "DesktopCheckBox.h"

#include "Guard.h"

#include <QCheckBox>

namespace {
// Qt cycles a tri-state box through its mixed state; the framework's user never chooses it.
class TwoStateClickBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override
    {
        // Anything but checked becomes checked, so mixed goes to checked and the next click to
        // unchecked.
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        setTristate(false);
    }
};
} // namespace

DesktopCheckBox::DesktopCheckBox(QWidget* parent)
    : TextStyledControl(parent)
    , mBox(new TwoStateClickBox(this))
{
    adoptInner(mBox);
    connect(mBox, &QCheckBox::stateChanged, this, [this] { guarded([this] { ValueChanged(); }); });
}

DesktopCheckBox::~DesktopCheckBox() = default;

QString DesktopCheckBox::Caption() const
{
    return mBox->text();
}

void DesktopCheckBox::Caption(const QString& value)
{
    mBox->setText(value);
}

bool DesktopCheckBox::Value() const
{
    // Qt's isChecked() is true for a partly checked box as well, so the state itself is compared.
    return mBox->checkState() == Qt::Checked;
}

void DesktopCheckBox::Value(bool value)
{
    VisualState(value ? VisualStates::Checked : VisualStates::Unchecked);
}

DesktopCheckBox::VisualStates DesktopCheckBox::VisualState() const
{
    switch (mBox->checkState()) {
    case Qt::Checked:
        return VisualStates::Checked;
    case Qt::PartiallyChecked:
        return VisualStates::Indeterminate;
    default:
        return VisualStates::Unchecked;
    }
}

void DesktopCheckBox::VisualState(VisualStates value)
{
    const Qt::CheckState state = value == VisualStates::Checked ? Qt::Checked
        : value == VisualStates::Indeterminate                  ? Qt::PartiallyChecked
                                                                : Qt::Unchecked;
    // Only the mixed state needs a tri-state box; leaving it turns that off again.
    mBox->setTristate(state == Qt::PartiallyChecked);
    mBox->setCheckState(state);
}

#include "moc_DesktopCheckBox.cpp"
