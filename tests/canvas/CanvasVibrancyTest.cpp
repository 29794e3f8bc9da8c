/*
 * Checks the effect views a canvas makes for its vibrancy: one directly behind the control, one
 * behind the whole window, and a title bar strip in front. The fixture places an open canvas
 * between two plain siblings, so the window's child list shows where a new view was inserted.
 * Tests set a material through the canvas, then read the view from appearanceState and compare its
 * material, geometry and position. That pointer stays null until the canvas is open and a material
 * is set, so tests assert it before reading through it.
 */
#include "CanvasFixture.h"
#include "DesktopMenuBar.h"
#include "DesktopMenuItem.h"
#include "NativeVisualEffectView.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
using Materials = TarvoScrollingCanvas::NSVisualEffectMaterials;
using View = NativeVisualEffectView;

// An open 200 x 150 canvas at (20, 10) in a 400 x 300 window, between two other widgets.
struct Vibrancy : ::testing::Test {
    Vibrancy()
    {
        behind = new QWidget(&w.window);
        // Setting the parent a widget already has does nothing, so the canvas is detached first.
        // Attaching it again appends it to the children, above behind; front, created afterwards,
        // lands above both.
        w.canvas->setParent(nullptr);
        w.canvas->setParent(&w.window);
        w.canvas->setGeometry(20, 10, 200, 150);
        front = new QWidget(&w.window);
        w.settle();
    }
    View* view() const { return c.appearanceState.NSVisualEffectView; }
    View* windowView() const { return c.appearanceState.NSVisualEffectViewWindow; }
    // The window's child widgets, back to front.
    QList<QObject*> stacking() const
    {
        // Qt keeps child widgets in stacking order, the last on top, and raising or lowering one
        // moves it in this list.
        QList<QObject*> widgets;
        for (QObject* child : w.window.children()) {
            if (child->isWidgetType())
                widgets << child;
        }
        return widgets;
    }
    CanvasWindow w { 400, 300 };
    // Bound to w's canvas, so w has to be declared first: members initialize in declaration order.
    RecordingCanvas& c = *w.canvas;
    QWidget* behind = nullptr;
    QWidget* front = nullptr;
};
} // namespace

TEST_F(Vibrancy, TheControlsViewLiesDirectlyBehindIt)
{
    c.NSVisualEffectMaterial(Materials::Default);
    ASSERT_TRUE(view());
    EXPECT_TRUE(c.hasVibrancy);
    EXPECT_EQ(c.NSVisualEffectMaterial(), Materials::Default);
    EXPECT_EQ(view()->material(), 18) << "the content background";
    EXPECT_EQ(view()->blendingMode(), 0);
    EXPECT_EQ(view()->geometry(), c.geometry());
    EXPECT_EQ(stacking(), (QList<QObject*> { behind, view(), &c, front }));
    EXPECT_TRUE(view()->isVisible());
    EXPECT_FALSE(windowView());

    View* made = view();
    c.NSVisualEffectMaterial(Materials::Sidebar);
    EXPECT_EQ(view(), made) << "made once";
    EXPECT_EQ(view()->material(), 7);
    c.NSVisualEffectMaterial(Materials::None);
    EXPECT_EQ(c.NSVisualEffectMaterial(), Materials::None);
    EXPECT_EQ(view()->material(), 7) << "None leaves the view as it is";
    EXPECT_TRUE(view()->isVisible());

    // It follows the control.
    c.setGeometry(40, 30, 300, 200);
    EXPECT_EQ(view()->geometry(), c.geometry());
}

TEST_F(Vibrancy, TheWindowWideViewLiesBehindEverything)
{
    c.NSVisualEffectMaterialWindow(Materials::Default);
    ASSERT_TRUE(windowView());
    EXPECT_EQ(windowView()->material(), 12) << "made with 21, then given the window background";
    EXPECT_EQ(windowView()->geometry(), w.window.rect());
    EXPECT_EQ(stacking().first(), windowView());
    EXPECT_FALSE(view());
    w.window.resize(500, 400);
    EXPECT_EQ(windowView()->geometry(), QRect(0, 0, 500, 400)) << "it follows the window";
    // Default means a different number on each path: the setter left 12, and the direct call puts
    // back 21.
    EXPECT_TRUE(c.EnableVibrancy(false, true, 0, Materials::Default));
    EXPECT_EQ(windowView()->material(), 21);
}

TEST_F(Vibrancy, NothingIsMadeWithoutAMaterial)
{
    // The canvas is already open, so the refusal comes from None alone.
    EXPECT_FALSE(c.EnableVibrancy(false, false, 0, Materials::None));
    EXPECT_FALSE(view());
    EXPECT_FALSE(c.hasVibrancy);
}

