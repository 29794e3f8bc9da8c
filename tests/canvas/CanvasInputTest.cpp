/*
 * Feeds synthetic pointer, key, drag and window events to a canvas and checks which layer handlers
 * hear them, in what order and at which coordinates. A test names handlers in `events.claims` to
 * decide how they answer, sends input through `pointer` or `sendEvent`, then compares
 * `events.log`. The plain and overlay layers get view points, while the scrolling layer gets
 * content points, (view point + scroll) / zoom. The log grows from step to step within a test, so
 * it is cleared or taken before a step whose entries are to be judged alone.
 */
#include "CanvasFixture.h"
#include "DesktopMenuItem.h"
#include "InputFixture.h"
#include "TarvoScrollerClass.h"
#include "TimerTVK.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>

namespace {
// A 400 x 300 canvas placed at (20, 30) in its window, over content 1000 x 2000, the overlay scroll bars
// hiding themselves. Presses stay clear of the bars (the right and bottom 8 pixels).
struct Routing : ::testing::Test {
    // The content exceeds the 400 x 300 view both ways, so both axes can scroll. The pass comes
    // last so that the geometry, the bar setting and the content size are all in place when it
    // runs.
    Routing()
    {
        w.canvas->setGeometry(20, 30, 400, 300);
        w.settle();
        c.AllowAutoHideScrollbars(true);
        c.ScrollingLayerSize(Size(1000, 2000));
        w.pass();
    }
    // The zoom goes first because scroll positions count zoomed pixels: at zoom 2 the vertical
    // range ends at 2 * 2000 - 300 = 3700, at zoom 1 at 1700.
    void place(double zoom, double scrollX, double scrollY)
    {
        c.Zoom(zoom);
        c.ScrollPosition({ scrollX, scrollY });
        w.pass();
    }
    // The event goes straight to the canvas, so the focus does not matter, and the returned
    // accepted flag tells whether the canvas took the key. The event carries no text, just the key
    // code.
    bool key(Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &e);
        return e.isAccepted();
    }
    void sendToCanvas(QEvent::Type type)
    {
        QEvent e(type);
        QCoreApplication::sendEvent(&c, &e);
    }

    // The order of these members matters: `c` refers into the window, and `pointer` and `events`
    // are built on `c`. Destruction runs in reverse, so the window outlives them all.
    CanvasWindow w { 500, 400 };
    RecordingCanvas& c = *w.canvas;
    Pointer pointer { c };
    InputLog events { c };
};

// `arg(double)` writes whole numbers without decimals, so 100.0 gives "100" and matches the
// literal entries, while a stray fraction would show up as a mismatch.
QString entry(const char* name, double x, double y)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(x).arg(y);
}
} // namespace

