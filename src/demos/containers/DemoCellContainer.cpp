/*
 * Applies the settings common to the demonstration containers and places their controls from
 * design records.
 */
#include "DemoCellContainer.h"

#include "Convert.h"
#include "Tabulon.h"

DemoCellContainer::DemoCellContainer(const ContainerDesign& design)
{
    Width(design.width);
    Height(design.height);
    FillCellWidth = true;
    FillCellHeight = true;
    Printable = true;
    WantsEvents = true;
    AllowFocus(false);
    AllowTabs(true);
    AllowFocusRing(false);
    BackgroundColor(design.background);
    HasBackgroundColor(false);
    Transparent(false);
}

DemoCellContainer::~DemoCellContainer() = default;

TarvoTabulon::Tabulon* DemoCellContainer::view() const
{
    // The cast yields null when View is empty or is no Tabulon, so callers test the result.
    return qobject_cast<TarvoTabulon::Tabulon*>(View.data());
}

void DemoCellContainer::centreVertically(DesktopUIControl& control)
{
    // Height 35 with a control of 20 gives 7.5, so 7; a control of 25 in 20 gives -2.
    control.Top(truncateToInt((Height() - control.Height()) / 2.0));
}

void DemoCellContainer::place(DesktopUIControl& control, const ControlDesign& design)
{
    control.setObjectName(QLatin1String(design.name));
    control.Left(design.left);
    control.Top(design.top);
    control.Width(design.width);
    control.Height(design.height);
    // Each flag is one bit: 5 locks left and right only.
    control.LockLeft(design.locks & LockedLeft);
    control.LockTop(design.locks & LockedTop);
    control.LockRight(design.locks & LockedRight);
    control.LockBottom(design.locks & LockedBottom);
    control.TabIndex(design.tabIndex);
}
