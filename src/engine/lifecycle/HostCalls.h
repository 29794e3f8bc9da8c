// The door between the grid and the host's code.
//
// THE RULE. Every call from the grid into code that is not the grid's, made inside an operation, goes
// through the operation's HostCalls: raising an event (the engine's, the public control's that re-raise
// them, the canvas's that the control passes on), calling a virtual that a subclass may override, running
// a nested event loop (a menu, the contextual menu, the cell's popup, the date chooser, a drag, a progress
// dialog, a message box) and reaching a loop point of the application's cooperative threads. Whatever runs
// there may delete or close the grid or its window (deleteLater, a close, a timer's delete while a loop
// turns), give the grid another table and drop the old one, empty, fill or sort the table. So:
//
//     HostCalls host(*this);                          // before the operation's first call out
//     const bool taken = host.call([&] { return CellClick(row, column, x, y); });
//     if (host.ended())                               // the grid went, closed, or shows another table
//         return ...;                                 // the operation ends as a cancel would
//     if (host.rowsChanged()) ...                     // rows came, went or moved: find them by ID
//
// A door opened at the operation's start keeps the table the operation works on alive to its end (table(),
// whatever the host binds or drops meanwhile), so that a reference to it taken before a call never
// dangles; it watches what may go: the grid, its window, an open menu or dialog (watch), and the table
// binding. After a call the caller asks what survived and ends its operation as a cancel would: it touches
// nothing of a grid that is gone, writes nothing into a table the grid no longer shows unless the
// operation's own value belongs there, leaves no row lifted or hidden and no file half written. A door
// costs two weak pointers and a shared one: open it per operation, not per cell. Drawing raises its
// events per cell from the drawing's helpers, under the door of the pass or picture that draws them,
// which holds the table; a paint handler that closes the grid leaves it to draw on (Qt's own rule keeps
// it from deleting the widget it paints).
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

    // The grid's memory has gone (deleted, or its window with it): nothing of it may be touched.
    bool gridGone() const { return mGrid.isNull() || mWindow.isNull(); }
    // The grid went or closed since the door opened (its window closed): it shows nothing any more.
    bool gridClosed() const;
    // The grid is bound to another table than the one the operation started on (or is gone).
    bool tableReplaced() const;
    // The operation is to end: the grid closed or shows another table.
    bool ended() const { return gridClosed() || tableReplaced(); }
    // Rows of the operation's table came, went or moved since the door opened or since rowsSeen.
    bool rowsChanged() const;
    void rowsSeen();

    // The operation's table, alive until the door closes.
    tbDataSource& table() const { return *mTable; }
    const std::shared_ptr<tbDataSource>& heldTable() const { return mTable; }
    // The grid while its memory is there.
    tbTabulonInternals* grid() const { return gridGone() ? nullptr : mGrid.data(); }

    // An open menu or dialog the operation waits on: watchedGone once it was deleted.
    void watch(QObject* object);
    bool watchedGone() const { return mWatching && mWatched.isNull(); }

private:
    QPointer<tbTabulonInternals> mGrid;
    QPointer<QWidget> mWindow;
    std::shared_ptr<tbDataSource> mTable; // the grid's data source at the start
    // The table the grid showed at the start: the same, but for the real table behind a column resize's
    // stand-in.
    std::shared_ptr<tbDataSource> mBound;
    quint64 mRowPlaces = 0;
    bool mWasOpen = false;
    QPointer<QObject> mWatched;
    bool mWatching = false;
};