TEST_F(Routing, ThePressGoesToTheFirstLayerThatClaimsItWhichAloneHearsItsDragsAndRelease)
{
    // Press at (100, 50), drag to (120, 80), release at (130, 90): the content points for each view.
    struct View {
        double zoom, scrollX, scrollY;
        double press[2], drag[2], release[2];
    };
    // In the third view the press becomes ((100 + 100) / 2, (50 + 250) / 2) = (100, 150). In the
    // second, at zoom 1, the scroll is simply added: (200, 300).
    const View views[] = {
        { 1, 0, 0, { 100, 50 }, { 120, 80 }, { 130, 90 } },
        { 1, 100, 250, { 200, 300 }, { 220, 330 }, { 230, 340 } },
        { 2, 100, 250, { 100, 150 }, { 110, 165 }, { 115, 170 } },
    };
    for (const View& v : views) {
        place(v.zoom, v.scrollX, v.scrollY);
        // The expected content points hold only if the scroll position was taken as given and not
        // clamped, so the case stops here otherwise.
        ASSERT_EQ(c.ScrollPositionX(), v.scrollX);
        ASSERT_EQ(c.ScrollPositionY(), v.scrollY);
        struct Case {
            const char* claimant;
            QStringList expected;
        };
        // Layers are asked in the order plain, overlay, scrolling, and the asking ends at the
        // claimant. Earlier layers therefore still log the press, but nothing after it.
        const Case cases[] = {
            { "MouseDown", { "MouseDown 100 50", "MouseDrag 120 80", "MouseUp 130 90" } },
            { "MouseDownOverlayLayer",
                { "MouseDown 100 50", "MouseDownOverlayLayer 100 50", "MouseDragOverlayLayer 120 80",
                    "MouseUpOverlayLayer 130 90" } },
            { "MouseDownScrollingLayer",
                { "MouseDown 100 50", "MouseDownOverlayLayer 100 50",
                    entry("MouseDownScrollingLayer", v.press[0], v.press[1]),
                    entry("MouseDragScrollingLayer", v.drag[0], v.drag[1]),
                    entry("MouseUpScrollingLayer", v.release[0], v.release[1]) } },
            // Unclaimed, the press is offered to all and its drags and release reach no layer.
            { "",
                { "MouseDown 100 50", "MouseDownOverlayLayer 100 50",
                    entry("MouseDownScrollingLayer", v.press[0], v.press[1]) } },
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(QStringLiteral("zoom %1, claimed by %2").arg(v.zoom).arg(k.claimant).toStdString());
            events.claims = { QString::fromLatin1(k.claimant) };
            events.log.clear();
            pointer.press({ 100, 50 });
            pointer.drag({ 120, 80 });
            pointer.drag({ 120, 80 }); // no movement: nothing
            // The release differs from the last drag point, which shows that it reports its own
            // position and not the one remembered from the drag.
            pointer.release({ 130, 90 });
            EXPECT_EQ(events.log, k.expected);
        }
    }
}

TEST_F(Routing, ThePressOwnerKeepsItsDragsAndReleaseWhenThePointerLeavesTheView)
{
    // Scrolled to the start, the content does not extend left of or above the view: nothing edge-scrolls
    // there, with edge scrolling on or off. Off, not even where the content does extend (right, below).
    place(1, 0, 0);
    for (bool edgeScrolling : { true, false }) {
        c.ScrollOnEdgeDrag = edgeScrolling;
        events.claims = { "MouseDownScrollingLayer" };
        pointer.press({ 100, 50 });
        events.log.clear();
        pointer.drag({ -40, 60 });
        pointer.drag({ 90, -25 });
        // (450, 320) lies past the right and bottom edges of the 400 x 300 view, where more
        // content follows. It is sent only with edge scrolling off, so the checks below for a
        // timer at rest and a scroll position of 0 fit both rounds.
        if (!edgeScrolling)
            pointer.drag({ 450, 320 });
        pointer.release({ -15, -5 });
        // At zoom 1 and scroll 0 content points equal view points, and the negative ones arrive as
        // they are, not clamped to the view or the content.
        QStringList expected { "MouseDragScrollingLayer -40 60", "MouseDragScrollingLayer 90 -25" };
        if (!edgeScrolling)
            expected << "MouseDragScrollingLayer 450 320";
        expected << "MouseUpScrollingLayer -15 -5";
        EXPECT_EQ(events.log, expected) << "edge scrolling " << edgeScrolling;
        EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
        EXPECT_EQ(c.ScrollPositionX(), 0);
        EXPECT_EQ(c.ScrollPositionY(), 0);
    }
}

