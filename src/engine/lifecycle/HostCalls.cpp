// The door between the grid and the host's code: its rule is at the top of HostCalls.h.
//
// Reads the grid's binding (boundDataSource), its window and whether it is open; holds the operation's
// table.
#include "lifecycle/HostCalls.h"

#include "DataSource.h"
#include "Thread.h"
#include "tbTabulonInternals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
class PostponedDeletions;
PostponedDeletions* postponedDeletions();

// The object is the grid or one above it.
bool holds(const QObject* object, const tbTabulonInternals& grid)
{
    for (const QObject* o = &grid; o; o = o->parent()) {
        if (o == object)
            return true;
    }
    return false;
}

// The application's deferred deletions of objects that hold a grid whose operation runs, held back until
// its last door closes. One filter for the application: it sees every object's deletion, whatever widget
// the grid is moved into meanwhile, and costs a comparison of the event's type for every other event.
class PostponedDeletions final : public QObject {
public:
    using QObject::QObject;

    std::vector<tbTabulonInternals*> busy; // grids with an open door
    std::vector<QPointer<QObject>> waiting; // deletions held back, in the order they came

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || busy.empty() || !holdsBusyGrid(receiver))
            return false;
        wait(receiver);
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            takeAway(*widget);
        return true;
    }

    void wait(QObject* object)
    {
        if (std::none_of(waiting.begin(), waiting.end(), [object](const auto& w) { return w == object; }))
            waiting.emplace_back(object);
    }

    // What the deletion would take away goes now, short of the memory: the widget shows no more (the
    // grid's operation then ends as at a close), and the menus and dialogs it holds close, which ends
    // their loops as closed with no choice.
    static void takeAway(QWidget& widget)
    {
        const QPointer<QWidget> alive(&widget);
        for (const QPointer<QWidget>& window : ownedWindows(widget)) {
            if (window && window->isVisible())
                window->hide();
        }
        if (alive)
            alive->hide();
    }
    static std::vector<QPointer<QWidget>> ownedWindows(const QWidget& widget)
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* child : widget.findChildren<QWidget*>()) {
            if (child->isWindow())
                windows.emplace_back(child);
        }
        return windows;
    }

    bool holdsBusyGrid(const QObject* object) const
    {
        return std::any_of(busy.begin(), busy.end(), [object](const auto* grid) { return holds(object, *grid); });
    }

    bool deletionWaitsFor(const tbTabulonInternals& grid) const
    {
        return std::any_of(
            waiting.begin(), waiting.end(), [&grid](const auto& object) { return object && holds(object, grid); });
    }

    // Each deletion that no running operation stands on any more is asked for again, as deleteLater asks.
    void release()
    {
        for (const QPointer<QObject>& object : std::exchange(waiting, {})) {
            if (object && holdsBusyGrid(object))
                waiting.push_back(object);
            else if (object)
                deleteWhenLoopTurns(object);
        }
    }

    // Deleted as deleteLater deletes, once the loop that turns when the operations end turns. Not by
    // deleteLater itself: Qt drops a second deferred deletion of an object whose first it delivered,
    // here to this filter. A deferred deletion of a stand-in of our own keeps Qt's rule of loop levels.
    void deleteWhenLoopTurns(QObject* object)
    {
        auto* turn = new QObject;
        connect(turn, &QObject::destroyed, object, [object] {
            PostponedDeletions* postponed = postponedDeletions();
            if (postponed && postponed->holdsBusyGrid(object))
                postponed->wait(object);
            else
                delete object;
        });
        turn->deleteLater();
    }

    void leave(tbTabulonInternals& grid)
    {
        busy.erase(std::remove(busy.begin(), busy.end(), &grid), busy.end());
        if (!waiting.empty())
            release();
    }
};

PostponedDeletions* postponedDeletions()
{
    static QPointer<PostponedDeletions> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new PostponedDeletions(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}
} // namespace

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
    if (grid.operationsRunning++ == 0) {
        if (PostponedDeletions* postponed = postponedDeletions())
            postponed->busy.push_back(&grid);
    }
}

HostCalls::~HostCalls()
{
    // A grid deleted plainly meanwhile has already been forgotten.
    if (mGrid && --mGrid->operationsRunning == 0)
        forgetOperationsOf(*mGrid);
}

void forgetOperationsOf(tbTabulonInternals& grid)
{
    grid.operationsRunning = 0;
    if (PostponedDeletions* postponed = postponedDeletions())
        postponed->leave(grid);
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

bool HostCalls::gridGoing() const
{
    if (gridGone())
        return true;
    const PostponedDeletions* postponed = postponedDeletions();
    return postponed && postponed->deletionWaitsFor(*mGrid);
}

bool HostCalls::tableReplaced() const
{
    return gridGone() || mGrid->boundDataSource() != mBound.get();
}

bool HostCalls::rowsChanged() const
{
    return mTable && mTable->rowPlacesStamp() != mRowPlaces;
}
