#include "DesktopRadioButton.h"

#include "Guard.h"

#include <QPointer>
#include <QRadioButton>

namespace {
// Each button sits in a control of its own, so Qt's grouping by parent would never apply: the group is
// kept by DesktopRadioButton, and a click only ever selects.
class SelectOnlyRadioButton : public QRadioButton {
public:
    explicit SelectOnlyRadioButton(QWidget* parent)
        : QRadioButton(parent)
    {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { setChecked(true); }
};
} // namespace

DesktopRadioButton::DesktopRadioButton(QWidget* parent)
    : TextStyledControl(parent)
    , mButton(new SelectOnlyRadioButton(this))
{
    adoptInner(mButton);
    connect(mButton, &QRadioButton::toggled, this, [this](bool on) {
        QPointer<DesktopRadioButton> alive(this);
        if (on)
            clearSiblings();
        if (alive)
            guarded([this] { ValueChanged(); });
    });
}

DesktopRadioButton::~DesktopRadioButton() = default;

QString DesktopRadioButton::Caption() const
{
    return mButton->text();
}

void DesktopRadioButton::Caption(const QString& value)
{
    mButton->setText(value);
}

bool DesktopRadioButton::Value() const
{
    return mButton->isChecked();
}

void DesktopRadioButton::Value(bool value)
{
    mButton->setChecked(value);
}

void DesktopRadioButton::clearSiblings()
{
    if (!parentWidget())
        return;
    const QList<DesktopRadioButton*> group
        = parentWidget()->findChildren<DesktopRadioButton*>(Qt::FindDirectChildrenOnly);
    for (DesktopRadioButton* other : group) {
        if (other != this)
            other->Value(false);
    }
}

#include "moc_DesktopRadioButton.cpp"