TEST(VibrancyBeforeOpening, AMaterialSetEarlyTakesEffectAtOpening)
{
    CanvasWindow w;
    TarvoScrollingCanvas& c = *w.canvas;
    c.NSVisualEffectMaterial(TarvoScrollingCanvas::NSVisualEffectMaterials::Popover);
    // The canvas is not open yet, so the call is refused, while Popover stays stored. The 6 after
    // opening shows that the stored material was used, since Default would have given 18.
    EXPECT_FALSE(c.EnableVibrancy(false, false, 0, TarvoScrollingCanvas::NSVisualEffectMaterials::Default));
    EXPECT_FALSE(c.appearanceState.NSVisualEffectView);
    w.show();
    ASSERT_TRUE(c.appearanceState.NSVisualEffectView);
    EXPECT_EQ(c.appearanceState.NSVisualEffectView->material(), 6);
}

TEST_F(Vibrancy, TheViewResizesByTheControlsLocks)
{
    // An axis locked on both sides stretches the view; locked on one side, it flexes the opposite
    // margin. With neither side locked, only the left or top margin flexes, so no locks at all
    // give two flags, not four.
    struct Case {
        bool left, top, right, bottom;
        int mask;
    } cases[] = {
        { true, true, true, false, View::WidthSizable | View::FlexibleBottomMargin },
        { false, false, false, false, View::FlexibleLeftMargin | View::FlexibleTopMargin },
        { true, true, false, false, View::FlexibleRightMargin | View::FlexibleBottomMargin },
        { true, true, true, true, View::WidthSizable | View::HeightSizable },
    };
    for (const Case& k : cases) {
        auto* canvas = new TarvoScrollingCanvas(&w.window);
        canvas->setGeometry(50, 50, 100, 100);
        canvas->LockLeft(k.left);
        canvas->LockTop(k.top);
        canvas->LockRight(k.right);
        canvas->LockBottom(k.bottom);
        canvas->show();
        // A material set before opening would make no view yet, and the assertion below would
        // fail.
        ASSERT_TRUE(processEventsUntil([canvas] { return canvas->isOpen; }));
        canvas->NSVisualEffectMaterial(Materials::Default);
        ASSERT_TRUE(canvas->appearanceState.NSVisualEffectView);
        EXPECT_EQ(canvas->appearanceState.NSVisualEffectView->autoresizingMask(), k.mask);
        delete canvas;
    }
}

// Below a menu bar the control's content coordinates and its parent's differ; the view keeps the
// control's frame as the control moves and as the window grows around it.
TEST_F(Vibrancy, TheViewStaysBehindTheControlUnderAMenuBarAndAsItMoves)
{
    auto bar = std::make_shared<DesktopMenuBar>();
    auto file = std::make_shared<DesktopMenuItem>(QStringLiteral("&File"));
    file->Name(QStringLiteral("FileMenu"));
    bar->AddMenu(file);
    w.window.MenuBar(bar);
    // With a bar of no height, content and parent coordinates would coincide and the test would
    // prove nothing.
    ASSERT_GT(w.window.menuBarHeight(), 0);
    c.LockRight(true);
    c.LockBottom(true);
    c.NSVisualEffectMaterial(Materials::Default);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->geometry(), c.geometry());

    c.Left(60);
    c.Top(40);
    EXPECT_EQ(view()->geometry(), c.geometry()) << "moved";
    w.window.Width(w.window.Width() + 120);
    w.window.Height(w.window.Height() + 80);
    // The locked right edge carries the width along with the window, 200 + 120 = 320, possibly
    // only after further events.
    ASSERT_TRUE(processEventsUntil([this] { return c.width() == 320; }));
    EXPECT_EQ(view()->geometry(), c.geometry()) << "the window grown";
}

TEST_F(Vibrancy, TheViewFollowsTheControlsHiddenStateAndGoesWithIt)
{
    c.NSVisualEffectMaterial(Materials::Default);
    QPointer<View> made = view();
    c.hide();
    EXPECT_TRUE(made->isHidden());
    c.show();
    EXPECT_FALSE(made->isHidden());

    // Hidden with an enclosing view, the control keeps its own state, and so does the view.
    w.window.hide();
    // isVisible also counts hidden ancestors, while isHidden reports only the widget's own state.
    // If the view took the window's hiding as its own, it would stay hidden when the window came
    // back.
    EXPECT_FALSE(made->isVisible());
    EXPECT_FALSE(made->isHidden());
    w.window.show();

    delete &c;
    // No event loop runs here, so a view released with deleteLater would outlive the check unless
    // its event is sent by hand. From the delete on, c and view() are dangling; the QPointer
    // clears itself and can still be tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(made) << "nothing is left behind where the control was";
}

TEST_F(Vibrancy, AFullSizeContentViewGetsOneTitleBarStrip)
{
    // The second call must reuse the strip; another one would raise the count below to three.
    for (int call = 0; call < 2; ++call)
        EXPECT_TRUE(c.EnableVibrancy(true, false, 0, Materials::Default));
    EXPECT_TRUE(c.HasFullSizeContentView);
    const QList<View*> strips = w.window.findChildren<View*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(strips.size(), 2) << "the control's view and one strip";
    View* strip = strips.at(0) == view() ? strips.at(1) : strips.at(0);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 400, 22));
    EXPECT_EQ(strip->material(), 3);
    EXPECT_EQ(strip->blendingMode(), 1);
    EXPECT_EQ(stacking().last(), strip) << "in front of everything";
    w.window.resize(500, 300);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 500, 22));
}
