/*
 * Builds the options panel as a host with a single pane that fills it. The pane creates its
 * controls as its own children at fixed places, and the window's handlers reach them through
 * OptionPane1() and the pane's public pointers. The pane's size comes from the host, which gives
 * it its whole area at every resize.
 */
#include "OptionScroller.h"

#include "DesktopCheckBox.h"
#include "DesktopPopupMenu.h"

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
    // Disabled, so a click cannot switch it on, and the row handlers that read it go on building
    // real rows.
    onDemandCheckbox->Enabled(false);
    CompareRows = new DesktopCheckBox(this);
    CompareRows->setObjectName(QStringLiteral("CompareRows"));
    CompareRows->Caption(QStringLiteral("CompareRows"));
    CompareRows->Left(20);
    CompareRows->Top(44);
    CompareRows->Width(120);
    CompareRows->Height(20);
    colSelect = new DesktopPopupMenu(this);
    colSelect->setObjectName(QStringLiteral("colSelect"));
    colSelect->Left(20);
    colSelect->Top(68);
    colSelect->Width(120);
    colSelect->Height(20);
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
