// The frame an input asks for, presented as soon as the input has been handled.
#pragma once

#include "TimerTVK.h"
#include "tbTabulonInternals.h"

// The rows the input queued are marked and the refresh pass runs now, not a refresh timer's period later,
// so that the paint follows the input as a Qt view's does. A running folder animation keeps the timer's
// pace, from the frame it started with.
inline void presentFrameOfInput(tbTabulonInternals& grid)
{
    if (!grid.isOpen || grid.animation.FolderAnimationTimer)
        return;
    if (grid.timers.RowInvalidateTimer->Mode() != 0) {
        grid.timers.RowInvalidateTimer->Mode(0);
        grid.HandleTimer_InvalidateRows(grid.timers.RowInvalidateTimer.get());
    }
    if (grid.RefreshTimer && grid.RefreshTimer->Mode() != 0)
        grid.RefreshTimerRun(grid.RefreshTimer.get());
}
