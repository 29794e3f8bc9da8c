// The window's handlers of the grid's events: what each writes to the event log, what it answers and
// that it leaves its by-reference arguments alone, with a log and without one; the header menu; the
// row comparison; paste while editing; the drag and drop answers.
#include "Clipboard.h"
#include "ColorDialog.h"
#include "DemoFixture.h"
#include "DesktopMenuItem.h"
#include "EventLog.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "Picture.h"
#include "Variant.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>

using TarvoTabulon::ListColumn;
using TarvoTabulon::OptionList;

namespace {

// Fixture for the tests that read the log: DemoTest's window and grid plus an open EventLog linked
// to the window. Tests raise events on grid(), read the log back with entries() and empty it with
// clearLog() wherever earlier rows would disturb an exact comparison.
struct LoggedDemoTest : DemoTest {
    LoggedDemoTest()
    {
        log = new EventLog;
        log->PopupMenu1->SelectedRowIndex(4); // Unlimited
        log->Show();
        // Drawn twice more where they stand, the grid's rows keep their pictures: a later paint of a part
        // of the view (the bars' thumbs fading) draws none, which would log RowWillRender.
        grid().repaint();
        grid().repaint();
        // The link is made after the repaints above, so the rows they render are not written to
        // this log. Linked earlier, the log would start with RowWillRender entries.
        window->myEventLog(log);
        pass();
    }
    // This body runs before DemoTest's own teardown. If the log has already been destroyed, the
    // QPointer is null and the delete does nothing.
    ~LoggedDemoTest() override { delete log.data(); }

    // The log's rows as "event | info".
    QStringList entries(EventLog* from = nullptr)
    {
        // Without an argument the fixture's own log is read; a test with a second log passes that
        // one. An event without info still gives its name, " | " and nothing more, so expected
        // texts keep the trailing space.
        Tabulon& t = *(from ? from : log.data())->Tabulon1;
        QStringList rows;
        for (int row = 0; row < t.RowCount(); ++row)
            rows << t.CellTextAt(row, 0) + " | " + t.CellTextAt(row, 1);
        return rows;
    }
    // Empties the log's own grid, not the window's, although both are called Tabulon1.
    void clearLog() { log->Tabulon1->RemoveAllRows(); }

