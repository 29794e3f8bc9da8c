// The engine's pictures of columns and dragged rows end where they got to when their drawing fails: the
// picture stays as far as it was drawn and nothing else has changed. A debug build reports the failure;
// a release build keeps quiet, since a report would stop a drag for a picture that is merely
// incomplete.
#pragma once

#include "Guard.h"

// Call from a catch block only.
inline void noteUnfinishedPicture() noexcept
{
#ifndef NDEBUG
    reportCurrentException();
#endif
}
