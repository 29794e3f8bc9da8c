// The control's events: each engine event raised reaches the host's handler of the public event with its
// arguments, the host's reference changes and its answer reach the engine; without a handler the engine
// gets its default and sees no handler; the engine's own names of the events are the control's.
#include "CellInfo.h"
#include "ControlFixture.h"
#include "DesktopMenuItem.h"
#include "EventRecording.h"
#include "Exceptions.h"
#include "Graphics.h"
#include "InputFixture.h"
#include "OptionList.h"
#include "Picture.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

using namespace event_recording;

// An outcome, and whether the engine saw a handler of the event after the raise.
struct ControlOutcome : Outcome {
    // Left implicit on purpose: the EVENT macro initialises a ControlOutcome with = from a lambda
    // that returns a plain Outcome, and an explicit constructor would not compile there.
    ControlOutcome(Outcome o)
        : Outcome(std::move(o))
    {
    }
    // Stays false until the macro reads isImplemented from the engine's slot, which happens after
    // the raise.
    bool engineSeesHandler = false;
};

// One row of the table shared by the first two tests. The same run function serves both: with a
// log it attaches a recording handler before raising, and with a null log it raises with nothing
// attached, so both tests send identical arguments.
struct EventCase {
    const char* name; // public
    // Compared literally, inside the parentheses that follow the public name. CellCheckboxAction
    // raised with 1, 2 and true must therefore be recorded as CellCheckboxAction(1, 2, True). An
    // enumeration value is written as # and its number, a list in square brackets.
    const char* arguments; // as the handler hears them
    // Handles the public event when log is given, then raises the engine's through e.
    std::function<ControlOutcome(Tabulon& grid, E& e, QStringList* log, Graphics& g)> run;
};

// clang-format off
#define EVENT(Public, Engine, arguments, ...)                                                              \
    EventCase { #Public, arguments, [](Tabulon& grid, E& e, QStringList* log, Graphics& g) -> ControlOutcome { \
        Q_UNUSED(g);                                                                                       \
        if (log)                                                                                           \
            record(grid.Public, #Public, *log);                                                            \
        ControlOutcome o = [&]() -> Outcome { __VA_ARGS__ }();                                             \
        o.engineSeesHandler = e.Engine.isImplemented();                                                    \
        return o;                                                                                          \
    } }
// clang-format on

