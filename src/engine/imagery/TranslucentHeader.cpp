// The translucent header: a native visual-effect view behind the heading.
#include "tbTabulonInternals.h"

// FIXME(engine): imagery — make and place the translucent view behind the heading.
void tbTabulonInternals::iEnableVibrantHeader()
{
    header.iStaticHeader = true;
}