    // A QPointer turns null when the log is destroyed, so the destructor cannot delete it twice.
    QPointer<EventLog> log;
};

// Raises one event on the grid; answers what the event answered and the by-reference arguments as
// they came back, as text.
using Raise = std::function<QString(Tabulon&)>;

// Spells a Boolean as the log does, as in "Ascending=True", so answers and logged infos read
// alike.
QString yesNo(bool value)
{
    return value ? "True" : "False";
}

// One row of the handler table: an event to raise and what must come of it. The texts are string
// literals, so the raw pointers stay valid however often the table is copied.
struct HandlerCase {
    const char* event; // logged as "DemoWindow.Tabulon1." + event; null: logs nothing
    // The whole text after " | ", compared letter by letter. It is empty for handlers that log
    // just their name, and unused when event is null.
    const char* info;
    Raise raise;
    // The handler's own answer first, where it has one, then the by-reference arguments after the
    // call, parted by blanks. A handler with neither has an empty text.
    const char* answer;
};

// Builds the table anew on each call, so every round over it gets a drag item of its own. The
// lambdas call the event members directly, with no mouse or keyboard input, and all work on the
// same grid: a case that changes the grid is seen by those after it.
std::vector<HandlerCase> handlerCases()
{
    using Types = DragItem::Types;
    // An incoming drag item does not own its data: the item's deleter does.
    auto* data = new QMimeData;
    // The lambdas below capture the shared pointer by value, so the item lives as long as some
    // case holding it does, and goes with the last of them.
    auto item = std::shared_ptr<DragItem>(new DragItem(data), [data](DragItem* d) {
        // The item goes before the data it was built on, so it is not left pointing at freed data
        // while it is being destroyed.
        delete d;
        delete data;
    });
    return {
        { "Activated", "=",
            [](Tabulon& g) {
                g.Activated();
                return QString();
            },
            "" },
        { nullptr, "",
            [](Tabulon& g) {
                Rect r(1, 2, 3, 4);
                // The four numbers differ, so a handler that changed or swapped a side would show
                // in the answer. Nothing is logged for this event.
                g.AdjustScrollerBounds(r);
                return QString("%1 %2 %3 %4").arg(r.Left()).arg(r.Top()).arg(r.Width()).arg(r.Height());
            },
            "1 2 3 4" },
        { "BackingScaleChanged", "Scale=2.0",
            [](Tabulon& g) {
                g.BackingScaleChanged(2.0);
                return QString();
            },
            "" },
        { "CheckAllChecked", "Column=3 NewValue=1",
            [](Tabulon& g) {
                Tabulon::CheckboxStates state = Tabulon::CheckboxStates::Checked;
                // The call stands in its own statement because the operands of + have no fixed
                // order of evaluation: inside the return, state could be read before the handler
                // had run. The other cases with by-reference arguments do the same.
                const bool answer = g.CheckAllChecked(3, state);
                return yesNo(answer) + " " + QString::number(qint64(state));
            },
            "False 1" },
        { "ColumnReorder", "OldIndex=1 newindex=4",
            [](Tabulon& g) {
                g.ColumnReorder(1, 4);
                return QString();
            },
            "" },
        { "ColumnSorted", "Column=2", [](Tabulon& g) { return yesNo(g.ColumnSorted(2)); }, "False" },
        { "ConstructContextualMenu", "X=10 Y=20",
            [](Tabulon& g) {
                auto base = std::make_shared<DesktopMenuItem>();
                // The menu starts empty, so its count afterwards is the number of entries the
                // handler added: none here, against 13 for the heading's menu below.
                const bool answer = g.ConstructContextualMenu(base, 10, 20);
                return yesNo(answer) + " " + QString::number(base->Count());
            },
            "False 0" },
        { "DoublePressed", "X=10 Y=20", [](Tabulon& g) { return yesNo(g.DoublePressed(10, 20)); }, "False" },
        { nullptr, "",
            [](Tabulon& g) {
                g.FocusReceived();
                return QString();
            },
            "" },
        { "getDataSource", "", [](Tabulon& g) { return yesNo(g.getDataSource() == nullptr); }, "True" },
        { "KeyDown", "Key=a asc=97", [](Tabulon& g) { return yesNo(g.KeyDown("a")); }, "False" },
        { "KeyDown", "Key= asc=0", [](Tabulon& g) { return yesNo(g.KeyDown("")); }, "False" },
        { "Magnify", "", [](Tabulon& g) { return yesNo(g.Magnify(1.5, 3, 4)); }, "False" },
        { "MouseDown", "X=10 Y=20", [](Tabulon& g) { return yesNo(g.MouseDown(10, 20)); }, "False" },
        { "MouseDrag", "X=11 Y=21",
            [](Tabulon& g) {
                g.MouseDrag(11, 21);
                return QString();
            },
            "" },
        { "MouseEnter", "",
            [](Tabulon& g) {
                g.MouseEnter();
                return QString();
            },
            "" },
        { "MouseUp", "X=12 Y=22",
            [](Tabulon& g) {
                g.MouseUp(12, 22);
                return QString();
            },
            "" },
        { "MouseWheel", "X=5 Y=6",
            [](Tabulon& g) {
                double dx = 1.5, dy = -2;
                // The log shows the position but not the two deltas. That the deltas come back
                // untouched is seen in the answer, where 1.5 and -2 print as "1.5 -2".
                const bool answer = g.MouseWheel(5, 6, dx, dy);
                return yesNo(answer) + QString(" %1 %2").arg(dx).arg(dy);
            },
            "False 1.5 -2" },
        { "PageDown", "",
            [](Tabulon& g) {
                // The same rectangle serves all four page events. Only its top is read back, and
                // 100 is unlike the other three numbers, so a mixed-up side would be noticed.
                Rect r(0, 100, 50, 60);
                const bool answer = g.PageDownEvent(r);
                return yesNo(answer) + " " + QString::number(r.Top());
            },
            "False 100" },
        { "PageLeft", "",
            [](Tabulon& g) {
                Rect r(0, 100, 50, 60);
                const bool answer = g.PageLeftEvent(r);
                return yesNo(answer) + " " + QString::number(r.Top());
            },
            "False 100" },
        { "PageRight", "",
            [](Tabulon& g) {
                Rect r(0, 100, 50, 60);
                const bool answer = g.PageRightEvent(r);
                return yesNo(answer) + " " + QString::number(r.Top());
            },
            "False 100" },
        { "PageUp", "",
            [](Tabulon& g) {
                Rect r(0, 100, 50, 60);
                const bool answer = g.PageUpEvent(r);
                return yesNo(answer) + " " + QString::number(r.Top());
            },
            "False 100" },
        { "PaintSortIndicator", "Column=2 Ascending=True",
            [](Tabulon& g) {
                // The picture merely provides a real Graphics for the handler to receive; its
                // pixels are not looked at.
                Picture picture(10, 10);
                Rect bounds(0, 0, 10, 10);
                bool ascending = true;
                const bool answer = g.PaintSortIndicator(picture.Graphics(), bounds, 2, ascending);
                return yesNo(answer) + " " + yesNo(ascending);
            },
            "False True" },
        { "Resizing", "",
            [](Tabulon& g) {
                g.Resizing();
                return QString();
            },
            "" },
        { "ScaleFactorChanged", "",
            [](Tabulon& g) {
                g.ScaleFactorChanged();
                return QString();
            },
            "" },
        { "ScrollabilityChanged", "",
            [](Tabulon& g) {
                // The two Booleans are not logged: the info stays empty.
                g.ScrollabilityChanged(true, false);
                return QString();
            },
            "" },
        { "ScrollingLayerSizeChanged", "=",
            [](Tabulon& g) {
                g.ScrollingLayerSizeChanged();
                return QString();
            },
            "" },
        { "ScrollPastX", "LeftBound:=True",
            [](Tabulon& g) {
                // The colon is part of the logged name, as it is in TopBound: and byX: further
                // down.
                g.ScrollPastX(true);
                return QString();
            },
            "" },
        { "ScrollPastY", "TopBound:=False",
            [](Tabulon& g) {
                g.ScrollPastY(false);
                return QString();
            },
            "" },
        { "SelectionChanged", "",
            [](Tabulon& g) {
                g.SelectionChanged();
                return QString();
            },
            "" },
        { "ThemeChanged", "",
            [](Tabulon& g) {
                g.ThemeChanged();
                return QString();
            },
            "" },

        { "CellAction", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellAction(3, 1);
                return QString();
            },
            "" },
        { "CellTextChanged", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellTextChanged(3, 1);
                return QString();
            },
            "" },
        { "CellFocusReceived", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellFocusReceived(3, 1);
                return QString();
            },
            "" },
        { "CellFocusLost", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellFocusLost(3, 1);
                return QString();
            },
            "" },
        { "CellMouseEnter", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellMouseEnter(3, 1);
                return QString();
            },
            "" },
        { "CellMouseExit", "Row=3 Column=1",
            [](Tabulon& g) {
                g.CellMouseExit(3, 1);
                return QString();
            },
            "" },
        { "CellDoubleClick", "Row=3 Column=1", [](Tabulon& g) { return yesNo(g.CellDoubleClick(3, 1)); },
            "False" },
        { "CellKeyDown", "Row=3 Column=1 Key=x",
            [](Tabulon& g) { return yesNo(g.CellKeyDown(3, 1, "x", nullptr)); }, "False" },
        { "CellWillEdit", "Row=3 Column=1 edittext=abc",
            [](Tabulon& g) {
                QString text = "abc";
                // The number 5 does not reach the log. The text does, and must also come back as
                // it went in.
                const bool answer = g.CellWillEdit(3, 1, 5, text);
                return yesNo(answer) + " " + text;
            },
            "False abc" },
        { "CellDidEdit", "Row=3 Column=1 editvalue=typed",
            [](Tabulon& g) {
                // The value and the typed text differ on purpose: the log shows "typed", while the
                // value has to come back as 7. The two flags start out opposite, so setting both
                // alike or swapping them would show.
                QVariant value = 7;
                bool endEdit = true, focusGrid = false;
                const bool answer = g.CellDidEdit(
                    3, 1, Tabulon::EditorActions::EscapeKey, "typed", value, endEdit, focusGrid);
                return yesNo(answer)
                    + QString(" %1 %2 %3").arg(value.toInt()).arg(yesNo(endEdit), yesNo(focusGrid));
            },
            "False 7 True False" },
        { "CellPopupMenuAction", "Row=3 Column=1",
            [](Tabulon& g) {
                return yesNo(
                    g.CellPopupMenuAction(std::make_shared<OptionList>(0, QStringList { "a" }), 3, 1));
            },
            "False" },
        { "PrepareDatePicker", "Row=3 Column=1",
            [](Tabulon& g) {
                QDateTime minimum, maximum;
                bool flag = false;
                // The limits go in as null moments and must still be null afterwards, meaning the
                // handler sets no range.
                g.PrepareDatePicker(3, 1, minimum, maximum, flag);
                return yesNo(minimum.isNull() && maximum.isNull()) + " " + yesNo(flag);
            },
            "True False" },
        { "WillNavigateToCell", "NextRow=12 NextColumn=3",
            [](Tabulon& g) {
                int nextRow = 12, nextColumn = 3;
                // Of the six numbers the log shows the two next ones, which are also the
                // by-reference pair.
                g.WillNavigateToCell(11, 3, 0, 1, nextRow, nextColumn);
                return QString("%1 %2").arg(nextRow).arg(nextColumn);
            },
            "12 3" },
        { "RowCollapsed", "Row=4",
            [](Tabulon& g) {
                g.RowCollapsed(4);
                return QString();
            },
            "" },
        { "RowWillRender", "index=4",
            [](Tabulon& g) {
                g.RowWillRender(4);
                return QString();
            },
            "" },

        { "HeaderConstructContextualMenu", "Column=2",
            [](Tabulon& g) {
                auto base = std::make_shared<DesktopMenuItem>();
                // One of the handlers that answer True: the empty menu comes back with 13 entries.
                // The point 5, 5 is not logged, just the column.
                const bool answer = g.HeaderConstructContextualMenu(base, 2, 5, 5);
                return yesNo(answer) + " " + QString::number(base->Count());
            },
            "True 13" },
        { "HeaderPressed", "Column=1", [](Tabulon& g) { return yesNo(g.HeaderPressed(1)); }, "False" },

        { nullptr, "",
            [](Tabulon& g) {
                // This table never ticks the panel's CompareRows box, and the handler then answers
                // False and leaves the result alone. The 9 lies outside the -1, 0 and 1 of a real
                // comparison, so any write to it would show.
                // CompareRowsSortsByTheWindowsComparisonOverEveryKindOfValue covers the ticked
                // box.
                int result = 9;
                const bool answer = g.RowComparison(0, 1, 0, result);
                return yesNo(answer) + " " + QString::number(result);
            },
            "False 9" },
        { "ColumnResize", "DraggingColumn=2",
            [](Tabulon& g) {
                g.ColumnResize(2);
                return QString();
            },
            "" },
        { "Scrolled", "byX:=3 byY=-4 ScrollPositionX:=0.0 ScrollPositionY:=0.0",
            [](Tabulon& g) {
                // The positions are the grid's own, not the arguments, so this expects that no
                // case before it has scrolled the grid. Note that byY has no colon while the other
                // three names do.
                g.Scrolled(3, -4);
                return QString();
            },
            "" },

        { "DragRows", "",
            [item](Tabulon& g) {
                // Starts as true and stays so here, unlike in DragOut below.
                bool takeOut = true;
                const bool answer = g.DragRows(item, { 1, 2 }, takeOut);
                return yesNo(answer) + " " + yesNo(takeOut);
            },
            "True True" },
        { "DragCells", "",
            [item](Tabulon& g) {
                return yesNo(g.DragCells(item, { Pair { 1, 2 } }));
            },
            "True" },
        { "DragOut", "",
            [item](Tabulon& g) {
                // DragOut is the case that changes its by-reference argument: it answers True and
                // turns takeOut off. Starting from true makes that change visible.
                bool takeOut = true;
                const bool answer = g.DragOut({ 1, 2 }, item, takeOut);
                return yesNo(answer) + " " + yesNo(takeOut);
            },
            "True False" },
        { "DragEnter", "", [item](Tabulon& g) { return yesNo(g.DragEnter(item, Types::Copy)); }, "False" },
        { "DragExit", "",
            [item](Tabulon& g) {
                g.DragExit(item, Types::Copy);
                return QString();
            },
            "" },
        { "CellDropObject", "Row=3 Column=1",
            [item](Tabulon& g) { return yesNo(g.CellDropObject(3, 1, item, Types::Copy)); }, "False" },
        { "DropRows", "insertionIndex=7",
            [item](Tabulon& g) {
                int index = 7;
                // The insertion index is passed by reference too; it is logged and comes back as
                // 7.
                const bool answer = g.DropRows(index, item);
                return yesNo(answer) + " " + QString::number(index);
            },
            "False 7" },
        { "DropCells", "Row=3 Column=1",
            [item](Tabulon& g) {
                int row = 3, column = 1;
                const bool answer = g.DropCells(row, column, item);
                return yesNo(answer) + QString(" %1 %2").arg(row).arg(column);
            },
            "False 3 1" },
        { "DropObject", "",
            [item](Tabulon& g) {
                g.DropObject(item, Types::Copy);
                return QString();
            },
            "" },
        { "DragReorderRows", "", [](Tabulon& g) { return yesNo(g.DragReorderRows({ 1 }, 3)); }, "False" },
    };
}

} // namespace

