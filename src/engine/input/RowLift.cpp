// Lifting rows for dragging, and tracking them while they are dragged to a new place.
#include "tbTabulonInternals.h"

// FIXME(engine): input — lift the pressed rows.
void tbTabulonInternals::HandleTimer_HoldingMouse(TimerTVK* timer)
{
    Q_UNUSED(timer);
}