const std::vector<EventCase>& eventCases()
{
    // These fixtures are static because the lambdas made by the macro capture nothing, and a
    // captureless lambda can still name a variable of static storage. As plain locals they would
    // not compile inside the cases. They are also shared by every case that uses them, in both
    // tests.
    static const auto item = std::make_shared<DragItem>(nullptr, 0, 0, 1, 1);
    static const auto menu = std::make_shared<DesktopMenuItem>(QStringLiteral("m"));
    static const auto options = std::make_shared<TarvoTabulon::OptionList>();
    // Two rows with a gap between them, so the recorded [1 3] shows the list itself and could not
    // be mistaken for a range or a count.
    static const QList<int> rows { 1, 3 };
    // Four different numbers make a swapped coordinate visible in the recorded text. The rectangle
    // is const, and cases whose handler may change it work on a copy named b or t, so a change
    // made in one case cannot leak into the next.
    static const Rect r(1, 2, 3, 4);
    // Each entry gives the public name, the engine's name, the expected argument text and then the
    // statements that raise the event. The two names often differ: CellPressed is raised as
    // CellClick, RowCollapsed as CollapseRow. Variables passed to fire after the lambda are the
    // ones the handler may change, and they form the before and after of the outcome. Arguments
    // mostly differ from one another, so that a forwarder that mixes up their order is noticed.
    static const std::vector<EventCase> cases = {
        EVENT(AdjustScrollerBounds, AdjustScrollerBounds, "Rect(1 2 3 4)", Rect b = r;
              return fire([&] { e.AdjustScrollerBounds(b); }, b);),
        EVENT(CellAction, CellAction, "1, 2", return fire([&] { e.CellAction(1, 2); });),
        EVENT(CellCheckboxAction, CellCheckboxAction, "1, 2, True",
              return fire([&] { e.CellCheckboxAction(1, 2, true); });),
        EVENT(CellConstructContextualMenu, CellConstructContextualMenu, "obj, 1, 2, 3, 4",
              return fire([&] { return e.CellConstructContextualMenu(menu, 1, 2, 3, 4); });),
        EVENT(CellContextualMenuAction, CellContextualMenuAction, "obj, 1, 2",
              return fire([&] { return e.CellContextualMenuAction(menu, 1, 2); });),
        EVENT(
            CellDidEdit, CellDidEdit, "1, 2, #3, \"t\", V:v, True, False", QVariant v = QStringLiteral("v");
            bool endEdit = true; bool focusGrid = false; return fire(
                [&] { return e.CellDidEdit(1, 2, E::EditorActions::EscapeKey, "t", v, endEdit, focusGrid); },
                v, endEdit, focusGrid);),
        EVENT(
            CellDoubleClick, CellDoubleClick, "1, 2", return fire([&] { return e.CellDoubleClick(1, 2); });),
        EVENT(CellDropObject, CellDropObject, "1, 2, obj, #1",
              return fire([&] { return e.CellDropObject(1, 2, item, DragItem::Types::Copy); });),
        EVENT(CellFocusLost, CellLostFocus, "1, 2", return fire([&] { e.CellLostFocus(1, 2); });),
        EVENT(CellFocusReceived, CellGotFocus, "1, 2", return fire([&] { e.CellGotFocus(1, 2); });),
        EVENT(CellKeyDown, CellKeyDown, "1, 2, \"k\", nil",
              return fire([&] { return e.CellKeyDown(1, 2, "k", nullptr); });),
        EVENT(CellMouseDrag, CellMouseDrag, "1, 2, 3, 4", return fire([&] { e.CellMouseDrag(1, 2, 3, 4); });),
        EVENT(CellMouseEnter, CellMouseEnter, "1, 2", return fire([&] { e.CellMouseEnter(1, 2); });),
        EVENT(CellMouseExit, CellMouseExit, "1, 2", return fire([&] { e.CellMouseExit(1, 2); });),
        EVENT(CellMouseMove, CellMouseMove, "1, 2, 3, 4", return fire([&] { e.CellMouseMove(1, 2, 3, 4); });),
        EVENT(CellPopupMenuAction, CellPopupMenuAction, "obj, 1, 2",
              return fire([&] { return e.CellPopupMenuAction(options, 1, 2); });),
        EVENT(CellPressed, CellClick, "1, 2, 3, 4", return fire([&] { return e.CellClick(1, 2, 3, 4); });),
        EVENT(CellTextChanged, CellTextChange, "1, 2", return fire([&] { e.CellTextChange(1, 2); });),
        EVENT(CellWillEdit, CellWillEdit, "1, 2, V:7, \"t\"", QString text = QStringLiteral("t");
              return fire([&] { return e.CellWillEdit(1, 2, 7, text); }, text);),
        EVENT(Change, Change, "", return fire([&] { e.Change(); });),
        EVENT(CheckAllChecked, CheckAllChecked, "3, #1", auto state = E::CheckboxStates::Checked;
              return fire([&] { return e.CheckAllChecked(3, state); }, state);),
        EVENT(Closing, Closing, "", return fire([&] { e.Closing(); });),
        EVENT(ColumnDrag, ColumnDrag, "2", return fire([&] { return e.ColumnDrag(2); });),
        EVENT(ColumnDragTo, ColumnDragTo, "2, 4", return fire([&] { return e.ColumnDragTo(2, 4); });),
        EVENT(ColumnReorder, ColumnReorder, "2, 4", return fire([&] { e.ColumnReorder(2, 4); });),
        EVENT(ColumnResize, ColumnResize, "2", return fire([&] { e.ColumnResize(2); });),
        EVENT(ColumnSorted, SortColumn, "2", return fire([&] { return e.SortColumn(2); });),
        EVENT(ConstructContextualMenu, ConstructContextualMenu, "obj, 3, 4",
              return fire([&] { return e.ConstructContextualMenu(menu, 3, 4); });),
        EVENT(ContextualMenuItemSelected, ContextualMenuItemSelected, "obj",
              return fire([&] { return e.ContextualMenuItemSelected(menu); });),
        EVENT(DepopulateCell, DepopulateCell, "nil", return fire([&] { e.DepopulateCell(nullptr); });),
        EVENT(DoublePressed, DoublePressed, "3, 4", return fire([&] { return e.DoublePressed(3, 4); });),
        EVENT(DragAccepted, DragAccepted, "obj, ptr, #2, True", bool removeRows = true; return fire(
            [&] { return e.DragAccepted(item, &grid, DragItem::Types::Move, removeRows); }, removeRows);),
        EVENT(DragCells, DragCells, "obj, [1:2]", return fire([&] {
            // A list with one row and column pair, recorded as [1:2], unlike the plain row list
            // that is recorded as [1 3].
            return e.DragCells(item, QList<Pair> { { 1, 2 } });
        });),
        EVENT(DragOut, DragOut, "[1 3], obj, True", bool removeRows = true;
              return fire([&] { return e.DragOut(rows, item, removeRows); }, removeRows);),
        EVENT(DragOver, DragOver, "3, 4, obj, #0",
              return fire([&] { return e.DragOver(3, 4, item, DragItem::Types::Default); });),
        EVENT(DragReorderRows, DragReorderRows, "[1 3], 5",
              return fire([&] { return e.DragReorderRows(rows, 5); });),
        EVENT(DragReorderRowsOut, DragReorderRowsOut, "[1 3], False", bool removeRows = false;
              return fire([&] { e.DragReorderRowsOut(rows, removeRows); }, removeRows);),
        EVENT(DragRows, DragRows, "obj, [1 3], True", bool removeRows = true;
              return fire([&] { return e.DragRows(item, rows, removeRows); }, removeRows);),
        EVENT(DrawCellRect, DrawCellRect, "g, Rect(1 2 3 4), 1, 2",
              return fire([&] { return e.DrawCellRect(g, r, 1, 2); });),
        EVENT(DropCells, DropCells, "1, 2, obj", int row = 1; int column = 2;
              return fire([&] { return e.DropCells(row, column, item); }, row, column);),
        EVENT(DropObject, DropObject, "obj, #3",
              return fire([&] { e.DropObject(item, DragItem::Types::Link); });),
        EVENT(DropRows, DropRows, "4, obj", int at = 4;
              return fire([&] { return e.DropRows(at, item); }, at);),
        EVENT(EditCellPaste, EditCellPaste, "", return fire([&] { return e.EditCellPaste(); });),
        EVENT(EditCopyHandler, EditCopyHandler, "", return fire([&] { return e.EditCopyHandler(); });),
        EVENT(EditCutHandler, EditCutHandler, "", return fire([&] { return e.EditCutHandler(); });),
        EVENT(EditPasteHandler, EditPasteHandler, "", return fire([&] { return e.EditPasteHandler(); });),
        EVENT(FocusLost, FocusLost, "", return fire([&] { e.FocusLost(); });),
        EVENT(FocusReceived, FocusReceived, "", return fire([&] { e.FocusReceived(); });),
        EVENT(FormatCellText, FormatCellText, "1, 2, V:7, \"t\"", QString text = QStringLiteral("t");
              return fire([&] { return e.FormatCellText(1, 2, 7, text); }, text);),
        EVENT(getDataSource, getDataSource, "", return fire([&] { return e.getDataSource(); });),
        EVENT(HeaderConstructContextualMenu, HeadingConstructContextualMenu, "obj, 2, 3, 4",
              return fire([&] { return e.HeadingConstructContextualMenu(menu, 2, 3, 4); });),
        EVENT(HeaderContextualMenuAction, HeadingContextualMenuAction, "obj, 2",
              return fire([&] { return e.HeadingContextualMenuAction(menu, 2); });),
        EVENT(HeaderPressed, HeaderPressed, "2", return fire([&] { return e.HeaderPressed(2); });),
        EVENT(KeyDown, KeyDown, "\"a\"", return fire([&] { return e.KeyDown("a"); });),
        EVENT(KeyUp, KeyUp, "\"a\"", return fire([&] { e.KeyUp("a"); });),
        EVENT(MouseDown, MouseDown, "3, 4", return fire([&] { return e.MouseDown(3, 4); });),
        EVENT(MouseDrag, MouseDrag, "3, 4", return fire([&] { e.MouseDrag(3, 4); });),
        EVENT(MouseEnter, MouseEnter, "", return fire([&] { e.MouseEnter(); });),
        EVENT(MouseExit, MouseExit, "", return fire([&] { e.MouseExit(); });),
        EVENT(MouseMove, MouseMove, "3, 4", return fire([&] { e.MouseMove(3, 4); });),
        EVENT(MouseUp, MouseUp, "3, 4", return fire([&] { e.MouseUp(3, 4); });),
        EVENT(MouseWheel, MouseWheel, "3, 4, 1, -2", double dx = 1; double dy = -2;
              return fire([&] { return e.MouseWheel(3, 4, dx, dy); }, dx, dy);),
        EVENT(Opening, Opening, "", return fire([&] { e.Opening(); });),
        EVENT(PageDownEvent, PageDownEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageDownEvent(t); }, t);),
        EVENT(PageLeftEvent, PageLeftEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageLeftEvent(t); }, t);),
        EVENT(PageRightEvent, PageRightEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageRightEvent(t); }, t);),
        EVENT(PageUpEvent, PageUpEvent, "Rect(1 2 3 4)", Rect t = r;
              return fire([&] { return e.PageUpEvent(t); }, t);),
        EVENT(PaintCellBackground, CellBackgroundPaint, "g, 1, 2",
              return fire([&] { return e.CellBackgroundPaint(g, 1, 2); });),
        EVENT(PaintCellText, CellTextPaint, "g, 1, 2, 3.5, 12, 40", double x = 3.5; double w = 40;
              return fire([&] { return e.CellTextPaint(g, 1, 2, x, 12, w); }, x, w);),
        EVENT(PaintDatePickerIcon, PaintDatePickerIcon, "g, 1, 2, 70", int x = 70;
              return fire([&] { return e.PaintDatePickerIcon(g, 1, 2, x); }, x);),
        EVENT(PaintDisclosureWidget, DisclosureWidgetPaint, "g, 1, 2, 3, 8, 8", int x = 2; int y = 3;
              int w = 8; int h = 8;
              return fire([&] { return e.DisclosureWidgetPaint(g, 1, x, y, w, h); }, x, y, w, h);),
        EVENT(PaintGridline, GridlinePaint, "g, 1, 2, Rect(1 2 3 4)",
              return fire([&] { return e.GridlinePaint(g, 1, 2, r); });),
        EVENT(PaintHeaderBackGround, HeadingBackGroundPaint, "g, 2, 0, 41",
              return fire([&] { return e.HeadingBackGroundPaint(g, 2, 0, 41); });),
        EVENT(PaintHeaderContent, HeadingTextPaint, "g, 2, 1.5, 6, 30", double x = 1.5; double w = 30;
              return fire([&] { return e.HeadingTextPaint(g, 2, x, 6, w); }, x, w);),
        EVENT(PaintOverlayLayer, PaintOverlayLayer, "g, Rect(1 2 3 4), 1, 5, 6",
              return fire([&] { return e.PaintOverlayLayer(g, r, 1, 5, 6); });),
        EVENT(PaintScrollingLayer, PaintScrollingLayer, "g, DRect(1 2 3 4), 2, 5, 6",
              return fire([&] { return e.PaintScrollingLayer(g, TarvoGeometry::DoubleRect(r), 2, 5, 6); });),
        EVENT(PaintSortIndicator, SortIndicatorPaint, "g, Rect(1 2 3 4), 2, True", Rect b = r;
              bool ascending = true;
              return fire([&] { return e.SortIndicatorPaint(g, b, 2, ascending); }, b, ascending);),
        EVENT(PopulateCell, PopulateCell, "nil", return fire([&] { e.PopulateCell(nullptr); });),
        EVENT(PrepareDatePicker, prepareDatePicker, "1, 2, nil, nil, False", QDateTime minimum;
              QDateTime maximum; bool flag = false; return fire(
                  [&] { e.prepareDatePicker(1, 2, minimum, maximum, flag); }, minimum, maximum, flag);),
        EVENT(
            PrintCell, PrintCell, "g, cell 1 2", return fire([&] { return e.PrintCell(g, cellAt(1, 2)); });),
        EVENT(PrintCellBG, PrintCellBG, "g, cell 1 2",
              return fire([&] { return e.PrintCellBG(g, cellAt(1, 2)); });),
        EVENT(PrintCellBorders, PrintCellBorders, "2 cells",
              return fire([&] { e.PrintCellBorders(QList<TarvoTabulon::CellInfo>(2)); });),
        EVENT(RenderDraggedRows, RenderDraggedRows, "[1 3]",
              return fire([&] { return e.RenderDraggedRows(rows); });),
        EVENT(Resized, Resized, "", return fire([&] { e.Resized(); });),
        EVENT(Resizing, Resizing, "", return fire([&] { e.Resizing(); });),
        EVENT(RowCollapsed, CollapseRow, "5", return fire([&] { e.CollapseRow(5); });),
        EVENT(RowComparison, CompareRows, "1, 2, 3, 0", int result = 0;
              return fire([&] { return e.CompareRows(1, 2, 3, result); }, result);),
        EVENT(RowExpandedEvent, ExpandRow, "5", return fire([&] { e.ExpandRow(5); });),
        EVENT(RowWillRender, RowWillRender, "5", return fire([&] { e.RowWillRender(5); });),
        EVENT(ScrollingLayerSizeChanged, ScrollingLayerSizeChanged, "",
              return fire([&] { e.ScrollingLayerSizeChanged(); });),
        EVENT(SelectAllEvent, SelectAll, "", return fire([&] { return e.SelectAll(); });),
        EVENT(SelectionChanged, SelectionChanged, "", return fire([&] { e.SelectionChanged(); });),
        EVENT(ThemeChanged, ThemeChanged, "", return fire([&] { e.ThemeChanged(); });),
        EVENT(WillNavigateToCell, WillNavigateToCell, "1, 2, 1, 0, 1, 3", int nextRow = 1; int nextColumn = 3;
              return fire(
                  [&] { e.WillNavigateToCell(1, 2, 1, 0, nextRow, nextColumn); }, nextRow, nextColumn);),
        EVENT(ZoomChanged, ZoomChanged, "", return fire([&] { e.ZoomChanged(); });),
    };
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid for both tests.
    return cases;
}

