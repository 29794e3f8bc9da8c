/*
 * Drives DesktopWindow through its own members and checks what Qt then reports: flags, sizes,
 * focus, pixels and delivered events. The fixture tests hang handlers on the fixture's window that
 * append to its log, so the order of entries proves the order of the calls. Where the window
 * system must act first, a test waits for exposure or activation before it checks. The exact
 * window lists also need earlier tests to have left no window open.
 */
#include "Application.h"
#include "ControlFixture.h"
#include "DesktopButton.h"
#include "DesktopCanvas.h"
#include "DesktopTextField.h"
#include "Graphics.h"
#include "SharedWindow.h"

#include <QMimeData>
#include <QScreen>
#include <QTimer>

namespace {
TEST(DesktopWindow, TypeAndButtonsGiveTheWindowFlags)
{
    struct Case {
        int type;
        bool titleBar;
        Qt::WindowType kind;
        bool onTop;
        bool frameless;
        Qt::WindowModality modality;
    } cases[] = {
        { 0, true, Qt::Window, false, false, Qt::NonModal },
        { 1, true, Qt::Dialog, false, false, Qt::ApplicationModal },
        { 3, false, Qt::Tool, false, true, Qt::NonModal },
        { 7, true, Qt::Tool, true, false, Qt::NonModal },
    };
    for (const Case& c : cases) {
        DesktopWindow w;
        w.Type(c.type);
        w.HasTitleBar(c.titleBar);
        w.HasMinimizeButton(false);
        // windowType() is compared whole because Qt's types share bits: Qt::Tool contains the bits
        // of Qt::Dialog, so a masked test for a dialog would also pass for a tool window.
        EXPECT_EQ(w.windowType(), c.kind) << c.type;
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.onTop) << c.type;
        EXPECT_EQ(bool(w.windowFlags() & Qt::FramelessWindowHint), c.frameless) << c.type;
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint) << c.type;
        EXPECT_EQ(w.windowModality(), c.modality) << c.type;
    }
}

// A window the user may not resize still takes the sizes code gives it, outside its minimum and maximum.
TEST(DesktopWindow, SizesAndLimits)
{
    DesktopWindow w;
    w.Width(600);
    w.Height(300);
    w.MinimumWidth(400);
    w.MaximumHeight(500);
    w.Height(800);
    EXPECT_EQ(w.Height(), 500);
    w.Width(100);
    EXPECT_EQ(w.Width(), 400);

    w.Resizeable(false);
    // 300 is below the minimum width of 400 set above, yet it is taken now; before
    // Resizeable(false) a width of 100 was raised to 400.
    w.Width(300);
    w.Height(24);
    EXPECT_EQ(w.size(), QSize(300, 24));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the user cannot change it";
}

TEST(DesktopWindow, DefaultLocationTwoCentresOnTheMainScreen)
{
    DesktopWindow w;
    w.resize(200, 100);
    w.DefaultLocation(2);
    w.Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so a total distance of 2 leaves room for one pixel
    // in each direction.
    EXPECT_LE((w.geometry().center() - screen.center()).manhattanLength(), 2);
}

class WindowTest : public ControlFixture { };

// CancelClosing answering True keeps the window; Closing comes only for a close that goes ahead.
TEST_F(WindowTest, CancelClosingKeepsTheWindowOpen)
{
    bool keep = true;
    // keep is captured by reference, so the same handler refuses the first close and lets the
    // second through. Close passes false, logged as "cancel? 0"; Quit passes true, logged as
    // "cancel? 1".
    window->CancelClosing = [&](bool quitting) {
        log << QStringLiteral("cancel? %1").arg(quitting);
        return keep;
    };
    window->Closing = [this] { log << QStringLiteral("closing"); };
    window->Close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->closed());
    keep = false;
    App()->Quit();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(log,
        QStringList({ QStringLiteral("cancel? 0"), QStringLiteral("cancel? 1"), QStringLiteral("closing") }));
}

// The open windows front to back: showing or activating brings one forward, hiding keeps it open,
// closing and deleting take it out.
TEST(DesktopWindow, WindowAtOrdersTheOpenWindowsFrontToBack)
{
    const auto order = [] {
        std::vector<DesktopWindow*> windows;
        for (int i = 0; i < App()->WindowCount(); ++i)
            windows.push_back(App()->WindowAt(i));
        return windows;
    };
    DesktopWindow a, b;
    auto* c = new DesktopWindow;
    DesktopWindow never;
    a.Show();
    b.Show();
    c->Show();
    EXPECT_EQ(order(), (std::vector<DesktopWindow*> { c, &b, &a })) << "never shown: not open";
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a, patienceMilliseconds));
    EXPECT_EQ(App()->WindowAt(0), &a);
    // Hidden, b still counts beside a and c, giving 3. Closing b and deleting c then leave a alone
    // at index 0, so index 1 is already out of range and answers null, as -1 does.
    b.Hide();
    EXPECT_EQ(App()->WindowCount(), 3);
    b.Close();
    delete c;
    EXPECT_EQ(order(), (std::vector<DesktopWindow*> { &a }));
    EXPECT_EQ(App()->WindowAt(1), nullptr);
    EXPECT_EQ(App()->WindowAt(-1), nullptr);
}