// Runs the whole table twice, first with the log linked and then without one. The answers must be
// the same both times, so logging cannot influence what a handler tells the grid.
TEST_F(LoggedDemoTest, EveryHandlerLogsItsPairsAndAnswersAsWithoutALog)
{
    for (const bool linked : { true, false }) {
        // A null pointer cuts the link but leaves the log alive, so the second round can still
        // read it and find it empty.
        window->myEventLog(linked ? log.data() : nullptr);
        for (const HandlerCase& c : handlerCases()) {
            // Emptied before each case because the comparison below is exact: one entry or none,
            // with nothing left over from the case before.
            clearLog();
            const QString answer = c.raise(grid());
            EXPECT_EQ(answer, c.answer) << c.event << c.info;
            // The null check also guards the text built next, since a null event must not be
            // joined to the prefix.
            const QStringList expected = linked && c.event
                ? QStringList { QString("DemoWindow.Tabulon1.") + c.event + " | " + c.info }
                : QStringList();
            EXPECT_EQ(entries(), expected) << c.event << c.info;
        }
    }
}

TEST_F(LoggedDemoTest, ValuesKeepTheirTypesAndByRefArgumentsAreReadOnEntry)
{
    // A Double shows one decimal, an Integer none, a next-cell number is its decimal text.
    grid().BackingScaleChanged(1.0);
    // A negative number keeps its sign, and 40000 appears without a thousands separator.
    grid().MouseDown(-3, 40000);
    // A million would show as 1e+06 if the number were formatted as a floating-point value in the
    // default way; the expected text has all its digits.
    int nextRow = -1, nextColumn = 1000000;
    grid().WillNavigateToCell(0, 0, 0, 1, nextRow, nextColumn);
    EXPECT_EQ(entries(),
        QStringList({ "DemoWindow.Tabulon1.BackingScaleChanged | Scale=1.0",
            "DemoWindow.Tabulon1.MouseDown | X=-3 Y=40000",
            "DemoWindow.Tabulon1.WillNavigateToCell | NextRow=-1 NextColumn=1000000" }));
}