TEST(TabulonEvents, EveryEngineEventReachesTheHostUnderItsPublicName)
{
    // Kept by hand: an event added to or removed from the table has to change this number as well.
    // It guards against a case being lost, which the loop alone would not notice.
    ASSERT_EQ(eventCases().size(), 95u);
    Picture picture(4, 4);
    // Declared before the grid and so destroyed after it, because the recording handlers attached
    // to the grid write into this list.
    QStringList log;
    Tabulon grid;
    // One grid serves the whole loop, so handlers from earlier cases remain attached while later
    // events are raised. If raising one event also set off another that already has a handler, an
    // extra line would appear in the log and fail the comparison.
    for (const EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        // Each case must start from an empty log, since the check below expects exactly one line.
        log.clear();
        // The grid is passed twice: as a Tabulon, on which the handler is attached by public name,
        // and as the engine type E, through which the event is raised.
        const ControlOutcome o = c.run(grid, grid, &log, picture.Graphics());
        // The whole list is compared, so a handler called twice fails just as one not called at
        // all. For PaintDisclosureWidget, raised with row 1, x 2, y 3 and a size of 8 by 8, the
        // single line has to be PaintDisclosureWidget(g, 1, 2, 3, 8, 8).
        EXPECT_EQ(log,
            QStringList { QStringLiteral("%1(%2)").arg(QLatin1String(c.name), QLatin1String(c.arguments)) });
        // Empty stands for an event that returns nothing. The accepted answers are the opposite of
        // those in the test without handlers, so an answer lost on its way back to the engine
        // would turn up as False or nil and fail.
        EXPECT_TRUE(o.result.isEmpty() || o.result == "True" || o.result == "obj") << o.result.toStdString();
        // Empty for events without changeable arguments, where there is nothing to compare.
        // Otherwise an equal before and after would mean that the handler had changed only a copy.
        if (!o.before.isEmpty()) {
            EXPECT_NE(o.before, o.after) << "the handler's changes reach the engine";
        }
        EXPECT_TRUE(o.engineSeesHandler);
    }
}

