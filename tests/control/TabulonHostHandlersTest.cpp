// A host's handler may do anything: every event of the control (TabulonEvents.def, walked by including it,
// so that an event added there is walked too) and every event of the canvas that the control passes on,
// raised from each place that raises it (the gesture or the program's call: an edit's loss of focus by
// each key, a click, the window's deactivation and the program's calls; a fold by its mark, the program's
// calls and a lift) on a shown grid, whose handler then closes the grid's window, deletes the grid or the
// window later, binds another table and lets the old one go, deletes the rows or sorts them, moves the grid
// into another window, hides its window, binds its table to a second grid and deletes the first later, or
// runs a nested loop (a message box, a dialog, an event loop, a menu: one after another over the cases)
// inside which a timer closes the window, deletes the grid or the window later or lets the table go; and,
// for the PDF and the row drag, the application's cooperative thread deleting the grid or the window at the
// next loop point. Each case ends with no report of the sanitizers, every value in its own cell or
// nowhere, no row hidden, doubled or lost (every row of a table still held is in exactly one table still
// held), and a new window that takes a click and a key. An event no gesture or call can raise is listed with the reason; one that
// is neither raised nor listed fails. A case known to fail is listed too (knownFailing), and skipped.
// Each case is a window of its own (Cases/TabulonHostHandlers), which the ratio-2 run (control_dpr2) runs
// again.
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "FieldBox.h"
#include "HeldDeletion.h"
#include "OptionList.h"
#include "Picture.h"
#include "ScriptedDrag.h"
#include "SequenceWatchdog.h"
#include "Thread.h"
#include "editing/CellContainer.h"
#include "editing/TarvoDatePicker.h"
#include "exchange/PDF_Info_TVK.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A namespace of its own: the control's tests are built as one unit.
namespace hosthandlers {

using CellTypes = Tabulon::CellTypes;

// ---------------------------------------------------------------------------------------------
// The events

// What a handler installed on one event saw: how often the event came while the gesture ran, and what it
// does the first time.
struct Probe {
    bool armed = false;
    int raised = 0;
    std::function<void()> disrupt;
    void heard()
    {
        if (!armed)
            return;
        if (raised++ == 0 && disrupt)
            disrupt();
    }
};

// A handler of any signature: the probe hears it, and it answers the default, as no handler would.
template <typename R, typename... Args> void listen(Event<R(Args...)>& event, Probe& probe)
{
    event = [&probe](Args...) -> R {
        probe.heard();
        return R();
    };
}

struct HostEvent {
    const char* name;
    void (*listen)(Tabulon& grid, Probe& probe);
};

// The control's own events, one per line of its table.
const std::vector<HostEvent>& publicEvents()
{
#define TB_EVENT(Name, Engine, ...) { #Name, [](Tabulon& g, Probe& p) { listen(g.Name, p); } },
#define TB_EVENT_OWN(Name, ...) { #Name, [](Tabulon& g, Probe& p) { listen(g.Name, p); } },
    static const std::vector<HostEvent> all {
#include "TabulonEvents.def"
    };
    return all;
}

// The engine's and the canvas's events that reach the host as they are (Tabulon.h).
const std::vector<HostEvent>& canvasEvents()
{
#define TB_CANVAS_EVENT(Name)                                                                                \
    {                                                                                                        \
#Name, [](Tabulon & g, Probe & p) { listen(g.Name, p); }                                             \
    }
    static const std::vector<HostEvent> all { TB_CANVAS_EVENT(Activated),
        TB_CANVAS_EVENT(BackingScaleChanged), TB_CANVAS_EVENT(Deactivated), TB_CANVAS_EVENT(MenubarSelected),
        TB_CANVAS_EVENT(PaintScroller), TB_CANVAS_EVENT(ScrollabilityChanged), TB_CANVAS_EVENT(Scrolled),
        TB_CANVAS_EVENT(DragExit), TB_CANVAS_EVENT(Magnify), TB_CANVAS_EVENT(Rotate),
        TB_CANVAS_EVENT(ScrollPastX), TB_CANVAS_EVENT(ScrollPastY) };
#undef TB_CANVAS_EVENT
    return all;
}

const HostEvent* eventNamed(const std::string& name)
{
    for (const auto* list : { &publicEvents(), &canvasEvents() }) {
        for (const HostEvent& e : *list) {
            if (name == e.name)
                return &e;
        }
    }
    return nullptr;
}

// Places that might be thought to raise an event but raise none here, and why.
const std::map<std::string, std::string>& placesRaisingNothing()
{
    static const std::map<std::string, std::string> all {
        { "RowExpandedEvent/Keys", "no key folds or unfolds a row" },
        { "RowCollapsed/Keys", "no key folds or unfolds a row" },
        { "RowExpandedEvent/DragHovering", "a drag hovering over a closed folder does not open it" },
        { "RowCollapsed/Lift", "a lift folds a group row, not a folder (the stage's folders are folders)" },
    };
    return all;
}

// The event a raiser's name raises: the name up to its slash.
std::string eventOf(const std::string& raiser)
{
    return raiser.substr(0, raiser.find('/'));
}

// Events that no gesture and no call of a program can raise here, and why.
const std::map<std::string, std::string>& unraisable()
{
    static const std::map<std::string, std::string> all {
        { "MenubarSelected",
            "nothing raises it: no platform here tells a control that its window's menu bar was selected" },
        { "ScrollPastX", "the canvas never raises it: scrolling stops at the edges, with no elastic bounce" },
        { "ScrollPastY", "the canvas never raises it: scrolling stops at the edges, with no elastic bounce" },
    };
    return all;
}

// ---------------------------------------------------------------------------------------------
// What the handler does, the first time it runs

enum class Disruption {
    WindowClosed, // WA_DeleteOnClose set, then close()
    GridDeletedLater,
    WindowDeletedLater,
    TableReplaced, // another table bound, the old one let go
    RowsDeleted, // DeleteAllRows
    RowsSorted,
    ThreadDeletesGrid, // the application's cooperative thread, at the next loop point
    ThreadDeletesWindow,
    MovedToAnotherWindow, // setParent
    WindowHidden,
    SecondGridThenDeletedLater, // the table bound to a second grid, the first deleted later
    // A nested loop run by the handler, inside which a timer does the deed.
    InLoopWindowClosed,
    InLoopGridDeletedLater,
    InLoopWindowDeletedLater,
    InLoopTableLetGo,
};

// The nested loops a host's handler may run, taken in turn over the cases.
enum class HostLoop { MessageBox, Dialog, EventLoop, Menu };
const char* const kHostLoops[] = { "MessageBox", "Dialog", "EventLoop", "Menu" };

const std::pair<Disruption, const char*> kDisruptions[] = {
    { Disruption::WindowClosed, "WindowClosed" },
    { Disruption::GridDeletedLater, "GridDeletedLater" },
    { Disruption::WindowDeletedLater, "WindowDeletedLater" },
    { Disruption::TableReplaced, "TableReplaced" },
    { Disruption::RowsDeleted, "RowsDeleted" },
    { Disruption::RowsSorted, "RowsSorted" },
    { Disruption::ThreadDeletesGrid, "ThreadDeletesGrid" },
    { Disruption::ThreadDeletesWindow, "ThreadDeletesWindow" },
    { Disruption::MovedToAnotherWindow, "MovedToAnotherWindow" },
    { Disruption::WindowHidden, "WindowHidden" },
    { Disruption::SecondGridThenDeletedLater, "SecondGridThenDeletedLater" },
    { Disruption::InLoopWindowClosed, "InLoopWindowClosed" },
    { Disruption::InLoopGridDeletedLater, "InLoopGridDeletedLater" },
    { Disruption::InLoopWindowDeletedLater, "InLoopWindowDeletedLater" },
    { Disruption::InLoopTableLetGo, "InLoopTableLetGo" },
};

bool byThread(Disruption d)
{
    return d == Disruption::ThreadDeletesGrid || d == Disruption::ThreadDeletesWindow;
}

// ---------------------------------------------------------------------------------------------
// Cases known to fail, each skipped with the first frame of ours in the sanitizers' report or what is
// wrong; delete a line once its case is mended. TABULON_WALK_KNOWN_FAILING=1 runs them all the same.

const std::map<std::string, std::string>& knownFailing()
{
    static const std::map<std::string, std::string> all = [] {
        std::map<std::string, std::string> known;
        // Qt's limit, for any widget: one moved into another window from its own paint event (each of these is
        // raised by the grid's paint; Resizing, Resized and AdjustScrollerBounds by the paint that meets a new
        // size) is marked, once the paint returns, to be flushed into its new window by the old window's repaint
        // manager, whose flush then maps that window into the old one (Qt 6.4; a plain QWidget crashes alike).
        for (const char* event : { "AdjustScrollerBounds", "DrawCellRect", "FormatCellText", "PaintCellBackground",
                 "PaintCellText", "PaintDatePickerIcon", "PaintDisclosureWidget", "PaintGridline",
                 "PaintHeaderBackGround", "PaintHeaderContent", "PaintOverlayLayer", "PaintScroller",
                 "PaintScrollingLayer", "PaintSortIndicator", "Resized", "Resizing", "RowWillRender" })
            known[std::string(event) + "_MovedToAnotherWindow"]
                = "SIGSEGV in QWidgetRepaintManager::flush: Qt cannot flush a widget moved into another window "
                  "from its own paint event";
        return known;
    }();
    return all;
}

// ---------------------------------------------------------------------------------------------
// The stage: a shown window of a grid with a heading, a locked row and column, a footer row and an
// inset, zoomed and scrolled, with an open and a closed folder; each row tagged with its identity, which
// its first cell shows too. Beside it, in a window of its own, another grid that rows are dragged out to
// or in from.

constexpr int kRowHeight = 16;

// What the user types into an editor.
const QString kTyped = QStringLiteral("zq");

const QStringList kHeadings { "ID", "Name", "Amount", "Kind", "Date", "Done" };

struct Stage;

// A gesture or a program's call that raises an event, with the grid made ready for it before it shows.
struct Raiser {
    std::function<void(Stage&)> prepare = [](Stage&) {};
    std::function<void(Stage&)> raise;
    QString column; // brought into view in the first row in view before the gesture
    QString aimRow; // a row brought into view instead
    bool showsItself = false; // the gesture is the window's showing
    bool withOther = false; // another grid in a window of its own, rows dragged to or from it
    bool loopPoints = false; // it runs a loop with loop points (the PDF, the row drag): threads too
    bool removesRows = false; // the gesture itself takes rows out of the table (a cut)
};

// The value that identifies a row: its tag, or where it has none (a row that came in a drag) the text of
// its ID column, which its tag repeats.
QString identityOf(tbDataSource& table, int row)
{
    if (const QString tag = table.RowTag(row).toString(); !tag.isEmpty())
        return tag;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        if (table.ColumnHeading(c) == QLatin1String("ID"))
            return table.CellText(row, c);
    }
    return QString();
}

