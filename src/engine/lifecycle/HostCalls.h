// The door between the grid and the host's code.
//
// THE RULE. Every call from the grid into code that is not the grid's, made inside an operation, goes
// through a door of that operation: raising an event (the engine's, the public control's that re-raise
// them), calling a virtual that a subclass may override (iShowPopupMenu, iEditCell, iActiveCell ...),
// running a nested event loop (a menu, the cell's popup, the date chooser, a drag, a progress dialog, a
// message box) and reaching a loop point of the application's cooperative threads. Whatever runs there
// may delete or close the grid or its window (deleteLater, a close, a timer's delete while a loop turns,
// a thread at a loop point), give the grid another table and drop the old one, empty, fill or sort the
// table. So an operation opens its door before its first call out, and asks it after each call:
//
//     HostCalls host(*this);
//     const bool taken = host.call([&] { return CellClick(row, column, x, y); });
//     if (host.ended())                       // the grid closed or went, or shows another table
//         return ...;                         // the operation ends as a cancel would
//     if (host.rowsChanged()) ...             // rows came, went or moved: find them again by ID
//
// What a door keeps: the table the operation started on, alive until the door closes (table()), so that
// a reference to it taken before a call never dangles, whatever the host binds or drops meanwhile. What
// it watches: the grid and its window (gone: deleted, nothing of it may be touched; closed: it shows no
// more), the table binding and the table's row places (a stamp of the table's). A menu or dialog is
// watched by the code that runs its loop (the platform's presenters hold it by a QPointer and answer no
// choice once it went with its owner), which the door then finds gone. Ending as a cancel would means:
// touching nothing of a grid that is gone, writing nothing into a table the grid no longer shows unless the
// operation's own value belongs there (a value held by its cell's identity, HeldCell), leaving no row lifted
// or hidden and no file half written.
//
// Where the doors are: each canvas event the engine answers and each of its timers is an operation with a
// door of its own (lifecycle/EngineConstruction.cpp), which holds the table for everything under it; each
// function that calls out and then goes on opens its own to ask (a nested door costs two weak pointers and
// a shared one). A gesture's door goes with its row (GestureRow, input/CellUnderPointer.h); printing's
// frames put nothing back of a grid their door finds gone (StepRollback, exchange/PrintSupport.h). Drawing
// raises its events per cell from the drawing's helpers, under the door of the paint, row or picture that
// draws them, which holds the table; a paint handler that closes the grid leaves it to draw on. The
// contextual menu's loop runs where Qt's delivery of the press is over (DesktopUIControl), since a control
// deleted there is touched by Qt itself once the press's handler returns.
//
// NOTHING AN OPERATION STANDS ON IS FREED UNDER IT. While a door of the grid is open, a deferred deletion
// of the grid or of any object that holds it (deleteLater, the close of a WA_DeleteOnClose window) waits,
// also when it comes from a nested loop that host code runs (a message box, a QEventLoop, a menu), where Qt
// would run it: it is posted again once the grid's last door has closed, and happens when the loop that
// asked for it next turns. Qt postpones deferred deletions by loop level for the same reason; the grid
// extends that to its own operations. So the door's answers decide what an operation does next, never
// whether memory may be touched: a close still ends it as a cancel (the window shows no more), a grid
// deleted later goes on to the end of its operation and then goes.
//
// Qt's rule that a handler must not plain-delete the object whose signal or event it handles stays the
// host's: a grid deleted so under its own handler is not made safe here.
#pragma once

#include <QPointer>
#include <memory>
#include <utility>

class QWidget;
class tbDataSource;
class tbTabulonInternals;

class HostCalls {
public:
    explicit HostCalls(tbTabulonInternals& grid);
    ~HostCalls();
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;

    // Runs host code (an event raised, a virtual, a nested loop) and answers what it answers.
    template <class Call> decltype(auto) call(Call&& hostCode) const
    {
        return std::forward<Call>(hostCode)();
    }
    // A loop point of the application's cooperative threads (yieldAtLoopPoint): True while the operation
    // may go on. It costs a comparison unless another thread or the main loop actually ran meanwhile.
    bool loopPoint();

    // The grid's memory has gone (deleted plainly, or its window with it, by host code or a cooperative
    // thread): nothing of it may be touched.
    bool gridGone() const { return mGrid.isNull() || mWindow.isNull(); }
    // The grid went, or its deletion waits for the operation to end: what the operation makes is for
    // nobody (a file it writes ends as a cancel).
    bool gridGoing() const;
    // The grid went, or closed since the door opened (its window closed): it shows nothing any more.
    bool gridClosed() const;
    // The grid is bound to another table than the one the operation started on (or is gone).
    bool tableReplaced() const;
    // The operation is to end: the grid closed or went, or shows another table.
    bool ended() const { return gridClosed() || tableReplaced(); }
    // Rows of the operation's table came, went or moved since the door opened.
    bool rowsChanged() const;

    // The operation's table, alive until the door closes.
    tbDataSource& table() const { return *mTable; }
    const std::shared_ptr<tbDataSource>& heldTable() const { return mTable; }

private:
    QPointer<tbTabulonInternals> mGrid;
    QPointer<QWidget> mWindow;
    std::shared_ptr<tbDataSource> mTable; // the grid's data source at the start
    // The table the grid showed at the start: the same, but for the real table behind a column resize's
    // stand-in.
    std::shared_ptr<tbDataSource> mBound;
    quint64 mRowPlaces = 0;
    bool mWasOpen = false;
};

// The grid going, deleted while doors of its are still open (plainly, by a host's fault or a thread): the
// deletions postponed for it go ahead.
void forgetOperationsOf(tbTabulonInternals& grid);
