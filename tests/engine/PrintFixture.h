// Shared by the printing and PDF tests: the colours of a grid as it would stand on paper, distinct
// enough for probes: white and a pale blue for the rows, a grey heading with black text.
#pragma once

#include "CellPaintFixture.h"

inline constexpr Color kRowB { 0x00EEF2FAu };
inline constexpr Color kHeading { 0x00D0D0D0u };

inline void usePaperColours(tbTabulonInternals& grid)
{
    tbTabulonInternals::ColourSettings& c = grid.colours;
    c.miListBackgroundColorA = kPaper;
    c.miListBackgroundColorB = kRowB;
    c.miHeadingBGColor = kHeading;
    c.miHeadingTextColor = kText;
}
