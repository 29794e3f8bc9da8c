// Keys on the grid: navigation, key dispatch and cell actions.
#include "tbTabulonInternals.h"

// FIXME(engine): input — navigation and cell actions after KeyDown.
bool tbTabulonInternals::Event_KeyDown(const QString& key)
{
    return KeyDown(key);
}