// The window writes to one log at a time: linking a second one silences the first. Closing is
// followed from both ends, the log's and the window's.
TEST_F(LoggedDemoTest, ASecondLogTakesEveryLaterEntryAndTheWindowClosesOnlyItsOwn)
{
    auto* second = new EventLog;
    second->Show();
    window->myEventLog(second);
    grid().MouseEnter();
    // The fixture's log is still open here, yet it receives nothing once the other one is linked.
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(entries(second), QStringList({ "DemoWindow.Tabulon1.MouseEnter | " }));

    // A closed log is no log.
    second->Close();
    // Closing the log from its own side is enough for the window to answer null; nobody unlinks it
    // by hand.
    EXPECT_EQ(window->myEventLog(), nullptr);
    grid().MouseEnter();
    // The rows outlive the closing, so the count can still be read: it stays at the one entry from
    // before.
    EXPECT_EQ(entries(second).size(), 1);

    // The fixture's log has to be linked again first, because the window closes the log it is
    // linked to at that moment.
    window->myEventLog(log);
    window->Close();
    EXPECT_TRUE(log->closed());
    EXPECT_FALSE(second->isVisible());
    // Close() does not free the log, as the reads above rely on, so it is deleted by hand. The
    // EXPECT checks carry on after a failure, so this line is still reached then.
    delete second;
}

