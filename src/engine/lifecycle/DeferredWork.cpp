// The deferred work of the engine: single-shot timers that complete a burst of changes once. Rows added
// in a loop, a burst of count or column notifications, rows queued for re-rendering and selection changes
// each arm their timer; arming a timer that is already armed changes nothing, so the work runs once,
// one period after the first change of the burst. A handler runs with its timer off, so the work it
// does may arm the timer again. The add-row completion of rows that changed only from a row on (rows
// appended at the end: rowsChangedFrom, the lowest row reset_rowtops was given since) keeps the row
// pictures and the pixels above that row and repaints from it down; any other change repaints the view.
// Changed rows also ask for a frame, and every frame completes them first. hasDeferredWork tells whether
// any of it, a repaint, an animation or the end of a live resize is still to come (a window's picture
// waits for none).
//
// Rows move (a share merged, a whole sort) only on a turn of the completion's own: its timer, a frame, or
// a caller that takes the turn (finishPendingRows). The geometry's readers lay the rows out
// where they stand (layOutPendingRows), and a gesture holds their order from its input event to its end
// (RowOrderHold, a press held to its release, the double-click interval after a press, a page's scroll
// until it lands, a key's frame until it is painted): what a click, a key or an edit reads is the rows
// as the screen showed them, and each share comes in at the turn after, where the frame shows it. While
// only a hold that ends by itself holds them, the timer asks again at each period.
//
// Reads and writes: the timers, InvalidRows, DraggingColumnImages, ScrollerBounds, mSortColumn,
// rowsChangedFrom, orderHolds, orderWaits, orderHeldUntil, orderHeldForKeysFrameUntil and pageUnderWay.
#include "DataSource.h"
#include "EngineMaps.h"
#include "Exceptions.h"
#include "System.h"
#include "TimerTVK.h"
#include "lifecycle/HostCalls.h"
#include "tbTabulonInternals.h"

#include <QScopedValueRollback>
#include <utility>

namespace {
bool sortColumnInTable(tbTabulonInternals& grid)
{
    const int sorted = grid.sorting.mSortColumn.value;
    return sorted > -1 && sorted < grid.iColumnCount();
}

// Sorted by its column and not in that order since, or rows appended after its sort still wait to be
// merged in: a grid that sorted inside a host's handler of a notice does not sort again when the notice
// reaches it.
bool sortDue(tbTabulonInternals& grid)
{
    if (!sortColumnInTable(grid) || grid.sorting.orderLost)
        return false;
    // Asked first: a sort that can take the waiting rows in no more lets go of them and moves the stamp.
    const int waiting = grid.iDataSource->appendedRowsToMerge();
    return waiting > 0 || grid.sorting.sortedAt != grid.iDataSource->rowsStamp();
}
} // namespace

tbTabulonInternals::RowOrderHold::RowOrderHold(tbTabulonInternals& grid)
    : grid(&grid)
{
    ++grid.sorting.orderHolds;
}

tbTabulonInternals::RowOrderHold::~RowOrderHold()
{
    if (!grid)
        return;
    --grid->sorting.orderHolds;
    // A turn meanwhile found the order held and left the move for now: it comes at the next turn, or at
    // the first after what holds it still ends by itself.
    if (grid->sorting.orderWaits && !grid->rowOrderHeldUntilEvent())
        grid->timers.AddRowCompleteTimer->Mode(1);
}

bool tbTabulonInternals::rowOrderHeldUntilEvent()
{
    return sorting.orderHolds > 0
        || (System::MouseDown()
            && (routingState.MouseDownRegular || routingState.MouseDownOverlay
                || routingState.MouseDownScrolling));
}

bool tbTabulonInternals::rowOrderHeld()
{
    const double now = System::Microseconds();
    if (rowOrderHeldUntilEvent() || now < sorting.orderHeldUntil || now < sorting.orderHeldForKeysFrameUntil)
        return true;
    // A page's scroll is over once no target runs (another scroll may have taken its place meanwhile).
    sorting.pageUnderWay = sorting.pageUnderWay && ScrollTargetRect().has_value();
    return sorting.pageUnderWay;
}

