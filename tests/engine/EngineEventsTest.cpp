// The engine's 102 events: a host that handles them all hears each with the arguments in the listed
// order and can change the reference arguments; with no handler a raise answers False, 0 or null and
// leaves the reference arguments as they were.
#include "CellInfo.h"
#include "DesktopMenuItem.h"
#include "EngineFixture.h"
#include "EventRecording.h"
#include "Graphics.h"
#include "OptionList.h"
#include "Picture.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

using namespace event_recording;

// Raises the engine's events one after another from a single table and compares what a handler
// logs, what the raise answers and what becomes of the reference arguments. Each table entry
// carries the event's name, the argument text a handler should log and a function that sets a
// recording handler when it is given a log, then raises the event through fire(). Both tests walk
// the same table: the first passes a log, the second passes null so that no handler is set. An
// event is therefore described once and checked in both situations.
struct EventCase {
    const char* name;
    const char* arguments; // as the handler hears them
    // Handles the event when log is given, then raises it.
    std::function<Outcome(E& e, QStringList* log, Graphics& g)> run;
};

// clang-format off
#define EVENT(Name, arguments, ...)                                                                        \
    EventCase { #Name, arguments, [](E& e, QStringList* log, Graphics& g) -> Outcome {                     \
        Q_UNUSED(g);                                                                                       \
        if (log)                                                                                           \
            record(e.Name, #Name, *log);                                                                   \
        __VA_ARGS__                                                                                        \
    } }
// clang-format on

