// In-place editing of cells: starting, placing and ending the editor, its keys and events.
#include "tbTabulonInternals.h"

// FIXME(engine): editing — start editing the cell under the mouse.
void tbTabulonInternals::HandleTimer_HoveringMouse(TimerTVK* timer)
{
    Q_UNUSED(timer);
}