// Texts, numbers and dates that may be unique to their cell; check boxes repeat from row to row.
bool uniqueValue(const QVariant& v)
{
    return (v.typeId() == QMetaType::QString && !v.toString().isEmpty()) || v.typeId() == QMetaType::QDateTime
        || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

QString valueName(const QVariant& v)
{
    return v.toString() + u'#' + QString::number(v.typeId());
}

struct Stage {
    Stage(const Raiser& raiser, Disruption disruption, double zoom, HostLoop loop = HostLoop::MessageBox)
        : raiser(raiser)
        , disruption(disruption)
        , zoom(zoom)
        , loop(loop)
    {
        if (raiser.withOther) {
            otherWindow = new DesktopWindow;
            otherWindow->resize(240, 160);
            otherWindow->move(700, 0);
            other = new Tabulon(otherWindow);
            other->setGeometry(0, 0, 240, 160);
            fillOther();
        }

        // As large as the zoom asks for some rows and columns to show, too small for all of them.
        const QSize size(int(160 + 80 * zoom), int(120 + 80 * zoom));
        window = new DesktopWindow;
        window->resize(size.width() + 16, size.height() + 48);
        grid = new Tabulon(window);
        grid->setGeometry(8, 8, size.width(), size.height());
        elsewhere = new QLineEdit(window);
        elsewhere->setGeometry(8, size.height() + 16, 200, 24);
        fill(*grid);
        kept = grid->DataSource();
        first = kept;
        raiser.prepare(*this);
        record(*kept);
        rowsOf(kept);
        if (other) {
            record(*other->DataSource());
            rowsOf(other->DataSource());
        }
        // Every drag is the platform's, played by a script whose loop turns as time passes.
        scripted = std::make_unique<ScriptedDrag>();
        scripted->turnsLoop = true;
        scripted->beforeStep = [this](int) {
            insideOperation = true;
            clock.advance(1);
        };
        if (byThread(disruption)) {
            deleter.Run = [this] { runDeleter(); };
            deleter.Start();
            clock.advance(1);
        }

        if (otherWindow)
            otherWindow->show();
        if (!raiser.showsItself)
            showAndSettle(zoom);
    }
    ~Stage()
    {
        probe.armed = false;
        menuTurns.reset();
        setPopupMenuPresenter(nullptr);
        while (TarvoDatePicker::CurrentPicker())
            TarvoDatePicker::Cancel();
        delete window.data();
        delete otherWindow.data();
        delete movedInto.data();
        delete secondWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shown, zoomed and scrolled two rows down; the pointer outside the windows. Whatever the handlers
    // of the events this raises do.
    void showAndSettle(double z)
    {
        grid->Zoom(z);
        window->show();
        // A handler of the opening's events may have closed or deleted the window meanwhile.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !window || !window->isVisible() || window->windowHandle()->isExposed(); },
            patienceMilliseconds));
        processEventsUntil([this] { return !grid || grid->isOpen; });
        settle();
        if (grid)
            grid->ScrollPositionY(int(2 * rowHeight()));
        if (window)
            QTest::mouseMove(window->windowHandle(), QPoint(-20, -20));
        settle();
    }

    static void fill(Tabulon& g)
    {
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("64"));
        g.DefaultRowHeight(kRowHeight);
        g.ChildrenPersist(true);
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        g.GridLinesHorizontalStyle(Tabulon::BorderStyles::ThinSolid);
        for (const QString& heading : kHeadings)
            g.AddColumn(heading, QString());
        g.ColumnTypeAt(1, CellTypes::Editable);
        g.ColumnTypeAt(3, CellTypes::PopupMenu);
        g.ColumnOptionListAt(
            3, std::make_shared<TarvoTabulon::OptionList>(0, QStringList { "alpha", "beta", "gamma" }));
        g.ColumnTypeAt(4, CellTypes::DateChooser);
        g.ColumnTypeAt(5, CellTypes::CheckBox);
        const auto add = [&g](const QString& tag, int n) {
            g.AddRow(QVariantList { tag, QStringLiteral("name %1").arg(n), qint64(1000 + n), qint64(0),
                QDateTime(QDate(2001, 1, 1).addDays(n), QTime(0, 0)), false });
            g.RowTagAt(g.LastAddedRowIndex(), tag);
        };
        for (int n = 0; n < 10; ++n)
            add(QStringLiteral("id%1").arg(n), n);
        for (const int f : { 1, 2 }) {
            const QString tag = QStringLiteral("f%1").arg(f);
            g.AddFolder(tag, QStringLiteral("folder name %1").arg(f));
            const int folder = g.LastAddedRowIndex();
            g.RowTagAt(folder, tag);
            for (const char k : { 'a', 'b' }) {
                const QString child = QStringLiteral("c%1%2").arg(f).arg(QLatin1Char(k));
                g.AddChildRow(folder,
                    QStringList { child, QStringLiteral("child name %1%2").arg(f).arg(QLatin1Char(k)) });
                g.RowTagAt(g.LastAddedRowIndex(), child);
            }
            g.RowExpandedAt(g.RowCount() - 3, f == 1);
        }
        for (int n = 10; n < 13; ++n)
            add(QStringLiteral("id%1").arg(n), n);
        g.LockedRowCount(1);
        g.LockedColumnCount(1);
        g.FooterRowCount(1);
        g.Inset(4);
    }

    // Eight rows tagged o0 ... with the same headings: the other grid, rows dragged to it or from it.
    void fillOther()
    {
        Tabulon& g = *other;
        g.HasHeading(true);
        g.DefaultColumnWidth(QStringLiteral("64"));
        g.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
        for (const QString& heading : kHeadings)
            g.AddColumn(heading, QString());
        for (int r = 0; r < 8; ++r) {
            g.AddRow(QStringList { QStringLiteral("o%1").arg(r), QStringLiteral("other name %1").arg(r) });
            g.RowTagAt(r, QStringLiteral("o%1").arg(r));
        }
    }

    // What a table held, to tell where each value went: a value that more than one cell holds has no
    // home of its own.
    void record(tbDataSource& table)
    {
        for (int r = 0; r < table.Count(); ++r) {
            for (int c = 0; c < table.ColumnCount(); ++c) {
                const QVariant value = table.CellValue(r, c, QVariant());
                if (!uniqueValue(value))
                    continue;
                const QString name = valueName(value);
                const QString key = identityOf(table, r) + u'/' + table.ColumnHeading(c);
                if (homes.count(name) && homes[name] != key)
                    shared.insert(name);
                homes[name] = key;
            }
        }
    }

    // The rows of a table at the start, by identity: while the table is held, each is in one held table.
    void rowsOf(const std::shared_ptr<tbDataSource>& table)
    {
        QStringList identities;
        for (int r = 0; r < table->Count(); ++r)
            identities << identityOf(*table, r);
        startingRows.emplace_back(table, identities);
    }

    // The raiser's cell brought into view, clear of the bands: its column's in the first row in view, or
    // its row.
    void aim()
    {
        if (!grid || !grid->isVisible())
            return;
        if (!raiser.aimRow.isEmpty())
            grid->ScrollCellIntoView(row(raiser.aimRow), 0);
        else if (!raiser.column.isEmpty())
            grid->ScrollCellIntoView(row(firstInView()), column(raiser.column));
        settle();
    }

    double rowHeight() { return kRowHeight * (grid ? grid->Zoom() : 1); }

    // Timers due within milliseconds run, and what they post is delivered.
    void pass(double milliseconds = 20)
    {
        clock.advance(milliseconds);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        // The sleeping thread's wake-up is far off.
        const int waiting = deleter.ThreadState() == Thread::ThreadStates::Sleeping ? 1 : 0;
        for (int i = 0; i < 100 && clock.pendingTimers() > waiting; ++i)
            pass(20);
        pass(20);
    }

    // ---- where things are, in the grid's coordinates ----

    int row(const QString& tag)
    {
        if (!grid)
            return -1;
        for (int r = 0; r < grid->RowCount(); ++r) {
            if (grid->RowTagAt(r).toString() == tag)
                return r;
        }
        return -1;
    }
    int column(const QString& heading) { return grid ? grid->ColumnByTitle(heading) : -1; }
    QRect cellRect(Tabulon& g, int row, int column)
    {
        const Rect r = g.Calculate_RectFromCell(row, column, false, true).Operator_Convert();
        return QRect(int(r.Left()), int(r.Top()), int(r.Width()), int(r.Height()));
    }
    QPoint cell(const QString& tag, const QString& heading, double fx = 0.5)
    {
        if (!grid || row(tag) < 0 || column(heading) < 0)
            return QPoint(-1, -1);
        const QRect r = cellRect(*grid, row(tag), column(heading));
        return QPoint(r.left() + int(r.width() * fx), r.top() + r.height() / 2);
    }
    // The body rows in view, the locked and footer rows and folders aside, top to bottom.
    QStringList tagsInView()
    {
        QStringList tags;
        if (!grid)
            return tags;
        const int top = grid->Calculate_HeadingSpace(true) + grid->Calculate_LockedRowSpace(true);
        const int bottom = grid->height() - grid->Calculate_FooterRowSpace(true) - 16;
        for (int r = grid->LockedRowCount(); r < grid->RowCount() - grid->FooterRowCount(); ++r) {
            const QString tag = grid->RowTagAt(r).toString();
            if (!tag.startsWith(QLatin1String("id")) || grid->RowHiddenAt(r))
                continue;
            const QRect rect = cellRect(*grid, r, 0);
            if (rect.top() >= top && rect.bottom() < bottom)
                tags << tag;
        }
        return tags;
    }
    QString firstInView() { return tagsInView().value(0, QStringLiteral("id3")); }
    // On the column's heading, at a fraction of its width from its left edge (1: its right edge).
    QPoint onHeading(const QString& heading, double fx)
    {
        if (!grid || row(firstInView()) < 0 || column(heading) < 0)
            return QPoint(-1, -1);
        const QRect r = cellRect(*grid, row(firstInView()), column(heading));
        return QPoint(
            fx >= 1 ? r.right() : r.left() + int(r.width() * fx), grid->Calculate_HeadingSpace(true) / 2);
    }

    // ---- the user's hand, on the grid ----

    // The window the grid is in now (a handler may have moved it into another).
    QWindow* handle()
    {
        QWidget* top = grid ? grid->window() : window.data();
        return top ? top->windowHandle() : nullptr;
    }
    QPoint inWindow(QPoint p) { return grid ? grid->mapTo(grid->window(), p) : p; }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        if (window && grid)
            QTest::mousePress(handle(), button, keys, inWindow(p));
        pass();
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        if (window && grid)
            QTest::mouseRelease(handle(), button, {}, inWindow(p));
        pass();
    }
    void moveTo(QPoint p)
    {
        if (window && grid)
            QTest::mouseMove(handle(), inWindow(p));
        pass();
    }
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        if (window && grid)
            QTest::mouseClick(handle(), button, keys, inWindow(p));
        pass(50);
    }
    void doubleClick(QPoint p)
    {
        if (window && grid)
            QTest::mouseDClick(handle(), Qt::LeftButton, {}, inWindow(p));
        pass(50);
    }
    // Pressed at from, moved to to in steps of about ten pixels; held there.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveAlong(from, to);
    }
    // With the button held, moved from from to to in steps of about ten pixels.
    void moveAlong(QPoint from, QPoint to)
    {
        const int steps = std::max(2, (to - from).manhattanLength() / 10);
        for (int i = 1; i <= steps && window && grid; ++i)
            moveTo(from + (to - from) * i / steps);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers keys = {})
    {
        if (window)
            QTest::keyClick(handle(), k, keys);
        pass();
    }
    void type(const QString& text)
    {
        if (QWidget* focus = QApplication::focusWidget(); focus && window && focus->window() == window)
            QTest::keyClicks(focus, text);
        pass();
    }
    void wheel(QPoint at, QPoint angle)
    {
        if (!grid)
            return;
        QWheelEvent event(at, grid->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid, &event);
        pass();
    }
    void gesture(Qt::NativeGestureType type, QPoint at, double value = 0)
    {
        if (!grid)
            return;
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
            grid->mapToGlobal(QPointF(at)), value, QPointF());
        QCoreApplication::sendEvent(grid, &event);
        pass();
    }
    // A cell clicked, and what the click armed run out: it is the focused cell.
    void focusCell(const QString& tag, const QString& heading)
    {
        click(cell(tag, heading, 0.7));
        settle();
    }
    // The cell opened for editing by clicks, "zq" typed into it.
    void editAndType(const QString& tag)
    {
        landings[valueName(kTyped)] = tag + QStringLiteral("/Name");
        focusCell(tag, QStringLiteral("Name"));
        for (int i = 0; i < 2 && grid && !grid->editingCell(); ++i) {
            click(cell(tag, QStringLiteral("Name"), 0.7));
            settle();
        }
        if (grid && grid->editingCell())
            type(kTyped);
    }
    // The platform's menus, as they show (a contextual menu, a cell's popup menu): in the first the item at
    // index made current and chosen with Return; any later one closed with Escape.
    void chooseInMenuOnceShown(int index)
    {
        menuTurns = std::make_shared<QTimer>();
        QObject::connect(menuTurns.get(), &QTimer::timeout, [this, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (menusSeen > 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            ++menusSeen;
            const QList<QAction*> actions = menu->actions();
            if (index < actions.size())
                menu->setActiveAction(actions[index]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        menuTurns->start(0);
    }

    // ---- the thread ----

    void runDeleter()
    {
        for (;;) {
            if (threadArmed) {
                threadArmed = false;
                threadRan = true;
                threadRanInside = insideOperation;
                if (disruption == Disruption::ThreadDeletesGrid)
                    delete grid.data();
                else
                    delete window.data();
                return;
            }
            deleter.Sleep(1000000000);
        }
    }

    // ---- the handler's deed ----

    std::shared_ptr<tbDataSource> makeReplacement()
    {
        auto table = std::make_shared<tbDataSource>();
        for (const QString& heading : kHeadings)
            table->AddColumn(heading);
        for (int r = 0; r < 6; ++r) {
            table->AddRow(
                QVariantList { QStringLiteral("n%1").arg(r), QStringLiteral("new name %1").arg(r) });
            table->RowTag(r, QStringLiteral("n%1").arg(r));
        }
        return table;
    }
    // The handler's nested loop, inside which a timer does the deed; the loop ends at the turn after, once
    // what the deed posted has been delivered there.
    void inHostLoop(const std::function<void()>& deed)
    {
        QObject turns;
        std::function<void()> end;
        QTimer::singleShot(0, &turns, [&turns, &end, deed] {
            deed();
            QTimer::singleShot(0, &turns, [&end] { end(); });
        });
        switch (loop) {
        case HostLoop::MessageBox: {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Host"), QStringLiteral("Go on?"),
                QMessageBox::Yes | QMessageBox::No);
            end = [&box] { box.done(QMessageBox::Yes); };
            box.exec();
            break;
        }
        case HostLoop::Dialog: {
            QDialog dialog;
            dialog.resize(120, 60);
            end = [&dialog] { dialog.accept(); };
            dialog.exec();
            break;
        }
        case HostLoop::EventLoop: {
            QEventLoop waiting;
            end = [&waiting] { waiting.quit(); };
            waiting.exec();
            break;
        }
        case HostLoop::Menu: {
            QMenu menu;
            menu.addAction(QStringLiteral("Host's"));
            end = [&menu] { menu.close(); };
            menu.exec(QPoint(0, 0));
            break;
        }
        }
    }
    void letTableGo()
    {
        if (grid) {
            replacement = makeReplacement();
            record(*replacement);
            grid->DataSource(replacement);
            kept.reset();
        }
    }
    void disrupt()
    {
        switch (disruption) {
        case Disruption::WindowClosed:
            helddeletion::remove(window, helddeletion::Deletion::CloseDeleting);
            break;
        case Disruption::GridDeletedLater:
            helddeletion::remove(grid, helddeletion::Deletion::DeleteLater);
            break;
        case Disruption::WindowDeletedLater:
            helddeletion::remove(window, helddeletion::Deletion::DeleteLater);
            break;
        case Disruption::TableReplaced:
            letTableGo();
            break;
        case Disruption::MovedToAnotherWindow:
            if (grid) {
                movedInto = new DesktopWindow;
                movedInto->resize(window ? window->size() : QSize(300, 200));
                movedInto->move(0, 400);
                movedInto->show();
                grid->setParent(movedInto);
                grid->show();
            }
            break;
        case Disruption::WindowHidden:
            if (window)
                window->hide();
            break;
        case Disruption::SecondGridThenDeletedLater:
            if (grid) {
                secondWindow = new DesktopWindow;
                secondWindow->resize(240, 160);
                secondWindow->move(400, 400);
                second = new Tabulon(secondWindow);
                second->setGeometry(0, 0, 240, 160);
                second->DataSource(grid->DataSource());
                secondWindow->show();
                helddeletion::remove(grid, helddeletion::Deletion::DeleteLater);
            }
            break;
        case Disruption::InLoopWindowClosed:
            inHostLoop([this] { helddeletion::remove(window, helddeletion::Deletion::CloseDeleting); });
            break;
        case Disruption::InLoopGridDeletedLater:
            inHostLoop([this] { helddeletion::remove(grid, helddeletion::Deletion::DeleteLater); });
            break;
        case Disruption::InLoopWindowDeletedLater:
            inHostLoop([this] { helddeletion::remove(window, helddeletion::Deletion::DeleteLater); });
            break;
        case Disruption::InLoopTableLetGo:
            inHostLoop([this] { letTableGo(); });
            break;
        case Disruption::RowsDeleted:
            if (grid)
                grid->DeleteAllRows();
            break;
        case Disruption::RowsSorted:
            if (grid) {
                grid->SortColumn(grid->ColumnByTitle(QStringLiteral("Amount")));
                grid->SortDesending(true);
                grid->Sort();
            }
            break;
        case Disruption::ThreadDeletesGrid:
        case Disruption::ThreadDeletesWindow:
            // The handler takes a few milliseconds, the main thread's slice, then wakes the thread: its turn
            // comes at the next loop point, or the next turn of a drag's loop.
            clock.advance(6);
            threadArmed = true;
            deleter.Sleep(0);
            break;
        }
    }

    const Raiser& raiser;
    const Disruption disruption;
    const double zoom;
    const HostLoop loop;
    QPointer<DesktopWindow> movedInto; // the window the grid is moved into
    QPointer<DesktopWindow> secondWindow; // a second grid's, showing the grid's table
    QPointer<Tabulon> second;
    // Each table's rows at the start, while something holds the table.
    std::vector<std::pair<std::weak_ptr<tbDataSource>, QStringList>> startingRows;
    FakeClock clock;
    QPointer<DesktopWindow> window;
    QPointer<Tabulon> grid;
    QPointer<QLineEdit> elsewhere;
    QPointer<DesktopWindow> otherWindow;
    QPointer<Tabulon> other;
    std::shared_ptr<tbDataSource> kept; // the table the host keeps, until it lets it go
    std::weak_ptr<tbDataSource> first; // the grid's first table, while anything holds it
    std::shared_ptr<tbDataSource> replacement;
    std::map<QString, QString> homes; // each value's cell, "identity/heading"
    std::set<QString> shared; // values more than one cell held
    std::map<QString, QString> landings; // a value the gesture puts in a cell, and that cell
    Probe probe;
    Thread deleter;
    bool threadArmed = false;
    bool threadRan = false;
    bool threadRanInside = false;
    bool insideOperation = false; // set around the operation whose loop points the thread waits for
    std::shared_ptr<QTimer> menuTurns;
    int menusSeen = 0;
    std::unique_ptr<ScriptedDrag> scripted;
};

// ---------------------------------------------------------------------------------------------
// The gestures and calls

const QString kName = QStringLiteral("Name");
const QString kAmount = QStringLiteral("Amount");

// A host that lets its rows be dragged out of its grid, leaving it once dropped as a move.
void letRowsGo(Tabulon& g)
{
    g.DragRows = [](const std::shared_ptr<DragItem>&, const QList<int>&, bool& takeOut) {
        takeOut = true;
        return true;
    };
}

// The stage grid's point clicked, pressed and held still until the drag it begins has run.
void holdUntilDragged(Stage& s, QPoint at)
{
    s.click(at);
    s.press(at);
    for (int i = 0; i < 100 && s.scripted->runs == 0 && s.grid; ++i)
        s.pass(20);
    s.release(at);
    s.settle();
}

// The other grid's row o3 (or its Name cell, in cell selection) pressed and held until its drag
// begins, played onto the stage grid's row in view.
void dragInFromOther(Stage& s, bool cells)
{
    Tabulon& o = *s.other;
    o.AllowRowDragging(true);
    if (cells)
        o.CellSelectionMode(true);
    letRowsGo(o);
    o.DragCells = [](const std::shared_ptr<DragItem>&, const QList<Pair>&) { return true; };
    s.scripted->target = s.grid.data();
    const QPoint to = s.cell(s.firstInView(), s.raiser.column);
    s.scripted->path = { to - QPoint(0, 4), to };
    const QPoint at = o.mapTo(s.otherWindow, s.cellRect(o, 3, 1).center());
    QTest::mouseClick(s.otherWindow->windowHandle(), Qt::LeftButton, {}, at);
    s.pass(50);
    QTest::mousePress(s.otherWindow->windowHandle(), Qt::LeftButton, {}, at);
    for (int i = 0; i < 100 && s.scripted->runs == 0; ++i)
        s.pass(20);
    if (s.otherWindow)
        QTest::mouseRelease(s.otherWindow->windowHandle(), Qt::LeftButton, {}, at);
    s.settle();
}

// The first row in view pressed and held still until its drag begins; played to the second row in view
// of the stage's grid itself, or to the other grid's row 3.
void heldRowDrag(Stage& s, bool toItself)
{
    s.grid->AllowRowDragging(true);
    s.grid->AllowRowReordering(true);
    const QString tag = s.firstInView();
    if (toItself) {
        s.scripted->target = s.grid.data();
        const QPoint to = s.cell(s.tagsInView().value(1, tag), kAmount);
        s.scripted->path = { to - QPoint(0, 4), to };
    } else {
        s.scripted->target = s.other.data();
        const QPoint to = s.cellRect(*s.other, 3, 1).center();
        s.scripted->path = { to - QPoint(0, 4), to };
    }
    holdUntilDragged(s, s.cell(tag, kAmount, 0.3));
}

// The first row in view pressed and moved down half a row, which lifts it, then on to the point.
void liftRow(Stage& s, QPoint to)
{
    s.grid->AllowRowReordering(true);
    const QPoint at = s.cell(s.firstInView(), kAmount, 0.3);
    s.click(at);
    const QPoint lifted = at + QPoint(0, int(s.rowHeight() / 2));
    s.drag(at, lifted);
    s.moveAlong(lifted, to);
}

void savePdf(Stage& s, bool backgrounds)
{
    QTemporaryDir folder;
    // Pages of a few rows each, whose loop points come between rows and between pages.
    auto info = std::make_shared<PDF_Info_TVK>();
    info->DrawBackground = backgrounds;
    info->SinglePage = false;
    info->Width = 400;
    info->Height = 160;
    s.insideOperation = true;
    s.grid->SaveAsPDF(folder.filePath(QStringLiteral("grid.pdf")), info);
    s.insideOperation = false;
    s.settle();
}

// The other window activated, then the stage's again.
void activateAway(Stage& s)
{
    // A handler may close or delete the stage's window on the way, or show a window that takes the
    // activation (a window of its own, a dialog): the window is then activated again, as a user clicks it
    // again once the handler's windows have gone or let it.
    const auto activeOrGone = [](const QPointer<DesktopWindow>& window) {
        return QTest::qWaitFor(
            [&window] {
                if (!window || !window->isVisible() || window->isActiveWindow())
                    return true;
                if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                    window->activateWindow();
                return false;
            },
            patienceMilliseconds);
    };
    EXPECT_TRUE(activeOrGone(s.otherWindow));
    s.pass();
    EXPECT_TRUE(activeOrGone(s.window));
    s.settle();
}

// A right click on the first row's Name or on Name's heading, its contextual menu (built by the host with
// one item) open, the item chosen with the keys.
void contextualChoice(Stage& s, bool heading)
{
    const auto oneItem = [](const std::shared_ptr<DesktopMenuItem>& base) {
        base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Act")));
        return true;
    };
    if (heading)
        s.grid->HeaderConstructContextualMenu = [oneItem](const std::shared_ptr<DesktopMenuItem>& base, int,
                                                    int, int) { return oneItem(base); };
    else
        s.grid->CellConstructContextualMenu = [oneItem](const std::shared_ptr<DesktopMenuItem>& base, int,
                                                  int, int, int) { return oneItem(base); };
    s.chooseInMenuOnceShown(0);
    s.click(heading ? s.onHeading(kName, 0.5) : s.cell(s.firstInView(), kName), Qt::RightButton);
    s.settle();
}

// A drag from another program (a text) entering the grid over the first row's Name: moved and dropped,
// or leaving again.
void textDrag(Stage& s, bool dropped)
{
    QMimeData data;
    data.setText(QStringLiteral("dragged text"));
    const QPoint at = s.cell(s.firstInView(), kName);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(s.grid, &enter);
    if (s.grid) {
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.grid, &move);
    }
    if (s.grid && dropped) {
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.grid, &drop);
    } else if (s.grid) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(s.grid, &leave);
    }
    s.settle();
}