void tbTabulonInternals::HandleTimer_AddRowComplete(TimerTVK* timer)
{
    if (!timer)
        throw NilObjectException(QStringLiteral("HandleTimer_AddRowComplete needs its timer"));
    timer->Mode(0);
    if (!iDataSource || sAddRowCompleteRunning)
        return;
    // Sorting and the events raised meanwhile may ask for this pass again, in this grid or another.
    const QScopedValueRollback<bool> running(sAddRowCompleteRunning, true);
    sorting.orderWaits = false;
    const int changedFrom = std::exchange(layoutCache.rowsChangedFrom, LayoutCache::kNoRowChanged);
    const std::vector<qint64> leftsBefore = layoutCache.columnLefts;
    const bool due = sortDue(*this);
    const bool sorted = due && !rowOrderHeld();
    if (sorted)
        doSort(!animation.ChildRowsImage, true);
    // The rest of the rows appended come into place in the turns after, a share at a time; rows whose order
    // is held, at the first turn after the hold.
    if (due && (!sorted || iDataSource->appendedRowsToMerge() > 0)) {
        timer->Mode(1);
        sorting.orderWaits = true;
    }
    // Rows changed only from a row on (appended at the end) leave the pixels above it as they are.
    const bool belowOnly = !sorted && rowsChangedOnlyFrom(changedFrom);
    {
        const QScopedValueRollback<bool> kept(geometryState.contentKeptOnResize, belowOnly);
        AdjustScrollingLayerSize();
    }
    FindAllCellOverlaps();
    FindAllSpannedCells();
    Calculate_ColumnWidths();
    if (belowOnly && leftsBefore == layoutCache.columnLefts) {
        repaintRowsFrom(changedFrom);
        return;
    }
    if (iUsesAlternatingRowColors())
        InvalidateAllCells();
    Refresh(false);
}

bool tbTabulonInternals::rowsChangedOnlyFrom(int row)
{
    // Every row above keeps its place, its height and its turn of the alternating colours. Anything that
    // may reach across rows (hidden rows, taller cells, spans, locked or footer rows) does not.
    tbDataSource& source = *iDataSource;
    return isOpen && row > 0 && row != LayoutCache::kNoRowChanged && row <= source.Count()
        && !source.hasHiddenRows() && !source.hasCellHeights() && maps->SpannedCells.empty()
        && iLockedRowCount() == 0 && iFooterRowCount() == 0 && !sorting.isSorting;
}

void tbTabulonInternals::repaintRowsFrom(int row)
{
    Clear_CachedRowsAfter(row);
    const int count = iDataSource->Count();
    const double top = row < count ? Calculate_RectFromCell(row, 0, false, true).top()
                                   : Calculate_RectFromCell(count - 1, 0, false, true).bottom();
    const double from = std::max(std::trunc(top - 2), 0.0);
    if (from < lastHeight && lastWidth > 0)
        invalidateArea(DoubleRect(0, from, lastWidth, lastHeight - from));
}

void tbTabulonInternals::completeRowsSoon()
{
    TimerTVK& timer = *timers.AddRowCompleteTimer;
    const bool pending = timer.Mode() > 0;
    armRowCompletion();
    // Until the frame, the screen shows the rows where they were, while a click already finds them
    // where they are now (laid out; none moved into a sort's order meanwhile). The first change of a
    // burst asks for it; the frame completes them first, and the completion queues what it repaints.
    if (!pending)
        armRefreshTimer();
}

void tbTabulonInternals::armRowCompletion()
{
    timers.AddRowCompleteTimer->Mode(1);
    sorting.orderWaits = false;
}

void tbTabulonInternals::layOutPendingRows()
{
    TimerTVK* timer = timers.AddRowCompleteTimer.get();
    if (timer->Mode() == 0 || sorting.orderWaits)
        return;
    const RowOrderHold held(*this);
    HandleTimer_AddRowComplete(timer);
}

void tbTabulonInternals::holdRowOrderForKeysFrame()
{
    // A key that asked for no paint, or a grid that shows nothing, has no frame to wait for.
    if (!isOpen || !isVisible() || awaitingPaint.isEmpty())
        return;
    // Bounded: a paint the window never delivers (hidden meanwhile) holds no share back for long.
    sorting.orderHeldForKeysFrameUntil = System::Microseconds() + 100000;
}

bool tbTabulonInternals::rowCompletionTurnHeld()
{
    // The rows are laid out and only their move waits, which the hold's end arms again.
    return sorting.orderWaits && rowOrderHeld();
}