const std::vector<EventCase>& eventCases()
{
    // These objects are static because the lambdas that EVENT makes capture nothing: a lambda
    // without captures can still name variables of static storage, while an ordinary local here
    // would not compile. They also have to last as long as the table, which is static too and is
    // used by both tests. In the expected text a non-null object of these kinds reads "obj",
    // whichever it is.
    static const auto item = std::make_shared<DragItem>(nullptr, 0, 0, 1, 1);
    static const auto menu = std::make_shared<DesktopMenuItem>(QStringLiteral("m"));
    static const auto options = std::make_shared<TarvoTabulon::OptionList>();
    // Two rows that are not neighbours, logged as "[1 3]", so the text shows a list of rows and
    // not a range from 1 to 3.
    static const QList<int> rows { 1, 3 };
    // Being const, this cannot be bound to an event's changeable rectangle. The cases that hand
    // over such a reference copy it into a local first, as AdjustScrollerBounds does with b, so
    // each run starts again from 1, 2, 3, 4.
    static const Rect r(1, 2, 3, 4);
    // The last macro parameter is variadic because the bodies contain commas that braces do not
    // protect from the preprocessor. fire() gets the call first and then the variables passed by
    // reference, whose state before and after the call ends up in the Outcome; a reference
    // argument that is not listed there is not compared. In the expected text strings stand in
    // quotes, variants follow "V:" and enumerations are numbers after "#": CellDidEdit hears
    // EscapeKey as #3, the text as "t" and the value as V:v.
    static const std::vector<EventCase> cases = {
        EVENT(Activated, "", return fire([&] { e.Activated(); });),
        EVENT(AdjustScrollerBounds, "Rect(1 2 3 4)", Rect b = r;
              return fire([&] { e.AdjustScrollerBounds(b); }, b);),
        EVENT(BackingScaleChanged, "2", return fire([&] { e.BackingScaleChanged(2); });),
        EVENT(CellAction, "1, 2", return fire([&] { e.CellAction(1, 2); });),
        EVENT(CellBackgroundPaint, "g, 1, 2", return fire([&] { return e.CellBackgroundPaint(g, 1, 2); });),
        EVENT(CellCheckboxAction, "1, 2, True", return fire([&] { e.CellCheckboxAction(1, 2, true); });),
        EVENT(CellClick, "1, 2, 3, 4", return fire([&] { return e.CellClick(1, 2, 3, 4); });),
        EVENT(CellConstructContextualMenu, "obj, 1, 2, 3, 4",
              return fire([&] { return e.CellConstructContextualMenu(menu, 1, 2, 3, 4); });),
        EVENT(CellContextualMenuAction, "obj, 1, 2",
              return fire([&] { return e.CellContextualMenuAction(menu, 1, 2); });),
        EVENT(CellDidEdit, "1, 2, #3, \"t\", V:v, False, True", QVariant v = QStringLiteral("v");
              bool leave = false; bool close = true; return fire(
                  [&] { return e.CellDidEdit(1, 2, E::EditorActions::EscapeKey, "t", v, leave, close); }, v,
                  leave, close);),
        EVENT(CellDoubleClick, "1, 2", return fire([&] { return e.CellDoubleClick(1, 2); });),
        EVENT(CellDropObject, "1, 2, obj, #1",
              return fire([&] { return e.CellDropObject(1, 2, item, DragItem::Types::Copy); });),
        EVENT(CellGotFocus, "1, 2", return fire([&] { e.CellGotFocus(1, 2); });),
        EVENT(
            CellKeyDown, "1, 2, \"k\", nil", return fire([&] { return e.CellKeyDown(1, 2, "k", nullptr); });),
        EVENT(CellLostFocus, "1, 2", return fire([&] { e.CellLostFocus(1, 2); });),
        EVENT(CellMouseDrag, "1, 2, 3, 4", return fire([&] { e.CellMouseDrag(1, 2, 3, 4); });),
        EVENT(CellMouseEnter, "1, 2", return fire([&] { e.CellMouseEnter(1, 2); });),
        EVENT(CellMouseExit, "1, 2", return fire([&] { e.CellMouseExit(1, 2); });),
        EVENT(CellMouseMove, "1, 2, 3, 4", return fire([&] { e.CellMouseMove(1, 2, 3, 4); });),
        EVENT(CellPopupMenuAction, "obj, 1, 2",
              return fire([&] { return e.CellPopupMenuAction(options, 1, 2); });),
        EVENT(CellTextChange, "1, 2", return fire([&] { e.CellTextChange(1, 2); });),
        EVENT(CellTextPaint, "g, 1, 2, 3.5, 12, 40", double x = 3.5; double w = 40;
              return fire([&] { return e.CellTextPaint(g, 1, 2, x, 12, w); }, x, w);),
        EVENT(CellWillEdit, "1, 2, V:7, \"t\"", QString text = QStringLiteral("t");
              return fire([&] { return e.CellWillEdit(1, 2, 7, text); }, text);),
        EVENT(Change, "", return fire([&] { e.Change(); });),
        EVENT(CheckAllChecked, "3, #1", auto state = E::CheckboxStates::Checked;
              return fire([&] { return e.CheckAllChecked(3, state); }, state);),
        EVENT(Closing, "", return fire([&] { e.Closing(); });),
        EVENT(CollapseRow, "5", return fire([&] { e.CollapseRow(5); });),
        EVENT(ColumnDrag, "2", return fire([&] { return e.ColumnDrag(2); });),
        EVENT(ColumnDragTo, "2, 4", return fire([&] { return e.ColumnDragTo(2, 4); });),
        EVENT(ColumnReorder, "2, 4", return fire([&] { e.ColumnReorder(2, 4); });),
        EVENT(ColumnResize, "2", return fire([&] { e.ColumnResize(2); });),
        EVENT(CompareRows, "1, 2, 3, 0", int result = 0;
              return fire([&] { return e.CompareRows(1, 2, 3, result); }, result);),
        EVENT(ConstructContextualMenu, "obj, 3, 4",
              return fire([&] { return e.ConstructContextualMenu(menu, 3, 4); });),
        EVENT(ContextualMenuItemSelected, "obj",
              return fire([&] { return e.ContextualMenuItemSelected(menu); });),
        EVENT(Deactivated, "", return fire([&] { e.Deactivated(); });),
        EVENT(DepopulateCell, "nil", return fire([&] { e.DepopulateCell(nullptr); });),
        EVENT(DisclosureWidgetPaint, "g, 1, 2, 3, 4, 5", int x = 2; int y = 3; int w = 4; int h = 5;
              return fire([&] { return e.DisclosureWidgetPaint(g, 1, x, y, w, h); }, x, y, w, h);),
        EVENT(DoublePressed, "3, 4", return fire([&] { return e.DoublePressed(3, 4); });),
        EVENT(DragAccepted, "obj, ptr, #2, True", bool takeOut = true; return fire(
            [&] { return e.DragAccepted(item, &e, DragItem::Types::Move, takeOut); }, takeOut);),
        EVENT(DragCells, "obj, [1:2]", return fire([&] {
            // The outer braces make the list and the inner ones its single pair, logged as
            // "[1:2]"; a list of two rows would read "[1 2]".
            return e.DragCells(item, QList<Pair> { { 1, 2 } });
        });),
        EVENT(DragOut, "[1 3], obj, True", bool takeOut = true;
              return fire([&] { return e.DragOut(rows, item, takeOut); }, takeOut);),
        EVENT(DragOver, "3, 4, obj, #0",
              return fire([&] { return e.DragOver(3, 4, item, DragItem::Types::Default); });),
        EVENT(DragReorderRows, "[1 3], 5", return fire([&] { return e.DragReorderRows(rows, 5); });),
        EVENT(DragReorderRowsOut, "[1 3], False", bool remove = false;
              return fire([&] { e.DragReorderRowsOut(rows, remove); }, remove);),
        EVENT(DragRows, "obj, [1 3], True", bool takeOut = true;
              return fire([&] { return e.DragRows(item, rows, takeOut); }, takeOut);),
        EVENT(
            DrawCellRect, "g, Rect(1 2 3 4), 1, 2", return fire([&] { return e.DrawCellRect(g, r, 1, 2); });),
        EVENT(DropCells, "1, 2, obj", int row = 1; int column = 2;
              return fire([&] { return e.DropCells(row, column, item); }, row, column);),
        EVENT(DropObject, "obj, #3", return fire([&] { e.DropObject(item, DragItem::Types::Link); });),
        EVENT(DropRows, "4, obj", int at = 4; return fire([&] { return e.DropRows(at, item); }, at);),
        EVENT(EditCellPaste, "", return fire([&] { return e.EditCellPaste(); });),
        EVENT(EditCopyHandler, "", return fire([&] { return e.EditCopyHandler(); });),
        EVENT(EditCutHandler, "", return fire([&] { return e.EditCutHandler(); });),
        EVENT(EditPasteHandler, "", return fire([&] { return e.EditPasteHandler(); });),
        EVENT(ExpandRow, "5", return fire([&] { e.ExpandRow(5); });),
        EVENT(FocusLost, "", return fire([&] { e.FocusLost(); });),
        EVENT(FocusReceived, "", return fire([&] { e.FocusReceived(); });),
        EVENT(FormatCellText, "1, 2, V:7, \"t\"", QString text = QStringLiteral("t");
              return fire([&] { return e.FormatCellText(1, 2, 7, text); }, text);),
        EVENT(getDataSource, "", return fire([&] { return e.getDataSource(); });),
        EVENT(GridlinePaint, "g, 1, 2, Rect(1 2 3 4)",
              return fire([&] { return e.GridlinePaint(g, 1, 2, r); });),
        EVENT(HeaderPressed, "2", return fire([&] { return e.HeaderPressed(2); });),
        EVENT(HeadingBackGroundPaint, "g, 2, 0, 41",
              return fire([&] { return e.HeadingBackGroundPaint(g, 2, 0, 41); });),
        EVENT(HeadingConstructContextualMenu, "obj, 2, 3, 4",
              return fire([&] { return e.HeadingConstructContextualMenu(menu, 2, 3, 4); });),
        EVENT(HeadingContextualMenuAction, "obj, 2",
              return fire([&] { return e.HeadingContextualMenuAction(menu, 2); });),
        EVENT(HeadingTextPaint, "g, 2, 1.5, 6, 30", double x = 1.5; double w = 30;
              return fire([&] { return e.HeadingTextPaint(g, 2, x, 6, w); }, x, w);),
        EVENT(KeyDown, "\"a\"", return fire([&] { return e.KeyDown("a"); });),
        EVENT(KeyUp, "\"a\"", return fire([&] { e.KeyUp("a"); });),
        EVENT(MenubarSelected, "", return fire([&] { e.MenubarSelected(); });),
        EVENT(MouseDown, "3, 4", return fire([&] { return e.MouseDown(3, 4); });),
        EVENT(MouseDrag, "3, 4", return fire([&] { e.MouseDrag(3, 4); });),
        EVENT(MouseEnter, "", return fire([&] { e.MouseEnter(); });),
        EVENT(MouseExit, "", return fire([&] { e.MouseExit(); });),
        EVENT(MouseMove, "3, 4", return fire([&] { e.MouseMove(3, 4); });),
        EVENT(MouseUp, "3, 4", return fire([&] { e.MouseUp(3, 4); });),
        EVENT(MouseWheel, "3, 4, 1, -2", double dx = 1; double dy = -2;
              return fire([&] { return e.MouseWheel(3, 4, dx, dy); }, dx, dy);),
        EVENT(Opening, "", return fire([&] { e.Opening(); });),
        EVENT(PageDownEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageDownEvent(t); }, t);),
        EVENT(PageLeftEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageLeftEvent(t); }, t);),
        EVENT(PageRightEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageRightEvent(t); }, t);),
        EVENT(PageUpEvent, "Rect(1 2 3 4)", Rect t = r; return fire([&] { return e.PageUpEvent(t); }, t);),
        EVENT(PaintDatePickerIcon, "g, 1, 2, 70", int w = 70;
              return fire([&] { return e.PaintDatePickerIcon(g, 1, 2, w); }, w);),
        EVENT(PaintOverlayLayer, "g, Rect(1 2 3 4), 1, 5, 6",
              return fire([&] { return e.PaintOverlayLayer(g, r, 1, 5, 6); });),
        EVENT(PaintScroller, "g, True, Rect(1 2 3 4), Rect(1 2 3 4), 100, 20, False, True",
              return fire([&] { return e.PaintScroller(g, true, r, r, 100, 20, false, true); });),
        EVENT(PaintScrollingLayer, "g, DRect(1 2 3 4), 2, 5, 6",
              return fire([&] { return e.PaintScrollingLayer(g, TarvoGeometry::DoubleRect(r), 2, 5, 6); });),
        EVENT(PopulateCell, "nil", return fire([&] { e.PopulateCell(nullptr); });),
        EVENT(prepareDatePicker, "1, 2, nil, nil, False", QDateTime minimum; QDateTime maximum;
              bool flag = false; return fire(
                  [&] { e.prepareDatePicker(1, 2, minimum, maximum, flag); }, minimum, maximum, flag);),
        EVENT(PrintCell, "g, cell 1 2", return fire([&] { return e.PrintCell(g, cellAt(1, 2)); });),
        EVENT(PrintCellBG, "g, cell 1 2", return fire([&] { return e.PrintCellBG(g, cellAt(1, 2)); });),
        EVENT(PrintCellBorders, "2 cells",
              return fire([&] { e.PrintCellBorders(QList<TarvoTabulon::CellInfo>(2)); });),
        EVENT(RenderDraggedRows, "[1 3]", return fire([&] { return e.RenderDraggedRows(rows); });),
        EVENT(Resized, "", return fire([&] { e.Resized(); });),
        EVENT(Resizing, "", return fire([&] { e.Resizing(); });),
        EVENT(RowWillRender, "5", return fire([&] { e.RowWillRender(5); });),
        EVENT(
            ScrollabilityChanged, "False, True", return fire([&] { e.ScrollabilityChanged(false, true); });),
        EVENT(Scrolled, "-3, 4", return fire([&] { e.Scrolled(-3, 4); });),
        EVENT(ScrollingLayerSizeChanged, "", return fire([&] { e.ScrollingLayerSizeChanged(); });),
        EVENT(SelectAll, "", return fire([&] { return e.SelectAll(); });),
        EVENT(SelectionChanged, "", return fire([&] { e.SelectionChanged(); });),
        EVENT(SortColumn, "2", return fire([&] { return e.SortColumn(2); });),
        EVENT(SortIndicatorPaint, "g, Rect(1 2 3 4), 2, True", Rect b = r; bool ascending = true;
              return fire([&] { return e.SortIndicatorPaint(g, b, 2, ascending); }, b, ascending);),
        EVENT(ThemeChanged, "", return fire([&] { e.ThemeChanged(); });),
        EVENT(WillNavigateToCell, "1, 2, 1, 0, 1, 3", int nextRow = 1; int nextColumn = 3; return fire(
            [&] { e.WillNavigateToCell(1, 2, 1, 0, nextRow, nextColumn); }, nextRow, nextColumn);),
        EVENT(ZoomChanged, "", return fire([&] { e.ZoomChanged(); });),
    };
    // The table is built on the first call and handed out by reference, so later calls, among them
    // the one in each loop's head, cost nothing more.
    return cases;
}
#undef EVENT