// What a user's own input writes to the log, through the grid's raising of its events.
TEST_F(LoggedDemoTest, KeysPressesAndWheelStepsAreLogged)
{
    Tabulon& g = grid();
    // The focus is taken before the log is cleared, so anything logged on the way does not mix
    // with the key's entries.
    g.SetFocus();
    pass();
    clearLog();
    QTest::keyClick(&g, Qt::Key_A);
    pass();
    EXPECT_TRUE(entries().contains("DemoWindow.Tabulon1.KeyDown | Key=a asc=97"))
        << entries().join('\n').toStdString();

    clearLog();
    const Rect cell = g.CalculateViewRectForCellAt(4, 3);
    // Five pixels in from the corner keeps the point within the cell. It is cut to whole pixels
    // because the same X and Y must turn up in the log.
    const QPoint at(int(cell.Left()) + 5, int(cell.Top()) + 5);
    QTest::mouseClick(&g, Qt::LeftButton, {}, at);
    pass(50);
    const QStringList afterPress = entries();
    // An ASSERT, because first() below may not be called on an empty list.
    ASSERT_FALSE(afterPress.isEmpty());
    EXPECT_EQ(
        afterPress.first(), QString("DemoWindow.Tabulon1.MouseDown | X=%1 Y=%2").arg(at.x()).arg(at.y()));
    // SelectionChanged follows in the same list, after the MouseDown that must stand first: the
    // window hears of the press before the selection moves.
    EXPECT_TRUE(afterPress.contains("DemoWindow.Tabulon1.SelectionChanged | "));
    // The press was the grid's: no release is logged.
    EXPECT_FALSE(afterPress.join('\n').contains("MouseUp"));

    clearLog();
    // One notch of an ordinary wheel, turned towards the user: 120 units of angle, negative, with
    // no pixel distance and no scroll phase. sendEvent delivers it before returning, so the event
    // can live on the stack.
    QWheelEvent wheel(QPointF(at), g.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&g, &wheel);
    // A longer wait than after the click, so that the scrolling can run before its entries and the
    // position are read.
    pass(500);
    const QString wheelLog = entries().join('\n');
    EXPECT_TRUE(wheelLog.contains("DemoWindow.Tabulon1.MouseWheel | X=")) << wheelLog.toStdString();
    // The logged step is negative while the scroll position checked next has grown, so the two
    // have opposite signs. The size of the step is left open.
    EXPECT_TRUE(wheelLog.contains("DemoWindow.Tabulon1.Scrolled | byX:=0 byY=-")) << wheelLog.toStdString();
    EXPECT_GT(g.ScrollPositionY(), 0);
}