Raiser raising(const QString& column, std::function<void(Stage&)> raise)
{
    Raiser raiser;
    raiser.column = column;
    raiser.raise = std::move(raise);
    return raiser;
}

Raiser prepared(const QString& column, std::function<void(Stage&)> prepare, std::function<void(Stage&)> raise)
{
    Raiser raiser = raising(column, std::move(raise));
    raiser.prepare = std::move(prepare);
    return raiser;
}

Raiser withLoopPoints(Raiser raiser)
{
    raiser.loopPoints = true;
    return raiser;
}

Raiser withOther(Raiser raiser)
{
    raiser.withOther = true;
    return raiser;
}

const std::map<std::string, Raiser>& raisers()
{
    static const std::map<std::string, Raiser> all = [] {
        std::map<std::string, Raiser> r;
        const Raiser clickCell = raising(kAmount, [](Stage& s) {
            s.click(s.cell(s.firstInView(), kAmount));
            s.settle();
        });
        const Raiser resizeWindow = raising(kAmount, [](Stage& s) {
            s.window->resize(s.window->width() - 40, s.window->height() - 30);
            if (s.grid)
                s.grid->resize(s.grid->width() - 40, s.grid->height() - 30);
            s.settle();
        });
        const auto editEndedBy = [](Qt::Key end) {
            return raising(kName, [end](Stage& s) {
                s.editAndType(s.firstInView());
                s.key(end);
                s.settle();
            });
        };
        const auto pressKey = [](Qt::Key k, Qt::KeyboardModifiers keys = {}) {
            return raising(kAmount, [k, keys](Stage& s) {
                s.focusCell(s.firstInView(), kAmount);
                s.key(k, keys);
                s.settle();
            });
        };
        const Raiser mouseOver = raising(kName, [](Stage& s) {
            const QString tag = s.firstInView();
            s.moveTo(s.cell(tag, kName, 0.3));
            s.moveTo(s.cell(tag, kName, 0.7));
            s.moveTo(s.cell(s.tagsInView().value(1, tag), kName, 0.7));
            if (s.window)
                QTest::mouseMove(s.handle(), s.elsewhere->geometry().center());
            s.settle();
        });
        const Raiser dragSelection = raising(kAmount, [](Stage& s) {
            const QPoint from = s.cell(s.firstInView(), kAmount);
            const QPoint to = from + QPoint(0, int(s.rowHeight()));
            s.drag(from, to);
            s.release(to);
            s.settle();
        });
        // A notch up: the view is scrolled down, at every zoom.
        const Raiser wheel = raising(kAmount, [](Stage& s) {
            s.wheel(s.cell(s.firstInView(), kAmount), QPoint(0, 120));
            s.settle();
        });
        const Raiser headingClick = raising(kAmount, [](Stage& s) {
            s.click(s.onHeading(kAmount, 0.5));
            s.settle();
        });
        // Amount's heading dragged left past Name's middle.
        const Raiser headingDrag = raising(kAmount, [](Stage& s) {
            s.grid->AllowColumnReorder(true);
            const QPoint from = s.onHeading(kAmount, 0.2);
            const QPoint to = from - QPoint(int(50 * s.grid->Zoom()), 0);
            s.drag(from, to);
            s.release(to);
            s.settle();
        });
        // Name's right edge dragged left, narrowing it.
        const Raiser edgeDrag = raising(kName, [](Stage& s) {
            s.grid->AllowResizableColumns(true);
            const QPoint from = s.onHeading(kName, 1);
            s.drag(from, from - QPoint(24, 0));
            s.release(from - QPoint(24, 0));
            s.settle();
        });
        const Raiser pinch = raising(kAmount, [](Stage& s) {
            const QPoint at = s.cell(s.firstInView(), kAmount);
            s.gesture(Qt::BeginNativeGesture, at);
            s.gesture(Qt::ZoomNativeGesture, at, 0.25);
            s.gesture(Qt::EndNativeGesture, at);
            s.settle();
        });
        const Raiser rightClickCell = raising(kName, [](Stage& s) {
            s.click(s.cell(s.firstInView(), kName), Qt::RightButton);
            s.settle();
        });
        // A folder's disclosure triangle clicked: the open folder f1 folds, the closed f2 opens.
        const auto foldByTriangle = [](const char* folder) {
            Raiser raiser = raising(QString(), [folder](Stage& s) {
                const QRect r = s.cellRect(*s.grid, s.row(QString::fromLatin1(folder)), 0);
                s.click(QPoint(r.left() + int(9 * s.grid->Zoom()), r.center().y()));
                s.settle();
            });
            raiser.aimRow = QString::fromLatin1(folder);
            return raiser;
        };
        const Raiser repaint = raising(kAmount, [](Stage& s) {
            s.grid->InvalidateAllCells();
            s.grid->update();
            s.settle();
        });
        const Raiser containers = prepared(
            kAmount,
            [](Stage& s) {
                auto* box = new FieldBox(s.window);
                box->hide();
                const std::shared_ptr<TarvoTabulon::ListColumn> record = s.grid->ColumnAttributesAt(2);
                record->CellContainer = box;
                s.grid->ColumnAttributesAt(2, record);
            },
            [](Stage& s) {
                s.click(s.cell(s.firstInView(), kAmount));
                s.click(s.cell(s.tagsInView().value(1), kAmount));
                s.settle();
            });
        // The host takes the press (MouseDown answers True): the drag and the release are the host's.
        const auto pressTaken = [](Raiser raiser) {
            raiser.prepare = [](Stage& s) { s.grid->MouseDown = [](int, int) { return true; }; };
            return raiser;
        };
        const Raiser dropFromOther = withOther(raising(kName, [](Stage& s) { dragInFromOther(s, false); }));
        Raiser opening;
        opening.showsItself = true;
        opening.raise = [](Stage& s) { s.showAndSettle(s.zoom); };

        r["AdjustScrollerBounds"] = resizeWindow;
        r["CellAction"] = editEndedBy(Qt::Key_Tab);
        r["CellCheckboxAction"] = raising(QStringLiteral("Done"), [](Stage& s) {
            s.click(s.cell(s.firstInView(), QStringLiteral("Done"), 0.15));
            s.settle();
        });
        r["CellConstructContextualMenu"] = rightClickCell;
        r["CellContextualMenuAction"] = raising(kName, [](Stage& s) { contextualChoice(s, false); });
        r["CellDidEdit"] = raising(kName, [](Stage& s) {
            s.editAndType(s.firstInView());
            s.click(s.cell(s.tagsInView().value(1), kName, 0.2));
            s.settle();
        });
        r["CellDoubleClick"] = raising(kAmount, [](Stage& s) {
            s.doubleClick(s.cell(s.firstInView(), kAmount));
            s.settle();
        });
        r["CellDropObject"] = dropFromOther;
        r["CellFocusLost"] = editEndedBy(Qt::Key_Return);
        r["CellFocusReceived"] = clickCell;
        r["CellKeyDown"] = pressKey(Qt::Key_Down);
        r["CellMouseDrag"] = prepared(
            kAmount,
            [](Stage& s) {
                // A press the host takes: its drag is the cell's.
                s.grid->CellPressed = [](int, int, int, int) { return true; };
            },
            dragSelection.raise);
        r["CellMouseEnter"] = mouseOver;
        r["CellMouseExit"] = mouseOver;
        r["CellMouseMove"] = mouseOver;
        r["CellPopupMenuAction"] = raising(QStringLiteral("Kind"), [](Stage& s) {
            s.chooseInMenuOnceShown(2);
            s.focusCell(s.firstInView(), QStringLiteral("Kind"));
            if (s.menusSeen == 0)
                s.click(s.cell(s.firstInView(), QStringLiteral("Kind")));
            s.settle();
        });
        r["CellPressed"] = clickCell;
        r["CellTextChanged"] = editEndedBy(Qt::Key_Return);
        r["CellWillEdit"] = editEndedBy(Qt::Key_Escape);
        r["Change"] = clickCell;
        r["CheckAllChecked"] = prepared(
            QStringLiteral("Done"), [](Stage& s) { s.grid->ColumnHasCheckAllCheckBoxAt(5, true); },
            [](Stage& s) {
                const std::optional<Rect> box = s.grid->Calculate_CheckAllBoxViewRect(5);
                if (box)
                    s.click(QPoint(int(box->Left() + box->Width() / 2), int(box->Top() + box->Height() / 2)));
                s.settle();
            });
        r["Closing"] = raising(kAmount, [](Stage& s) {
            s.window->close();
            s.settle();
        });
        r["ColumnDrag"] = headingDrag;
        r["ColumnDragTo"] = headingDrag;
        r["ColumnReorder"] = headingDrag;
        r["ColumnResize"] = edgeDrag;
        r["ColumnSorted"] = headingClick;
        r["ConstructContextualMenu"] = rightClickCell;
        r["ContextualMenuItemSelected"] = raising(kName, [](Stage& s) {
            s.grid->ConstructContextualMenu = [](const std::shared_ptr<DesktopMenuItem>& base, int, int) {
                base->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("Act")));
                return true;
            };
            s.chooseInMenuOnceShown(0);
            s.click(s.cell(s.firstInView(), kName), Qt::RightButton);
            s.settle();
        });
        r["DepopulateCell"] = containers;
        r["DoublePressed"] = r["CellDoubleClick"];
        r["DragAccepted"] = withLoopPoints(raising(kAmount, [](Stage& s) {
            letRowsGo(*s.grid);
            heldRowDrag(s, true);
        }));
        r["DragCells"] = withOther(raising(kAmount, [](Stage& s) {
            s.grid->CellSelectionMode(true);
            s.grid->AllowRowDragging(true);
            s.scripted->target = s.other.data();
            s.scripted->path = { s.cellRect(*s.other, 3, 1).center() };
            holdUntilDragged(s, s.cell(s.firstInView(), kAmount));
        }));
        r["DragOut"] = withOther(raising(kAmount, [](Stage& s) {
            s.grid->AllowRowDragging(true);
            s.scripted->target = s.other.data();
            s.scripted->path = { s.cellRect(*s.other, 3, 1).center() };
            // Out to the left: the rows are wider than the view, whose right edge is inside them.
            const QPoint out(-30, s.cell(s.firstInView(), kAmount).y());
            liftRow(s, out);
            s.release(out);
            s.settle();
        }));
        r["DragOver"] = dropFromOther;
        r["DragReorderRows"] = raising(kAmount, [](Stage& s) {
            const QPoint to = s.cell(s.firstInView(), kAmount) + QPoint(0, int(s.rowHeight() * 1.6));
            liftRow(s, to);
            s.release(to);
            s.settle();
        });
        r["DragReorderRowsOut"] = raising(kAmount, [](Stage& s) {
            const QPoint to(-6, s.cell(s.firstInView(), kAmount).y());
            liftRow(s, to);
            s.release(to);
            s.settle();
        });
        r["DragRows"] = withOther(raising(kAmount, [](Stage& s) { heldRowDrag(s, false); }));
        r["DrawCellRect"] = prepared(
            kAmount, [](Stage& s) { s.grid->DrawsCellRect(true); }, clickCell.raise);
        r["DropCells"] = withOther(raising(kName, [](Stage& s) {
            s.grid->CellSelectionMode(true);
            // The dragged cell's content lands in the cell it is dropped on.
            s.landings[valueName(QStringLiteral("other name 3"))] = s.firstInView() + u'/' + kName;
            dragInFromOther(s, true);
        }));
        r["DropObject"] = raising(kName, [](Stage& s) { textDrag(s, true); });
        r["DropRows"] = dropFromOther;
        r["EditCellPaste"] = raising(kName, [](Stage& s) {
            QGuiApplication::clipboard()->setText(kTyped);
            s.editAndType(s.firstInView());
            s.key(Qt::Key_V, Qt::ControlModifier);
            s.key(Qt::Key_Return);
            s.settle();
        });
        r["EditCopyHandler"] = pressKey(Qt::Key_C, Qt::ControlModifier);
        r["EditCutHandler"] = pressKey(Qt::Key_X, Qt::ControlModifier);
        r["EditCutHandler"].removesRows = true;
        r["EditPasteHandler"] = raising(kAmount, [](Stage& s) {
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted id\tpasted name"));
            s.focusCell(s.firstInView(), kAmount);
            s.key(Qt::Key_V, Qt::ControlModifier);
            s.settle();
        });
        r["FocusLost"] = raising(kAmount, [](Stage& s) {
            s.focusCell(s.firstInView(), kAmount);
            if (s.window)
                QTest::mouseClick(s.handle(), Qt::LeftButton, {}, s.elsewhere->geometry().center());
            s.settle();
        });
        r["FocusReceived"] = raising(kAmount, [](Stage& s) {
            QTest::mouseClick(s.handle(), Qt::LeftButton, {}, s.elsewhere->geometry().center());
            s.pass();
            s.click(s.cell(s.firstInView(), kAmount));
            s.settle();
        });
        r["FormatCellText"] = prepared(
            kAmount, [](Stage& s) { s.grid->ColumnFormatStringAt(2, QStringLiteral("#,##0")); },
            repaint.raise);
        r["getDataSource"] = opening;
        r["HeaderConstructContextualMenu"] = raising(kName, [](Stage& s) {
            s.click(s.onHeading(kName, 0.5), Qt::RightButton);
            s.settle();
        });
        r["HeaderContextualMenuAction"] = raising(kName, [](Stage& s) { contextualChoice(s, true); });
        r["HeaderPressed"] = headingClick;
        r["KeyDown"] = pressKey(Qt::Key_Down);
        r["KeyUp"] = pressKey(Qt::Key_Down);
        r["MouseDown"] = clickCell;
        r["MouseDrag"] = pressTaken(dragSelection);
        r["MouseEnter"] = mouseOver;
        r["MouseExit"] = mouseOver;
        r["MouseMove"] = mouseOver;
        r["MouseUp"] = pressTaken(clickCell);
        r["MouseWheel"] = wheel;
        r["Opening"] = opening;
        r["PageDownEvent"] = pressKey(Qt::Key_PageDown);
        r["PageUpEvent"] = pressKey(Qt::Key_PageUp);
        // A click on the horizontal scroll bar's track, beside its thumb.
        const auto horizontalTrack = [](bool right) {
            return raising(QString(), [right](Stage& s) {
                const Rect thumb = s.grid->ScrollH->ThumbBounds();
                const QPoint near = right
                    ? QPoint(int(thumb.Left() + thumb.Width()) + 12, int(thumb.Top() + 3))
                    : QPoint(int(thumb.Left()) - 12, int(thumb.Top() + 3));
                s.moveTo(near);
                s.click(near);
                s.settle();
            });
        };
        r["PageLeftEvent"] = horizontalTrack(false);
        r["PageLeftEvent"].column = QStringLiteral("Done");
        r["PageRightEvent"] = horizontalTrack(true);
        r["PaintCellBackground"] = repaint;
        r["PaintCellText"] = repaint;
        r["PaintDatePickerIcon"] = raising(QStringLiteral("Date"), repaint.raise);
        r["PaintDisclosureWidget"] = repaint;
        r["PaintDisclosureWidget"].aimRow = QStringLiteral("f1");
        r["PaintGridline"] = wheel;
        r["PaintHeaderBackGround"] = headingClick;
        r["PaintHeaderContent"] = edgeDrag;
        r["PaintOverlayLayer"] = clickCell;
        r["PaintScrollingLayer"] = wheel;
        r["PaintSortIndicator"] = prepared(
            kAmount, [](Stage& s) { s.grid->UsesSystemSortIndicators(false); }, headingClick.raise);
        r["PopulateCell"] = containers;
        r["PrepareDatePicker"] = raising(QStringLiteral("Date"), [](Stage& s) {
            s.focusCell(s.firstInView(), QStringLiteral("Date"));
            if (!TarvoDatePicker::CurrentPicker() && s.grid)
                s.click(s.cell(s.firstInView(), QStringLiteral("Date")));
            s.settle();
            s.key(Qt::Key_Escape);
            while (TarvoDatePicker::CurrentPicker())
                TarvoDatePicker::Cancel();
            s.settle();
        });
        r["PrintCell"] = withLoopPoints(raising(QString(), [](Stage& s) { savePdf(s, false); }));
        r["PrintCellBG"] = withLoopPoints(raising(QString(), [](Stage& s) { savePdf(s, true); }));
        r["PrintCellBorders"] = raising(QString(), [](Stage& s) {
            Picture page(400, 600);
            s.grid->PrintPage(page.Graphics(), 0, {}, {}, true, true, false, 0, 0, 400, 600, 1, 0, 0);
            s.settle();
        });
        r["RenderDraggedRows"] = withOther(withLoopPoints(raising(kAmount, [](Stage& s) {
            letRowsGo(*s.grid);
            heldRowDrag(s, false);
        })));
        r["Resized"] = resizeWindow;
        r["Resizing"] = resizeWindow;
        r["RowCollapsed"] = foldByTriangle("f1");
        r["RowComparison"] = raising(QString(), [](Stage& s) {
            s.grid->SortColumn(s.column(kName));
            s.grid->Sort();
            s.settle();
        });
        r["RowExpandedEvent"] = foldByTriangle("f2");
        r["RowWillRender"] = repaint;
        r["ScrollingLayerSizeChanged"] = raising(QString(), [](Stage& s) {
            s.grid->AddRow(QVariantList { QStringLiteral("added"), QStringLiteral("added name") });
            s.settle();
        });
        r["SelectAllEvent"] = pressKey(Qt::Key_A, Qt::ControlModifier);
        r["SelectionChanged"] = clickCell;
        r["ThemeChanged"] = raising(QString(), [](Stage& s) {
            QPalette palette = s.window->palette();
            palette.setColor(QPalette::Base, QColor(250, 240, 230));
            s.window->setPalette(palette);
            s.settle();
        });
        r["WillNavigateToCell"] = editEndedBy(Qt::Key_Tab);

        // Further places that raise an event, each named after its slash.
        const auto editEndedThen = [](std::function<void(Stage&)> end) {
            return raising(kName, [end](Stage& s) {
                s.editAndType(s.firstInView());
                end(s);
                s.settle();
            });
        };
        r["CellFocusLost/Tab"] = editEndedBy(Qt::Key_Tab);
        r["CellFocusLost/Escape"] = editEndedBy(Qt::Key_Escape);
        // The locked row, which shows at every zoom.
        r["CellFocusLost/ClickOnAnotherRow"]
            = editEndedThen([](Stage& s) { s.click(s.cell(QStringLiteral("id0"), kName)); });
        r["CellFocusLost/WindowDeactivated"] = withOther(editEndedThen(activateAway));
        r["CellFocusLost/FocusCell"] = editEndedThen([](Stage& s) {
            if (s.grid)
                s.grid->FocusCell(s.row(s.tagsInView().value(1)), s.column(kAmount));
        });
        r["CellFocusLost/EditCellAt"] = editEndedThen([](Stage& s) {
            if (s.grid)
                s.grid->EditCellAt(s.row(s.tagsInView().value(1)), s.column(kName));
        });
        const auto foldByProgram = [](const char* folder, void (*call)(Tabulon&, int)) {
            Raiser raiser = raising(QString(), [folder, call](Stage& s) {
                call(*s.grid, s.row(QString::fromLatin1(folder)));
                s.settle();
            });
            raiser.aimRow = QString::fromLatin1(folder);
            return raiser;
        };
        r["RowExpandedEvent/RowExpandedAt"]
            = foldByProgram("f2", [](Tabulon& g, int row) { g.RowExpandedAt(row, true); });
        r["RowCollapsed/RowExpandedAt"]
            = foldByProgram("f1", [](Tabulon& g, int row) { g.RowExpandedAt(row, false); });
        r["RowCollapsed/CollapseRowAt"] = foldByProgram("f1", [](Tabulon& g, int row) { g.CollapseRowAt(row); });
        r["ZoomChanged"] = pinch;

        // The canvas's.
        r["Activated"] = withOther(raising(QString(), activateAway));
        r["Deactivated"] = withOther(raising(QString(), activateAway));
        r["BackingScaleChanged"] = raising(QString(), [](Stage& s) {
            s.grid->BackingScale(s.grid->BackingScale() + 1);
            s.settle();
        });
        r["PaintScroller"] = wheel;
        r["ScrollabilityChanged"] = raising(QString(), [](Stage& s) {
            s.grid->Zoom(0.25);
            s.settle();
        });
        r["Scrolled"] = wheel;
        r["DragExit"] = raising(kName, [](Stage& s) { textDrag(s, false); });
        r["Magnify"] = pinch;
        r["Rotate"] = raising(kAmount, [](Stage& s) {
            const QPoint at = s.cell(s.firstInView(), kAmount);
            s.gesture(Qt::BeginNativeGesture, at);
            s.gesture(Qt::RotateNativeGesture, at, 15);
            s.gesture(Qt::EndNativeGesture, at);
            s.settle();
        });
        return r;
    }();
    return all;
}