TEST(TabulonEvents, WithoutAHandlerTheEngineGetsItsDefault)
{
    Picture picture(4, 4);
    // A fresh grid is essential here, because handlers attached by the previous test would still
    // answer.
    Tabulon grid;
    for (const EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        // The null log makes the macro skip the recording handler. The raise itself is unchanged.
        const ControlOutcome o = c.run(grid, grid, nullptr, picture.Graphics());
        EXPECT_TRUE(o.result.isEmpty() || o.result == "False" || o.result == "nil") << o.result.toStdString();
        // With nobody to change them, the changeable arguments must come back as they went in: for
        // PaintCellText x stays 3.5 and the width stays 40.
        EXPECT_EQ(o.before, o.after);
        // DragAccepted hands the host its target as a Tabulon: the engine always sees that forwarder.
        if (QLatin1String(c.name) != QLatin1String("DragAccepted")) {
            // The engine's slots are occupied by the control even on a new grid, as the next test
            // shows, yet a slot must report itself as implemented only when the host has a
            // handler. A forwarder that counted as a handler by merely existing would break this.
            EXPECT_FALSE(o.engineSeesHandler) << "the engine skips what only a handler would need";
        }
    }
}

TEST(TabulonEvents, TheEngineSlotsAreTheControls)
{
    Tabulon grid;
    // The reference type decides which slot is meant. CellAction exists on both levels under one
    // name: through grid it is the public event that a host may set, through this reference it is
    // the engine's own, which the control has already taken.
    E& engine = grid;
    // CellClick is public as CellPressed. Assigning to the engine's slot has to fail loudly, since
    // replacing the control's forwarder would cut the public event off from the engine.
    EXPECT_THROW(
        engine.CellClick = [](int, int, int, int) { return true; }, UnsupportedOperationException);
    EXPECT_THROW(
        engine.CellAction = [](int, int) {}, UnsupportedOperationException);
    // A canvas event the engine handles itself stays inside.
    EXPECT_THROW(
        engine.MouseDownScrollingLayer = [](double, double) { return true; }, UnsupportedOperationException);
}