// Takes entries of the heading's menu by their text and runs them on column 3. Nobody can answer a
// colour dialog here, so a presenter put in its place answers at once.
TEST_F(LoggedDemoTest, HeaderMenuActsOnTheClickedColumn)
{
    // What the replaced dialog answers: a colour for OK, nothing for Cancel. The loop sets it anew
    // before each action.
    std::optional<Color> dialogAnswer;
    // Starts as white, so the black expected after the loop can only have come from a call of the
    // presenter.
    Color dialogStart = Colors::White;
    // The lambda holds references to locals of this test, so the previous presenter has to be put
    // back before the test ends.
    const ColorDialogPresenter previous = setColorDialogPresenter([&](Color start, const QString&, bool) {
        dialogStart = start;
        return dialogAnswer;
    });
    const Color chosen = Color::RGB(10, 200, 30);
    // The last row repeats an item with the dialog cancelled: there the check is that the colour
    // is still unset.
    struct Case {
        const char* item;
        bool confirm;
        std::function<bool(ListColumn&)> changed;
    } cases[] = {
        { "Hide Column", true, [](ListColumn& c) { return c.Hidden.get(); } },
        { "Align Right", true,
            [](ListColumn& c) { return c.HeadingAlignment == Tabulon::Alignments::Right; } },
        { "Align Default", true,
            [](ListColumn& c) { return c.HeadingAlignment == Tabulon::Alignments::Default; } },
        { "HeadingBold", true, [](ListColumn& c) { return c.HeadingTextBold.get(); } },
        { "Select Column BGColor", true, [&](ListColumn& c) { return c.BGColor() == chosen; } },
        { "Select HeadingBGColor", true, [&](ListColumn& c) { return c.HeadingBGColor() == chosen; } },
        { "Select HeadingTextColor", true, [&](ListColumn& c) { return c.HeadingTextColor() == chosen; } },
        { "Select HeadingTextColor", false,
            [&](ListColumn& c) { return c.HeadingTextColor() == Colors::Unset; } },
    };
    Tabulon& g = grid();
    for (const Case& c : cases) {
        // Each case gets a new column with default attributes; otherwise a change made by one
        // case, such as hiding the column, would carry over to the next.
        auto fresh = std::make_shared<ListColumn>();
        fresh->Heading = "Fresh";
        g.ColumnAttributesAt(3, fresh);
        dialogAnswer = c.confirm ? std::optional<Color>(chosen) : std::nullopt;
        // Cleared after the column has been exchanged, so entries from that exchange do not count.
        clearLog();
        auto base = std::make_shared<DesktopMenuItem>();
        ASSERT_TRUE(g.HeaderConstructContextualMenu(base, 3, 0, 0));
        std::shared_ptr<DesktopMenuItem> hit;
        for (int i = 0; i < base->Count(); ++i) {
            // If a text occurred twice the later entry would be taken; if it is missing, hit stays
            // null and the ASSERT below names the item.
            if (base->MenuAt(i)->Text() == c.item)
                hit = base->MenuAt(i);
        }
        ASSERT_TRUE(hit) << c.item;
        // The answer is False even for an item that was carried out, so the effect is checked on
        // the column itself.
        EXPECT_FALSE(g.HeaderContextualMenuAction(hit, 3));
        EXPECT_TRUE(c.changed(*g.ColumnAttributesAt(3))) << c.item << c.confirm;
        // The last entry but for the layer's new size (a hidden column takes its heading's lines away).
        QStringList logged = entries();
        logged.removeIf([](const QString& entry) { return entry.contains("ScrollingLayerSizeChanged"); });
        EXPECT_EQ(logged.last(), QString("DemoWindow.Tabulon1.HeaderContextualMenuAction | Column=3 HitItem=") + c.item);
    }
    // Each dialog overwrites dialogStart, so this is the colour that the last one, the cancelled
    // one, was opened with.
    EXPECT_EQ(dialogStart, Colors::Black);

    // The three sort items sort in the direction their text names.
    g.RemoveAllRows();
    for (const double v : { 2.5, -1.0, 7.0, 3.25 })
        g.AddRow(QVariantList { 0, 0.5, 0, v });
    // Picks an entry by its text from a newly built menu and answers column 3's values from top to
    // bottom. It also serves for "Remove Column", where the list it answers is ignored.
    const auto sortBy = [&](const char* text) {
        auto base = std::make_shared<DesktopMenuItem>();
        g.HeaderConstructContextualMenu(base, 3, 0, 0);
        for (int i = 0; i < base->Count(); ++i) {
            if (base->MenuAt(i)->Text() == text)
                g.HeaderContextualMenuAction(base->MenuAt(i), 3);
        }
        QStringList order;
        for (int row = 0; row < g.RowCount(); ++row)
            order << g.CellValueAt(row, 3, {}).toString();
        return order;
    };
    // The grid's two locked rows stay in place.
    EXPECT_EQ(sortBy("Set Sort to Ascending"), QStringList({ "2.5", "-1", "3.25", "7" }));
    EXPECT_EQ(g.ColumnAttributesAt(3)->SortDirection, Tabulon::SortDirections::Ascending);
    // Of 2.5, -1, 7 and 3.25 the first two are locked. The other two stood as 3.25, 7 after the
    // ascending sort and change places here.
    EXPECT_EQ(sortBy("Set Sort to Descending"), QStringList({ "2.5", "-1", "7", "3.25" }));
    EXPECT_EQ(g.ColumnAttributesAt(3)->SortDirection, Tabulon::SortDirections::Descending);
    sortBy("Set Sort to None");
    EXPECT_EQ(g.ColumnAttributesAt(3)->SortDirection, Tabulon::SortDirections::None);

    const int columns = g.ColumnCount();
    sortBy("Remove Column");
    EXPECT_EQ(g.ColumnCount(), columns - 1);
    // Needed before the locals captured by the replacement go out of scope.
    setColorDialogPresenter(previous);
}