// ---------------------------------------------------------------------------------------------
// The checks

// Whether a folder above the row is closed, which hides it as it should.
bool folded(tbDataSource& table, int row)
{
    for (int parent = table.RowParent(row); parent >= 0; parent = table.RowParent(parent)) {
        if (!table.RowExpanded(parent))
            return true;
    }
    return false;
}

// In every table still held (the grid's, the one the host kept or let go while another holds it, the one
// bound in its place, the other grid's): each value that was unique to a cell is in that cell or nowhere,
// what was typed is in the cell it was typed into or nowhere, no row is hidden but under a closed folder,
// and no row is in two places.
void expectTablesWhole(Stage& s)
{
    std::vector<std::shared_ptr<tbDataSource>> tables;
    const auto hold = [&tables](const std::shared_ptr<tbDataSource>& table) {
        if (table && std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(table);
    };
    if (s.grid)
        hold(s.grid->DataSource());
    hold(s.kept);
    hold(s.first.lock());
    hold(s.replacement);
    if (s.other)
        hold(s.other->DataSource());
    if (s.second)
        hold(s.second->DataSource());
    QStringList identities;
    for (const auto& table : tables) {
        for (int r = 0; r < table->Count(); ++r) {
            const QString identity = identityOf(*table, r);
            identities << identity;
            EXPECT_TRUE(!table->RowHidden(r, false) || folded(*table, r))
                << identity.toStdString() << " hidden";
            for (int c = 0; c < table->ColumnCount(); ++c) {
                const QVariant value = table->CellValue(r, c, QVariant());
                if (!uniqueValue(value))
                    continue;
                const QString here = identity + u'/' + table->ColumnHeading(c);
                const QString name = valueName(value);
                if (s.landings.count(name) && s.landings.at(name) == here)
                    continue;
                if (value.toString() == kTyped) {
                    EXPECT_EQ(here.toStdString(), s.landings[name].toStdString())
                        << "what was typed went elsewhere";
                } else if (s.homes.count(name) && !s.shared.count(name)) {
                    EXPECT_EQ(here.toStdString(), s.homes.at(name).toStdString())
                        << value.toString().toStdString() << " is in another cell";
                }
            }
        }
    }
    std::set<QString> seen;
    for (const QString& identity : std::as_const(identities))
        EXPECT_TRUE(seen.insert(identity).second) << identity.toStdString() << " is in two places";
    // A row of a table still held that is in no table held is lost, unless the handler deleted the rows.
    if (s.disruption == Disruption::RowsDeleted || s.raiser.removesRows)
        return;
    for (const auto& [table, rows] : s.startingRows) {
        if (table.expired())
            continue;
        for (const QString& identity : rows)
            EXPECT_TRUE(seen.count(identity)) << identity.toStdString() << " is in no table";
    }
}

// The application answers: no menu or modal window left open, nothing grabbing the pointer or the keys,
// and a new window's grid hears a click and a key.
void expectANewWindowAnswers(Stage& s)
{
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    DesktopWindow fresh;
    fresh.resize(160, 90);
    auto* grid = new Tabulon(&fresh);
    grid->setGeometry(0, 0, 160, 90);
    fillGrid(*grid, 3, 2);
    int pressed = 0, keys = 0;
    grid->CellPressed = [&pressed](int, int, int, int) {
        ++pressed;
        return false;
    };
    grid->KeyDown = [&keys](const QString&) {
        ++keys;
        return false;
    };
    fresh.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh, patienceMilliseconds));
    processEventsUntil([grid] { return grid->isOpen; });
    s.settle();
    const QRect r = s.cellRect(*grid, 1, 0);
    QTest::mouseClick(fresh.windowHandle(), Qt::LeftButton, {}, grid->mapTo(&fresh, r.center()));
    s.pass(50);
    QTest::keyClick(fresh.windowHandle(), Qt::Key_Down);
    s.pass(50);
    EXPECT_EQ(pressed, 1) << "the new window took no click";
    EXPECT_EQ(keys, 1) << "the new window took no key";
}

