// The engine's deferred-work timers (lifecycle/DeferredWork.cpp).
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include <memory>

class TimerTVK;

namespace enginestate {

// The engine's timers, made by the constructor; all off until armed.
struct Timers {
    std::unique_ptr<TimerTVK> AddRowCompleteTimer; // 5 ms: a burst of row changes completes once
    std::unique_ptr<TimerTVK> AddColumnCompleteTimer; // 10 ms
    std::unique_ptr<TimerTVK> ChangeTimer; // 10 ms: the deferred Change
    std::unique_ptr<TimerTVK> HoldingTimer; // 1000 x the drag delay: lifts pressed rows
    std::unique_ptr<TimerTVK> HoveringTimer; // 1000 x the edit delay: starts editing
    std::unique_ptr<TimerTVK> SortTimer; // 5 ms: sorts again after an edit in the sort column
    std::unique_ptr<TimerTVK> RowInvalidateTimer; // 1 ms: drains InvalidRows
    std::unique_ptr<TimerTVK> zoomRerenderTimer; // 100 ms
    std::unique_ptr<TimerTVK> CellWidthFitTimer; // 1 ms: widens the columns drawn cells asked for
};

} // namespace enginestate