// The panel's list is filled by hand from the headings, so row n of the list is column n of the
// grid and the selected row can be compared with the pressed column directly.
TEST_F(LoggedDemoTest, AHeaderPressSelectsThePressedColumnInThePanel)
{
    Tabulon& g = grid();
    DesktopPopupMenu* list = window->OptionWindow->OptionPane1()->colSelect;
    list->RemoveAllRows();
    for (int c = 0; c < 6; ++c)
        list->AddRow(g.HeaderAt(c));
    g.LockColumns(0);
    pass();
    clearLog();
    // In the header band, above the first row, over column 4.
    const Rect cell = g.CalculateViewRectForCellAt(0, 4);
    // Row 0 begins where the header band ends, so half of its top is the middle of the band. Ten
    // pixels to the right keeps clear of the border between two columns.
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(int(cell.Left()) + 10, int(cell.Top()) / 2));
    pass(50);
    EXPECT_EQ(list->SelectedRowIndex(), 4);
    EXPECT_TRUE(entries().contains("DemoWindow.Tabulon1.HeaderPressed | Column=4"))
        << entries().join('\n').toStdString();
    // The press still sorts.
    EXPECT_EQ(g.SortingColumn(), 4);

    // A column the list does not name leaves it without a selection.
    EXPECT_FALSE(g.HeaderPressed(6));
    // Only columns 0 to 5 were put in the list, so 6 has no match. The selection left by the click
    // must be taken away, not kept.
    EXPECT_EQ(list->SelectedRowIndex(), -1);
    // A negative column must be handled too, with the same outcome.
    EXPECT_FALSE(g.HeaderPressed(-1));
    EXPECT_EQ(list->SelectedRowIndex(), -1);
}