// ---------------------------------------------------------------------------------------------
// The walk

struct WalkCase {
    std::string event; // the raiser's name: the event, and after a slash the place that raises it
    Disruption disruption;
    std::string disruptionName;
    double zoom;
    HostLoop loop = HostLoop::MessageBox; // for a deed inside a nested loop
};

bool inHostLoop(Disruption d)
{
    return d == Disruption::InLoopWindowClosed || d == Disruption::InLoopGridDeletedLater
        || d == Disruption::InLoopWindowDeletedLater || d == Disruption::InLoopTableLetGo;
}

std::string caseName(const WalkCase& c)
{
    std::string name = c.event + "_" + c.disruptionName;
    std::replace(name.begin(), name.end(), '/', '_');
    if (inHostLoop(c.disruption))
        name += std::string("_") + kHostLoops[int(c.loop)];
    return name;
}

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << caseName(c) << " at zoom " << c.zoom;
}

std::string nameOf(const testing::TestParamInfo<WalkCase>& info)
{
    return caseName(info.param);
}

// Every event from every place that raises it, each with every disruption its raiser allows, at zooms and
// with nested loops spread over the cases; an event with neither a raiser nor a reason is a case of its
// own, which fails.
std::vector<WalkCase> walkCases()
{
    const double zooms[] = { 0.75, 1.5, 3 };
    std::vector<WalkCase> cases;
    int events = 0, loops = 0;
    for (const auto* list : { &publicEvents(), &canvasEvents() }) {
        for (const HostEvent& e : *list) {
            ++events;
            if (unraisable().count(e.name))
                continue;
            const std::string event = e.name;
            if (!raisers().count(event)) {
                cases.push_back({ event, Disruption::WindowClosed, "NeitherRaisedNorListed", 1 });
                continue;
            }
            int n = 0;
            for (auto raiser = raisers().find(event);
                 raiser != raisers().end() && eventOf(raiser->first) == event; ++raiser) {
                for (const auto& [disruption, name] : kDisruptions) {
                    if (byThread(disruption) && !raiser->second.loopPoints)
                        continue;
                    WalkCase c { raiser->first, disruption, name, zooms[(events + n++) % 3] };
                    if (inHostLoop(disruption))
                        c.loop = HostLoop(loops++ % 4);
                    cases.push_back(c);
                }
            }
        }
    }
    return cases;
}

