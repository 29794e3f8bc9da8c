// The translucent header. The platform has no blur-behind view to show the heading through, so the
// request only keeps the heading at the top while the content is pulled down, as a translucent header
// would; the overlay layer goes on drawing the heading, and no header view is made.
#include "tbTabulonInternals.h"

void tbTabulonInternals::iEnableVibrantHeader()
{
    header.iStaticHeader = true;
}