// Sorts one value of each kind through the window's own comparison, then calls that comparison
// directly for its three possible results. It uses plain DemoTest, since no log is read.
TEST_F(DemoTest, CompareRowsSortsByTheWindowsComparisonOverEveryKindOfValue)
{
    Tabulon& g = grid();
    g.RemoveAllRows();
    // Locked rows keep their places in a sort, so there are none here, and no footer rows either:
    // all ten rows take part.
    g.LockRows(0);
    g.iFooterRowCount(0);
    // The values are deliberately out of order. Integers of two widths and a Double must sort
    // together as numbers, and "A" comes before "a" so that the stability of the sort can be seen.
    const QVariantList values { QVariant(), QString("b"), 3, 2.5, QString("A"),
        QVariant::fromValue(Color::RGB(1, 2, 3)), QDateTime(QDate(2020, 1, 2), QTime(3, 4)), true, qint64(-7),
        QString("a") };
    for (const QVariant& v : values)
        g.AddRow(QVariantList { 0, 0, 0, v });
    // With this box ticked the window's RowComparison answers True and its result counts.
    window->OptionWindow->OptionPane1()->CompareRows->Value(true);
    g.ColumnAttributesAt(3)->SortDirection = Tabulon::SortDirections::Ascending;
    g.SortingColumn(3);
    g.Sort();
    QStringList order;
    for (int row = 0; row < g.RowCount(); ++row)
        order << valueText(g.CellValueAt(row, 3, {}));
    // Nil, Booleans, numbers, moments, texts (case ignored, stable), colours.
    EXPECT_EQ(order,
        QStringList({ "", "True", "-7", "2.5", "3", "2020-01-02 03:04:00", "A", "a", "b", "&h00010203" }));

    // After the sort "A", "a" and "b" are rows 6, 7 and 8. The 5 is no possible result, so the -1
    // must have been written by the call.
    int result = 5;
    EXPECT_TRUE(g.RowComparison(7, 8, 3, result)); // "a" and "b": ascending whatever the direction
    EXPECT_EQ(result, -1);
    // Only the direction is changed and Sort is not called, so the row numbers still hold: "b"
    // against "a" gives 1, exactly as it would when ascending.
    g.ColumnAttributesAt(3)->SortDirection = Tabulon::SortDirections::Descending;
    EXPECT_TRUE(g.RowComparison(8, 7, 3, result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(g.RowComparison(6, 7, 3, result)); // "A" and "a" are equal
    EXPECT_EQ(result, 0);
}

// While a cell is edited, a paste goes to the grid if the text holds a tab or a line feed;
// otherwise it is left to the editor. Both the answer and the row count are checked.
TEST_F(DemoTest, APasteOfCellsWhileEditingGoesToTheGrid)
{
    struct Case {
        const char* what;
        // No value stands for an empty clipboard, which is not the same as an empty text.
        std::optional<QString> text;
        bool toGrid;
    } cases[] = {
        { "no text", std::nullopt, false },
        { "a word", "word", false },
        { "cells", "x\ty", true },
        { "rows", "x\ny", true },
        { "carriage returns only", "x\ry", false },
    };
    Tabulon& g = grid();
    // With no row selected the grid's paste appends the pasted rows.
    g.iClearSelections(false);
    for (const Case& c : cases) {
        if (c.text)
            Clipboard().Text(*c.text);
        else
            QGuiApplication::clipboard()->clear();
        // Counted anew for each case, because the cases that reach the grid add rows and those
        // rows stay.
        const int before = rows();
        EXPECT_EQ(g.EditCellPaste(), c.toGrid) << c.what;
        // The row count must grow exactly when the answer is True, so a paste that was refused yet
        // still changed the grid would fail too.
        EXPECT_EQ(rows() > before, c.toGrid) << c.what;
    }
}

// Logging while the grid renders its rows only adds rows to the log's own grid, which repaints later.
TEST_F(LoggedDemoTest, RowsRenderedWhileTheLogIsOpenAreLogged)
{
    Tabulon& g = grid();
    // Rows that keep their pictures are drawn without RowWillRender. Throwing the pictures away
    // makes the next rendering raise it again.
    g.InvalidateAllCells();
    clearLog();
    Picture target(g.Width(), g.Height());
    // Renders into the picture rather than on the screen, so the handler writes to the log in the
    // middle of the grid's drawing.
    g.RenderToGraphics(target.Graphics(), true, false, false);
    EXPECT_TRUE(entries().contains("DemoWindow.Tabulon1.RowWillRender | index=3"))
        << entries().join('\n').toStdString();
    // Gives the log's grid time to repaint with the rows it received during the rendering; the log
    // must still be showing afterwards.
    pass(50);
    EXPECT_TRUE(log->isVisible());
}