TEST_F(Routing, ARightClickThatThePlainLayerLeavesBuildsAMenuWhoseBuilderHearsTheChoice)
{
    place(2, 100, 250);
    std::shared_ptr<DesktopMenuItem> shownBase;
    // This presenter takes the place of a popup: it keeps the base menu for the checks below and
    // returns its first item as the user's choice. Setting it hands back the presenter used
    // before, which is put back at the end.
    const MenuPresenter previous
        = setMenuPresenter([&](const std::shared_ptr<DesktopMenuItem>& base, QWidget*, QPoint) {
              shownBase = base;
              return base->MenuAt(0);
          });
    struct Case {
        const char* builder;
        QStringList expected;
    };
    // Only the plain layer hears the contextual press, and no drag or release follows it. The scrolling
    // layer's menu point is in whole content units: (101 + 100) / 2 and (51 + 250) / 2, truncated.
    const QStringList press { "MouseDown 101 51", "ConstructContextualMenu 101 51" };
    // The builders are asked in the order plain, overlay, scrolling until one claims the menu, and
    // the choice then goes to that same layer's handler. The choice handlers are not in `claims`,
    // yet they are logged.
    const Case cases[] = {
        { "ConstructContextualMenu", press + QStringList { "ContextualMenuItemSelected" } },
        { "ConstructContextualMenuOverlayLayer",
            press
                + QStringList { "ConstructContextualMenuOverlayLayer 101 51",
                    "ContextualMenuActionOverlayLayer" } },
        { "ConstructContextualMenuScrollingLayer",
            press
                + QStringList { "ConstructContextualMenuOverlayLayer 101 51",
                    "ConstructContextualMenuScrollingLayer 100 150", "ContextualMenuActionScrollingLayer" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.builder);
        events.claims = { QString::fromLatin1(k.builder) };
        events.log.clear();
        pointer.press({ 101, 51 }, Qt::RightButton);
        pointer.release({ 101, 51 });
        EXPECT_EQ(events.log, k.expected);
    }

    // No layer builds a menu: none is shown, the items of the last one built are taken away, and a
    // choice reaches no layer.
    ASSERT_TRUE(shownBase);
    ASSERT_EQ(shownBase->Count(), 1);
    // Emptying `shownBase` makes any further call of the presenter visible, while `lastShown`
    // keeps the earlier menu alive so that its item count can be read after the next right click.
    const std::shared_ptr<DesktopMenuItem> lastShown = std::exchange(shownBase, nullptr);
    events.claims.clear();
    pointer.press({ 101, 51 }, Qt::RightButton);
    pointer.release({ 101, 51 });
    EXPECT_FALSE(shownBase);
    EXPECT_EQ(lastShown->Count(), 0);
    events.log.clear();
    EXPECT_FALSE(c.Event_ContextualMenuItemSelected(std::make_shared<DesktopMenuItem>()));
    EXPECT_EQ(events.log, QStringList());
    setMenuPresenter(previous);
}

TEST_F(Routing, MovesReachThePlainAndOverlayLayersAndTheScrollingLayerUnlessTheOverlayKeepsThem)
{
    place(2, 100, 250);
    pointer.move({ 60, 40 });
    pointer.move({ 60, 40 }); // the same place: nothing
    // With the overlay claiming the move, the second move ends there. The first one went on to the
    // scrolling layer at ((60 + 100) / 2, (40 + 250) / 2) = (80, 145).
    events.claims = { "MouseMoveOverlayLayer" };
    pointer.move({ 70, 44 });
    EXPECT_EQ(events.take(),
        (QStringList { "MouseMove 60 40", "MouseMoveOverlayLayer 60 40", "MouseMoveScrollingLayer 80 145",
            "MouseMove 70 44", "MouseMoveOverlayLayer 70 44" }));

    // Wrapping horizontally, a point left of the content's start is the content's end.
    events.claims.clear();
    c.WrapAroundMode = TarvoScrollingCanvas::WrapAroundModes::HorizontalWrap;
    // The content's left edge is put at view x 150 directly, without scrolling. View x 50 is then
    // (50 - 150) / 2 = -50 in the content, which wraps to 1000 - 50 = 950.
    c.mbounds.left(150);
    pointer.move({ 50, 40 });
    EXPECT_EQ(events.only("MouseMoveScrollingLayer"), QStringList { "MouseMoveScrollingLayer 950 145" });
}

TEST_F(Routing, TheOverlayHearsThePressWhereThePointerIsNowAndAnUnclaimedPressTakesTheFocus)
{
    // Another widget takes the focus first, so that finding it on the canvas at the end proves
    // that the press moved it.
    QWidget other(&w.window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    ASSERT_EQ(w.window.focusWidget(), &other);

    // The window's pointer has moved on since the framework saw the press.
    pointer.placeAt({ 104, 57 });
    // The press is sent by hand and not through `pointer.press`, so the button state must be set
    // separately to agree with the event.
    pointer.input.state.buttons = Qt::LeftButton;
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(100, 50), c.mapToGlobal(QPointF(100, 50)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &e);
    // The plain and scrolling layers use the event's own point, and the overlay uses the current
    // pointer position (104, 57). At zoom 1 and scroll 0 the scrolling layer's point equals the
    // view point.
    EXPECT_EQ(events.log,
        (QStringList {
            "MouseDown 100 50", "MouseDownOverlayLayer 104 57", "MouseDownScrollingLayer 100 50" }));
    EXPECT_EQ(w.window.focusWidget(), &c);
}

TEST_F(Routing, TheOverlayScrollBarsTakeTheirPressesFirst)
{
    // The vertical bar lies along the right edge of the view (the content is taller than the view).
    ASSERT_TRUE(c.ScrollV->Visible());
    const QPoint onBar(int(c.ScrollV->Left + c.ScrollV->Width / 2), 100);
    // The plain layer would claim the press if it were offered one, so an empty log means that the
    // bar took it before the layers.
    events.claims = { "MouseDown" };
    pointer.press(onBar);
    pointer.release(onBar);
    EXPECT_EQ(events.log, QStringList()) << "a press the bar took reaches no layer";

    // A press on the thumb: its drags move the thumb, and so the content, and reach no layer either.
    // After the page that press started, painted.
    w.clock.advance(1000);
    w.pass();
    // The thumb is measured only now, because the page started by the first press moved it.
    const Rect thumb = c.ScrollV->ThumbBounds();
    const QPoint onThumb(onBar.x(), int(thumb.VerticalCenter()));
    const double before = c.ScrollPositionY();
    pointer.press(onThumb);
    ASSERT_TRUE(c.ScrollV->dragging());
    pointer.drag(onThumb + QPoint(0, 30));
    EXPECT_GT(c.ScrollPositionY(), before);
    pointer.release(onThumb + QPoint(0, 30));
    EXPECT_FALSE(c.ScrollV->dragging());
    EXPECT_EQ(events.log, QStringList());

    // Without the canvas's own bars, or with the native ones, the layers hear it.
    c.BuiltInScrollers = false;
    pointer.press(onBar);
    pointer.release(onBar);
    // `value(0)` looks at the first entry alone, as the release adds another, and yields an empty
    // string instead of failing on an empty list.
    EXPECT_EQ(events.take().value(0), QStringLiteral("MouseDown %1 100").arg(onBar.x()));
    c.BuiltInScrollers = true;
    c.UseNativeScrollers(true);
    pointer.press(onBar);
    pointer.release(onBar);
    EXPECT_EQ(events.take().value(0), QStringLiteral("MouseDown %1 100").arg(onBar.x()));
}

TEST_F(Routing, ADragOverIsOfferedToEveryLayerAndTheDropGoesToEachThatAccepted)
{
    place(2, 100, 250);
    c.AcceptTextDrop();
    QMimeData data;
    data.setText(QStringLiteral("row"));
    struct Case {
        // Here the names in `claims` work the other way round: a `DragOver` handler that is named
        // refuses the drag.
        QSet<QString> refusing;
        qint64 accepted;
        QStringList drops;
    };
    // `accepted` is a sum of bits: 1 for the plain layer, 2 for the overlay, 4 for the scrolling
    // layer. When only the plain layer refuses, 2 + 4 = 6 remains, and the drop goes to those two.
    const Case cases[] = {
        { {}, 7, { "DropObject", "DropObjectOverlayLayer", "DropObjectScrollingLayer" } },
        { { "DragOver" }, 6, { "DropObjectOverlayLayer", "DropObjectScrollingLayer" } },
        { { "DragOver", "DragOverScrollingLayer" }, 2, { "DropObjectOverlayLayer" } },
        { { "DragOver", "DragOverOverlayLayer" }, 4, { "DropObjectScrollingLayer" } },
        { { "DragOver", "DragOverOverlayLayer", "DragOverScrollingLayer" }, 0, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.accepted);
        events.claims = k.refusing;
        events.log.clear();
        const QPoint at(60, 40);
        pointer.placeAt(at);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &move);
        EXPECT_EQ(move.isAccepted(), k.accepted != 0) << "refused only when every layer refused";
        EXPECT_EQ(c.routingState.DragOverLayer, k.accepted);
        // The enter and the move together raise one round of `DragOver` events, and a refusal does
        // not keep the later layers from being asked.
        EXPECT_EQ(events.take(),
            (QStringList {
                "DragOver 60 40", "DragOverOverlayLayer 60 40", "DragOverScrollingLayer 80 145" }));
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &drop);
        EXPECT_EQ(events.take(), k.drops);
    }
}