TEST(TabulonEvents, EventsWithoutAForwarderReachTheHostAsTheyAre)
{
    Tabulon grid;
    // The handlers below are set through grid, and the first seven events are then raised through
    // this reference. That they are heard shows that both lead to the same slot, with no second
    // one in between. The last five are raised through grid itself.
    E& engine = grid;
    QStringList heard;
    grid.Activated = [&] { heard << "Activated"; };
    grid.BackingScaleChanged = [&](double) { heard << "BackingScaleChanged"; };
    grid.Deactivated = [&] { heard << "Deactivated"; };
    grid.MenubarSelected = [&] { heard << "MenubarSelected"; };
    // The handler ignores its arguments and notes only its name. This test is about which slot is
    // reached, not about what is passed.
    grid.PaintScroller = [&](Graphics&, bool, const Rect&, const Rect&, double, double, bool, bool) {
        heard << "PaintScroller";
        return true;
    };
    grid.ScrollabilityChanged = [&](bool, bool) { heard << "ScrollabilityChanged"; };
    grid.Scrolled = [&](int, int) { heard << "Scrolled"; };
    grid.DragExit = [&](const std::shared_ptr<DragItem>&, DragItem::Types) { heard << "DragExit"; };
    grid.Magnify = [&](double, double, double) {
        heard << "Magnify";
        return true;
    };
    grid.Rotate = [&](double, double, double) { heard << "Rotate"; };
    grid.ScrollPastX = [&](bool) { heard << "ScrollPastX"; };
    grid.ScrollPastY = [&](bool) { heard << "ScrollPastY"; };
    Picture picture(4, 4);
    engine.Activated();
    engine.BackingScaleChanged(2);
    engine.Deactivated();
    engine.MenubarSelected();
    engine.PaintScroller(picture.Graphics(), true, Rect(), Rect(), 1, 0, false, false);
    engine.ScrollabilityChanged(true, false);
    engine.Scrolled(0, 3);
    // A null item is enough, because the handler does not look at it.
    grid.DragExit(nullptr, DragItem::Types::Default);
    grid.Magnify(1.5, 0, 0);
    grid.Rotate(10, 0, 0);
    grid.ScrollPastX(true);
    grid.ScrollPastY(false);
    // Compared in order and as a whole, so each of the twelve events has to be heard exactly once,
    // in the order of the raises above.
    EXPECT_EQ(heard,
        QStringList({ "Activated", "BackingScaleChanged", "Deactivated", "MenubarSelected", "PaintScroller",
            "ScrollabilityChanged", "Scrolled", "DragExit", "Magnify", "Rotate", "ScrollPastX",
            "ScrollPastY" }));
}

