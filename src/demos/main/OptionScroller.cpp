#include "OptionScroller.h"

#include "DesktopCheckBox.h"

OptionPane::OptionPane(QWidget* parent)
    : DesktopUIControl(parent)
{
    onDemandCheckbox = new DesktopCheckBox(this);
    onDemandCheckbox->setObjectName(QStringLiteral("onDemandCheckbox"));
    onDemandCheckbox->Caption(QStringLiteral("onDemand"));
    onDemandCheckbox->Left(20);
    onDemandCheckbox->Top(20);
    onDemandCheckbox->Width(120);
    onDemandCheckbox->Height(20);
    onDemandCheckbox->Enabled(false);
}

OptionPane::~OptionPane() = default;

OptionScroller::OptionScroller(QWidget* parent)
    : DesktopUIControl(parent)
    , mPane(new OptionPane(this))
{
}

void OptionScroller::resizeEvent(QResizeEvent* event)
{
    DesktopUIControl::resizeEvent(event);
    mPane->setGeometry(rect());
}

OptionScroller::~OptionScroller() = default;
