// The grid's answer to a resize of the control and to a change of the zoom.
#include "TimerTVK.h"
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — widths, caches and bounds after a resize.
void tbTabulonInternals::Event_Resized()
{
    Resized();
}

// FIXME(engine): geometry — widths, caches and bounds during a resize.
void tbTabulonInternals::Event_Resizing()
{
    Resizing();
}

// FIXME(engine): geometry — geometry and caches for the new zoom.
void tbTabulonInternals::Event_ZoomChanged()
{
    InvalidateAllCells();
    iInvalidateHeader();
    timers.zoomRerenderTimer->Mode(1);
    ZoomChanged();
}