// A subclass takes a public event for itself, as the style presets do: the engine's raise reaches it.
class PressCounter : public Tabulon {
public:
    // Uses implement rather than assignment, which claims the slot for the class. The lambda
    // captures this, so the handler counts for this very object and depends on it staying where it
    // is.
    PressCounter()
    {
        CellPressed.implement([this](int, int, int, int) {
            ++presses;
            return false;
        });
    }
    // Only the handler changes it, so it equals the number of raises that reached the subclass.
    int presses = 0;
};

TEST(TabulonEvents, ASubclassTakesAPublicEvent)
{
    PressCounter grid;
    // Raised under the engine's name, CellClick, while the subclass took CellPressed. The count
    // going from 0 to 1 covers the step between the two.
    static_cast<E&>(grid).CellClick(0, 0, 1, 1);
    EXPECT_EQ(grid.presses, 1);
    // Once the subclass has implemented the event, a host can no longer assign its own handler.
    // The attempt throws instead of silently replacing the subclass's one.
    EXPECT_THROW(
        grid.CellPressed = [](int, int, int, int) { return true; }, UnsupportedOperationException);
}

// Through real input: a press and its release reach the host's MouseDown and MouseUp at the point.
TEST(TabulonEvents, APressReachesTheHost)
{
    GridWindow w;
    fillGrid(*w.grid, 5, 2);
    w.settle();
    QStringList heard;
    // Attached only after the window has settled, so nothing raised while it was being set up can
    // end up in the list.
    w.grid->MouseDown = [&](int x, int y) {
        heard << QStringLiteral("down %1 %2").arg(x).arg(y);
        return true;
    };
    w.grid->MouseUp = [&](int x, int y) { heard << QStringLiteral("up %1 %2").arg(x).arg(y); };
    Pointer pointer(*w.grid);
    // Press and release use different points, 30 45 and 31 46, so each event has to carry its own
    // position. A release that reported the press point again would fail, and so would swapped
    // coordinates.
    pointer.press(QPoint(30, 45));
    pointer.release(QPoint(31, 46));
    w.pass();
    EXPECT_EQ(heard, QStringList({ "down 30 45", "up 31 46" }));
}

