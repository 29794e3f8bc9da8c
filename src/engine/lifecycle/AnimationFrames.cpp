// The animation frames: a cell growing or shrinking to a new height, the gap opening between rows at the
// drop point of dragged rows, and a folder's child rows sliding in or out. None has a timer: each has a
// running flag and a start time, and the canvas's pre-render step (OverlayLayers.cpp) runs one frame of
// every running animation per refresh pass, keeping the passes coming while a flag is set. A frame eases
// the time since the start into a progress, stores it (the paint draws the state in between from it)
// or applies it, and asks for the redraw of what moved; once the duration is over it writes the final
// state, which is the state the change would have reached without animation, and clears the flag.
//
// Times are System::Microseconds readings; the drag gap and the folder last the seconds of their
// settings, a cell 0.2 s.
//
// Reads and writes: CellHeightAnimatingDict and the cells' heights, the animation fields,
// gridLineRects; reads DropInsertionAfterRow, DragReordering, lasttopofdrag, lastheightofdrag and the
// two duration settings.
#include "Convert.h"
#include "DataSource.h"
#include "EngineMaps.h"
#include "System.h"
#include "tbTabulonInternals.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kCellHeightDuration = 200000; // microseconds

double now()
{
    return double(System::Microseconds());
}

// The second half of an ease-in-out: past the end the curve would turn back, so a value that left
// 0 ... 1 is the end.
double limitedSecondHalf(double value)
{
    return value < 0 || value > 1 ? 1 : value;
}
} // namespace

double tbTabulonInternals::Calculate_EaseInOut(double t, double d)
{
    const double u = t / (d / 2);
    const double value = TarvoScrollingCanvas::Calculate_EaseInOut(t, d);
    return u < 1 ? value : limitedSecondHalf(value);
}

double tbTabulonInternals::Calculate_EaseInOutShort(double t, double d)
{
    const double u = t / (d / 2);
    if (u < 1)
        return 0.5 * u * u;
    return limitedSecondHalf(-0.5 * ((u - 2) * (u - 2) - 2));
}

void tbTabulonInternals::HandleTimer_CellHeightAnimation()
{
    if (!iDataSource)
        return;
    auto& running = maps->CellHeightAnimatingDict;
    // Cleared one frame after the last cell ended, so that the pass after it still runs.
    if (running.empty()) {
        animation.CellHeightAnimationTimer = false;
        return;
    }
    // The frames write the cells' heights, by row ID: into the real data source.
    beginWrite();
    std::vector<quint64> keys;
    keys.reserve(running.size());
    for (const auto& entry : running)
        keys.push_back(entry.first);
    for (const quint64 key : keys) {
        const auto it = running.find(key);
        if (it == running.end())
            continue;
        const EngineMaps::CellHeightAnimation record = it->second;
        // -1 for a row removed meanwhile: the writes below then change nothing and the record ends.
        const int row = iDataSource->RowByID(quint32(key));
        const int column = columnOfCellKey(key);
        if (now() - record.StartTime > kCellHeightDuration) {
            running.erase(it);
            int publicColumn = column;
            mapColumnGet(publicColumn);
            iCellHeight(row, publicColumn, false, record.DestinationHeight);
            iInvalidateRow(row);
            continue;
        }
        const double progress = Calculate_EaseInOutShort(now() - record.StartTime, kCellHeightDuration);
        const int height = int(truncateToInteger(
            double(record.DestinationHeight - record.StartHeight) * progress + record.StartHeight));
        // The destination is left to the last frame: stored now, it would make the final assignment,
        // which compares first, skip the records of the rows the cell covers.
        if (height != record.DestinationHeight)
            changeTableHere([&] { iDataSource->CellHeight(row, column, height); });
        iInvalidateRow(row);
    }
}

void tbTabulonInternals::HandleTimer_DragRowAnimation()
{
    if (!iDataSource)
        return;
    maps->gridLineRects = {};
    if (rowDrag.DropInsertionAfterRow == -2) {
        // No drop target: the gap stays closed until the release. A drag that ended without one (a
        // key, a drag out of the grid) stops the frames here.
        animation.DragRowAnimationPercent = 1;
        if (!rowDrag.DragReordering)
            animation.DragRowAnimationTimer = false;
        Invalidate();
        return;
    }
    const double duration = 1000000 * settings.manimationDuration;
    if (now() - animation.DragRowAnimationStartTime < duration) {
        animation.DragRowAnimationPercent
            = Calculate_EaseInOut(now() - animation.DragRowAnimationStartTime, duration);
        Refresh(false);
        return;
    }
    animation.DragRowAnimationTimer = false;
    animation.DragRowAnimationPercent = 1;
    RefreshRectScrollingLayer(0, rowDrag.lasttopofdrag, ScrollingLayerWidth(), rowDrag.lastheightofdrag);
}

void tbTabulonInternals::HandleTimer_FolderAnimation()
{
    if (!iDataSource)
        return;
    Animations& a = animation;
    const double duration = 1000000 * settings.mFolderAnimationDuration;
    a.FolderAnimationpercent = Calculate_EaseInOut(now() - a.FolderAnimationStartTime, duration);
    // A view scrolled below the first row after the folder comes back to it.
    const auto keepFolderInView = [this, &a] {
        const qint64 top = RowTop(a.FolderAnimationStartRow, true);
        if (ScrollPositionY() > double(top))
            ScrollPositionY(double(top));
    };
    if (now() - a.FolderAnimationStartTime >= duration || a.FolderAnimationpercent > 0.99) {
        a.FolderAnimationpercent = 1;
        a.FolderAnimationEndRow = -1;
        iInvalidateCell(a.FolderAnimationRow, 0);
        a.FolderAnimationMax = 0;
        keepFolderInView();
        reset_rowtops(a.FolderAnimationStartRow);
        a.FolderAnimationStartRow = -1;
        a.ChildRowsImage.reset();
        a.FolderAnimationStartTime = -1;
        a.FolderAnimationTimer = false;
        maps->gridLineRects = {};
        Invalidate();
        return;
    }
    const DoubleRect folder = Calculate_RectFromCell(a.FolderAnimationRow, 0, false, false);
    keepFolderInView();
    InvalidateRowImmediatly(a.FolderAnimationRow);
    // From the folder row to the end of the layer: everything below it moves.
    const int top = int(truncateToInteger(folder.top()));
    RefreshRectScrollingLayer(0, top, ScrollingLayerWidth(), int(truncateToInteger(ScrollingLayerHeight() - folder.top())));
}