TEST(EngineEvents, AHostHearsEveryEventWithItsArguments)
{
    // An assertion, not an expectation: with an entry lost or added the test ends here. An event
    // added to the engine needs its own entry and a new number here.
    ASSERT_EQ(eventCases().size(), 102u);
    // Serves only to supply a Graphics for the paint events; its pixels are not looked at.
    Picture picture(4, 4);
    // Declared before the grid and so destroyed after it: the recording handlers that write to
    // this list stay set on the grid until the end.
    QStringList log;
    E grid;
    for (const EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        // One grid serves all the cases and keeps the handlers of the earlier ones. Clearing the
        // list leaves just the lines of the current raise, so an event that also set off an
        // earlier case's handler would show up as an extra line.
        log.clear();
        const Outcome o = c.run(grid, &log, picture.Graphics());
        // Exactly one line is expected, the name with the arguments in parentheses: "CellAction(1,
        // 2)", or "Activated()" for an event without arguments. The text shows the arguments as
        // they arrived, before the handler changes them: CompareRows logs its result as 0 although
        // the caller's variable differs afterwards.
        EXPECT_EQ(log,
            QStringList { QStringLiteral("%1(%2)").arg(QLatin1String(c.name), QLatin1String(c.arguments)) });
        // The result is empty for an event that returns nothing, "True" for a yes or no answer and
        // "obj" for an object. "False" or "nil" would mean that the handler's answer was lost on
        // its way to the caller.
        EXPECT_TRUE(o.result.isEmpty() || o.result == "True" || o.result == "obj") << o.result.toStdString();
        // An empty text means that the case gave fire() no reference arguments. Before and after
        // are then equal, and the check for a difference would fail without cause.
        if (!o.before.isEmpty()) {
            EXPECT_NE(o.before, o.after) << "the handler's changes reach the caller";
        }
    }
}

TEST(EngineEvents, WithoutAHandlerTheDefaultAnswersAndReferencesStay)
{
    Picture picture(4, 4);
    // A grid of its own, since the one in the other test ends up with a handler on every event.
    E grid;
    for (const EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        // The null log makes the macro skip record(), so the event is raised with nobody
        // listening. The case's variables are created anew in each run and start from the same
        // values as in the other test.
        const Outcome o = c.run(grid, nullptr, picture.Graphics());
        // The counterpart of the handled answers: still empty for an event that returns nothing,
        // but "False" in place of "True" and "nil" in place of an object.
        EXPECT_TRUE(o.result.isEmpty() || o.result == "False" || o.result == "nil") << o.result.toStdString();
        // Needs no guard for cases without reference arguments, because two empty texts are equal.
        // Several cases start from True so that a raise that resets its references is noticed:
        // DragAccepted must leave takeOut at True, and CellDidEdit must leave close at True beside
        // a leave of False.
        EXPECT_EQ(o.before, o.after);
    }
}

} // namespace
