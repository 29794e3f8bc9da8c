// The door between the grid and the host's code: its rule is at the top of HostCalls.h.
//
// Reads the grid's binding (boundDataSource), its window and whether it is open; holds the operation's
// table.
#include "lifecycle/HostCalls.h"

#include "DataSource.h"
#include "Thread.h"
#include "tbTabulonInternals.h"

HostCalls::HostCalls(tbTabulonInternals& grid)
    : mGrid(&grid)
    , mWindow(grid.window())
    , mTable(grid.iDataSource)
    , mBound(grid.columnDrag.DataSourceTempStorageForResizing
              ? grid.columnDrag.DataSourceTempStorageForResizing
              : grid.iDataSource)
    , mRowPlaces(mTable ? mTable->rowPlacesStamp() : 0)
    , mWasOpen(grid.isOpen)
{
}

bool HostCalls::loopPoint()
{
    if (!yieldAtLoopPoint())
        return true;
    return !ended();
}

bool HostCalls::gridClosed() const
{
    return gridGone() || (mWasOpen && !mGrid->isOpen);
}

bool HostCalls::tableReplaced() const
{
    return gridGone() || mGrid->boundDataSource() != mBound.get();
}

bool HostCalls::rowsChanged() const
{
    return mTable && mTable->rowPlacesStamp() != mRowPlaces;
}