// A handler's exception: raised from the event loop (input, a timer, painting) it reaches the
// application's reporter and the grid goes on; raised from a host's own call it reaches that call.
TEST(TabulonEvents, AThrowingHandlerReachesTheReporterOrTheCaller)
{
    // Constructed before the window and therefore destroyed after it, so exceptions raised while
    // the window is still alive have somewhere to go.
    ExceptionReports reports;
    GridWindow w;
    fillGrid(*w.grid, 5, 2);
    w.settle();
    // The return type has to be spelled out: a lambda that only throws would be deduced as
    // returning void, which does not fit an event that expects an answer. Change returns nothing
    // and needs no such help.
    w.grid->MouseDown = [](int, int) -> bool { throw InvalidArgumentException("pressed"); };
    w.grid->Change = [] { throw InvalidArgumentException("changed"); };
    w.grid->PaintCellBackground
        = [](Graphics&, int, int) -> bool { throw InvalidArgumentException("painted"); };
    Pointer pointer(*w.grid);
    // The exception starts inside the handling of a mouse event. Qt does not support exceptions
    // passing through its event loop, so it has to be caught on the way and reported, and the test
    // must simply carry on to the release.
    pointer.press(QPoint(20, 25));
    pointer.release(QPoint(20, 25));
    // Selecting a row is what brings about Change here. Nothing catches an exception around this
    // call, so the test also requires it to return normally, with the one from Change turning up
    // in the reports.
    w.grid->RowSelected(3, true);
    // Gives the event loop time to deliver what was put off, before the painting part begins.
    w.pass(50);
    // Marks the cells as needing to be drawn, so that the repaint has to ask for their backgrounds
    // and run into the throwing handler. As with the selection, the exception must not escape from
    // repaint.
    w.grid->InvalidateAllCells();
    w.grid->repaint();
    w.pass(50);
    // Joined into one text because neither the number nor the order of the reports is fixed: the
    // paint handler may throw for several cells and in more than one paint.
    const QString all = reports.reports().join('\n');
    EXPECT_TRUE(all.contains("pressed")) << all.toStdString();
    EXPECT_TRUE(all.contains("changed")) << all.toStdString();
    EXPECT_TRUE(all.contains("painted")) << all.toStdString();

    // The opposite case: this handler runs within a call made by the host, so its exception
    // belongs to that caller and not to the reporter.
    w.grid->RowExpandedEvent = [](int) { throw InvalidArgumentException("expanded"); };
    w.grid->RowExpandableAt(0, true);
    // Row 0 was made expandable on the line before, so expanding it raises RowExpandedEvent during
    // the call itself. The exception has to come through with its own type.
    EXPECT_THROW(w.grid->RowExpandedAt(0, true), InvalidArgumentException);
    // Assigning nullptr detaches the handler, so nothing further can throw from this event. The
    // other three throwing handlers remain attached.
    w.grid->RowExpandedEvent = nullptr;
    // With three arguments the call writes the cell's text, with two it reads it. Getting the same
    // text back shows that the grid's data can still be used after an exception has passed through
    // one of its calls.
    w.grid->CellTextAt(0, 0, "still working");
    EXPECT_EQ(w.grid->CellTextAt(0, 0), "still working");
}

} // namespace