TEST_F(Routing, ADragLeavingTheViewStartsEdgeScrollingWhenItIsOn)
{
    c.AcceptTextDrop();
    QMimeData data;
    data.setText(QStringLiteral("row"));
    // Off is tried first, while the timer is still at rest, since the round with edge scrolling on
    // leaves it running.
    for (bool edgeScrolling : { false, true }) {
        c.ScrollOnEdgeDrag = edgeScrolling;
        pointer.placeAt({ 60, 40 });
        QDragEnterEvent enter(QPoint(60, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &enter);
        QDragMoveEvent move(QPoint(60, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&c, &move);
        events.log.clear();
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&c, &leave);
        EXPECT_EQ(events.log, QStringList { "DragExit" });
        EXPECT_EQ(c.DragScrollTimer->Mode(), edgeScrolling ? 2 : 0);
    }
}

TEST_F(Routing, KeysHomeAndEndScrollAndAreRaisedPageKeysAreNot)
{
    place(2, 300, 1000);
    // With no duration the scroll is a jump, so the position can be checked right after the key
    // without advancing the clock.
    c.ScrollToDuration = 0;
    // Scrolling and acceptance are separate: End scrolls although the key is left unaccepted, and
    // Home below scrolls even though the `KeyDown` handler claims it.
    EXPECT_FALSE(key(Qt::Key_End));
    EXPECT_EQ(c.ScrollPositionY(), 2 * 2000 - 300) << "the end of the content";
    EXPECT_EQ(c.ScrollPositionX(), 300) << "the horizontal position is kept at any zoom";
    events.claims = { "KeyDown" };
    EXPECT_TRUE(key(Qt::Key_Home));
    EXPECT_EQ(c.ScrollPositionY(), 0);
    EXPECT_EQ(c.ScrollPositionX(), 300);
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_TRUE(key(Qt::Key_PageUp));
    events.claims.clear();
    EXPECT_FALSE(key(Qt::Key_A));
    // The page keys were accepted but are missing here. The letter arrives as 97, the code of a
    // lower-case a, although `Qt::Key_A` is 65.
    EXPECT_EQ(events.only("KeyDown"), (QStringList { "KeyDown 4", "KeyDown 1", "KeyDown 97" }));
}

TEST_F(Routing, DeactivationEndsThePressAndTheActiveFlag)
{
    // The scrolling layer owns this press, so without the deactivation it would hear the drag and
    // the release that follow.
    events.claims = { "MouseDownScrollingLayer" };
    pointer.press({ 100, 50 });
    sendToCanvas(QEvent::WindowDeactivate);
    EXPECT_FALSE(c.isActive());
    pointer.drag({ 120, 60 });
    pointer.release({ 120, 60 });
    // The filter "Mouse" would also let drags and releases through, so the three presses alone
    // show that the press had ended.
    EXPECT_EQ(events.only("Mouse"),
        (QStringList {
            "MouseDown 100 50", "MouseDownOverlayLayer 100 50", "MouseDownScrollingLayer 100 50" }));
    EXPECT_EQ(events.only("Deactivated"), QStringList { "Deactivated" });
}

TEST_F(Routing, UnderATransparentTitleBarPressesAndMovesAreSwallowed)
{
    c.HasFullSizeContentView = true;
    events.claims = { "MouseDown" };
    // The limit is tested from both sides: y 22 is swallowed and y 23 gets through, reported
    // unshifted. The plain layer claims the press, so no later layer follows it in the log.
    pointer.move({ 100, 22 });
    pointer.press({ 100, 22 });
    pointer.release({ 100, 22 });
    EXPECT_EQ(events.log, QStringList());
    pointer.move({ 100, 23 });
    pointer.press({ 100, 23 });
    EXPECT_EQ(events.log,
        (QStringList { "MouseMove 100 23", "MouseMoveOverlayLayer 100 23", "MouseMoveScrollingLayer 100 23",
            "MouseDown 100 23" }));
}
