// Opening, closing and activation of the grid, and its answers to changes of the backing scale and of
// the theme.
#include "DataSource.h"
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>

// FIXME(engine): lifecycle — the whole opening: data source from getDataSource, layers, copy
// separators, first layout, the column completion armed.
void tbTabulonInternals::Event_Opening()
{
    Opening();
}

// FIXME(engine): lifecycle — the whole closing: editor, notifications, date chooser, containers.
void tbTabulonInternals::Event_Closing()
{
    Closing();
    timers.AddRowCompleteTimer->Mode(0);
    timers.ChangeTimer->Mode(0);
    timers.HoldingTimer->Mode(0);
    timers.HoveringTimer->Mode(0);
    timers.zoomRerenderTimer->Mode(0);
    iDataSource->removeHost(this);
}

// FIXME(engine): lifecycle — double-click flag and containers.
void tbTabulonInternals::Event_Activated()
{
    iInvalidateHeader();
    if (!isOpen)
        return;
    Invalidate();
    isActive(true);
    Activated();
}

// FIXME(engine): lifecycle — abandon a drag in preparation and an edit.
void tbTabulonInternals::Event_Deactivated()
{
    iInvalidateHeader();
    timers.HoldingTimer->Mode(0);
    Refresh(false);
    Deactivated();
}

// FIXME(engine): lifecycle — the picture caches of the native controls and the layer size.
void tbTabulonInternals::Event_BackingScaleChanged(double scale)
{
    InvalidateAllCells();
    iInvalidateHeader();
    BackingScaleChanged(scale);
    Refresh(false);
}

void tbTabulonInternals::Event_ThemeChanged()
{
    InvalidateAllCells();
    doRaiseThemechanged();
}

void tbTabulonInternals::doRaiseThemechanged()
{
    // Reading the appearance raises the canvas's theme event, which comes back here.
    if (windowState.inThemeChanged)
        return;
    const QScopedValueRollback<bool> guard(windowState.inThemeChanged, true);
    UpdateDarkMode();
    UpdateSystemColors();
    UpdateBorderColor();
    controlImages.CHeckBoxImageValid = false;
    controlImages.PopupArrowsImage.reset();
    ThemeChanged();
    iRedraw();
}
