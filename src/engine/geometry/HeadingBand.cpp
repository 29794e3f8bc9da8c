// The heading band: its height, its space above the rows and the translucent header's placement.
#include "tbTabulonInternals.h"

// FIXME(engine): geometry — place the translucent header view, once there is one.
void tbTabulonInternals::AdjustVibrantHeader()
{
}
