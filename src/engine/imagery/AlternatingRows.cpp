// Alternating row background colours.
#include "tbTabulonInternals.h"

// FIXME(engine): imagery — the second colour by the row's place in the alternation, and the system
// colours.
Color tbTabulonInternals::RowBGColor(int row)
{
    Q_UNUSED(row);
    return colours.miListBackgroundColorA;
}

// FIXME(engine): imagery — hidden rows, group rows and rows past the end take their turns.
bool tbTabulonInternals::RowBGIsOdd(int row)
{
    return !iUsesAlternatingRowColors() || row % 2 == 0;
}