TEST_F(WindowTest, ResizedAndMovedComeOnceTheWindowIsOpen)
{
    auto* fresh = new DesktopWindow;
    fresh->Resized = [this] { log << QStringLiteral("resized"); };
    fresh->Resizing = [this] { log << QStringLiteral("resizing"); };
    fresh->Width(300);
    fresh->Show();
    // Exposure is awaited so that resize events caused by showing have come before the log is
    // checked; neither Width nor Show may have raised a handler.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh, patienceMilliseconds));
    EXPECT_TRUE(log.isEmpty());
    // The test processes no events between this call and the check, so both handlers must run
    // before Height returns, Resizing first.
    fresh->Height(120);
    EXPECT_EQ(log, QStringList({ QStringLiteral("resizing"), QStringLiteral("resized") }));
    fresh->Moved = [this] { log << QStringLiteral("moved"); };
    fresh->Left(fresh->Left() + 10);
    EXPECT_EQ(log.last(), QStringLiteral("moved"));
    delete fresh;
}

TEST_F(WindowTest, ShowModalReturnsOnceTheWindowIsHidden)
{
    auto* dialog = new DesktopWindow;
    dialog->resize(100, 50);
    // Queued before ShowModal blocks: the timer fires in the event loop that ShowModal runs, and
    // hiding the window is what lets the call return.
    QTimer::singleShot(0, dialog, [dialog] { dialog->Hide(); });
    dialog->ShowModal();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    delete dialog;
}

TEST(DesktopWindow, FocusNextFollowsTheTabOrder)
{
    DesktopWindow w;
    DesktopTextField* fields[3];
    for (int i = 0; i < 3; ++i) {
        fields[i] = new DesktopTextField(&w);
        fields[i]->Top(30 * i);
        fields[i]->Width(100);
        fields[i]->Height(22);
        // The tab order reverses the creation order: fields 0, 1 and 2 get 2, 1 and 0. The hidden
        // field shares index 1 with fields[1] and must be passed over, so focus goes from
        // fields[2] to fields[1] to fields[0].
        fields[i]->TabIndex(2 - i);
    }
    auto* hidden = new DesktopTextField(&w);
    hidden->TabIndex(1);
    hidden->Visible(false);
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, patienceMilliseconds));
    fields[2]->SetFocus();
    w.FocusNext();
    EXPECT_EQ(w.Focus(), fields[1]);
    w.FocusNext();
    EXPECT_EQ(w.Focus(), fields[0]);
}

// The background colour is painted only while HasBackgroundColor says so; Paint draws over it.
TEST_F(WindowTest, BackgroundAndPaint)
{
    window->BackgroundColor(Color::RGB(200, 0, 0));
    QImage plain = window->grab().toImage();
    window->HasBackgroundColor(true);
    window->Paint = [](Graphics& g, const std::vector<Rect>&) {
        g.DrawingColor(Color::RGB(0, 0, 200));
        g.FillRectangle(0, 0, 10, 10);
    };
    QImage coloured = keepTestImage(window->grab().toImage());
    EXPECT_NE(plain.pixelColor(50, 50), QColor(200, 0, 0));
    // (50, 50) lies outside the 10 by 10 square that Paint fills, so it shows the background; (5,
    // 5) lies inside it.
    EXPECT_EQ(coloured.pixelColor(50, 50), QColor(200, 0, 0));
    EXPECT_EQ(coloured.pixelColor(5, 5), QColor(0, 0, 200));
}

// A drag entering any part of the window that takes drops asks the window first.
TEST_F(WindowTest, DragEnterAsksTheWindow)
{
    auto* canvas = new DesktopCanvas(window);
    canvas->resize(100, 100);
    canvas->AcceptTextDrop();
    settle();
    bool refuse = true;
    // Answering true refuses the drag. The event is sent to the canvas, yet the handler sits on
    // the window.
    window->DragEnter = [&](const std::shared_ptr<DragItem>& item, DragItem::Types) {
        log << item->Text();
        return refuse;
    };
    QMimeData data;
    data.setText(QStringLiteral("dragged"));
    // Qt sends a drag's leave to the widget that took its enter: only a drag taken is left.
    for (const bool r : { false, true }) {
        refuse = r;
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &enter);
        EXPECT_EQ(enter.isAccepted(), !r);
        if (enter.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(canvas, &leave);
        }
    }
    EXPECT_EQ(log, QStringList({ QStringLiteral("dragged"), QStringLiteral("dragged") }));
}

class Shared : public DesktopWindow {
public:
    // Counts constructions, so the test can tell a reused window from a new one.
    Shared() { ++made; }
    static inline int made = 0;
};

TEST(SharedWindow, TheOpenWindowIsAnsweredUntilItCloses)
{
    Shared& first = sharedWindow<Shared>();
    first.Show();
    EXPECT_EQ(&sharedWindow<Shared>(), &first);
    EXPECT_EQ(Shared::made, 1);
    first.Close();
    Shared& second = sharedWindow<Shared>();
    EXPECT_EQ(Shared::made, 2);
    EXPECT_FALSE(second.closed());
    // Taken while first still exists, since closing only posts its deletion. The QPointer turns
    // null once the object is destroyed.
    QPointer<Shared> old(&first);
    // No event loop is running here to carry out the posted deletion, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old) << "a closed shared window is deleted";
    second.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace
