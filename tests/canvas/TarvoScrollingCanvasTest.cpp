/*
 * Follows a scrolling canvas through opening, closing and destruction, and checks the registry
 * that leads from native objects back to canvases, the canvas's position within its window, and
 * the hooks meant for other systems. A canvas opens when its window is shown, so handlers that
 * must see the opening are set before that. Opening builds the native objects, enters them in the
 * registry and gives the timers their periods; closing undoes this. Time comes from a fake clock,
 * so timers wait until a test advances it.
 */
#include "CanvasFixture.h"
#include "CanvasNativeClasses.h"
#include "DesktopMenuBar.h"
#include "DesktopMenuItem.h"
#include "Graphics.h"
#include "Input.h"
#include "TimerTVK.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(CanvasLifecycle, OpensOnceWithTheNativeSideBuiltBeforeOpening)
{
    CanvasWindow w(400, 300);
    RecordingCanvas& c = *w.canvas;
    EventLog events(c);
    bool nativeSideAtOpening = false;
    c.Opening = [&] {
        events.log << QStringLiteral("Opening");
        const auto& refs = TarvoScrollingCanvas::cocoaRefs();
        // A key absent from the registry yields a null canvas, so a missing entry fails this check
        // just as a wrong one does. It runs inside the handler because after `show()` nobody could
        // tell whether the native side came before or after `Opening`.
        nativeSideAtOpening = c.MyScrollView && c.NSDocumentView && c.mynotificationReceiver
            && refs.value(static_cast<NativeScrollView*>(c.MyScrollView.get())) == &c
            && refs.value(c.mynotificationReceiver.get()) == &c;
    };
    EXPECT_FALSE(c.isOpen);
    EXPECT_FALSE(c.MyScrollView);
    EXPECT_EQ(c.RefreshTimer->Period(), 0) << "no period until the control opens";

    w.show();
    EXPECT_EQ(events.only("Opening"), QStringList { "Opening" });
    EXPECT_TRUE(nativeSideAtOpening);
    EXPECT_TRUE(c.isOpen);
    EXPECT_EQ(c.RefreshTimer->Period(), 5);
    EXPECT_EQ(c.DragScrollTimer->Period(), 10);
    EXPECT_EQ(c.PostResizeTimer->Period(), 100);
    EXPECT_EQ(c.ReRenderZoomTimer->Period(), 100);
    // These timers have their periods but stay at mode 0, not running, until something starts
    // them.
    EXPECT_EQ(c.DragScrollTimer->Mode(), 0);
    EXPECT_EQ(c.ReRenderZoomTimer->Mode(), 0);
    // The content starts as large as the control, at the start.
    EXPECT_EQ(c.ScrollingLayerSize(), Size(400, 300));
    EXPECT_EQ(c.ScrollPosition().x, 0);
    EXPECT_EQ(c.ScrollPosition().y, 0);
    EXPECT_TRUE(c.Transparent());
    EXPECT_EQ(c.LinuxScale, 1);
    EXPECT_NE(c.BorderColor(), Color(0xFF000000u)) << "the automatic border colour is computed";
}

TEST(CanvasLifecycle, ClosingStopsTheTimersRaisesClosingOnceAndTakesTheNativeSideDown)
{
    CanvasWindow w;
    RecordingCanvas& c = *w.canvas;
    EventLog events(c);
    w.show();
    // Both addresses are taken now because closing releases the objects. Afterwards they serve
    // purely as registry keys and are not dereferenced.
    const void* view = static_cast<NativeScrollView*>(c.MyScrollView.get());
    const void* receiver = c.mynotificationReceiver.get();
    bool openDuringClosing = false;
    c.Closing = [&] {
        events.log << QStringLiteral("Closing");
        openDuringClosing = c.isOpen && c.MyScrollView;
    };
    // Gives closing something to stop: the assertion below confirms that the refresh timer is
    // running, so finding mode 0 later means that it was stopped rather than never started.
    c.Invalidate();
    c.StartEdgeScrolling();
    c.PostResizeTimer->Mode(1);
    ASSERT_EQ(c.RefreshTimer->Mode(), 1);

    w.window.Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(events.only("Closing"), QStringList { "Closing" });
    EXPECT_TRUE(openDuringClosing);
    EXPECT_FALSE(c.isOpen);
    for (TimerTVK* t :
        { c.RefreshTimer.get(), c.DragScrollTimer.get(), c.PostResizeTimer.get(), c.ReRenderZoomTimer.get() })
        EXPECT_EQ(t->Mode(), 0);
    EXPECT_FALSE(c.MyScrollView);
    EXPECT_EQ(c.NSDocumentView, nullptr);
    EXPECT_FALSE(TarvoScrollingCanvas::cocoaRefs().contains(view));
    EXPECT_FALSE(TarvoScrollingCanvas::cocoaRefs().contains(receiver));
    // Nothing that needs an open control works any more, and nothing fails.
    c.InvalidRegions.clear();
    // The list was emptied first because the earlier `Invalidate` may have left regions in it;
    // whatever appears now could come just from this call.
    c.Invalidate();
    EXPECT_TRUE(c.InvalidRegions.empty());
    // 100 ms spans twenty periods of the 5 ms refresh timer, so one still running would have had
    // time to make a pass.
    w.clock.advance(100);
    EXPECT_EQ(events.passes, 0);
}

TEST(CanvasLifecycle, DestroyingAnOpenCanvasClosesItFirst)
{
    CanvasWindow w;
    QStringList log;
    w.canvas->Closing = [&] { log << QStringLiteral("Closing, open %1").arg(w.canvas->isOpen); };
    w.show();
    // Deleting here, rather than leaving it to the end of the test, keeps the handler's captured
    // `log` alive while it runs: `log` is declared after `w` and so is destroyed before it.
    delete w.canvas;
    EXPECT_EQ(log, QStringList { "Closing, open 1" });
}

TEST(CanvasRegistry, EachCanvasReachesItsOwnNativeObjects)
{
    CanvasWindow w(400, 300);
    auto* second = new RecordingCanvas(&w.window);
    second->setGeometry(0, 0, 200, 100);
    w.show();
    // The second canvas needs its own wait, since its native objects do not exist until it opens.
    processEventsUntil([&] { return second->isOpen; });
    RecordingCanvas& first = *w.canvas;
    ASSERT_NE(first.MyScrollView.get(), second->MyScrollView.get());
    EXPECT_EQ(
        TarvoScrollingCanvas::canvasForNativeObject(static_cast<NativeScrollView*>(first.MyScrollView.get())),
        &first);
    EXPECT_EQ(TarvoScrollingCanvas::canvasForNativeObject(second->mynotificationReceiver.get()), second);
    EXPECT_EQ(TarvoScrollingCanvas::canvasForNativeObject(&w), nullptr)
        << "not a native object of any canvas";
}

TEST(CanvasRegistry, AnEntryWhoseCanvasIsGoneIsRemovedByItsFirstCallback)
{
    // A subclass enters a native object of its own; the canvas then goes without removing it.
    int nativeObject = 0;
    {
        CanvasWindow w;
        w.show();
        TarvoScrollingCanvas::cocoaRefs().insert(&nativeObject, w.canvas);
    }
    // The entry outlives the canvas, because closing does not know of a key that was added from
    // outside. The first lookup then answers null and drops it, and the last one covers a key
    // already dropped.
    ASSERT_TRUE(TarvoScrollingCanvas::cocoaRefs().contains(&nativeObject));
    EXPECT_EQ(TarvoScrollingCanvas::canvasForNativeObject(&nativeObject), nullptr);
    EXPECT_FALSE(TarvoScrollingCanvas::cocoaRefs().contains(&nativeObject));
    EXPECT_EQ(TarvoScrollingCanvas::canvasForNativeObject(&nativeObject), nullptr);
}

TEST(CanvasPosition, TrueLeftAndTopAddTheEnclosingContainers)
{
    FakeClock clock;
    DesktopWindow window;
    window.resize(500, 400);
    auto* outer = new DesktopContainer;
    outer->EmbedWithin(&window, 100, 50, 300, 300);
    auto* inner = new DesktopContainer;
    inner->EmbedWithin(outer, 10, 5, 200, 200);
    auto* nested = new TarvoScrollingCanvas(inner);
    nested->setGeometry(7, 9, 50, 50);
    auto* direct = new TarvoScrollingCanvas(&window);
    direct->setGeometry(30, 40, 50, 50);
    EXPECT_EQ(direct->trueLeft(), 0) << "not open yet";
    EXPECT_EQ(direct->trueTop(), 0);
    window.show();
    processEventsUntil([&] { return nested->isOpen && direct->isOpen; });
    EXPECT_EQ(direct->trueLeft(), 30);
    EXPECT_EQ(direct->trueTop(), 40);
    // The containers add up: 100 + 10 = 110 across and 50 + 5 = 55 down, giving 117 and 64 for the
    // nested canvas.
    EXPECT_EQ(nested->trueLeft(), 7 + 110);
    EXPECT_EQ(nested->trueTop(), 9 + 55);
    direct->Close();
    EXPECT_EQ(direct->trueLeft(), 0);
    EXPECT_EQ(direct->trueTop(), 0);
}

// Below a window's menu bar the content, and the window's MouseY, start at 0.
TEST(CanvasPosition, TrueTopIsMeasuredBelowTheMenuBar)
{
    FakeClock clock;
    DesktopWindow window;
    window.resize(500, 400);
    auto bar = std::make_shared<DesktopMenuBar>();
    bar->AddMenu(std::make_shared<DesktopMenuItem>(QStringLiteral("&File")));
    window.MenuBar(bar);
    auto* canvas = new TarvoScrollingCanvas(&window);
    canvas->Left(30);
    canvas->Top(40);
    canvas->Width(50);
    canvas->Height(50);
    window.show();
    processEventsUntil([&] { return canvas->isOpen; });
    // With a bar of no height the checks below would pass without showing that its height is left
    // out.
    ASSERT_GT(window.menuBarHeight(), 0);
    EXPECT_EQ(canvas->trueTop(), 40);
    FakeInput input;
    input.state.globalPosition = canvas->mapToGlobal(QPointF(5, 6));
    EXPECT_EQ(canvas->RelativeMouseX(), 5);
    EXPECT_EQ(canvas->RelativeMouseY(), 6);
}

// Any Qt window holds a canvas, not only the framework's: placed in a plain widget's layout it opens,
// draws its layers, and finds the pointer and its own place relative to that window.
TEST(CanvasPosition, APlainQtWindowHoldsTheCanvas)
{
    FakeClock clock;
    FakeInput input;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(12, 8, 0, 0);
    auto* canvas = new TarvoScrollingCanvas;
    canvas->UseScrollingLayer = true;
    layout->addWidget(canvas);
    int paints = 0;
    canvas->PaintScrollingLayer = [&](Graphics&, const TarvoGeometry::DoubleRect&, double, double, double) {
        ++paints;
        return true;
    };
    window.resize(300, 200);
    window.show();
    // Being open is not enough: the canvas must also have taken a width from the layout before
    // there is an area to paint.
    ASSERT_TRUE(processEventsUntil([&] { return canvas->isOpen && canvas->lastWidth > 0; }));
    clock.advance(100);
    QCoreApplication::processEvents();
    // `grab()` renders the widget at once, so the paint count does not depend on when the window
    // system asks for a repaint.
    canvas->grab();
    EXPECT_GT(paints, 0);
    EXPECT_EQ(canvas->trueLeft(), 12);
    EXPECT_EQ(canvas->trueTop(), 8);
    input.state.globalPosition = window.mapToGlobal(QPointF(40, 30));
    // The pointer is placed relative to the window, so the layout's margins come off: 40 - 12 = 28
    // and 30 - 8 = 22.
    EXPECT_EQ(canvas->RelativeMouseX(), 40 - 12);
    EXPECT_EQ(canvas->RelativeMouseY(), 30 - 8);
    EXPECT_NE(canvas->BitmapForCaching(10, 10), nullptr);
}

TEST(CanvasPlatformHooks, OtherSystemsHooksAreInert)
{
    CanvasWindow w;
    TarvoScrollingCanvas& c = *w.canvas;
    struct Case {
        TarvoScrollingCanvas::GtkRGBA colour;
        Color expected;
    } cases[] = {
        { { 1, 0.5, 0, 0.25 }, Color::RGB(255, 127, 0) },
        { { 0.999, 0.999, 0.999, 1 }, Color::RGB(254, 254, 254) },
    };
    // Channels are cut, not rounded: 0.5 x 255 = 127.5 gives 127 and 0.999 x 255 = 254.745 gives
    // 254. The alpha of 0.25 does not reach the result.
    for (const Case& k : cases)
        EXPECT_EQ(c.gtkColorToColor(k.colour), k.expected);
    EXPECT_FALSE(TarvoScrollingCanvas::win_drawEdge(nullptr, Rect(0, 0, 5, 5), 1, 2));
    EXPECT_EQ(TarvoScrollingCanvas::win_drawthemebackground(nullptr, nullptr, 1, 1, Rect(), Rect()), 0);
    EXPECT_EQ(TarvoScrollingCanvas::SC_windowwinProcCallback(nullptr, 5, 6, nullptr), 0);
    EXPECT_EQ(TarvoScrollingCanvas::SC_winProcCallback(nullptr, 5, 6, nullptr), 0);
    EXPECT_FALSE(TarvoScrollingCanvas::gtk_callback_scroll(nullptr, nullptr, nullptr));
    // Any value other than 1 will do here; without it the check after opening could not tell a
    // reset from an untouched default.
    c.LinuxScale = 3;
    w.show();
    EXPECT_EQ(c.LinuxScale, 1) << "opening resets the resolution factor";
}