class TabulonHostHandlers : public testing::TestWithParam<WalkCase> { };

TEST_P(TabulonHostHandlers, EndsWhole)
{
    const WalkCase& c = GetParam();
    const auto raiser = raisers().find(c.event);
    ASSERT_NE(raiser, raisers().end())
        << "no gesture or call raises " << c.event << ", and it is not listed with the reason none can";
    if (const auto known = knownFailing().find(caseName(c));
        known != knownFailing().end() && !qEnvironmentVariableIsSet("TABULON_WALK_KNOWN_FAILING"))
        GTEST_SKIP() << known->second;
    SCOPED_TRACE(testing::Message() << "at zoom " << c.zoom);
    // A nested loop left running never returns here: the watchdog names the case.
    SequenceWatchdog watchdog(0);
    watchdog.tick(0);
    Stage s(raiser->second, c.disruption, c.zoom, c.loop);
    s.aim();
    eventNamed(eventOf(c.event))->listen(*s.grid, s.probe);
    s.probe.disrupt = [&s] { s.disrupt(); };
    s.probe.armed = true;
    raiser->second.raise(s);
    s.probe.armed = false;
    s.insideOperation = false;
    s.settle();
    EXPECT_GT(s.probe.raised, 0) << "the gesture did not raise " << eventOf(c.event);
    if (byThread(c.disruption)) {
        EXPECT_TRUE(s.threadRan) << "the thread took no turn";
        EXPECT_TRUE(s.threadRanInside) << "the thread's turn came after the operation";
    }
    expectTablesWhole(s);
    expectANewWindowAnswers(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabulonHostHandlers, testing::ValuesIn(walkCases()), nameOf);

// The lists name events that exist, and none is both raised and called unraisable.
TEST(TabulonHostHandlersLists, NameEventsThatExist)
{
    for (const auto& [name, reason] : unraisable()) {
        EXPECT_TRUE(eventNamed(name)) << name;
        EXPECT_FALSE(raisers().count(name)) << name << " is raised and listed as unraisable";
        EXPECT_FALSE(reason.empty());
    }
    for (const auto& [name, raiser] : raisers())
        EXPECT_TRUE(eventNamed(eventOf(name))) << name << " raises no event";
    for (const auto& [place, reason] : placesRaisingNothing()) {
        EXPECT_TRUE(eventNamed(eventOf(place))) << place;
        EXPECT_FALSE(raisers().count(place)) << place << " is raised and listed as raising nothing";
        EXPECT_FALSE(reason.empty());
    }
    const std::vector<WalkCase> cases = walkCases();
    for (const auto& known : knownFailing()) {
        const std::string& name = known.first;
        EXPECT_TRUE(std::any_of(
            cases.begin(), cases.end(), [&name](const WalkCase& c) { return caseName(c) == name; }))
            << name << " is no case";
    }
}

} // namespace hosthandlers