void tbTabulonInternals::takeRowCompletionTurn(TimerTVK& timer)
{
    if (!rowCompletionTurnHeld())
        HandleTimer_AddRowComplete(&timer);
    else if (!rowOrderHeldUntilEvent())
        timer.Mode(1);
}

void tbTabulonInternals::finishPendingRows(bool all)
{
    // What the table changed since the grid last looked comes first: it may arm the completion.
    lookAtTable();
    if (rowCompletionTurnHeld())
        return;
    TimerTVK* timer = timers.AddRowCompleteTimer.get();
    for (int left = -1; timer->Mode() > 0;) {
        HandleTimer_AddRowComplete(timer);
        // Each run merges some: the rows left to merge only fall.
        const int now = iDataSource ? iDataSource->appendedRowsToMerge() : 0;
        if (!all || now == 0 || (left >= 0 && now >= left))
            break;
        left = now;
    }
}

void tbTabulonInternals::finishPendingColumns()
{
    TimerTVK* timer = timers.AddColumnCompleteTimer.get();
    if (timer->Mode() > 0)
        HandleTimer_AddColumnComplete(timer);
}

bool tbTabulonInternals::hasDeferredWork() const
{
    const auto armed = [](const std::unique_ptr<TimerTVK>& timer) { return timer && timer->Mode() != 0; };
    for (const std::unique_ptr<TimerTVK>* timer :
        { &timers.AddRowCompleteTimer, &timers.AddColumnCompleteTimer, &timers.ChangeTimer, &timers.SortTimer,
            &timers.RowInvalidateTimer, &timers.zoomRerenderTimer, &timers.CellWidthFitTimer, &RefreshTimer,
            &PostResizeTimer, &ReRenderZoomTimer }) {
        if (armed(*timer))
            return true;
    }
    return ScrollToTimer() || animation.FolderAnimationTimer || animation.CellHeightAnimationTimer
        || IsLiveResizing();
}

void tbTabulonInternals::HandleTimer_AddColumnComplete(TimerTVK* timer)
{
    if (!timer)
        throw NilObjectException(QStringLiteral("HandleTimer_AddColumnComplete needs its timer"));
    // Columns added or removed were only noted: taken in first, which would arm this timer again.
    lookAtTable();
    timer->Mode(0);
    if (!iDataSource)
        return;
    if (sortDue(*this)) {
        // The rows' order held: the row completion's turn sorts them.
        if (rowOrderHeld())
            timers.AddRowCompleteTimer->Mode(1);
        else
            doSort(true);
    }
    columnsRearranged();
    Calculate_ColumnWidths();
    // Assigning the size it has re-applies it to the view and the native scrollers.
    ScrollingLayerSize(ScrollingLayerSize());
    AdjustBounds(nullptr);
    layoutCache.ScrollerBounds = Calculate_ScrollerBounds();
}

void tbTabulonInternals::HandleTimer_InvalidateRows(TimerTVK* timer)
{
    Q_UNUSED(timer);
    if (!isOpen || !iDataSource)
        return;
    // The drained rows are repainted as bands of the view, unless column pictures must go too, which
    // the overlays draw across the whole view.
    const bool wholeView = !columnDrag.DraggingColumnImages.empty();
    // Taken out first: clearing a row's pictures or placing its containers may queue rows again.
    const absl::flat_hash_set<quint32> queued = std::exchange(maps->InvalidRows, {});
    std::vector<int> rows;
    rows.reserve(queued.size());
    for (const quint32 id : queued) {
        const int row = rowOfCacheKey(id);
        if (row < 0)
            continue;
        Clear_CachedRow(row);
        if (!maps->CellContainerClones.empty())
            adjustContainersInRow(row);
        rows.push_back(row);
    }
    columnDrag.DraggingColumnImages.clear();
    if (wholeView) {
        Invalidate();
        return;
    }
    for (const int row : rows)
        invalidateRowBand(row, 0);
}

void tbTabulonInternals::HandleTimer_RaiseChange(TimerTVK* timer)
{
    Q_UNUSED(timer);
    if (iDataSource)
        HostCalls(*this).call([&] { Change(); });
}

void tbTabulonInternals::HandleTimer_SortTimer(TimerTVK* timer)
{
    Q_UNUSED(timer);
    doSort(true);
}

void tbTabulonInternals::HandleTimer_ZoomReRender(TimerTVK* timer)
{
    Q_UNUSED(timer);
    if (!iDataSource)
        return;
    InvalidateAllCells();
    iInvalidateHeader();
}
